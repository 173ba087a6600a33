/*
 * Runs the exchange panel: a table of offers for the selected tab. Each offer is built from
 * OthersManager's stored data and its Table_foxactive row, and asks the player to hand in heroes,
 * props or items counted from their bags. The player picks an offer, or autoSelect picks the last
 * exchangeable one, then taps one of two packets. delayRecover sends the exchange and staggers the
 * redraws, and setReward later plays the bigger effect when the result equals the selected offer's
 * full amount. One-second timers keep the countdowns and packet hints running while shown. m_cells
 * keeps every created cell layout, so selection can redraw rows without the table's reload.
 */
#include "RecoverComponent.h"

#include <cstdio>

#include "ActivityCmd.h"
#include "AnimateActionManager.h"
#include "CmdHandler.h"
#include "ConnectionHooks.h"
#include "DialogCmd.h"
#include "EffectNodes.h"
#include "GameTime.h"
#include "INS_RowCell.h"
#include "INS_UIWidgets.h"
#include "MainCharacter.h"
#include "NodeSetters.h"
#include "OthersManager.h"
#include "Table_Manager.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_active_fox.h"
#include "UI_active_fox_cell.h"
#include "UI_active_fox_explain.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

const char* const kScreen = "ui_active_fox";
const int kDiamondIcon = 815;
const int kCoinIcon = 810;

uint64_t now()
{
    return GameTime::instance()->getTimestamp();
}

OthersManager* others()
{
    return OthersManager::instance();
}

const char* currencyWord(int currency)
{
    // 2 names diamonds, 1 coins, and anything else gives an empty word, which callers use to blank
    // the amount texts.
    return currency == 2 ? "钻石" : currency == 1 ? "金币" : "";
}

// The currency's icon on the offer's second slot; nothing for an unknown currency.
void fillCurrency(UI_active_fox_cell* cell, int currency)
{
    if (!cell || !cell->getMc_item1() || (currency != 1 && currency != 2))
        return;
    // Currency 2 loads the diamond icon and 1 the coin icon, as kind 2 with count 0.
    UIDataManager::instance()->fillLoadContainer(cell->getMc_item1(), 2, currency == 2 ? kDiamondIcon : kCoinIcon, 0,
                                                 IMG_SIZE_SMALL);
}

} // namespace

RecoverComponent::RecoverComponent()
{
    // Holds every cell layout made by createCellAt, retained for the component's life and released
    // in the destructor; cellOf reads the n-th created layout as offer n.
    m_cells = CCArray::createWithCapacity(kOffers);
    m_cells->retain();
    setHideToDisposeUILoaders(false);
}

RecoverComponent::~RecoverComponent()
{
    // The hints are released without being detached, because their parents go with the component.
    dropHints(false);
    if (m_cells)
        m_cells->release();
    UI_active_fox::disposeUIAssets();
    UI_active_fox_explain::disposeUIAssets();
}

void RecoverComponent::onCreationComplete()
{
    m_layout = UI_active_fox::create();
    if (!m_layout)
        return;
    addChild(m_layout);
    addTableOnce(m_table, m_layout->getMc_touch(), extension::kCCTableViewFillBottomUp);
    // All four opened-packet images start hidden; setRewardPosition shows one after a result, and
    // refreshBtn hides them again.
    setShown(m_layout->getMc_img_packetopenbe1(), false);
    setShown(m_layout->getMc_img_packetopenbe2(), false);
    setShown(m_layout->getMc_img_packetopenno1(), false);
    setShown(m_layout->getMc_img_packetopenno2(), false);
    m_rules = UI_active_fox_explain::create();
    if (m_rules) {
        addChild(m_rules);
        m_rules->setVisible(false);
    }
}

void RecoverComponent::onShow()
{
    // Each show starts on the first tab with both one-second timers running.
    m_tab = 0;
    schedule(schedule_selector(RecoverComponent::setOtherInfo), 1.0f);
    schedule(schedule_selector(RecoverComponent::clickmeEffectDelay), 1.0f);
}

void RecoverComponent::onHide()
{
    unschedule(schedule_selector(RecoverComponent::setOtherInfo));
    unschedule(schedule_selector(RecoverComponent::clickmeEffectDelay));
    // The next show picks the offer automatically again.
    m_auto = true;
}

void RecoverComponent::update()
{
    // With no tabs in the stored data, the panel stays as it was.
    if (others()->getBaoZiPuData().list_size() == 0)
        return;
    // The free refresh count comes from index 0 of baoZiPuInfo; a refresh touch uses it to skip
    // the price.
    m_free = int(others()->baoZiPuInfo[0]);
    if (m_table)
        m_table->reloadData();
    setOtherInfo();
    // The last result is cleared, so a redraw does not treat an old reward as current.
    m_result = 0;
    updateSelectState();
}

void RecoverComponent::setOtherInfo(float)
{
    if (others()->getBaoZiPuData().list_size() == 0 || !m_layout)
        return;
    const uint64_t t = now();
    // Counts down to the time stored at index 3.
    setText(m_layout->getTxt_time(), eventkit::countDown(others()->baoZiPuInfo[3], t));
    UI_active_fox_mc_refresh* refresh = m_layout->getMc_refresh();
    INS_Label* count = refresh ? refresh->getTxt_count() : nullptr;
    if (m_free > 0)
        setText(count, std::to_string(m_free));
    setShown(count, m_free > 0);
    setShown(m_layout->getMc_img_time(), m_free > 0);
    // The end is known once the activity's switch (10171) has brought its times.
    if (others()->activitySwitches.count(kActivity) != 0)
        m_end.setEnd(uint64_t(others()->activity14Info[0]) + others()->activity14Info[2]);
    // When tick reports true, the end text is left as it was for this second.
    if (m_end.known() && m_end.tick(t))
        return;
    setText(m_layout->getTxt_active_time(),
            "距结束还有： " + (m_end.known() ? eventkit::countDown(m_end.end(), t) : std::string("00:00:00")));
}

void RecoverComponent::updateSelectState()
{
    if (!m_layout)
        return;
    const int vip = MainCharacter::instance()->getCurrentVipLevel();
    INS_Button* hero = m_layout->getMc_battle() ? m_layout->getMc_battle()->getBtn_hero() : nullptr;
    INS_Button* equip = m_layout->getMc_rank() ? m_layout->getMc_rank()->getBtn_equip() : nullptr;
    INS_Button* item = m_layout->getMc_exchange() ? m_layout->getMc_exchange()->getBtn_item() : nullptr;
    // VIP 1 or below locks the second tab, and VIP 4 or below locks the third.
    if (vip <= 1 && equip)
        equip->setTouchable(false);
    if (vip <= 4 && item)
        item->setTouchable(false);
    INS_Button* tabs[kTabs] = {hero, equip, item};
    for (INS_Button* b : tabs)
        if (b)
            b->setSelected(false);
    if (m_tab >= 0 && m_tab < kTabs && tabs[m_tab])
        tabs[m_tab]->setSelected(true);
}

unsigned int RecoverComponent::numberOfCellsInTableView(extension::CCTableView*)
{
    return kOffers;
}

CCSize RecoverComponent::tableCellSizeForIndex(extension::CCTableView*, unsigned int)
{
    return CCSize(600, 130);
}

extension::CCTableViewCell* RecoverComponent::createCellAt(extension::CCTableView*, unsigned int)
{
    UI_active_fox_cell* layout = UI_active_fox_cell::create();
    if (layout)
        m_cells->addObject(layout);
    INS_TableViewCell* cell = newRowCell(layout);
    cell->setTouchable(false);
    return cell;
}

void RecoverComponent::updateCellAt(extension::CCTableViewCell* cell, unsigned int index, int)
{
    UI_active_fox_cell* layout = rowIn<UI_active_fox_cell>(cell);
    if (!layout)
        return;
    // Every row is shifted 32 to the right within its 600 by 130 cell before it is filled.
    layout->setPositionX(32);
    setCellData(layout, int(index));
}

UI_active_fox_cell* RecoverComponent::cellOf(int offer) const
{
    if (!m_cells || offer < 0 || unsigned(offer) >= m_cells->count())
        return nullptr;
    return dynamic_cast<UI_active_fox_cell*>(m_cells->objectAtIndex(unsigned(offer)));
}

const Table_foxactive* RecoverComponent::offerRow(int offer) const
{
    const msg::pack_baozipu& data = others()->getBaoZiPuData();
    // Tab and offer are checked against the stored lists; an index out of range logs and gives
    // null.
    if (m_tab < 0 || m_tab >= data.list_size() || offer < 0 || offer >= data.list(m_tab).prop_list_size()) {
        CCLog("[RecoverComponent::offerRow]tab %d offer %d is not in the stored data (%d tabs)", m_tab, offer,
              data.list_size());
        return nullptr;
    }
    const uint32_t id = data.list(m_tab).prop_list(offer).table_id();
    const Table_foxactive* row = Table_Manager::sharedDirector()->getTable_foxactive(int(id));
    if (!row)
        CCLog("[RecoverComponent::offerRow]offer %u has no row", id);
    return row;
}

bool RecoverComponent::isCanExchange(int offer)
{
    if (offer < 0 || offer >= kOffers)
        return false;
    const Table_foxactive* row = offerRow(offer);
    int count = 0;
    MainCharacter* me = MainCharacter::instance();
    Table_Manager* tables = Table_Manager::sharedDirector();
    // Counts what the player holds of the offer's cost. Kind 1 counts bag cards of that hero not
    // in battle, kind 2 props of that id, and kind 3 items of that id whose heroid is 0.
    switch (row ? row->costKind : 0) {
    case 1:
        if (const Table_heroInfo* hero = tables->getTable_heroInfo(row->costId))
            for (const auto& entry : me->bagcards())
                if (int(entry.second.info.dwbaseid()) == hero->id && !me->is_battlecard(entry.first))
                    ++count;
        break;
    case 2:
        if (const Table_others* prop = tables->getTable_others(row->costId))
            for (const auto& entry : me->prop_bag())
                if (int(entry.second.info.dwbaseid()) == prop->id)
                    ++count;
        break;
    case 3:
        if (const Table_item* item = tables->getTable_item(row->costId))
            for (const auto& entry : me->item_bag())
                if (int(entry.second.info.dwbaseid()) == item->id && entry.second.info.heroid() == 0)
                    ++count;
        break;
    default:
        // An unknown kind (or no row) holds nothing: it is never exchangeable.
        if (row)
            CCLog("[RecoverComponent::isCanExchange]offer %d hands in things of kind %d", row->id, row->costKind);
        break;
    }
    // Every call records the count for the held text and replaces m_canExchange with this offer's
    // answer.
    m_held[offer] = count;
    // Needs at least one held and at least costCount: a cost of 3 with 2 held fails, and a cost of
    // 0 with 1 held passes.
    m_canExchange = row != nullptr && count >= 1 && count >= row->costCount;
    return m_canExchange;
}

void RecoverComponent::setCellData(UI_active_fox_cell* cell, int offer)
{
    if (!cell || others()->getBaoZiPuData().list_size() == 0)
        return;
    if (UI_active_fox_cell_mc_item1* money = cell->getMc_item1())
        setShown(money->getTxt_num(), false);
    const bool can = isCanExchange(offer);
    // The player's own choice keeps its highlight through a redraw.
    const bool chosen = can && !m_auto && m_hasSelection && offer == m_selected;
    // Exactly one of the three bars shows: chosen, open or disabled.
    setShown(cell->getMc_normalbar(), can && !chosen);
    setShown(cell->getMc_img_normalbar_boss(), chosen);
    setShown(cell->getMc_img_normalbar_disable(), !can);
    // The cell carries its offer index for mc_bar touches and for setSelectState.
    cell->setUIIntData(offer);
    const Table_foxactive* row = offerRow(offer);
    if (!row) {
        // Nothing to hand in here: blank texts rather than another offer's.
        cell->setUIData(nullptr);
        for (INS_Label* label : {cell->getTxt_money(), cell->getTxt_count(), cell->getTxt_name(), cell->getTxt_all()})
            setText(label, "");
        setText(cell->getTxt_vic(), "");
        autoSelect();
        return;
    }
    cell->setUIData(const_cast<Table_foxactive*>(row));
    m_need = row->costCount;
    std::string name;
    int id = 0;
    Table_Manager* tables = Table_Manager::sharedDirector();
    INS_UIContainer* thing = cell->getMc_item0();
    // Kind 1 shows a hero; any other kind is looked up in the item table for its name and icon.
    if (row->costKind == 1) {
        Table_heroInfo* hero = tables->getTable_heroInfo(row->costId);
        if (hero) {
            name = hero->name;
            id = hero->id;
        }
        if (thing) {
            thing->setUIData(hero);
            thing->setUIIntData(1);
        }
    } else {
        Table_item* item = tables->getTable_item(row->costId);
        if (item) {
            name = item->name;
            id = item->id;
        }
        if (thing) {
            thing->setUIData(item);
            thing->setUIIntData(2);
        }
    }
    if (thing)
        UIDataManager::instance()->fillLoadContainer(thing, row->costKind, id, row->costCount, IMG_SIZE_SMALL);
    const char* word = currencyWord(row->spare8);
    // resultBase followed by the currency word; an unknown currency blanks both amount texts.
    setText(cell->getTxt_money(), *word ? std::to_string(row->resultBase) + word : std::string());
    fillCurrency(cell, row->spare8);
    // Each drawn cell lets autoSelect recheck the choice while m_auto is set.
    autoSelect();
    setText(cell->getTxt_name(), name);
    setText(cell->getTxt_count(), std::to_string(row->costCount));
    setText(cell->getTxt_vic(), *word ? std::to_string(row->resultBonus) + word : std::string());
    setText(cell->getTxt_all(), "共有:" + std::to_string(m_held[offer]));
}

void RecoverComponent::autoSelect()
{
    // Once the player has picked a bar, m_auto is false and that choice stands.
    if (!m_auto)
        return;
    m_hasSelection = false;
    // Scans from the last offer down, so the highest exchangeable index wins: with offers 1 and 3
    // open, 3 is selected.
    for (int o = kOffers - 1; o >= 0; --o) {
        if (!isCanExchange(o))
            continue;
        m_selected = o;
        if (UI_active_fox_cell* chosen = cellOf(o))
            setSelectState(chosen);
        m_hasSelection = true;
        if (const Table_foxactive* r = offerRow(o))
            m_fullAmount = r->resultBase + r->resultBonus;
        break;
    }
}

void RecoverComponent::setSelectState(UI_active_fox_cell* cell)
{
    // A null cell gives -1, which leaves no row with the chosen bar.
    const int s = cell ? cell->getUIIntData() : -1;
    for (int i = 0; i < kOffers; ++i) {
        UI_active_fox_cell* c = cellOf(i);
        // Stops at the first offer without a created cell.
        if (!c)
            break;
        const bool can = isCanExchange(i);
        setShown(c->getMc_img_normalbar_boss(), can && i == s);
        setShown(c->getMc_normalbar(), can && i != s);
        setShown(c->getMc_img_normalbar_disable(), !can);
    }
}

void RecoverComponent::setCellState()
{
    if (m_table)
        m_table->reloadData();
    int closed = 0;
    for (int i = 0; i < kOffers; ++i) {
        UI_active_fox_cell* c = cellOf(i);
        if (!c)
            return;
        const bool can = isCanExchange(i);
        setShown(c->getMc_img_normalbar_boss(), can && i == m_selected);
        setShown(c->getMc_normalbar(), can && i != m_selected);
        setShown(c->getMc_img_normalbar_disable(), !can);
        if (!can)
            ++closed;
    }
    // There is no selection when every offer is closed.
    m_hasSelection = closed != kOffers;
    // Clears the one-shot delayedCellState timer, whether this ran from that timer or directly.
    unschedule(schedule_selector(RecoverComponent::delayedCellState));
}

void RecoverComponent::delayedCellState(float)
{
    setCellState();
}

int RecoverComponent::refreshPrice() const
{
    // The price grows by 20 per step up to the fifth: a stored 0 gives 20, 3 gives 80, and 4 or
    // more gives 100.
    const uint32_t n = others()->baoZiPuInfo[1] + 1;
    return n <= 4 ? int(20 * n) : 100;
}

void RecoverComponent::onTouchBeginCompoment(INS_UISprite*, CCTouch*, CCEvent*)
{
    // Paired with m_drag.dragged in onTouchEndCompoment, which drops the touch when it reports
    // true.
    m_drag.begin(m_table);
}

void RecoverComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element || m_drag.dragged(m_table))
        return;
    const std::string name = element->getUIName();
    UIManager* ui = UIManager::sharedDirector();
    // Any touch inside the rules panel hides it, and the touch is still handled below.
    if (name.find("UI_active_fox_explain") != std::string::npos && m_rules)
        m_rules->setVisible(false);
    if (name == "btn_close") {
        ui->hide(kScreen);
    } else if (name == "btn_refresh") {
        // With free refreshes left, the open request goes out at once with refresh set to tab + 1;
        // otherwise the diamond price is checked and confirmed first.
        if (m_free > 0) {
            Cmd::stReqBaoZiPuOpen cmd = Cmd::makeCmd<Cmd::stReqBaoZiPuOpen>();
            cmd.open = 1;
            cmd.refresh = uint8_t(m_tab + 1);
            CmdHandler::instance()->sendcmd(&cmd, sizeof cmd);
            update();
            return;
        }
        const int price = refreshPrice();
        if (uint32_t(price) > MainCharacter::instance()->getPlayerBaseInfo()->getGold()) {
            ConnectionHooks::reminder(kReminderDiamonds);
            return;
        }
        char question[96];
        std::snprintf(question, sizeof question, "是否花费%d钻石强制刷新", price);
        UIComponentPara* para = new UIComponentPara();
        // The confirmation box carries kind 24, with tab + 1 as its number.
        para->setIntParam(24);
        para->setUInt64Param(uint64_t(m_tab + 1));
        para->setStringparam(question);
        ui->showAlert("ui_choisebox", 1000, para);
        update();
    } else if (name == "mc_battle" || name == "mc_img_level0" || name == "mc_rank" || name == "mc_img_level1" ||
               name == "mc_exchange" || name == "mc_img_level3") {
        // The third tab needs VIP above 2; otherwise a reminder shows and the tab stays the same,
        // but the list still redraws.
        if (name == "mc_battle" || name == "mc_img_level0")
            m_tab = 0;
        else if (name == "mc_rank" || name == "mc_img_level1")
            m_tab = 1;
        else if (MainCharacter::instance()->getCurrentVipLevel() > 2)
            m_tab = 2;
        else
            ConnectionHooks::reminder(kReminderItemTab);
        // A tab change returns to automatic selection.
        m_auto = true;
        update();
    } else if (name == "mc_bar") {
        UI_active_fox_cell* cell = dynamic_cast<UI_active_fox_cell*>(element->getUIParent());
        if (!cell)
            return;
        // A bar that cannot be exchanged keeps the previous selection, yet still ends automatic
        // selection.
        const int previous = m_selected;
        m_selected = cell->getUIIntData();
        if (isCanExchange(m_selected)) {
            setSelectState(cell);
            m_hasSelection = true;
            if (const Table_foxactive* row = offerRow(m_selected))
                m_fullAmount = row->resultBase + row->resultBonus;
        } else {
            m_selected = previous;
        }
        m_auto = false;
    } else if (name == "btn_packetclose1" || name == "mc_img_touch1" || name == "btn_packetclose2" ||
               name == "mc_img_touch2") {
        // The last character names the packet: names ending in 1 pick packet 1, all others packet
        // 2.
        m_packet = name.back() == '1' ? 1 : 2;
        if (!m_hasSelection) {
            ConnectionHooks::reminder(kReminderNoChoice);
        } else if (!m_ready) {
            // A packet tap during the exchange's cycle only keeps the packet.
        } else if (isCanExchange(m_selected)) {
            // The hints are detached after the request, so the tapped packet shows no hint during
            // the exchange.
            delayRecover();
            dropHints(true);
        } else {
            ConnectionHooks::reminder(kReminderTooFew);
        }
    } else if (name == "btn_giftlistbutton") {
        if (m_rules)
            m_rules->setVisible(true);
    }
}

void RecoverComponent::delayRecover()
{
    // The hint timer stops and m_ready drops before the send, so further packet taps only record
    // the packet until refreshBtn sets m_ready again.
    unschedule(schedule_selector(RecoverComponent::clickmeEffectDelay));
    m_ready = false;
    Cmd::stReqBaoZiPuExchange cmd = Cmd::makeCmd<Cmd::stReqBaoZiPuExchange>();
    // Tab and packet go out one-based, and the offer index as it is.
    cmd.selector = uint8_t(m_tab + 1);
    cmd.choice = uint8_t(m_packet);
    cmd.cell = uint32_t(m_selected);
    CmdHandler::instance()->sendcmd(&cmd, sizeof cmd);
    if (m_layout) {
        if (m_layout->getBtn_packetclose1())
            m_layout->getBtn_packetclose1()->setTouchable(false);
        if (m_layout->getBtn_packetclose2())
            m_layout->getBtn_packetclose2()->setTouchable(false);
    }
    // Staggered steps: the cells redraw at 0.1 s, the hints restart at 0.5 s, and the packets
    // return at 1.5 s.
    scheduleOnce(schedule_selector(RecoverComponent::delayedCellState), 0.1f);
    scheduleOnce(schedule_selector(RecoverComponent::recoverEffect), 0.5f);
    scheduleOnce(schedule_selector(RecoverComponent::refreshBtn), 1.5f);
}

void RecoverComponent::recoverEffect(float)
{
    schedule(schedule_selector(RecoverComponent::clickmeEffectDelay), 1.0f);
    // Unscheduled here so the one-shot timer does not fire again.
    unschedule(schedule_selector(RecoverComponent::recoverEffect));
}

void RecoverComponent::refreshBtn(float)
{
    unschedule(schedule_selector(RecoverComponent::refreshBtn));
    if (m_layout) {
        setShown(m_layout->getMc_img_packetopenbe1(), false);
        setShown(m_layout->getMc_img_packetopenbe2(), false);
        setShown(m_layout->getMc_img_packetopenno1(), false);
        setShown(m_layout->getMc_img_packetopenno2(), false);
        for (INS_Button* b : {m_layout->getBtn_packetclose1(), m_layout->getBtn_packetclose2()}) {
            if (b) {
                b->setVisible(true);
                b->setTouchable(true);
            }
        }
    }
    // Only now can a packet tap start another exchange.
    m_ready = true;
}

void RecoverComponent::setReward(int result)
{
    m_result = result;
    // A result of 0 plays no effect and leaves the packets as they are.
    if (result == 0)
        return;
    // A result equal to the selected offer's base plus bonus counts as the full reward and plays
    // the big effect.
    addEffectByResult(result == m_fullAmount);
    setRewardPosition(m_packet);
    setCellState();
}

void RecoverComponent::addEffectByResult(bool big)
{
    INS_UIContainer* anchor = m_layout ? m_layout->getMc_gravityPoint() : nullptr;
    if (!anchor)
        return;
    SoulLevelUp* node =
        AnimateActionManager::instance()->createAniNode<SoulLevelUp>(big ? "ccb/baozipu.ccbi" : "ccb/baozipu2.ccbi");
    if (!node)
        return;
    const CCSize size = anchor->getContentSize();
    node->setAnchorPoint(CCPoint(0.5f, 0.5f));
    // Centred on the anchor, 10 left and 50 up, at z 100 above the anchor's other children.
    node->setPosition(CCPoint(size.width / 2 - 10, size.height / 2 + 50));
    anchor->addChild(node, 100);
}

void RecoverComponent::setRewardPosition(int packet)
{
    if (!m_layout || (packet != 1 && packet != 2))
        return;
    // Shows the tapped packet's opened image, full or not, and hides its close button.
    const bool big = m_result == m_fullAmount;
    if (packet == 1) {
        setShown(big ? static_cast<CCNode*>(m_layout->getMc_img_packetopenbe1()) : m_layout->getMc_img_packetopenno1(),
                 true);
        setShown(m_layout->getBtn_packetclose1(), false);
    } else {
        setShown(big ? static_cast<CCNode*>(m_layout->getMc_img_packetopenbe2()) : m_layout->getMc_img_packetopenno2(),
                 true);
        setShown(m_layout->getBtn_packetclose2(), false);
    }
}

void RecoverComponent::clickmeEffectDelay(float)
{
    clickmeEffect();
}

void RecoverComponent::clickmeEffect()
{
    if (others()->getBaoZiPuData().list_size() == 0 || !m_layout)
        return;
    // The hints remove themselves when their timeline ends: they are held so that a later packet
    // tap never reaches a freed node.
    dropHints(false);
    INS_UIContainer* anchors[2] = {m_layout->getMc_gravityPoint1(), m_layout->getMc_gravityPoint2()};
    for (int i = 0; i < 2; ++i) {
        if (!anchors[i])
            continue;
        SoulLevelUp* node = AnimateActionManager::instance()->createAniNode<SoulLevelUp>("ccb/baozipu3.ccbi");
        if (!node)
            continue;
        node->setAnchorPoint(CCPoint(0.5f, 0.5f));
        node->setPosition(CCPointZero);
        anchors[i]->addChild(node, 100);
        // Retained so the pointer stays valid after the node removes itself; dropHints gives up
        // this hold.
        node->retain();
        m_hints[i] = node;
    }
}

void RecoverComponent::dropHints(bool detach)
{
    for (SoulLevelUp*& hint : m_hints) {
        if (!hint)
            continue;
        // Detaches only when the caller wants the hints off the screen now; otherwise they stay
        // until their timeline removes them.
        if (detach)
            hint->removeFromParent();
        hint->release();
        hint = nullptr;
    }
}
