// The result screen: the end report of each battle kind byte by byte, the tap that
// settles the battle, when the tap is taken, the last lost stage, the reward slots and
// the star-gift progress.
#include "AthleticsManager.h"
#include "BattleEndStarAniComponentParam.h"
#include "BattleResultComponent.h"
#include "BattleResultComponentParam.h"
#include "BattleScreenFixture.h"
#include "INS_Animation.h"
#include "UI_battle_result.h"
#include "message.pb.h"

using namespace battletest;
using namespace cocos2d;

namespace {

// Aggregate order is kind, stage, win, stars, skip, pk, robot; {2, 10000, true, 4, false, 77, 5}
// is plunder at stage 10000, won with 4 stars, against user 77 and robot 5. Fields not given keep
// these defaults.
struct Outcome {
    int kind = 4;
    int stage = 104;
    bool win = true;
    int stars = 3;
    bool skip = false;
    unsigned int pk = 0;
    unsigned int robot = 0;
};

class ResultTest : public BattleScreenTest {
protected:
    // The PVP and athletics singletons are filled by some tests, so they are destroyed before the
    // base teardown.
    void TearDown() override
    {
        PVPUserManager::destroyInstance();
        AthleticsManager::destroyInstance();
        BattleScreenTest::TearDown();
    }
    // A loss always gets 0 stars, whatever o.stars says; sendWin copies win.
    static BattleResultComponentParam* recordOf(const Outcome& o)
    {
        auto* r = new BattleResultComponentParam();
        r->battleType = o.kind;
        r->fubenID = o.stage;
        r->isWin = o.win;
        r->sendWin = o.win;
        r->starLevel = o.win ? o.stars : 0;
        r->isSkip = o.skip;
        r->pkUserID = o.pk;
        r->robotID = o.robot;
        return r;
    }
    // Returns null if no result component is shown.
    BattleResultComponent* showResult(const Outcome& o)
    {
        ui()->show("ui_battleResult", 0, recordOf(o), true);
        return screen<BattleResultComponent>("ui_battleResult");
    }
    // Taps the result's touch area, which settles the battle once the screen takes taps.
    void tapAway(BattleResultComponent* r) { tapOn(r->getLayout()->getMc_touch()); }
    // Sends the report of an outcome and gives what went out.
    std::vector<std::string> report(const Outcome& o)
    {
        net->sent.clear();
        BattleResultComponent* r = showResult(o);
        r->sendBattleResultToServer();
        std::vector<std::string> out;
        for (const Bytes& b : net->sent)
            out.push_back(std::to_string(idOf(b)) + ":" + bodyOf(b));
        ui()->hide("ui_battleResult");
        return out;
    }
};

TEST_F(ResultTest, EachKindSendsItsEndReport)
{
    // A charid with eight distinct bytes, so the arena case also checks the order they are written
    // in.
    MainCharacter::instance()->getPlayerBaseInfo()->charid = 0x0102030405060708ull;
    FubenManager* campaign = FubenManager::instance();
    // The moves and life carried into a rune tower are read only by the new rune tower case.
    campaign->getNewFuWenData().mutable_addattr()->set_movenum(7);
    campaign->getNewFuWenData().mutable_addattr()->set_hpnum(9);
    struct Case {
        const char* what;
        Outcome outcome;
        int raceTime;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {"plunder won with 4 stars", {2, 10000, true, 4, false, 77, 5}, 0,
         {"10115:4d00000005000000040000000000000000000000"}},
        {"plunder lost", {2, 10000, false, 0, false, 77, 0}, 0, {"10115:4d00000000000000000000000000000000000000"}},
        {"camp war: the end then the camp request", {7, 10000, true, 2, false, 78}, 0,
         {"10146:4e00000002000000", "10142:"}},
        {"arena", {9, 10000, true, 1}, 0, {"10165:080706050403020101000000"}},
        // stage, byte 10 stars given, 11 the win flag, 12 the stars, 16 skip or race bonus
        {"stage won", {4, 104, true, 3}, 0, {"10090:68000000010103000000" "00"}},
        {"stage lost", {4, 104, false, 0}, 0, {"10090:68000000000000000000" "00"}},
        {"skipped win in a race", {4, 104, true, 3, true}, 30, {"10090:68000000010103000000" "01"}},
        {"race won with 3 stars", {6, 104, true, 3}, 30, {"10090:68000000010103000000" "02"}},
        {"race won with 2 stars", {6, 104, true, 2}, 30, {"10090:68000000010102000000" "00"}},
        {"hero stage", {3, 107, true, 2}, 0, {"10090:6b000000010102000000" "00"}},
        {"rune tower: no win flag", {5, 104, true, 3}, 0, {"10090:68000000010003000000" "00"}},
        {"world boss stage: no win flag", {10, 104, true, 4}, 0, {"10090:68000000010004000000" "00"}},
        {"new rune tower: the carried moves and life", {8, 104, true, 3}, 30, {"10090:68000000070903000000" "00"}},
        {"the tutorial sends nothing", {4, 9999, true, 3}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Race time is set before each case because the stage reports read it; the race cases use
        // 30.
        campaign->setRaceTime(c.raceTime);
        EXPECT_EQ(c.sent, report(c.outcome));
    }
    // A raced stage's report clears the race time.
    campaign->setRaceTime(30);
    report({4, 104, true, 3});
    EXPECT_EQ(0, campaign->getRaceTime());
    EXPECT_TRUE(shownNow("ui_athletics"));
    EXPECT_TRUE(shownNow("ui_newTowerSection"));
}

TEST_F(ResultTest, ALossTakesTheTapAfterItsSequenceAndReportsTheLostStage)
{
    BattleResultComponent* r = showResult({4, 104, false});
    ASSERT_NE(nullptr, r->getLayout());
    EXPECT_EQ(std::vector<std::string>({"sound/ui_defeat.mp3"}), sounds);
    // Taps are not taken at 1.5 s, so the tap below does nothing; by 1.65 s the loss sequence has
    // finished and taps work.
    wait(1.5f);
    EXPECT_FALSE(r->isTouchEnabled());
    tapAway(r);
    EXPECT_TRUE(shownNow("ui_battleResult"));
    wait(0.15f);
    EXPECT_TRUE(r->isTouchEnabled());
    EXPECT_TRUE(r->getLayout()->getMc_lost()->isVisible());
    EXPECT_TRUE(r->getLayout()->getMc_exit()->isVisible());
    EXPECT_EQ(std::string("升级英雄，收集装备"), r->getLayout()->getMc_fail()->getTxt_fail()->getString());
    tapAway(r);
    // The settling tap sends the stage's end report and then message 10124, whose body ends with
    // the stage.
    EXPECT_EQ(std::vector<uint16_t>({10090, 10124}), sentIds());
    EXPECT_EQ("0168000000", bodyOf(net->sent.back()));
    // The stage of the loss is kept as the last lost stage.
    EXPECT_EQ(104, MainCharacter::instance()->lastLostFubenID);
    EXPECT_FALSE(shownNow("ui_battleResult"));
    for (const char* main : {"ui_mainUI", "ui_mainbutton", "ui_playerInfo", "ui_stargift_button"})
        EXPECT_TRUE(shownNow(main)) << main;

    // A win of another stage leaves the lost stage; a win of it clears it.
    for (int stage : {103, 104}) {
        r = showResult({4, stage, true, 1});
        // 8.1 s passes the 8-second point after which a win takes its tap.
        wait(8.1f);
        tapAway(r);
    }
    // The win of 103 left 104 in place; the win of 104 cleared it.
    EXPECT_EQ(0, MainCharacter::instance()->lastLostFubenID);
}

TEST_F(ResultTest, AWorldBossLossShowsTheDamageDone)
{
    FubenManager* campaign = FubenManager::instance();
    // The damage is larger than 32 bits can hold, so the text must keep all its digits.
    campaign->getWorldBossUserInfo().set_hurtvalue(5000000000ull);
    int bossStage = 0;
    // The boss stage is the first stage of the last section of type 12 in the section table.
    for (Table_questSectionConfig* row : Table_Manager::sharedDirector()->getTable_questSectionConfigList()) {
        if (row != nullptr && row->sectionType == 12) {
            SectionInfo* s = campaign->getSectionInfo(row->id);
            if (s != nullptr && !s->fubenList.empty() && s->fubenList[0] != nullptr)
                bossStage = s->fubenList[0]->fubenId;
        }
    }
    ASSERT_NE(0, bossStage);
    BattleResultComponent* r = showResult({10, bossStage, false});
    wait(1.1f);
    EXPECT_EQ(std::string("你造成了5000000000伤害"), r->getLayout()->getMc_fail()->getTxt_fail()->getString());
    EXPECT_EQ(std::string(""), r->getLayout()->getMc_fail()->getTxt_fail2()->getString());
}

TEST_F(ResultTest, AWinsTapComesEightSecondsAfterTheShowWhateverTheSequenceReached)
{
    BattleResultComponent* r = showResult({4, 104, true, 3});
    // The title at 0.5 s, the stars 0.8, 1.2 and 1.6 s later, the reward bar at 3.1 s and
    // its slots half a second after: here the sequence stalls before its slots.
    wait(3.3f);
    // Stops the step that places the reward slots, so the sequence never reaches its end.
    r->unschedule(schedule_selector(BattleResultComponent::setRewardPosition));
    wait(4.6f);
    // At 7.9 s after the show there are no taps yet; at 8.1 s the 8-second rule has enabled them.
    EXPECT_FALSE(r->isTouchEnabled());
    wait(0.2f);
    EXPECT_TRUE(r->isTouchEnabled());
    // The victory sound, then one star sound for each of the three stars.
    EXPECT_EQ(std::vector<std::string>({"sound/ui_victory.mp3", "sound/ui_star.mp3", "sound/ui_star.mp3",
                                        "sound/ui_star.mp3"}),
              sounds);
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(r->getLayout()->getChildContainerByName("mc_stargroup_" + std::to_string(k))->isVisible());
}

TEST_F(ResultTest, TheTutorialLeavesThroughItsOwnExit)
{
    MainCharacter* me = MainCharacter::instance();
    // A role not yet created, with stage 9999, is the tutorial case.
    me->roleNotCreated = 1;
    BattleResultComponent* r = showResult({4, 9999, true, 3});
    wait(3.8f);
    EXPECT_TRUE(r->isTouchEnabled());
    // The tutorial's hero and the experience and gold it always gives.
    UI_battle_result_mc_rewardbar* bar = r->getLayout()->getMc_rewardbar();
    EXPECT_TRUE(bar->getLoader_item_1()->isVisible());
    EXPECT_FALSE(bar->getLoader_item_0()->isVisible());
    // The one hero sits in slot 1 while slot 0 is hidden, centred at half the bar's width less 9.
    EXPECT_FLOAT_EQ(bar->getContentSize().width * 0.5f - 9, bar->getLoader_item_1()->getPositionX());
    EXPECT_EQ(std::string(" + 100"), bar->getTxt_exp()->getString());
    tapAway(r);
    // No end report (the tutorial's exit tells the server on its own).
    for (uint16_t id : sentIds())
        EXPECT_TRUE(id != 10090 && id != 10124) << id;
    // The tutorial's exit screen is shown, and the main screens are not.
    EXPECT_TRUE(shownNow("ui_firstExitBattle"));
    EXPECT_FALSE(shownNow("ui_mainUI"));
}

TEST_F(ResultTest, RewardSlotsArePlacedForTheRewardsDrawn)
{
    // The expected values fit x = 256 - 70·(n-1) + 140·i, for n rewards with n capped at 4: for n
    // = 3, i = 2 this gives 256 - 140 + 280 = 396.
    EXPECT_FLOAT_EQ(256, BattleResultComponent::rewardSlotX(0, 1));
    EXPECT_FLOAT_EQ(186, BattleResultComponent::rewardSlotX(0, 2));
    EXPECT_FLOAT_EQ(116, BattleResultComponent::rewardSlotX(0, 3));
    EXPECT_FLOAT_EQ(396, BattleResultComponent::rewardSlotX(2, 3));
    // Five rewards are placed as the four slots that are drawn.
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(46 + 140 * i, BattleResultComponent::rewardSlotX(i, 5));

    msg::reward_data& reward = FubenManager::instance()->getRewardData();
    reward.Clear();
    reward.add_hero_list()->set_baseid(1011);
    // Six rewards are added; the hero with no row is dropped, so five are counted and four of them
    // drawn.
    reward.add_hero_list()->set_baseid(4711); // no row: takes no slot
    reward.add_material_list()->set_baseid(2201);
    reward.add_equip_list()->set_baseid(2002);
    reward.add_equip_list()->set_baseid(2013);
    reward.add_equip_list()->set_baseid(2003);
    FubenManager::instance()->setRewardGold(150);
    FubenManager::instance()->setRewardExp(30);
    BattleResultComponent* r = showResult({4, 104, true, 3});
    EXPECT_EQ(5, r->getRewardCount());
    wait(3.8f);
    UI_battle_result_mc_rewardbar* bar = r->getLayout()->getMc_rewardbar();
    for (int i = 0; i < 4; ++i) {
        zuz1000::INS_UIContainer* slot = bar->getChildContainerByName("loader_item_" + std::to_string(i));
        EXPECT_TRUE(slot->isVisible());
        EXPECT_FLOAT_EQ(46 + 140 * i, slot->getPositionX());
    }
    // Slot 0 holds the hero's icon, slot 1 the material's piece mark, and slot 2 an equipment
    // piece with no piece mark.
    EXPECT_EQ("itemicon/21011.webp", bar->getLoader_item_0()->getChildUILoader("loader_itemicon")->getImagePath());
    EXPECT_EQ("itemicon/img_itempiece_128.webp",
              bar->getLoader_item_1()->getChildUILoader("loader_piece")->getImagePath());
    EXPECT_EQ("", bar->getLoader_item_2()->getChildUILoader("loader_piece")->getImagePath());
    EXPECT_EQ(std::string(" + 150"), bar->getTxt_gold()->getString());
    EXPECT_TRUE(bar->getMc_icon_exp()->isVisible());
}

TEST_F(ResultTest, AFirstThreeStarClearFliesItsStarsAndFillsTheGiftBar)
{
    FubenManager* campaign = FubenManager::instance();
    campaign->setFubenStatus(101, 3);
    campaign->setFubenStatus(102, 3);
    campaign->setFubenStatus(103, 2);
    campaign->calSectionStatus();
    // 3 + 3 + 2 stars held from stages 101 to 103.
    ASSERT_EQ(8, campaign->getTotalStar());
    BattleResultComponent* r = showResult({4, 104, true, 3});
    wait(3.65f);
    UI_battle_result_mc_stargift_button* button = r->getLayout()->getMc_stargift_button();
    EXPECT_TRUE(button->isVisible());
    // Before the flight the bar shows the stars held: 8 of the first gift's 10.
    EXPECT_EQ("8 / 10", button->getTxt_starnum()->getString());
    BattleEndStarAniComponentParam* flight = r->getStarFlyData();
    ASSERT_NE(nullptr, flight);
    // Stage 104 had no stars before, so the flight runs from 0 to 3.
    EXPECT_EQ(0, flight->fromStar);
    EXPECT_EQ(3, flight->toStar);
    EXPECT_FALSE(r->isTouchEnabled());
    wait(1.0f);
    EXPECT_TRUE(r->isTouchEnabled());
    EXPECT_EQ(1, r->getStarButtonUpdated());
    // After the flight the count is 8 + 3 = 11 of 10, and the bar's scale is capped at 1.
    EXPECT_EQ("11 / 10", button->getTxt_starnum()->getString());
    EXPECT_FLOAT_EQ(1.0f, button->getMc_starbar_bar()->getScaleX());
    ASSERT_NE(nullptr, r->getStarBackAnim());
    EXPECT_EQ(button, r->getStarBackAnim()->getParent());
    // The glow rings the gift and leaves the count and the bar readable.
    CCRect glow = r->getStarBackAnim()->getBound();
    // The glow's box is moved into world coordinates, so it can be compared with the world boxes
    // of the count and the bar.
    glow.origin = button->convertToWorldSpace(glow.origin);
    ASSERT_GT(glow.size.width, 0);
    for (CCNode* clear : {static_cast<CCNode*>(button->getTxt_starnum()), static_cast<CCNode*>(button->getMc_starbar_bar())}) {
        const CCPoint origin = clear->convertToWorldSpace(CCPointZero);
        const CCRect box(origin.x, origin.y, clear->getContentSize().width, clear->getContentSize().height);
        EXPECT_FALSE(glow.intersectsRect(box)) << "at " << box.origin.x << "," << box.origin.y;
    }

    // The fill is held over needed, capped at 1: 5 of 10 gives 0.5 and 11 of 10 gives 1.
    EXPECT_FLOAT_EQ(1.0f, BattleResultComponent::starGiftFill(11, 10));
    EXPECT_FLOAT_EQ(0.5f, BattleResultComponent::starGiftFill(5, 10));
    // The last gift claimed: nothing to reach, a full bar.
    EXPECT_FLOAT_EQ(1.0f, BattleResultComponent::starGiftFill(27, 0));
}

TEST_F(ResultTest, AStageAtThreeStarsFliesNothingAndHidesTheGiftButton)
{
    // Already at three stars, so a win of three adds nothing to fly.
    FubenManager::instance()->setFubenStatus(104, 3);
    BattleResultComponent* r = showResult({4, 104, true, 3});
    wait(3.8f);
    EXPECT_FALSE(r->getLayout()->getMc_stargift_button()->isVisible());
    EXPECT_EQ(nullptr, r->getStarFlyData());
    EXPECT_TRUE(r->isTouchEnabled());
}

TEST_F(ResultTest, PlunderGoldIsFivePercentAtMostAHundredThousandAndNeverAnEarlierBattles)
{
    // The fill is 5% of the opponent's gold, capped at 100000: 1999980 gives 99999, and both
    // 2000000 and 4000000000 give the cap.
    EXPECT_EQ(100000, BattleResultComponent::plunderGold(2000000));
    EXPECT_EQ(99999, BattleResultComponent::plunderGold(1999980));
    EXPECT_EQ(100000, BattleResultComponent::plunderGold(4000000000u));
    BaseUser* opponent = new BaseUser();
    opponent->userID = 77;
    opponent->gold = 2000000;
    PVPUserManager::instance()->addUser(opponent);
    BattleResultComponent* r = showResult({2, 10000, true, 4, false, 77});
    // The opponent is taken from the PVP users by pk id 77.
    EXPECT_EQ(100000, r->getPvpGold());
    wait(3.2f);
    EXPECT_TRUE(r->getLayout()->getMc_pvp()->isVisible());
    EXPECT_EQ("100000", r->getLayout()->getMc_pvp()->getTxt_gold()->getString());
    // A plunder win shows its pvp panel in place of the reward bar.
    EXPECT_FALSE(r->getLayout()->getMc_rewardbar()->isVisible());
    ui()->hide("ui_battleResult");
    r = showResult({2, 10000, true, 4, false, 99});
    // An opponent not known to the PVP users gives 0, not the earlier battle's gold.
    EXPECT_EQ(0, r->getPvpGold());
}

TEST_F(ResultTest, TheRewardLineOfTheArenaTheCampWarAndTheRuneTower)
{
    // A rank beyond the int range, to check that the line keeps all its digits.
    AthleticsManager::instance()->myRank = 3000000000u;
    AthleticsManager::instance()->challengedRank = 12;
    struct Case {
        int kind;
        int stars;
        const char* line;
    };
    // Arena shows the rank moving from held to challenged; camp war a fixed line; the rune tower a
    // count of stars that depends on the stars won.
    const Case cases[] = {{9, 1, "排名提升：3000000000→12"}, {7, 1, "获得2钻，周六24:00后邮箱发放"},
                          {8, 2, "获得符文之星14"}, {8, 4, "获得符文之星21"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        BattleResultComponent* r = showResult({c.kind, 10000, true, c.stars});
        EXPECT_EQ(std::string(c.line), r->getLayout()->getMc_rewardbar()->getTxt_reward()->getString());
        ui()->hide("ui_battleResult");
    }
    // A held rank of 5, already ahead of the challenged 12, gives the no-change line.
    AthleticsManager::instance()->myRank = 5;
    BattleResultComponent* r = showResult({9, 10000, true, 1});
    EXPECT_EQ(std::string("竞技场排名无变化"), r->getLayout()->getMc_rewardbar()->getTxt_reward()->getString());
}

} // namespace
