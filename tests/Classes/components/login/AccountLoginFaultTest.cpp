// The whole client against an account service that refuses the channel's account login, in
// each way it can: the display loop runs on, the alert is drawn, and once the service answers
// again the account element's login goes through.
#include <string>

#include "AppDelegate.h"
#include "CCDirector.h"
#include "LoginCompoment.h"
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

class AccountLoginFaultTest : public kavtest::ClientLaunchTest {};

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
    o.files = {{"qksdk/qksdk_config.json", "{\"config.appid\": 4170, \"config.domain.passport\": \"" + accounts.base() +
                                               "\", \"config.domain.pay\": \"" + accounts.base() +
                                               "\", \"config.domain.channel\": \"" + accounts.base() + "\"}"}};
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
            ASSERT_TRUE(kavtest::pumpUntil([&] { return ui->isShow("ui_messagebox"); }, 20));
            // The refusal ended the login: the display loop runs and draws the alert.
            EXPECT_TRUE(director->isAnimating());
            const unsigned drawn = director->getTotalFrames();
            kavtest::pumpUntil([&] { return director->getTotalFrames() >= drawn + 3; }, 5);
            EXPECT_GE(director->getTotalFrames(), drawn + 3);
            MessageBoxComponent* box = dynamic_cast<MessageBoxComponent*>(ui->getUICompomentPtrByName("ui_messagebox"));
            ASSERT_NE(nullptr, box);
            EXPECT_STREQ(c.alert, box->getLayout()->getTxt_detail()->getString());
            EXPECT_FALSE(MainCharacter::instance()->isLoginPlatOK());
            box->onTouchEndCompoment(box->getLayout()->getMc_ok(), nullptr, nullptr);
            EXPECT_FALSE(ui->isShow("ui_messagebox"));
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

} // namespace
