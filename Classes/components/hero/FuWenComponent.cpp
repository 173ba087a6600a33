/*
 * Shows the rune set into one slot of a hero and routes that screen's buttons. onShow takes the
 * hero id and slot index from the screen's parameter, update redraws from the hero's current rune
 * list, and onHide clears both so a later show starts empty. Each step re-reads the rune through
 * currentRune instead of keeping a pointer, because the hero's list can change between shows.
 */
#include "FuWenComponent.h"

#include "FuWenRules.h"
#include "HeroScreenRules.h"
#include "INS_Label.h"
#include "ItemManager.h"
#include "MainCharacter.h"
#include "TableRecords.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_fuwen.h"

USING_NS_CC;
using namespace zuz1000;

FuWenComponent::~FuWenComponent()
{
    UI_fuwen::disposeUIAssets();
}

void FuWenComponent::onCreationComplete()
{
    layout = UI_fuwen::create();
    if (layout)
        addChild(layout);
}

void FuWenComponent::onShow()
{
    // The parameter's int is the slot index and its 64-bit value the hero; without a parameter the
    // previous values stay.
    if (UIComponentPara* para = getComponentParam()) {
        heroId = para->getUInt64Param();
        runeIndex = para->getIntParam();
    }
}

void FuWenComponent::onHide()
{
    runeIndex = -1;
    heroId = 0;
}

void FuWenComponent::update()
{
    setUIData();
}

const msg::Fuwen* FuWenComponent::currentRune()
{
    // An unknown hero gives no rune, just like the cleared index -1.
    HeroCard* hero = MainCharacter::instance()->get_cardData(heroId);
    if (!hero || runeIndex == -1)
        return nullptr;
    // The list may have changed since the hero screen counted it: past its end is no rune.
    if (runeIndex < 0 || runeIndex >= hero->info.fuwen_size()) {
        CCLog("[FuWen] rune index %d outside the hero's %d runes", runeIndex, hero->info.fuwen_size());
        return nullptr;
    }
    return &hero->info.fuwen(runeIndex);
}

void FuWenComponent::setUIData()
{
    const msg::Fuwen* entry = currentRune();
    // Nothing is drawn unless both the rune and the equip panel exist, so the panel then keeps its
    // old contents.
    UI_fuwen_mc_equip* panel = layout ? layout->getMc_equip() : nullptr;
    if (!entry || !panel)
        return;
    const msg::iteminfo& rune = MainCharacter::instance()->get_prop(entry->thisid());
    const Table_item* row = ItemManager::getbase(rune.dwbaseid());
    if (!row)
        return;
    UIDataManager::instance()->fillItemContainer(panel->getItem(), nullptr, row, IMG_SIZE_MIDDLE);
    // The stars and the attribute text both use the star read from the held item, so they always
    // agree.
    setStars(static_cast<int>(rune.star()));
    if (panel->getTxt_name())
        panel->getTxt_name()->setString(row->name.c_str());
    if (panel->getTxt_tips())
        panel->getTxt_tips()->setString(fuwenrules::attributeText(*row, static_cast<int>(rune.star())).c_str());
}

void FuWenComponent::setStars(int star)
{
    herorules::showStarBar(layout && layout->getMc_equip() ? layout->getMc_equip()->getMc_starbar() : nullptr, star);
}

void FuWenComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    const msg::Fuwen* entry = currentRune();
    if (!entry)
        return; // no hero or no rune: every tap is ignored, the close button's too
    const std::string name = element->getUIName();
    UIManager* ui = UIManager::sharedDirector();
    if (name == "btn_close") {
        ui->hide("ui_fuwen");
    } else if (name == "mc_change") {
        // The picker receives the rune's position as its slot and the current rune id as its
        // preselected choice.
        UIComponentPara* para = new UIComponentPara();
        para->setIntParam(static_cast<int>(entry->pos()));
        para->setUInt64Param(entry->thisid());
        ui->hide("ui_fuwen");
        ui->show("ui_fuwenEquipSelect", 299, para, true);
    } else if (name == "mc_ok") {
        // FuWenStarUp::update reads this id as the rune to raise; the hero screen is hidden as
        // well, and the star-up's cancel and result screens show it again.
        UIComponentPara* para = new UIComponentPara();
        para->setUInt64Param(entry->thisid());
        ui->hide("ui_fuwen");
        ui->hide("ui_hero");
        ui->show("ui_fuwenstarup", 300, para, true);
    }
}
