// The channel bridge, the maker's account SDK and the desktop channel against the loopback
// account service (tools/accountservice on a free port): the install report, login and
// account switch, logout, payments end to end, the amounts, the replies, the exact URLs, and
// that no token reaches the log. The player state and the screens are fakes (ChannelHooks).
#include "platform_test_util.h"

#include <sys/stat.h>

#include "CCHttpClient.h"
#include "ChannelHooks.h"
#include "DesktopChannel.h"
#include "LocalHttpServer.h"
#include "MainRunLoop.h"
#include "QKDeviceUtil.h"
#include "QKHttp.h"
#include "QKLibBase.h"
#include "QKLibrary.h"
#include "QKPayInfo.h"
#include "QKRequestProxy.h"
#include "QKSDKInfo.h"
#include "VornaThirdPlatform.h"
#include "account_service.h"

using cocos2d::CCDirector;
using cocos2d::extension::CCHttpClient;
using kavtest::pumpFor;
using kavtest::pumpUntil;

namespace {

// What the bridge handed to the player state and the screens.
struct Calls {
    // loginOK and thirdPlat each collect the accounts passed to their hook, in the order they
    // arrived. endLogin, payReturn and exits count the calls to their hooks.
    std::vector<ChannelAccount> loginOK;
    std::vector<ChannelAccount> thirdPlat;
    int endLogin = 0;
    int payReturn = 0;
    int exits = 0;
    std::vector<std::string> boxes;
    // The listener and selector from the last box are kept so that a test can press its button
    // with (listener->*onOk)().
    cocos2d::CCObject* listener = nullptr;
    cocos2d::SEL_CallFunc onOk = nullptr;
    // The account that the currentAccount hook reports. Each successful login sets it, and the
    // switch cases set it directly.
    std::string heldAccount;
    // The answer the isLoginShown hook gives. It starts true, as if the login screen were up.
    bool loginShown = true;
    // Whether the director was animating at the moment the login hook ran.
    bool animatingAtLogin = false;
};

// The store channel's side of the SDK, recorded (for the amounts).
class RecordingChannel : public QKChannelSDK {
public:
    void configure(const QKChannelOptions&) override {}
    void setDelegate(QKChannelDelegate*) override {}
    void checkUpdate() override {}
    void showLogin() override {}
    void logout() override {}
    void showUserCenter() override {}
    void pay(const std::string& amount, const std::string& billNo, const std::string& title,
             const std::string& roleId, int zoneId) override
    {
        // Each payment is recorded as one string of amount|billNo|title|roleId|zoneId, for example
        // "6.00|o1|t|9|5", so that a test compares a single value.
        paid.push_back(amount + "|" + billNo + "|" + title + "|" + roleId + "|" + std::to_string(zoneId));
    }
    void handleOpenURL(const std::string&) override {}
    std::vector<std::string> paid;
};

// Splits the text on newlines and drops empty lines, so a trailing newline adds no entry.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::stringstream in(text);
    std::string l;
    while (std::getline(in, l))
        if (!l.empty()) out.push_back(l);
    return out;
}

class ChannelTest : public PlatformTest
{
protected:
    void SetUp() override
    {
        // The order matters. The service must be listening, with a nonzero port, before its base
        // is written into the config, and the SDK singletons are reset afterwards so they read
        // that config.
        PlatformTest::SetUp();
        service.reset(new kavtest::AccountService(dir));
        ASSERT_NE(0, service->port);
        writeConfig(service->base());
        resetSdk();
        ChannelHooks& h = ChannelHooks::get();
        // The login hook records the account, remembers it as the held account and notes whether
        // the director was animating at that moment.
        h.onLoginPlatOK = [this](const ChannelAccount& a) {
            calls.loginOK.push_back(a);
            calls.heldAccount = a.account;
            calls.animatingAtLogin = CCDirector::sharedDirector()->isAnimating();
        };
        h.addThirdPlatdata = [this](const ChannelAccount& a) { calls.thirdPlat.push_back(a); };
        h.endLoginPlatform = [this] { ++calls.endLogin; };
        h.onPayReturn = [this] { ++calls.payReturn; };
        h.currentAccount = [this] { return calls.heldAccount; };
        h.isLoginShown = [this] { return calls.loginShown; };
        h.showMessageBox = [this](const std::string& text, cocos2d::CCObject* listener, cocos2d::SEL_CallFunc ok) {
            calls.boxes.push_back(text);
            calls.listener = listener;
            calls.onOk = ok;
        };
        h.exitGame = [this] { ++calls.exits; };
    }
    void TearDown() override
    {
        // The test waits for all queued HTTP requests to finish while the hooks and the service
        // still exist, and only then clears them.
        pumpUntil([] { return CCHttpClient::getInstance()->pendingCount() == 0; });
        // Replacing the hooks with a default ChannelHooks drops every lambda that captured this
        // fixture.
        ChannelHooks::get() = ChannelHooks();
        resetSdk();
        // Animation is restarted because the channel's login view stops the director's display
        // link.
        CCDirector::sharedDirector()->startAnimation();
        cocos2d::CCFileUtils::sharedFileUtils()->setSearchPaths({});
        cocos2d::CCApplication::setURLLauncher(nullptr);
        service.reset();
        PlatformTest::TearDown();
    }
    void resetSdk()
    {
        // The run loop is cleared first, so no task queued by the previous SDK instances runs
        // against the new ones.
        MainRunLoop::clear();
        QKLibBase::destroyInstance();
        QKSDKInfo::destroyInstance();
        QKPayInfo::destroyInstance();
        DesktopChannel::instance()->reset();
        // 1.0.0 is the application version that the install-report cases compare against
        // "LatestVersion".
        QKLibBase::setApplicationVersion("1.0.0");
    }
    // The bundle's SDK configuration, pointed at this test's service.
    void writeConfig(const std::string& base)
    {
        ASSERT_EQ(0, system(("mkdir -p '" + dir + "/bundle/qksdk'").c_str()));
        std::ofstream out(dir + "/bundle/qksdk/qksdk_config.json");
        // The passport, pay, stat and channel domains all point at this test's service. The appid
        // 4170 later appears as app_id=4170 in the sign-in URL.
        out << "{\"config.appid\": 4170, \"config.appkey\": \"k\", \"config.domain.passport\": \"" << base
            << "\", \"config.domain.pay\": \"" << base << "\", \"config.domain.stat\": \"" << base
            << "\", \"config.domain.channel\": \"" << base << "\", \"config.ui.transparentbg\": \"1\"}";
        out.close();
        cocos2d::CCFileUtils::sharedFileUtils()->setSearchPaths({dir + "/bundle/"});
    }
    // The login the login screen starts; true once the player state has it.
    bool login()
    {
        size_t before = calls.loginOK.size();
        VornaThirdPlatform::initQKLib("卡维尔", "RXP417", false);
        // Returns true only once loginOK has grown past the size it had before this call, so an
        // earlier login does not count.
        return pumpUntil([&] { return calls.loginOK.size() > before; });
    }
    std::string sessionFromService(const std::string& account)
    {
        // Parsing does not throw (no callback, and exceptions off). A reply that is not an object,
        // or has no string session_id, yields "".
        nlohmann::json r = nlohmann::json::parse(service->get("/channel/login?account=" + account), nullptr, false);
        return r.is_object() && r["session_id"].is_string() ? r["session_id"].get<std::string>() : "";
    }
    static std::string udid() { return QKDeviceUtil::getUDID(); }

    std::unique_ptr<kavtest::AccountService> service;
    Calls calls;
};

TEST_F(ChannelTest, FirstStartReportsTheInstallOnceUpdateAndUnchangedStartsDoNot)
{
    struct Case {
        const char* stored; // "LatestVersion" before the start, null for none
        bool report;
        bool versionWritten;
    };
    // There are three starts. With nothing stored, the install is reported and the version
    // written. With an older version, nothing is reported but the version is updated. With the
    // same version, nothing is reported or written.
    const Case cases[] = {{nullptr, true, true}, {"0.9.0", false, true}, {"1.0.0", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "first start");
        // Each case deletes the stored defaults file and purges the shared instance, so the case's
        // stored value is the only earlier state.
        ASSERT_EQ(0, system(("rm -f '" + dir + "/UserDefault.xml'").c_str()));
        cocos2d::CCUserDefault::purgeSharedUserDefault();
        cocos2d::CCUserDefault* d = cocos2d::CCUserDefault::sharedUserDefault();
        if (c.stored) {
            d->setStringForKey("LatestVersion", c.stored);
            d->flush();
        }
        service->get("/_control/reset");
        QKLibBase::getInstance()->begin_init("RXP417", "卡维尔", false, nullptr);

        // begin_init queues the report before it returns, so the pending count already shows it
        // without pumping.
        EXPECT_EQ(c.report ? 1u : 0u, CCHttpClient::getInstance()->pendingCount());
        pumpUntil([] { return CCHttpClient::getInstance()->pendingCount() == 0; });
        std::vector<std::string> reports = service->requestsTo("/active");
        ASSERT_EQ(c.report ? 1u : 0u, reports.size());
        if (c.report) {
            EXPECT_EQ("/active?game_id=RXP417&idfa=" + udid() + "&mac=&channel=22", reports[0]);
        }
        EXPECT_EQ(c.report, !d->getStringForKey("firstInstallTime").empty());
        // All three cases expect "1.0.0": the first two because it is written, the third because
        // "1.0.0" was already stored.
        EXPECT_EQ(c.versionWritten || c.stored ? "1.0.0" : "", d->getStringForKey("LatestVersion"));
        if (c.report) { // "yyyy-MM-dd HH:mm:ss"
            // "yyyy-MM-dd HH:mm:ss" is 4+1+2+1+2+1+2+1+2+1+2 = 19 characters.
            EXPECT_EQ(19u, d->getStringForKey("firstInstallTime").size());
        }
    }
    // The configuration was read from the bundle's file.
    EXPECT_EQ(service->base(), QKSDKInfo::instance()->getPassportDomain());
    EXPECT_TRUE(QKSDKInfo::instance()->transparentBg);
    EXPECT_EQ("4170", QKSDKInfo::instance()->get("config.appid"));
}

TEST_F(ChannelTest, LoginSignsInWithTheDeviceAccountAndHandsTheConvertedAccountToThePlayerState)
{
    QKSDKInfo::instance()->debugMode = true; // the replies are logged too: still no token
    bool sawStopped = false;
    VornaThirdPlatform::initQKLib("卡维尔", "RXP417", false);
    ASSERT_TRUE(pumpUntil([&] {
        // sawStopped latches true if any pump round found the director not animating while the
        // login was in progress.
        sawStopped = sawStopped || !CCDirector::sharedDirector()->isAnimating();
        return !calls.loginOK.empty();
    }));
    // The channel's login view stopped the display link; it runs again for the game.
    EXPECT_TRUE(sawStopped);
    // The login hook ran with animation already on, so the display link was restarted before the
    // player state received the account.
    EXPECT_TRUE(calls.animatingAtLogin);

    const ChannelAccount& a = calls.loginOK[0];
    EXPECT_EQ(0, a.devid);
    EXPECT_EQ(udid(), a.account);
    EXPECT_EQ(22, a.pt_id);
    // 100001 is the uid from the conversion reply. It is also stored as text in userUID.
    EXPECT_EQ(100001, a.accid);
    EXPECT_EQ("login", a.action);
    EXPECT_EQ(0, a.mobile);
    EXPECT_EQ(32u, a.token.size());
    EXPECT_EQ(QKDeviceUtil::getMachineName(), a.device_type);
    EXPECT_EQ(udid(), a.imei);
    EXPECT_EQ(QKDeviceUtil::getIPAddress(), a.ip);
    EXPECT_EQ("", a.mac);
    EXPECT_EQ("100001", QKSDKInfo::instance()->userUID);
    EXPECT_TRUE(QKLibBase::getInstance()->isLogined());
    EXPECT_TRUE(DesktopChannel::instance()->isSignedIn());

    // The exact requests, in order: the channel's sign-in, then the conversion.
    std::vector<std::string> got = service->requests();
    // The first three requests must come in this order: the install report, the channel sign-in,
    // and the conversion of its session.
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ("/active?game_id=RXP417&idfa=" + udid() + "&mac=&channel=22", got[0]);
    EXPECT_EQ("/channel/login?account=" + udid() + "&app_id=4170", got[1]);
    const std::string prefix = "/api/account/login?account=&session_id=";
    ASSERT_EQ(0u, got[2].find(prefix));
    // The session is the 32 characters after the prefix. It is kept so the log check below can
    // look for it.
    std::string session = got[2].substr(prefix.size(), 32);
    // The conversion sends an empty account, since the session stands for the signed-in device
    // account.
    EXPECT_EQ(prefix + session + "&channel=22&device_type=" + QKHttp::escape(QKDeviceUtil::getMachineName()) +
                  "&imei=" + udid() + "&ip=" + QKDeviceUtil::getIPAddress() + "&mac=&game_id=RXP417&os_type=ios",
              got[2]);

    // Logged without the token or the session.
    EXPECT_TRUE(logHas("客户端登录成功"));
    // In the login log line, "(hidden)" takes the place of the token.
    EXPECT_TRUE(logHas("dd " + udid() + "&@&100001&@&(hidden)&@&22"));
    // Every captured log line, including the replies logged in debug mode, is checked for both the
    // token and the session.
    for (const std::string& line : kavtest::LogCapture::lines()) {
        EXPECT_EQ(std::string::npos, line.find(a.token)) << line;
        EXPECT_EQ(std::string::npos, line.find(session)) << line;
    }
}

TEST_F(ChannelTest, ASecondLoginOfTheSameAccountIsASwitchThatStoresAndRemembersIt)
{
    ASSERT_TRUE(login());
    std::string firstToken = calls.loginOK[0].token;
    VornaThirdPlatform::load(false); // the channel's switch: log out, log in again
    ASSERT_TRUE(pumpUntil([&] { return calls.endLogin > 0; }));
    // A switch to the account already held does not repeat the login. It goes to thirdPlat with a
    // fresh token and ends the login through endLoginPlatform.
    EXPECT_EQ(1u, calls.loginOK.size()); // no second login
    ASSERT_EQ(1u, calls.thirdPlat.size());
    EXPECT_EQ(udid(), calls.thirdPlat[0].account);
    EXPECT_NE(firstToken, calls.thirdPlat[0].token); // a new token
    EXPECT_TRUE(logHas("切换账号成功"));
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(ChannelTest, AnAccountSwitchFollowsTheAccountAndTheScreen)
{
    struct Case {
        const char* newAccount;
        bool loginShown;
        int loginOK, stored, boxes;
    };
    // The outcome depends on two things: whether the new account equals the held one, and whether
    // the login screen is up.
    const Case cases[] = {
        {"held", true, 0, 1, 0},   // same account: stored and remembered
        {"held", false, 0, 1, 0},
        {"other", true, 1, 0, 0},  // another account on the login screen: a fresh login
        {"other", false, 0, 0, 1}, // another account in the game: restart alert
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.newAccount) + (c.loginShown ? " on the login screen" : " in the game"));
        // Each case starts from empty calls, with "held" as the current account.
        calls = Calls();
        calls.heldAccount = "held";
        calls.loginShown = c.loginShown;
        QKDict data;
        data.set("account", c.newAccount);
        data.set("accid", 7);
        data.set("token", "t");
        // The switch result is fed straight into QKLibrary::onFinished with code 0 and a
        // dictionary, without going through the channel.
        QKLibrary::shared()->onFinished(QKLibBase::kSwitch, 0, &data);
        EXPECT_EQ(c.loginOK, (int)calls.loginOK.size());
        EXPECT_EQ(c.stored, (int)calls.thirdPlat.size());
        EXPECT_EQ(c.stored, calls.endLogin);
        EXPECT_EQ(c.boxes, (int)calls.boxes.size());
    }
    // A failed switch or login is only logged; a closed window and unknown actions do nothing.
    calls = Calls();
    // A nonzero code with no data only logs, with "(null)" standing for the missing dictionary.
    QKLibrary::shared()->onFinished(QKLibBase::kSwitch, 1, nullptr);
    QKLibrary::shared()->onFinished(QKLibBase::kLogin, 1, nullptr);
    QKDict window;
    window.set("window", "3");
    QKLibrary::shared()->onFinished(QKLibBase::kClose, 0, &window);
    // Action 0 is not a known action and changes nothing.
    QKLibrary::shared()->onFinished(0, 0, nullptr);
    EXPECT_TRUE(calls.loginOK.empty() && calls.thirdPlat.empty() && calls.boxes.empty());
    EXPECT_EQ(0, calls.payReturn);
    EXPECT_TRUE(logHas("切换账号错误 (null)"));
    EXPECT_TRUE(logHas("登录错误 (null)"));
}

TEST_F(ChannelTest, ALoginDictionaryIsReadKeyByKeyWithDevidZeroWhenMissing)
{
    QKDict d;
    d.set("account", "acc");
    d.set("pt_id", QKLibBase::getPlatformID());
    d.set("accid", "123abc"); // a text is read by its leading number
    // A text with no leading number, such as "x", reads as 0.
    d.set("mobile", "x");
    d.set("token", "secret");
    // devid and ip are absent from the dictionary, so they read as 0 and "".
    ChannelAccount a = QKLibrary::accountOf(d);
    EXPECT_EQ(0, a.devid);
    EXPECT_EQ("acc", a.account);
    EXPECT_EQ(22, a.pt_id);
    EXPECT_EQ(123, a.accid);
    EXPECT_EQ(0, a.mobile);
    EXPECT_EQ("secret", a.token);
    EXPECT_EQ("", a.ip);
    // The dictionary's description leaves out the token's value.
    EXPECT_EQ(std::string::npos, d.description().find("secret"));
}

TEST_F(ChannelTest, ChannelLogoffShowsTheRestartAlertWhoseButtonEndsTheProcess)
{
    ASSERT_TRUE(login());
    QKLibBase::getInstance()->onChannelLogoff();
    EXPECT_FALSE(QKLibBase::getInstance()->isLogined());
    ASSERT_EQ(1u, calls.boxes.size());
    // The box text is its texts joined by "_"; the last one names the button.
    EXPECT_EQ("提示_注销成功，请重新启动程序_确定", calls.boxes[0]);
    EXPECT_EQ(0, calls.exits);
    ASSERT_TRUE(calls.listener && calls.onOk);
    (calls.listener->*calls.onOk)();
    EXPECT_EQ(1, calls.exits);
}

// A refused sign-in ends the login as not done, with the account service's alert for the same
// answer; the player signs in again from the login screen once the service answers.
TEST_F(ChannelTest, AFailedSignInShowsItsAlertAndLeavesTheGameWithoutALogin)
{
    const std::string closed = "http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort());
    const struct {
        const char* mode; // the service's fault on the sign-in
        bool noService;   // no answer at all
        const char* alert;
    } cases[] = {
        {"status:500", false, QKRequestProxy::kServerBusy},
        {"code:2", false, "服务暂不可用(2)"},
        {"empty", false, QKRequestProxy::kServerBusy},
        {"garbage", false, QKRequestProxy::kUnknownError},
        {"json:{\"code\":0,\"session_id\":\"\"}", false, QKRequestProxy::kUnknownError},
        {"none", true, QKRequestProxy::kNetworkError},
    };
    // The first case starts the SDK with initQKLib. Later cases retry through load(true), the
    // login screen's path.
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        service->fault("/channel/login", c.mode);
        calls.boxes.clear();
        // The failure log count is taken before each attempt, and the pump waits for it to grow,
        // so an earlier round's line does not end the wait.
        const int failures = kavtest::LogCapture::countContaining("登录错误");
        if (first) {
            VornaThirdPlatform::initQKLib("卡维尔", "RXP417", false);
            first = false;
        } else {
            if (c.noService) {
                // For the no-service case the channel is reconfigured to the closed port, so the
                // sign-in gets no answer at all.
                QKChannelOptions o = DesktopChannel::instance()->options();
                o.serviceURL = closed;
                DesktopChannel::instance()->configure(o);
            }
            VornaThirdPlatform::load(true);
        }
        ASSERT_TRUE(pumpUntil([&] { return kavtest::LogCapture::countContaining("登录错误") > failures; }));
        // Exactly one box appears, its first text empty and its second the alert for this fault.
        EXPECT_EQ((std::vector<std::string>{std::string("_") + c.alert + "_确定"}), calls.boxes);
        EXPECT_TRUE(CCDirector::sharedDirector()->isAnimating());
        EXPECT_TRUE(calls.loginOK.empty());
        EXPECT_FALSE(QKLibBase::getInstance()->isLogined());
        EXPECT_FALSE(DesktopChannel::instance()->isSignedIn());
    }
    // No conversion request was ever sent, because no sign-in succeeded.
    EXPECT_TRUE(service->requestsTo("/api/account/login").empty());
    // The player tries again once the service answers.
    QKChannelOptions o = DesktopChannel::instance()->options();
    o.serviceURL = service->base();
    DesktopChannel::instance()->configure(o);
    // The "none" mode injects no fault, and the channel again points at the live service.
    service->fault("/channel/login", "none");
    calls.boxes.clear();
    VornaThirdPlatform::load(true);
    EXPECT_TRUE(pumpUntil([&] { return !calls.loginOK.empty(); }));
    EXPECT_TRUE(calls.boxes.empty());
}

TEST_F(ChannelTest, APaymentCreatesTheOrderRecordsItAndEndsTheWaitHoweverItEnds)
{
    struct Case {
        DesktopChannel::PayOutcome outcome;
        bool payReturn;
        const char* state; // the order's last line in the orders file
        const char* logged;
    };
    const Case cases[] = {
        {DesktopChannel::kPaySucceeds, true, "paid", "付费成功"},
        {DesktopChannel::kPayFails, true, "failed", "{error=}"},
        {DesktopChannel::kPayNeverAnswers, false, "pending", nullptr},
    };
    ASSERT_TRUE(login());
    VornaThirdPlatform::set_zoneId("3");
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // The orders file is removed each round, so its lines come only from this payment.
        ASSERT_EQ(0, system(("rm -f '" + DesktopChannel::ordersFilePath() + "'").c_str()));
        service->get("/_control/reset");
        calls.payReturn = 0;
        DesktopChannel::instance()->setPayDelay(0.05);
        DesktopChannel::instance()->setPayOutcome(c.outcome);
        // Each case uses its own product id (p60_1, p60_2, p60_3) so that the order URL and the
        // file can be told apart.
        std::string product = "p60_" + std::to_string(++n);
        // The price of 600 fen with a count of 1 gives amount=6.00 in the order URL, and 10 is the
        // exchange_rate.
        VornaThirdPlatform::pay(product.c_str(), "60钻", 600, 1, 10, ("productId=" + product + ",charid=42").c_str());
        if (c.payReturn) {
            ASSERT_TRUE(pumpUntil([&] { return calls.payReturn > 0; }));
        } else {
            // With no answer coming, the test pumps for 0.4 s, eight times the 0.05 s pay delay,
            // and then checks that no pay return was made.
            pumpFor(0.4);
        }
        EXPECT_EQ(c.payReturn ? 1 : 0, calls.payReturn);
        if (c.logged) {
            EXPECT_TRUE(logHas(c.logged));
        }

        std::vector<std::string> orders = service->requestsTo("/service/create");
        ASSERT_EQ(1u, orders.size());
        // The extra field is percent-encoded: "=" becomes %3D and "," becomes %2C.
        EXPECT_EQ("/service/create?product_id=" + product + "&&amount=6.00&&exchange_rate=10&extra=productId%3D" +
                      product + "%2Ccharid%3D42&account=" + udid() + "&game_id=RXP417&channel=22&zone_id=3&uid=100001&os_type=ios",
                  orders[0]);

        std::vector<std::string> recorded = lines(readFile(DesktopChannel::ordersFilePath()));
        // An answered payment leaves two lines, the order and then its outcome. An unanswered one
        // leaves only the order line, whose state is still "pending".
        ASSERT_EQ(c.payReturn ? 2u : 1u, recorded.size());
        nlohmann::json first = nlohmann::json::parse(recorded[0]);
        EXPECT_EQ(QKPayInfo::getInstance()->orderId, first["order_id"]);
        EXPECT_EQ("6.00", first["amount"]);
        EXPECT_EQ("60钻", first["title"]);
        // role_id is the uid 100001 that the login stored.
        EXPECT_EQ("100001", first["role_id"]);
        EXPECT_EQ(3, first["zone_id"]);
        EXPECT_EQ(c.state, nlohmann::json::parse(recorded.back())["state"]);
    }
}

TEST_F(ChannelTest, TheAmountGoesInFenAsYuanWithTwoDecimals)
{
    struct Case {
        int price, count;
        const char* yuan;
    };
    // The amount is price times count in fen, written as yuan. For example, 600 × 2 = 1200 fen
    // gives "12.00", and 100000 × 10 = 1000000 fen gives "10000.00".
    const Case cases[] = {{1, 1, "0.01"},         {1, 10, "0.10"},        {99, 1, "0.99"},
                          {99, 10, "9.90"},       {600, 1, "6.00"},       {600, 2, "12.00"},
                          {100000, 1, "1000.00"}, {100000, 10, "10000.00"}};
    static RecordingChannel channel; // outlives the SDK, which unhooks from it
    // postPayQKGame then reaches RecordingChannel::pay directly, with the zone and uid set below.
    QKLibBase::getInstance()->setChannelSDK(&channel);
    QKSDKInfo::instance()->userUID = "9";
    QKSDKInfo::instance()->zoneId = "5";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.price) + " fen x " + std::to_string(c.count));
        QKPayInfo* pay = QKPayInfo::getInstance();
        pay->productPrice = c.price;
        pay->count = c.count;
        pay->orderId = "o1";
        pay->productName = "t";
        channel.paid.clear();
        QKLibBase::getInstance()->postPayQKGame();
        ASSERT_EQ(1u, channel.paid.size());
        EXPECT_EQ(std::string(c.yuan) + "|o1|t|9|5", channel.paid[0]);
        EXPECT_NE(std::string::npos, QKRequestProxy::makeOrderURL().find(std::string("&&amount=") + c.yuan + "&&"));
    }
    // A negative value keeps its sign (-5 fen gives "-0.05"), and the largest int, 2147483647 fen,
    // gives "21474836.47".
    EXPECT_EQ("-0.05", QKPayInfo::yuanText(-5));
    EXPECT_EQ("21474836.47", QKPayInfo::yuanText(2147483647));
}

TEST_F(ChannelTest, NothingToChargeIsAFailedPaymentWithoutAnOrder)
{
    // The delegate routes the SDK's pay result through QKLibrary to the onPayReturn hook.
    QKLibBase::getInstance()->setDelegate(QKLibrary::shared());
    // Both a zero price and a negative price are reported as one pay return, and no HTTP request
    // is queued.
    for (int price : {0, -600}) {
        calls.payReturn = 0;
        VornaThirdPlatform::pay("p", "t", price, 1, 10, "");
        EXPECT_EQ(1, calls.payReturn);
        EXPECT_EQ(0u, CCHttpClient::getInstance()->pendingCount());
    }
    // A count of 0 also queues no request.
    VornaThirdPlatform::pay("p", "t", 600, 0, 10, "");
    EXPECT_EQ(0u, CCHttpClient::getInstance()->pendingCount());
}

TEST_F(ChannelTest, RepliesOtherThanCodeZeroShowTheAlertAndCallNothing)
{
    // begin_init loads the config, which points the passport and pay domains at this test's
    // service.
    QKLibBase::getInstance()->begin_init("RXP417", "卡维尔", false, nullptr);
    struct Case {
        const char* mode; // the service's fault on the conversion
        bool validSession;
        const char* alert; // null: success
    };
    // In the invalid-session case the live service answers with code 3 itself. The last case shows
    // that a string "0" code and a string uid are accepted.
    const Case cases[] = {
        {"none", true, nullptr},
        {"none", false, "登录已过期，请重新登录"}, // code 3 from the service itself
        {"code:3", true, "服务暂不可用(3)"},
        {"status:500", true, QKRequestProxy::kServerBusy},
        {"empty", true, QKRequestProxy::kServerBusy},
        {"garbage", true, QKRequestProxy::kUnknownError},
        {"json:{\"code\":0,\"uid\":7,\"account\":\"a\"}", true, QKRequestProxy::kUnknownError},
        {"json:{\"code\":0,\"uid\":7,\"account\":5,\"token\":\"t\"}", true, QKRequestProxy::kUnknownError},
        {"json:{\"code\":0,\"uid\":{},\"account\":\"a\",\"token\":\"t\"}", true, QKRequestProxy::kUnknownError},
        {"json:{\"code\":\"0\",\"uid\":\"8\",\"account\":\"a\",\"token\":\"t\",\"mobile\":\"1\"}", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        calls.boxes.clear();
        // userUID is cleared each round, so a non-empty value afterwards shows that this reply set
        // it.
        QKSDKInfo::instance()->userUID.clear();
        service->fault("/api/account/login", c.mode);
        std::string session = c.validSession ? sessionFromService("acc") : "unknown";
        int blocks = 0;
        QKRequestProxy::requestConvertWithUID("", session, [&](const QKDict*) { ++blocks; });
        // The pump ends at the first of the two outcomes: either the block runs, or a box appears.
        ASSERT_TRUE(pumpUntil([&] { return blocks > 0 || !calls.boxes.empty(); }));
        if (c.alert) {
            EXPECT_EQ(0, blocks);
            ASSERT_EQ(1u, calls.boxes.size());
            EXPECT_EQ(std::string("_") + c.alert + "_确定", calls.boxes[0]);
            EXPECT_TRUE(QKSDKInfo::instance()->userUID.empty());
        } else {
            EXPECT_EQ(1, blocks);
            EXPECT_TRUE(calls.boxes.empty());
            EXPECT_FALSE(QKSDKInfo::instance()->userUID.empty());
        }
    }
    EXPECT_TRUE(QKSDKInfo::instance()->mobileBound); // the last reply's "mobile" of "1"

    // The order service the same way: its refusal text reaches the alert.
    calls.boxes.clear();
    // With code 3 injected, the order service's refusal text shows in the alert, and the block is
    // not called.
    service->fault("/service/create", "code:3");
    bool made = false;
    QKRequestProxy::requestMakeOrderWithBlock([&] { made = true; });
    ASSERT_TRUE(pumpUntil([&] { return !calls.boxes.empty(); }));
    EXPECT_FALSE(made);
    EXPECT_EQ("_服务暂不可用(3)_确定", calls.boxes[0]);

    // No answer at all.
    calls.boxes.clear();
    // With the pay domain on the closed port there is no answer at all, which shows the
    // network-error alert.
    QKSDKInfo::instance()->set("config.domain.pay", "http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()));
    QKRequestProxy::requestMakeOrderWithBlock([&] { made = true; });
    ASSERT_TRUE(pumpUntil([&] { return !calls.boxes.empty(); }));
    EXPECT_FALSE(made);
    EXPECT_EQ(std::string("_") + QKRequestProxy::kNetworkError + "_确定", calls.boxes[0]);
}

TEST_F(ChannelTest, ReplyCodesAreReadStrictly)
{
    struct Case {
        int status;
        const char* body;
        const char* alert; // null: accepted
    };
    // Status 0 means no answer, and any status other than 200 is "server busy" even with code 0.
    // Success needs code 0 as an integer or as the string "0". A nonzero code shows its string
    // error with "_" turned into spaces, while a non-string error gives the unknown-error alert.
    const Case cases[] = {
        {0, "", QKRequestProxy::kNetworkError},
        {404, "{\"code\":0}", QKRequestProxy::kServerBusy},
        {200, "[0]", QKRequestProxy::kUnknownError},
        {200, "{}", QKRequestProxy::kUnknownError},              // no code is no success
        {200, "{\"code\":null}", QKRequestProxy::kUnknownError},
        {200, "{\"code\":\"abc\"}", QKRequestProxy::kUnknownError},
        {200, "{\"code\":0.5}", QKRequestProxy::kUnknownError},
        {200, "{\"code\":3,\"error\":7}", QKRequestProxy::kUnknownError},
        {200, "{\"code\":3,\"error\":\"a_b\"}", "a b"},            // "_" splits the box's texts
        {200, "{\"code\":\"-1\",\"error\":\"no\"}", "no"},
        {200, "{\"code\":0}", nullptr},
        {200, "{\"code\":\"0\"}", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        calls.boxes.clear();
        nlohmann::json out;
        // readReply returns true only when the reply is accepted, and shows a box otherwise.
        EXPECT_EQ(c.alert == nullptr, QKRequestProxy::readReply("test", c.status, c.body, out));
        if (c.alert) {
            ASSERT_EQ(1u, calls.boxes.size());
            EXPECT_EQ(std::string("_") + c.alert + "_确定", calls.boxes[0]);
        } else {
            EXPECT_TRUE(calls.boxes.empty());
        }
    }
}

TEST_F(ChannelTest, EveryValueInABuiltURLIsEncoded)
{
    QKSDKInfo* info = QKSDKInfo::instance();
    info->set("config.domain.passport", "http://h:1/p");
    info->set("config.domain.pay", "http://h:2");
    info->set("config.domain.stat", "http://h:3");
    // These values contain a space, "&", "=", "#" and non-ASCII text, to check that each one is
    // percent-encoded in the URLs.
    info->gameId = "RXP 417&x=1";
    info->account = "张三";
    info->userUID = "100001";
    info->zoneId = "3#";
    QKPayInfo* pay = QKPayInfo::getInstance();
    pay->productId = "p/60?";
    pay->productPrice = 99;
    pay->count = 1;
    pay->exchangeRate = 10;
    pay->extra = "productId=p,charid=42";
    const std::string device = "&device_type=" + QKHttp::escape(QKDeviceUtil::getMachineName()) + "&imei=" + udid() +
                               "&ip=" + QKDeviceUtil::getIPAddress() + "&mac=&game_id=RXP%20417%26x%3D1";
    // For example, "a+b" becomes a%2Bb and "s &=" becomes s%20%26%3D.
    EXPECT_EQ("http://h:1/p/api/account/login?account=a%2Bb&session_id=s%20%26%3D&channel=22" + device + "&os_type=ios",
              QKRequestProxy::convertURL("a+b", "s &="));
    // The account is percent-encoded as its UTF-8 bytes, and 99 fen becomes amount=0.99.
    EXPECT_EQ("http://h:2/service/create?product_id=p%2F60%3F&&amount=0.99&&exchange_rate=10"
              "&extra=productId%3Dp%2Ccharid%3D42&account=%E5%BC%A0%E4%B8%89&game_id=RXP%20417%26x%3D1"
              "&channel=22&zone_id=3%23&uid=100001&os_type=ios",
              QKRequestProxy::makeOrderURL());
    EXPECT_EQ("http://h:3/active?game_id=RXP%20417%26x%3D1&idfa=" + udid() + "&mac=&channel=22",
              QKLibBase::activeURL());
    EXPECT_EQ("http://c/channel/login?account=a%26b&app_id=7", DesktopChannel::loginURL("http://c", "a&b", 7));
    EXPECT_EQ("http://c/channel/center?account=", DesktopChannel::userCenterURL("http://c", ""));
    // The explicit length of 12 keeps the embedded NUL. The unreserved characters -._~ and letters
    // and digits pass unchanged, while NUL becomes %00 and byte 0xFF becomes %FF.
    EXPECT_EQ("-._~AZaz09%00%FF", QKHttp::escape(std::string("-._~AZaz09\0\xff", 12)));
}

TEST_F(ChannelTest, TheUserCentreOpensTheServicePageInTheBrowser)
{
    std::vector<std::string> opened;
    // The launcher records the last argument, the URL, instead of opening anything, and reports
    // success.
    cocos2d::CCApplication::setURLLauncher([&](const std::vector<std::string>& argv) {
        opened.push_back(argv.back());
        return true;
    });
    ASSERT_TRUE(login());
    VornaThirdPlatform::showUserCenter();
    ASSERT_EQ(1u, opened.size());
    EXPECT_EQ(service->base() + "/channel/center?account=" + udid(), opened[0]);
}

TEST_F(ChannelTest, TheZoneReachesTheSdkAsText)
{
    VornaThirdPlatform::set_zoneId("12");
    EXPECT_EQ("12", QKSDKInfo::instance()->zoneId);
    // A null zone is stored as an empty text.
    VornaThirdPlatform::set_zoneId(nullptr);
    EXPECT_EQ("", QKSDKInfo::instance()->zoneId);
}

TEST_F(ChannelTest, TheMainRunLoopRunsDueTasksInTimeOrderAndAnswersWhileTheDisplayLinkIsStopped)
{
    std::vector<int> ran;
    MainRunLoop::post(0.4, [&] { ran.push_back(3); });
    unsigned cancelled = MainRunLoop::post(0, [&] { ran.push_back(99); });
    MainRunLoop::post(0, [&] { ran.push_back(1); });
    MainRunLoop::post(0.2, [&] { ran.push_back(2); });
    MainRunLoop::cancel(cancelled);
    // One turn runs only the tasks already due, so only task 1 runs. The cancelled task 99 never
    // runs, and 2 and 3 follow later in time order.
    MainRunLoop::turn();
    EXPECT_EQ(std::vector<int>({1}), ran);
    pumpUntil([&] { return ran.size() == 3; });
    EXPECT_EQ(std::vector<int>({1, 2, 3}), ran);

    // With the director stopped, the pump still delivers the HTTP reply.
    CCDirector::sharedDirector()->stopAnimation();
    int status = -1;
    QKHttp::get(service->base() + "/active", [&](const QKHttp::Reply& r) { status = r.status; });
    EXPECT_TRUE(pumpUntil([&] { return status >= 0; }));
    EXPECT_EQ(200, status);
}

TEST_F(ChannelTest, ABadConfigurationIsLoggedAndLeavesTheRequestsWithoutAService)
{
    // The file holds an unterminated array, which is not an object.
    std::ofstream(dir + "/bundle/qksdk/qksdk_config.json") << "[\"not an object\"";
    EXPECT_FALSE(QKSDKInfo::instance()->loadConfig());
    EXPECT_TRUE(logHas("is not a JSON object"));
    // With no configured service, the conversion shows one alert and queues no request. No
    // callback is given.
    QKRequestProxy::requestConvertWithUID("", "s", nullptr);
    ASSERT_EQ(1u, calls.boxes.size());
    EXPECT_EQ(0u, CCHttpClient::getInstance()->pendingCount());
}

} // namespace
