/*
 * Fills the house detail page from ArmyManager's two stored house details. It picks the own view
 * or another member's view by whether the selected house index equals the player's own. onShow
 * resets the scroll and schedules a one-second tick whose update() repaints the page. The
 * recent-message log is rebuilt once per show, while bars and countdowns are redrawn every tick.
 * Touch handlers check remaining counts, money and materials against the stored details before
 * they send an upgrade or a harry request, or open a speed-up confirm box. setMaterialBar sets
 * m_upgradeReady, and the upgrade button reads it.
 */
#include "ArmyHouseDetailComponent.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "AnimateActionManager.h"
#include "ArmyManager.h"
#include "CmdHandler.h"
#include "ConnectionHooks.h"
#include "EffectNodes.h"
#include "GameTime.h"
#include "GuildGoldDrop.h"
#include "INS_TableView.h"
#include "INS_UIWidgets.h"
#include "ItemManager.h"
#include "MainCharacter.h"
#include "NodeSetters.h"
#include "TableUtil.h"
#include "Table_Manager.h"
#include "UIComponentPara.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_gang_information.h"
#include "UI_gang_information_cell.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

enum {
    REMINDER_NO_ASSIST_LEFT = 8,
    REMINDER_HOUSE_ASSISTED = 9,
    REMINDER_NO_SPEEDUP = 10,
    REMINDER_NO_HELP_SPEEDUP = 11,
    REMINDER_MATERIALS = 12
};

ArmyManager* army()
{
    return ArmyManager::instance();
}

// Each pattern takes one %lld. Values are widened to long long, so any integer field matches the
// conversion.
std::string format(const char* pattern, long long value)
{
    char text[96];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

uint32_t now()
{
    return uint32_t(GameTime::instance()->getTimestamp());
}

} // namespace

ArmyHouseDetailComponent::~ArmyHouseDetailComponent()
{
    UI_gang_information::disposeUIAssets();
}

void ArmyHouseDetailComponent::onCreationComplete()
{
    m_layout = UI_gang_information::create();
    if (!m_layout) {
        CCLog("[ArmyHouseDetailComponent::onCreationComplete]the house detail layout could not be built");
        return;
    }
    addChild(m_layout);
    CCNode* area = m_layout->getMc_touch_all();
    UI_gang_information_mc_all* page = m_layout->getMc_all();
    if (!area || !page)
        return;
    const CCSize view = area->getContentSize();
    m_scroll = INS_ScrollView::create(view);
    // The retain keeps the page alive while it has no parent. After it becomes the scroll
    // container, the release leaves the scroll view holding it.
    page->retain();
    page->removeFromParent();
    page->setPosition(CCPointZero);
    m_scroll->setContainer(page);
    page->release();
    m_scroll->setDirection(extension::kCCScrollViewDirectionVertical);
    m_scroll->setTouchEnabled(true);
    m_scroll->setContentSize(page->getContentSize());
    // A view 400 high over a page 1000 high gives offset -600, which shows the top of the page.
    m_initialOffset = CCPoint(0, view.height - page->getContentSize().height);
    m_scroll->setContentOffset(m_initialOffset, false);
    area->addChild(m_scroll);
}

void ArmyHouseDetailComponent::onShow()
{
    if (m_scroll)
        m_scroll->setContentOffset(m_initialOffset, false);
    // The log is marked for one rebuild per show. Its relative times then stay as they were at
    // that rebuild.
    m_rebuildLog = true;
    // Unscheduling first means repeated onShow calls still leave a single tick.
    unschedule(schedule_selector(ArmyHouseDetailComponent::refreshTick));
    schedule(schedule_selector(ArmyHouseDetailComponent::refreshTick), 1.0f);
}

void ArmyHouseDetailComponent::onHide()
{
    unschedule(schedule_selector(ArmyHouseDetailComponent::refreshTick));
    // This clears the flag that the home screen sets when it asks for a house detail. The
    // component is then removed and built again on the next show.
    army()->isShowHouseDetail = false;
    UIManager::sharedDirector()->remove("ui_gang_information");
}

void ArmyHouseDetailComponent::refreshTick(float)
{
    update();
}

void ArmyHouseDetailComponent::update()
{
    setUIData();
}

void ArmyHouseDetailComponent::setUIData()
{
    // A selected index of 4 with an own index of 4 gives the own view. Any other pair shows the
    // other member's house.
    m_ownHouse = army()->selectHouseIndex == army()->getHouseIndex();
    // m_detail points at ArmyManager's stored detail, and every setter below reads through it.
    m_detail = m_ownHouse ? army()->getMyHouseInfo() : army()->getOherHouseInfo();
    if (!m_layout || !m_layout->getMc_all())
        return;
    if (m_ownHouse)
        setSelfHouseData();
    else
        setOtherHouseData();
}

void ArmyHouseDetailComponent::setSelfHouseData()
{
    UI_gang_information_mc_all* page = m_layout->getMc_all();
    const Table_ganghouse* row = Table_Manager::sharedDirector()->getTable_ganghouse(int(m_detail->house_level()));
    if (!row) {
        CCLog("[ArmyHouseDetailComponent::setSelfHouseData]no ganghouse row for level %u: the page is kept",
              m_detail->house_level());
        return;
    }
    setText(m_layout->getTxt_title(), "军团房屋");
    setText(page->getTxt_name(), format("Lv: %lld", m_detail->house_level()));
    setText(page->getTxt_timer(), format("当前每8小时%lld贡献", row->contributionPer8Hours));
    if (page->getMc_upgrade_2())
        setText(page->getMc_upgrade_2()->getTxt_contribution_2(), row->contributionText);
    if (page->getMc_upgrade_1())
        setText(page->getMc_upgrade_1()->getTxt_contribution_1(), row->contributionText);
    setInfoBar();
    // A non-zero finish time means an upgrade is running. That shows the speed-up panel; otherwise
    // the price and material panel is shown.
    if (m_detail->upgrade_finish_time() != 0) {
        setShown(page->getMc_upgrade_2(), true);
        setShown(page->getMc_personal(), true);
        setShown(page->getMc_upgrade_1(), false);
        setShown(page->getMc_upgrade_3(), false);
        if (UI_gang_information_mc_upgrade_2* up = page->getMc_upgrade_2()) {
            // With no speed-ups left, the three buttons are drawn selected and their containers
            // stop taking touches.
            const bool none = m_detail->remian_speedpup_count() == 0;
            if (up->getMc_speedup_1()) {
                if (up->getMc_speedup_1()->getBtn_speedup_1())
                    up->getMc_speedup_1()->getBtn_speedup_1()->setSelected(none);
                setTouch(up->getMc_speedup_1(), !none);
            }
            if (up->getMc_speedup_2()) {
                if (up->getMc_speedup_2()->getBtn_speedup_2())
                    up->getMc_speedup_2()->getBtn_speedup_2()->setSelected(none);
                setTouch(up->getMc_speedup_2(), !none);
            }
            if (up->getMc_speedup_3()) {
                if (up->getMc_speedup_3()->getBtn_speedup_3())
                    up->getMc_speedup_3()->getBtn_speedup_3()->setSelected(none);
                setTouch(up->getMc_speedup_3(), !none);
            }
            // The full duration is the row's minutes times 60, so 30 minutes gives 1800 s for the
            // bar.
            setProgressBar(up->getMc_moneybar1(), m_detail->upgrade_finish_time(), uint32_t(row->upgradeMinutes) * 60u);
        }
    } else {
        setShown(page->getMc_upgrade_1(), true);
        setShown(page->getMc_personal(), true);
        setShown(page->getMc_upgrade_2(), false);
        setShown(page->getMc_upgrade_3(), false);
        if (UI_gang_information_mc_upgrade_1* up = page->getMc_upgrade_1()) {
            if (UI_gang_information_button_exchange* price = up->getButton_exchange()) {
                setText(price->getTxt_money(), format("%lld", row->upgradeCoinCost));
                // The price button carries the coin cost and the contribution for
                // onClickStarUpgrade to read.
                price->setUIIntData(row->upgradeCoinCost);
                price->setUIUInt32Data(uint32_t(row->upgradeContribution));
            }
        }
        setMaterialBar(row);
    }
    setPersonInfoBar(m_detail->today_luck(), m_detail->total_tribute(), m_detail->exchange_tribute(), true);
}

void ArmyHouseDetailComponent::setOtherHouseData()
{
    UI_gang_information_mc_all* page = m_layout->getMc_all();
    setShown(page->getMc_upgrade_1(), false);
    setShown(page->getMc_upgrade_2(), false);
    setShown(page->getMc_upgrade_3(), true);
    setShown(page->getMc_personal(), true);
    const Table_ganghouse* row = Table_Manager::sharedDirector()->getTable_ganghouse(int(m_detail->house_level()));
    if (!row) {
        CCLog("[ArmyHouseDetailComponent::setOtherHouseData]no ganghouse row for level %u: the page is kept",
              m_detail->house_level());
        return;
    }
    setText(m_layout->getTxt_title(), m_detail->playername());
    setText(page->getTxt_name(), format("Lv: %lld", m_detail->house_level()));
    setText(page->getTxt_timer(), format("当前每8小时%lld贡献", row->contributionPer8Hours));
    UI_gang_information_mc_upgrade_3* up = page->getMc_upgrade_3();
    if (up)
        setText(up->getTxt_contribution_2(), row->contributionText);
    setInfoBar();
    if (up) {
        // Before the house's gain time, the harry button is drawn selected and takes no touches.
        const bool early = now() < m_detail->now_gain_time();
        // Help speed-up is only touchable while the other house is upgrading.
        const bool upgrading = m_detail->upgrade_finish_time() != 0;
        const corps::CorpsMemberDetail* mine = army()->getMyHouseInfo();
        if (UI_gang_information_mc_go1* go = up->getMc_go1()) {
            if (go->getBtn_go1())
                go->getBtn_go1()->setSelected(early);
            go->setTouchable(!early);
            // The remaining counts come from the player's own detail, not from the house being
            // viewed.
            setText(go->getTxt_time1(), format("今日剩余%lld次", mine->remian_gain_count()));
        }
        if (UI_gang_information_mc_go2* go = up->getMc_go2()) {
            if (go->getBtn_go2())
                go->getBtn_go2()->setSelected(!upgrading);
            go->setTouchable(upgrading);
            setText(go->getTxt_time2(), format("今日剩余%lld次", mine->remian_help_speedpup_count()));
        }
        setProgressBar(up->getMc_moneybar1(), m_detail->upgrade_finish_time(), uint32_t(row->upgradeMinutes) * 60u);
    }
    setPersonInfoBar(m_detail->today_luck(), m_detail->total_tribute(), m_detail->exchange_tribute(), false);
}

void ArmyHouseDetailComponent::setProgressBar(UI_gang_information_mc_moneybar1* bar, uint32_t finish, uint32_t total)
{
    if (!bar)
        return;
    if (finish == 0) {
        bar->setVisible(false);
        return;
    }
    bar->setVisible(true);
    // Finish 1900 with now at 1000 gives 900 left. With a total of 1800 the bar fills (1800 - 900)
    // / 1800 = 0.5. A total of 0 shows a full bar.
    const int32_t remaining = int32_t(finish - now());
    if (remaining >= 1) {
        setText(bar->getTxt_bar1(), std::string(GameTime::getTimeCountDownString(uint64_t(remaining))) + " 后完成");
        setText(bar->getTxt_ing2(), "升级中");
        float scale = total > 0 ? float(uint32_t(total - uint32_t(remaining))) / float(total) : 1.0f;
        if (scale > 1.0f)
            scale = 1.0f;
        if (bar->getMc_bar1())
            bar->getMc_bar1()->setScaleX(scale);
        return;
    }
    // At 0 s or less the bar is full and both labels read as finished.
    setText(bar->getTxt_ing2(), "升级完成");
    setText(bar->getTxt_bar1(), "升级完成");
    if (bar->getMc_bar1())
        bar->getMc_bar1()->setScaleX(1.0f);
    // Asked again every second until a reply clears the finish time.
    corps::ReqCorpsMemberDetail req;
    req.set_id(ArmyManager::houseDetailGuildId(army()->getArmyInfo()->id()));
    req.set_charid(m_detail->charid());
    CmdHandler::instance()->send_protomsg(req);
}

std::string ArmyHouseDetailComponent::formatInfoString(const std::string& entry) const
{
    // The own house uses a fixed word for the owner, and another's house uses that player's name.
    const std::string owner = m_ownHouse ? std::string("您") : (m_detail ? m_detail->playername() : "");
    return formatLogEntry(entry, now(), owner);
}

std::string ArmyHouseDetailComponent::formatLogEntry(const std::string& entry, uint32_t now, const std::string& owner)
{
    // An entry is "time_text". Anything that does not split into exactly two parts on "_" gives an
    // empty line.
    const std::vector<std::string> parts = kavtables::splitTexts(entry, "_");
    if (parts.size() != 2) {
        CCLog("[ArmyHouseDetailComponent::formatLogEntry]a malformed log entry: an empty line");
        return "";
    }
    // The time comes from the server: digits only, and a time past the 64-bit range or in the
    // future reads as just now rather than a wrapped difference.
    const std::string& stamp = parts[0];
    if (stamp.empty() || stamp.find_first_not_of("0123456789") != std::string::npos) {
        CCLog("[ArmyHouseDetailComponent::formatLogEntry]a log entry whose time is no number: an empty line");
        return "";
    }
    errno = 0;
    const unsigned long long when = std::strtoull(stamp.c_str(), nullptr, 10);
    const uint64_t elapsed = errno == ERANGE || when >= now ? 0 : uint64_t(now) - when;
    std::string line;
    // With now at 10000 and a stamp of 2800, 7200 s have elapsed, which gives 2 hours. 3601 s
    // gives 1 hour, 3600 s gives 60 minutes, and 60 s stays in seconds.
    if (elapsed > 3600)
        line = "[" + std::to_string(elapsed / 3600) + "小时前]";
    else if (elapsed > 60)
        line = "[" + std::to_string(elapsed / 60) + "分钟前]";
    else if (elapsed > 0)
        line = "[" + std::to_string(elapsed) + "秒前]";
    else
        line = "[刚刚]";
    line += parts[1];
    // Exactly one colon in the line is replaced by the owner, so "A:B" becomes A, then the owner,
    // then B. A line with no colon, or with more than one, is kept as is.
    const std::vector<std::string> named = kavtables::splitTexts(line, ":");
    if (named.size() == 2)
        line = named[0] + owner + named[1];
    return line;
}

void ArmyHouseDetailComponent::setInfoBar()
{
    if (!m_rebuildLog)
        return;
    CCNode* log = m_layout->getMc_all()->getMc_touch_1();
    if (!log)
        return;
    // Lines are stacked upward from y 0. The last message sits at the bottom, and each earlier one
    // sits LOG_STEP higher.
    log->removeAllChildren();
    const float room = log->getContentSize().height;
    float y = 0;
    for (int i = m_detail->recent_message_size() - 1; i >= 0; --i) {
        // The first line is always placed. For example, with a step of 30 in a height of 100,
        // lines sit at 0, 30 and 60, and a fourth would reach 120 and stops the loop.
        if (y > 0 && y + LOG_STEP > room)
            break;
        UI_gang_information_cell* line = UI_gang_information_cell::create();
        if (!line)
            break;
        setText(line->getTxt_detail(), formatInfoString(m_detail->recent_message(i)));
        line->setAnchorPoint(CCPointZero);
        line->setPosition(CCPoint(0, y));
        log->addChild(line);
        y += LOG_STEP;
    }
    m_rebuildLog = false;
}

void ArmyHouseDetailComponent::setMaterialBar(const Table_ganghouse* row)
{
    // The upgrade starts as ready and any material short of its count clears the flag. Malformed
    // entries are skipped and do not block the upgrade.
    m_upgradeReady = true;
    UI_gang_information_mc_upgrade_1* up = m_layout->getMc_all()->getMc_upgrade_1();
    UI_gang_information_mc_item_3* slots = up ? up->getMc_item_3() : nullptr;
    const std::vector<std::string> entries = kavtables::splitTexts(row->upgradeMaterials, ":");
    MainCharacter* me = MainCharacter::instance();
    for (size_t i = 0; i < entries.size(); ++i) {
        kavtables::RewardItem m;
        if (!kavtables::parseRewardItem(entries[i], m)) {
            CCLog("[ArmyHouseDetailComponent::setMaterialBar]material %zu of level %d is malformed: skipped", i,
                  row->level);
            continue;
        }
        int owned = 0;
        // Type 4 counts props, 3 counts items and 1 counts heroes. Any other type counts as 0
        // owned, so it blocks the upgrade whenever its count is above 0.
        if (m.type == 4)
            owned = int(me->get_prop_num(uint32_t(m.id)));
        else if (m.type == 3)
            owned = int(me->get_item_num(uint32_t(m.id)));
        else if (m.type == 1)
            owned = int(me->get_hero_num_by_baseid(uint32_t(m.id)));
        if (owned < m.count)
            m_upgradeReady = false;
        // Materials past the third have no slot but still count for the upgrade.
        INS_UIContainer* slot = i < size_t(MATERIAL_SLOTS) && slots
                                    ? slots->getChildContainerByName("mc_item" + std::to_string(i + 1))
                                    : nullptr;
        if (!slot)
            continue;
        // The slot keeps the type and id so a touch can open the matching detail through
        // showMaterialDetail.
        slot->setUIIntData(m.type);
        slot->setUIUInt64Data(uint64_t(uint32_t(m.id)));
        if (m.type == 4 || m.type == 3)
            UIDataManager::instance()->fillItemMetialContainer(slot, ItemManager::getbase(uint32_t(m.id)), owned, m.count,
                                                               IMG_SIZE_SMALL);
        else if (m.type == 1)
            UIDataManager::instance()->fillHeroMetialContainer(
                slot, Table_Manager::sharedDirector()->getTable_heroInfo(m.id), owned, m.count, IMG_SIZE_SMALL);
    }
}

const char* ArmyHouseDetailComponent::luckText(uint32_t luck)
{
    static const char* const texts[] = {"", "凶神附体", "不宜行走", "普普通通", "圣光保佑", "神女降临"};
    // Values 1 to 5 pick a text. 0 and anything from 6 up give the empty first entry.
    return luck < 6 ? texts[luck] : texts[0];
}

void ArmyHouseDetailComponent::setPersonInfoBar(uint32_t luck, uint64_t total, uint64_t exchanged, bool own)
{
    UI_gang_information_mc_personal* p = m_layout->getMc_all()->getMc_personal();
    if (!p)
        return;
    setText(p->getTxt_lucky(), luckText(luck));
    setText(p->getTxt_accumulate(), std::to_string(total));
    setText(p->getTxt_exchange(), std::to_string(exchanged));
    // The exchanged amount and its title are shown only for the player's own house.
    setShown(p->getTxt_exchange(), own);
    setShown(p->getTxt_exchange_title(), own);
}

void ArmyHouseDetailComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    const std::string name = element->getUIName();
    if (name == "btn_close") {
        UIManager::sharedDirector()->hide("ui_gang_information");
    } else if (name == "button_exchange") {
        onClickStarUpgrade(element);
    } else if (name == "mc_speedup_1" || name == "mc_speedup_2" || name == "mc_speedup_3") {
        // The last character of "mc_speedup_N" gives speed-up types 1 to 3.
        onClickSpeedUp(uint32_t(name.back() - '0'));
    } else if (name == "mc_go2") {
        // Type 0 is the help speed-up on another member's house.
        onClickSpeedUp(0);
    } else if (name == "mc_go1") {
        onClickHouseHarry();
    } else if (name == "mc_item1" || name == "mc_item2" || name == "mc_item3") {
        showMaterialDetail(element->getUIIntData(), element->getUIUInt64Data());
    }
}

void ArmyHouseDetailComponent::onClickStarUpgrade(INS_UISprite* element)
{
    // Materials are checked first, then the cost stored on the button against the player's money.
    // Either failure stops the request.
    if (!m_upgradeReady) {
        ConnectionHooks::reminder(REMINDER_MATERIALS);
        return;
    }
    // Both sides are widened to int64 so the int cost and the money compare without sign trouble.
    if (int64_t(element->getUIIntData()) > int64_t(MainCharacter::instance()->getPlayerBaseInfo()->getMoney())) {
        UIDataManager::instance()->showNeedAlter(2);
        return;
    }
    CmdHandler::instance()->send_protomsg(corps::ReqHouseUpgrade());
    // The contribution from the price button is stored on ArmyManager after the request is sent.
    army()->upgradeContribution = element->getUIUInt32Data();
}

void ArmyHouseDetailComponent::onClickSpeedUp(uint32_t type)
{
    const corps::CorpsMemberDetail* mine = army()->getMyHouseInfo();
    const PlayerBaseInfo* me = MainCharacter::instance()->getPlayerBaseInfo();
    std::string text;
    // Type 0 only needs a help count left. Types 1 to 3 need an own speed-up count left, then a
    // balance that covers the price.
    if (type == 0) {
        if (mine->remian_help_speedpup_count() == 0) {
            ConnectionHooks::reminder(REMINDER_NO_HELP_SPEEDUP);
            return;
        }
        text = "是否协助加速房屋升级";
    } else {
        if (mine->remian_speedpup_count() == 0) {
            ConnectionHooks::reminder(REMINDER_NO_SPEEDUP);
            return;
        }
        struct Price {
            bool coins;
            uint32_t amount;
            const char* text;
        };
        // Type 1 costs 100000 coins, and types 2 and 3 cost 20 and 300 diamonds. A short balance
        // opens the need alert with 2 for coins and 3 for diamonds.
        static const Price prices[] = {{true, 100000, "是否花费10万金币加速房屋升级"},
                                       {false, 20, "是否花费20钻石加速房屋升级"},
                                       {false, 300, "是否花费300钻石加速房屋升级"}};
        // Types above 3 return before the table is indexed.
        if (type > 3)
            return;
        const Price& p = prices[type - 1];
        const uint32_t have = p.coins ? me->getMoney() : me->getGold();
        if (have < p.amount) {
            UIDataManager::instance()->showNeedAlter(p.coins ? 2 : 3);
            return;
        }
        text = p.text;
    }
    // The confirm box gets int 33, the speed-up type and the viewed house's character id, or 0
    // when there is no detail.
    UIComponentPara* para = new UIComponentPara();
    para->setIntParam(33);
    para->setUInt32Param(type);
    para->setUInt64Param(m_detail ? m_detail->charid() : 0);
    para->setStringparam(text);
    UIManager::sharedDirector()->showAlert("ui_choisebox", 1000, para);
}

void ArmyHouseDetailComponent::onClickHouseHarry()
{
    // The player's own remaining harry count is checked first, then the viewed house's remaining
    // count of being harried. Each has its own reminder.
    if (army()->getMyHouseInfo()->remian_gain_count() == 0) {
        ConnectionHooks::reminder(REMINDER_NO_ASSIST_LEFT);
        return;
    }
    const corps::CorpsMemberDetail* other = army()->getOherHouseInfo();
    if (other->remian_be_gain_count() == 0) {
        ConnectionHooks::reminder(REMINDER_HOUSE_ASSISTED);
        return;
    }
    corps::ReqHouseHarry req;
    req.set_charid(other->charid());
    CmdHandler::instance()->send_protomsg(req);
}

void ArmyHouseDetailComponent::showMaterialDetail(int kind, uint64_t id)
{
    UIComponentPara* para = new UIComponentPara();
    // kind is the material type stored on the slot. Type 1 opens the item tips with the id as a
    // 64-bit param. Any other type opens the equip panel with the id narrowed to int.
    if (kind == 1) {
        para->setIntParam(1);
        para->setUInt64Param(id);
        UIManager::sharedDirector()->show("ui_itemtips", 499, para, true);
    } else {
        para->setIntParam(int(id));
        UIManager::sharedDirector()->show("ui_equip_new_gang", 299, para, true);
    }
}

void ArmyHouseDetailComponent::playGainAnimation()
{
    guild::playGoldDrop(m_layout, "ArmyHouseDetailComponent");
}
