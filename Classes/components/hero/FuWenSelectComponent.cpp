/*
 * Lists every rune the player holds, lets the player pick at most one, and on OK sends it for the
 * slot of the hero MainCharacter reports as shown. The slot and the preselected rune come from the
 * screen's parameter, which the rune slot screen fills with the current rune's position and id.
 * onHide resets both and drops the list. A tap on a cell toggles the choice, redraws the cells in
 * place and rewrites the description box.
 */
#include "FuWenSelectComponent.h"

#include "CmdHandler.h"
#include "HeroCmd.h"
#include "INS_Label.h"
#include "INS_TableView.h"
#include "ItemManager.h"
#include "MainCharacter.h"
#include "TableRecords.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_equip_option.h"
#include "UI_fuwenselect_cell.h"
#include "propertymanager.h"

USING_NS_CC;
using namespace zuz1000;

FuWenSelectComponent::~FuWenSelectComponent()
{
    UI_equip_option::disposeUIAssets();
}

void FuWenSelectComponent::onCreationComplete()
{
    layout = UI_equip_option::create();
    if (!layout)
        return;
    addChild(layout);
    // The layout is shared with the card-consuming list, so this screen sets its own title and
    // hides the shop bar.
    if (layout->getTxt_title())
        layout->getTxt_title()->setString("装备符文");
    if (layout->getMc_shopbar())
        layout->getMc_shopbar()->setVisible(false);
    createTable(layout->getMc_touch());
}

void FuWenSelectComponent::onShow()
{
    if (UIComponentPara* para = getComponentParam()) {
        slot = para->getIntParam();
        chosen = para->getUInt64Param();
    }
}

void FuWenSelectComponent::onHide()
{
    slot = -1;
    chosen = 0;
    runes.clear();
}

void FuWenSelectComponent::update()
{
    setOrderedFuWenVector();
    setFuwenInfo();
    if (tableView)
        tableView->reloadData();
}

void FuWenSelectComponent::setOrderedFuWenVector()
{
    // Every rune, set on a hero or not.
    collectRunes([](uint64_t, const PropCard&) { return true; }, cmp_card_asc_item_fuwen);
}

void FuWenSelectComponent::setFuwenInfo()
{
    UI_equip_option_mc_tips* tips = layout ? layout->getMc_tips() : nullptr;
    INS_Label* label = tips ? tips->getTxt_detail_0() : nullptr;
    if (!label)
        return;
    // The box is cleared first, so with no choice or an unknown rune it stays empty.
    label->setString("");
    PropCard* card = MainCharacter::instance()->get_propData(chosen);
    if (card && card->row)
        label->setString(card->row->description.c_str());
}

void FuWenSelectComponent::updateSelectCell(UI_fuwenselect_cell* child, CardView& entry, int, int)
{
    UI_fuwenselect_cell_hero_info_0* info = drawRune(child, entry);
    if (!info)
        return;
    const PropCard* card = static_cast<const PropCard*>(entry.card);
    // The select mark depends on chosen alone, so at most one cell shows it.
    if (info->getMc_select())
        info->getMc_select()->setVisible(entry.thisid == chosen);
    UI_fuwenselect_cell_mc_equipstate* badge = info->getMc_equipstate();
    if (!badge)
        return;
    // The badge names the hero wearing the rune. It is hidden when the rune is free, when its
    // wearer is not among the held cards, or when the hero's row has no name.
    const HeroCard* wearer = card->info.heroid() ? MainCharacter::instance()->get_cardData(card->info.heroid()) : nullptr;
    const Table_heroInfo* hero = wearer ? propertymanager::instance()->getbase(wearer->info.dwbaseid()) : nullptr;
    if (hero && !hero->name.empty()) {
        if (badge->getTxt_equipstate())
            badge->getTxt_equipstate()->setString(hero->name.c_str());
        badge->setVisible(true);
    } else {
        badge->setVisible(false);
    }
}

void FuWenSelectComponent::onclickForCell(INS_UISprite* sprite)
{
    if (!tableView)
        return;
    const uint64_t id = sprite->getUIUInt64Data();
    // A second tap on the chosen rune clears the choice to 0, which OK then sends as no rune.
    chosen = id == chosen ? 0 : id;
    reloadInPlace();
    setFuwenInfo();
}

void FuWenSelectComponent::sendChoice()
{
    Cmd::stHeroTakeFuwenStone cmd = Cmd::makeCmd<Cmd::stHeroTakeFuwenStone>();
    cmd.heroId = MainCharacter::instance()->shownHeroId;
    cmd.runeId = chosen;
    // The slot as the parameter gave it, narrowed to the command's 16 bits.
    cmd.slot = static_cast<uint16_t>(slot);
    CmdHandler::instance()->sendcmd(&cmd, sizeof cmd);
}

void FuWenSelectComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    const std::string name = element->getUIName();
    // A tap on a button reaches the button and then its group: only the group acts, or OK
    // would send twice (the second time with the slot the hide cleared).
    if (name == "mc_cancle") {
        UIManager::sharedDirector()->hide("ui_fuwenEquipSelect");
    } else if (name == "mc_ok") {
        // The choice is sent before the hide, because onHide resets the slot and the choice that
        // sendChoice reads.
        sendChoice();
        UIManager::sharedDirector()->hide("ui_fuwenEquipSelect");
    } else if (name == "hero_info_0") {
        onclickForCell(element);
    }
}
