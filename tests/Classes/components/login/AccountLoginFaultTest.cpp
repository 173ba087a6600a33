// The whole client against an account service that refuses the channel's account login, or
// the desktop channel's own sign-in, in each way it can: the display loop runs on, the alert is
// drawn, and once the service answers again the account element's login goes through (to the
// game, through the loopback login server and gateway).
#include <string>

#include "AppDelegate.h"
#include "CCDirector.h"
#include "CmdHandler.h"
#include "GameState.h"
#include "Gateway.h"
#include "LoginCompoment.h"
#include "LoginServer.h"
#include "MainCharacter.h"
#include "MessageBoxComponent.h"
#include "QKRequestProxy.h"
#include "UIManager.h"
#include "UI_login.h"
#include "UI_messagebox.h"
#include "account_service.h"
#include "client_launch.h"
#include "update_site.h"

using namespace cocos2d;

namespace {

class AccountLoginFaultTest : public kavtest::ClientLaunchTest {
protected:
    // The SDK's configuration naming the account service for every one of its services.
    static std::pair<std::string, std::string> sdkConfig(const kavtest::AccountService& accounts)
    {
        return {"qksdk/qksdk_config.json", "{\"config.appid\": 4170, \"config.domain.passport\": \"" + accounts.base() +
                                               "\", \"config.domain.pay\": \"" + accounts.base() +
                                               "\", \"config.domain.channel\": \"" + accounts.base() + "\"}"};
    }
    // The alert on the screen: drawn while the display loop runs; its text.
    static std::string drawnAlert()
    {
        CCDirector* director = CCDirector::sharedDirector();
        UIManager* ui = UIManager::sharedDirector();
        if (!kavtest::pumpUntil([&] { return ui->isShow("ui_messagebox"); }, 20)) return "(no alert)";
        EXPECT_TRUE(director->isAnimating());
        const unsigned drawn = director->getTotalFrames();
        kavtest::pumpUntil([&] { return director->getTotalFrames() >= drawn + 3; }, 5);
        EXPECT_GE(director->getTotalFrames(), drawn + 3);
        MessageBoxComponent* box = dynamic_cast<MessageBoxComponent*>(ui->getUICompomentPtrByName("ui_messagebox"));
        return box ? box->getLayout()->getTxt_detail()->getString() : "(no box)";
    }
    static void closeAlert()
    {
        UIManager* ui = UIManager::sharedDirector();
        MessageBoxComponent* box = dynamic_cast<MessageBoxComponent*>(ui->getUICompomentPtrByName("ui_messagebox"));
        ASSERT_NE(nullptr, box);
        box->onTouchEndCompoment(box->getLayout()->getMc_ok(), nullptr, nullptr);
        EXPECT_FALSE(ui->isShow("ui_messagebox"));
    }
};

TEST_F(AccountLoginFaultTest, ARefusedAccountLoginKeepsDrawingShowsItsAlertAndTheNextLoginSucceeds)
{
    kavtest::AccountService accounts(dir);
    ASSERT_NE(0, accounts.port);
    const struct {
        const char* mode; // the service's fault on the account login
        const char* alert;
    } cases[] = {
        {"code:1", "服务暂不可用(1)"},
        {"status:500", QKRequestProxy::kServerBusy},
        {"empty", QKRequestProxy::kServerBusy},
        {"garbage", QKRequestProxy::kUnknownError},
        {"json:{\"code\":0}", QKRequestProxy::kUnknownError},
    };
    accounts.fault("/api/account/login", cases[0].mode);
    kavtest::LaunchSite::Options o;
    o.files = {sdkConfig(accounts)};
    kavtest::LaunchSite site(dir, o);
    ASSERT_TRUE(site.ok);
    {
        AppDelegate app;
        ASSERT_NE(nullptr, startClient(app));
        CCDirector* director = CCDirector::sharedDirector();
        UIManager* ui = UIManager::sharedDirector();
        LoginCompoment* login = dynamic_cast<LoginCompoment*>(ui->getUICompomentPtrByName("ui_login"));
        ASSERT_NE(nullptr, login);

        bool first = true;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.mode);
            accounts.fault("/api/account/login", c.mode);
            // The first start is the screen's own, a second after its show; later ones run
            // the same way again (the channel's view stops the display until the login ends).
            if (!first) login->loadVornaThirdPlatform(0);
            first = false;
            // The refusal ended the login: the display loop runs and draws the alert.
            EXPECT_EQ(c.alert, drawnAlert());
            EXPECT_FALSE(MainCharacter::instance()->isLoginPlatOK());
            closeAlert();
        }

        // The service answers again: the account element opens the channel login, which ends
        // in the login button.
        accounts.fault("/api/account/login", "none");
        login->onTouchEndCompoment(login->getLayout()->getMc_name(), nullptr, nullptr);
        ASSERT_TRUE(kavtest::pumpUntil([&] { return login->getLayout()->getMc_login()->isVisible(); }, 20));
        EXPECT_TRUE(MainCharacter::instance()->isLoginPlatOK());
        EXPECT_TRUE(director->isAnimating());
        EXPECT_FALSE(ui->isShow("ui_messagebox"));
        director->popScene();
    }
}

// The desktop channel's own sign-in refused: the same alerts as the account service's, and the
// account element signs in again; once the service answers, the login reaches the game. (A
// suite of its own: the whole client starts once per process.)
class ChannelSignInFaultTest : public AccountLoginFaultTest {};

TEST_F(ChannelSignInFaultTest, ARefusedSignInShowsItsAlertAndARetryReachesTheGame)
{
    kavtest::Gateway::Options g;
    g.log = false;
    kavtest::Gateway gateway(g);
    ASSERT_TRUE(gateway.start(0));
    kavtest::LoginServer::Options l;
    l.gatewayPort = gateway.port();
    l.log = false;
    kavtest::LoginServer loginServer(l);
    ASSERT_TRUE(loginServer.start(0));
    kavtest::AccountService accounts(dir);
    ASSERT_NE(0, accounts.port);
    const struct {
        const char* mode; // the service's fault on the channel's sign-in
        const char* alert;
    } cases[] = {
        {"code:2", "服务暂不可用(2)"},
        {"status:500", QKRequestProxy::kServerBusy},
        {"empty", QKRequestProxy::kServerBusy},
        {"garbage", QKRequestProxy::kUnknownError},
        {"json:{\"code\":0}", QKRequestProxy::kUnknownError}, // no session
    };
    accounts.fault("/channel/login", cases[0].mode);
    kavtest::LaunchSite::Options o;
    const std::string loginPort = "port=\"" + std::to_string(loginServer.port()) + "\"";
    o.replace = {{"port=\"17000\"", loginPort}, {"port=\"17001\"", loginPort}};
    o.files = {sdkConfig(accounts)};
    kavtest::LaunchSite site(dir, o);
    ASSERT_TRUE(site.ok);
    {
        AppDelegate app;
        ASSERT_NE(nullptr, startClient(app));
        // The pumps below have their own bounds; the reply watchdog gives up no sooner.
        CmdHandler::instance()->setWatchdogLimit(60 * 60);
        CCDirector* director = CCDirector::sharedDirector();
        UIManager* ui = UIManager::sharedDirector();
        LoginCompoment* login = dynamic_cast<LoginCompoment*>(ui->getUICompomentPtrByName("ui_login"));
        ASSERT_NE(nullptr, login);
        UI_login* layout = login->getLayout();

        bool first = true;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.mode);
            accounts.fault("/channel/login", c.mode);
            // The first sign-in is the screen's own; then the player's, from the account element.
            if (!first) login->onTouchEndCompoment(layout->getMc_name(), nullptr, nullptr);
            first = false;
            EXPECT_EQ(c.alert, drawnAlert());
            EXPECT_FALSE(MainCharacter::instance()->isLoginPlatOK());
            EXPECT_FALSE(layout->getMc_login()->isVisible());
            EXPECT_STREQ(LoginCompoment::kNoAccount, layout->getMc_name()->getTxt_id()->getString());
            closeAlert();
        }
        EXPECT_TRUE(accounts.requestsTo("/api/account/login").empty());

        accounts.fault("/channel/login", "none");
        login->onTouchEndCompoment(layout->getMc_name(), nullptr, nullptr);
        ASSERT_TRUE(kavtest::pumpUntil([&] { return layout->getMc_login()->isVisible(); }, 20));
        EXPECT_TRUE(MainCharacter::instance()->isLoginPlatOK());
        EXPECT_FALSE(ui->isShow("ui_messagebox"));
        login->onTouchEndCompoment(layout->getMc_login(), nullptr, nullptr);
        EXPECT_TRUE(kavtest::pumpUntil([] { return GameState::instance()->getState() == GameState::STATE_GAME; }, 60));
        EXPECT_EQ(1, gateway.logins());
        CmdHandler::instance()->setWatchdogLimit(CmdHandler::WATCHDOG_FRAMES);
        director->popScene();
    }
    loginServer.stop();
    gateway.stop();
}

} // namespace
