// Own accounts: the registration service's replies, its requests against the loopback
// account service, and the two forms that use it.
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "CCHttpClient.h"
#include "LoginFixture.h"
#include "MainLoginComponent.h"
#include "MainRegisterComponent.h"
#include "RegisteHttpService.h"
#include "UI_login_enroll.h"
#include "UI_login_login.h"
#include "update_site.h"

using namespace logintest;
using cocos2d::extension::CCHttpClient;
using cocos2d::extension::CCHttpRequest;
using cocos2d::extension::CCHttpResponse;

namespace {

class RegisterTest : public LoginScreenTest {
protected:
    void SetUp() override
    {
        LoginScreenTest::SetUp();
        // Registers kavtest::FakeScreen under "ui_login", so any screen that shows the login
        // screen during these tests builds a FakeScreen, whose hooks the tests read back.
        UICompomentCreater::registerScreen<kavtest::FakeScreen>("ui_login");
    }
    void TearDown() override
    {
        // The HTTP client is one shared instance, and AServiceThatNeverAnswers lowers its read
        // time-out to 1 s; setting it back to 60 here keeps the short time-out from reaching later
        // tests.
        CCHttpClient::getInstance()->setTimeoutForRead(60);
        LoginScreenTest::TearDown();
    }

    static void setRegisterURL(const std::string& link)
    {
        auto& urls = config::dod().url;
        // An empty link removes the "RegisteURL" entry altogether, so sendRegisteHttp finds no
        // address and sends nothing; the tests then expect the "注册失败" toast at once.
        if (link.empty()) {
            urls.erase(config::var("RegisteURL"));
            return;
        }
        // The entry is keyed and named by the same text, and its link is set separately, so a
        // second call only replaces the link.
        urls[config::var("RegisteURL")].name = config::var("RegisteURL");
        urls[config::var("RegisteURL")].link = config::var(link);
    }

    // A reply as the HTTP client hands it over, for a request the service did not send.
    static void reply(bool succeeded, const std::string& body, const char* error = "")
    {
        // The response is built around a hand-made request and given straight to
        // onHttpRequestCompleted with no client, so the reply parsing runs without any network;
        // both objects are released right after the call.
        CCHttpRequest* request = new CCHttpRequest();
        CCHttpResponse* response = new CCHttpResponse(request);
        response->setSucceed(succeeded);
        std::vector<char> data(body.begin(), body.end());
        response->setResponseData(data);
        response->setErrorBuffer(error);
        RegisteHttpService::instance()->onHttpRequestCompleted(nullptr, response);
        response->release();
        request->release();
    }

    // Frames until the HTTP client has answered every request (or 10 s went by).
    void awaitReplies()
    {
        // The wait ends when nothing is pending or after 10 s. Each pass steps one frame, so
        // answered requests get handled, then sleeps 5 ms so the client's thread can progress.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (CCHttpClient::getInstance()->pendingCount() > 0 && std::chrono::steady_clock::now() < end) {
            scene->step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // The login form is shown at z-order 0 under the registration form at 10;
    // BackShowsTheScreenBefore depends on the login form lying underneath.
    MainRegisterComponent* showEnroll()
    {
        ui()->show("ui_login_login", 0, nullptr, true);
        ui()->show("ui_login_enroll", 10, nullptr, true);
        return screen<MainRegisterComponent>("ui_login_enroll");
    }

    // Sets the input's text directly, with no keyboard or edit events.
    static void type(zuz1000::INS_TextInput* input, const std::string& text) { input->setText(text.c_str()); }
};

// For each case the test sends with no address, so the service keeps "玩家"/"secret1" and shows the
// failure toast. It then shows the form again and feeds a hand-made reply. The code before the
// first '|' picks the result: " 21" still reads as 21, and an empty code gives reminder 110.
// Unknown, negative or non-numeric codes give "注册失败" and a log line. An empty body gives no toast
// at all, and a failed transfer shows its error buffer.
TEST_F(RegisterTest, RepliesByTheirCodeText)
{
    struct Case {
        bool succeeded;
        std::string body;
        std::string toast;     // empty: none
        bool stored;
        std::string logged;    // empty: nothing asked
    };
    const std::string taken = "账号已经存在";
    const Case cases[] = {
        {true, "0|welcome", "注册成功", true, ""},
        {true, "2", taken, false, ""},
        {true, " 21|x|y", "密码不少于6位", false, ""},
        {true, "|0", reminderText(110), false, ""},
        {true, "<html>error</html>", "注册失败", false, "without a known result code"},
        {true, "27|new code", "注册失败", false, "without a known result code"},
        {true, "-3|", "注册失败", false, "without a known result code"},
        {true, "", "", false, "empty reply"},
        {false, "", "Connection refused", false, "request failed"},
    };
    setRegisterURL("");
    MainRegisterComponent* form = showEnroll();
    ASSERT_NE(nullptr, form);
    for (const Case& c : cases) {
        // Settings are cleared before each case, so a stored userName or password can only come
        // from this case's reply.
        clearSettings();
        // Without an address nothing is sent, but the values are kept for the reply.
        RegisteHttpService::instance()->sendRegisteHttp("玩家", "secret1");
        EXPECT_EQ(std::vector<std::string>{"注册失败"}, toasts());
        clearToasts();
        kavtest::LogCapture::lines().clear();
        // A successful reply hides the form (checked below as stored == hidden), so it is shown
        // again before each reply.
        ui()->show("ui_login_enroll", 10, nullptr, true);
        settle();
        reply(c.succeeded, c.body, c.succeeded ? "" : "Connection refused");
        settle();
        EXPECT_EQ(c.toast.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.toast}, toasts())
            << c.body;
        EXPECT_EQ(c.stored ? "玩家" : "", setting("userName")) << c.body;
        EXPECT_EQ(c.stored ? "secret1" : "", setting("password")) << c.body;
        EXPECT_EQ(c.stored, !form->isVisible()) << c.body;
        if (!c.logged.empty()) {
            EXPECT_TRUE(logHas(c.logged)) << c.body;
        }
        // In no case, success or failure, may the password text reach the log.
        EXPECT_FALSE(logHas("secret1")) << "a password in the log";
        clearToasts();
    }
    // Every case sends the same account, so after the loop MainCharacter holds the values stored
    // by the one successful case.
    EXPECT_EQ("玩家", MainCharacter::instance()->getUserName());
    EXPECT_EQ("secret1", MainCharacter::instance()->getPassword());
}

// While the game state is STATE_FLSERVER, a success reply still shows "注册成功", but it stores no
// account and leaves the form visible.
TEST_F(RegisterTest, ASuccessDuringALoginStoresNothing)
{
    setRegisterURL("");
    MainRegisterComponent* form = showEnroll();
    RegisteHttpService::instance()->sendRegisteHttp("玩家", "secret1");
    clearToasts();
    GameState::instance()->setState(GameState::STATE_FLSERVER);
    reply(true, "0|ok");
    EXPECT_EQ(std::vector<std::string>{"注册成功"}, toasts());
    EXPECT_EQ("", setting("userName"));
    EXPECT_TRUE(form->isVisible());
}

TEST_F(RegisterTest, TheFormBodyIsEncoded)
{
    // The values are percent-encoded: '&' becomes %26, '=' %3D, ' ' %20 and '%' %25.
    EXPECT_EQ("user=a%26b%3Dc&pwd=p%20w%25", RegisteHttpService::formBody("a&b=c", "p w%"));
    // A non-ASCII character becomes its three UTF-8 bytes, and an empty password still yields
    // "pwd=".
    EXPECT_EQ("user=%E7%8E%A9&pwd=", RegisteHttpService::formBody("玩", ""));
}

TEST_F(RegisterTest, AgainstTheLoopbackAccountService)
{
    char dir[] = "/tmp/kav_register_XXXXXX";
    // mkdtemp replaces the XXXXXX in place, giving each run its own directory for the site and the
    // port file.
    ASSERT_NE(nullptr, mkdtemp(dir));
    const std::string portFile = std::string(dir) + "/register.port";
    kavtest::UpdateSite site(std::string(dir) + "/site");
    // Port 0 lets the account service pick a free port; it writes that port to the file, which is
    // read back on the next lines.
    ASSERT_TRUE(site.start(0, {"--register-port", "0", "--register-port-file", portFile}));
    int port = 0;
    std::ifstream(portFile) >> port;
    ASSERT_GT(port, 0);
    setRegisterURL("http://127.0.0.1:" + std::to_string(port) + "/register");

    MainRegisterComponent* form = showEnroll();
    ASSERT_NE(nullptr, form);
    RegisteHttpService* service = RegisteHttpService::instance();
    // "bob" is taken before the two overlapping requests below.
    service->sendRegisteHttp("bob", "secret0");
    awaitReplies();
    ui()->show("ui_login_enroll", 10, nullptr, true);
    clearSettings();
    clearToasts();

    // Two requests in flight: each reply is read with its own request's account.
    service->sendRegisteHttp("a&b=c", "secret1");
    service->sendRegisteHttp("bob", "secret2");
    awaitReplies();
    std::vector<std::string> shown = toasts();
    // The two replies may finish in either order, so the toasts are sorted before comparing.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ((std::vector<std::string>{"注册成功", "账号已经存在"}), shown);
    // The stored account is that of the successful request, not of the last one sent
    // ("bob"/"secret2"); this shows each reply was matched to its own request.
    EXPECT_EQ("a&b=c", setting("userName"));
    EXPECT_EQ("secret1", setting("password"));
    EXPECT_EQ(0u, service->pendingCount());

    clearToasts();
    // "12345" has five characters, so the service answers with the short-password result and its
    // toast.
    service->sendRegisteHttp("carol", "12345");
    awaitReplies();
    EXPECT_EQ(std::vector<std::string>{"密码不少于6位"}, toasts());
    site.stop();
    std::filesystem::remove_all(dir);
}

TEST_F(RegisterTest, AServiceThatNeverAnswers)
{
    char dir[] = "/tmp/kav_register_XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(dir));
    const std::string portFile = std::string(dir) + "/register.port";
    kavtest::UpdateSite site(std::string(dir) + "/site");
    // "--register-stall" makes the service accept the request but never answer; with the 1 s read
    // time-out set below, the client reports a failure.
    ASSERT_TRUE(site.start(0, {"--register-port", "0", "--register-port-file", portFile, "--register-stall"}));
    int port = 0;
    std::ifstream(portFile) >> port;
    setRegisterURL("http://127.0.0.1:" + std::to_string(port) + "/register");
    CCHttpClient::getInstance()->setTimeoutForRead(1);

    MainRegisterComponent* form = showEnroll();
    RegisteHttpService::instance()->sendRegisteHttp("dave", "secret1");
    awaitReplies();
    // A time-out yields exactly one toast and the "request failed" log line, leaves the form open
    // and clears the service's pending count.
    EXPECT_EQ(1u, toasts().size());
    EXPECT_TRUE(logHas("[RegisteHttpService::onHttpRequestCompleted]request failed"));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(0u, RegisteHttpService::instance()->pendingCount());
    site.stop();
    std::filesystem::remove_all(dir);
}

// The form sends only when the password and its repeat match exactly, case included; empty texts
// are sent anyway, because the service judges them.
TEST_F(RegisterTest, TheFormSendsOnlyTwoEqualPasswords)
{
    struct Case {
        std::string name, password, repeat;
        bool sent;
    };
    const Case cases[] = {
        {"玩家", "secret1", "secret1", true},
        {"", "", "", true},                    // the service judges empty texts
        {"玩家", "Secret1", "secret1", false}, // case counts
        {"玩家", "secret1", "secret", false},  // a prefix is not the same
        {"玩家", "secret", "secret1", false},
    };
    setRegisterURL("");
    MainRegisterComponent* form = showEnroll();
    ASSERT_NE(nullptr, form);
    UI_login_enroll* layout = form->getLayout();
    // As created: empty inputs with their prompts, both passwords masked.
    EXPECT_STREQ("", layout->getTxt_id()->getText());
    EXPECT_STREQ("点击输入用户名", layout->getTxt_id()->getPlaceHolder());
    EXPECT_EQ(cocos2d::extension::kEditBoxInputFlagSensitive, layout->getTxt_id()->getInputFlag());
    EXPECT_STREQ("再次输入密码", layout->getTxt_password2()->getPlaceHolder());
    EXPECT_EQ(cocos2d::extension::kEditBoxInputFlagPassword, layout->getTxt_password2()->getInputFlag());
    for (const Case& c : cases) {
        clearToasts();
        // Typing "first" and sending an empty registration resets the service's stored user to
        // empty, so the getUser check below shows whether this case's tap sent anything.
        type(layout->getTxt_id(), "first");
        RegisteHttpService::instance()->sendRegisteHttp("", "");
        clearToasts();
        type(layout->getTxt_id(), c.name);
        type(layout->getTxt_password(), c.password);
        type(layout->getTxt_password2(), c.repeat);
        tapOn(layout->getMc_register());
        // Without an address a sent registration shows the failure text; a refused one the reminder.
        EXPECT_EQ(std::vector<std::string>{c.sent ? "注册失败" : reminderText(90)}, toasts()) << c.password;
        EXPECT_EQ(c.sent ? c.name : "", RegisteHttpService::instance()->getUser());
    }
}

// The back button hides the registration form and makes the login form underneath current again,
// still at z-order 0.
TEST_F(RegisterTest, BackShowsTheScreenBefore)
{
    MainRegisterComponent* form = showEnroll();
    ASSERT_NE(nullptr, form);
    settle();
    zuz1000::INS_UISprite* back = form->getLayout()->getUIChildByName("btn_back");
    tapOn(dynamic_cast<cocos2d::CCNode*>(back));
    settle();
    EXPECT_FALSE(ui()->isShow("ui_login_enroll"));
    EXPECT_TRUE(ui()->isShow("ui_login_login"));
    EXPECT_EQ(0, ui()->getUICompomentPtrByName("ui_login_login")->getZOrder());
    EXPECT_EQ("ui_login_login", ui()->getCurrentComponentName());
}

TEST_F(RegisterTest, TheLoginFormShowsTheAccountOfTheLastRegistration)
{
    // The login form fills its inputs from the stored settings, so "old" must appear in the id
    // field.
    setSetting("userName", "old");
    setSetting("password", "oldpass");
    ui()->show("ui_login_login", 0, nullptr, true);
    MainLoginComponent* login = screen<MainLoginComponent>("ui_login_login");
    ASSERT_NE(nullptr, login);
    UI_login_login* layout = login->getLayout();
    EXPECT_STREQ("old", layout->getTxt_id()->getText());
    EXPECT_EQ(cocos2d::extension::kEditBoxInputFlagPassword, layout->getTxt_password()->getInputFlag());
    settle();

    // Register: the form is left for the registration form, which then succeeds.
    tapOn(dynamic_cast<cocos2d::CCNode*>(layout->getUIChildByName("mc_register")));
    settle();
    EXPECT_TRUE(ui()->isShow("ui_login_enroll"));
    EXPECT_FALSE(ui()->isShow("ui_login_login"));
    // Calls registeSuccess directly with the new account, skipping the HTTP round trip.
    RegisteHttpService::instance()->registeSuccess("new", "newpass");
    settle();

    // Back on the login form, then leaving it: the registered account stays.
    ui()->show("ui_login_login", 0, nullptr, true);
    EXPECT_STREQ("new", layout->getTxt_id()->getText());
    EXPECT_STREQ("newpass", layout->getTxt_password()->getText());
    zuz1000::INS_UISprite* close = layout->getUIChildByName("btn_close");
    settle();
    // Closing the login form saves what its inputs hold, so the registered account replaces
    // "old"/"oldpass", and ui_login is shown.
    tapOn(dynamic_cast<cocos2d::CCNode*>(close));
    settle();
    EXPECT_EQ("new", setting("userName"));
    EXPECT_EQ("newpass", setting("password"));
    EXPECT_TRUE(ui()->isShow("ui_login"));
}

TEST_F(RegisterTest, TheLoginFormLogsInWithWhatWasTyped)
{
    ui()->show("ui_login_login", 0, nullptr, true);
    MainLoginComponent* login = screen<MainLoginComponent>("ui_login_login");
    ASSERT_NE(nullptr, login);
    settle();
    type(login->getLayout()->getTxt_id(), "own");
    type(login->getLayout()->getTxt_password(), "ownpass");
    // No zone chosen: the login refuses with reminder 86.
    tapOn(login->getLayout()->getMc_login());
    EXPECT_EQ(std::vector<int>{86}, reminders);
    EXPECT_EQ("own", MainCharacter::instance()->getUserName());
    EXPECT_EQ("ownpass", setting("password"));
    EXPECT_EQ(CmdHandler::LOGIN_ACCOUNT, net->getLoginMode());

    MainCharacter::instance()->setZoneId(3);
    // Once zone 3 is chosen, the same tap queues only the "connect_to_flserver" task.
    tapOn(login->getLayout()->getMc_login());
    EXPECT_EQ(std::vector<std::string>{"connect_to_flserver"}, tasks);
}

} // namespace
