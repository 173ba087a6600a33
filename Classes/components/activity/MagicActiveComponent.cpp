/*
 * Runs the magic box panel. update copies the start time, duration and box list from
 * OthersManager, then redraws the selected box's ring, price, title dates and tab buttons. setData
 * reads the box's prize text into eight slots with readPrizes and takes the slot matching the
 * server's reward as the roll target. A buy touch checks draws left and currency, clickTry
 * confirms a paid draw, and startRoll drives m_roll toward the target. When the roll ends, its
 * claim callback sends the reward request for the box that was rolled. Tab changes and new draws
 * are refused while m_roll is running.
 */
#include "MagicActiveComponent.h"

#include <cstdio>
#include <string>

#include "CmdHandler.h"
#include "ConnectionHooks.h"
#include "GameTime.h"
#include "INS_UIWidgets.h"
#include "MainCharacter.h"
#include "OthersManager.h"
#include "PlayerBaseInfo.h"
#include "Table_Manager.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_active_magicbox.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

const char* const kScreen = "ui_active_magicbox";

// Formats seconds as month, day, hour and minute, printing GameTime's month field plus one.
std::string dateOf(uint64_t seconds)
{
    stGameDateTime t = {};
    GameTime::timeGetTimeData(&t, seconds);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02u月%02u日%02u:%02u", unsigned(t.month + 1), unsigned(t.day), unsigned(t.hour),
                  unsigned(t.minute));
    return buf;
}

} // namespace

bool MagicActiveComponent::readPrizes(const std::string& text, std::array<Prize, kSlotCount>& out)
{
    // Every slot starts at zero, so any entry that is not read stays empty.
    out.fill(Prize());
    if (text.empty())
        return true;
    size_t at = 0;
    int slot = 0;
    bool shaped = true;
    // Worked: "1-5-2;2-7-10;" fills slots 0 and 1, the closing ";" ends the loop, and the result
    // is true. "1-5" scans two fields, leaves its slot at zero and makes the result false.
    while (at <= text.size()) {
        size_t end = text.find(';', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string entry = text.substr(at, end - at);
        if (entry.empty() && end == text.size())
            break; // a closing ";"
        Prize p;
        char tail = 0;
        if (slot >= kSlotCount) {
            shaped = false; // more than eight entries: the rest is not drawn
            break;
        }
        // The trailing %c catches extra text: "1-5-2x" scans four fields and counts as misshaped.
        // An empty entry in the middle also fails the scan.
        if (std::sscanf(entry.c_str(), "%d-%d-%d%c", &p.type, &p.id, &p.count, &tail) == 3)
            out[size_t(slot)] = p;
        else
            shaped = false;
        // A misshaped entry still takes its slot, so the entries after it keep their positions.
        ++slot;
        at = end + 1;
    }
    return shaped;
}

MagicActiveComponent::MagicActiveComponent()
    : m_roll([this](int slot) { showSelected(slot); }, [this] { claim(); })
{
}

MagicActiveComponent::~MagicActiveComponent()
{
    // The roll is cancelled before the assets go, so no step or claim callback reaches the
    // component as it is destroyed.
    m_roll.cancel();
    UI_active_magicbox::disposeUIAssets();
}

void MagicActiveComponent::onCreationComplete()
{
    m_layout = UI_active_magicbox::create();
    if (!m_layout)
        return;
    addChild(m_layout);
    if (UI_active_magicbox_mc_item_group* ring = m_layout->getMc_item_group()) {
        m_items = {ring->getMc_item_0(), ring->getMc_item_1(), ring->getMc_item_2(), ring->getMc_item_3(),
                   ring->getMc_item_4(), ring->getMc_item_5(), ring->getMc_item_6(), ring->getMc_item_7()};
        m_anchors = {ring->getMc_touch0(), ring->getMc_touch1(), ring->getMc_touch2(), ring->getMc_touch3(),
                     ring->getMc_touch4(), ring->getMc_touch5(), ring->getMc_touch6(), ring->getMc_touch7()};
    }
    if (m_layout->getMc_img_color())
        m_layout->getMc_img_color()->setVisible(false);
}

void MagicActiveComponent::onShow()
{
    // Each show opens on the first box.
    m_box = 0;
}

const massive::magic_box_cell* MagicActiveComponent::box() const
{
    // Null for a box index that the reply does not cover.
    return m_box >= 0 && size_t(m_box) < m_boxes.size() ? &m_boxes[size_t(m_box)] : nullptr;
}

void MagicActiveComponent::update()
{
    const MagicBoxData& data = OthersManager::instance()->getMagicBoxData();
    m_start = data.starttime;
    m_duration = data.timelast;
    m_boxes = data.boxlist;
    if (m_boxes.empty() || !m_layout)
        return;
    // Fewer than three boxes is only logged; a tab beyond them is refused in onTouchEndCompoment.
    if (m_boxes.size() < 3)
        CCLog("[MagicActiveComponent] %d boxes of three", int(m_boxes.size()));
    setData();
    setTitleInfo();
    setBtnState();
}

void MagicActiveComponent::setData()
{
    const massive::magic_box_cell* cell = box();
    if (!cell) {
        CCLog("[MagicActiveComponent] box %d is not in the reply", m_box);
        return;
    }
    std::array<Prize, kSlotCount> prizes;
    if (!readPrizes(cell->itemstr(), prizes))
        CCLog("[MagicActiveComponent] box %d prizes \"%s\" are not eight type-id-count", m_box, cell->itemstr().c_str());
    const msg::comm_item_data& reward = cell->reward();
    // target is one-based, with 0 meaning no match, and the loop keeps the last matching slot: a
    // reward 2_7_10 on slot index 1 gives target 2.
    int target = 0;
    for (int i = 0; i < kSlotCount; ++i) {
        const Prize& p = prizes[size_t(i)];
        if (uint32_t(p.type) == reward.itemtype() && uint32_t(p.id) == reward.itemid() &&
            uint32_t(p.count) == reward.itemnum())
            target = i + 1;
    }
    if (target == 0)
        CCLog("[MagicActiveComponent] box %d reward %u_%u_%u is on no slot", m_box, reward.itemtype(),
              reward.itemid(), reward.itemnum());
    m_target = target;
    // Slots beyond m_items are skipped; m_items stays empty when the layout has no ring.
    for (int i = 0; i < kSlotCount && size_t(i) < m_items.size(); ++i) {
        const Prize& p = prizes[size_t(i)];
        UIDataManager::instance()->fillLoadContainer(m_items[size_t(i)], p.type, p.id, p.count, IMG_SIZE_SMALL);
        setItemUIdata(unsigned(p.type), unsigned(p.id), i);
    }
    std::string price;
    // A free draw wins over the price; type 2 shows diamonds, type 1 coins, and any other type
    // shows no price.
    if (cell->freeflag() != 0)
        price = "本次免费";
    else if (cell->type() == 2)
        price = "需要钻石" + std::to_string(cell->neednum());
    else if (cell->type() == 1)
        price = "需要金币" + std::to_string(cell->neednum());
    if (m_layout->getTxt_money())
        m_layout->getTxt_money()->setString(price.c_str());
    if (m_layout->getTxt_today())
        m_layout->getTxt_today()->setString(("今日剩余" + std::to_string(cell->leftnum()) + "次").c_str());
}

void MagicActiveComponent::setItemUIdata(unsigned type, unsigned id, int slot)
{
    if (slot < 0 || size_t(slot) >= m_items.size() || !m_items[size_t(slot)])
        return;
    Table_Manager* tables = Table_Manager::sharedDirector();
    const bool hero = type == 1;
    const void* row = hero ? static_cast<const void*>(tables->getTable_heroInfo(int(id)))
                           : static_cast<const void*>(tables->getTable_item(int(id)));
    // A prize without its table row keeps the tip it had.
    if (!row)
        return;
    INS_UIContainer* item = m_items[size_t(slot)];
    // Row pointer, kind (1 for hero, 2 for item) and id are what setIconTips hands to the tips
    // screen.
    item->setUIData(row);
    item->setUIIntData(hero ? 1 : 2);
    item->setUIUInt32Data(id);
}

void MagicActiveComponent::setTitleInfo()
{
    if (m_layout && m_layout->getTxt_timer())
        m_layout->getTxt_timer()->setString(
            (dateOf(m_start) + "~" + dateOf(uint64_t(m_start) + m_duration)).c_str());
}

void MagicActiveComponent::setBtnState()
{
    if (!m_layout)
        return;
    INS_Button* buttons[3] = {
        m_layout->getMc_bronze() ? m_layout->getMc_bronze()->getBtn_hero() : nullptr,
        m_layout->getMc_silver() ? m_layout->getMc_silver()->getBtn_equip() : nullptr,
        m_layout->getMc_gold() ? m_layout->getMc_gold()->getBtn_item() : nullptr,
    };
    for (INS_Button* b : buttons)
        if (b)
            b->setSelected(false);
    // Button i matches box i: bronze, silver, gold.
    if (m_box >= 0 && m_box < 3 && buttons[m_box])
        buttons[m_box]->setSelected(true);
}

void MagicActiveComponent::setIconTips(unsigned slot)
{
    // A slot that was never given a table row opens no tip.
    if (slot >= m_items.size() || !m_items[slot] || !m_items[slot]->getUIData())
        return;
    UIComponentPara* para = new UIComponentPara();
    para->setIntParam(m_items[slot]->getUIIntData());
    para->setUInt64Param(m_items[slot]->getUIUInt32Data());
    UIManager::sharedDirector()->show("ui_itemtips", 499, para, true);
}

void MagicActiveComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    const std::string name = element->getUIName();
    if (name == "mc_return") {
        // A roll is claimed now: its timer must not reach the released screen.
        m_roll.finishNow();
        UIManager::sharedDirector()->remove(kScreen);
        return;
    }
    const char* const tabs[3] = {"mc_bronze", "mc_silver", "mc_gold"};
    // A tab touch is ignored while rolling, and a tab with no box in the reply is refused with a
    // log.
    for (int i = 0; i < 3; ++i)
        if (name == tabs[i]) {
            if (!ready())
                return;
            if (size_t(i) >= m_boxes.size()) {
                CCLog("[MagicActiveComponent] no box %d in the reply", i);
                return;
            }
            m_box = i;
            // update redraws the ring for the new box, and the highlight from an earlier roll is
            // hidden.
            update();
            if (m_layout && m_layout->getMc_img_color())
                m_layout->getMc_img_color()->setVisible(false);
            return;
        }
    // Only mc_item_0 through mc_item_7 open a tip, with the digit as the slot.
    if (name.compare(0, 8, "mc_item_") == 0 && name.size() == 9 && name[8] >= '0' && name[8] <= '7') {
        setIconTips(unsigned(name[8] - '0'));
        return;
    }
    if (name != "btn_buy" && name != "button_exchange")
        return;
    const massive::magic_box_cell* cell = box();
    if (!cell)
        return;
    const PlayerBaseInfo* me = MainCharacter::instance()->getPlayerBaseInfo();
    // A free draw skips the draws-left and currency checks.
    if (cell->freeflag() != 0) {
        if (ready())
            clickTry();
        return;
    }
    if (cell->leftnum() == 0) {
        ConnectionHooks::reminder(kReminderNoDraws);
        return;
    }
    // Type 2 compares the price with getGold and type 1 with getMoney; any other type does
    // nothing.
    if (cell->type() == 2) {
        if (cell->neednum() > me->getGold())
            ConnectionHooks::reminder(kReminderNoDiamonds);
        else if (ready())
            clickTry();
    } else if (cell->type() == 1) {
        if (cell->neednum() > me->getMoney())
            ConnectionHooks::reminder(kReminderNoCoins);
        else if (ready())
            clickTry();
    }
}

void MagicActiveComponent::clickTry()
{
    const massive::magic_box_cell* cell = box();
    if (!cell)
        return;
    // Free draws roll at once; paid ones go through the confirmation box, whose OK calls
    // startRoll.
    if (cell->freeflag() != 0) {
        startRoll();
        return;
    }
    char text[64];
    std::snprintf(text, sizeof text, cell->type() == 1 ? "是否花费%u金币抽取" : "是否花费%u钻石抽取", cell->neednum());
    UIComponentPara* para = new UIComponentPara();
    para->setStringparam(text);
    para->setMessageBoxOnOkHandler(this, callfunc_selector(MagicActiveComponent::startRoll));
    para->setIntParam(kDrawBox);
    UIManager::sharedDirector()->showAlert("ui_choisebox", 1000, para);
}

void MagicActiveComponent::startRoll()
{
    // Checked again because the confirmation's OK can arrive after another roll has started.
    if (!ready() || !box())
        return;
    if (m_layout && m_layout->getMc_img_color())
        m_layout->getMc_img_color()->setVisible(true);
    // The rolled box is kept, so claim asks for that box and not whatever m_box holds by then.
    m_rollBox = m_box;
    m_roll.start(kRollRange, eventkit::lastSlotOf(unsigned(m_target)));
}

void MagicActiveComponent::doRolling()
{
    m_roll.fire();
}

void MagicActiveComponent::claim()
{
    massive::ReqGetMagicBoxReward message;
    // Steps count from 1: box 0 sends step 1.
    message.set_step(uint32_t(m_rollBox + 1));
    CmdHandler::instance()->send_protomsg(message);
    // A reward on no slot: the roll showed nothing won.
    if (m_target == 0 && m_layout && m_layout->getMc_img_color())
        m_layout->getMc_img_color()->setVisible(false);
}

void MagicActiveComponent::showSelected(int slot)
{
    // Moves the highlight onto the anchor of the given slot; a slot outside m_anchors is ignored.
    if (m_layout && slot >= 0 && size_t(slot) < m_anchors.size())
        eventkit::showHighlightOn(m_layout->getMc_img_color(), m_anchors[size_t(slot)]);
}
