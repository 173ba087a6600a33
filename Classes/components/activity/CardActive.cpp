/*
 * Runs the card-drawing event screen. It shows the rank table, the time left, the free-draw wait,
 * the player's score, the featured hero and a rules tip panel. On creation it starts an INS_Timer
 * and sends the rules request. Each timer call counts m_left and m_freeLeft down by one, updates
 * the count-down texts and the free-draw button, and writes the event's open flag and
 * cardDrawCanGet into OthersManager. setActivityData stores the event reply, reloads or refreshes
 * the table, and recomputes both counters from the game time. updateTipsContent fills the reward
 * bands in the tip panel and the reward box. Taps handle navigation and the paid and free draws,
 * and both draws require the draw level or any VIP level.
 */
#include "CardActive.h"

#include <cstdio>
#include <string>

#include "ActivityCmd.h"
#include "Cards.h"
#include "CmdHandler.h"
#include "ConnectionHooks.h"
#include "DialogCmd.h"
#include "GameTime.h"
#include "INS_RowCell.h"
#include "INS_Timer.h"
#include "INS_UIWidgets.h"
#include "MainCharacter.h"
#include "NodeSetters.h"
#include "OthersManager.h"
#include "PlayerBaseInfo.h"
#include "Table_Manager.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_cardactive.h"
#include "UI_cardactive_cell.h"
#include "UI_cardactive_tips.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

const char* const kScreen = "ui_cardactive";
// The tip panel has four band lines. Any further bands are logged and left out.
const size_t kBands = 4;
// Longer names would run over the row's points.
const size_t kLongestName = 36;

// The featured hero's icon is drawn from a card no one owns.
const HeroCard* blankCard()
{
    // Allocated once on first use and kept for the rest of the run.
    static HeroCard* card = new HeroCard();
    return card;
}

// The counted text ("A*1 B*2 ") and the bare names ("AB") of a reward list; items of other
// types, or without their table row, add nothing (logged).
void rewardTexts(const google::protobuf::RepeatedPtrField<msg::comm_item_data>& items, std::string& counted,
                 std::string& names)
{
    Table_Manager* tables = Table_Manager::sharedDirector();
    for (const msg::comm_item_data& item : items) {
        std::string name;
        bool found = false;
        // Type 2 is looked up in the item table and type 1 in the hero table. For items (2, A, 3)
        // and (1, B, 1), counted becomes "A*3 B*1 " and names becomes "AB".
        if (item.itemtype() == 2) {
            if (const Table_item* row = tables->getTable_item(int(item.itemid()))) {
                name = row->name;
                found = true;
            }
        } else if (item.itemtype() == 1) {
            if (const Table_heroInfo* row = tables->getTable_heroInfo(int(item.itemid()))) {
                name = row->name;
                found = true;
            }
        } else {
            continue;
        }
        if (!found) {
            CCLog("[CardActive] rule item %u_%u has no table row", item.itemtype(), item.itemid());
            continue;
        }
        counted += name + "*" + std::to_string(item.itemnum()) + " ";
        names += name;
    }
}

} // namespace

CardActive::~CardActive()
{
    // Nothing may fire into the freed screen.
    if (m_timer != 0)
        INS_Timer::removeTimerByID(m_timer);
    UI_cardactive::disposeUIAssets();
    UI_cardactive_tips::disposeUIAssets();
}

void CardActive::onCreationComplete()
{
    // A timer is created only if m_timer does not name a live one, so running creation again does
    // not add a second timer.
    if (!INS_Timer::checkTimer(m_timer)) {
        INS_Timer* timer = INS_Timer::createTimer(60, 0);
        timer->setOnTimerHandle(this, timer_selector(CardActive::onCountDownTimer));
        m_timer = timer->getTimerID();
        timer->start();
    }
    m_layout = UI_cardactive::create();
    if (m_layout) {
        addChild(m_layout);
        if (m_layout->getMc_hero_head() && m_layout->getMc_hero_head()->getMc_starlevel())
            m_layout->getMc_hero_head()->getMc_starlevel()->setVisible(false);
        addTableOnce(m_table, m_layout->getMc_touch(), extension::kCCTableViewFillBottomUp);
    }
    m_tips = UI_cardactive_tips::create();
    if (m_tips) {
        m_tips->setVisible(false);
        addChild(m_tips);
    }
    // The rules request goes out on creation, so the tip panel is filled before the first tap on
    // it.
    Cmd::stClickQuestionMark ask = Cmd::makeCmd<Cmd::stClickQuestionMark>();
    CmdHandler::instance()->sendcmd(&ask, sizeof ask);
}

void CardActive::onCountDownTimer(unsigned long long)
{
    OthersManager* others = OthersManager::instance();
    INS_Label* left = m_layout ? m_layout->getTxt_timeleft() : nullptr;
    // Each call takes one from m_left and shows the rest. Once m_left is below 1, the event is
    // marked closed and the ended text is shown.
    if (m_left >= 1) {
        --m_left;
        setText(left, GameTime::getTimeCountDownString((unsigned long long)m_left));
        others->setActivityOpen(kEventKind, 1);
    } else {
        setText(left, "活动已结束");
        others->setActivityOpen(kEventKind, 0);
    }
    UI_cardactive_mc_freebuy* free = m_layout ? m_layout->getMc_freebuy() : nullptr;
    INS_Button* button = free ? free->getBtn_random_stonebuy1() : nullptr;
    INS_ImageLabel* caption = free ? free->getTxt_button() : nullptr;
    // While the wait lasts, the button is disabled and its caption shows the time left. On the
    // call that takes m_freeLeft from 1 to 0, cardDrawCanGet is already 1.
    if (m_freeLeft >= 1) {
        --m_freeLeft;
        if (button)
            button->setEnabled(false);
        if (caption)
            caption->setString(GameTime::getTimeCountDownString((unsigned long long)m_freeLeft));
        // Both ways, so the hub's badge clears once the free draw is used.
        others->cardDrawCanGet = m_freeLeft < 1 ? 1 : 0;
    } else {
        if (button)
            button->setEnabled(true);
        if (caption)
            caption->setString("免费召唤");
        others->cardDrawCanGet = 1;
    }
}

void CardActive::setActivityData(const msg::retCardDrawing& data)
{
    // A change in row count needs a full reload. Otherwise the visible cells are refreshed in
    // place, which keeps the scroll position.
    const int before = m_event.rankdata_size();
    m_event.CopyFrom(data);
    if (m_table) {
        if (before != m_event.rankdata_size()) {
            m_table->reloadData();
            ++m_reloads;
        } else {
            updateAllTableViewCell(m_table, 0);
        }
    }
    const long long now = (long long)GameTime::instance()->getTimestamp();
    // Computed in long long and then narrowed. For example, start 1000, duration 3600 and now 2000
    // give 2600. A past end gives a value below 1, which the timer treats as ended.
    m_left = int32_t((long long)m_event.startime() + (long long)m_event.timelast() - now);
    m_freeLeft = int32_t((long long)m_event.freestartime() - now);
    if (!m_layout)
        return;
    if (UI_cardactive_mc_freebuy* free = m_layout->getMc_freebuy())
        if (free->getBtn_random_stonebuy1())
            free->getBtn_random_stonebuy1()->setEnabled(m_freeLeft < 1);
    char buf[64];
    std::snprintf(buf, sizeof buf, "我的积分：%u", m_event.myscore());
    setText(m_layout->getTxt_myscore(), buf);
    const msg::comm_item_data& featured = m_event.item();
    // Only a featured item of type 1 has its icon drawn, and only when its hero row exists.
    if (featured.itemtype() == 1) {
        if (const Table_heroInfo* hero = Table_Manager::sharedDirector()->getTable_heroInfo(int(featured.itemid())))
            UIDataManager::instance()->fillHeroContainer(m_layout->getMc_hero_head(), blankCard(), hero,
                                                         IMG_SIZE_TYPE(6), true);
        else
            CCLog("[CardActive] featured hero %u has no table row", featured.itemid());
    }
}

void CardActive::setFreeStartTime(uint32_t serverTime)
{
    // Only the wait is reset here. The button and caption catch up on the next timer call.
    m_freeLeft = int32_t((long long)serverTime - (long long)GameTime::instance()->getTimestamp());
}

unsigned int CardActive::numberOfCellsInTableView(extension::CCTableView*)
{
    return unsigned(m_event.rankdata_size());
}

CCSize CardActive::tableCellSizeForIndex(extension::CCTableView*, unsigned int)
{
    return CCSize(573, 41);
}

extension::CCTableViewCell* CardActive::createCellAt(extension::CCTableView*, unsigned int)
{
    UI_cardactive_cell* row = UI_cardactive_cell::create();
    // If the row layout fails to build, an empty cell is still returned, so the table keeps its
    // count.
    if (!row)
        return newRowCell(nullptr);
    for (INS_Label* label : {row->getTxt_name(), row->getTxt_rank(), row->getTxt_score()})
        if (label)
            label->setTouchable(false);
    if (row->getMc_backsquare())
        row->getMc_backsquare()->setVisible(false);
    return newRowCell(row);
}

void CardActive::updateCellAt(extension::CCTableViewCell* cell, unsigned int index, int)
{
    if (cell)
        setCellData(rowIn<UI_cardactive_cell>(cell), index);
}

void CardActive::setCellData(UI_cardactive_cell* row, unsigned int index)
{
    const int count = m_event.rankdata_size();
    if (!row || int(index) >= count)
        return;
    // The table fills from the bottom: the reply's first row stands at the top.
    const msg::RankDataCardDrawing& entry = m_event.rankdata(count - 1 - int(index));
    char buf[64];
    std::snprintf(buf, sizeof buf, "第%u名", entry.rank());
    setText(row->getTxt_rank(), buf);
    std::string name = entry.name();
    if (name.empty())
        CCLog("[CardActive] rank %u has no name", entry.rank());
    // UTF-8 continuation bytes have the form 10xxxxxx. The cut moves back to the nearest lead
    // byte: if a three-byte character spans bytes 34 to 36, the name is cut to 34 bytes.
    if (name.size() > kLongestName) {
        // Cut at a character's start, so no half character is drawn.
        size_t cut = kLongestName;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        CCLog("[CardActive] rank %u name of %zu bytes cut to %zu", entry.rank(), name.size(), cut);
        name.resize(cut);
    }
    setText(row->getTxt_name(), name);
    std::snprintf(buf, sizeof buf, "%u分", entry.score());
    setText(row->getTxt_score(), buf);
}

void CardActive::updateTipsContent(const msg::retClickQuestionMark& rules)
{
    if (!m_tips || !m_layout)
        return;
    INS_Label* bands[kBands] = {m_tips->getTxt_change0(), m_tips->getTxt_change1(), m_tips->getTxt_change2(),
                                m_tips->getTxt_change3()};
    if (size_t(rules.scoregift_size()) > kBands)
        CCLog("[CardActive] %d rank bands, showing %zu", rules.scoregift_size(), kBands);
    char buf[512];
    for (int i = 0; i < rules.scoregift_size() && size_t(i) < kBands; ++i) {
        const msg::RankScoreGift& band = rules.scoregift(i);
        std::string counted, names;
        rewardTexts(band.item(), counted, names);
        // The first band is a single rank. The first two bands are also written, with bare names,
        // to the reward box's two lines. Bands 3 and 4 appear only in the tip panel.
        if (i == 0) {
            std::snprintf(buf, sizeof buf, "·第%u名：%s", band.minrank(), counted.c_str());
            setText(bands[0], buf);
            std::snprintf(buf, sizeof buf, "第%u名：%s", band.minrank(), names.c_str());
            setText(m_layout->getMc_rewardbox() ? m_layout->getMc_rewardbox()->getTxt_reward1() : nullptr, buf);
            continue;
        }
        std::snprintf(buf, sizeof buf, "·第%u~%u名：%s", band.minrank(), band.maxrank(), counted.c_str());
        setText(bands[i], buf);
        if (i == 1) {
            std::snprintf(buf, sizeof buf, "%u~%u名：%s", band.minrank(), band.maxrank(), names.c_str());
            setText(m_layout->getMc_rewardbox() ? m_layout->getMc_rewardbox()->getTxt_reward2() : nullptr, buf);
        }
    }
    // The reward for reaching the score threshold goes on the fifth tip line, whatever the number
    // of bands.
    std::string counted, names;
    rewardTexts(rules.item(), counted, names);
    std::snprintf(buf, sizeof buf, "·%u分以上：%s", rules.minpoint(), counted.c_str());
    setText(m_tips->getTxt_change4(), buf);
}

void CardActive::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    MainCharacter* me = MainCharacter::instance();
    // A player may draw at level kDrawLevel or above, or at any VIP level.
    const bool allowed = me->getlevel() >= uint32_t(kDrawLevel) || me->getCurrentVipLevel() != 0;
    const std::string name = element->getUIName();
    UIManager* ui = UIManager::sharedDirector();
    if (name == "btn_back") {
        ui->hide(kScreen);
        ui->show("ui_otherlist2", 0, nullptr, true);
    } else if (name == "btn_tips") {
        if (m_tips)
            m_tips->setVisible(!m_tips->isVisible());
    } else if (name == "mc_hero_head") {
        if (m_event.item().itemtype() == 1) {
            UIComponentPara* para = new UIComponentPara();
            para->setUInt64Param(m_event.item().itemid());
            ui->show("ui_heroStarDetail", 100, para, true);
        }
    } else if (name == "btn_tipsclose" || name == "mc_touch") {
        if (m_tips)
            m_tips->setVisible(false);
    } else if (name == "mc_stonebuy") {
        if (!allowed) {
            ConnectionHooks::reminder(kReminderTooLow);
        } else if (me->getPlayerBaseInfo()->getGold() >= uint32_t(kPaidPrice)) {
            Cmd::stReqRandomBuyHero draw = Cmd::makeCmd<Cmd::stReqRandomBuyHero>();
            draw.kind = 3;
            draw.count = 1;
            draw.reserved = uint16_t(kEventKind);
            CmdHandler::instance()->sendcmd(&draw, sizeof draw);
        } else {
            ConnectionHooks::reminder(kReminderNoDiamonds);
        }
    } else if (name == "mc_freebuy") {
        // A tap ends on the button too, which sits in this area: only the area draws, once.
        if (!allowed) {
            ConnectionHooks::reminder(kReminderTooLow);
            return;
        }
        // This sends a fixed request with both fields zero. The wait shown on the button is not
        // checked here.
        Cmd::stFreeCardDrawing draw = Cmd::makeCmd<Cmd::stFreeCardDrawing>();
        draw.zero = 0;
        draw.freeTime = 0;
        CmdHandler::instance()->sendcmd(&draw, sizeof draw);
    }
}
