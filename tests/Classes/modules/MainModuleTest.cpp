// The first scene runs the preloader against the update site and then asks the screen
// manager for the login screen, or, when the preload failed, for the message box whose OK
// ends the process. The screen manager is recorded through its show hook.
#include <gtest/gtest.h>

#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "MainModule.h"
#include "UICompomentCreater.h"
#include "UIComponentPara.h"
#include "UIManager.h"
#include "fake_screens.h"
#include "log_capture.h"
#include "preloader_env.h"

using kavtest::PreloaderEnv;

namespace {

class MainModuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        log.reset(new kavtest::LogCapture());
        env.reset(new PreloaderEnv());
        ASSERT_TRUE(env->ok);
        kavtest::FakeScreenHooks::reset();
        ASSERT_TRUE(UICompomentCreater::registerScreen<kavtest::FakeScreen>("ui_messagebox"));
        kavtest::FakeScreenHooks::onEvent() = [this](UICompoment* screen, const std::string& event) {
            if (event != "onShow" || !screen->getComponentParam()) return;
            boxText = screen->getComponentParam()->getStringParam();
            boxListener = screen->getComponentParam()->getListener();
            boxOk = screen->getComponentParam()->getClickHandler();
        };
        UIManager::sharedDirector()->setShowHook([this](const std::string& name) { shown.push_back(name); });
    }
    void TearDown() override
    {
        UIManager::sharedDirector()->setShowHook(nullptr);
        if (scene) {
            scene->removeAllChildrenWithCleanup(true);
            scene->release();
        }
        UICompomentCreater::clearCreators();
        kavtest::FakeScreenHooks::reset();
        env.reset();
        log.reset();
    }

    // The first scene as start-up makes it; it starts the preload at once.
    void start()
    {
        scene = MainModule::create();
        ASSERT_NE(nullptr, scene);
        scene->retain();
        preloader = scene->getPreloader();
        ASSERT_NE(nullptr, preloader);
    }
    // The first scene, until the preload has ended.
    void launch()
    {
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_TRUE(env->runUntil([this] { return scene->getPreloader() == nullptr; }));
    }

    // The first scene against the published site, which sends half of the first file whose path
    // holds cutAt and then ends; port is the site's, for its return.
    void launchWithCut(const std::string& cutAt)
    {
        port = env->site->port();
        ASSERT_TRUE(env->site->start(port, {"--cut-at", cutAt}));
        ASSERT_NO_FATAL_FAILURE(start());
    }

    std::unique_ptr<kavtest::LogCapture> log;
    std::unique_ptr<PreloaderEnv> env;
    MainModule* scene = nullptr;
    GamePreloader* preloader = nullptr;
    int port = 0;
    std::vector<std::string> shown;
    std::string boxText;
    cocos2d::CCObject* boxListener = nullptr;
    cocos2d::SEL_CallFunc boxOk = nullptr;
};

TEST_F(MainModuleTest, AFinishedPreloadShowsTheLoginScreen)
{
    ASSERT_TRUE(env->publish("3"));
    launch();
    EXPECT_EQ(std::vector<std::string>{"ui_login"}, shown);
    EXPECT_EQ("3", env->cachedVersion());
    EXPECT_EQ(0, kavtest::FakeScreenHooks::alive());
}

// Each failure has its own text, and the log says which step failed.
TEST_F(MainModuleTest, AFailedPreloadShowsTheMessageBoxOfWhatFailedWhoseOkEndsTheProcess)
{
    PreloaderEnv::write(env->release + "/data/table.xml", "<table v='2'/>");
    const std::string table = PreloaderEnv::read(env->release + "/data/table.xml");
    const std::string published = "/res/data/table.xml.kav_" + std::to_string(crc32(0, (const Bytef*)table.data(),
                                                                                       (uInt)table.size()));
    const std::string res = env->siteDir + "/res/";
    const struct {
        const char* what;
        std::vector<std::string> site; // options of the site
        std::function<void()> tamper;  // of the published files
        const char* text;
        const char* logged;
    } cases[] = {
        {"no version", {}, [&] { ASSERT_EQ(0, unlink((res + "version.html").c_str())); },
         "网络异常_请检测网络是否正常！", "version.html answered 404"},
        {"a damaged file", {"--damage-at", published}, nullptr, "更新失败_更新资源已损坏，请稍后重试！",
         "update failed at the resource file data/table.xml"},
        {"an empty version list", {}, [&] { PreloaderEnv::write(res + "flist.dat", ""); },
         "更新失败_更新资源已损坏，请稍后重试！", "update failed at the version list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(env->publish("3"));
        ASSERT_TRUE(env->site->start(env->site->port(), c.site));
        if (c.tamper) c.tamper();
        shown.clear();
        boxText.clear();
        kavtest::LogCapture::lines().clear();
        if (scene) {
            scene->removeAllChildrenWithCleanup(true);
            scene->release();
            scene = nullptr;
        }
        launch();
        EXPECT_EQ(std::vector<std::string>{"ui_messagebox"}, shown);
        EXPECT_EQ(c.text, boxText);
        EXPECT_EQ(scene, boxListener);
        EXPECT_TRUE(boxOk == callfunc_selector(MainModule::onClickMessageBoxOK));
        EXPECT_GT(kavtest::LogCapture::countContaining(c.logged), 0) << c.logged;
        EXPECT_EQ(0, kavtest::LogCapture::countContaining("game preload ok"));
        EXPECT_EQ("", env->cachedVersion());
    }
}

// The site goes away while the version list itself is on its way: the list's step starts over
// with the version request, which fails too, so the update goes on as after any failed version
// check. The zone list counts its own tries from the first, and once the site is back the update
// ends with the network box and records no version.
TEST_F(MainModuleTest, TheSiteGoingAwayMidListEndsWithTheNetworkBox)
{
    ASSERT_TRUE(env->publish("3"));
    ASSERT_NO_FATAL_FAILURE(launchWithCut("flist.dat"));
    // The count goes up on the download thread before its line is logged: wait for the line.
    ASSERT_TRUE(env->runUntil(
        [&] { return kavtest::LogCapture::countContaining("the zone list failed 2 time(s) in a row") > 0; }));
    EXPECT_EQ(GamePreloader::kLoadZoneList, preloader->getState());
    EXPECT_TRUE(preloader->isVersionCheckFailed());
    EXPECT_EQ(1, kavtest::LogCapture::countContaining("the version list failed 1 time(s) in a row"));
    EXPECT_EQ(1, kavtest::LogCapture::countContaining("the zone list failed 1 time(s) in a row"));
    EXPECT_EQ(1, kavtest::LogCapture::countContaining("the zone list failed 2 time(s) in a row"));
    EXPECT_EQ(0u, preloader->getProgressText().find("下载分区列表，第")) << preloader->getProgressText();
    EXPECT_TRUE(shown.empty());

    ASSERT_TRUE(env->site->start(port));
    ASSERT_TRUE(env->runUntil([this] { return scene->getPreloader() == nullptr; }));
    EXPECT_EQ(std::vector<std::string>{"ui_messagebox"}, shown);
    EXPECT_EQ("网络异常_请检测网络是否正常！", boxText);
    EXPECT_EQ("", env->cachedVersion());
    EXPECT_FALSE(PreloaderEnv::exists(env->cache + "/flist.dat"));
}

// The site goes away in the middle of a file and stays away far longer than the first few
// tries take: the update waits it out, trying again at most every few seconds and saying so,
// and once the site answers again it ends on the login screen with no failure box.
TEST_F(MainModuleTest, AnOutageMidUpdateIsWaitedOutAndEndsOnTheLoginScreen)
{
    PreloaderEnv::write(env->release + "/data/table.xml", "<table v='2'/>");
    ASSERT_TRUE(env->publish("3"));
    ASSERT_NO_FATAL_FAILURE(launchWithCut("data/table.xml.kav"));
    ASSERT_TRUE(env->runUntil([&] { return !env->site->running(); }));

    const auto back = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    env->runUntil([&] { return std::chrono::steady_clock::now() >= back; }, 120);
    ASSERT_EQ(preloader, scene->getPreloader()) << "the update ended while the site was away";
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(preloader->isUpdateFailed());
    EXPECT_EQ(GamePreloader::kLoadAssets, preloader->getState());
    EXPECT_GE(preloader->getRetryCount(), 8);
    const std::string text = preloader->getProgressText();
    EXPECT_EQ(0u, text.find("下载资源，第")) << text;
    EXPECT_NE(std::string::npos, text.find("次重试")) << text;
    const std::string waits = "the resource file data/table.xml failed ";
    EXPECT_GT(kavtest::LogCapture::countContaining("time(s) in a row; next try in " +
                                                   std::to_string(GamePreloader::kMaxRetryMs) + " ms"), 2);
    EXPECT_EQ(0, kavtest::LogCapture::countContaining("next try in " + std::to_string(2 * GamePreloader::kMaxRetryMs)));
    EXPECT_EQ(preloader->getRetryCount(), kavtest::LogCapture::countContaining(waits));

    ASSERT_TRUE(env->site->start(port));
    ASSERT_TRUE(env->runUntil([this] { return scene->getPreloader() == nullptr; }));
    EXPECT_EQ(std::vector<std::string>{"ui_login"}, shown);
    EXPECT_EQ("3", env->cachedVersion());
    EXPECT_EQ(PreloaderEnv::read(env->release + "/data/table.xml"),
              PreloaderEnv::read(env->cache + "/data/table.xml"));
}

TEST(MainModuleExit, TheMessageBoxOkEndsTheProcess)
{
    MainModule* scene = new MainModule(); // not started: no preload
    EXPECT_EXIT(scene->onClickMessageBoxOK(), ::testing::ExitedWithCode(0), "");
    scene->release();
}

} // namespace
