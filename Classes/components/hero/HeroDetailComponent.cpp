/*
 * Shows one hero card or one item in detail on the "ui_hero_detail" screen and routes its buttons
 * to the growth screens. initUI builds the layout and the skill area once, onShow reads the shown
 * id and the mode from the screen's parameter, and update clears the screen and redraws it. Mode 1
 * shows a hero with its skills and mode 2 shows an item with the heroes it activates. detailId and
 * showMode are shared by every handler, and onClick passes the shown id on to the screen it opens.
 */
#include "HeroDetailComponent.h"

#include <string>

#include "BGMManager.h"
#include "CardSelectComponentPara.h"
#include "Cards.h"
#include "INS_Button.h"
#include "INS_Label.h"
#include "ItemManager.h"
#include "MainCharacter.h"
#include "NodeSetters.h"
#include "ScrollMessageManager.h"
#include "TableUtil.h"
#include "Table_Manager.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_herodetail.h"
#include "propertymanager.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

UIManager* ui()
{
    return UIManager::sharedDirector();
}

// A name the layout lacks is skipped without a log, so one text setter serves layouts with or
// without a given label.
void setText(INS_UINode* root, const char* name, const std::string& text)
{
    if (INS_Label* label = root->getChildLabelByName(name))
        label->setString(text.c_str());
}

// Each call allocates a new parameter holding only the id; the caller adds any int parameter
// itself.
UIComponentPara* heroPara(uint64_t id)
{
    UIComponentPara* para = new UIComponentPara();
    para->setUInt64Param(id);
    return para;
}

} // namespace

HeroDetailComponent::~HeroDetailComponent()
{
    UI_herodetail::disposeUIAssets();
}

// levelupButtonPos is read unguarded, so the layout must contain the level-up button. The position
// is kept because item mode moves that button onto the upgrade button's place and hero mode puts
// it back.
void HeroDetailComponent::initUI()
{
    layout = UI_herodetail::create();
    if (!layout)
        return;
    if (layout->getBtn_close())
        layout->getBtn_close()->setZOrder(101);
    levelupButtonPos = layout->getBtn_levelup()->getPosition();
    // Without the skill area the layout is never attached.
    if (skills.create(layout))
        addChild(layout);
}

// Without a parameter, the previous id and mode stay in force.
void HeroDetailComponent::onShow()
{
    if (UIComponentPara* para = getComponentParam()) {
        detailId = para->getUInt64Param();
        showMode = para->getIntParam();
    }
}

// The clearing steps always run first, so a mode other than 1 or 2, or a record whose ids are
// zero, leaves the screen emptied of options and skills.
void HeroDetailComponent::update()
{
    if (!layout)
        return;
    showEquipOption(false, false);
    skills.clear();
    if (INS_UIContainer* area = layout->getChildContainerByName("mc_skilldetail"))
        area->removeAllChildren();
    setShown(layout->getChildContainerByName("armor_option_container"), false);
    setShown(layout->getChildContainerByName("wepon_option_container"), false);
    MainCharacter* me = MainCharacter::instance();
    // The upgrade button is hidden and the level-up button takes its spot, which initUI saved so
    // that hero mode can restore it.
    if (showMode == 2) {
        itemRecord = me->get_item(detailId);
        if (itemRecord.qwthisid() == 0 || itemRecord.dwbaseid() == 0)
            return;
        layout->getMc_equip_hero()->setVisible(true);
        layout->getBtn_upgrate()->setVisible(false);
        layout->getBtn_levelup()->setPosition(layout->getBtn_upgrate()->getPosition());
        updateEquipDetail();
    } else if (showMode == 1) {
        heroRecord = me->get_card(detailId);
        if (heroRecord.qwthisid() == 0 || heroRecord.dwbaseid() == 0)
            return;
        layout->getMc_equip_hero()->setVisible(false);
        layout->getBtn_levelup()->setPosition(levelupButtonPos);
        layout->getBtn_upgrate()->setVisible(true);
        BGMManager::instance()->playHeroVoice(int(heroRecord.dwbaseid()));
        updateInfo();
        updateAllSkill();
    }
}

void HeroDetailComponent::updateInfo()
{
    // Nothing is drawn when the hero's base id has no table row.
    const Table_heroInfo* row = propertymanager::instance()->getbase(heroRecord.dwbaseid());
    if (!row)
        return;
    if (INS_UIContainer* head = layout->getChildContainerByName("mc_hero_head")) {
        // A temporary card wraps the stored record and its row for the shared filler.
        HeroCard card;
        card.info = heroRecord;
        card.row = row;
        UIDataManager::instance()->fillHeroContainer(head, &card, row, IMG_SIZE_WHOLE, true);
    }
    propertymanager* props = propertymanager::instance();
    setText(layout, "txt_attack", std::to_string(props->getAttByThisid(heroRecord.qwthisid())));
    setText(layout, "txt_defence", std::to_string(props->getDefByThisid(heroRecord.qwthisid())));
    // For example, a row named "Ares" at level 5 gives "Ares Lv5".
    setText(layout, "txt_hero_name", row->name + " Lv" + std::to_string(heroRecord.level()));
    setText(layout, "txt_deteil", row->description);
    // The equipment slots are emptied here and never filled by this screen.
    for (const char* slot : {"mc_wepon", "mc_armor"})
        if (INS_UIContainer* c = layout->getChildContainerByName(slot))
            UIDataManager::instance()->clearItemContainer(c);
}

void HeroDetailComponent::updateEquipDetail()
{
    // The item is read again from the character rather than taken from itemRecord; a row is looked
    // up only when both ids are nonzero.
    const msg::iteminfo& item = MainCharacter::instance()->get_item(detailId);
    const Table_item* row = item.qwthisid() && item.dwbaseid() ? ItemManager::getbase(item.dwbaseid()) : nullptr;
    if (!row)
        return;
    if (INS_UIContainer* head = layout->getChildContainerByName("mc_hero_head")) {
        ItemCard card;
        card.info = item;
        card.row = row;
        UIDataManager::instance()->fillItemContainer(head, &card, row, IMG_SIZE_WHOLE);
    }
    ItemManager* items = ItemManager::instance();
    setText(layout, "txt_attack", std::to_string(items->getAttByThisid(item.qwthisid())));
    setText(layout, "txt_defence", std::to_string(items->getDefByThisid(item.qwthisid())));
    setText(layout, "txt_hero_name", row->name + " Lv" + std::to_string(item.level()));
    setText(layout, "txt_deteil", row->description);

    INS_UIContainer* heroes = layout->getMc_equip_hero();
    // The row lists activated heroes separated by ":", and only the first four entries are used.
    // For "12:0:7", icon 0 shows hero 12, icon 1 is hidden because its id is 0, icon 2 shows hero
    // 7 and icon 3 is hidden because it has no entry.
    const std::vector<std::string> entries = kavtables::splitTexts(row->heroIds, ":");
    for (size_t i = 0; i < 4; ++i) {
        INS_UIContainer* icon = heroes->getChildContainerByName("mc_heroactivate_icon_" + std::to_string(i));
        if (!icon)
            continue;
        int id = 0;
        if (i < entries.size() && !heroskills::readId(entries[i], id))
            CCLog("[HeroDetailComponent] item %d: activated hero \"%s\" is not a number", row->id, entries[i].c_str());
        if (i >= entries.size() || id == 0) {
            icon->setVisible(false);
            continue;
        }
        icon->setVisible(true);
        if (const Table_heroInfo* hero = propertymanager::instance()->getbase(uint32_t(id)))
            UIDataManager::instance()->fillHeroContainer(icon, nullptr, hero, IMG_SIZE_SMALL, true);
        else
            CCLog("[HeroDetailComponent] item %d: activated hero %d has no row", row->id, id);
    }
    // The panel follows icon 0 alone: for "0:12" icon 1 is filled, but the whole panel stays
    // hidden.
    INS_UIContainer* first = heroes->getChildContainerByName("mc_heroactivate_icon_0");
    heroes->setVisible(first && first->isVisible());
}

void HeroDetailComponent::updateAllSkill()
{
    // The ids are captured by value, so the rules do not read heroRecord after this call.
    const uint32_t base = heroRecord.dwbaseid();
    const uint64_t thisid = heroRecord.qwthisid();
    HeroSkillList::Rules rules;
    rules.ownColumns = heroskills::kOwnColumnsOwned;
    rules.isShownHero = [base](int heroId) { return uint32_t(heroId) == base; };
    rules.isUnionActive = [thisid](int id) {
        return propertymanager::instance()->isUnionSkillActivity(thisid, uint32_t(id));
    };
    skills.fill(propertymanager::instance()->getbase(base), rules);
}

// Each missing element stops the method, so later elements keep their earlier state. mc_touch is
// shown only while an option panel is open, and touching it closes both panels.
void HeroDetailComponent::showEquipOption(bool weapon, bool armour)
{
    if (!layout)
        return;
    INS_UISprite* touch = layout->getUIChildByName("mc_touch");
    if (!touch)
        return;
    touch->getUINode()->setVisible(weapon || armour);
    touch->setTouchable(weapon || armour);
    INS_UIContainer* wepon = layout->getChildContainerByName("mc_wepon");
    if (!wepon)
        return;
    wepon->setTouchable(true);
    INS_UIContainer* weponOption = layout->getChildContainerByName("wepon_option_container");
    if (!weponOption)
        return;
    weponOption->setZOrder(1);
    weponOption->setVisible(weapon);
    weponOption->setAllChildrenTouchable(weapon);
    INS_UIContainer* armor = layout->getChildContainerByName("mc_armor");
    if (!armor)
        return;
    armor->setTouchable(true);
    INS_UIContainer* armorOption = layout->getChildContainerByName("armor_option_container");
    if (!armorOption)
        return;
    armorOption->setZOrder(1);
    armorOption->setVisible(armour);
    armorOption->setAllChildrenTouchable(armour);
}

void HeroDetailComponent::onTouchEquipOption(int option, int type)
{
    // Replace and strengthen open the option screen with the touched slot's type and the shown id,
    // then hide the bag and this screen.
    if (option == OPTION_REPLACE || option == OPTION_STRENGTHEN) {
        CardSelectComponentPara* para = new CardSelectComponentPara();
        para->mode = option;
        para->itemType = type;
        para->targetId = detailId;
        ui()->show("ui_equip_option", 0, para, true);
        ui()->hide("ui_bag");
        ui()->hide("ui_hero_detail");
    } else if (option == OPTION_CLEAR) {
        detailId = 0;
        showMode = 2;
        update();
    }
}

// The option screen is opened, and this screen hidden, before the armour panel is shown on it.
void HeroDetailComponent::onTouchArmorIconAction(INS_UIContainer*)
{
    onTouchEquipOption(OPTION_REPLACE, ITEM_ARMOUR);
    showEquipOption(false, true);
}

void HeroDetailComponent::levelUp()
{
    MainCharacter* me = MainCharacter::instance();
    // Mode 4 is sent for a hero and mode 2 for an item. An item row of kind 1 or 2 is
    // level-checked and passes that kind on; any other kind, for example 3, passes kind 0 with no
    // check. An item whose base id is 0 goes through as mode 2 with kind 0 and no check. A hero is
    // checked with kind 0.
    int mode = 4;
    int kind = 0;
    if (showMode == 2) {
        const msg::iteminfo& item = me->get_item(detailId);
        mode = 2;
        if (item.dwbaseid() != 0) {
            const Table_item* row = ItemManager::getbase(item.dwbaseid());
            if (!row) {
                // The list's kind comes from the row: without one there is nothing to strengthen.
                CCLog("[HeroDetailComponent] item %u has no table row; level-up refused", item.dwbaseid());
                return;
            }
            if ((row->kind == 1 || row->kind == 2) && !me->checkHeroOrEquipLevel(detailId, row->kind))
                return;
            kind = (row->kind == 1 || row->kind == 2) ? row->kind : 0;
        }
    } else if (!me->checkHeroOrEquipLevel(detailId, 0)) {
        return;
    }
    CardSelectComponentPara* para = new CardSelectComponentPara();
    para->mode = mode;
    para->itemType = kind;
    para->targetId = detailId;
    ui()->show("ui_equip_option", 0, para, true);
    ui()->hide("ui_hero_detail");
    ui()->hide("ui_bag");
}

void HeroDetailComponent::onClick(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    const std::string name = element->getUIName();
    MainCharacter* me = MainCharacter::instance();
    // The growth buttons act on the hero shown (hiding this screen clears it); the picker
    // replaces the hero screen's one.
    const uint64_t shown = detailId;
    if (name == "btn_close") {
        ui()->hide("ui_hero_detail");
    } else if (name == "btn_levelup") {
        levelUp();
    } else if (name == "btn_upgrate") {
        ui()->hide("ui_hero_detail");
        ui()->hide("ui_bag");
        ui()->show("ui_upgrade", 0, heroPara(shown), true);
    } else if (name == "btn_change") {
        ui()->hide("ui_hero_detail");
        // The picker gets the character's shown hero rather than detailId, with int parameter 1.
        UIComponentPara* para = heroPara(me->shownHeroId);
        para->setIntParam(1);
        ui()->show("ui_select", 0, para, true);
    } else if (name == "btn_soulup") {
        // Soul-up needs a base-info level of at least 20. Below that, only a reminder is shown and
        // this screen stays open.
        if (me->getPlayerBaseInfo()->getLevel() >= 20) {
            ui()->hide("ui_hero_detail");
            ui()->show("ui_soulup", 0, heroPara(shown), true);
        } else {
            ScrollMessageManager::sharedDirector()->showReminder(55);
        }
    } else if (name == "mc_wepon") {
        // The weapon slot needs a shown id, while the armour slot opens its options in every case.
        if (detailId != 0)
            onTouchEquipOption(OPTION_REPLACE, ITEM_WEAPON);
    } else if (name == "mc_armor") {
        onTouchArmorIconAction(dynamic_cast<INS_UIContainer*>(element));
    } else if (name == "mc_change" || name == "mc_equipupgrate") {
        INS_UIContainer* parent = dynamic_cast<INS_UIContainer*>(element->getUISpriteParent());
        if (!parent)
            return;
        // The type comes from the option panel holding the touched element; any parent other than
        // the weapon panel counts as armour.
        const int type = parent->getUIName() == "wepon_option_container" ? ITEM_WEAPON : ITEM_ARMOUR;
        onTouchEquipOption(name == "mc_change" ? OPTION_REPLACE : OPTION_STRENGTHEN, type);
    } else if (name == "mc_detail") {
        // This acts only when the element has a parent, and then it redraws the screen as an empty
        // item view.
        if (element->getUISpriteParent()) {
            detailId = 0;
            showMode = 2;
            update();
        }
    } else if (name == "mc_touch") {
        showEquipOption(false, false);
    } else if (name == "btn_herolist") {
        // This check uses getlevel with a threshold of 28, which differs from the soul-up check.
        // It hides the hero screen, not this one, before showing the star screen with 11.
        if (me->getlevel() >= 28) {
            ui()->hide("ui_hero");
            ui()->show("ui_heroStar", 11, heroPara(shown), true);
        } else {
            ScrollMessageManager::sharedDirector()->showReminder(56);
        }
    }
}
