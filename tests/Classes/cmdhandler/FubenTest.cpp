// The campaign's requests, replies and countdowns on a recording connection
// with recording screens: stage entry to battle, the stage-end report and its
// answer with the post-battle queue, discoveries, towers, star gifts, sweeps
// and the world boss.
#include "CampaignFixture.h"
#include "PlayerCmd.h"

using namespace handlertest;

namespace {

// Drives the campaign handlers through a fixture whose connection records every outgoing command
// and whose screens record their shows, updates and calls. Each test then checks the bytes sent,
// the model's stored state and what the screens did. Each request starts with a 6-byte head, a
// 16-bit id and a 32-bit zero word as the wire builder below spells out, followed by fields at
// fixed offsets. Replies go in through receive(), and several tests follow the post-battle queue,
// which a first clear holds until the discovery answer or a timeout. Countdown tests move the
// fixture clock with setNow() or step() and call timeCounter() directly.
class Fuben : public CampaignFixture {};

TEST_F(Fuben, EntryRequestMarksThePlayerBusy)
{
    // Entry request layout: stage id at 6, the bool as one byte at 10 and the count as uint32 at
    // 11, so 6 + 4 + 1 + 4 = 15 bytes. Sending it marks the player busy before any reply arrives.
    fb()->reqEnterFuben(103, true, 5);
    ASSERT_EQ(net->sent.size(), 1u);
    const Bytes& cmd = net->sent[0];
    ASSERT_EQ(cmd.size(), 15u);
    EXPECT_EQ(idOf(cmd), 10088);
    EXPECT_EQ(read<uint32_t>(cmd, 6), 103u);
    EXPECT_EQ(cmd[10], 1);
    EXPECT_EQ(read<uint32_t>(cmd, 11), 5u);
    EXPECT_EQ(me()->getUserStatus(), USER_STATUS_BUSY);

    // The buy request carries only the stage id, 6 + 4 = 10 bytes. The discovery-reward request
    // puts the chapter at 6 and the discovery id at 10, 6 + 4 + 4 = 14 bytes.
    fb()->reqBuyFubenTime(104);
    fb()->getDiscoveryReward(1, 2001);
    ASSERT_EQ(net->sent.size(), 3u);
    EXPECT_EQ(net->sent[1].size(), 10u);
    EXPECT_EQ(read<uint32_t>(net->sent[1], 6), 104u);
    EXPECT_EQ(net->sent[2].size(), 14u);
    EXPECT_EQ(idOf(net->sent[2]), 10096);
    EXPECT_EQ(read<uint32_t>(net->sent[2], 10), 2001u);
}

TEST_F(Fuben, StageEndBytesByBattleTypeAndFlags)
{
    // Only the type 8 case reads these: its byte 10 takes the low byte of movenum, so 0x1234 gives
    // 0x34, and its byte 11 takes hpnum, 7.
    fb()->getNewFuWenData().mutable_addattr()->set_movenum(0x1234);
    fb()->getNewFuWenData().mutable_addattr()->set_hpnum(7);
    // Each case sets the race time, then expects bytes 10, 11 and 16 of the 17-byte stage-end
    // command. Byte 12 always echoes the stars and bytes 13 to 15 stay zero. In the type 4 cases
    // byte 10 is 1 for the wins and 0 for the lost one, and bytes 11 and 16 are set only in the
    // three-star cases with a flag.
    struct Case {
        int type, stars;
        bool flagA, flagB;
        int race;
        uint8_t b10, b11, b16;
    } cases[] = {
        {4, 3, true, false, 12, 1, 1, 2},  // a raced battle won with three stars
        {4, 2, false, false, 12, 1, 0, 0}, // two stars: no race bonus
        {4, 3, false, true, 12, 1, 0, 1},  // the flag's bonus first
        {4, 0, false, false, 0, 0, 0, 0},  // lost
        {8, 3, true, true, 12, 0x34, 7, 0}, // rune tower: move and life values
    };
    for (const Case& c : cases) {
        net->sent.clear();
        fb()->setRaceTime(c.race);
        // The last argument is true in every case; the block after the loop shows that false sends
        // nothing.
        fb()->fubenEnd(c.type, 106, c.stars, c.flagA, c.flagB, true);
        ASSERT_EQ(net->sent.size(), 1u) << c.type;
        const Bytes& cmd = net->sent[0];
        ASSERT_EQ(cmd.size(), 17u);
        EXPECT_EQ(idOf(cmd), 10090);
        EXPECT_EQ(read<uint32_t>(cmd, 6), 106u);
        EXPECT_EQ(cmd[10], c.b10) << c.type << "/" << c.stars;
        EXPECT_EQ(cmd[11], c.b11) << c.type << "/" << c.stars;
        EXPECT_EQ(cmd[12], uint8_t(c.stars));
        EXPECT_EQ(cmd[13] | cmd[14] | cmd[15], 0);
        EXPECT_EQ(cmd[16], c.b16) << c.type << "/" << c.stars;
    }

    // Three calls that must each send nothing: stage id 0, the last argument false, and a player
    // whose role is not created. roleNotCreated stays set only for this test, since each TEST_F
    // builds a fresh fixture.
    net->sent.clear();
    fb()->fubenEnd(4, 0, 3, false, false, true);
    fb()->fubenEnd(4, 106, 3, false, false, false);
    me()->roleNotCreated = 1;
    fb()->fubenEnd(4, 106, 3, false, false, true);
    EXPECT_TRUE(net->sent.empty());
}

TEST_F(Fuben, RefusedEntryFreesThePlayerAndReloads)
{
    // A refusal depends on the current chapter. Chapter 1 raises reminder 51 and asks again with
    // 10084 and 10086, chapter 8 raises reminder 50 and sends nothing, and chapter 0 does neither.
    // Every case still frees the busy player and starts no battle.
    struct Case {
        int section;
        std::vector<int> reminders;
        std::vector<uint16_t> sent;
    } cases[] = {
        {1, {51}, {10084, 10086}},
        {8, {50}, {}},
        {0, {}, {}},
    };
    for (const Case& c : cases) {
        net->sent.clear();
        reminders.clear();
        // _curSectionInfo is set directly so that the reply is judged against that chapter.
        fb()->_curSectionInfo = fb()->getSectionInfo(c.section);
        me()->setUserStatus(USER_STATUS_BUSY);
        EXPECT_TRUE(receive(enterReply(101, false)));
        EXPECT_EQ(reminders, c.reminders) << c.section;
        EXPECT_EQ(net->sentIds(), c.sent) << c.section;
        EXPECT_EQ(me()->getUserStatus(), USER_STATUS_NORMAL) << c.section;
        EXPECT_TRUE(battles.empty());
    }
}

TEST_F(Fuben, AcceptedEntryStartsTheDialogOrTheBattle)
{
    fb()->_curSectionInfo = fb()->getSectionInfo(1);
    for (const char* name : {"ui_mainUI", "ui_playerInfo", "ui_mainbutton"})
        show(name);
    // Stage 106 opens with dialog 1 while it was never cleared.
    msg::reward_data reward;
    reward.add_hero_list()->set_baseid(1031);
    reward.add_material_list()->set_baseid(2201);
    // The reward gold, exp and data are stored on the model even though no battle starts yet.
    EXPECT_TRUE(receive(enterReply(106, true, 150, 20, reward)));
    EXPECT_EQ(fb()->getRewardGold(), 150u);
    EXPECT_EQ(fb()->getRewardExp(), 20u);
    EXPECT_EQ(fb()->getRewardData().material_list_size(), 1);
    EXPECT_TRUE(battles.empty());
    ASSERT_TRUE(shown("ui_battleDialog"));
    // The dialog's parameters carry dialog number 1, the stage id 106 and a true flag. The three
    // main screens are hidden while it is up.
    UIComponentPara* para = screen("ui_battleDialog")->getComponentParam();
    ASSERT_NE(para, nullptr);
    EXPECT_EQ(para->getIntParam(), 1);
    EXPECT_EQ(para->getUInt64Param(), 106u);
    EXPECT_TRUE(para->getBoolParam());
    for (const char* hidden : {"ui_mainUI", "ui_playerInfo", "ui_mainbutton"})
        EXPECT_FALSE(shown(hidden)) << hidden;

    // Cleared before: no dialog, the battle.
    fb()->setFubenStatus(106, 3);
    // With status 3 the accepted reply goes straight to the battle for 106. The log then holds
    // "_fubenRewardGold 0" exactly once.
    EXPECT_TRUE(receive(enterReply(106, true)));
    EXPECT_EQ(battles, std::vector<int>{106});
    EXPECT_EQ(logs.countContaining("_fubenRewardGold 0"), 1);
}

TEST_F(Fuben, AcceptedEntriesThatStartNoBattle)
{
    RecFubenList* list = stageList();
    // Each accepted reply here carries gold and a reward, yet none starts a battle or opens the
    // dialog. The cases differ in the one call made on the stage list and in the final status. Dig
    // calls starDig and race calls showRaceFubenUI with the race text. Sweep, dig and race keep
    // the player busy; type 6, the unknown stage and no chapter return to normal.
    struct Case {
        const char* what;
        int section;
        int stage;
        bool sweep;
        std::string race;
        std::string call;
        int status;
    } cases[] = {
        {"sweep", 1, 101, true, "", "", USER_STATUS_BUSY},
        {"dig", 1, 105, false, "", "starDig 105", USER_STATUS_BUSY},
        {"race", 1, 101, false, "60", "showRaceFubenUI 101 60", USER_STATUS_BUSY},
        {"type 6", 91, 9102, false, "", "", USER_STATUS_NORMAL},
        {"unknown stage", 1, 777, false, "", "", USER_STATUS_NORMAL},
        {"no chapter", 0, 101, false, "", "", USER_STATUS_NORMAL},
    };
    for (const Case& c : cases) {
        list->calls.clear();
        battles.clear();
        fb()->_curSectionInfo = fb()->getSectionInfo(c.section);
        me()->setUserStatus(USER_STATUS_BUSY);
        msg::reward_data reward;
        reward.set_gold(9);
        EXPECT_TRUE(receive(enterReply(c.stage, true, 1, 2, reward, c.sweep, c.race))) << c.what;
        EXPECT_TRUE(battles.empty()) << c.what;
        EXPECT_FALSE(shown("ui_battleDialog")) << c.what;
        EXPECT_EQ(list->calls, c.call.empty() ? std::vector<std::string>() : std::vector<std::string>{c.call})
            << c.what;
        EXPECT_EQ(me()->getUserStatus(), c.status) << c.what;
    }
    // Only the unknown stage 777 case writes this log line, once.
    EXPECT_EQ(logs.countContaining("stage 777 accepted without a known stage"), 1);
}

TEST_F(Fuben, ChapterAndStageDataFillTheModel)
{
    // Chapter data (10085) gives known chapters their open time, times and discovery heroes.
    // Chapter 77 has no entry and is skipped rather than added. The chapter flag turns ready while
    // the stage flag stays false until 10087.
    msg::section_data sections;
    msg::sectionInfo* s = sections.add_section_list();
    s->set_sectionid(1);
    s->set_discovery_open_time(5000);
    s->set_times(1);
    s->add_discovery_hero_list(101);
    sections.add_section_list()->set_sectionid(77); // unknown: skipped
    EXPECT_TRUE(receive(PlayerGateway::withMessage(head(10085), sections)));
    EXPECT_EQ(fb()->getSectionInfo(1)->discoveryOpenTime, 5000);
    EXPECT_EQ(fb()->getSectionInfo(1)->times, 1);
    EXPECT_TRUE(fb()->isHeroInDiscovery(101));
    EXPECT_EQ(fb()->getSectionInfo(77), nullptr);
    EXPECT_TRUE(fb()->isSectionDataReady());
    EXPECT_FALSE(fb()->isFubenDataReady());

    show("ui_fuben_normal");
    const int listUpdates = stageList()->updates;
    // Stage data (10087) stores statuses and canEnter, and statuses 3 and 0 give a total of 3
    // stars. The reply also sets campaignDataReceived and updates the shown stage list once.
    msg::fuben_data stages = stageData({{101, 3}, {102, 0}});
    stages.mutable_fuben_list(1)->set_canenter(4);
    EXPECT_TRUE(receive(PlayerGateway::withMessage(head(10087), stages)));
    EXPECT_EQ(fb()->getFubenStatus(101), 3);
    EXPECT_EQ(fb()->getFubenInfo(102)->canEnter, 4);
    EXPECT_EQ(fb()->getTotalStar(), 3);
    EXPECT_TRUE(fb()->isFubenDataReady());
    EXPECT_EQ(me()->campaignDataReceived, 1);
    EXPECT_EQ(stageList()->updates, listUpdates + 1);
}

TEST_F(Fuben, FirstClearOpensTheDiscoveryAndHoldsTheQueueUntilItsAnswer)
{
    show("ui_fuben_normal");
    const int listUpdates = stageList()->updates;
    fb()->_curSectionInfo = fb()->getSectionInfo(1);
    clearAllBut(1, 106);
    fb()->showBattleEndDailog(106); // closing dialog 2, queued under key 0
    // finishReply takes the stage and a list of (stage, status) pairs. After clearAllBut(1, 106),
    // this first clear of 106 sends the discovery open request and holds the queue.
    EXPECT_TRUE(receive(finishReply(106, {{106, 3}})));

    // 10094 for chapter 1 and its discovery 2001, no heroes.
    ASSERT_EQ(net->sentIds(), std::vector<uint16_t>{10094});
    // Open request layout: chapter at 6, discovery id at 10 and a uint16 hero count at 14, so 6 +
    // 4 + 4 + 2 = 16 bytes with no heroes.
    const Bytes& open = net->sent[0];
    EXPECT_EQ(open.size(), 16u);
    EXPECT_EQ(read<uint32_t>(open, 6), 1u);
    EXPECT_EQ(read<uint32_t>(open, 10), 2001u);
    EXPECT_EQ(read<uint16_t>(open, 14), 0u);
    // Held: nothing shows yet.
    EXPECT_EQ(queue()->getState(), FUBENENDUI_HELD);
    EXPECT_FALSE(shown("ui_battleDialog"));
    EXPECT_EQ(stageList()->updates, listUpdates + 1); // the list grew (2002 and 2001 now shown)

    // The open reply at time 100000 with times 0 stores the open time and releases the held queue
    // in order.
    setNow(100000);
    EXPECT_TRUE(receive(openReply(1, 100000, 0)));
    EXPECT_EQ(fb()->getSectionInfo(1)->discoveryOpenTime, 100000);
    // Closing dialog, then the first-clear item, then the discovery screen.
    EXPECT_EQ(shownInTurn(), (std::vector<std::string>{"ui_battleDialog", "ui_newitem_shine", "ui_discovery_open"}));
    EXPECT_EQ(paraOf("ui_newitem_shine")->getStringParam(), "1:1031:1");
    // The discovery screen gets the open time plus the times-0 duration: 100000 + 1800 = 101800.
    EXPECT_EQ(paraOf("ui_discovery_open")->getUInt64Param(), 100000u + 1800u);
}

TEST_F(Fuben, AFirstClearOfAStageWithoutATableRowStillOpensTheDiscovery)
{
    fb()->_curSectionInfo = fb()->getSectionInfo(1);
    clearAllBut(1, 106);
    // Without a config row the stage still counts as cleared and still opens the discovery.
    // Nothing is queued for display, and a log line names the stage.
    fb()->getFubenInfo(106)->config = nullptr; // a record the stage table lacks
    // 10091 for stage 106: fuben_data { fuben_list { fubenid 106, status 3 } } behind a 16-bit count.
    const Bytes body = {0x0a, 0x04, 0x08, 0x6a, 0x10, 0x03};
    EXPECT_TRUE(receive(wire({le16(10091), le32(0), le32(106), le16(uint16_t(body.size())), body})));
    EXPECT_EQ(fb()->getFubenStatus(106), 3);
    // 10094 for chapter 1 and its discovery 2001, no heroes.
    ASSERT_EQ(net->sent.size(), 1u);
    // This is the same 16-byte open request as in the test above, built field by field.
    EXPECT_EQ(net->sent[0], wire({le16(10094), le32(0), le32(1), le32(2001), le16(0)}));
    EXPECT_EQ(queue()->getState(), FUBENENDUI_HELD);
    EXPECT_EQ(logs.countContaining("stage 106 has no stage-table row"), 1);
    // No row, no first-clear item.
    EXPECT_EQ(shownInTurn(), std::vector<std::string>{});
}

TEST_F(Fuben, AHeldQueueGoesOnWhenTheDiscoveryAnswerNeverComes)
{
    fb()->_curSectionInfo = fb()->getSectionInfo(1);
    clearAllBut(1, 106);
    EXPECT_TRUE(receive(finishReply(106, {{106, 1}})));
    ASSERT_EQ(queue()->getState(), FUBENENDUI_HELD);
    // One second before the timeout the queue is still held. Three more seconds pass it, so the
    // queue moves on to the first-clear item and the timeout is logged once.
    step(FubenEndUIManager::kHoldTimeoutSeconds - 1);
    EXPECT_EQ(queue()->getState(), FUBENENDUI_HELD);
    step(3);
    EXPECT_TRUE(shown("ui_newitem_shine"));
    EXPECT_EQ(logs.countContaining("no answer in time"), 1);
}

TEST_F(Fuben, StageEndAnswerRefreshesWhatItChanged)
{
    RecFubenList* list = stageList();
    RecTower* tower = towerScreen();
    const int listUpdates = list->updates;
    show("ui_fuben_info");
    const int infoUpdates = updatesOf("ui_fuben_info");
    fb()->_curSectionInfo = fb()->getSectionInfo(1);
    // Stage 101 already has status 1, so the matching reply changes nothing.
    fb()->setFubenStatus(101, 1);

    // Nothing changes: the rows are redrawn, the queue starts (empty).
    EXPECT_TRUE(receive(finishReply(101, {{101, 1}})));
    // Even when nothing changed, the rows are redrawn through updateCellData 2 and the tower and
    // stage-info screens each update once. The list does not grow, the queue stays idle and no
    // discovery request goes out.
    EXPECT_EQ(list->calls, std::vector<std::string>{"updateCellData 2"});
    EXPECT_EQ(list->updates, listUpdates);
    EXPECT_EQ(tower->updates, 1);
    EXPECT_EQ(updatesOf("ui_fuben_info"), infoUpdates + 1);
    EXPECT_EQ(queue()->getState(), FUBENENDUI_IDLE);
    EXPECT_TRUE(net->sent.empty());

    // A first clear without a first-clear item queues nothing; the list grows.
    list->calls.clear();
    // The first result for 102 makes the list update once more. With no first-clear item, the
    // queue stays empty.
    EXPECT_TRUE(receive(finishReply(102, {{102, 2}})));
    EXPECT_EQ(list->updates, listUpdates + 1);
    EXPECT_EQ(queue()->queued(), 0u);
    EXPECT_FALSE(shown("ui_newitem_shine"));
}

TEST_F(Fuben, OldTowerFloorShinesOnItsFirstTwenty)
{
    // Stage 801 reported at 20 shows the shine the first time. After showNextComponent moves the
    // queue on, the same report again does not show it a second time.
    fb()->_curSectionInfo = fb()->getSectionInfo(8);
    fb()->setFubenStatus(801, 3);
    EXPECT_TRUE(receive(finishReply(801, {{801, 20}})));
    EXPECT_TRUE(shown("ui_newitem_shine"));
    queue()->showNextComponent();
    EXPECT_TRUE(receive(finishReply(801, {{801, 20}})));
    EXPECT_EQ(shows("ui_newitem_shine"), 1);
}

TEST_F(Fuben, CompletingChapterFiveQueuesTheSignInOnce)
{
    // With 501 at 3, the reply for 502 queues the daily sign-in screen. A repeat reply does not
    // queue it again.
    fb()->_curSectionInfo = fb()->getSectionInfo(5);
    fb()->setFubenStatus(501, 3);
    EXPECT_TRUE(receive(finishReply(502, {{502, 3}})));
    EXPECT_TRUE(shown("ui_dailysignin"));
    queue()->showNextComponent();
    EXPECT_TRUE(receive(finishReply(502, {{502, 3}})));
    EXPECT_EQ(shows("ui_dailysignin"), 1);
}

TEST_F(Fuben, DiscoveryAnswersAndRewards)
{
    // Section 0 or unknown: not handled.
    EXPECT_FALSE(receive(openReply(0, 1, 1)));
    EXPECT_FALSE(receive(openReply(77, 1, 1)));
    // A chapter without a discovery stage: stored, nothing queued.
    EXPECT_TRUE(receive(openReply(2, 300, 2)));
    EXPECT_EQ(fb()->getSectionInfo(2)->discoveryOpenTime, 300);
    EXPECT_EQ(fb()->getSectionInfo(2)->times, 2);
    EXPECT_EQ(queue()->queued(), 0u);

    show("ui_mainUI");
    msg::reward_data reward;
    reward.set_gold(70);
    reward.add_material_list()->set_baseid(3001);
    // rewardReply takes the chapter, open time, result, times and reward. Result 1 stores the open
    // time, times and reward and shows the many-items screen. The result 0 reply below still
    // returns true but changes nothing, so the open time stays 4000.
    EXPECT_TRUE(receive(rewardReply(1, 4000, 1, 3, reward)));
    SectionInfo* s = fb()->getSectionInfo(1);
    EXPECT_EQ(s->discoveryOpenTime, 4000);
    EXPECT_EQ(s->times, 3);
    EXPECT_EQ(s->discoveryReward.gold(), 70u);
    EXPECT_TRUE(shown("ui_manyitem"));
    // Result 0: nothing applied.
    EXPECT_TRUE(receive(rewardReply(1, 9, 0, 9, reward)));
    EXPECT_EQ(s->discoveryOpenTime, 4000);
}

TEST_F(Fuben, ADiscoveryRequestTooLongIsRefused)
{
    // With no current chapter nothing is sent. 70000 ids exceed the 16-bit count's limit of 65535,
    // so that request is refused as well and the queue is not held.
    fb()->sendOpenDiscovery({1, 2}); // no current chapter
    EXPECT_TRUE(net->sent.empty());
    fb()->_curSectionInfo = fb()->getSectionInfo(1);
    fb()->sendOpenDiscovery(std::vector<uint64_t>(70000, 5));
    EXPECT_TRUE(net->sent.empty());
    EXPECT_EQ(queue()->getState(), FUBENENDUI_IDLE);
    // Two ids make 16 bytes plus 8 per id, 16 + 2 × 8 = 32, and the second id starts at 16 + 8 =
    // 24.
    fb()->sendOpenDiscovery({101, 102});
    ASSERT_EQ(net->sent.size(), 1u);
    EXPECT_EQ(net->sent[0].size(), 32u);
    EXPECT_EQ(read<uint64_t>(net->sent[0], 24), 102u);
}

TEST_F(Fuben, StarGiftsTowersAndSweeps)
{
    // A gift reply with id 0 only stores the state and leaves the gift screen's parameters unset.
    // With id 2 and result 2 it raises reminder 49, and the screen's int parameter becomes 3,
    // equal to the state sent.
    show("ui_stargift");
    Cmd::stRetStarGift gift = Cmd::makeCmd<Cmd::stRetStarGift>();
    gift.state = 3;
    EXPECT_TRUE(receive(gift)); // id 0: the state only
    EXPECT_EQ(me()->starGiftState, 3u);
    EXPECT_EQ(screen("ui_stargift")->getComponentParam(), nullptr);
    gift.giftid = 2;
    gift.result = 2;
    EXPECT_TRUE(receive(gift));
    EXPECT_EQ(reminders, std::vector<int>{49});
    ASSERT_NE(screen("ui_stargift")->getComponentParam(), nullptr);
    EXPECT_EQ(screen("ui_stargift")->getComponentParam()->getIntParam(), 3);

    Cmd::stRetTowerPveChallengeTime challenges = Cmd::makeCmd<Cmd::stRetTowerPveChallengeTime>();
    // After 3 used against 2 allowed, the count left reads 0, not -1.
    for (auto c : {std::make_pair(1u, 3u), std::make_pair(3u, 2u)}) {
        challenges.used = c.first;
        challenges.allowed = c.second;
        EXPECT_TRUE(receive(challenges));
    }
    EXPECT_EQ(fb()->getTowerChallengeLeft(), 0);

    Cmd::stRetAttrAddInfo attr = Cmd::makeCmd<Cmd::stRetAttrAddInfo>();
    attr.value = 31;
    EXPECT_TRUE(receive(attr));
    EXPECT_EQ(fb()->getAttrAddInfo(), 31u);

    msg::tower_rank_list ranks;
    ranks.set_todayrank(4);
    // The two bytes after the head, 3 then 0, come back as rank start 3, and the message follows
    // them.
    Bytes rankCmd = head(10160);
    rankCmd.push_back(3);
    rankCmd.push_back(0);
    EXPECT_TRUE(receive(PlayerGateway::withMessage(rankCmd, ranks)));
    EXPECT_EQ(fb()->getNewFuWenRankStart(), 3);
    EXPECT_EQ(fb()->getNewFuWenRankData().todayrank(), 4u);

    show("ui_newTowerSection");
    msg::new_fuwen_data tower;
    tower.set_status(2);
    EXPECT_TRUE(receive(PlayerGateway::withMessage(head(10156), tower)));
    EXPECT_EQ(fb()->getNewFuWenData().status(), 2u);
    EXPECT_TRUE(shown("ui_towerStatuBonus"));

    msg::pve_rank_list pve;
    pve.set_score(12);
    EXPECT_TRUE(receive(PlayerGateway::withMessage(head(10139), pve)));
    EXPECT_EQ(fb()->getRankData().score(), 12u);

    // The sweep reply (10203) frees the busy player, keeps both rounds and shows the sweep screen.
    me()->setUserStatus(USER_STATUS_BUSY);
    msg::pack_reward rounds;
    rounds.add_list()->set_gold(5);
    rounds.add_list()->set_gold(6);
    EXPECT_TRUE(receive(PlayerGateway::withMessage(head(10203, 4), rounds)));
    EXPECT_EQ(me()->getUserStatus(), USER_STATUS_NORMAL);
    EXPECT_EQ(fb()->getSaoDangRewardData().list_size(), 2);
    EXPECT_TRUE(shown("ui_fuwen_sao"));

    // A bare 10093 head with no body is still accepted.
    EXPECT_TRUE(receive(head(10093)));
}

TEST_F(Fuben, WorldBossMessages)
{
    // The boss info reply stores the map id and shows the boss screen.
    boss::RetWorldBossInfo info;
    info.set_mapid(10000);
    info.add_hurtsort()->set_username("甲");
    EXPECT_TRUE(receive(protoCommand(info)));
    EXPECT_EQ(fb()->getWorldBossInfo().mapid(), 10000u);
    EXPECT_TRUE(shown("ui_corporate_boss"));

    boss::RetUserInfo user;
    user.mutable_info()->set_enegy(40);
    user.mutable_info()->set_status(boss::WORLD_BOSS_WAIT);
    EXPECT_TRUE(receive(protoCommand(user)));
    EXPECT_EQ(fb()->getWorldBossUserInfo().enegy(), 40u);
    EXPECT_EQ(updatesOf("ui_corporate_boss"), 2); // shown, then refreshed
    // Without info: an empty record.
    EXPECT_TRUE(receive(protoCommand(boss::RetUserInfo())));
    EXPECT_EQ(fb()->getWorldBossUserInfo().enegy(), 0u);
    // A reply without info resets both fields instead of keeping 40 and WAIT.
    EXPECT_EQ(fb()->getWorldBossUserInfo().status(), boss::WORLD_BOSS_BEGIN);
}

TEST_F(Fuben, StageListCountdownRunsToDone)
{
    RecFubenList* list = stageList();
    show("ui_fuben_normal");
    SectionInfo* s = fb()->getSectionInfo(1);
    fb()->_curSectionInfo = s;
    fb()->setSectionDataReady(true);
    fb()->setFubenDataReady(true);
    zuz1000::INS_Label* label = list->label;
    zuz1000::INS_UIContainer* timer = list->timer;

    fb()->timeCounter();
    EXPECT_FALSE(timer->isVisible()); // no discovery running

    s->discoveryOpenTime = 1000;
    s->times = 0; // 1800 s
    struct Case {
        time_t now;
        const char* text;
    } cases[] = {{1000, "00:30:00"}, {2799, "00:00:01"}, {2800, "已完成"}, {9000, "已完成"}};
    for (const Case& c : cases) {
        setNow(c.now);
        fb()->timeCounter();
        EXPECT_TRUE(timer->isVisible());
        EXPECT_STREQ(label->getString(), c.text) << c.now;
    }
    // Hours past a day are kept.
    s->times = 2;
    // Times 2 reads its duration from stage 2001's config. 100000 s splits into 27 h (97200 s), 46
    // min (2760 s) and 40 s, shown as 27:46:40 without wrapping into days. The duration goes back
    // to 1800 right after.
    fb()->getFubenInfo(2001)->config->discoveryDuration = 100000;
    setNow(1000);
    fb()->timeCounter();
    EXPECT_STREQ(label->getString(), "27:46:40");
    fb()->getFubenInfo(2001)->config->discoveryDuration = 1800;

    // Not before both data replies.
    fb()->setFubenDataReady(false);
    // The label is set to "x" to prove that timeCounter leaves it alone while the stage data is
    // not ready.
    label->setString(std::string("x"));
    fb()->timeCounter();
    EXPECT_STREQ(label->getString(), "x");
}

TEST_F(Fuben, WorldMapCountdownsAndTheReminder)
{
    RecWorldMap* map = worldMap();
    show("ui_mainUI");
    fb()->setSectionDataReady(true);
    fb()->setFubenDataReady(true);
    // calSectionStatus derives chapter completion from the statuses set by clearAllBut; only point
    // 1's chapter counts as complete.
    clearAllBut(1, 0);
    fb()->calSectionStatus();
    SectionInfo* s = fb()->getSectionInfo(1);
    map->addPoint("mc_point_1", s);
    map->addPoint("mc_point_2", fb()->getSectionInfo(2)); // not complete: left alone

    // The key is seeded with "none" to see whether timeCounter writes it.
    cocos2d::CCUserDefault::sharedUserDefault()->setStringForKey("localnotication_1", "none");
    fb()->timeCounter();
    EXPECT_FALSE(map->timerOf("mc_point_1")->isVisible());
    EXPECT_EQ(fb()->getDiscoveryLeftMin(), 0);
    EXPECT_EQ(cocos2d::CCUserDefault::sharedUserDefault()->getStringForKey("localnotication_1"), "none");

    s->discoveryOpenTime = 1000;
    s->times = 1; // 10800 s
    // Times 1 gives 10800 s, so 3600 s after opening 7200 s remain. The map label shows this as
    // whole hours, 2, and getDiscoveryLeftMin returns 7200.
    setNow(1000 + 3600);
    fb()->timeCounter();
    EXPECT_TRUE(map->timerOf("mc_point_1")->isVisible());
    EXPECT_STREQ(map->labelOf("mc_point_1")->getString(), "2小时");
    EXPECT_EQ(fb()->getDiscoveryLeftMin(), 7200);
    // The stored value is "1@" followed by a clock time. It is compared with time(nullptr) + 7200,
    // not with the fixture clock, within 5 s.
    const std::string stored = cocos2d::CCUserDefault::sharedUserDefault()->getStringForKey("localnotication_1");
    ASSERT_EQ(stored.compare(0, 2, "1@"), 0);
    EXPECT_NEAR(double(std::stoll(stored.substr(2))), double(time(nullptr) + 7200), 5.0);
    EXPECT_EQ(map->pops, std::vector<std::string>{"1:1"});

    // At the end of the 10800 s the timer hides and one more pop, "1:2", is added, making two in
    // all.
    setNow(1000 + 10800);
    fb()->timeCounter();
    EXPECT_FALSE(map->timerOf("mc_point_1")->isVisible());
    EXPECT_EQ(map->pops.back(), "1:2");
    EXPECT_EQ(map->pops.size(), 2u);
}

TEST_F(Fuben, ReconnectionAfterATimeOutKeepsTheCampaign)
{
    // Only a reconnect after a time-out with campaign data already received skips the reload and
    // keeps stage 101 at 3. In every other mix, the user-info reply sends 10084 and 10086 once
    // each and resets stage 101 to status 0.
    struct Case {
        bool reconnecting, timedOut, received;
        bool reloaded;
    } cases[] = {{true, true, true, false}, {true, true, false, true}, {true, false, true, true},
                 {false, true, true, true}};
    for (const Case& c : cases) {
        net->sent.clear();
        // GameState::instance() is shared across cases, so every case sets the state and both
        // flags afresh.
        GameState* state = GameState::instance();
        state->setState(GameState::STATE_GATEWAY);
        state->setReconnecting(c.reconnecting);
        state->setTimeout(c.timedOut);
        me()->campaignDataReceived = c.received ? 1 : 0;
        fb()->setFubenStatus(101, 3);
        Cmd::stReturnUserInfoUserCmd info = Cmd::makeCmd<Cmd::stReturnUserInfoUserCmd>();
        info.charid = 5;
        Cmd::copyText(info.name, "重连");
        info.level = 20;
        ASSERT_TRUE(receive(info));
        const std::vector<uint16_t> ids = net->sentIds();
        const bool asked =
            std::count(ids.begin(), ids.end(), 10084) == 1 && std::count(ids.begin(), ids.end(), 10086) == 1;
        EXPECT_EQ(asked, c.reloaded) << c.reconnecting << c.timedOut << c.received;
        EXPECT_EQ(fb()->getFubenStatus(101), c.reloaded ? 0 : 3) << c.reconnecting << c.timedOut << c.received;
    }
}

} // namespace
