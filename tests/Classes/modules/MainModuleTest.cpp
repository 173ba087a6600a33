// The first scene runs the preloader against the update site and then asks the screen
// manager for the login screen, or, when the preload failed, for the message box whose OK
// ends the process. The screen manager is recorded through its show hook.
#include <gtest/gtest.h>

#include <unistd.h>
#include <zlib.h>

#include <chrono>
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
    void launch()
    {
        scene = MainModule::create();
        ASSERT_NE(nullptr, scene);
        scene->retain();
        ASSERT_NE(nullptr, scene->getPreloader());
        ASSERT_TRUE(env->runUntil([this] { return scene->getPreloader() == nullptr; }));
    }

    std::unique_ptr<kavtest::LogCapture> log;
    std::unique_ptr<PreloaderEnv> env;
    MainModule* scene = nullptr;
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
    const struct {
        const char* what;
        std::vector<std::string> site; // options of the site
        bool dropVersion;
        const char* text;
        const char* logged;
    } cases[] = {
        {"no version", {}, true, "网络异常_请检测网络是否正常！", "version.html answered 404"},
        {"a damaged file", {"--damage-at", published}, false, "更新失败_更新资源已损坏，请稍后重试！",
         "update failed at the resource file data/table.xml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(env->publish("3"));
        ASSERT_TRUE(env->site->start(env->site->port(), c.site));
        if (c.dropVersion) {
            ASSERT_EQ(0, unlink((env->siteDir + "/res/version.html").c_str()));
        }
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
        EXPECT_EQ("", env->cachedVersion());
    }
}

// The site goes away in the middle of a file and stays away far longer than the first few
// tries take: the update waits it out, trying again at most every few seconds and saying so,
// and once the site answers again it ends on the login screen with no failure box.
TEST_F(MainModuleTest, AnOutageMidUpdateIsWaitedOutAndEndsOnTheLoginScreen)
{
    PreloaderEnv::write(env->release + "/data/table.xml", "<table v='2'/>");
    ASSERT_TRUE(env->publish("3"));
    const int port = env->site->port();
    ASSERT_TRUE(env->site->start(port, {"--cut-at", "data/table.xml.kav"}));
    scene = MainModule::create();
    ASSERT_NE(nullptr, scene);
    scene->retain();
    GamePreloader* preloader = scene->getPreloader();
    ASSERT_NE(nullptr, preloader);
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
