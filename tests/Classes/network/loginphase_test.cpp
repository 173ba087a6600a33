// The login phases without a network: the login server's replies, the
// per-frame update with its watchdog, the reactions to a closed link, the
// send operation's offline queue and the gateway task's timing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCFileUtils.h"
#include "NetFixture.h"
#include "gameconfig.h"

namespace {

using namespace nettest;

// Builds a login-server reply that names a gateway; the key area is filled with 1, 2, 3 and so on,
// so key byte j taken at offset o reads o + j + 1, and each test can tell from one byte which
// offset the parser used.
Cmd::stFlGatewayInfoCmd gatewayInfo(const char* ip, uint16_t port, uint8_t keyOffset)
{
    Cmd::stFlGatewayInfoCmd c = Cmd::makeCmd<Cmd::stFlGatewayInfoCmd>();
    c.loginIdA = 0x11223344;
    c.loginIdB = 0x55667788;
    Cmd::copyText(c.pstrIP, ip);
    c.wdPort = port;
    for (int i = 0; i < Cmd::stFlGatewayInfoCmd::KEY_AREA; ++i)
        c.keyArea[i] = static_cast<unsigned char>(i + 1);
    c.keyOffset = keyOffset;
    return c;
}

// A login refusal that carries a single reason byte; the tests below feed it different reasons to
// reach each branch of the refusal handling.
Bytes refusal(uint8_t reason)
{
    Cmd::stFlLoginFailedCmd c = Cmd::makeCmd<Cmd::stFlLoginFailedCmd>();
    c.reason = reason;
    return bytesOf(c);
}

class LoginPhase : public NetFixture {
};

TEST_F(LoginPhase, TheGatewayAnswerIsStoredAndPhase2AppliesOnTheNextFrame)
{
    // A gateway answer is only accepted in the login-server phase, so every parse below first sets
    // that phase.
    setPhase(GameState::STATE_FLSERVER);
    const Bytes reply = bytesOf(gatewayInfo("127.0.0.1", 17100, 10));
    EXPECT_TRUE(parse(reply));
    // Parsing only stores the answer; the phase change waits for the frame's update.
    EXPECT_EQ(phase(), GameState::STATE_FLSERVER);
    handler->update();
    EXPECT_EQ(phase(), GameState::STATE_FLDONE);
    EXPECT_TRUE(logHas("flserver disconnect"));

    const FlCmdHandler::GatewayInfo info = handler->getGatewayInfo();
    EXPECT_EQ(info.loginIdA, 0x11223344u);
    EXPECT_EQ(info.loginIdB, 0x55667788u);
    EXPECT_EQ(info.address, "127.0.0.1");
    EXPECT_EQ(info.port, 17100);
    // Offset 10: the key is bytes 42..49 of the reply.
    EXPECT_EQ(Bytes(info.sessionKey, info.sessionKey + 8), Bytes(reply.begin() + 42, reply.begin() + 50));
    EXPECT_TRUE(handler->isGatewayKnown());
}

// Each case must make parse fail, leave the phase at the login server after a frame, leave no
// gateway known and log a line containing "dropped".
TEST_F(LoginPhase, MalformedGatewayAnswersAreDroppedWithALogLine)
{
    struct Case {
        const char* what;
        Bytes reply;
    };
    std::vector<Case> cases;
    Bytes shortReply = bytesOf(gatewayInfo("127.0.0.1", 1, 0));
    // Sixty bytes stop the reply inside the key area, which the existing comment above places from
    // byte 32 on.
    shortReply.resize(60);
    cases.push_back({"cut before the key", shortReply});
    Bytes noOffset = bytesOf(gatewayInfo("127.0.0.1", 1, 0));
    // The key offset is the reply's last byte, so removing one byte removes only it.
    noOffset.pop_back();
    cases.push_back({"without its key offset", noOffset});
    cases.push_back({"key offset past the key area", bytesOf(gatewayInfo("127.0.0.1", 1, 51))});
    cases.push_back({"key offset 255", bytesOf(gatewayInfo("127.0.0.1", 1, 255))});
    Bytes unterminated = bytesOf(gatewayInfo("127.0.0.1", 1, 0));
    // Sixteen digits over the address field leave it with no terminating zero.
    std::memcpy(unterminated.data() + 14, "1111111111111111", 16);
    cases.push_back({"address without terminator", unterminated});
    cases.push_back({"address not dotted IPv4", bytesOf(gatewayInfo("gw.example", 1, 0))});
    cases.push_back({"address with a trailing part", bytesOf(gatewayInfo("1.2.3.4;rm", 1, 0))});

    // Phase and log are reset on every pass, so a line left by an earlier case cannot satisfy this
    // one's check.
    for (const Case& c : cases) {
        setPhase(GameState::STATE_FLSERVER);
        logLines().clear();
        EXPECT_FALSE(parse(c.reply)) << c.what;
        handler->update();
        EXPECT_EQ(phase(), GameState::STATE_FLSERVER) << c.what;
        EXPECT_FALSE(handler->isGatewayKnown()) << c.what;
        EXPECT_TRUE(logHas("dropped")) << c.what;
    }
    // The largest offset that keeps the key in its area is taken.
    EXPECT_TRUE(parse(bytesOf(gatewayInfo("10.0.0.1", 1, 50))));
    // With offset 50, key byte 7 is area byte 57, which holds 57 + 1 = 58.
    EXPECT_EQ(handler->getGatewayInfo().sessionKey[7], 58);
}

TEST_F(LoginPhase, RefusalsShowTheirReasonAndCloseTheLinkOnTheNextFrame)
{
    setPhase(GameState::STATE_FLSERVER);
    // The loading screen is set as shown so the test can check that a refusal hides it.
    world.loadingShown = true;
    EXPECT_TRUE(parse(refusal(4)));
    EXPECT_FALSE(world.loadingShown);
    EXPECT_EQ(world.loginViews, 1);

    // Reason 9 has its own text; 35 and 255 both fall back to the same unknown-error text, and
    // only the first refusal opened the login view.
    EXPECT_TRUE(parse(refusal(9)));
    EXPECT_TRUE(parse(refusal(35)));
    EXPECT_TRUE(parse(refusal(255)));
    EXPECT_EQ(world.texts, (std::vector<std::string>{"用户满", "未知错误", "未知错误"}));
    EXPECT_TRUE(logHas("FLServer登陆失败.....原因:9,用户满"));

    world.loadingShown = true;
    // Reason 1 shows a message box instead of a floating text and leaves an OK callback behind.
    EXPECT_TRUE(parse(refusal(1)));
    EXPECT_FALSE(world.loadingShown);
    EXPECT_EQ(world.boxes, (std::vector<std::string>{"版本错误_是否下载最新版本?"}));
    EXPECT_TRUE(static_cast<bool>(world.boxOk));

    logLines().clear();
    // Each refusal also asks for the link to close, which only happens on the next update.
    handler->update();
    EXPECT_TRUE(logHas("flserver disconnect"));

    // Replies the login-server parser does not know.
    Bytes other = refusal(1);
    // Changing either of the first two header bytes gives a command the login-server parser
    // rejects, as does a header with no reason byte after it.
    other[1] = 5;
    EXPECT_FALSE(parse(other));
    other = refusal(1);
    other[0] = 103;
    EXPECT_FALSE(parse(other));
    EXPECT_FALSE(parse(header(Cmd::flCmdId(3), 6))); // no reason byte
}

TEST_F(LoginPhase, TheVersionBoxOpensTheChannelsDownloadLinkWhenThereIsOne)
{
    cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
    files->setDefaultResourceRootPath(std::string(KAV_SOURCE_DIR) + "/Resources/");
    gameconfig::destroyInstance();
    // Dropping and reloading the singleton makes the download link come from the sample
    // configuration under the source tree.
    gameconfig::getInstance(); // loads the sample configuration
    setPhase(GameState::STATE_FLSERVER);
    ASSERT_TRUE(parse(refusal(1)));
    ASSERT_TRUE(static_cast<bool>(world.boxOk));
    world.boxOk();
    EXPECT_EQ(world.urls, (std::vector<std::string>{"http://127.0.0.1:18080/download/index.html"}));

    // Once the channel's link is erased, OK opens nothing more and only logs the missing key.
    config::dod().url.erase(config::var("kavir_ios_appdownload"));
    handler->onMessageBoxClickOK();
    EXPECT_EQ(world.urls.size(), 1u);
    EXPECT_TRUE(logHas("no download link \"kavir_ios_appdownload\""));
    // The configuration and resource root are put back so later tests do not read the sample
    // configuration.
    gameconfig::destroyInstance();
    files->setDefaultResourceRootPath("");
}

TEST_F(LoginPhase, TheWatchdogGivesUpOnThe500thCountedFrame)
{
    // In the game phase the watchdog keeps the awaited count of 4 and marks a reconnection; in the
    // login-server phase it clears the count and does not.
    struct Case {
        GameState::State phase;
        int userStatus;
        bool reconnecting;
        int counterAfter;
    } cases[] = {
        {GameState::STATE_GAME, 0, true, 4},
        {GameState::STATE_FLSERVER, 1, false, 0},
    };
    for (const Case& c : cases) {
        resetGameState();
        setPhase(c.phase);
        world.reminders.clear();
        world.userStatus = c.userStatus;
        world.battleEnds = 0;
        handler->setCmdCounter(4);
        // 499 frames stay under the limit: nothing is reminded and no timeout is set yet.
        for (int i = 0; i < 499; ++i)
            handler->update();
        EXPECT_EQ(handler->getWatchdogFrames(), 499);
        EXPECT_TRUE(world.reminders.empty());
        EXPECT_FALSE(GameState::instance()->isTimeout());

        const int refreshes = world.refreshes;
        // The 500th frame fires it: one reminder, timeout set, the loading screen refreshed once,
        // and a battle ended only when the user status was 1, after which that status is 0.
        handler->update();
        EXPECT_EQ(world.reminders, std::vector<int>{42}) << c.phase;
        EXPECT_EQ(GameState::instance()->isReconnecting(), c.reconnecting) << c.phase;
        EXPECT_EQ(handler->getCmdCounter(), c.counterAfter) << c.phase;
        EXPECT_TRUE(GameState::instance()->isTimeout());
        EXPECT_EQ(world.refreshes, refreshes + 1); // the loading screen turned to its retry view
        EXPECT_EQ(world.battleEnds, c.userStatus);
        EXPECT_EQ(world.userStatus, 0);
        EXPECT_TRUE(logHas("连接超时 cmdCounter:"));
        // The frame after the timeout finds the watchdog counter back at zero.
        handler->update();
        EXPECT_EQ(handler->getWatchdogFrames(), 0);
    }
}

TEST_F(LoginPhase, TheWatchdogCountsOnlyWhileTheLoadingScreenWaits)
{
    setPhase(GameState::STATE_GATEWAY);
    // With the loading screen hidden, frames are not counted at all.
    handler->update();
    EXPECT_EQ(handler->getWatchdogFrames(), 0); // hidden

    world.loadingShown = true;
    handler->update();
    handler->update();
    EXPECT_EQ(handler->getWatchdogFrames(), 2);
    // A non-zero payment result on a frame sets the count back to zero, and a frame with the
    // timeout already set counts nothing.
    world.payResult = 1;
    handler->update();
    EXPECT_EQ(handler->getWatchdogFrames(), 0); // a payment restarts it
    world.payResult = 0;
    GameState::instance()->setTimeout(true);
    handler->update();
    EXPECT_EQ(handler->getWatchdogFrames(), 0);
}

TEST_F(LoginPhase, InGameWithNothingAwaitedTheNextFrameHidesTheLoadingScreen)
{
    setPhase(GameState::STATE_GAME);
    world.loadingShown = true;
    // One awaited reply keeps the loading screen up; at zero the next frame hides it without
    // setting a timeout.
    handler->setCmdCounter(1);
    handler->update();
    EXPECT_TRUE(world.loadingShown);
    handler->setCmdCounter(0);
    handler->update();
    EXPECT_FALSE(world.loadingShown);
    EXPECT_FALSE(GameState::instance()->isTimeout());
}

TEST_F(LoginPhase, WorkerRequestsApplyOnTheNextFrameOnly)
{
    // set_state only records a request; phase is unchanged until update, the later of two requests
    // is the one applied, and it is not applied again on the frame after.
    handler->set_state(GameState::STATE_GATEWAY);
    EXPECT_EQ(phase(), GameState::STATE_NONE);
    handler->set_state(GameState::STATE_FLSERVER); // a later request wins
    handler->update();
    EXPECT_EQ(phase(), GameState::STATE_FLSERVER);
    setPhase(GameState::STATE_FLDONE);
    handler->update();
    EXPECT_EQ(phase(), GameState::STATE_FLDONE); // applied once
}

TEST_F(LoginPhase, AClosedLinkLeadsOnByThePhaseItHappenedIn)
{
    // Each row gives the phase and side of the close, then the phase after it, the task queued,
    // the reconnect flag, whether the loss time was stamped now, and whether the loading screen
    // shows; for instance a remote close in the gateway phase goes back to no phase and queues the
    // login-server connect.
    enum { NONE, FL, GATEWAY };
    struct Row {
        GameState::State before;
        bool remote;
        GameState::State after;
        int task;
        bool reconnecting;
        bool lossNow;
        bool loading;
    } rows[] = {
        {GameState::STATE_NONE, false, GameState::STATE_NONE, NONE, false, false, false},
        {GameState::STATE_NONE, true, GameState::STATE_NONE, NONE, false, false, false},
        {GameState::STATE_FLSERVER, false, GameState::STATE_NONE, NONE, false, false, false},
        {GameState::STATE_FLSERVER, true, GameState::STATE_NONE, NONE, false, false, false},
        {GameState::STATE_FLDONE, false, GameState::STATE_FLDONE, GATEWAY, false, false, false},
        {GameState::STATE_FLDONE, true, GameState::STATE_FLDONE, GATEWAY, false, false, true},
        {GameState::STATE_GATEWAY, false, GameState::STATE_FLDONE, NONE, false, true, false},
        {GameState::STATE_GATEWAY, true, GameState::STATE_NONE, FL, false, false, false},
        {GameState::STATE_UNUSED, false, GameState::STATE_UNUSED, NONE, false, false, false},
        {GameState::STATE_UNUSED, true, GameState::STATE_UNUSED, NONE, false, false, false},
        {GameState::STATE_GAME, false, GameState::STATE_FLDONE, NONE, false, true, false},
        {GameState::STATE_GAME, true, GameState::STATE_FLDONE, GATEWAY, true, true, false},
    };
    for (const Row& r : rows) {
        // State, tasks and handler are made fresh for each row so one row's queued task or flag
        // cannot leak into the next.
        resetGameState();
        tasks.clear();
        world.loadingShown = false;
        createHandler();
        // A known clock value lets the row check whether the loss time was set to exactly this
        // moment.
        clock = 2000000;
        setPhase(r.before);
        if (r.remote)
            handler->on_remote_disconnect();
        else
            handler->on_local_disconnect();
        const std::string row = std::to_string(r.before) + (r.remote ? " remote" : " local");
        EXPECT_EQ(phase(), r.after) << row;
        EXPECT_EQ(queued("connect_to_flserver"), r.task == FL) << row;
        EXPECT_EQ(queued("connect_to_gateway"), r.task == GATEWAY) << row;
        EXPECT_EQ(GameState::instance()->isReconnecting(), r.reconnecting) << row;
        EXPECT_EQ(handler->getLastLossTime() == clock, r.lossNow) << row;
        EXPECT_EQ(world.loadingShown, r.loading) << row;
    }
}

TEST_F(LoginPhase, ALoginFromTheLoginScreenStartsAtTheLoginServers)
{
    setPhase(GameState::STATE_GAME);
    // Starting a login from the game resets the phase to none, shows the loading screen and queues
    // the login-server connect.
    handler->thirdPlatConnect();
    EXPECT_EQ(phase(), GameState::STATE_NONE);
    EXPECT_TRUE(world.loadingShown);
    EXPECT_TRUE(queued("connect_to_flserver"));
    // The gateway login of this login does not wait for the pause.
    EXPECT_EQ(handler->getLastLossTime(), clock - 5 - 1);
}

TEST_F(LoginPhase, SendsWhileDownAreKeptInOrderAndStartOneReconnect)
{
    world.userStatus = 0;
    Bytes a = header(10084, 6), b = header(10086, 10);
    b[9] = 0x5A;
    // Both sends fail while no link is up, yet each is counted as awaited and kept; the second one
    // only queues no further connect, so one task exists.
    EXPECT_FALSE(handler->sendcmd(a.data(), static_cast<int>(a.size())));
    EXPECT_FALSE(handler->sendcmd(b.data(), static_cast<int>(b.size())));
    EXPECT_EQ(handler->getCmdCounter(), 2);
    EXPECT_TRUE(world.loadingShown);
    EXPECT_EQ(phase(), GameState::STATE_NONE);
    EXPECT_EQ(taskOrder, std::vector<std::string>{"connect_to_flserver"});
    ASSERT_EQ(handler->getCmdQueue().size(), 2u);
    // The queue keeps each command's bytes exactly as given, in the order sent.
    EXPECT_EQ(handler->getCmdQueue().commands()[0], a);
    EXPECT_EQ(handler->getCmdQueue().commands()[1], b);

    // 10108 is counted and reconnects, but is not kept.
    Bytes fail = header(10108, 6);
    EXPECT_FALSE(handler->sendcmd(fail.data(), 6));
    EXPECT_EQ(handler->getCmdCounter(), 3);
    EXPECT_EQ(handler->getCmdQueue().size(), 2u);

    // With a gateway known the reconnect goes to the gateway.
    setPhase(GameState::STATE_FLSERVER);
    // Parsing a gateway answer in the login-server phase makes the gateway known, so the next
    // reconnect is queued for the gateway.
    ASSERT_TRUE(parse(bytesOf(gatewayInfo("127.0.0.1", 9, 0))));
    setPhase(GameState::STATE_FLDONE);
    EXPECT_FALSE(handler->sendcmd(a.data(), 6));
    EXPECT_TRUE(queued("connect_to_gateway"));
    EXPECT_EQ(phase(), GameState::STATE_FLDONE);

    // In a battle the waiting screen stays away.
    world.loadingShown = false;
    world.userStatus = 1;
    // User status 1 sends and keeps the command but leaves the waiting screen hidden.
    EXPECT_FALSE(handler->sendcmd(a.data(), 6));
    EXPECT_FALSE(world.loadingShown);

    // Nothing shorter than a header, nothing longer than a command.
    EXPECT_FALSE(handler->sendcmd(a.data(), 5));
    EXPECT_FALSE(handler->sendcmd(nullptr, 6));
    // The queue holds a, b, a and a again: the 10108 command, the five-byte one and the null one
    // were not kept.
    EXPECT_EQ(handler->getCmdQueue().size(), 4u);
}

// A link that is lost between the send's check and its queueing: the first
// checks still see it up, as a frame can while the receive thread closes it.
struct LinkLostMidSend : CmdHandler {
    // Number of connected() calls still answering true before the real state is reported.
    int staleChecks = 0;
    bool connected() override
    {
        if (staleChecks > 0) {
            --staleChecks;
            return true;
        }
        return CmdHandler::connected();
    }
};

TEST_F(LoginPhase, ARequestWhoseLinkGoesMidSendIsKeptLikeOneMadeWhileDown)
{
    createHandler<LinkLostMidSend>();
    LinkLostMidSend& h = static_cast<LinkLostMidSend&>(*handler);
    setPhase(GameState::STATE_GAME);
    Bytes a = header(10084, 8);
    a[7] = 0x42;
    // One stale check lets the send pass its first test and then find the link down when it tries
    // to send.
    h.staleChecks = 1;
    EXPECT_FALSE(h.sendcmd(a.data(), 8));
    ASSERT_EQ(h.getCmdQueue().size(), 1u);
    EXPECT_EQ(h.getCmdQueue().commands()[0], a); // unstamped, as the caller gave it
    EXPECT_EQ(h.getCmdCounter(), 1);
    EXPECT_TRUE(queued("connect_to_flserver"));
}

TEST_F(LoginPhase, RequestsBeyondTheRingWaitInItsOverflowWithALogLine)
{
    Bytes cmd = header(10084, 8);
    for (unsigned i = 0; i < 1100; ++i) {
        // The index goes into bytes 6 and 7, so the order lambda can read back each command's
        // place.
        std::memcpy(cmd.data() + 6, &i, 2);
        handler->sendcmd(cmd.data(), 8);
    }
    ASSERT_EQ(handler->getCmdQueue().size(), 1100u);
    // 1100 commands with 76 in overflow leave 1024 in the ring.
    EXPECT_EQ(handler->getCmdQueue().overflowSize(), 76u);
    EXPECT_EQ(handler->getCmdCounter(), 1100);
    EXPECT_TRUE(logHas("wait for a second replay"));
    auto order = [this]() {
        std::vector<unsigned> seen;
        for (const Bytes& c : handler->getCmdQueue().commands())
            seen.push_back(unsigned(c[6]) | unsigned(c[7]) << 8);
        return seen;
    };
    std::vector<unsigned> all(1100);
    for (unsigned i = 0; i < 1100; ++i)
        all[i] = i;
    EXPECT_EQ(order(), all);

    // A replay while still down keeps every copy, in order; the 76 it cannot
    // send are no longer awaited.
    handler->send_cache_cmd();
    EXPECT_EQ(order(), all);
    // The replay keeps all 1100 but stops awaiting the 76 it could not send: 1100 − 76 = 1024.
    EXPECT_EQ(handler->getCmdCounter(), 1024);

    // A fresh login drops them all, and with them what was awaited of them.
    handler->setCmdCounter(1030);
    // Dropping takes back the 1024 still awaited: 1030 − 1024 = 6.
    handler->drop_cache_cmd();
    EXPECT_TRUE(handler->getCmdQueue().empty());
    EXPECT_EQ(handler->getCmdCounter(), 6);
}

TEST_F(LoginPhase, TheGatewayTaskWaitsOutThePauseAfterALoss)
{
    // A gateway on a port where nothing listens.
    setPhase(GameState::STATE_FLSERVER);
    ASSERT_TRUE(parse(bytesOf(gatewayInfo("127.0.0.1", 1, 0))));
    setPhase(GameState::STATE_GAME);
    clock = 5000;
    // A local close in the game phase stamps the loss time that the gateway task later checks
    // against.
    handler->on_local_disconnect(); // loss at t = 5000, phase 2
    handler->queueGatewayConnect();

    clock = 5005;
    logLines().clear();
    // Five units after the loss the task still runs but makes no attempt and asks to be queued
    // again.
    EXPECT_TRUE(runTask("connect_to_gateway"));
    EXPECT_TRUE(queued("connect_to_gateway")); // ran, answered false: again later
    EXPECT_FALSE(logHas("连接网关失败"));

    setConfig(5, 2, 3);
    clock = 5006;
    // With the new configuration one run makes three failed attempts, each logged with a 2-second
    // wait, and sleeps 6 in total before it stops queuing itself.
    EXPECT_TRUE(runTask("connect_to_gateway"));
    EXPECT_FALSE(queued("connect_to_gateway"));
    int failures = 0;
    for (const std::string& line : logLines())
        failures += line.find("连接网关失败,等待2秒后重新连接") != std::string::npos;
    EXPECT_EQ(failures, 3);
    EXPECT_EQ(slept, 6u);

    // maxcount 0: no attempt at all.
    setConfig(0, 2, 0);
    logLines().clear();
    // With maxcount 0 the task runs and returns without a single attempt or failure line.
    handler->queueGatewayConnect();
    EXPECT_TRUE(runTask("connect_to_gateway"));
    EXPECT_FALSE(logHas("连接网关失败"));
}

} // namespace
