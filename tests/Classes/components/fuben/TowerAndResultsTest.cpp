// The old tower (pages from floor states, paging by drags, the go button and lock text, the claim
// and the ranking request), its ranking, the exploration notice on a settable clock, and the sweep
// results' rows.
#include "FubenScreenFixture.h"

#include "DiscoveryBeginComponent.h"
#include "FubenCmd.h"
#include "FubenSaoRewardComponent.h"
#include "INS_TableView.h"
#include "TowerComponent.h"
#include "TowerRankComponent.h"
#include "UI_discovery_begin.h"
#include "UI_fuben_sao.h"
#include "UI_fubensao_cell.h"
#include "UI_tower.h"
#include "UI_tower_cell.h"
#include "UI_tower_rank.h"
#include "UI_tower_rankcell.h"
#include "scoped_value.h"

using namespace cocos2d;
using namespace zuz1000;

namespace {

// The opening comment names the floors; challenges sets how many tower challenges are left today.
class TowerTest : public fubentest::FubenScreenTest {
protected:
    // The sample player's tower: 801 to claim, 802 claimed, 803 open, 804 locked by level 30 and by 803.
    TowerComponent* sampleTower(int challenges = 2)
    {
        player(18, 50, 50);
        lineUp(5);
        stage(801, 20, 1);
        stage(802, 20, 0);
        stage(803, 0, 5);
        fb()->setTowerChallengeLeft(challenges);
        chapter(8);
        ui()->show("ui_tower", 0, nullptr, true);
        return screen<TowerComponent>("ui_tower");
    }
    static UI_tower_cell* page(TowerComponent* tower, int i)
    {
        // The page is the container's child "fuben_cell_i". dynamic_cast gives null when that
        // child is not a tower cell.
        return dynamic_cast<UI_tower_cell*>(tower->getFloorContainer()->getUIChildByName("fuben_cell_" + std::to_string(i)));
    }
    static void showFloor(TowerComponent* tower, int i)
    {
        // The floor must be set before updateFubenInfo, because the redraw reads it.
        tower->setCurrentFloor(i);
        tower->updateFubenInfo();
    }
    static std::string goText(TowerComponent* tower) { return text(tower->getLayout()->getMc_go()->getTxt_go()); }
    static bool goEnabled(TowerComponent* tower) { return tower->getLayout()->getMc_go()->getBtn_go()->isEnabled(); }
    void tapGo(TowerComponent* tower) { tap(tower, tower->getLayout()->getMc_go()); }
    // A drag over the pager by dx points.
    void drag(float dx)
    {
        // A press, a move to the halfway point and one to the end, then a release, all at y = 500.
        // This gives the pager a real movement, where press and release alone would be a tap.
        scene->press(320, 500);
        scene->move(320 + dx / 2, 500);
        scene->move(320 + dx, 500);
        scene->release(320 + dx, 500);
    }
};

TEST_F(TowerTest, PagesUpToTheSecondLockedFloor)
{
    // Each case has a player level, the four floor statuses and the expected page count. In the
    // sample, floors 801 to 804 are shown and 805 is not, giving four pages.
    struct Case {
        const char* what;
        uint32_t level;
        int s801, s802, s803, s804;
        int pages;
    } cases[] = {
        {"the sample: 804 locked, 805 behind it", 18, 20, 20, 0, 0, 4},
        {"first floor above the level", 5, 0, 0, 0, 0, 1},
        {"802 behind 801", 18, 0, 0, 0, 0, 2},
        {"no lock", 40, 20, 20, 20, 20, 5},
        {"805 alone locked", 40, 20, 20, 20, 0, 5},
    };
    // Each case rebuilds the fixture, so pages from the previous case cannot remain in the
    // container.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        player(c.level, 0, 0);
        stage(801, c.s801, 1);
        stage(802, c.s802, 1);
        stage(803, c.s803, 1);
        stage(804, c.s804, 1);
        chapter(8);
        ui()->show("ui_tower", 0, nullptr, true);
        TowerComponent* tower = screen<TowerComponent>("ui_tower");
        ASSERT_NE(nullptr, tower);
        EXPECT_EQ(c.pages, tower->getFloorCount());
        EXPECT_EQ(unsigned(c.pages), tower->getFloorContainer()->getChildrenCount());
        const CCSize size = tower->getLayout()->getMc_touch()->getContentSize();
        // Every page is as wide as the touch area, so the content is width × pages. Page i stands
        // at i × width + 10.
        EXPECT_FLOAT_EQ(size.width * float(c.pages), tower->getScrollView()->getContentSize().width);
        for (int i = 0; i < c.pages; ++i)
            EXPECT_FLOAT_EQ(float(i) * size.width + 10, page(tower, i)->getPositionX()) << i;
    }
}

TEST_F(TowerTest, RecordsLocksAndTheGoButtonByFloor)
{
    TowerComponent* tower = sampleTower();
    ASSERT_EQ(4, tower->getFloorCount());
    EXPECT_FALSE(tower->getLayout()->getMc_bless()->isVisible());
    // A record is written as its status over 20. The sample's 801 has status 20, giving 20/20.
    EXPECT_EQ("今日记录: 20/20", text(page(tower, 0)->getTxt_towerwaves()));
    EXPECT_EQ("itemicon/img_tower_title_1.webp", page(tower, 1)->getLoader_towername()->getImagePath());
    EXPECT_EQ("itemicon/img_tower_rank_1.webp", page(tower, 1)->getUi_tower_cell_defaultName_0()->getImagePath());
    // floor is a page index, so page 1 is 802, and so on. The go text, its enabled state and the
    // page's record line are checked on each page.
    struct Case {
        int floor;
        const char* go;
        bool enabled;
        const char* record;
    } cases[] = {
        {1, "领取奖励", false, "今日记录: 20/20"},
        {2, "挑战 (2)", true, "今日记录: 0/20"},
        {3, "挑战 (2)", false, "30级开放,需通关镇妖塔·三层"},
        // A claimable floor after a locked one leaves the button as it was.
        {0, "领取奖励", false, "今日记录: 20/20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.floor);
        showFloor(tower, c.floor);
        EXPECT_EQ(c.go, goText(tower));
        EXPECT_EQ(c.enabled, goEnabled(tower));
        EXPECT_EQ(c.record, text(page(tower, c.floor)->getTxt_towerwaves()));
    }
    // The container takes the tap while its button is disabled: the claim goes out.
    tapGo(tower);
    Cmd::stReqPveFinishReward claim = Cmd::makeCmd<Cmd::stReqPveFinishReward>();
    claim.fubenid = 801;
    ASSERT_EQ(1u, net->sent.size());
    EXPECT_EQ(maintest::bytesOf(claim), net->sent[0]);
    EXPECT_EQ(10u, net->sent[0].size());
    // Claimed (802) and locked by level (804): nothing.
    showFloor(tower, 1);
    tapGo(tower);
    showFloor(tower, 3);
    tapGo(tower);
    EXPECT_EQ(1u, net->sent.size());
    // The final reward of 801 ("2:3003").
    showFloor(tower, 0);
    const Table_item* row = Table_Manager::sharedDirector()->getTable_item(3003);
    UI_tower_mc_item_0* icon = tower->getLayout()->getMc_final()->getMc_item_0();
    EXPECT_EQ("itemicon/" + std::to_string(row->smallIconId) + ".webp", icon->getChildUILoader("loader_icon")->getImagePath());
    // A reward with no count leaves the number empty.
    EXPECT_EQ("", text(icon->getTxt_num()));
    tap(tower, tower->getLayout()->getMc_final());
    ASSERT_TRUE(shown("ui_itemtips"));
    // The tip receives the reward's kind as its int parameter and the id as its 64-bit parameter.
    EXPECT_EQ(2, paraOf("ui_itemtips")->getIntParam());
    EXPECT_EQ(3003u, paraOf("ui_itemtips")->getUInt64Param());
}

// The final reward is the first two numbers of the column, whatever follows; the tip wants
// exactly two. Fewer than two leave the icon as it was.
TEST_F(TowerTest, FinalRewardFromTheColumnsFirstTwoNumbers)
{
    TowerComponent* tower = sampleTower();
    // The table row is reached through the record's config and edited in place. ScopedValue puts
    // the column back when the test ends.
    auto* row = const_cast<Table_questMapConfig*>(fb()->getFubenInfo(801)->config);
    ASSERT_NE(nullptr, row);
    kavtest::ScopedValue<std::string> reward(row->rewardPreview);
    UI_tower_mc_item_0* icon = tower->getLayout()->getMc_final()->getMc_item_0();
    auto iconPath = [icon] { return icon->getChildUILoader("loader_icon")->getImagePath(); };
    const std::string item3001 =
        "itemicon/" + std::to_string(Table_Manager::sharedDirector()->getTable_item(3001)->smallIconId) + ".webp";
    const std::string item3003 =
        "itemicon/" + std::to_string(Table_Manager::sharedDirector()->getTable_item(3003)->smallIconId) + ".webp";

    // "2:3001:5" sets icon 3001 from its first two numbers. A third number means the tap opens no
    // tip.
    reward.set("2:3001:5");
    showFloor(tower, 0);
    EXPECT_EQ(item3001, iconPath());
    tap(tower, tower->getLayout()->getMc_final());
    EXPECT_FALSE(shown("ui_itemtips"));

    kavtest::LogCapture log;
    // "2" has fewer than two numbers, so the icon stays at 3001 and one log line is written.
    reward.set("2");
    showFloor(tower, 0);
    EXPECT_EQ(item3001, iconPath());
    EXPECT_EQ(1, log.countContaining("is not a kind and an id"));

    reward.set("2:3003");
    showFloor(tower, 0);
    EXPECT_EQ(item3003, iconPath());
}

TEST_F(TowerTest, OpenFloorEntersOrAsksForTheLineUpOrRemindsOfNoChallenges)
{
    TowerComponent* tower = sampleTower();
    showFloor(tower, 2);
    // Floor 2 is 803, and line-up 5 is enough, so the tap enters it.
    tapGo(tower);
    Cmd::stReqEnterFuben enter = Cmd::makeCmd<Cmd::stReqEnterFuben>();
    enter.fubenid = 803;
    ASSERT_EQ(1u, net->sent.size());
    EXPECT_EQ(maintest::bytesOf(enter), net->sent[0]);

    // A line-up of 2 brings the choice box with parameter 1 and stage 803 instead, and sends
    // nothing more.
    lineUp(2);
    tapGo(tower);
    EXPECT_EQ(1u, net->sent.size());
    ASSERT_TRUE(shown("ui_choisebox"));
    EXPECT_EQ(1, paraOf("ui_choisebox")->getIntParam());
    EXPECT_EQ(803u, paraOf("ui_choisebox")->getUInt64Param());
    ui()->hide("ui_choisebox");

    // No challenges left: yesterday's records, reminder 130.
    TearDown();
    SetUp();
    tower = sampleTower(0);
    EXPECT_EQ("昨日记录: 20/20", text(page(tower, 0)->getTxt_towerwaves()));
    showFloor(tower, 2);
    EXPECT_EQ("挑战 (0)", goText(tower));
    const int toasts = toastCount();
    tapGo(tower);
    EXPECT_EQ(toasts + 1, toastCount());
    EXPECT_TRUE(net->sent.empty());
}

TEST_F(TowerTest, AFloorPastAShrunkListDoesNothing)
{
    TowerComponent* tower = sampleTower();
    kavtest::LogCapture log;
    // Floor 7 lies past the 4 pages. Both the go tap and the reward tap log that they refused, and
    // neither sends or opens anything.
    tower->setCurrentFloor(7);
    tower->updateFubenInfo();
    tapGo(tower);
    tap(tower, tower->getLayout()->getMc_final());
    EXPECT_TRUE(net->sent.empty());
    EXPECT_FALSE(shown("ui_itemtips"));
    EXPECT_EQ(1, kavtest::LogCapture::countContaining("[TowerComponent::goButton]floor 7 is past"));
    EXPECT_EQ(1, kavtest::LogCapture::countContaining("[TowerComponent::rewardTip]floor 7 is past"));
}

TEST_F(TowerTest, DragsPageAndTheFloorIsKeptAcrossShows)
{
    TowerComponent* tower = sampleTower();
    const float w = tower->getLayout()->getMc_touch()->getContentSize().width;
    // A drag of −51 moves to the next page, while a drag of −50 snaps back, so the threshold falls
    // between the two. After 30 steps the offset settles at −w.
    drag(-51);
    EXPECT_EQ(1, tower->getCurrentFloor());
    EXPECT_EQ("领取奖励", goText(tower));
    scene->step(30);
    EXPECT_FLOAT_EQ(-w, tower->getScrollView()->getContentOffset().x);
    drag(-50); // snaps back
    EXPECT_EQ(1, tower->getCurrentFloor());
    scene->step(30);
    EXPECT_FLOAT_EQ(-w, tower->getScrollView()->getContentOffset().x);
    // A 2-point drag counts as a tap: the page stays, and the offset is left at −w + 2 without a
    // snap.
    drag(2); // a tap: left where the finger left it
    EXPECT_EQ(1, tower->getCurrentFloor());
    EXPECT_FLOAT_EQ(-w + 2, tower->getScrollView()->getContentOffset().x);
    drag(60);
    EXPECT_EQ(0, tower->getCurrentFloor());
    drag(60); // the first page
    EXPECT_EQ(0, tower->getCurrentFloor());
    // Five drags of −80 would pass the end, but the page stops at 3, the last of the 4.
    for (int i = 0; i < 5; ++i)
        drag(-80);
    EXPECT_EQ(3, tower->getCurrentFloor()); // the last page
    scene->step(30);
    // Hidden for a battle and shown again: the same page.
    ui()->hide("ui_tower");
    ui()->show("ui_tower", 0, nullptr, true);
    EXPECT_EQ(3, tower->getCurrentFloor());
    EXPECT_FLOAT_EQ(-3 * w, tower->getScrollView()->getContentOffset().x);
}

TEST_F(TowerTest, RankButtonAsksAndOpensTheRanking)
{
    TowerComponent* tower = sampleTower();
    tap(tower, tower->getLayout()->getMc_rank());
    ASSERT_EQ(1u, net->sent.size());
    EXPECT_EQ(maintest::bytesOf(Cmd::makeCmd<Cmd::stReqPveRankList>()), net->sent[0]);
    // The ranking request is 6 bytes. Sending it hides the tower and shows the ranking, and the
    // ranking's back button reverses that.
    EXPECT_EQ(6u, net->sent[0].size());
    EXPECT_FALSE(shown("ui_tower"));
    EXPECT_TRUE(shown("ui_tower_rank"));
    TowerRankComponent* rank = screen<TowerRankComponent>("ui_tower_rank");
    tap(rank, rank->getLayout()->getUIChildByName("btn_back"));
    EXPECT_FALSE(shown("ui_tower_rank"));
    EXPECT_TRUE(shown("ui_tower"));
}

class TowerRankTest : public fubentest::FubenScreenTest {
protected:
    TowerRankComponent* showRanking(uint32_t rank, uint32_t score, std::vector<std::pair<std::string, uint32_t>> rows)
    {
        // Builds the reply message from its parts, stores it on the shared data and shows the
        // screen, which reads it.
        msg::pve_rank_list list;
        list.set_rank(rank);
        list.set_score(score);
        for (const auto& r : rows) {
            msg::pve_rank_node* node = list.add_rank_list();
            node->set_playername(r.first);
            node->set_score(r.second);
        }
        fb()->setRankData(list);
        ui()->show("ui_tower_rank", 0, nullptr, true);
        return screen<TowerRankComponent>("ui_tower_rank");
    }
    static UI_tower_rankcell* row(TowerRankComponent* rank, unsigned i)
    {
        // Rows are looked up through the table view. The row drawing is the cell's child with tag
        // 100.
        extension::CCTableViewCell* cell = rank->getTableView()->cellAtIndex(i);
        return cell ? dynamic_cast<UI_tower_rankcell*>(cell->getChildByTag(100)) : nullptr;
    }
};

// The cases read a score as a stage id and floors: 802003 is stage 802 with 3, and 801010 is 801
// with 10. 999 has no table row, so only "5层" remains. 0xFFFFFFFF is the rank meaning never
// played. A rank of 1001 prints as 1000+.
TEST_F(TowerRankTest, OwnRecordLine)
{
    struct Case {
        uint32_t rank, score;
        const char* line;
    } cases[] = {
        {0xFFFFFFFFu, 802003, "您当前还未参加过符文之塔，快去挑战吧!"},
        {1000, 802003, "您的记录为镇妖塔·二层3层，排名1000"},
        {1001, 801010, "您的记录为镇妖塔·一层10层，排名1000+"},
        {12, 999005, "您的记录为5层，排名12"}, // a stage without a row
        {0, 0, "您的记录为0层，排名0"},          // before any reply
    };
    for (const Case& c : cases) {
        TowerRankComponent* rank = showRanking(c.rank, c.score, {});
        EXPECT_EQ(c.line, text(rank->getLayout()->getTxt_info())) << c.rank;
    }
}

TEST_F(TowerRankTest, RowsInTheServersOrderWithLongNamesWhole)
{
    const std::string longName = "一位名字很长很长的登塔勇士之中最长的那一位名字还要更长一些";
    // The rows keep the order given, as each row's number and score show.
    TowerRankComponent* rank = showRanking(12, 802003, {{"塔主", 803005}, {longName, 801002}, {"无名", 5}});
    ASSERT_EQ(3u, rank->numberOfCellsInTableView(rank->getTableView()));
    EXPECT_EQ("第1名", text(row(rank, 0)->getTxt_rank()));
    EXPECT_EQ("塔主", text(row(rank, 0)->getTxt_name()));
    EXPECT_EQ("镇妖塔·三层5层", text(row(rank, 0)->getTxt_score()));
    EXPECT_EQ(longName, text(row(rank, 1)->getTxt_name()));
    EXPECT_EQ("5层", text(row(rank, 2)->getTxt_score()));
    EXPECT_EQ("第3名", text(row(rank, 2)->getTxt_rank()));
    // Past 999 the position is still whole.
    UI_tower_rankcell* cell = row(rank, 0);
    // A cell can be filled with any index. The same cell is later redrawn with index 1233 from the
    // 1234-row list, and its number must print in full.
    rank->setCellData(cell, 2);
    std::vector<std::pair<std::string, uint32_t>> many(1234, {"某人", 801001});
    rank = showRanking(12, 802003, many);
    rank->setCellData(cell, 1233);
    EXPECT_EQ("第1234名", text(cell->getTxt_rank()));
    // A row's view button: reminder 43, nothing sent.
    const int toasts = toastCount();
    // The view button shows a reminder and sends nothing.
    tap(rank, cell->getUIChildByName("mc_show"));
    EXPECT_EQ(toasts + 1, toastCount());
    EXPECT_TRUE(net->sent.empty());
}

class DiscoveryOpenTest : public fubentest::FubenScreenTest {
protected:
    DiscoveryBeginComponent* showAt(long long readyAt)
    {
        UIComponentPara* para = new UIComponentPara();
        // The ready time travels as the screen's 64-bit parameter.
        para->setUInt64Param(static_cast<unsigned long long>(readyAt));
        ui()->show("ui_discovery_open", 399, para, true);
        return screen<DiscoveryBeginComponent>("ui_discovery_open");
    }
};

// left is the number of seconds until the reward. Up to 3600 the text counts minutes, so 3600
// shows 60 and 61 shows 1. Past 3600 it counts hours, so 3601 shows 1 and 10800 shows 3. 60
// seconds or fewer, or a time already past, gives "".
TEST_F(DiscoveryOpenTest, TimeToTheRewardOnTheServerClock)
{
    struct Case {
        long long left;
        const char* text;
    } cases[] = {{1800, "30分钟后可获得奖励"}, {10800, "3小时后可获得奖励"}, {3600, "60分钟后可获得奖励"},
                 {3601, "1小时后可获得奖励"}, {61, "1分钟后可获得奖励"},   {60, ""},
                 {-500, ""}};
    for (const Case& c : cases) {
        DiscoveryBeginComponent* open = showAt(now + c.left);
        ASSERT_NE(nullptr, open);
        EXPECT_EQ(c.text, text(open->getLayout()->getMc_info()->getTxt_detail())) << c.left;
        ui()->hide("ui_discovery_open");
    }
    EXPECT_EQ("", DiscoveryBeginComponent::timeLeftText(0));
}

TEST_F(DiscoveryOpenTest, ClosesOnTheTouchAreaOnceItsAnimationIsPlaced)
{
    DiscoveryBeginComponent* open = showAt(now + 1800);
    // The message names the animation file, so a failure shows what had not been placed.
    ASSERT_TRUE(open->isClosable()) << "ccb/tansuokaishi-1.ccbi";
    ASSERT_NE(nullptr, open->getStartAnimation());
    // A tap on the info panel leaves the screen open. Only the touch area closes it, which also
    // drops the animation and makes the screen no longer closable.
    tap(open, open->getLayout()->getMc_info());
    EXPECT_TRUE(shown("ui_discovery_open"));
    tap(open, open->getLayout()->getUIChildByName("mc_touch"));
    EXPECT_FALSE(shown("ui_discovery_open"));
    EXPECT_FALSE(open->isClosable());
    EXPECT_EQ(nullptr, open->getStartAnimation());
}

class SweepResultsTest : public fubentest::FubenScreenTest {
protected:
    FubenSaoRewardComponent* showSweeps()
    {
        // The shared reward data is cleared first, so the screen shows exactly these three sweeps.
        // The first has gold and experience only, the second a hero and two materials, and the
        // third six items of all three kinds.
        msg::pack_reward& all = fb()->getSaoDangRewardData();
        all.Clear();
        msg::reward_data* none = all.add_list();
        none->set_gold(100);
        none->set_exp(20);
        msg::reward_data* three = all.add_list();
        three->set_gold(110);
        three->set_exp(22);
        three->add_hero_list()->set_baseid(1011);
        three->add_material_list()->set_baseid(3001);
        three->add_material_list()->set_baseid(3003);
        msg::reward_data* six = all.add_list();
        six->add_equip_list()->set_baseid(2001);
        six->add_material_list()->set_baseid(3004);
        six->add_hero_list()->set_baseid(1031);
        six->add_equip_list()->set_baseid(2011);
        six->add_material_list()->set_baseid(3001);
        six->add_equip_list()->set_baseid(2012);
        ui()->show("ui_fuwen_sao", 350, nullptr, true);
        return screen<FubenSaoRewardComponent>("ui_fuwen_sao");
    }
    static UI_fubensao_cell* row(FubenSaoRewardComponent* s, unsigned i)
    {
        extension::CCTableViewCell* cell = s->getTableView()->cellAtIndex(i);
        return cell ? dynamic_cast<UI_fubensao_cell*>(cell->getChildByTag(100)) : nullptr;
    }
    static std::vector<std::string> icons(UI_fubensao_cell* r)
    {
        std::vector<std::string> out;
        // Collects the icon paths of the visible slots among the four, in slot order.
        for (int i = 0; i < 4; ++i) {
            INS_UIContainer* slot = r->getMc_item()->getChildContainerByName("mc_item_" + std::to_string(i));
            if (slot->isVisible())
                out.push_back(slot->getChildUILoader("loader_icon")->getImagePath());
        }
        return out;
    }
    static std::string iconOf(int id, bool hero)
    {
        Table_Manager* t = Table_Manager::sharedDirector();
        // Heroes and items take their small icon ids from different tables.
        return "itemicon/" + std::to_string(hero ? t->getTable_heroInfo(id)->smallIconId : t->getTable_item(id)->smallIconId) +
               ".webp";
    }
};

TEST_F(SweepResultsTest, RowsSizesTextsAndCentredIcons)
{
    FubenSaoRewardComponent* s = showSweeps();
    ASSERT_NE(nullptr, s);
    ASSERT_EQ(3u, s->numberOfCellsInTableView(s->getTableView()));
    // The first row is 582 × 158 and the third is 483 × 170, so the sizes differ by index.
    EXPECT_EQ(CCSize(582, 158), s->tableCellSizeForIndex(s->getTableView(), 0));
    EXPECT_EQ(CCSize(483, 170), s->tableCellSizeForIndex(s->getTableView(), 2));
    const char* numbers[] = {"第1次扫荡", "第2次扫荡", "第3次扫荡"};
    for (unsigned i = 0; i < 3; ++i) {
        ASSERT_NE(nullptr, row(s, i)) << i;
        EXPECT_EQ(numbers[i], text(row(s, i)->getTxt_num()));
    }
    EXPECT_EQ("金币+110 经验+22", text(row(s, 1)->getTxt_reward()));
    EXPECT_TRUE(icons(row(s, 0)).empty());
    // The item strip is centred by count: 0, 3 and 4 icons stand at 246, 96 and 46, which matches
    // 246 − 50 × count.
    EXPECT_FLOAT_EQ(246.0f, row(s, 0)->getMc_item()->getPositionX());
    EXPECT_EQ((std::vector<std::string>{iconOf(1011, true), iconOf(3001, false), iconOf(3003, false)}),
              icons(row(s, 1)));
    EXPECT_FLOAT_EQ(96.0f, row(s, 1)->getMc_item()->getPositionX());
    // Six entries: heroes, then materials, then equipment, four of them.
    EXPECT_EQ((std::vector<std::string>{iconOf(1031, true), iconOf(3004, false), iconOf(3001, false),
                                        iconOf(2001, false)}),
              icons(row(s, 2)));
    // Six rewards are cut to four slots: heroes first, then materials, then equipment, so 2011 and
    // 2012 are left out.
    EXPECT_EQ(4, s->getRewardIconNum(2));
    EXPECT_FLOAT_EQ(241.5f - 182.0f - 13.5f, row(s, 2)->getMc_item()->getPositionX());
    tap(s, s->getLayout()->getUIChildByName("btn_close"));
    // The 30 steps let the closing shrink finish before the screen is checked as gone.
    scene->step(30); // shrinks, then goes
    EXPECT_FALSE(shown("ui_fuwen_sao"));
}

} // namespace
