// Start-up: the design resolution, the order of the singletons, the first scene reaching the
// login screen, and pausing and resuming by the decision table (fakes of the session).
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "CCEGLView.h"
#include "CCLuaEngine.h"
#include "CmdHandler.h"
#include "GlobleSession.h"
#include "MainCharacter.h"
#include "MainModule.h"
#include "WorkerThread.h"
#include "basedatamanager.h"
#include "client_launch.h"
#include "cocos2d.h"
#include "gameconfig.h"
#include "log_capture.h"
#include "update_site.h"

using namespace cocos2d;

namespace {

typedef kavtest::ClientLaunchTest ShellTest;

// Each case gives a window size and the design the game should pick for it. The ratios beside the
// rows are height over width, and the expected types follow the nearer of 960/640 = 1.5 and
// 1136/640 = 1.775. So 768x1024 (1.333, off by 0.167 against 0.442) gets type 1, and 1080x2340
// (2.17, beyond both) gets type 2.
TEST(AppDelegate, DesignResolutionByWindowSize)
{
    const struct {
        float w, h;
        int type;
        float dw, dh;
    } cases[] = {
        {640, 960, 1, 640, 960},
        {640, 1136, 2, 640, 1136},
        {768, 1024, 1, 640, 960},   // r 1.333
        {750, 1334, 2, 640, 1136},  // r 1.779
        {1242, 2208, 2, 640, 1136}, // r 1.778
        {320, 480, 1, 640, 960},    // r 1.5
        // (No window size gives an exact tie of the two distances in single precision.)
        {1080, 2340, 2, 640, 1136}, // r 2.17
        {960, 640, 1, 640, 960},    // landscape
    };
    // Streaming the window size into each expectation names the failing row, since all the rows
    // share one loop.
    for (const auto& c : cases) {
        AppDelegate::DesignResolution d = AppDelegate::chooseDesignResolution(c.w, c.h);
        EXPECT_EQ(c.type, d.screenType) << c.w << "x" << c.h;
        EXPECT_EQ(c.dw, d.width) << c.w << "x" << c.h;
        EXPECT_EQ(c.dh, d.height) << c.w << "x" << c.h;
    }
}

// What the session fakes saw.
struct FakeSession {
    // Returned by the phase hook and overwritten by setPhase. The tests also set it directly
    // between the background and foreground calls.
    int phase = 0;
    bool pay = false;
    bool gateway = false;
    // Only the hooks with side effects append here, in call order. The query hooks (phase,
    // payPending, gatewayKnown) leave no trace.
    std::vector<std::string> calls;

    // Every lambda captures this, so the FakeSession must outlive the returned Session and any
    // AppDelegate holding it. Each test keeps both in the same scope.
    AppDelegate::Session make()
    {
        AppDelegate::Session s;
        s.phase = [this] { return phase; };
        // Recorded as phase plus the number, so setPhase(0) appears as phase0 in the expected
        // strings.
        s.setPhase = [this](int p) {
            phase = p;
            calls.push_back("phase" + std::to_string(p));
        };
        s.payPending = [this] { return pay; };
        s.disconnect = [this] { calls.push_back("disconnect"); };
        s.gatewayKnown = [this] { return gateway; };
        s.setReconnecting = [this] { calls.push_back("reconnecting"); };
        s.queueGatewayConnect = [this] { calls.push_back("connect_to_gateway"); };
        s.queueFlServerConnect = [this] { calls.push_back("connect_to_flserver"); };
        return s;
    }
    // Joins with single spaces and no leading space, so a row with no calls gives the empty string
    // that the quiet rows expect.
    std::string joined() const
    {
        std::string out;
        for (const std::string& c : calls) out += (out.empty() ? "" : " ") + c;
        return out;
    }
};

TEST_F(ShellTest, BackgroundAndForegroundFollowTheDecisionTable)
{
    // Each row sets the GlobleSession flags and the fake's answers. It then gives whether entering
    // the background stops the display, and the session calls expected each way.
    const struct {
        const char* what;
        bool channelLogin, video, inGame, pay, gateway;
        int phase;
        bool displayStoppedInBackground;
        const char* background; // session calls on the way out
        const char* foreground; // and on the way back
    } rows[] = {
        {"channel login view in front", true, false, true, false, false, 2, false, "", ""},
        {"video playing", false, true, true, false, false, 5, true, "", ""},
        {"login screen (phase 0)", false, false, false, false, false, 0, true, "", ""},
        {"idle phase in game", false, false, true, false, false, 0, true, "",
         "reconnecting phase0 connect_to_flserver"},
        {"payment finishing", false, false, true, true, true, 5, true, "", ""},
        {"in game, gateway known", false, false, true, false, true, 5, true, "disconnect",
         "reconnecting connect_to_gateway"},
        {"in game, no gateway", false, false, true, false, false, 5, true, "disconnect",
         "reconnecting phase0 connect_to_flserver"},
        {"connected, not yet in game", false, false, false, false, true, 3, true, "disconnect", ""},
    };
    // The AppDelegate and the fake are fresh for each row, but GlobleSession and the director are
    // singletons. So every flag is reassigned, and startAnimation restarts what the previous row
    // stopped.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        AppDelegate app;
        FakeSession fake;
        fake.phase = r.phase;
        fake.pay = r.pay;
        fake.gateway = r.gateway;
        app.session() = fake.make();
        GlobleSession* s = GlobleSession::instance();
        s->isChannelLoginActive = r.channelLogin;
        s->isVideoPlaying = r.video;
        s->isInGame = r.inGame;
        CCDirector* director = CCDirector::sharedDirector();
        director->startAnimation();

        app.applicationDidEnterBackground();
        EXPECT_TRUE(director->isPauseGame());
        EXPECT_EQ(r.displayStoppedInBackground, !director->isAnimating());
        EXPECT_EQ(std::string(r.background), fake.joined());

        // The link survived only when it was not closed.
        if (fake.joined() == "disconnect") fake.phase = 2;
        // Clearing keeps the background calls out of the foreground expectation. Traced: "in game,
        // no gateway" goes from phase 5 to 2 after its disconnect and comes back with
        // reconnecting, phase0, connect_to_flserver. "Connected, not yet in game" also drops to 2
        // but, not being in game, makes no call.
        fake.calls.clear();
        app.applicationWillEnterForeground();
        EXPECT_FALSE(director->isPauseGame());
        EXPECT_TRUE(director->isAnimating());
        EXPECT_EQ(std::string(r.foreground), fake.joined());
    }
    // Checked once after the loop: at least one row must have written each of the two log lines.
    EXPECT_TRUE(logHas("进入后台，断开连接"));
    EXPECT_TRUE(logHas("进入前台，恢复连接"));
}

// The same background and foreground path, reached through SDL window events that processEvents
// handles instead of through direct calls.
TEST_F(ShellTest, MinimisingTheWindowPausesAndRestoringResumes)
{
    CCEGLView* view = CCEGLView::create(640, 960, "shell test");
    if (!view) GTEST_SKIP() << "no GL view here";
    AppDelegate app;
    FakeSession fake;
    // Phase 5, in game, with no gateway: this is the table's "in game, no gateway" row, so the
    // expected calls match it.
    fake.phase = 5;
    app.session() = fake.make();
    GlobleSession::instance()->isInGame = true;

    // Zero-initialised, so only the type and the window event carry values. The second push reuses
    // it with the event changed.
    SDL_Event e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    SDL_PushEvent(&e);
    EXPECT_TRUE(view->processEvents());
    EXPECT_TRUE(CCDirector::sharedDirector()->isPauseGame());
    EXPECT_EQ("disconnect", fake.joined());

    fake.phase = 2;
    fake.calls.clear();
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    SDL_PushEvent(&e);
    EXPECT_TRUE(view->processEvents());
    EXPECT_FALSE(CCDirector::sharedDirector()->isPauseGame());
    EXPECT_EQ("reconnecting phase0 connect_to_flserver", fake.joined());
    view->end();
}

TEST_F(ShellTest, SingletonsComeUpInOrderAndGoDownWithTheWorkerFirst)
{
    {
        AppDelegate app;
        // init records each singleton it creates, by name, in the order that getCreated returns.
        // The list below pins that order.
        app.init();
        const std::vector<std::string> expected = {
            "AnimateActionManager", "search path", "UpdateNode",  "CmdHandler",     "basedatamanager",
            "WorkerThread",         "crash reporter", "MainCharacter", "heromanager", "gamedata",
            "propertymanager",      "FubenManager", "GuideManager", "AnimateExtendDelegate"};
        EXPECT_EQ(expected, app.getCreated());
        EXPECT_TRUE(CmdHandler::hasInstance());
        EXPECT_TRUE(Dod::WorkerThread::hasInstance());
        EXPECT_TRUE(basedatamanager::hasInstance());
        EXPECT_FALSE(gameconfig::hasInstance()); // made for the crash report's address, then dropped
        EXPECT_TRUE(logHas("installCrashHandler: http://127.0.0.1:18081,kav"));
        EXPECT_EQ(dir + "/KAVIR_resources/", CCFileUtils::sharedFileUtils()->getSearchPaths().front());

        // A task on the worker when the program ends does not outlive it.
        Dod::WorkerThread::instance()->exec("connect_to_flserver", [] {
            usleep(1000);
            return false;
        });
    }
    // Leaving the scope destroys the AppDelegate, which must take down the worker holding the
    // queued task, along with the other singletons.
    EXPECT_FALSE(Dod::WorkerThread::hasInstance());
    EXPECT_FALSE(CmdHandler::hasInstance());
    EXPECT_FALSE(MainCharacter::hasInstance());
    EXPECT_FALSE(basedatamanager::hasInstance());
}

TEST_F(ShellTest, LaunchRunsTheMainScriptAndTheFirstSceneReachesTheLoginScreen)
{
    // The preloader asks the update site that the configuration names: a loopback one here.
    kavtest::LaunchSite site(dir);
    ASSERT_TRUE(site.ok);
    {
        AppDelegate app;
        // applicationDidFinishLaunching runs the Lua main script. The screenType it leaves in
        // GlobleSession uses the same numbering as chooseDesignResolution.
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        EXPECT_TRUE(logHas("[kavmain] main script done"));
        EXPECT_EQ(1, GlobleSession::instance()->screenType);
        // One frame lets the director switch to the scene that the launch queued, so
        // getRunningScene returns the MainModule afterwards.
        CCDirector::sharedDirector()->mainLoop(); // the first scene takes over
        MainModule* scene = dynamic_cast<MainModule*>(CCDirector::sharedDirector()->getRunningScene());
        ASSERT_NE(nullptr, scene);
        EXPECT_FALSE(MainCharacter::instance()->getDeviceId().empty());
        // Bounded wait: at most 20000 ticks of 1/60 s with a 1 ms sleep each, so about 20 s of
        // sleeping before it gives up. It stops early once the preloader is gone.
        for (int i = 0; i < 20000 && scene->getPreloader(); ++i) {
            CCDirector::sharedDirector()->getScheduler()->update(1.0f / 60);
            usleep(1000);
        }
        EXPECT_EQ(nullptr, scene->getPreloader());
        EXPECT_TRUE(logHas("showing ui_login"));
        CCDirector::sharedDirector()->popScene();
    }
    CCScriptEngineManager::sharedManager()->removeScriptEngine();
}

TEST_F(ShellTest, AFailingMainScriptIsLoggedAndStartUpGoesOn)
{
    const std::string bundle = dir + "/bundle";
    // Writes a kavmain.lua that sets ok and then raises an error, so the failure comes after part
    // of the script has run.
    ASSERT_EQ(0, system(("mkdir -p '" + bundle + "/scripts' && printf 'ok = 1\\nerror(\"broken script\")\\n' > '" +
                         bundle + "/scripts/kavmain.lua'")
                            .c_str()));
    CCFileUtils::sharedFileUtils()->setSearchPaths({bundle});
    AppDelegate app;
    // initLua returns despite the error. The checks then find the error text, a traceback and the
    // shell's own failure line in the log.
    app.initLua();
    EXPECT_TRUE(logHas("broken script"));
    EXPECT_TRUE(logHas("stack traceback"));
    EXPECT_TRUE(logHas("the main script failed"));
}

} // namespace
