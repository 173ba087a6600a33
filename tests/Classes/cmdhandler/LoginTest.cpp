// The game entry (10009) with its three endings, and the creation refusal.
#include "FubenManager.h"
#include "GlobalTimerCounterManager.h"
#include "GuideManager.h"
#include "HandlerFixture.h"
#include "LoginCmdHandler.h"
#include "Table_Manager.h"

using namespace handlertest;

namespace {

// Each field gets a distinct value, so a field read from the wrong offset shows up in the checks
// after parsing.
Cmd::stReturnUserInfoUserCmd userInfo(const char* name)
{
    Cmd::stReturnUserInfoUserCmd c = Cmd::makeCmd<Cmd::stReturnUserInfoUserCmd>();
    c.charid = 77;
    Cmd::copyText(c.name, name);
    c.level = 18;
    c.exp = 1200;
    c.money = 5000;
    c.gold = 40;
    c.strength = 90;
    c.maxStrength = 120;
    c.energy = 10;
    c.maxEnergy = 60;
    c.strengthElapse = 33;
    c.energyElapse = 44;
    c.exploit = 12;
    c.campID = 2;
    return c;
}

// 10009 written out field by field: 100 bytes.
Bytes userInfoWire(const std::string& name)
{
    // The name is NUL-padded to its 32-byte field. A 32-character name therefore has no
    // terminator.
    Bytes text(name.begin(), name.end());
    text.resize(32, 0);
    // The sizes add up to 2 + 4 + 8 + 32 + 11 × 4 + 1 + 4 + 1 + 4 = 100. The values match
    // userInfo's, with zero in the fields userInfo leaves unset. The camp is the single byte 2.
    return wire({le16(10009), le32(0), le64(77), text, le32(18), le32(1200), le32(5000), le32(40), le32(0),
                 le32(90), le32(120), le32(10), le32(60), le32(33), le32(44), {0}, le32(12), {2}, le32(0)});
}

// Adds a way to queue a request as if the link were down.
class GameEntry : public HandlerFixture {
protected:
    // A request kept while the link was down.
    void keepOffline(uint64_t hero)
    {
        // While offline, the recording handler passes the send to the connection's own send, which
        // keeps a copy in its command queue. The reconnection test reads the hero id back from
        // offset 6 of that copy.
        net->online = false;
        MainCharacter::instance()->send_change_item(hero, 1);
        net->online = true;
    }
};

// Reconnecting without a name gives RESEND even from the login screen. Without reconnecting, a
// missing name gives DISCARD wherever the player is.
TEST_F(GameEntry, EndingsAsATable)
{
    struct Case {
        const char* what;
        bool reconnecting, loginShown, named;
        LoginCmdHandler::Ending ending;
    };
    const Case cases[] = {
        {"first login with a character", false, false, true, LoginCmdHandler::ENTER},
        {"first login from the login screen", false, true, true, LoginCmdHandler::ENTER},
        {"first login without a character", false, false, false, LoginCmdHandler::DISCARD},
        {"reconnection in game", true, false, true, LoginCmdHandler::RESEND},
        {"reconnection from the login screen", true, true, true, LoginCmdHandler::ENTER},
        {"reconnection without a character", true, true, false, LoginCmdHandler::RESEND},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoginCmdHandler::ending(c.reconnecting, c.loginShown, c.named), c.ending) << c.what;
}

TEST_F(GameEntry, FirstLoginWithACharacter)
{
    ASSERT_TRUE(receive(userInfo("玩家甲")));
    EXPECT_EQ(GameState::instance()->getState(), GameState::STATE_GAME);
    EXPECT_TRUE(GlobalTimerCounterManager::sharedDirector()->isStarted());
    EXPECT_GE(FubenManager::instance()->getClearCount(), 1u);
    const PlayerBaseInfo* b = me()->getBaseInfo();
    EXPECT_EQ(b->getCharid(), 77u);
    EXPECT_EQ(b->getName(), "玩家甲");
    EXPECT_EQ(b->getLevel(), 18u);
    EXPECT_EQ(b->getExp(), 1200u);
    EXPECT_EQ(b->getMaxStrength(), 120u);
    EXPECT_EQ(b->getElapse(), 33u);
    EXPECT_EQ(b->getDeergyElapse(), 44u);
    EXPECT_EQ(b->getCampID(), 2u);
    // Seven requests go out, with the notice check 10205 last.
    EXPECT_EQ(net->sentIds(), (std::vector<uint16_t>{10035, 10050, 10052, 10037, 10084, 10086, 10205}));
    // the checksums are not awaited
    EXPECT_EQ(net->getCmdCounter(), 4);
    EXPECT_TRUE(shown("ui_mainUI"));
    EXPECT_TRUE(shown("ui_playerInfo"));
    EXPECT_TRUE(GlobleSession::instance()->isInGame);
    EXPECT_EQ(me()->roleNotCreated, 0);
}

TEST_F(GameEntry, FreshLoginDropsWhatWasKeptOffline)
{
    // On a fresh entry the kept request is discarded: the queue empties and no 10100 goes out.
    keepOffline(5);
    ASSERT_EQ(net->getCmdQueue().size(), 1u);
    ASSERT_TRUE(receive(userInfo("玩家甲")));
    EXPECT_TRUE(net->getCmdQueue().empty());
    for (const Bytes& b : net->sent)
        EXPECT_NE(idOf(b), 10100);
}

// With the guide not begun, the first-entry screen is shown instead of creation. The last user
// name is replaced by the device id, and the character id stays 0.
TEST_F(GameEntry, FirstLoginWithoutACharacter)
{
    me()->setDeviceId("device-1");
    me()->setLastUserType(0);
    me()->setLastUserName("another-device");
    keepOffline(5);
    show("ui_login");
    ASSERT_TRUE(receive(userInfo("")));
    EXPECT_EQ(GameState::instance()->getState(), GameState::STATE_GAME);
    EXPECT_EQ(me()->roleNotCreated, 1);
    EXPECT_FALSE(shown("ui_login")); // every screen hidden
    EXPECT_EQ(shows("ui_firstEnterGame"), 1);
    EXPECT_EQ(shows("ui_3to1"), 0);
    EXPECT_EQ(me()->getLastUserName(), "device-1");
    EXPECT_TRUE(net->sent.empty()); // no data requests, no 10205
    EXPECT_TRUE(net->getCmdQueue().empty());
    EXPECT_EQ(me()->getBaseInfo()->getCharid(), 0u);

    // the same device again, with the guide begun (step 2 saved): straight to creation
    Table_Manager::sharedDirector()->parseTXTData(
        "newPlayerGuide.txt", "id\ts2\ts3\tc\te\ts6\ts7\tp\tpp\thp\tv\ts\tt\n"
                              "int\tint\tint\tstring\tstring\tstring\tstring\tstring\tstring\tstring\tint\tstring\tint\n"
                              "guide\n2\t0\t0\t\t\t\t\t\t\t\t0\t\t0\n");
    // This loads a one-row guide table and saves step 2, so a second empty-named reply goes to
    // ui_3to1.
    GuideManager::instance()->loadTable();
    GuideManager::instance()->saveData(2);
    ASSERT_TRUE(receive(userInfo("")));
    EXPECT_EQ(shows("ui_3to1"), 1);
}

TEST_F(GameEntry, AfterCharacterCreation)
{
    me()->roleNotCreated = 1;
    me()->selectHeroId = 1001;
    GlobleSession::instance()->isCreatingRole = 1;
    show("ui_3to1");
    ASSERT_TRUE(receive(userInfo("新角色")));
    ASSERT_FALSE(net->sent.empty());
    // The hero selection must be the first send, with the chosen hero written exactly as the
    // command struct lays it out. The chosen hero and both creation flags are cleared afterwards.
    EXPECT_EQ(net->sent[0], bytesOf([] {
                  Cmd::stReqSelectHero s = Cmd::makeCmd<Cmd::stReqSelectHero>();
                  s.heroId = 1001;
                  return s;
              }()));
    EXPECT_EQ(me()->selectHeroId, 0u);
    EXPECT_EQ(me()->roleNotCreated, 0);
    EXPECT_EQ(GlobleSession::instance()->isCreatingRole, 0);
    EXPECT_FALSE(shown("ui_3to1"));
    EXPECT_TRUE(shown("ui_firstExitBattle"));
    EXPECT_FALSE(shown("ui_mainUI"));
    // neither the hero report nor the checksums are awaited; no 10205
    EXPECT_EQ(net->sentIds(), (std::vector<uint16_t>{10012, 10035, 10050, 10052, 10037, 10084, 10086}));
    EXPECT_EQ(net->getCmdCounter(), 3);
}

// Six data requests go out, then the two kept requests in the order they were queued, 5 then 6,
// for 8 sends. The reconnect flag clears and the shown screen stays.
TEST_F(GameEntry, ReconnectionResendsTheKeptRequestsOnceInOrder)
{
    GameState::instance()->setReconnecting(true);
    keepOffline(5);
    keepOffline(6);
    show("ui_mainUI");
    ASSERT_TRUE(receive(userInfo("玩家甲")));
    std::vector<uint16_t> ids = net->sentIds();
    ASSERT_EQ(ids.size(), 8u);
    EXPECT_EQ(std::vector<uint16_t>(ids.begin(), ids.begin() + 6),
              (std::vector<uint16_t>{10035, 10050, 10052, 10037, 10084, 10086}));
    EXPECT_EQ(read<uint64_t>(net->sent[6], 6), 5u);
    EXPECT_EQ(read<uint64_t>(net->sent[7], 6), 6u);
    EXPECT_TRUE(net->getCmdQueue().empty());
    EXPECT_FALSE(GameState::instance()->isReconnecting());
    EXPECT_TRUE(shown("ui_mainUI")); // no screen change
    EXPECT_EQ(shows("ui_playerInfo"), 0);
    EXPECT_EQ(me()->getBaseInfo()->getName(), "玩家甲");
}

// The kept requests are hand-written 10100 bytes. They must go out byte for byte after the six
// data requests, with 10205 ninth.
TEST_F(GameEntry, AReloginFromTheLoginScreenEntersAndReplaysWhatWasKept)
{
    GameState::instance()->setReconnecting(true);
    net->online = false;
    const Bytes first = wire({le16(10100), le32(0), le64(5), le64(1)});
    const Bytes second = wire({le16(10100), le32(0), le64(6), le64(1)});
    net->sendcmd(first.data(), int(first.size()));
    net->sendcmd(second.data(), int(second.size()));
    net->online = true;
    show("ui_login");
    const Bytes reply = userInfoWire("玩家甲");
    ASSERT_EQ(reply.size(), 100u);
    ASSERT_TRUE(receive(reply));
    EXPECT_TRUE(shown("ui_mainUI"));
    EXPECT_TRUE(shown("ui_playerInfo"));
    EXPECT_EQ(me()->getBaseInfo()->getCharid(), 77u);
    EXPECT_EQ(me()->getBaseInfo()->getCampID(), 2u);
    // The data requests, the two kept requests in order, then the notice check.
    ASSERT_EQ(net->sent.size(), 9u);
    EXPECT_EQ(net->sent[6], first);
    EXPECT_EQ(net->sent[7], second);
    EXPECT_EQ(idOf(net->sent[8]), 10205);
    EXPECT_TRUE(net->getCmdQueue().empty());
    EXPECT_FALSE(GameState::instance()->isReconnecting());
}

// Each of the 1100 offline sends is queued and counted. The replay sends only 1024 of them, so
// 1100 − 1024 = 76 stay queued from number 1024 to 1099.
TEST_F(GameEntry, RequestsBeyondTheRingStayQueuedAndAreNotAwaited)
{
    GameState::instance()->setReconnecting(true);
    show("ui_mainUI");
    net->online = false;
    for (uint32_t i = 0; i < 1100; ++i) {
        const Bytes request = wire({le16(10084), le32(0), le32(i)});
        net->sendcmd(request.data(), int(request.size()));
    }
    EXPECT_EQ(net->getCmdQueue().size(), 1100u);
    EXPECT_EQ(net->getCmdCounter(), 1100);
    net->online = true;
    ASSERT_TRUE(receive(userInfoWire("玩家甲")));
    // The ring's 1,024 go out in order; the other 76 wait for the next replay.
    std::vector<uint32_t> replayed;
    for (const Bytes& b : net->sent)
        if (b.size() == 10 && idOf(b) == 10084)
            replayed.push_back(uint32_t(b[6]) | uint32_t(b[7]) << 8);
    ASSERT_EQ(replayed.size(), 1024u);
    for (uint32_t i = 0; i < 1024; ++i)
        ASSERT_EQ(replayed[i], i);
    const std::vector<Bytes> left = net->getCmdQueue().commands();
    ASSERT_EQ(left.size(), 76u);
    EXPECT_EQ(left.front(), wire({le16(10084), le32(0), le32(1024)}));
    EXPECT_EQ(left.back(), wire({le16(10084), le32(0), le32(1099)}));
    // The replay and the three data requests (10037, 10084, 10086) get their
    // answers; the checksums and the queued requests are not awaited.
    const Bytes answer = {0x55, 0x27, 0x00, 0x00, 0x00, 0x00}; // 10069, read for its id alone
    // 1024 replayed requests plus the three data requests make 1027 answers, which bring the count
    // to zero.
    for (size_t i = 0; i < replayed.size() + 3; ++i)
        receive(answer);
    EXPECT_EQ(net->getCmdCounter(), 0);

    // The next replay sends them, oldest first.
    net->sent.clear();
    net->send_cache_cmd();
    ASSERT_EQ(net->sent.size(), 76u);
    // Only the low byte is compared: 1024 & 0xFF is 0 and 1099 & 0xFF is 75.
    EXPECT_EQ(net->sent.front()[6], 1024 & 0xFF);
    EXPECT_EQ(net->sent.back()[6], 1099 & 0xFF);
    EXPECT_TRUE(net->getCmdQueue().empty());
    EXPECT_EQ(net->getCmdCounter(), 76);
}

TEST_F(GameEntry, ShortRepliesAreDropped)
{
    const Bytes full = bytesOf(userInfo("玩家甲"));
    // Each cut falls short of the 100-byte reply. Each one must fail, log one "dropped" line, and
    // leave the state at gateway with no character id.
    for (size_t length : {size_t(6), size_t(50), size_t(99)}) {
        logs.lines().clear();
        EXPECT_FALSE(receive(Bytes(full.begin(), full.begin() + long(length)))) << length;
        EXPECT_EQ(logs.countContaining("dropped"), 1) << length;
    }
    EXPECT_EQ(GameState::instance()->getState(), GameState::STATE_GATEWAY);
    EXPECT_EQ(me()->getBaseInfo()->getCharid(), 0u);
    // a name filling its field is read to the field's end
    Cmd::stReturnUserInfoUserCmd c = userInfo("");
    std::memset(c.name, 'a', sizeof(c.name));
    ASSERT_TRUE(receive(c));
    EXPECT_EQ(me()->getBaseInfo()->getName(), std::string(32, 'a'));
}

TEST_F(GameEntry, CreationRefusals)
{
    // The three reasons are each accepted, and together they yield exactly the reminders 76 then
    // 77.
    for (uint32_t reason : {1u, 2u, 3u}) {
        Cmd::stCreateNewRoleFailedUserCmd c = Cmd::makeCmd<Cmd::stCreateNewRoleFailedUserCmd>();
        c.reason = reason;
        EXPECT_TRUE(receive(c));
    }
    EXPECT_EQ(reminders, (std::vector<int>{76, 77}));
}

} // namespace
