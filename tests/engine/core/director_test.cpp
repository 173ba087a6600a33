/*
 * Exercises the shared director, the view's resolution policies and the headless application loop,
 * using a fixed 1/60 s delta. SetUp schedules a Counter for per-frame updates, so each test can
 * count logic runs apart from drawn frames (getTotalFrames). TearDown clears the pause and
 * reduced-drawing flags, ends the director and runs one more mainLoop so the end takes effect
 * before the next test. LifeScene appends enter, exit and cleanup events to a shared log to check
 * the order of scene-stack changes. TestApp and QuittingView drive CCApplication::run, which ends
 * on a frame limit, on the view's event polling or on a stop request.
 */
#include "core_test_util.h"

#include <csignal>

USING_NS_CC;

namespace {

// Counts scheduler update calls and serves as the fixture's probe for logic, apart from drawing.
class Counter : public CCObject
{
public:
    void update(float) override { ++runs; }
    int runs = 0;
};

class LifeScene : public CCScene
{
public:
    // Calls init and autorelease itself, so `new LifeScene(...)` behaves like a create() result
    // and the pool holds the initial reference, not the test.
    LifeScene(std::vector<std::string>* log, const char* name) : m_log(log), m_name(name) { init(); autorelease(); }
    // Each override calls the base first, so the log records the order in which the director
    // issued the calls.
    void onEnter() override { CCScene::onEnter(); m_log->push_back(m_name + ":enter"); }
    void onExit() override { CCScene::onExit(); m_log->push_back(m_name + ":exit"); }
    void cleanup() override { CCScene::cleanup(); m_log->push_back(m_name + ":cleanup"); }
    std::vector<std::string>* m_log;
    std::string m_name;
};

class DirectorTest : public CoreTest
{
protected:
    void SetUp() override
    {
        d = CCDirector::sharedDirector();
        // A fixed delta makes each mainLoop advance exactly 1/60 s, which keeps the per-loop
        // counts in the tests exact.
        d->setFixedDeltaTime(1.0f / 60);
        counter = new Counter();
        // Priority 0 and not paused: counter->runs grows by one for each mainLoop in which game
        // logic runs.
        d->getScheduler()->scheduleUpdateForTarget(counter, 0, false);
    }
    void TearDown() override
    {
        d->getScheduler()->unscheduleUpdateForTarget(counter);
        counter->release();
        // These flags are shared director state, and resetting them keeps one test's pause or
        // reduced drawing from leaking into the next.
        d->setPauseGame(false);
        d->setOtimizeRendering(false);
        d->end();
        d->mainLoop(); // carries out the end
        // Clears the fixed delta set in SetUp, since the director is shared across tests.
        d->setFixedDeltaTime(0);
        CoreTest::TearDown();
    }
    CCDirector* d = nullptr;
    Counter* counter = nullptr;
};

TEST_F(DirectorTest, ReducedDrawingAndPauseFlag)
{
    d->runWithScene(CCScene::create());
    // Each row gives the settings, the number of mainLoop calls, and the expected logic runs and
    // drawn frames over those calls.
    struct Case { bool optimize; bool pauseGame; int ticks; int runs; unsigned int draws; };
    // With optimize on, 60 loops draw 30 frames while logic still runs 60 times. pauseGame stops
    // both logic and drawing whatever optimize is set to.
    const Case cases[] = {
        {false, false, 60, 60, 60},
        {true, false, 60, 60, 30},
        {true, true, 60, 0, 0},
        {false, true, 10, 0, 0},
    };
    // Cases run one after another on the same director, so counts are differences from runs0 and
    // draws0, not absolute values.
    for (const Case& c : cases) {
        d->setOtimizeRendering(c.optimize);
        d->setPauseGame(c.pauseGame);
        EXPECT_EQ(c.pauseGame, d->isPauseGame());
        int runs0 = counter->runs;
        unsigned int draws0 = d->getTotalFrames();
        for (int i = 0; i < c.ticks; ++i) d->mainLoop();
        EXPECT_EQ(c.runs, counter->runs - runs0) << "optimize " << c.optimize << " pause " << c.pauseGame;
        EXPECT_EQ(c.draws, d->getTotalFrames() - draws0) << "optimize " << c.optimize << " pause " << c.pauseGame;
    }
}

TEST_F(DirectorTest, EnginePauseStopsLogicButNotDrawing)
{
    d->runWithScene(CCScene::create());
    d->mainLoop();
    // pause() also slows the animation interval to 0.25 s, and resume() restores 1/60.
    d->pause();
    EXPECT_NEAR(0.25, d->getAnimationInterval(), 1e-9);
    int runs0 = counter->runs;
    unsigned int draws0 = d->getTotalFrames();
    // While paused, each loop still draws (draws0 + 5), but the counter does not advance.
    for (int i = 0; i < 5; ++i) d->mainLoop();
    EXPECT_EQ(runs0, counter->runs);
    EXPECT_EQ(draws0 + 5, d->getTotalFrames());
    d->resume();
    EXPECT_NEAR(1.0 / 60, d->getAnimationInterval(), 1e-9);
    // With animation stopped, a loop runs no logic. After startAnimation, the next loop runs
    // exactly one update.
    d->stopAnimation();
    d->mainLoop();
    EXPECT_EQ(runs0, counter->runs);
    d->startAnimation();
    d->mainLoop();
    EXPECT_EQ(runs0 + 1, counter->runs);
}

TEST_F(DirectorTest, SceneStackLifeCycle)
{
    std::vector<std::string> log;
    d->runWithScene(new LifeScene(&log, "a"));
    d->mainLoop();
    // The expected log shows that push leaves a without cleanup because it stays on the stack,
    // while replace and pop clean up the scene they remove and pop re-enters a.
    d->pushScene(new LifeScene(&log, "b"));
    d->mainLoop();
    d->replaceScene(new LifeScene(&log, "c"));
    d->mainLoop();
    d->popScene();
    d->mainLoop();
    EXPECT_EQ((std::vector<std::string>{"a:enter", "a:exit", "b:enter", "b:exit", "b:cleanup", "c:enter", "c:exit",
                                        "c:cleanup", "a:enter"}),
              log);
    // Cleared so the last check sees only the events of the final pop.
    log.clear();
    d->popScene(); // last scene: the director ends
    d->mainLoop();
    EXPECT_TRUE(d->isEnded());
    // Ending leaves no running scene, and a gets both exit and cleanup.
    EXPECT_EQ(nullptr, d->getRunningScene());
    EXPECT_EQ((std::vector<std::string>{"a:exit", "a:cleanup"}), log);
}

// A director released with a scene still waiting to be shown lets go of it.
TEST_F(DirectorTest, ReleasedDirectorFreesAPendingScene)
{
    // Sets a caller-owned flag from its destructor, so the test can observe when the scene is
    // freed.
    struct WatchedScene : CCScene {
        bool* freed = nullptr;
        ~WatchedScene() override { *freed = true; }
    };
    bool freed = false;
    // A private director, not the shared one, so releasing it does not disturb the fixture.
    CCDirector* own = new CCDirector();
    own->init();
    WatchedScene* s = new WatchedScene();
    s->freed = &freed;
    s->init();
    own->pushScene(s);
    // No mainLoop runs on own, so s is still pending, not running, when the director is released.
    s->release();
    own->release();
    EXPECT_TRUE(freed);
}

TEST_F(DirectorTest, WindowSizeAndCoordinates)
{
    // Without a view, the win size falls back to 640x960.
    EXPECT_TRUE(d->getWinSize().equals(CCSizeMake(640, 960)));
    CCEGLViewProtocol view;
    view.setFrameSize(750, 1334);
    d->setOpenGLView(&view);
    EXPECT_TRUE(d->getWinSize().equals(CCSizeMake(750, 1334))); // frame size until a design size is set
    view.setDesignResolutionSize(640, 1136, kResolutionShowAll);
    EXPECT_TRUE(d->getWinSize().equals(CCSizeMake(640, 1136)));
    // convertToGL flips y against the 1136 height (1136 - 100 = 1036), and convertToUI reverses
    // it.
    EXPECT_TRUE(d->convertToGL(ccp(10, 100)).equals(ccp(10, 1036)));
    EXPECT_TRUE(d->convertToUI(ccp(10, 1036)).equals(ccp(10, 100)));
    view.setDesignResolutionSize(640, 960, kResolutionNoBorder);
    // NoBorder scales by 1334/960 to fill the height, so the visible width is 750/1334*960 ≈ 539.7
    // of the 640 design width. The origin x centres it at (640 - 539.7)/2 ≈ 50.1.
    EXPECT_NEAR(750.0f / 1334 * 960, d->getVisibleSize().width, 0.5f);
    EXPECT_NEAR(960, d->getVisibleSize().height, 1e-3);
    EXPECT_NEAR((640 - d->getVisibleSize().width) / 2, d->getVisibleOrigin().x, 1e-3);
    // Detaching the view restores the 640x960 fallback.
    d->setOpenGLView(nullptr);
    EXPECT_TRUE(d->getWinSize().equals(CCSizeMake(640, 960)));
}

TEST(ResolutionPolicy, ScaleViewportAndDesignSize)
{
    struct Case { ResolutionPolicy policy; float sx, sy, vpX, vpY, vpW, vpH, designW, designH; };
    // Frame 750x1334 over design 640x960 gives fx ≈ 1.1719 and fy ≈ 1.3896.
    const float fx = 750.0f / 640, fy = 1334.0f / 960;
    // ShowAll takes the smaller scale and letterboxes vertically, and NoBorder takes the larger
    // scale and overflows horizontally. FixedHeight keeps 960 and derives the width 750/fy ≈
    // 539.7, and FixedWidth keeps 640 and derives the height 1334/fx ≈ 1138.3. The rows expect
    // these rounded up, to 540 and 1139.
    const Case cases[] = {
        {kResolutionExactFit, fx, fy, 0, 0, 750, 1334, 640, 960},
        {kResolutionShowAll, fx, fx, 0, (1334 - 960 * fx) / 2, 750, 960 * fx, 640, 960},
        {kResolutionNoBorder, fy, fy, (750 - 640 * fy) / 2, 0, 640 * fy, 1334, 640, 960},
        {kResolutionFixedHeight, fy, fy, (750 - 540 * fy) / 2, 0, 540 * fy, 1334, 540, 960},
        {kResolutionFixedWidth, fx, fx, 0, (1334 - 1139 * fx) / 2, 750, 1139 * fx, 640, 1139},
    };
    for (const Case& c : cases) {
        CCEGLViewProtocol view;
        view.setFrameSize(750, 1334);
        view.setDesignResolutionSize(640, 960, c.policy);
        // Labels any failure in this iteration with the policy's value.
        SCOPED_TRACE(c.policy);
        EXPECT_NEAR(c.sx, view.getScaleX(), 1e-4);
        EXPECT_NEAR(c.sy, view.getScaleY(), 1e-4);
        const CCRect& vp = view.getViewPortRect();
        EXPECT_NEAR(c.vpX, vp.origin.x, 1e-2);
        EXPECT_NEAR(c.vpY, vp.origin.y, 1e-2);
        EXPECT_NEAR(c.vpW, vp.size.width, 1e-2);
        EXPECT_NEAR(c.vpH, vp.size.height, 1e-2);
        EXPECT_NEAR(c.designW, view.getDesignResolutionSize().width, 1e-3);
        EXPECT_NEAR(c.designH, view.getDesignResolutionSize().height, 1e-3);
    }
}

// Launch hook for run(): it counts launches, attaches the optional view and starts a scene for the
// loop to drive.
class TestApp : public CCApplication
{
public:
    bool applicationDidFinishLaunching() override
    {
        ++launches;
        if (view) CCDirector::sharedDirector()->setOpenGLView(view);
        CCDirector::sharedDirector()->runWithScene(CCScene::create());
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    int launches = 0;
    CCEGLViewProtocol* view = nullptr;
};

class QuittingView : public CCEGLViewProtocol
{
public:
    // When processEvents returns false, run ends. Polls 1–3 return true and the fourth returns
    // false, so the app runs three frames.
    bool processEvents() override { return ++polls < 4; }
    void end() override { ended = true; }
    int polls = 0;
    bool ended = false;
};

TEST_F(DirectorTest, ApplicationRunsHeadlessToTheFrameLimitOrUntilTheViewQuits)
{
    {
        TestApp app;
        // With no view, the frame limit is the only way out of run.
        app.setFrameLimit(5);
        // Constructing an app registers it as the shared application. The final check expects the
        // registration cleared once both apps go out of scope.
        EXPECT_EQ(&app, CCApplication::sharedApplication());
        EXPECT_EQ(0, app.run());
        EXPECT_EQ(1, app.launches);
        EXPECT_EQ(5, app.getFramesRun());
        // Ends and flushes the shared director before the second app launches its own scene.
        d->end();
        d->mainLoop();
    }
    {
        TestApp app;
        QuittingView view;
        view.setFrameSize(100, 100);
        app.view = &view;
        EXPECT_EQ(0, app.run());
        EXPECT_EQ(3, app.getFramesRun());
        EXPECT_TRUE(view.ended);
        // After the view quits, the director no longer holds it.
        EXPECT_EQ(nullptr, d->getOpenGLView());
    }
    EXPECT_EQ(nullptr, CCApplication::sharedApplication());
}

TEST_F(DirectorTest, AHeadlessApplicationStopsOnSigterm)
{
    struct sigaction act = {}, old = {};
    // The handler must be a plain function pointer, so a captureless lambda is used. It only calls
    // requestStop, whose flag run checks.
    act.sa_handler = [](int) { CCApplication::requestStop(); };
    // The previous action is saved and restored at the end, so the process's SIGTERM handling is
    // unchanged afterwards.
    sigaction(SIGTERM, &act, &old);
    {
        TestApp app; // no view, no frame limit: only the signal ends it
        int ticks = 0;
        // The hook raises SIGTERM on the third tick, so run returns after three frames.
        CCApplication::setTickHook([&] {
            if (++ticks == 3) raise(SIGTERM);
        });
        EXPECT_EQ(0, app.run());
        // Cleared before ticks goes out of scope, so the hook's captured reference to it cannot be
        // called afterwards.
        CCApplication::setTickHook(nullptr);
        EXPECT_EQ(3, app.getFramesRun());
        EXPECT_TRUE(d->isEnded());
        EXPECT_FALSE(CCApplication::isStopRequested()); // honoured, so cleared
    }
    sigaction(SIGTERM, &old, nullptr);
}

TEST(Application, LanguageFromTheLocale)
{
    // The value is copied into keep because a later setenv may invalidate the pointer that getenv
    // returned.
    const char* saved = getenv("LANG");
    std::string keep = saved ? saved : "";
    struct Case { const char* lang; ccLanguageType expected; };
    // The expected languages follow the code before '_' or '.', with "C" and the unknown "z"
    // falling back to English.
    const Case cases[] = {
        {"zh_CN.UTF-8", kLanguageChinese}, {"ja_JP", kLanguageJapanese}, {"ko", kLanguageKorean},
        {"fr_FR", kLanguageFrench},        {"de_DE", kLanguageGerman},   {"en_US.UTF-8", kLanguageEnglish},
        {"C", kLanguageEnglish},           {"z", kLanguageEnglish},
    };
    TestApp app;
    for (const Case& c : cases) {
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(c.expected, app.getCurrentLanguage()) << c.lang;
    }
    unsetenv("LANG");
    // With LANG unset, the result is also English.
    EXPECT_EQ(kLanguageEnglish, app.getCurrentLanguage());
    if (saved) setenv("LANG", keep.c_str(), 1);
}

TEST(OpenURL, OnlyPrintableAsciiReachesTheOpenerAsOneArgument)
{
    std::vector<std::vector<std::string>> calls;
    // This launcher replaces the real opener, so the test sees the argv that would be run without
    // starting any process.
    CCApplication::setURLLauncher([&](const std::vector<std::string>& argv) {
        calls.push_back(argv);
        return true;
    });
    struct Case { const char* url; bool opens; };
    // Only the first URL opens. It consists of printable ASCII and reaches the opener whole, even
    // with ';', '&' and spaces in it. Non-ASCII bytes, a newline, the option-like "--help" and the
    // empty string are refused.
    const Case cases[] = {
        {"http://example.com/a?b=c&d=e;rm -rf ~", true},
        {"http://例子.cn/", false},
        {"http://x/\xc3\xa9", false},
        {"http://x/\nnext", false},
        {"--help", false},
        {"", false},
    };
    for (const Case& c : cases) {
        calls.clear();
        EXPECT_EQ(c.opens, CCApplication::openURL(c.url)) << c.url;
        ASSERT_EQ(c.opens ? 1u : 0u, calls.size()) << c.url;
        if (c.opens) {
            // argv is exactly the opener's name followed by the URL as a single argument.
            EXPECT_EQ((std::vector<std::string>{"xdg-open", c.url}), calls[0]);
        }
    }
    // A null URL is refused without calling the launcher.
    EXPECT_FALSE(CCApplication::openURL(nullptr));
    // Restores the default launcher for later tests.
    CCApplication::setURLLauncher(nullptr);
}

}
