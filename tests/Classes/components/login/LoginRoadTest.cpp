// The client as it starts, headless, against the loopback servers on free ports: the login
// screen after the update, the zones the site serves, a chosen zone and the login press
// through the login server to the gateway, a registration, the web notice's page from the
// site, and a gateway that stops answering, then the retry.
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include "AppDelegate.h"
#include "CCLuaEngine.h"
#include "CCScrollMediaText.h"
#include "Gateway.h"
#include "LoadingComponent.h"
#include "LoginCmd.h"
#include "LoginCompoment.h"
#include "LoginFixture.h"
#include "LoginServer.h"
#include "MainModule.h"
#include "MainRegisterComponent.h"
#include "MainServerListComponent.h"
#include "NoticeComponentIOS.h"
#include "PlayerCmd.h"
#include "PlayerGateway.h"
#include "UI_loading.h"
#include "UI_login.h"
#include "UI_login_enroll.h"
#include "UI_login_server_cell.h"
#include "account_service.h"
#include "client_launch.h"
#include "update_site.h"

using namespace cocos2d;

namespace {

class LoginRoadTest : public kavtest::ClientLaunchTest {
protected:
    // Frames of the client's loop (run-loop sources, timers, actions, received commands), one
    // each 1/60 s as the client runs them (the reply watchdog counts frames), until done() or
    // the time is up.
    static bool frames(const std::function<bool()>& done, double seconds)
    {
        using Clock = std::chrono::steady_clock;
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && Clock::now() < end) {
            const auto next = Clock::now() + std::chrono::microseconds(16667);
            CCApplication::runRunLoopSources();
            CCDirector::sharedDirector()->getScheduler()->update(1.0f / 60);
            CCPoolManager::sharedPoolManager()->pop();
            std::this_thread::sleep_until(next);
        }
        return done();
    }

    template <class T>
    static T* screen(const char* name)
    {
        return dynamic_cast<T*>(UIManager::sharedDirector()->getUICompomentPtrByName(name));
    }
};

TEST_F(LoginRoadTest, FromTheUpdateThroughTheLoginToTheGameAndBack)
{
    kavtest::Gateway::Options g;
    g.replyDelayMs = 50;
    g.log = false;
    kavtest::Gateway gateway(g);
    kavtest::PlayerGateway player(gateway);
    std::string error;
    ASSERT_TRUE(player.loadFixture(KAV_SOURCE_DIR + "/tools/testserver/fixtures/sample_player.txtpb", &error)) << error;
    ASSERT_TRUE(gateway.start(0));
    kavtest::LoginServer::Options l;
    l.gatewayPort = gateway.port();
    l.log = false;
    kavtest::LoginServer login(l);
    ASSERT_TRUE(login.start(0));
    kavtest::AccountService accounts(dir);
    ASSERT_NE(0, accounts.port);

    kavtest::LaunchSite::Options o;
    o.zoneList = KAV_SOURCE_DIR + "/tools/updatesite/sample/overlay/config/zonelist.xml";
    o.pages = KAV_SOURCE_DIR + "/tools/updatesite/sample/pages";
    o.registration = true;
    const std::string loginPort = "port=\"" + std::to_string(login.port()) + "\"";
    o.replace = {{"port=\"17000\"", loginPort}, {"port=\"17001\"", loginPort},
                 {"disconn_interval=\"5\"", "disconn_interval=\"0\""}, {" interval=\"3\"", " interval=\"0\""}};
    o.files = {{"qksdk/qksdk_config.json", "{\"config.appid\": 4170, \"config.domain.passport\": \"" + accounts.base() +
                                               "\", \"config.domain.pay\": \"" + accounts.base() +
                                               "\", \"config.domain.channel\": \"" + accounts.base() + "\"}"}};
    kavtest::LaunchSite site(dir, o);
    ASSERT_TRUE(site.ok);
    {
        AppDelegate app;
        ASSERT_NE(nullptr, startClient(app));
        CCDirector* director = CCDirector::sharedDirector();

        // The login screen; a second later the channel signs in with the device's account.
        LoginCompoment* loginScreen = screen<LoginCompoment>("ui_login");
        ASSERT_NE(nullptr, loginScreen);
        ASSERT_TRUE(frames([&] { return loginScreen->getLayout()->getMc_login()->isVisible(); }, 15));
        const std::string account = CCUserDefault::sharedUserDefault()->getStringForKey("account");
        EXPECT_FALSE(account.empty());

        // The zone list holds the zones the site serves: zone 5 is new, zone 2 under maintenance.
        loginScreen->onTouchEndCompoment(loginScreen->getLayout()->getMc_zone(), nullptr, nullptr);
        MainServerListComponent* list = screen<MainServerListComponent>("ui_login_server");
        ASSERT_NE(nullptr, list);
        std::vector<std::string> rows;
        std::vector<UI_login_server_cell*> cells;
        CCObject* child = nullptr;
        CCARRAY_FOREACH(list->getContainer()->getChildren(), child)
        {
            UI_login_server_cell* cell = static_cast<UI_login_server_cell*>(child);
            cells.push_back(cell);
            rows.push_back(std::string(cell->getTxt_server_id()->getString()) + " " +
                           cell->getTxt_server_type()->getString());
        }
        EXPECT_EQ((std::vector<std::string>{"5区 新服", "4区 繁忙", "3区 维护", "2区 维护", "1区 繁忙"}), rows);

        // An account of the game's own, registered with the loopback service.
        UIManager::sharedDirector()->show("ui_login_enroll", 10, nullptr, true);
        MainRegisterComponent* enroll = screen<MainRegisterComponent>("ui_login_enroll");
        ASSERT_NE(nullptr, enroll);
        enroll->getLayout()->getTxt_id()->setText("road&runner");
        enroll->getLayout()->getTxt_password()->setText("secret1");
        enroll->getLayout()->getTxt_password2()->setText("secret1");
        enroll->onTouchEndCompoment(enroll->getLayout()->getMc_register(), nullptr, nullptr);
        ASSERT_TRUE(frames([] { return CCUserDefault::sharedUserDefault()->getStringForKey("userName") == "road&runner"; },
                           10));
        EXPECT_EQ("secret1", CCUserDefault::sharedUserDefault()->getStringForKey("password"));
        EXPECT_NE(std::string::npos, site.site.log().find("'road&runner': 0"));

        // Zone 4, then the login button.
        ASSERT_EQ(5u, cells.size());
        list->onTouchBeginCompoment(nullptr, nullptr);
        list->onTouchEndCompoment(cells[1]->getMc_server_cell(), nullptr, nullptr);
        EXPECT_EQ(4, CCUserDefault::sharedUserDefault()->getIntegerForKey("zone", 0));
        EXPECT_EQ("4区 风云再起", std::string(loginScreen->getLayout()->getMc_zone()->getTxt_area()->getString()));
        loginScreen->onTouchEndCompoment(loginScreen->getLayout()->getMc_login(), nullptr, nullptr);
        ASSERT_TRUE(frames([] { return GameState::instance()->getState() == GameState::STATE_GAME; }, 20));
        EXPECT_EQ(1, gateway.logins());
        EXPECT_EQ("4", CCUserDefault::sharedUserDefault()->getStringForKey("selectedzone"));

        // What reached the login server: the account login with that zone and account.
        bool seen = false;
        kavtest::TestServer::Received got;
        while (!seen && login.server().receiveCommand(got, 100)) {
            if (got.bytes.size() < sizeof(Cmd::stFlUserLoginCmd))
                continue;
            Cmd::stFlUserLoginCmd cmd;
            std::memcpy(&cmd, got.bytes.data(), sizeof(cmd));
            if (cmd.cmdid != Cmd::stFlUserLoginCmd::cmd_id)
                continue;
            seen = true;
            EXPECT_EQ(4, +cmd.zone); // a packed field, copied before the check binds a reference
            EXPECT_EQ(account, std::string(cmd.account, strnlen(cmd.account, sizeof(cmd.account))));
        }
        EXPECT_TRUE(seen);

        // The web notice the game entry asks the gateway for: the site's sample page drawn as
        // text over the main screen.
        NoticeComponentIOS* notice = nullptr;
        ASSERT_TRUE(frames([&] {
            notice = screen<NoticeComponentIOS>("ui_announcement_net_version");
            return notice != nullptr && !notice->isLoading() &&
                   notice->getPageText()->getMediaText()->getChildrenCount() > 1;
        }, 20));
        EXPECT_TRUE(UIManager::sharedDirector()->isShow("ui_announcement_net_version"));
        CCNode* heading = static_cast<CCNode*>(notice->getPageText()->getMediaText()->getChildren()->objectAtIndex(0));
        ASSERT_GT(heading->getChildrenCount(), 0u);
        CCLabelTTF* title = dynamic_cast<CCLabelTTF*>(heading->getChildren()->objectAtIndex(0));
        ASSERT_NE(nullptr, title);
        EXPECT_STREQ("游戏公告", title->getString());
        UIManager::sharedDirector()->hide("ui_announcement_net_version");

        // The gateway stops answering (once the game entry's exchange with the server clock
        // is over): after the reply watchdog, the failed face.
        ASSERT_TRUE(frames([] {
            return kavtest::LogCapture::countContaining("确认时间消息") > 0 &&
                   CmdHandler::instance()->getCmdCounter() == 0 && !UIManager::sharedDirector()->isShow("ui_loading");
        }, 10));
        frames([] { return false; }, 0.3);
        gateway.stallAll(true);
        Cmd::stReqBattleMemberUserCmd lineUp = Cmd::makeCmd<Cmd::stReqBattleMemberUserCmd>();
        CmdHandler::instance()->sendcmd(&lineUp, sizeof(lineUp));
        ASSERT_TRUE(frames([] { return GameState::instance()->isTimeout(); }, 30));
        LoadingComponent* loading = screen<LoadingComponent>("ui_loading");
        ASSERT_NE(nullptr, loading);
        EXPECT_TRUE(UIManager::sharedDirector()->isShow("ui_loading"));
        EXPECT_STREQ(LoadingComponent::kFailedText, loading->getLayout()->getTxt_loading()->getString());
        EXPECT_TRUE(loading->getLayout()->getMc_again()->isVisible());

        // The retry logs in to the gateway again.
        gateway.stallAll(false);
        loading->onTouchEndCompoment(loading->getLayout()->getMc_again(), nullptr, nullptr);
        EXPECT_STREQ(LoadingComponent::kWaitingText, loading->getLayout()->getTxt_loading()->getString());
        ASSERT_TRUE(frames([&] {
            return gateway.logins() == 2 && GameState::instance()->getState() == GameState::STATE_GAME &&
                   !UIManager::sharedDirector()->isShow("ui_loading");
        }, 20));
        director->popScene();
    }
    login.stop();
    gateway.stop();
}

} // namespace
