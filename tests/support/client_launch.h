#ifndef KAV_TESTS_CLIENT_LAUNCH_H
#define KAV_TESTS_CLIENT_LAUNCH_H

// Tests that start the whole client (AppDelegate and its first scene): a private writable
// folder, the sample bundle searched, fresh settings and session, the log captured; all of
// it undone afterwards. startClient() runs the start-up to the login screen.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "AppDelegate.h"
#include "CCLuaEngine.h"
#include "GameState.h"
#include "GlobleSession.h"
#include "MainModule.h"
#include "cocos2d.h"
#include "log_capture.h"

namespace kavtest {

class ClientLaunchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/kav_client_XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(tmpl));
        dir = tmpl;
        cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
        files->setWritablePath(dir + "/");
        files->setDefaultResourceRootPath(KAV_SOURCE_DIR + "/Resources");
        files->setSearchPaths({KAV_SOURCE_DIR + "/Resources"});
        cocos2d::CCUserDefault::purgeSharedUserDefault();
        GlobleSession::instance()->reset();
        log.reset(new LogCapture());
    }
    void TearDown() override
    {
        log.reset();
        GameState::instance()->setState(GameState::STATE_NONE);
        cocos2d::CCScriptEngineManager::sharedManager()->removeScriptEngine();
        cocos2d::CCUserDefault::purgeSharedUserDefault();
        cocos2d::CCFileUtils::sharedFileUtils()->setWritablePath("");
        cocos2d::CCFileUtils::sharedFileUtils()->setSearchPaths({});
        cocos2d::CCDirector::sharedDirector()->setPauseGame(false);
        cocos2d::CCDirector::sharedDirector()->startAnimation();
        ASSERT_EQ(0, std::system(("rm -rf '" + dir + "'").c_str()));
        cocos2d::CCPoolManager::sharedPoolManager()->pop();
    }
    static bool logHas(const std::string& text) { return LogCapture::countContaining(text) > 0; }

    // Launches app and runs frames until its preloader is done (the login screen) or the
    // time is up; the first scene, or null when the start-up did not get that far.
    static MainModule* startClient(AppDelegate& app, double seconds = 30)
    {
        if (!app.applicationDidFinishLaunching())
            return nullptr;
        cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
        director->mainLoop(); // the first scene takes over
        MainModule* scene = dynamic_cast<MainModule*>(director->getRunningScene());
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (scene != nullptr && scene->getPreloader() != nullptr && std::chrono::steady_clock::now() < end) {
            director->getScheduler()->update(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return scene != nullptr && scene->getPreloader() == nullptr ? scene : nullptr;
    }

    std::string dir;
    std::unique_ptr<LogCapture> log;
};

} // namespace kavtest

#endif
