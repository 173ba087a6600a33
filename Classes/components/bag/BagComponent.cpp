/*
 * Runs the bag screen, which lists the player's props, unequipped equipment or hero cards in a
 * table, with a detail text and an action button for the selected entry. getBagInfoList builds the
 * entries for the current tab and also refills the id index that entryOf, the detail view and the
 * action handlers read. update rebuilds that list, selects the first entry when nothing is
 * selected, reloads the table, and then refreshes the detail and the tab buttons in that order.
 * Touches switch tabs, select a cell or act on the selection, and use_item applies the item rules
 * before asking the character to use a prop.
 */
#include "BagComponent.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "Cards.h"
#include "ConnectionHooks.h"
#include "INS_TableView.h"
#include "INS_UIWidgets.h"
#include "ItemManager.h"
#include "MainCharacter.h"
#include "SuperStoneComponent.h"
#include "Table_Manager.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_bag.h"
#include "UI_fuwenselect_cell.h"
#include "TableUtil.h"

USING_NS_CC;
using namespace cocos2d::extension;
using namespace zuz1000;

namespace {

// The KIND_ values are matched against an item row's kind, USE_MODE_ALL against its useMode, and
// LEVEL_RED_POINT against the player's level.
enum {
    REMINDER_STRENGTH_FULL = 17,
    REMINDER_ENERGY_FULL = 18,
    ITEM_DRAW_SHOP = 852,
    KIND_STRENGTH = 11,
    KIND_ENERGY = 12,
    KIND_CHOOSE_ONE = 21,
    KIND_RUNE = 110,
    USE_MODE_ALL = 3,
    LEVEL_RED_POINT = 7,
};

UIManager* ui() { return UIManager::sharedDirector(); }

// Fragments are the item kinds 100 and 101. Their primaryValue is treated as the count needed to
// compound them, both here and for the cell red point.
bool isFragment(const Table_item* row) { return row && (row->kind == 100 || row->kind == 101); }

} // namespace

BagComponent::~BagComponent()
{
    UI_bag::disposeUIAssets();
}

bool BagComponent::canCompound()
{
    for (const auto& entry : MainCharacter::instance()->prop_bag()) {
        const msg::iteminfo& prop = entry.second.info;
        const Table_item* row = ItemManager::getbase(prop.dwbaseid());
        // A negative primaryValue is skipped, because casting it to unsigned would give a huge
        // threshold. With a primaryValue of 30, holding 30 pieces returns true.
        if (isFragment(row) && row->primaryValue >= 0 && prop.num() >= static_cast<uint32_t>(row->primaryValue))
            return true;
    }
    return false;
}

// ---- building ----

void BagComponent::onCreationComplete()
{
    kind = KIND_PROP;
    // The entries are built before the table exists, so the first reload already has data to show.
    entries = getBagInfoList(kind);
    layout = UI_bag::create();
    addChild(layout);
    INS_UIContainer* area = layout->getMc_touch();
    // Without a touch area, the table goes straight on the layout at a fixed size of 580 by 600.
    tableView = addTable(area ? static_cast<CCNode*>(area) : layout, area ? area->getContentSize() : CCSize(580, 600));
    tableView->reloadData();
    tableView->setPositionX(20);
}

void BagComponent::onShow()
{
    // Each show starts on the prop tab with nothing selected, and the next update picks the first
    // entry.
    selectedId = 0;
    kind = KIND_PROP;
}

void BagComponent::update()
{
    if (layout && layout->getMc_whole())
        layout->getMc_whole()->setVisible(false);
    entries = getBagInfoList(kind);
    if (selectedId == 0 && !entries.empty())
        selectedId = entries.front().id;
    if (tableView)
        tableView->reloadData();
    updateItemDetailInfo();
    updateItemTypeSelectState();
}

std::vector<BagDisplayInfo> BagComponent::getBagInfoList(int tab)
{
    // The index is rebuilt for each call, so it only holds the tab built last. Lookups for ids
    // from another tab find nothing.
    index.clear();
    std::vector<BagDisplayInfo> list;
    MainCharacter* me = MainCharacter::instance();
    auto fromItem = [](BagDisplayInfo& e, const msg::iteminfo& info) {
        e.baseid = info.dwbaseid();
        e.item = ItemManager::getbase(e.baseid);
        e.id = info.qwthisid();
        if (e.item) {
            e.name = e.item->name;
            e.text = e.item->description;
        }
    };
    if (tab == KIND_PROP) {
        for (const auto& p : me->prop_bag()) {
            BagDisplayInfo e;
            fromItem(e, p.second.info);
            e.kind = KIND_PROP;
            // A prop's count and level are both its stack size.
            e.count = e.level = static_cast<int32_t>(p.second.info.num());
            list.push_back(e);
        }
    } else if (tab == KIND_EQUIP) {
        std::vector<CardView> views;
        for (auto& p : me->item_bag()) {
            // Equipment worn by a hero has a nonzero hero id and is left out of the bag.
            if (p.second.info.heroid() != 0)
                continue;
            views.push_back(CardView{p.first, CARD_KIND_ITEM, &p.second});
        }
        // The stable sort keeps the bag's own order among cards that compare equal.
        std::stable_sort(views.begin(), views.end(), cmp_card_desc);
        for (const CardView& v : views) {
            const ItemCard* card = static_cast<const ItemCard*>(v.card);
            BagDisplayInfo e;
            fromItem(e, card->info);
            e.kind = KIND_EQUIP;
            e.count = static_cast<int32_t>(card->info.num());
            e.level = static_cast<int32_t>(card->info.level());
            list.push_back(e);
        }
    } else if (tab == KIND_HERO) {
        std::vector<CardView> views;
        for (auto& p : me->bagcards()) {
            views.push_back(CardView{p.first, CARD_KIND_HERO, &p.second});
        }
        std::stable_sort(views.begin(), views.end(), cmp_card_desc);
        for (const CardView& v : views) {
            const HeroCard* card = static_cast<const HeroCard*>(v.card);
            BagDisplayInfo e;
            e.baseid = card->info.dwbaseid();
            e.hero = Table_Manager::sharedDirector()->getTable_heroInfo(static_cast<int>(e.baseid));
            e.kind = KIND_HERO;
            // Each hero card is one entry with a count of 1.
            e.count = 1;
            e.level = static_cast<int32_t>(card->info.level());
            e.id = card->info.qwthisid();
            if (e.hero) {
                e.name = e.hero->name;
                e.text = e.hero->description;
            }
            list.push_back(e);
        }
    }
    for (const BagDisplayInfo& e : list)
        index[e.id] = e;
    return list;
}

// ---- the grid ----

void BagComponent::updateSelectCell(UI_fuwenselect_cell* cell, BagDisplayInfo& entry)
{
    if (!cell)
        return;
    cell->setVisible(true);
    UI_fuwenselect_cell_hero_info_0* info = cell->getHero_info_0();
    if (!info)
        return;
    auto hide = [](CCNode* n) {
        if (n)
            n->setVisible(false);
    };
    // Cells are reused, so every overlay is reset before the entry decides which ones to show.
    hide(info->getMc_redpoint());
    hide(info->getMc_equipstate());
    hide(info->getMc_select());
    hide(info->getMc_lock());
    hide(info->getMc_starbar());
    if (info->getLoader_piece())
        info->getLoader_piece()->unLoad();
    MainCharacter* me = MainCharacter::instance();
    UIDataManager* icons = UIDataManager::instance();
    char text[16];
    if (entry.kind == KIND_PROP) {
        if (!entry.item)
            return;
        const auto prop = me->prop_bag().find(entry.id);
        icons->fillItemContainer(info, prop != me->prop_bag().end() ? &prop->second : nullptr, entry.item,
                                 IMG_SIZE_MIDDLE);
        hide(info->getMc_starbar());
        hide(info->getMc_starbar2());
        // The rune star count is shown only when the held prop records a nonzero star value.
        if (entry.item->kind == KIND_RUNE && prop != me->prop_bag().end() && prop->second.info.star() != 0 &&
            info->getMc_starbar2()) {
            info->getMc_starbar2()->setVisible(true);
            std::snprintf(text, sizeof text, "%d", static_cast<int>(prop->second.info.star()));
            if (info->getMc_starbar2()->getTxt_star())
                info->getMc_starbar2()->getTxt_star()->setString(text);
        }
        // The red point appears when the stack reaches the compound count and the player is at
        // least level 7. With a primaryValue of 20, 25 pieces and level 6, it stays hidden.
        if (isFragment(entry.item) && info->getMc_redpoint())
            info->getMc_redpoint()->setVisible(entry.count >= entry.item->primaryValue &&
                                               me->getlevel() >= LEVEL_RED_POINT);
    } else if (entry.kind == KIND_HERO) {
        icons->fillHeroContainer(info, me->get_cardData(entry.id), entry.hero, IMG_SIZE_MIDDLE, true);
        hide(info->getMc_starbar());
        const HeroCard* card = me->get_cardData(entry.id);
        const bool stars = card && card->info.star() != 0 && info->getMc_starbar2();
        if (stars) {
            std::snprintf(text, sizeof text, "%d", static_cast<int>(card->info.star()));
            if (info->getMc_starbar2()->getTxt_star())
                info->getMc_starbar2()->getTxt_star()->setString(text);
        }
        // The star badge is set on both paths, so a reused cell drops a star badge from its
        // previous hero.
        if (info->getMc_starbar2())
            info->getMc_starbar2()->setVisible(stars);
    } else if (entry.kind == KIND_EQUIP) {
        icons->fillItemContainer(info, me->get_itemData(entry.id), entry.item, IMG_SIZE_MIDDLE);
        hide(info->getMc_starbar2());
    }
    // The count is printed for every kind, so hero cells always show 1.
    std::snprintf(text, sizeof text, "%d", entry.count);
    if (info->getTxt_level())
        info->getTxt_level()->setString(text);
    // The entry id is stored on the cell, where the touch handler reads it back as the new
    // selection.
    cell->setUIUInt64Data(entry.id);
    if (info->getMc_select())
        info->getMc_select()->setVisible(entry.id == selectedId);
}

// ---- detail and tabs ----

BagDisplayInfo BagComponent::entryOf(uint64_t id) const
{
    const auto found = index.find(id);
    // An unknown id gives an empty entry with no item row. Callers then find nothing to show or
    // use.
    return found != index.end() ? found->second : BagDisplayInfo();
}

void BagComponent::updateItemDetailInfo()
{
    if (!layout)
        return;
    INS_Label* detail = layout->getTxt_detail();
    UI_bag_mc_option* option = layout->getMc_option();
    // An empty tab leaves nothing selected, so the detail text and the action button are hidden.
    if (selectedId == 0) {
        if (detail)
            detail->setVisible(false);
        if (option)
            option->setVisible(false);
        return;
    }
    if (detail)
        detail->setVisible(true);
    if (option)
        option->setVisible(true);
    const BagDisplayInfo entry = entryOf(selectedId);
    if (detail)
        detail->setString(entry.text.c_str());
    if (!option)
        return;
    INS_ImageLabel* caption = option->getTxt_option();
    if (entry.kind == KIND_PROP) {
        if (caption)
            caption->setString("使用");
        // The button's int data tells the touch handler what a press does. Runes get OPTION_RUNE,
        // and the handler does not use them from this button.
        option->setUIIntData(OPTION_USE);
        if (entry.item) {
            showWholeFor(entry);
            if (entry.item->kind == KIND_RUNE)
                option->setUIIntData(OPTION_RUNE);
        }
    } else {
        if (caption)
            caption->setString("查看");
        option->setUIIntData(OPTION_VIEW);
    }
}

void BagComponent::showWholeFor(const BagDisplayInfo& entry)
{
    if (layout && layout->getMc_whole() && entry.item && entry.item->useMode == USE_MODE_ALL)
        layout->getMc_whole()->setVisible(true);
}

void BagComponent::updateItemTypeSelectState()
{
    if (!layout)
        return;
    // The button order matches the kinds array below, so the index pairs each button with its tab.
    INS_Button* buttons[] = {layout->getMc_hero() ? layout->getMc_hero()->getBtn_hero() : nullptr,
                             layout->getMc_equip() ? layout->getMc_equip()->getBtn_equip() : nullptr,
                             layout->getMc_item() ? layout->getMc_item()->getBtn_item() : nullptr};
    const int kinds[] = {KIND_HERO, KIND_EQUIP, KIND_PROP};
    for (INS_Button* b : buttons)
        if (b)
            b->setSelected(false);
    for (int i = 0; i < 3; ++i)
        if (buttons[i] && kinds[i] == kind)
            buttons[i]->setSelected(true);
}

// ---- touches ----

void BagComponent::onTouchEndCompoment(INS_UISprite* sprite, CCTouch*, CCEvent*)
{
    if (!sprite)
        return;
    const std::string name = sprite->getUIName();
    auto switchTo = [this](int tab) {
        // Tapping the current tab does nothing. Any other tab clears the selection, and update
        // then selects that tab's first entry.
        if (kind == tab)
            return;
        selectedId = 0;
        kind = tab;
        update();
    };
    if (name == "hero_info_0") {
        UI_fuwenselect_cell* cell = dynamic_cast<UI_fuwenselect_cell*>(sprite->getUIParent());
        if (!cell)
            return;
        selectedId = cell->getUIUInt64Data();
        // All cells are redrawn so the previous selection's highlight is cleared.
        if (tableView)
            updateAllTableViewCell(tableView, 0);
        updateItemDetailInfo();
        if (layout && layout->getMc_whole()) {
            // The use-all button is hidden and then decided again for the newly selected entry.
            layout->getMc_whole()->setVisible(false);
            showWholeFor(entryOf(selectedId));
        }
    } else if (name == "mc_hero") {
        switchTo(KIND_HERO);
    } else if (name == "mc_equip") {
        switchTo(KIND_EQUIP);
    } else if (name == "mc_item") {
        switchTo(KIND_PROP);
    } else if (name == "mc_return" || name == "btn_close") {
        ui()->hide("ui_bag");
    } else if (name == "mc_option") {
        if (selectedId == 0)
            return;
        // The action follows the current tab, which matches the entry's kind because the index
        // holds only that tab's entries.
        if (kind == KIND_PROP) {
            if (sprite->getUIIntData() != OPTION_RUNE)
                use_item(0);
        } else if (kind == KIND_EQUIP) {
            UIComponentPara* para = new UIComponentPara();
            para->setBoolParam(true);
            para->setIntParam(static_cast<int>(entryOf(selectedId).baseid));
            ui()->show("ui_equip_new", 299, para, true);
        } else if (kind == KIND_HERO) {
            UIComponentPara* para = new UIComponentPara();
            para->setIntParam(1);
            para->setUInt64Param(selectedId);
            ui()->show("ui_hero_detail", 10, para, false);
        }
    } else if (name == "mc_whole") {
        if (kind == KIND_PROP)
            use_item(1);
    }
}

void BagComponent::use_item(int all)
{
    const BagDisplayInfo entry = entryOf(selectedId);
    const Table_item* row = entry.item;
    if (!row)
        return;
    MainCharacter* me = MainCharacter::instance();
    // Strength and energy items are refused while the matching bar is full, and nothing is used.
    if (row->kind == KIND_STRENGTH && me->checkStrFull()) {
        ConnectionHooks::reminder(REMINDER_STRENGTH_FULL);
        return;
    }
    if (row->kind == KIND_ENERGY && me->checkEnergyFull()) {
        ConnectionHooks::reminder(REMINDER_ENERGY_FULL);
        return;
    }
    // This one item opens the random shop instead of being used, and the bag is hidden first.
    if (row->id == ITEM_DRAW_SHOP) {
        ui()->hide("ui_bag");
        UIComponentPara* para = new UIComponentPara();
        para->setIntParam(0);
        ui()->show("ui_shop_random", 0, para, true);
        return;
    }
    // A choose-one item opens a picker whose choices come from the item's sources. The text is
    // split on ':' and each piece is parsed as type_id. For example, 1_500:2_601 gives two choices
    // of one each, and malformed pieces are logged and skipped.
    if (row->kind == KIND_CHOOSE_ONE) {
        SuperStoneComponentParam* para = new SuperStoneComponentParam();
        para->setIntParam(static_cast<int>(entry.baseid));
        for (const std::string& piece : kavtables::splitTexts(row->sources, ":")) {
            BattleDropItem choice;
            if (!kavtables::parsePair(piece, "_", choice.type, choice.id)) {
                CCLog("[BagComponent] item %d: choice \"%s\" is not type_id; skipped", row->id, piece.c_str());
                continue;
            }
            choice.count = 1;
            para->addItem(choice);
        }
        ui()->show("ui_superstone", 0, para, true);
        return;
    }
    uint32_t count = 1;
    // Only a use-all press on a use-mode-all item uses the whole stack; everything else uses one.
    if (all == 1 && row->useMode == USE_MODE_ALL)
        count = me->get_prop_num(entry.baseid);
    // The use call takes a 16-bit count, so a stack of 70000 is used as 65535 in one call.
    if (count > 0xFFFF) {
        CCLog("[BagComponent] item %u: %u held, used 65535 at once", entry.baseid, count);
        count = 0xFFFF;
    }
    // The prop's this-id carries its base id in its low 32 bits.
    me->use_prop(static_cast<uint32_t>(entry.id), static_cast<uint16_t>(count));
}
