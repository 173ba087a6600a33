// The guild house detail: the own and another member's house, the count-down, the event log,
// the luck texts, materials, the upgrade, the speed-ups and the assist.
#include "ArmyHouseDetailComponent.h"
#include "ArmyManager.h"
#include "MainCharacter.h"
#include "SocialScreenFixture.h"
#include "UI_choisebox.h"
#include "UI_gang_information.h"
#include "UI_gang_information_cell.h"
#include "log_capture.h"

using namespace socialtest;
using namespace zuz1000;
using namespace cocos2d;

namespace {

// The main character's id, owner of index 4 in the house list.
const uint32_t kHouseSelf = 10001;
// The neighbour's id, owner of index 6.
const uint32_t kOther = 600;

// Each test starts with a fresh ArmyManager holding 25 houses, the player's own level-1 detail (2
// speed-ups, 3 gains, 2 assist speed-ups left) and the neighbour's level-2 detail with 1 left to
// be gained from.
class HouseDetail : public SocialScreenTest {
protected:
    void SetUp() override
    {
        SocialScreenTest::SetUp();
        ArmyManager::destroyInstance();
        me()->modifyPlayerBaseInfo(kHouseSelf, 20, 0, 0, 0, 0, 50, 120, 0, 20, 60, 0, 0, 0, 1, "自己");
        army()->getArmyInfo()->set_id(77);
        corps::RetCorpsMembers list;
        for (int i = 0; i < 25; ++i)
            list.add_list();
        list.mutable_list(4)->set_charid(kHouseSelf);
        list.mutable_list(6)->set_charid(kOther);
        army()->setMemberHouseList(list);
        corps::CorpsMemberDetail* mine = army()->getMyHouseInfo();
        mine->set_charid(kHouseSelf);
        mine->set_playername("自己");
        mine->set_house_level(1);
        mine->set_remian_speedpup_count(2);
        mine->set_remian_gain_count(3);
        mine->set_remian_help_speedpup_count(2);
        corps::CorpsMemberDetail* other = army()->getOherHouseInfo();
        other->set_charid(kOther);
        other->set_playername("邻居");
        other->set_house_level(2);
        other->set_remian_be_gain_count(1);
    }
    void TearDown() override
    {
        ArmyManager::destroyInstance();
        SocialScreenTest::TearDown();
    }
    static ArmyManager* army() { return ArmyManager::instance(); }
    ArmyHouseDetailComponent* open(int position)
    {
        // The screen reads the selected position when shown: 4 opens the player's house and 6 the
        // neighbour's.
        army()->selectHouseIndex = position;
        UIManager::sharedDirector()->show("ui_gang_information", 0, nullptr, true);
        settle();
        return screen<ArmyHouseDetailComponent>("ui_gang_information");
    }
    static std::string s(INS_Label* l) { return l ? std::string(l->getString()) : "<none>"; }
    void holdProp(uint32_t id, uint32_t num)
    {
        msg::iteminfo p;
        // Base id and this id are both set to id.
        p.set_dwbaseid(id);
        p.set_qwthisid(id);
        p.set_num(num);
        me()->add_prop(p);
    }
    std::vector<std::string> actions()
    {
        std::vector<std::string> out;
        for (const std::string& e : takeEvents())
            if (e.rfind("proto ", 0) == 0 || e.rfind("reminder", 0) == 0 || e == "show ui_needalter" ||
                e == "show ui_choisebox" || e == "show ui_itemtips")
                out.push_back(e);
        return out;
    }
    std::string boxText()
    {
        auto* box = screen<ChoiceBoxComponent>("ui_choisebox");
        // Title and detail are joined by "|"; with no box open the result is empty.
        return box ? s(box->getLayout()->getTxt_title()) + "|" + s(box->getLayout()->getTxt_detail()) : "";
    }
};

TEST_F(HouseDetail, OwnHouseWithoutUpgradeOffersItAndOtherHouseOffersTheAssist)
{
    ArmyHouseDetailComponent* d = open(4);
    ASSERT_NE(nullptr, d);
    UI_gang_information* l = d->getLayout();
    UI_gang_information_mc_all* page = l->getMc_all();
    EXPECT_TRUE(d->isOwnHouse());
    EXPECT_EQ("军团房屋", s(l->getTxt_title()));
    EXPECT_EQ("Lv: 1", s(page->getTxt_name()));
    // The output and the 10000 price below come from the level-1 house row.
    EXPECT_EQ("当前每8小时10贡献", s(page->getTxt_timer()));
    EXPECT_TRUE(page->getMc_upgrade_1()->isVisible());
    EXPECT_FALSE(page->getMc_upgrade_2()->isVisible());
    EXPECT_FALSE(page->getMc_upgrade_3()->isVisible());
    EXPECT_EQ("10000", s(page->getMc_upgrade_1()->getButton_exchange()->getTxt_money()));
    EXPECT_TRUE(page->getMc_personal()->getTxt_exchange()->isVisible());
    // Hidden and settled so open(6) builds a new screen.
    UIManager::sharedDirector()->hide("ui_gang_information");
    settle();

    d = open(6);
    ASSERT_NE(nullptr, d);
    page = d->getLayout()->getMc_all();
    EXPECT_FALSE(d->isOwnHouse());
    EXPECT_EQ("邻居", s(d->getLayout()->getTxt_title()));
    EXPECT_TRUE(page->getMc_upgrade_3()->isVisible());
    EXPECT_FALSE(page->getMc_upgrade_1()->isVisible());
    // The counts 3 and 2 are the player's own gains and assist speed-ups left, not the
    // neighbour's.
    EXPECT_EQ("今日剩余3次", s(page->getMc_upgrade_3()->getMc_go1()->getTxt_time1()));
    EXPECT_EQ("今日剩余2次", s(page->getMc_upgrade_3()->getMc_go2()->getTxt_time2()));
    // No finish time is set, so the assist speed-up is not touchable.
    EXPECT_FALSE(page->getMc_upgrade_3()->getMc_go2()->isTouchable()) << "no upgrade runs";
    EXPECT_FALSE(page->getMc_upgrade_3()->getMc_moneybar1()->isVisible());
    EXPECT_FALSE(page->getMc_personal()->getTxt_exchange()->isVisible());

    takeEvents();
    // With counts on both sides, the request names the neighbour's charid.
    d->onClickHouseHarry();
    EXPECT_EQ(std::vector<std::string>{"proto corps.ReqHouseHarry charid: 600"}, actions());
    army()->getOherHouseInfo()->set_remian_be_gain_count(0);
    d->onClickHouseHarry();
    EXPECT_EQ(std::vector<std::string>{"reminder 9"}, actions());
    army()->getMyHouseInfo()->set_remian_gain_count(0);
    // The neighbour's count is still 0 here, yet reminder 8 shows, so the player's own count is
    // checked before the neighbour's.
    d->onClickHouseHarry();
    EXPECT_EQ(std::vector<std::string>{"reminder 8"}, actions());
}

TEST_F(HouseDetail, LogPrefixesOwnerNamesAndMalformedEntries)
{
    ArmyHouseDetailComponent* d = open(4);
    ASSERT_NE(nullptr, d);
    struct Case {
        std::string entry;
        std::string own;
        std::string other;
    };
    // Builds a timestamp ago seconds before kNow; a negative ago lies in the future.
    auto at = [](int64_t ago) { return std::to_string(int64_t(kNow) - ago); };
    // An entry is a time, an underscore and text; in the player's house ":" turns into "您", in
    // another's into the owner's name. The ages use the count-down steps with "前", and an age of 0
    // or less reads "刚刚".
    const Case cases[] = {
        {at(3601) + "_甲到访", "[1小时前]甲到访", "[1小时前]甲到访"},
        {at(3600) + "_甲到访", "[60分钟前]甲到访", "[60分钟前]甲到访"},
        {at(61) + "_甲到访", "[1分钟前]甲到访", "[1分钟前]甲到访"},
        {at(60) + "_甲到访", "[60秒前]甲到访", "[60秒前]甲到访"},
        {at(0) + "_甲到访", "[刚刚]甲到访", "[刚刚]甲到访"},
        {at(-30) + "_甲到访", "[刚刚]甲到访", "[刚刚]甲到访"},
        {at(5) + "_甲协助:的房屋", "[5秒前]甲协助您的房屋", "[5秒前]甲协助邻居的房屋"},
        {"甲到访", "", ""},
        {at(5) + "_甲_乙", "", ""},
        // The time is the server's: anything but digits is malformed, a time beyond any range is now.
        {"abc_甲到访", "", ""},
        {"-5_甲到访", "", ""},
        {"_甲到访", "", ""},
        {"18446744073709551616_甲到访", "[刚刚]甲到访", "[刚刚]甲到访"},
        {"9223372036854775808_甲到访", "[刚刚]甲到访", "[刚刚]甲到访"},
        {"0_甲到访", "[" + std::to_string(kNow / 3600) + "小时前]甲到访", "[" + std::to_string(kNow / 3600) + "小时前]甲到访"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.own, d->formatInfoString(c.entry)) << c.entry;
    UIManager::sharedDirector()->hide("ui_gang_information");
    settle();
    d = open(6);
    // The screen was reopened on the neighbour's house, so only the ":" substitution differs.
    for (const Case& c : cases)
        EXPECT_EQ(c.other, d->formatInfoString(c.entry)) << c.entry;
}

TEST_F(HouseDetail, LogShowsNewestAtTheBottomAsManyAsFit)
{
    // Forty entries, all at kNow, numbered 0 to 39.
    for (int i = 0; i < 40; ++i)
        army()->getMyHouseInfo()->add_recent_message(std::to_string(kNow) + "_第" + std::to_string(i) + "条");
    ArmyHouseDetailComponent* d = open(4);
    ASSERT_NE(nullptr, d);
    CCNode* log = d->getLayout()->getMc_all()->getMc_touch_1();
    // Each log row is 30 high, so only height / 30 rows are built out of the 40.
    const unsigned fit = unsigned(log->getContentSize().height) / 30u;
    ASSERT_GE(fit, 1u);
    ASSERT_EQ(fit, log->getChildrenCount());
    // Child 0 sits at the bottom, at y 0, and holds entry 39, the last one added.
    auto* bottom = dynamic_cast<UI_gang_information_cell*>(static_cast<CCNode*>(log->getChildren()->objectAtIndex(0)));
    ASSERT_NE(nullptr, bottom);
    EXPECT_EQ(0, bottom->getPositionY());
    EXPECT_EQ("[刚刚]第39条", s(bottom->getTxt_detail()));
}

TEST_F(HouseDetail, LuckTexts)
{
    const char* texts[] = {"", "凶神附体", "不宜行走", "普普通通", "圣光保佑", "神女降临", ""};
    // Values 1 to 5 have a text, while 0, 6 and the largest uint32 give an empty string.
    for (uint32_t luck = 0; luck <= 6; ++luck)
        EXPECT_STREQ(texts[luck], ArmyHouseDetailComponent::luckText(luck)) << luck;
    EXPECT_STREQ("", ArmyHouseDetailComponent::luckText(0xFFFFFFFFu));
    army()->getMyHouseInfo()->set_today_luck(4);
    ArmyHouseDetailComponent* d = open(4);
    EXPECT_EQ("圣光保佑", s(d->getLayout()->getMc_all()->getMc_personal()->getTxt_lucky()));
}

TEST_F(HouseDetail, SpeedUpsCheckCountsCoinsAndDiamonds)
{
    // A finish time 600 s ahead means an upgrade is running.
    army()->getMyHouseInfo()->set_upgrade_finish_time(kNow + 600);
    ArmyHouseDetailComponent* d = open(4);
    ASSERT_NE(nullptr, d);
    struct Case {
        uint32_t type;
        uint32_t money, gold;
        std::vector<std::string> seen;
        const char* box;
    };
    // Each paid type is tried one short of its price, which raises the shortage screen, and at its
    // price, which asks first; type 0 is the assist and costs nothing.
    const Case cases[] = {
        {1, 99999, 0, {"show ui_needalter"}, ""},
        {1, 100000, 0, {"show ui_choisebox"}, "加速|是否花费10万金币加速房屋升级"},
        {2, 0, 19, {"show ui_needalter"}, ""},
        {2, 0, 20, {"show ui_choisebox"}, "加速|是否花费20钻石加速房屋升级"},
        {3, 0, 299, {"show ui_needalter"}, ""},
        {3, 0, 300, {"show ui_choisebox"}, "加速|是否花费300钻石加速房屋升级"},
        {0, 0, 0, {"show ui_choisebox"}, "协助加速|是否协助加速房屋升级"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        me()->set_money(c.money);
        me()->set_gold(c.gold);
        takeEvents();
        d->onClickSpeedUp(c.type);
        settle();
        EXPECT_EQ(c.seen, actions());
        // Only cases with a box text ask first; confirming sends the player's charid and the type.
        if (*c.box) {
            EXPECT_EQ(c.box, boxText());
            takeEvents();
            tapOn(screen<ChoiceBoxComponent>("ui_choisebox")->getLayout()->getMc_ok());
            settle();
            EXPECT_EQ(std::vector<std::string>{"proto corps.ReqHouseSpeedup charid: 10001 type: " +
                                               std::to_string(c.type)},
                      actions());
        }
        // The shortage screen is hidden so it does not carry into the next case.
        UIManager::sharedDirector()->hide("ui_needalter");
        settle();
    }
    // With both counts at 0, the paid speed-up raises reminder 10 and the assist raises 11, in
    // call order.
    army()->getMyHouseInfo()->set_remian_speedpup_count(0);
    army()->getMyHouseInfo()->set_remian_help_speedpup_count(0);
    takeEvents();
    d->onClickSpeedUp(1);
    d->onClickSpeedUp(0);
    EXPECT_EQ((std::vector<std::string>{"reminder 10", "reminder 11"}), actions());
}

TEST_F(HouseDetail, CountDownBarAndTheRequestEachSecondPastTheEnd)
{
    // 900 s are left of the level's 1800, so the text reads 00:15:00 and the bar is (1800 - 900) /
    // 1800 = 0.5.
    army()->getMyHouseInfo()->set_upgrade_finish_time(kNow + 900); // 30 minutes at level 1
    ArmyHouseDetailComponent* d = open(4);
    ASSERT_NE(nullptr, d);
    UI_gang_information_mc_moneybar1* bar = d->getLayout()->getMc_all()->getMc_upgrade_2()->getMc_moneybar1();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ("00:15:00 后完成", s(bar->getTxt_bar1()));
    EXPECT_EQ("升级中", s(bar->getTxt_ing2()));
    EXPECT_FLOAT_EQ(0.5f, bar->getMc_bar1()->getScaleX());

    // From the finish time on, each second sends a detail request for the player's house, so three
    // seconds give at least three.
    army()->getMyHouseInfo()->set_upgrade_finish_time(kNow);
    takeEvents();
    for (int second = 0; second < 3; ++second)
        kavtest::UITestScene::step(60); // one second at 60 frames a second
    const std::vector<std::string> seen = actions();
    EXPECT_GE(seen.size(), 3u);
    for (const std::string& e : seen)
        EXPECT_EQ("proto corps.ReqCorpsMemberDetail id: 77 charid: 10001", e);
    EXPECT_EQ("升级完成", s(bar->getTxt_bar1()));
    EXPECT_EQ("升级完成", s(bar->getTxt_ing2()));
    EXPECT_FLOAT_EQ(1.0f, bar->getMc_bar1()->getScaleX());
    // The reply clears the finish time: the requests stop.
    army()->getMyHouseInfo()->set_upgrade_finish_time(0);
    // Two more seconds pass with no request.
    kavtest::UITestScene::step(120);
    EXPECT_TRUE(actions().empty());
}

TEST_F(HouseDetail, MaterialsPastTheThirdSlotStillCountAndShortEntriesAreSkipped)
{
    // Level 2: a hero, an equipment item and two props; four entries for three slots.
    army()->getMyHouseInfo()->set_house_level(2);
    // The coins cover the upgrade, so only the materials hold it back.
    me()->set_money(50000);
    ArmyHouseDetailComponent* d = open(4);
    ASSERT_NE(nullptr, d);
    EXPECT_FALSE(d->isUpgradeReady());
    UI_gang_information_mc_item_3* slots = d->getLayout()->getMc_all()->getMc_upgrade_1()->getMc_item_3();
    // Each slot carries its entry's int and uint64 data from the level-2 row: 1 and 1011 in the
    // first slot, 4 and 3101 in the third.
    EXPECT_EQ(1, slots->getMc_item1()->getUIIntData());
    EXPECT_EQ(1011u, slots->getMc_item1()->getUIUInt64Data());
    EXPECT_EQ(3, slots->getMc_item2()->getUIIntData());
    EXPECT_EQ(4, slots->getMc_item3()->getUIIntData());
    EXPECT_EQ(3101u, slots->getMc_item3()->getUIUInt64Data());
    takeEvents();
    // With materials missing, the upgrade raises reminder 12 whatever the coins.
    d->onClickStarUpgrade(d->getLayout()->getMc_all()->getMc_upgrade_1()->getButton_exchange());
    EXPECT_EQ(std::vector<std::string>{"reminder 12"}, actions());

    // Level 1 (two props): held, the upgrade goes out when the coins suffice.
    army()->getMyHouseInfo()->set_house_level(1);
    // Level 1 needs props 3101 and 3004; holding one of each and calling update makes the upgrade
    // ready.
    holdProp(3101, 1);
    holdProp(3004, 1);
    d->update();
    EXPECT_TRUE(d->isUpgradeReady());
    auto* price = d->getLayout()->getMc_all()->getMc_upgrade_1()->getButton_exchange();
    // The price is 10000 coins: 9999 raises the shortage screen, and 10000 sends the upgrade and
    // sets upgradeContribution to 20.
    me()->set_money(9999);
    d->onClickStarUpgrade(price);
    EXPECT_EQ(std::vector<std::string>{"show ui_needalter"}, actions());
    me()->set_money(10000);
    d->onClickStarUpgrade(price);
    EXPECT_EQ(std::vector<std::string>{"proto corps.ReqHouseUpgrade "}, actions());
    EXPECT_EQ(20u, army()->upgradeContribution);

    // A hero material opens the item tip.
    d->showMaterialDetail(1, 1011);
    EXPECT_EQ(std::vector<std::string>{"show ui_itemtips"}, actions());
}

} // namespace
