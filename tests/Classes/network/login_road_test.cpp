// The client as it starts: the real start-up, worker thread, frame pump and
// user-info handler, from the login call through a loopback login server and
// gateway into the game.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "AppDelegate.h"
#include "CCLuaEngine.h"
#include "CmdHandler.h"
#include "GameState.h"
#include "Gateway.h"
#include "GlobleSession.h"
#include "LoginServer.h"
#include "MainCharacter.h"
#include "MainModule.h"
#include "client_launch.h"
#include "cocos2d.h"
#include "config.h"
#include "log_capture.h"
#include "update_site.h"

using namespace cocos2d;

namespace {

typedef kavtest::ClientLaunchTest LoginRoad;

TEST_F(LoginRoad, TheLoginCallReachesTheGameThroughTheLoopbackServers)
{
    kavtest::Gateway::Options g;
    g.loginIdB = 2002;
    g.log = false;
    kavtest::Gateway gateway(g);
    ASSERT_TRUE(gateway.start(0));
    kavtest::LoginServer::Options l;
    l.gatewayPort = gateway.port();
    l.log = false;
    kavtest::LoginServer login(l);
    ASSERT_TRUE(login.start(0));

    // The update site the preloader asks before the login screen.
    kavtest::LaunchSite site(dir);
    ASSERT_TRUE(site.ok);
    {
        AppDelegate app;
        ASSERT_NE(nullptr, startClient(app)); // at the login screen, configuration read
        CCDirector* director = CCDirector::sharedDirector();

        // The sample configuration's login servers, moved to this test's port.
        config::dod_t& dod = config::dod();
        ASSERT_FALSE(dod.plat_server.empty());
        dod.plat_server.resize(1);
        dod.plat_server[0].port = config::var(static_cast<unsigned>(login.port()));

        MainCharacter::instance()->setZoneId(1);
        MainCharacter::instance()->login();

        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (GameState::instance()->getState() != GameState::STATE_GAME &&
               std::chrono::steady_clock::now() < end) {
            director->getScheduler()->update(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_EQ(GameState::instance()->getState(), GameState::STATE_GAME);
        EXPECT_EQ(gateway.logins(), 1);
        EXPECT_EQ(MainCharacter::instance()->getPlayerBaseInfo()->getName(), "测试玩家");
        EXPECT_TRUE(kavtest::LogCapture::countContaining("FLServer登陆成功") > 0);
        director->popScene();
    }
    login.stop();
    gateway.stop();
}

} // namespace
