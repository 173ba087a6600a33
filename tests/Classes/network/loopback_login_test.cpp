// The whole login against the loopback login server and gateway on free
// ports: the bytes of every login command, the key switch, the game phase,
// a gateway that drops the link while requests are being sent, and replies
// that are malformed. The test thread plays both the main thread (pump) and
// the worker thread (runTask).
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "BattleScene.h"
#include "Gateway.h"
#include "LoginServer.h"
#include "NetFixture.h"
#include "corps.pb.h"
#include "message.pb.h"

namespace {

using namespace nettest;
using kavtest::Gateway;
using kavtest::LoginServer;
using kavtest::TestServer;

const int kWaitMs = 10000; // bound for anything crossing threads; never a timing assertion
const uint32_t kServerTime = 1500000000u;

void put(Bytes& b, size_t at, const void* data, size_t n)
{
    std::memcpy(b.data() + at, data, n);
}
void put32(Bytes& b, size_t at, uint32_t v)
{
    put(b, at, &v, 4);
}
void putText(Bytes& b, size_t at, const std::string& text)
{
    put(b, at, text.data(), text.size());
}

// A received command: the bytes sent, then at most 7 zero bytes of the
// cipher's padding.
testing::AssertionResult sameCommand(const Bytes& received, const Bytes& expected)
{
    if (received.size() < expected.size() || received.size() > expected.size() + 7)
        return testing::AssertionFailure() << received.size() << " bytes, expected " << expected.size();
    for (size_t i = 0; i < received.size(); ++i) {
        const unsigned char want = i < expected.size() ? expected[i] : 0;
        if (received[i] != want)
            return testing::AssertionFailure() << "byte " << i << " is " << int(received[i])
                                               << ", expected " << int(want);
    }
    return testing::AssertionSuccess();
}

// A port where nothing listens (a server that was stopped).
unsigned short closedPort()
{
    TestServer::Options o;
    o.log = false;
    TestServer s(o);
    s.start(0);
    const unsigned short port = s.port();
    s.stop();
    return port;
}

class LoopbackLogin : public NetFixture {
protected:
    void SetUp() override
    {
        NetFixture::SetUp();
        ASSERT_TRUE(startGateway(0));
        login.reset(new LoginServer());
        login->setGateway("127.0.0.1", gateway->port());
        ASSERT_TRUE(login->start(0));
        setConfig(5, 0, 3, {{"127.0.0.1", closedPort()}, {"127.0.0.1", closedPort()},
                            {"127.0.0.1", login->port()}});
        registerUserInfo();
    }
    void TearDown() override
    {
        handler.reset(); // threads stop before the servers go
        login.reset();
        gateway.reset();
        NetFixture::TearDown();
    }

    // A gateway of its own on port (0: a free one); one stopped before stays stopped.
    bool startGateway(unsigned short port)
    {
        Gateway::Options g;
        g.serverTime = kServerTime;
        g.replyDelayMs = 100;
        g.loginIdB = 2002;
        gateway.reset(new Gateway(g));
        return gateway->start(port);
    }

    // The part of the user-info handler this test needs: in game, the wait
    // over; a reconnection sends what was kept offline, a fresh login drops it.
    void registerUserInfo()
    {
        handler->cmd_dispatcher().func_reg<Cmd::CmdHead<10009>>(
            [this](const Cmd::CmdHead<10009>*, unsigned) {
                GameState* state = GameState::instance();
                state->setTimeout(false);
                state->setState(GameState::STATE_GAME);
                if (state->isReconnecting()) {
                    ++reconnections;
                    handler->send_cache_cmd();
                } else {
                    handler->drop_cache_cmd();
                }
                state->setReconnecting(false);
                return true;
            });
    }

    bool pumpUntil(const std::function<bool()>& done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
        while (std::chrono::steady_clock::now() < end) {
            handler->pump();
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    bool receive(TestServer& server, Bytes& out)
    {
        TestServer::Received r;
        if (!server.receiveCommand(r, kWaitMs))
            return false;
        out = r.bytes;
        return true;
    }

    // Login server, then gateway, into the game.
    void loginToGame()
    {
        handler->thirdPlatConnect();
        ASSERT_TRUE(runTask("connect_to_flserver"));
        ASSERT_TRUE(pumpUntil([this] { return queued("connect_to_gateway"); }));
        ASSERT_EQ(phase(), GameState::STATE_FLDONE);
        ASSERT_TRUE(runTask("connect_to_gateway"));
        ASSERT_TRUE(pumpUntil([this] { return phase() == GameState::STATE_GAME; }));
        // The time command follows the user info; after it nothing more comes.
        ASSERT_TRUE(pumpUntil([] { return GameTime::instance()->getServerTime() == kServerTime; }));
    }

    std::unique_ptr<LoginServer> login;
    std::unique_ptr<Gateway> gateway;
    int reconnections = 0;
};

TEST_F(LoopbackLogin, DeviceIdLoginPassesTwoDeadServersThenTheGatewayIntoTheGame)
{
    handler->thirdPlatConnect();
    ASSERT_TRUE(runTask("connect_to_flserver"));
    int failures = 0;
    for (const std::string& line : logLines())
        failures += line.find("FLserver连接失败") != std::string::npos;
    EXPECT_EQ(failures, 2);
    // The failed attempts' disconnect request does not close the live link.
    handler->update();
    EXPECT_TRUE(handler->connected());

    Bytes version, uuid;
    ASSERT_TRUE(receive(login->server(), version));
    ASSERT_TRUE(receive(login->server(), uuid));
    Bytes expectVersion(14, 0);
    expectVersion[0] = 104;
    expectVersion[1] = 120;
    put32(expectVersion, 10, 20140610);
    EXPECT_TRUE(sameCommand(version, expectVersion));
    Bytes expectUuid(185, 0);
    expectUuid[0] = 104;
    expectUuid[1] = 20;
    putText(expectUuid, 6, "device-0001");
    putText(expectUuid, 54, "secret-pw");
    expectUuid[87] = 3;
    expectUuid[89] = 3; // zone
    expectUuid[163] = 2;
    EXPECT_TRUE(sameCommand(uuid, expectUuid));

    // The answer is read in the phase the worker asked for, though the
    // frame that applies the request is the one that reads the answer.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    while (handler->queuedCount() == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    handler->pump();
    EXPECT_EQ(phase(), GameState::STATE_FLDONE);
    EXPECT_TRUE(queued("connect_to_gateway"));
    ASSERT_TRUE(runTask("connect_to_gateway"));

    Bytes verify, gwLogin;
    ASSERT_TRUE(receive(gateway->server(), verify));
    ASSERT_TRUE(receive(gateway->server(), gwLogin));
    Bytes expectVerify(14, 0);
    expectVerify[0] = 0x13;
    expectVerify[1] = 0x27;
    put32(expectVerify, 2, static_cast<uint32_t>(clock)); // server clock = local clock so far
    put32(expectVerify, 10, 20140610);
    EXPECT_TRUE(sameCommand(verify, expectVerify));
    Bytes expectLogin(79, 0);
    expectLogin[0] = 0x16;
    expectLogin[1] = 0x27;
    put32(expectLogin, 2, static_cast<uint32_t>(clock));
    put32(expectLogin, 11, 2002);
    putText(expectLogin, 15, "device-0001");
    putText(expectLogin, 63, "908172");
    EXPECT_TRUE(sameCommand(gwLogin, expectLogin));

    // Connected to the gateway but not in game yet: a request is dropped.
    ASSERT_TRUE(pumpUntil([this] { return phase() == GameState::STATE_GATEWAY; }));
    Bytes early = header(10084, 6);
    const int before = handler->getCmdCounter();
    if (phase() == GameState::STATE_GATEWAY) {
        EXPECT_FALSE(handler->sendcmd(early.data(), 6));
        EXPECT_EQ(handler->getCmdCounter(), before + 1);
        EXPECT_TRUE(world.loadingShown);
    }

    ASSERT_TRUE(pumpUntil([this] { return phase() == GameState::STATE_GAME; }));
    EXPECT_EQ(reconnections, 0);
    EXPECT_FALSE(GameState::instance()->isTimeout());

    // The time command arrives under the session key; its answer leaves
    // under it too, stamped with the server's clock.
    ASSERT_TRUE(pumpUntil([] { return GameTime::instance()->getServerTime() == kServerTime; }));
    Bytes timeReply;
    ASSERT_TRUE(receive(gateway->server(), timeReply));
    ASSERT_GE(timeReply.size(), 22u);
    EXPECT_EQ(timeReply[0], 2);
    EXPECT_EQ(timeReply[1], 1);
    uint32_t stamp;
    std::memcpy(&stamp, timeReply.data() + 2, 4);
    EXPECT_EQ(stamp, kServerTime);

    // Neither the password, nor the token, nor the placeholder is logged.
    for (const std::string& line : logLines()) {
        EXPECT_EQ(line.find("secret-pw"), std::string::npos) << line;
        EXPECT_EQ(line.find("908172"), std::string::npos) << line;
        EXPECT_EQ(line.find("tok-abcdef"), std::string::npos) << line;
    }
}

TEST_F(LoopbackLogin, AccountLoginSendsTheChannelIdentityAndTheSavedPassword)
{
    handler->setLoginMode(CmdHandler::LOGIN_ACCOUNT);
    loginToGame();
    Bytes version, user;
    ASSERT_TRUE(receive(login->server(), version));
    ASSERT_TRUE(receive(login->server(), user));
    Bytes expectUser(194, 0);
    expectUser[0] = 104;
    expectUser[1] = 2;
    putText(expectUser, 6, "channel-account");
    putText(expectUser, 54, "908172");
    expectUser[87] = 3;
    expectUser[89] = 3;
    const int64_t accid = -7;
    put(expectUser, 169, &accid, 8);
    putText(expectUser, 177, "tok-abcdef");
    EXPECT_TRUE(sameCommand(user, expectUser));

    Bytes verify, gwLogin;
    ASSERT_TRUE(receive(gateway->server(), verify));
    ASSERT_TRUE(receive(gateway->server(), gwLogin));
    Bytes expectLogin(79, 0);
    expectLogin[0] = 0x16;
    expectLogin[1] = 0x27;
    put32(expectLogin, 2, static_cast<uint32_t>(clock));
    put32(expectLogin, 6, 1001);
    expectLogin[10] = 1;
    put32(expectLogin, 11, 2002);
    putText(expectLogin, 15, "player");
    putText(expectLogin, 63, "secret-pw");
    EXPECT_TRUE(sameCommand(gwLogin, expectLogin));
}

TEST_F(LoopbackLogin, ProtobufRequestsAndRepliesTravelUnderTheSessionKey)
{
    std::string error;
    ASSERT_TRUE(gateway->loadProtoReplies(std::string(KAV_SOURCE_DIR) +
                                              "/tools/testserver/fixtures/proto_replies.txt",
                                          &error))
        << error;
    int lists = 0;
    std::string name;
    handler->msg_dispatcher().func_reg<corps::RetCorpsList>([&](const corps::RetCorpsList& msg) {
        ++lists;
        name = msg.list(0).name();
    });
    loginToGame();

    EXPECT_TRUE(handler->send_protomsg(corps::ReqCorpsInfo()));
    ASSERT_TRUE(pumpUntil([&] { return lists == 1; }));
    EXPECT_EQ(name, "铁血军团");
    // The answer took back the request's count.
    ASSERT_TRUE(pumpUntil([this] { return handler->getCmdCounter() == 0 && !world.loadingShown; }));
}

TEST_F(LoopbackLogin, RequestsKeptWhileTheGatewayIsGoneArriveOnceInOrderAfterTheReconnect)
{
    setConfig(1, 0, 3, {{"127.0.0.1", login->port()}});
    loginToGame();
    TestServer& gw = gateway->server();
    // Drain what the login left at the gateway.
    for (TestServer::Received r; gw.receiveCommand(r, 300);) {
    }

    std::vector<uint32_t> sent, kept;
    auto request = [&](uint32_t seq) {
        Bytes cmd = header(10084, 10);
        put32(cmd, 6, seq);
        (handler->sendcmd(cmd.data(), 10) ? sent : kept).push_back(seq);
    };
    uint32_t seq = 0;
    for (; seq < 5; ++seq) {
        request(seq);
        handler->pump();
    }
    gateway->dropAll();
    // Keep sending while the loss makes its way to the client.
    ASSERT_TRUE(pumpUntil([&] {
        request(seq++);
        return GameState::instance()->isReconnecting();
    }));
    EXPECT_EQ(phase(), GameState::STATE_FLDONE);
    for (int i = 0; i < 5; ++i)
        request(seq++);
    ASSERT_GE(kept.size(), 5u);
    EXPECT_EQ(handler->getCmdQueue().size(), kept.size());

    // The pause after the loss, then the gateway again.
    EXPECT_TRUE(runTask("connect_to_gateway"));
    EXPECT_TRUE(queued("connect_to_gateway"));
    clock += 2;
    ASSERT_TRUE(runTask("connect_to_gateway"));
    ASSERT_TRUE(pumpUntil([this] { return phase() == GameState::STATE_GAME; }));
    EXPECT_EQ(reconnections, 1);
    EXPECT_FALSE(GameState::instance()->isReconnecting());
    EXPECT_TRUE(handler->getCmdQueue().empty());

    // Every kept request, once, in order; each sent one at most once, before.
    std::vector<uint32_t> arrived;
    TestServer::Received r;
    // The last kept request comes last of all.
    while ((arrived.empty() || arrived.back() != kept.back()) && gw.receiveCommand(r, kWaitMs)) {
        if (r.bytes.size() >= 10 && r.bytes[0] == 0x64 && r.bytes[1] == 0x27) {
            uint32_t v;
            std::memcpy(&v, r.bytes.data() + 6, 4);
            arrived.push_back(v);
        }
    }
    std::vector<uint32_t> afterReconnect(arrived.end() - std::min(arrived.size(), kept.size()), arrived.end());
    EXPECT_EQ(afterReconnect, kept);
    std::vector<uint32_t> before(arrived.begin(), arrived.end() - afterReconnect.size());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(before[i], sent[i]);
}

TEST_F(LoopbackLogin, AStalledGatewayMakesTheWatchdogCloseTheLinkAndOfferTheRetry)
{
    loginToGame();
    gateway->stallAll(true);
    Bytes cmd = header(10084, 6);
    EXPECT_TRUE(handler->sendcmd(cmd.data(), 6));
    for (int i = 0; i < FlCmdHandler::WATCHDOG_FRAMES && world.reminders.empty(); ++i)
        handler->pump();
    EXPECT_EQ(world.reminders, std::vector<int>{42});
    EXPECT_EQ(phase(), GameState::STATE_FLDONE);
    EXPECT_TRUE(GameState::instance()->isReconnecting());
    EXPECT_TRUE(GameState::instance()->isTimeout());
    EXPECT_EQ(handler->getCmdCounter(), 1); // kept for the reconnection
    EXPECT_FALSE(queued("connect_to_gateway")); // the retry starts it
}

TEST_F(LoopbackLogin, AGatewayLostInGameThatStaysUnreachableOffersTheRetryWhichGetsBackIn)
{
    setConfig(0, 0, 5, {{"127.0.0.1", login->port()}});
    loginToGame();
    ASSERT_FALSE(world.loadingShown);
    ASSERT_EQ(handler->getCmdCounter(), 0);

    // The gateway goes away while nothing is awaited; its five reconnects all fail.
    const unsigned short port = gateway->port();
    gateway->stop();
    ASSERT_TRUE(pumpUntil([] { return GameState::instance()->isReconnecting(); }));
    clock += 1; // past the pause after the loss
    ASSERT_TRUE(runTask("connect_to_gateway"));
    int failures = 0;
    for (const std::string& line : logLines())
        failures += line.find("连接网关失败") != std::string::npos;
    EXPECT_EQ(failures, 5);
    EXPECT_FALSE(queued("connect_to_gateway"));

    // The next frame says so: the waiting screen in its failed face, with the retry.
    handler->pump();
    EXPECT_TRUE(world.loadingShown);
    EXPECT_TRUE(GameState::instance()->isTimeout());
    EXPECT_GE(world.refreshes, 1);
    EXPECT_EQ(phase(), GameState::STATE_FLDONE);
    for (int i = 0; i < FlCmdHandler::WATCHDOG_FRAMES; ++i)
        handler->pump();
    EXPECT_TRUE(world.loadingShown); // it stays until the player acts
    EXPECT_TRUE(world.reminders.empty());

    // The gateway is back; the retry (as the loading screen's button does it in phase 2).
    ASSERT_TRUE(startGateway(port));
    GameState::instance()->setTimeout(false);
    handler->queueGatewayConnect();
    ASSERT_TRUE(runTask("connect_to_gateway"));
    ASSERT_TRUE(pumpUntil([this] { return phase() == GameState::STATE_GAME && !world.loadingShown; }));
    EXPECT_EQ(reconnections, 1);
    EXPECT_FALSE(GameState::instance()->isTimeout());
}

TEST_F(LoopbackLogin, AGatewayRefusalFloatsItsTextAndLeadsBackToTheLoginServers)
{
    gateway->setRefusal(8);
    handler->thirdPlatConnect();
    ASSERT_TRUE(runTask("connect_to_flserver"));
    ASSERT_TRUE(pumpUntil([this] { return queued("connect_to_gateway"); }));
    ASSERT_TRUE(runTask("connect_to_gateway"));
    ASSERT_TRUE(pumpUntil([this] { return queued("connect_to_flserver"); }));
    EXPECT_EQ(world.texts, std::vector<std::string>{"网关服务器未开"});
    EXPECT_EQ(phase(), GameState::STATE_NONE);
}

TEST_F(LoopbackLogin, MalformedLoginAnswersAreDroppedAndTheClientWaits)
{
    const LoginServer::Fault faults[] = {
        LoginServer::Fault::SHORT_REPLY, LoginServer::Fault::BAD_KEY_OFFSET,
        LoginServer::Fault::UNTERMINATED_ADDRESS, LoginServer::Fault::NOT_IPV4};
    for (LoginServer::Fault fault : faults) {
        login->setFault(fault);
        resetGameState();
        createHandler();
        const int answered = login->logins();
        handler->thirdPlatConnect();
        world.loadingShown = false; // keeps the watchdog out of this test
        logLines().clear();
        ASSERT_TRUE(runTask("connect_to_flserver"));
        ASSERT_TRUE(pumpUntil([&] { return login->logins() > answered && logHas("dropped"); }));
        for (int i = 0; i < 10; ++i)
            handler->pump();
        EXPECT_EQ(phase(), GameState::STATE_FLSERVER);
        EXPECT_FALSE(handler->isGatewayKnown());
        EXPECT_FALSE(queued("connect_to_gateway"));
    }
}

TEST_F(LoopbackLogin, MalformedGameCommandsAreDroppedWithoutHarm)
{
    loginToGame();
    const int conn = gateway->loggedIn().at(0);
    TestServer& gw = gateway->server();
    // 10001 whose count claims more than arrived, then one that is fine.
    Bytes lying(43 + 4, 0);
    lying[0] = 0x11;
    lying[1] = 0x27;
    putText(lying, 6, "corps.RetCorpsList");
    put32(lying, 39, 1000);
    ASSERT_TRUE(gw.sendCommand(conn, lying.data(), lying.size()));
    Bytes tooShortTime = {2, 1, 0, 0};
    ASSERT_TRUE(gw.sendCommand(conn, tooShortTime.data(), tooShortTime.size()));
    Bytes marker = header(10150, 6);
    ASSERT_TRUE(gw.sendCommand(conn, marker.data(), marker.size()));
    logLines().clear();
    ASSERT_TRUE(pumpUntil([] { return logHas("server message: 10150"); }));
    EXPECT_TRUE(handler->connected());
    EXPECT_EQ(phase(), GameState::STATE_GAME);
}

TEST_F(LoopbackLogin, TheBattlesFightDataCheckReachesTheGatewayWhichChecksItsLength)
{
    loginToGame();
    msg::check_fight_data_list list;
    list.set_speedup_times(2);
    list.set_fight_time(30016);
    msg::check_fight_data* hero = list.add_fight_data_list();
    hero->set_hero_thisid(90001);
    hero->set_max_attack(321);
    hero->set_attack_times(12);
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(BattleScene::packCheckFightData(list, bytes));
    ASSERT_TRUE(handler->sendcmd(bytes.data(), static_cast<int>(bytes.size())));
    // A length field past the command's end is dropped by the gateway with a log line.
    std::vector<unsigned char> lying = bytes;
    lying[6] = static_cast<unsigned char>(lying[6] + 40);
    ASSERT_TRUE(handler->sendcmd(lying.data(), static_cast<int>(lying.size())));
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    while ((gateway->fightDataChecks() < 1 || gateway->badFightDataChecks() < 1) &&
           std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(1, gateway->fightDataChecks());
    EXPECT_EQ(1, gateway->badFightDataChecks());
    EXPECT_EQ("speedup 2 time 30016 heroes 90001/321/12", gateway->lastFightData());
    // The automatic placement's cost beside it: taken without a reply, logged decoded.
    const std::vector<unsigned char> cost = BattleScene::packAutoBattleCost();
    ASSERT_TRUE(handler->sendcmd(cost.data(), static_cast<int>(cost.size())));
    const auto costEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    while (gateway->placementCosts() < 1 && std::chrono::steady_clock::now() < costEnd)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(1, gateway->placementCosts());
    EXPECT_EQ("kind 2 flag 1 diamonds 10", gateway->lastPlacementCost());
    EXPECT_TRUE(handler->connected());
}

} // namespace
