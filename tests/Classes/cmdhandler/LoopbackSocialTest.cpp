// The events, the guild, friends and chat end to end against the loopback
// gateway serving the sample player: the game entry brings the tasks and the
// event switches; the event screens' requests are answered; a guild is
// joined and its houses listed; a friend is added; chat lines and a notice
// reach the marquee and the floating texts.
#include "ActivityCmd.h"
#include "ArmyManager.h"
#include "ChatCmd.h"
#include "ChatCmdHandler.h"
#include "DialogCmd.h"
#include "FriendManager.h"
#include "FubenEndUIManager.h"
#include "GatewayControl.h"
#include "LoopbackFixture.h"
#include "OthersManager.h"
#include "RelationCmd.h"
#include "RewardManager.h"
#include "ScrollDownNotifyManager.h"
#include "SocialFixture.h"
#include "TaskManager.h"
#include "marquee_queue.h"
#include "propertymanager.h"

using namespace handlertest;

namespace {

class LoopbackSocial : public LoopbackPlayer {
protected:
    void SetUp() override
    {
        LoopbackPlayer::SetUp();
        fresh();
        registerSocialScreens();
        ScrollDownNotifyManager::sharedDirector()->setStopped(true);
        kavtest::drainMarquee(ScrollDownNotifyManager::sharedDirector());
    }
    void TearDown() override
    {
        kavtest::drainMarquee(ScrollDownNotifyManager::sharedDirector());
        ScrollDownNotifyManager::sharedDirector()->setStopped(false);
        LoopbackPlayer::TearDown();
        fresh();
    }
    static void fresh()
    {
        OthersManager::destroyInstance();
        RewardManager::destroyInstance();
        TaskManager::destroyInstance();
        FriendManager::destroyInstance();
        ArmyManager::destroyInstance();
        FubenEndUIManager::destroyInstance();
    }
    static OthersManager* others() { return OthersManager::instance(); }

    void enterTheGame()
    {
        others()->loadDailyTaskList();
        loginToGame();
        ASSERT_TRUE(pumpUntil([this] {
            // The sign-in notice comes after the switches.
            return others()->activitySwitches.size() == 8 && others()->dailySignGet == 1 && lineUpArrived() &&
                   connection->getCmdCounter() == 0;
        }));
        conn = gateway->loggedIn().front();
        // What the entry itself showed (a VIP greeting, say) is not the test's.
        texts.clear();
        reminders.clear();
    }
    template <class T>
    void request(T cmd)
    {
        connection->sendcmd(&cmd, sizeof(cmd));
    }
    bool settled()
    {
        return pumpUntil([this] { return connection->getCmdCounter() == 0; });
    }
    static std::vector<uint32_t> relationIds(int state)
    {
        std::vector<msg::relation_data_cell> list;
        FriendManager::instance()->get_friendInfo(state, list);
        std::vector<uint32_t> ids;
        for (const auto& r : list)
            ids.push_back(r.friendid());
        return ids;
    }

    int conn = -1;
};

TEST_F(LoopbackSocial, EntryBringsTasksAndEventSwitches)
{
    enterTheGame();
    const kavfixture::Events events = player->player().events();
    EXPECT_EQ(TaskManager::instance()->taskList.SerializeAsString(), events.tasks().SerializeAsString());
    EXPECT_EQ(others()->dailyTaskMap.at(1)->finish_counter, 2u);
    EXPECT_EQ(others()->dailyTaskMap.at(2)->state, 1);
    // The general activity (id 2), the card drawing (7) and the bun shop (14).
    EXPECT_EQ(RewardManager::instance()->kind, 2);
    EXPECT_EQ(others()->dailyTaskMap.at(7)->state, 1);
    EXPECT_EQ(others()->dailyTaskMap.at(6)->state, 1);
    EXPECT_EQ(others()->activity14Info[2], 604800u);
    EXPECT_EQ(others()->dailySignGet, 1);

    // The event screens' requests, answered under their ids.
    UIManager::sharedDirector()->show("ui_cardactive", 0, nullptr, false);
    request(Cmd::makeCmd<Cmd::stClickCardDrawing>());
    request(Cmd::makeCmd<Cmd::stClickActivityButton>());
    request(Cmd::makeCmd<Cmd::stClickServerOpen>());
    request(Cmd::makeCmd<Cmd::stReqBaoZiPuOpen>());
    Cmd::stItemCardUseCmd code = Cmd::makeCmd<Cmd::stItemCardUseCmd>();
    Cmd::copyText(code.code, "USED");
    request(code);
    connection->send_protomsg(massive::ReqAngelDiamondInfo());
    ASSERT_TRUE(pumpUntil([this] {
        return others()->baoZiPuData.list_size() == 3 && !reminders.empty() &&
               others()->angleDiamondData.curstep == 20 && connection->getCmdCounter() == 0;
    }));
    EXPECT_EQ(others()->cardDrawFlag, 0); // the sample's card week is long over
    EXPECT_EQ(RewardManager::instance()->gifts.itemlist_size(), 3);
    EXPECT_EQ(RewardManager::instance()->getcanget(), 1);
    EXPECT_EQ(others()->serverOpenInfo[2], 500u);
    EXPECT_EQ(others()->serverOpenCharge.chargedata_size(), 7);
    EXPECT_EQ(reminders, std::vector<int>{93});
}

TEST_F(LoopbackSocial, AGuildJoinedAndItsHousesListed)
{
    enterTheGame();
    connection->send_protomsg(corps::ReqCorpsInfo());
    ASSERT_TRUE(pumpUntil([] { return ArmyManager::instance()->getArmyInfoList()->list_size() == 2; }));
    EXPECT_TRUE(shown("ui_gang_join"));
    corps::ReqJoinCorps join;
    join.set_id(1);
    join.set_type(1);
    connection->send_protomsg(join);
    ASSERT_TRUE(pumpUntil([] {
        return ArmyManager::instance()->getArmyInfoList()->list(0).join_status() == corps::Join_IN;
    }));
    // Asked again: a member's one guild, then its houses: every place of the home map.
    connection->send_protomsg(corps::ReqCorpsInfo());
    ASSERT_TRUE(pumpUntil([] { return ArmyManager::instance()->getMemberHouseList()->list_size() == 25; }));
    EXPECT_EQ(ArmyManager::instance()->getArmyInfo()->name(), "铁血军团");
    EXPECT_EQ(ArmyManager::instance()->getHouseIndex(), -1) << "a new member chooses a house";
    EXPECT_TRUE(shown("ui_gang_home"));
    ASSERT_TRUE(settled());

    // The member list (master, deputy, a plain member, the player), master first; then leaving.
    corps::ReqOpMemberList members;
    members.set_corpsid(1);
    connection->send_protomsg(members);
    ASSERT_TRUE(pumpUntil([] { return ArmyManager::instance()->getOpMemberList()->user_list_size() == 4; }));
    EXPECT_EQ(ArmyManager::instance()->getOpMemberList()->user_list(0).position(), 1u);
    EXPECT_EQ(ArmyManager::instance()->getSelfIndexOfOpMemberList(), 3);
    // The player's own row carries the fight power the player bar shows.
    EXPECT_EQ(ArmyManager::instance()->getOpMemberList()->user_list(3).fightpower(),
              propertymanager::instance()->getTotalAtt() + propertymanager::instance()->getTotalDef());
    corps::ReqOpMember quit;
    quit.set_corpsid(1);
    quit.set_op_type(corps::CORPS_OP_QUIT);
    connection->send_protomsg(quit);
    ASSERT_TRUE(pumpUntil([this] { return !texts.empty(); }));
    EXPECT_EQ(texts.back(), "退出成功");
    EXPECT_EQ(ArmyManager::instance()->getArmyInfo()->id(), 1u) << "kept until a reply replaces it";
}

TEST_F(LoopbackSocial, AFriendAdded)
{
    enterTheGame();
    request(Cmd::makeCmd<Cmd::stReqFriendInfo>());
    ASSERT_TRUE(pumpUntil([] { return relationIds(1).size() == 3; }));
    EXPECT_EQ(relationIds(2).size(), 15u);
    // The waiting request accepted; another player asked, who accepts at once.
    UIManager::sharedDirector()->show("ui_friend", 0, nullptr, false);
    Cmd::stAddFriendResult accept = Cmd::makeCmd<Cmd::stAddFriendResult>();
    accept.friendid = 22;
    accept.answer = 1;
    request(accept);
    Cmd::stReqAddFriend add = Cmd::makeCmd<Cmd::stReqAddFriend>();
    add.friendid = 23;
    request(add);
    ASSERT_TRUE(pumpUntil([] { return relationIds(2).size() == 17; }));
    const std::vector<uint32_t> friends = relationIds(2);
    EXPECT_EQ(std::vector<uint32_t>(friends.end() - 2, friends.end()), (std::vector<uint32_t>{22, 23}));
    EXPECT_EQ(relationIds(1), (std::vector<uint32_t>{51, 52}));
    EXPECT_EQ(reminders, std::vector<int>{46});
    ASSERT_TRUE(settled());
}

TEST_F(LoopbackSocial, ChatLinesAndNoticesOnRequest)
{
    enterTheGame();
    // The player's own line comes back on the world channel under its name.
    Cmd::stChannelChatUserCmd line = Cmd::makeCmd<Cmd::stChannelChatUserCmd>();
    line.channel = Cmd::CHAT_CHANNEL_WORLD;
    line.value1 = line.value2 = 1;
    line.charid = me()->getBaseInfo()->getCharid();
    Cmd::copyText(line.text, "你好");
    request(line);
    ScrollDownNotifyManager* marquee = ScrollDownNotifyManager::sharedDirector();
    ASSERT_TRUE(pumpUntil([marquee] { return marquee->queueSize() == 1; }));
    const std::string name = player->player().name();
    EXPECT_EQ(kavtest::drainMarquee(marquee)[0].text, ChatCmdHandler::lineOf(name, "你好"));

    // Other players' lines, as the control pipe asks for them: the guild
    // channel's stays off the marquee.
    std::string error;
    for (const char* push : {"chat", "scroll", "sunshine", "visit"})
        EXPECT_TRUE(kavtest::GatewayControl::apply(*gateway, *player, push, &error)) << error;
    EXPECT_FALSE(kavtest::GatewayControl::apply(*gateway, *player, "chatter", &error));
    ASSERT_TRUE(pumpUntil([this] { return !texts.empty() && shown("ui_visit"); }));
    const std::vector<NotifyCell> cells = kavtest::drainMarquee(marquee);
    ASSERT_EQ(cells.size(), 2u);
    for (const NotifyCell& cell : cells) {
        EXPECT_EQ(cell.priority, 101);
        EXPECT_EQ(cell.text.find("<button"), std::string::npos) << cell.text;
        EXPECT_EQ(cell.text.find("<i>"), std::string::npos) << cell.text;
    }
    ChatComponent* chat = UIManager::sharedDirector()->existing<ChatComponent>("ui_chat");
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->getHistory().size(), 3u);
    EXPECT_EQ(texts, std::vector<std::string>{"服务器将于今晚24点维护"});
    // The high tier's end an hour after the gateway's now, as the fixture has it.
    EXPECT_EQ(others()->sunShineHighEndTime, player->player().events().sunshine().endtime());
    EXPECT_EQ(others()->sunShineHighEndTime, player->player().clock() + 3600);
    EXPECT_EQ(FubenEndUIManager::instance()->queued(), 1u);
}

} // namespace
