/*
 * A card-picking screen with four modes: replace an equipment item, strengthen an item, level up a
 * hero, or decompose heroes. The mode, item type and target are taken from a
 * CardSelectComponentPara on show. update rebuilds `cards` from the player's bag for the mode,
 * keeps the table hidden and refreshes the tips and title; onDelayUpdate then shows the table and
 * reloads it. Taps on grid cells add ids to or remove them from selectedIds, and each change
 * redraws the cells and the tips. The OK button checks costs and levels for the mode, then either
 * sends the request through MainCharacter or CmdHandler or opens a "ui_choisebox" alert with the
 * selection.
 */
#include "EquipOptionComponent.h"

#include <algorithm>
#include <string>

#include "CCNotificationCenter.h"
#include "CardSelectComponentPara.h"
#include "GuideManager.h"
#include "HeroComponent.h"
#include "HeroGrowthRules.h"
#include "INS_TableView.h"
#include "ItemManager.h"
#include "MainCharacter.h"
#include "PlayerCmd.h"
#include "ScrollMessageManager.h"
#include "SelectCell.h"
#include "SelectNotifyData.h"
#include "CmdHandler.h"
#include "FubenManager.h"
#include "Table_Manager.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_equip_option.h"
#include "heromanager.h"
#include "propertymanager.h"

USING_NS_CC;
using namespace cocos2d::extension;
using namespace zuz1000;

namespace {

UIManager* ui()
{
    return UIManager::sharedDirector();
}

void reminder(int id)
{
    ScrollMessageManager::sharedDirector()->showReminder(id);
}

// A null card gives a null row, and callers treat a null row as "skip this entry".
const Table_heroInfo* heroRow(const HeroCard* card)
{
    return card ? propertymanager::instance()->getbase(card->info.dwbaseid()) : nullptr;
}

const Table_item* itemRow(const ItemCard* card)
{
    return card ? ItemManager::getbase(card->info.dwbaseid()) : nullptr;
}

// Compares a chosen stat with the currently worn one: lower gives a down arrow, higher an up
// arrow, equal nothing.
std::string arrow(uint32_t chosen, uint32_t current)
{
    if (chosen < current)
        return " ⬇";
    if (chosen > current)
        return " ⬆";
    return std::string();
}

} // namespace

// Removes the observer added in onCreationComplete, so the notification center does not keep a
// pointer to this destroyed component.
EquipOptionComponent::~EquipOptionComponent()
{
    CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    UI_equip_option::disposeUIAssets();
}

void EquipOptionComponent::onCreationComplete()
{
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        this, callfuncO_selector(EquipOptionComponent::onComfirmSelectCard), "onComfirmSelectCard", nullptr);
}

void EquipOptionComponent::initUI()
{
    layout = UI_equip_option::create();
    if (!layout)
        return;
    // Each raised only when the one before it was found.
    for (const char* name : {"mc_cancle", "mc_ok", "mc_tips"}) {
        INS_UIContainer* element = layout->getChildContainerByName(name);
        if (!element)
            break;
        element->setZOrder(1);
    }
    INS_UIObject* area = layout->getMc_touch();
    // The table is placed inside mc_touch and takes its box size when that element exists.
    // Otherwise it is added to the layout itself with a fixed 580x520 size.
    tableView = addTable(area ? static_cast<CCNode*>(area) : layout, area ? HeroComponent::elementBox(area).size : CCSize(580, 520));
    tableView->setPositionX(20);
    addChild(layout);
}

// ---- show ----

void EquipOptionComponent::onShow()
{
    // If the parameter is not a CardSelectComponentPara, the mode, item type and target from the
    // previous show are kept.
    if (CardSelectComponentPara* para = dynamic_cast<CardSelectComponentPara*>(getComponentParam())) {
        mode = para->mode;
        itemType = para->itemType;
        targetId = para->targetId;
    }
    // The selection is cleared on every show, so choices from an earlier opening do not carry
    // over.
    selectedIds.clear();
    if (layout && layout->getMc_shopbar())
        layout->getMc_shopbar()->setVisible(false);
}

void EquipOptionComponent::update()
{
    // The table stays hidden here; only onDelayUpdate makes it visible and reloads it with the
    // rebuilt list.
    if (tableView)
        tableView->setVisible(false);
    getCardViewList();
    updateTipsCantainer();
    updateTitle();
}

void EquipOptionComponent::onDelayUpdate()
{
    if (!tableView)
        return;
    tableView->setVisible(true);
    tableView->reloadData();
}

void EquipOptionComponent::updateTitle()
{
    INS_Label* title = layout ? layout->getTxt_title() : nullptr;
    if (!title)
        return;
    const char* text = "";
    // itemType 1 picks the first label of each pair and any other type picks the second. A mode
    // outside the four cases leaves the title empty.
    switch (mode) {
    case kReplace:
        text = itemType == 1 ? "替换武器" : "替换防具";
        break;
    case kStrengthen:
        text = itemType == 1 ? "强化武器" : "强化防具";
        break;
    case kLevelHero:
        text = "升级英雄";
        break;
    case kDecompose:
        text = "分解英雄";
        break;
    }
    title->setString(text);
}

void EquipOptionComponent::getCardViewList()
{
    cards.clear();
    MainCharacter* me = MainCharacter::instance();
    // Hero modes always leave out battle cards. Level mode also leaves out the target hero itself
    // and heroes in discovery, and decompose keeps only quality 3 and above. Each mode uses its
    // own sort order.
    if (mode == kLevelHero || mode == kDecompose) {
        for (auto& entry : me->bagcards()) {
            const Table_heroInfo* row = heroRow(&entry.second);
            if (!row)
                continue;
            const uint64_t id = entry.first;
            if (me->is_battlecard(id))
                continue;
            if (mode == kLevelHero && (id == targetId || FubenManager::instance()->isHeroInDiscovery(id)))
                continue;
            if (mode == kDecompose && row->quality < 3)
                continue;
            cards.push_back(CardView{id, CARD_KIND_HERO, &entry.second});
        }
        std::sort(cards.begin(), cards.end(), mode == kLevelHero ? cmp_card_asc_hero_upgrade : cmp_card_asc);
        return;
    }
    // Item modes keep bag items whose row kind equals itemType; any other mode leaves the list
    // empty.
    if (mode != kReplace && mode != kStrengthen)
        return;
    for (auto& entry : me->item_bag()) {
        const Table_item* row = itemRow(&entry.second);
        if (!row || row->kind != itemType)
            continue;
        cards.push_back(CardView{entry.first, CARD_KIND_ITEM, &entry.second});
    }
    std::sort(cards.begin(), cards.end(), mode == kReplace ? cmp_card_desc : cmp_card_asc_item_upgrade);
}

// ---- the grid ----

void EquipOptionComponent::updateHeroSelectCell(SelectCell* slot, CardView& entry, int row, int flag)
{
    if (!slot)
        return;
    // A cell without a card is hidden rather than filled.
    if (!entry.card) {
        slot->setVisible(false);
        return;
    }
    UI_select_cell_hero_info_0* info = showSlot(slot, entry, row, flag);
    if (!info)
        return;
    if (info->getMc_lock())
        info->getMc_lock()->setVisible(false);
    if (HeroCard* hero = dynamic_cast<HeroCard*>(entry.card))
        UIDataManager::instance()->fillHeroContainer(info, hero, heroRow(hero), IMG_SIZE_MIDDLE, true);
    else if (ItemCard* item = dynamic_cast<ItemCard*>(entry.card))
        UIDataManager::instance()->fillItemContainer(info, item, itemRow(item), IMG_SIZE_MIDDLE);
}

// ---- touches ----

void EquipOptionComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    const std::string name = element->getUIName();
    // A tap on a button also reports the container holding it: the containers act.
    if (name == "mc_cancle") {
        onTouchBtnEscDownAction();
    } else if (name == "mc_ok") {
        onTouchBtnOkDownAction();
    } else if (name == "hero_info_0" && tableView) {
        // The card id is read from the parent SelectCell's 64-bit data; a cell carrying 0 is
        // ignored.
        SelectCell* slot = dynamic_cast<SelectCell*>(element->getUIParent());
        const uint64_t id = slot ? slot->getUIUInt64Data() : 0;
        if (id == 0)
            return;
        // A second tap on a chosen card removes it. A valuable card is not added directly: it
        // opens the alert with int parameter 4 and the id, and the "onComfirmSelectCard"
        // notification adds an id the same way a plain tap does.
        if (isSelected(id)) {
            selectedIds.erase(std::find(selectedIds.begin(), selectedIds.end(), id));
            redrawChoice();
        } else if (isValuable(id)) {
            UIComponentPara* para = new UIComponentPara();
            para->setIntParam(4);
            para->setUInt64Param(id);
            ui()->showAlert("ui_choisebox", 1000, para);
        } else {
            GuideManager::instance()->triggerOptionUISelectAdd(0);
            addSelectCardID(id);
            redrawChoice();
        }
    } else if (name == "btn_shop") {
        UIComponentPara* para = new UIComponentPara();
        para->setIntParam(1);
        ui()->show("ui_shop_random", 0, para, true);
        ui()->hide("ui_equip_option");
    }
}

// Only strengthen mode (item quality) and level mode (hero quality) can flag a card, and only at
// quality 4 or 5. Every other case returns false.
bool EquipOptionComponent::isValuable(uint64_t id)
{
    if (mode == kStrengthen) {
        const Table_item* row = itemRow(MainCharacter::instance()->get_itemData(id));
        return row && (row->quality == 4 || row->quality == 5);
    }
    if (mode == kLevelHero) {
        const Table_heroInfo* row = propertymanager::instance()->getWarriorTableInfo(id);
        return row && (row->quality == 4 || row->quality == 5);
    }
    return false;
}

void EquipOptionComponent::redrawChoice()
{
    if (tableView)
        updateAllTableViewCell(tableView, 0);
    updateTipsCantainer();
}

void EquipOptionComponent::onComfirmSelectCard(CCObject* object)
{
    const uint64_t id = SelectNotifyData::idOf(object);
    if (id == 0)
        return;
    addSelectCardID(id);
    redrawChoice();
}

// Duplicates are ignored. Replace mode keeps only the newest id, so at most one item is ever
// chosen. Decompose stops at kMaxDecompose, logging and dropping the extra id.
void EquipOptionComponent::addSelectCardID(uint64_t id)
{
    if (isSelected(id))
        return;
    if (mode == kReplace)
        selectedIds.clear();
    if (mode == kDecompose && selectedIds.size() >= kMaxDecompose) {
        CCLog("[EquipOptionComponent] %zu heroes chosen already: one request holds no more",
              selectedIds.size());
        return;
    }
    selectedIds.push_back(id);
}

void EquipOptionComponent::onTouchBtnEscDownAction()
{
    ui()->hide("ui_equip_option");
    ui()->show("ui_hero", 0, nullptr, true);
}

void EquipOptionComponent::onSubmitAction()
{
    ui()->show("ui_hero", 0, nullptr, true);
    ui()->hide("ui_equip_option");
}

// ---- tips ----

void EquipOptionComponent::updateTipsCantainer()
{
    // The label is null when the layout or the tips are missing, and then show does nothing. The
    // text is cleared first, so any early return below leaves the tips empty.
    INS_Label* label = layout && layout->getMc_tips() ? layout->getMc_tips()->getTxt_detail_0() : nullptr;
    auto show = [label](const std::string& text) {
        if (label)
            label->setString(text.c_str());
    };
    show("");
    MainCharacter* me = MainCharacter::instance();
    if (mode == kReplace) {
        // The preview shows the player totals with the chosen item in place of the worn one: total
        // + chosen - current. For example, total attack 500, chosen 120 and current 80 show 540
        // with an up arrow.
        const uint64_t id = selectedIds.empty() ? 0 : selectedIds.front();
        ItemCard* chosen = id != 0 ? me->get_itemData(id) : nullptr;
        const Table_item* row = itemRow(chosen);
        if (!row)
            return;
        ItemManager* items = ItemManager::instance();
        const uint32_t attack = items->getAttByThisid(id);
        const uint32_t defence = items->getDefByThisid(id);
        std::string lineA = row->name + "可以增加";
        if (attack != 0)
            lineA += std::to_string(attack) + "攻击力 ";
        if (defence != 0)
            lineA += std::to_string(defence) + "防御力";
        const uint32_t totalAttack = propertymanager::instance()->getTotalAtt();
        const uint32_t totalDefence = propertymanager::instance()->getTotalDef();
        msg::iteminfo current;
        // With no target hero, `current` stays a default-constructed iteminfo, and its thisid is
        // what is looked up for the current stats.
        if (targetId != 0) {
            const msg::heroinfo& hero = me->get_card(targetId);
            current = itemType == 1 ? items->getHeroWeapon(&hero) : items->getHeroArmor(&hero);
        }
        const uint32_t currentAttack = items->getAttByThisid(current.qwthisid());
        const uint32_t currentDefence = items->getDefByThisid(current.qwthisid());
        const std::string lineB = "攻击力 " + std::to_string(attack + totalAttack - currentAttack) +
                                  arrow(attack, currentAttack) + "    防御力 " +
                                  std::to_string(defence + totalDefence - currentDefence) +
                                  arrow(defence, currentDefence);
        show(lineA + "\n" + lineB);
    } else if (mode == kStrengthen) {
        // The same sum is printed both as the experience gained and as the coin cost. The level
        // reached comes from the target item's level plus that experience.
        const uint32_t exp = uint32_t(getItemLevelupExp());
        const msg::iteminfo& item = me->get_item(targetId);
        const uint32_t reached = ItemManager::instance()->getLevelUpNum(&item, exp);
        show("可获得经验" + std::to_string(exp) + ",  消耗金币" + std::to_string(exp) + "\n强化结果:  Lv" +
             std::to_string(item.level()) + " -> Lv" + std::to_string(reached));
        levelBefore = item.level();
    } else if (mode == kLevelHero) {
        const HeroCard* first = cards.empty() ? nullptr : dynamic_cast<HeroCard*>(cards.front().card);
        // The shop bar shows when no card is listed, or when at most 8 are listed and the first is
        // a hero whose base id is not 9998. Otherwise it is hidden.
        const bool experienceFirst = !first || first->info.dwbaseid() == 9998;
        if (cards.empty() || (cards.size() <= 8 && !experienceFirst))
            showShopBar();
        else if (layout && layout->getMc_shopbar())
            layout->getMc_shopbar()->setVisible(false);
        // A missing hero row is only logged; the line is then shown without a name.
        const msg::heroinfo& target = me->get_card(targetId);
        const Table_heroInfo* row = propertymanager::instance()->getbase(target.dwbaseid());
        if (!row)
            CCLog("[EquipOptionComponent] hero %llu has no hero row: its tips go without a name",
                  (unsigned long long)targetId);
        const uint64_t exp = getHeroLevelupExp();
        const uint32_t reached = me->getHeroLevelupNum(targetId, exp);
        show((row ? row->name : std::string()) + " 可获得经验" + std::to_string(exp) + "  等级提升至 Lv" +
             std::to_string(reached) + "\n需消耗金币" + std::to_string(getHeroLevelupCost()));
        levelBefore = target.level();
    } else if (mode == kDecompose) {
        if (selectedIds.empty())
            return;
        growthrules::ResolveYield yield;
        for (uint64_t id : selectedIds) {
            HeroCard* hero = me->get_cardData(id);
            const Table_heroInfo* row = heroRow(hero);
            if (!row) {
                CCLog("[EquipOptionComponent] chosen hero %llu is gone or has no row", (unsigned long long)id);
                continue;
            }
            // Heroes above soul level 4 are logged and left out of the yield, and so are missing
            // heroes. Every other chosen hero adds its quality, name-derived quality level and
            // soul level.
            const uint32_t soul = hero->info.soullevel();
            if (soul > 4) {
                CCLog("[EquipOptionComponent] hero %llu: soul level %u is beyond 4, left out of the yield",
                      (unsigned long long)id, soul);
                continue;
            }
            // Differing first and last positions mean the name holds more than one "+". This is
            // only logged; the hero still counts.
            if (row->name.find('+') != row->name.rfind('+'))
                CCLog("[EquipOptionComponent] hero %d: several \"+\" in its name, quality level 0", row->id);
            yield.add(row->quality, heromanager::getHeroQualityLevel(row->name), int(soul));
        }
        show(yield.text());
    }
}

void EquipOptionComponent::showShopBar()
{
    UI_equip_option_mc_shopbar* bar = layout ? layout->getMc_shopbar() : nullptr;
    // The bar needs player level 14 or more and an existing bar element; otherwise it is left as
    // it was.
    if (MainCharacter::instance()->getlevel() < 14 || !bar)
        return;
    bar->setVisible(true);
    if (bar->getMc_eathero_0())
        UIDataManager::instance()->fillLoadContainer(bar->getMc_eathero_0(), 1, 9998, 1, IMG_SIZE_SMALL);
}

// ---- sums ----

uint64_t EquipOptionComponent::getItemLevelupExp()
{
    // Sums each chosen item's feed experience from its row and level. Items no longer in the bag,
    // or without a row, are logged and add nothing.
    uint64_t exp = 0;
    for (uint64_t id : selectedIds) {
        ItemCard* item = MainCharacter::instance()->get_itemData(id);
        const Table_item* row = itemRow(item);
        if (!row) {
            CCLog("[EquipOptionComponent] chosen item %llu is gone or has no row", (unsigned long long)id);
            continue;
        }
        exp += growthrules::itemFeedExp(*row, item->info.level());
    }
    return exp;
}

uint64_t EquipOptionComponent::getHeroLevelupExp()
{
    uint64_t exp = 0;
    for (uint64_t id : selectedIds) {
        HeroCard* hero = MainCharacter::instance()->get_cardData(id);
        const Table_heroInfo* row = heroRow(hero);
        if (!row) {
            CCLog("[EquipOptionComponent] chosen hero %llu is gone or has no row", (unsigned long long)id);
            continue;
        }
        exp += growthrules::heroFeedExp(*row, hero->info.level());
    }
    return exp;
}

// Adds up the levelupCostUnit of each chosen hero's quality row, then hands the sum and the
// target's quality row to heroLevelupCost. That row may be null, which is logged. Without a target
// hero the cost is 0.
uint64_t EquipOptionComponent::getHeroLevelupCost()
{
    MainCharacter* me = MainCharacter::instance();
    HeroCard* target = me->get_cardData(targetId);
    if (!target)
        return 0;
    Table_Manager* tables = Table_Manager::sharedDirector();
    int64_t sum = 0;
    for (uint64_t id : selectedIds) {
        const Table_heroInfo* row = id != 0 ? heroRow(me->get_cardData(id)) : nullptr;
        const Table_qualityInfo* quality = row ? tables->getTable_qualityInfo(row->quality) : nullptr;
        if (!quality) {
            CCLog("[EquipOptionComponent] chosen hero %llu: no hero or quality row, no cost counted",
                  (unsigned long long)id);
            continue;
        }
        sum += int32_t(quality->levelupCostUnit);
    }
    const Table_heroInfo* targetRow = heroRow(target);
    const Table_qualityInfo* factor = targetRow ? tables->getTable_qualityInfo(targetRow->quality) : nullptr;
    if (!factor)
        CCLog("[EquipOptionComponent] hero %llu: no quality row, the cost is not multiplied",
              (unsigned long long)targetId);
    return growthrules::heroLevelupCost(sum, factor);
}

// ---- OK ----

void EquipOptionComponent::onTouchBtnOkDownAction()
{
    // An empty selection only shows reminder 40 and sends nothing, whatever the mode.
    if (selectedIds.empty()) {
        reminder(40);
        return;
    }
    MainCharacter* me = MainCharacter::instance();
    switch (mode) {
    case kReplace:
        submitEquipChange();
        break;
    case kStrengthen:
        submitEquipUpdate();
        break;
    case kLevelHero: {
        // Money is checked before any level check, so a player short of coins sees the need alert
        // first.
        if (getHeroLevelupCost() > me->getPlayerBaseInfo()->getMoney()) {
            UIDataManager::instance()->showNeedAlter(2);
            return;
        }
        const msg::heroinfo target = me->get_card(targetId);
        const Table_upgrateExp* step = Table_Manager::sharedDirector()->getTable_upgrateExp(int(target.level()));
        if (!step) {
            CCLog("[EquipOptionComponent] no experience row for hero level %u: nothing sent", target.level());
            return;
        }
        // Refused when the target is already at or above the player's level and its experience has
        // reached the next-level amount.
        if (target.level() >= me->getlevel() && target.exp() >= uint64_t(int64_t(step->expToNext))) {
            reminder(41);
            return;
        }
        // When the level reached stays at or below the player's level, the request is sent at
        // once. Otherwise a confirm box with int parameter 6 carries the target and the selection.
        if (me->getHeroLevelupNum(targetId, getHeroLevelupExp()) <= me->getlevel()) {
            me->levelup_card(targetId, selectedIds);
            return;
        }
        CardSelectComponentPara* para = new CardSelectComponentPara();
        para->setIntParam(6);
        para->targetId = targetId;
        para->setSelectCardData(selectedIds);
        ui()->showAlert("ui_choisebox", 1000, para);
        break;
    }
    case kDecompose:
        submitHeroResolve();
        break;
    }
}

void EquipOptionComponent::submitEquipChange()
{
    // Sends only with exactly one chosen item, which addSelectCardID keeps to in replace mode.
    if (selectedIds.size() == 1)
        MainCharacter::instance()->send_change_item(targetId, selectedIds.front());
}

void EquipOptionComponent::submitEquipUpdate()
{
    MainCharacter* me = MainCharacter::instance();
    ItemCard* item = me->get_itemData(targetId);
    if (!item) {
        CCLog("[EquipOptionComponent] item %llu is not in the bag: nothing sent", (unsigned long long)targetId);
        return;
    }
    const Table_equipment_upgrateExp* step =
        Table_Manager::sharedDirector()->getTable_equipment_upgrateExp(int(item->info.level()));
    if (!step) {
        CCLog("[EquipOptionComponent] no experience row for item level %u: nothing sent", item->info.level());
        return;
    }
    // An item at exactly the player's level with full experience is refused with reminder 39. As
    // for heroes, going past the player's level asks through a box with int parameter 7 instead of
    // sending.
    if (item->info.level() == me->getlevel() && item->info.exp() >= uint64_t(int64_t(step->expToNext))) {
        reminder(39);
        return;
    }
    const uint32_t reached = ItemManager::instance()->getLevelUpNum(&item->info, getItemLevelupExp());
    if (reached <= me->getlevel()) {
        me->send_item_levelup(targetId, selectedIds);
        return;
    }
    CardSelectComponentPara* para = new CardSelectComponentPara();
    para->setIntParam(7);
    para->targetId = targetId;
    para->setSelectCardData(selectedIds);
    ui()->showAlert("ui_choisebox", 1000, para);
}

void EquipOptionComponent::submitHeroResolve()
{
    if (selectedIds.empty())
        return;
    // buildIdListCmd packs the chosen ids into the batch header through its count field. The
    // command is sent only when building succeeds.
    Cmd::stBatchSellHeroCardCmd head = Cmd::makeCmd<Cmd::stBatchSellHeroCardCmd>();
    std::vector<unsigned char> bytes;
    if (Cmd::buildIdListCmd(head, &Cmd::stBatchSellHeroCardCmd::count, selectedIds, bytes))
        CmdHandler::instance()->sendcmd(bytes.data(), int(bytes.size()));
}
