// The campaign end to end against the loopback gateway serving the sample
// player: the game entry loads it, a stage is entered, won and reported, a
// chapter's completion opens its discovery, which is collected; refused and
// swept entries; the towers' commands and the world boss on request; the new tower climbed.
#include <algorithm>
#include <mutex>

#include "BattleHooks.h"
#include "DialogCmd.h"
#include "FubenCmd.h"
#include "PlayerCmd.h"
#include "FubenEndUIManager.h"
#include "FubenManager.h"
#include "GlobalTimerCounterManager.h"
#include "LoopbackFixture.h"
#include "boss.pb.h"

using namespace handlertest;

namespace {

class LoopbackCampaign : public LoopbackPlayer {
protected:
    void SetUp() override
    {
        LoopbackPlayer::SetUp();
        FubenManager::destroyInstance();
        FubenEndUIManager::destroyInstance();
        BattleHooks::get().startStageBattle = [this](int stage) { battles.push_back(stage); };
    }
    void TearDown() override
    {
        BattleHooks::get().startStageBattle = nullptr;
        LoopbackPlayer::TearDown();
        FubenEndUIManager::destroyInstance();
        FubenManager::destroyInstance();
    }
    static FubenManager* fb() { return FubenManager::instance(); }

    void enterTheGame()
    {
        loginToGame();
        ASSERT_TRUE(pumpUntil([this] {
            return fb()->isSectionDataReady() && fb()->isFubenDataReady() && lineUpArrived() &&
                   connection->getCmdCounter() == 0;
        }));
        fb()->_curSectionInfo = fb()->getSectionInfo(1);
    }
    bool settled()
    {
        return pumpUntil([this] { return connection->getCmdCounter() == 0; });
    }

    std::vector<int> battles;
};

TEST_F(LoopbackCampaign, EntryLoadsTheCampaignAndAStageIsPlayed)
{
    enterTheGame();
    const kavfixture::Campaign campaign = player->player().campaign();
    for (const msg::fubenInfo& stage : campaign.stages()) {
        EXPECT_EQ(fb()->getFubenStatus(int(stage.fubenid())), int(stage.status())) << stage.fubenid();
        EXPECT_EQ(fb()->getFubenInfo(int(stage.fubenid()))->canEnter, int(stage.canenter())) << stage.fubenid();
    }
    EXPECT_EQ(fb()->getTotalStar(), 3 + 3 + 2 + 1 + 3 + 3); // 105 is a dig: no stars; 107 and 201
    EXPECT_EQ(me()->campaignDataReceived, 1);
    EXPECT_TRUE(GlobalTimerCounterManager::sharedDirector()->isStarted());

    // Entered: the battle starts with what the entry offered.
    fb()->reqEnterFuben(104, false, 1);
    ASSERT_TRUE(pumpUntil([this] { return !battles.empty(); }));
    EXPECT_EQ(battles, std::vector<int>{104});
    EXPECT_EQ(fb()->getRewardGold(), campaign.stage_reward().gold());
    EXPECT_EQ(fb()->getRewardExp(), campaign.stage_reward().exp());
    EXPECT_EQ(fb()->getRewardData().material_list_size(), 1);

    // Won with three stars and reported: the answer raises the stage.
    fb()->fubenEnd(4, 104, 3, false, false, true);
    ASSERT_TRUE(pumpUntil([] { return fb()->getFubenStatus(104) == 3; }));
    EXPECT_EQ(fb()->getTotalStar(), 17);
    ASSERT_TRUE(settled());

    // The last stages of chapter 1: its discovery opens.
    fb()->fubenEnd(4, 106, 3, false, false, true);
    fb()->fubenEnd(4, 107, 2, false, false, true);
    ASSERT_TRUE(pumpUntil([] { return fb()->getSectionInfo(1)->discoveryOpenTime != 0; }));
    EXPECT_EQ(fb()->getSectionStatus(1), 1);
    ASSERT_TRUE(settled());

    // Collected: the reward and the next count.
    fb()->getDiscoveryReward(1, 2001);
    ASSERT_TRUE(pumpUntil([] { return fb()->getSectionInfo(1)->times == 1; }));
    EXPECT_EQ(fb()->getSectionInfo(1)->discoveryOpenTime, 0);
    EXPECT_EQ(fb()->getSectionInfo(1)->discoveryReward.gold(), campaign.discovery_reward().gold());
    EXPECT_TRUE(settled());
}

TEST_F(LoopbackCampaign, RefusedAndSweptEntries)
{
    enterTheGame();
    player->setEntryRefusal(true);
    fb()->reqEnterFuben(104, false, 1);
    ASSERT_TRUE(pumpUntil([this] { return !reminders.empty(); }));
    EXPECT_EQ(reminders, std::vector<int>{51});
    EXPECT_EQ(me()->getUserStatus(), USER_STATUS_NORMAL);
    ASSERT_TRUE(settled()); // the reload is answered
    EXPECT_TRUE(battles.empty());

    player->setEntryRefusal(false);
    fb()->reqEnterFuben(104, true, 3);
    ASSERT_TRUE(pumpUntil([] { return fb()->getSaoDangRewardData().list_size() == 3; }));
    EXPECT_EQ(me()->getUserStatus(), USER_STATUS_NORMAL);
    EXPECT_TRUE(battles.empty());
}

// The old tower's challenges as the server keeps them: the entry brings the day's count (1 of
// 3 used), each fight on a floor uses one and its count comes before the stage-end answer
// (whose refresh of the tower screen reads it), a won floor stands cleared with its reward to
// claim, and with none left an entry is refused.
TEST_F(LoopbackCampaign, TheOldTowersChallengesComeAtEntryAndAfterEachFight)
{
    std::mutex sentLock;
    std::vector<std::vector<unsigned char>> sent;
    gateway->server().setSendObserver([&](kavtest::TestServer&, int, const std::vector<unsigned char>& cmd) {
        std::lock_guard<std::mutex> lock(sentLock);
        sent.push_back(cmd);
    });
    // The ids sent, in order, and the bytes after the time stamp of each 10134 (of 14 bytes).
    auto sentIds = [&] {
        std::lock_guard<std::mutex> lock(sentLock);
        std::vector<unsigned> ids;
        for (const auto& c : sent)
            ids.push_back(c.size() >= 2 ? unsigned(c[0]) | unsigned(c[1]) << 8 : 0);
        return ids;
    };
    auto counts = [&] {
        std::lock_guard<std::mutex> lock(sentLock);
        std::vector<std::vector<unsigned char>> out;
        for (const auto& c : sent)
            if (c.size() == 14 && (unsigned(c[0]) | unsigned(c[1]) << 8) == Cmd::stRetTowerPveChallengeTime::cmd_id)
                out.emplace_back(c.begin() + 6, c.end());
        return out;
    };
    typedef std::vector<unsigned char> B;

    enterTheGame();
    ASSERT_TRUE(pumpUntil([] { return fb()->getTowerChallengeLeft() == 2; }));
    ASSERT_EQ(counts().size(), 1u);
    EXPECT_EQ(counts()[0], (B{1, 0, 0, 0, 3, 0, 0, 0}));

    // Floor 3 won: two used, the floor cleared with its reward to claim; the count came first.
    fb()->_curSectionInfo = fb()->getSectionInfo(8);
    fb()->reqEnterFuben(803, false, 0);
    ASSERT_TRUE(pumpUntil([this] { return !battles.empty(); }));
    fb()->fubenEnd(5, 803, 3, false, false, true);
    ASSERT_TRUE(pumpUntil([] { return fb()->getFubenStatus(803) == 20; }));
    EXPECT_EQ(fb()->getFubenInfo(803)->canEnter, 1);
    EXPECT_EQ(fb()->getTowerChallengeLeft(), 1);
    ASSERT_EQ(counts().size(), 2u);
    EXPECT_EQ(counts()[1], (B{2, 0, 0, 0, 3, 0, 0, 0}));
    const std::vector<unsigned> ids = sentIds();
    const auto count = std::find(ids.rbegin(), ids.rend(), Cmd::stRetTowerPveChallengeTime::cmd_id);
    const auto end = std::find(ids.rbegin(), ids.rend(), Cmd::stRetFubenFinish::cmd_id);
    ASSERT_NE(end, ids.rend());
    EXPECT_GT(count - ids.rbegin(), end - ids.rbegin()) << "the count before the stage-end answer";

    // Floor 4 lost: the last challenge used, the floor as it was; then an entry is refused.
    fb()->fubenEnd(5, 804, 0, false, false, true);
    ASSERT_TRUE(pumpUntil([] { return fb()->getTowerChallengeLeft() == 0; }));
    EXPECT_EQ(counts().back(), (B{3, 0, 0, 0, 3, 0, 0, 0}));
    EXPECT_EQ(fb()->getFubenStatus(804), 0);
    ASSERT_TRUE(settled());
    battles.clear();
    reminders.clear();
    fb()->reqEnterFuben(803, false, 0);
    ASSERT_TRUE(pumpUntil([this] { return !reminders.empty(); }));
    EXPECT_EQ(reminders, std::vector<int>{50});
    EXPECT_TRUE(battles.empty());
    gateway->server().setSendObserver(nullptr);
}

TEST_F(LoopbackCampaign, TowersStarGiftsAndTheWorldBoss)
{
    enterTheGame();
    const int conn = gateway->loggedIn().front();
    const kavfixture::Campaign campaign = player->player().campaign();
    player->pushStarGift(conn, 0, 0);
    player->pushTowerChallenges(conn);
    player->pushTowerRanking(conn);
    player->pushRuneTower(conn);
    player->pushAttrAdd(conn, 23);
    player->pushRuneRanking(conn, 1);
    player->pushRuneExchange(conn);
    ASSERT_TRUE(pumpUntil([] { return fb()->getNewFuWenRankStart() == 1; }));
    ASSERT_TRUE(pumpUntil([this] { return me()->getNewFuwenExchangeTime(854) == 1; }));
    EXPECT_EQ(me()->starGiftState, campaign.star_gift_state());
    EXPECT_EQ(fb()->getTowerChallengeLeft(), 2);
    EXPECT_EQ(fb()->getRankData().score(), campaign.tower_ranking().score());
    EXPECT_EQ(fb()->getNewFuWenData().curlevel(), campaign.rune_tower().curlevel());
    EXPECT_EQ(fb()->getAttrAddInfo(), 23u);
    EXPECT_EQ(fb()->getNewFuWenRankData().todayrank(), campaign.rune_ranking().todayrank());

    connection->send_protomsg(boss::ReqWorldBossInfo());
    ASSERT_TRUE(pumpUntil([] { return fb()->getWorldBossInfo().mapid() == 10000; }));
    EXPECT_EQ(fb()->getWorldBossInfo().hurtsort(0).username(), "屠龙者");
    connection->send_protomsg(boss::ReqWorldBossBegin());
    ASSERT_TRUE(pumpUntil([] { return fb()->getWorldBossUserInfo().enegy() == 80; }));
    EXPECT_TRUE(settled());
}

// The gateway's climb: the state, a floor won, its bonus bought, the ranking, an exchange
// (feathers lowered, the count raised; one at its limit refused), the day reset.
TEST_F(LoopbackCampaign, TheNewTowerIsClimbed)
{
    enterTheGame();
    fb()->_curSectionInfo = fb()->getSectionInfo(91);
    ASSERT_NE(nullptr, fb()->_curSectionInfo);
    auto send = [this](auto cmd) { connection->sendcmd(&cmd, sizeof cmd); };
    const msg::new_fuwen_data& t = fb()->getNewFuWenData();
    send(Cmd::makeCmd<Cmd::stReqNewFubenInfo>());
    ASSERT_TRUE(pumpUntil([&t] { return t.status() == 1; }));
    EXPECT_EQ(t.curlevel(), 0u);
    EXPECT_EQ(t.curstep(), 1u);

    fb()->reqEnterFuben(9101, false, 0);
    ASSERT_TRUE(pumpUntil([this] { return !battles.empty(); }));
    EXPECT_EQ(battles, std::vector<int>{9101});
    fb()->fubenEnd(8, 9101, 3, false, false, true);
    ASSERT_TRUE(pumpUntil([&t] { return t.status() == 3; }));
    EXPECT_EQ(t.curlevel(), 1u);
    EXPECT_EQ(t.totalstone(), 30u);
    EXPECT_EQ(t.cursection(), 91u);

    // The bonus stage: no battle, three offers.
    fb()->reqEnterFuben(9102, false, 0);
    ASSERT_TRUE(pumpUntil([&t] { return t.status() == 2; }));
    EXPECT_EQ(battles.size(), 1u);
    EXPECT_EQ(t.select().randsec(), 41u);
    Cmd::stReqSelectAttrAdd choice = Cmd::makeCmd<Cmd::stReqSelectAttrAdd>();
    choice.choice = 2; // base life, tier 1: 30 stars
    send(choice);
    ASSERT_TRUE(pumpUntil([&t] { return t.status() == 1; }));
    EXPECT_EQ(t.totalstone(), 0u);
    EXPECT_EQ(t.addattr().hpnum(), 2u + 5u);
    EXPECT_EQ(fb()->getAttrAddInfo(), 5u);

    send(Cmd::makeCmd<Cmd::stReqNewFuwenRankInfo>());
    ASSERT_TRUE(pumpUntil([] { return fb()->getNewFuWenRankData().user_list_size() == 13; }));
    EXPECT_EQ(fb()->getNewFuWenRankStart(), 3);

    Cmd::stNewFuwenExchangeCmd exchange = Cmd::makeCmd<Cmd::stNewFuwenExchangeCmd>();
    exchange.entry = 3; // 3003 for 10 feathers
    send(exchange);
    ASSERT_TRUE(pumpUntil([this] { return me()->getNewFuwenExchangeTime(3003) == 3; }));
    ASSERT_TRUE(pumpUntil([this] { return me()->get_prop_num(854) == 110; }));
    exchange.entry = 1; // 2101 at its limit
    send(exchange);
    Cmd::stReqObserveOtherUserInfo visit = Cmd::makeCmd<Cmd::stReqObserveOtherUserInfo>();
    visit.charid = 9;
    send(visit);
    ASSERT_TRUE(settled());
    EXPECT_EQ(me()->getNewFuwenExchangeTime(2101), 5u);
    EXPECT_EQ(me()->get_prop_num(854), 110u);

    Cmd::stReqNewFubenInfo reset = Cmd::makeCmd<Cmd::stReqNewFubenInfo>();
    reset.reset = 1;
    send(reset);
    ASSERT_TRUE(pumpUntil([&t] { return t.resetnum() == 1; }));
    EXPECT_EQ(t.curlevel(), 0u);
    EXPECT_EQ(t.status(), 1u);
    EXPECT_TRUE(settled());
}

} // namespace
