// The login screen: the redraw's zone and account labels, the login press in all its
// cases, the recent zones, the touches and the scripts' test hook.
#include <lua.hpp>

#include "CCLuaEngine.h"
#include "ConnectionHooks.h"
#include "LoginCompoment.h"
#include "LoginFixture.h"
#include "UI_login.h"

using namespace logintest;

namespace {

// Replaces the channel SDK's entry points with recorders for each test and restores them in
// TearDown.
class LoginTest : public LoginScreenTest {
protected:
    void SetUp() override
    {
        LoginScreenTest::SetUp();
        LoginCompoment::Channel& c = LoginCompoment::channel();
        c.initQKLib = [this](const char* title, const char* code, bool landscape) {
            channelCalls.push_back(std::string("init ") + title + " " + code + (landscape ? " 1" : " 0"));
        };
        c.load = [this](bool autoLogin) { channelCalls.push_back(autoLogin ? "load 1" : "load 0"); };
        c.setZoneId = [this](const char* zone) { zoneCalls.push_back(zone); };
    }
    void TearDown() override
    {
        LoginCompoment::resetChannel();
        LoginScreenTest::TearDown();
    }

    LoginCompoment* showLogin()
    {
        ui()->show("ui_login", 0, nullptr, true);
        return screen<LoginCompoment>("ui_login");
    }
    // The channel's login result, as the bridge hands it to the player state.
    static void channelResult(const char* account = "player_one", int accid = 42, const char* token = "tok-123456")
    {
        // Reports the channel's login result to the player state; the arguments the tests do not
        // check are left empty or zero.
        MainCharacter::instance()->onLoginPlatOK(0, account, 0, accid, "", "", 0, token, "", "", "");
    }
    static std::string area(LoginCompoment* s) { return s->getLayout()->getMc_zone()->getTxt_area()->getString(); }
    static std::string accountLabel(LoginCompoment* s) { return s->getLayout()->getMc_name()->getTxt_id()->getString(); }
    // 0 when no zone is stored.
    static int zoneSetting() { return cocos2d::CCUserDefault::sharedUserDefault()->getIntegerForKey("zone", 0); }
    void pressLogin(LoginCompoment* s)
    {
        zuz1000::INS_UISprite* login = s->getLayout()->getMc_login();
        // Calls the touch handler directly, skipping the hit test.
        s->onTouchEndCompoment(login, nullptr, nullptr);
    }

    std::vector<std::string> channelCalls;
    std::vector<std::string> zoneCalls;
};

TEST_F(LoginTest, RedrawShowsTheZoneAndTheAccount)
{
    struct Case {
        int zone;                 // 0: none stored
        std::string account;
        std::string areaText, accountText;
        int storedAfter, loginZone;
    };
    const std::string yi = "\xe4\xb8\x80"; // one 3-byte character
    // The account label keeps at most 15 bytes of whole characters. Sixteen letters keep 15. Six
    // 3-byte characters (18 bytes) keep five (15 bytes). "a" plus five keeps "a" plus four (13
    // bytes), since a fifth would make 16. A stored zone of 0, 7 or 9 is replaced by 4, but no
    // zone is used for the login.
    const Case cases[] = {
        {0, "", "选择分区", "请输入账号", 4, 0},                  // first start: the first allowed zone is chosen
        {4, "", "4区 风云再起", "请输入账号", 4, 4},
        {2, "玩家一", "2区 铁血丹心", "玩家一", 2, 2},
        {9, "abcdefghijklmno", "选择分区", "abcdefghijklmno", 4, 0}, // 9 is another version's zone
        {7, "abcdefghijklmnop", "选择分区", "abcdefghijklmno", 4, 0}, // 7 is no zone at all
        {1, yi + yi + yi + yi + yi + yi, "1区 烽火连城", yi + yi + yi + yi + yi, 1, 1},
        {1, "a" + yi + yi + yi + yi + yi, "1区 烽火连城", "a" + yi + yi + yi + yi, 1, 1},
    };
    LoginCompoment* s = showLogin();
    ASSERT_NE(nullptr, s);
    EXPECT_EQ("版本号:  1.0.0", std::string(s->getLayout()->getTxt_copyright()->getString()));
    for (const Case& c : cases) {
        cocos2d::CCUserDefault::sharedUserDefault()->setIntegerForKey("zone", c.zone);
        setSetting("account", c.account);
        s->update();
        EXPECT_EQ(c.areaText, area(s)) << c.zone;
        EXPECT_EQ(c.accountText, accountLabel(s)) << c.account;
        EXPECT_EQ(c.storedAfter, zoneSetting()) << c.zone;
        EXPECT_EQ(uint32_t(c.loginZone), MainCharacter::instance()->getZoneId()) << c.zone;
        EXPECT_EQ(CmdHandler::LOGIN_ACCOUNT, net->getLoginMode());
    }
    // setZoneId is called only for the four cases whose stored zone is valid.
    EXPECT_EQ((std::vector<std::string>{"4", "2", "1", "1"}), zoneCalls);

    // No zone this version may enter: the stored zone stays, none is used.
    config::zonelist().zone.clear();
    cocos2d::CCUserDefault::sharedUserDefault()->setIntegerForKey("zone", 2);
    s->update();
    EXPECT_EQ("选择分区", area(s));
    EXPECT_EQ(2, zoneSetting());
    EXPECT_EQ(0u, MainCharacter::instance()->getZoneId());
}

TEST_F(LoginTest, CreatedHiddenUntilTheChannelAnswers)
{
    LoginCompoment* s = showLogin();
    ASSERT_NE(nullptr, s);
    EXPECT_FALSE(s->getLayout()->getMc_login()->isVisible());
    EXPECT_FALSE(s->getLayout()->getMc_loginbar()->isVisible());
    EXPECT_FALSE(s->getLayout()->isTouchable());
    // The background sits below the other layout children.
    EXPECT_EQ(-2, s->getLayout()->getMc_back()->getZOrder());
    ASSERT_NE(nullptr, s->getEffect()) << "ccb/newdenglu_2.ccbi";
    EXPECT_TRUE(s->getEffect()->getPosition().equals(s->getLayout()->getMc_gravityPoint()->getPosition()));

    // The channel SDK starts one second after the show.
    scene->step(50);
    EXPECT_TRUE(channelCalls.empty());
    scene->step(20);
    EXPECT_EQ(std::vector<std::string>{"init 卡维尔 RXP417 0"}, channelCalls);
    scene->step(120);
    EXPECT_EQ(1u, channelCalls.size());

    // The hidden login button takes no tap; the account element opens the channel view.
    tapOn(s->getLayout()->getMc_login());
    EXPECT_TRUE(tasks.empty());
    tapOn(s->getLayout()->getMc_name());
    // The account element asks the channel for its view with auto login.
    EXPECT_EQ("load 1", channelCalls.back());

    // The result reveals the login button, makes the layout touchable and stores and shows the
    // account.
    channelResult();
    EXPECT_TRUE(s->getLayout()->getMc_login()->isVisible());
    EXPECT_TRUE(s->getLayout()->isTouchable());
    EXPECT_EQ("player_one", setting("account"));
    EXPECT_EQ("player_one", accountLabel(s));
    EXPECT_FALSE(GlobleSession::instance()->isChannelLoginActive);
}

TEST_F(LoginTest, TheLoginPress)
{
    LoginCompoment* s = showLogin();
    ASSERT_NE(nullptr, s);
    cocos2d::CCUserDefault::sharedUserDefault()->setIntegerForKey("zone", 2);
    s->update();

    // No channel result yet: the channel's login view, nothing else.
    pressLogin(s);
    EXPECT_EQ(std::vector<std::string>{"load 1"}, channelCalls);
    // A result without an account: the same.
    channelResult("", 0, "tok");
    pressLogin(s);
    EXPECT_EQ((std::vector<std::string>{"load 1", "load 1"}), channelCalls);
    // No token: reminder 78.
    channelResult("player_one", 42, "");
    pressLogin(s);
    // A missing token shows reminder 78 as the one toast and queues nothing.
    EXPECT_EQ(std::vector<std::string>{reminderText(78)}, toasts());
    EXPECT_TRUE(tasks.empty());

    // Under maintenance: its notice, nothing loaded, stored or sent.
    channelResult();
    clearToasts();
    // Zone 3 is a zone under maintenance.
    cocos2d::CCUserDefault::sharedUserDefault()->setIntegerForKey("zone", 3);
    s->update();
    pressLogin(s);
    EXPECT_TRUE(ui()->isShow("ui_messagebox"));
    EXPECT_EQ("服务器维护_3区正在维护中,请稍后再试",
              ui()->getUICompomentPtrByName("ui_messagebox")->getComponentParam()->getStringParam());
    EXPECT_TRUE(tasks.empty());
    EXPECT_FALSE(GlobleSession::instance()->loginDataLoaded);
    EXPECT_EQ("", setting("selectedzone"));

    // A zone open to this version: the tables load, the player state gets the login, the
    // connection starts with that zone.
    cocos2d::CCUserDefault::sharedUserDefault()->setIntegerForKey("zone", 2);
    pressLogin(s);
    EXPECT_EQ(std::vector<std::string>{"connect_to_flserver"}, tasks);
    EXPECT_TRUE(GlobleSession::instance()->loginDataLoaded);
    const MainCharacter::ThirdPlatData& login = MainCharacter::instance()->getThirdPlatData();
    EXPECT_EQ("player_one", login.account);
    EXPECT_EQ(42, login.accid);
    EXPECT_EQ("tok-123456", login.token);
    // The zone sent is the zone checked, not the one of the last redraw (3).
    EXPECT_EQ(2u, MainCharacter::instance()->getZoneId());
    EXPECT_EQ(2, ConnectionHooks::identity().zone);
    EXPECT_EQ("2", setting("selectedzone"));
    EXPECT_EQ(CmdHandler::LOGIN_ACCOUNT, net->getLoginMode());
    // The log marks the token as set but never prints its value.
    EXPECT_TRUE(logHas("login info:account=player_one, accid=42, token=(set)"));
    EXPECT_FALSE(logHas("tok-123456"));
}

TEST_F(LoginTest, TablesLoadOncePerChannelResult)
{
    LoginCompoment* s = showLogin();
    ASSERT_NE(nullptr, s);
    channelResult();
    pressLogin(s);
    pressLogin(s);
    EXPECT_EQ(1, kavtest::LogCapture::countContaining("[LoginCompoment::login]loading the tables"));
    // A new channel result clears the loaded flag, so the next press loads the tables again.
    channelResult();
    EXPECT_FALSE(GlobleSession::instance()->loginDataLoaded);
    pressLogin(s);
    EXPECT_EQ(2, kavtest::LogCapture::countContaining("[LoginCompoment::login]loading the tables"));
}

TEST_F(LoginTest, NoZoneToEnterRefusesTheLogin)
{
    LoginCompoment* s = showLogin();
    channelResult();
    // No zone may be entered, so the press shows reminder 86 and stores no recent zone.
    config::zonelist().zone.clear();
    pressLogin(s);
    EXPECT_EQ(std::vector<std::string>{reminderText(86)}, toasts());
    EXPECT_TRUE(tasks.empty());
    EXPECT_EQ("", setting("selectedzone"));
}

TEST_F(LoginTest, RecentZones)
{
    struct Case {
        std::string before;
        int zone;
        std::string after;
    };
    // The recent zones are kept newest first with ":" between them. The chosen zone moves to the
    // front and its older copy is dropped. Pieces that are not numbers, and empty pieces, are left
    // out. So "x:3::9" plus 3 gives "3:9", and eight zones plus the existing 8 stay eight.
    const Case cases[] = {
        {"", 7, "7"},     {"7", 5, "5:7"},   {"5:7", 7, "7:5"},
        {"7", 7, "7"},    // no trailing ":"
        {"7:", 5, "5:7"}, // no empty piece read as zone 0
        {"x:3::9", 3, "3:9"},
        {"1:2:3:4:5:6:7:8", 8, "8:1:2:3:4:5:6:7"},
    };
    for (const Case& c : cases) {
        setSetting("selectedzone", c.before);
        LoginCompoment::saveLoginZone(c.zone);
        EXPECT_EQ(c.after, setting("selectedzone")) << c.before << " + " << c.zone;
    }
}

TEST_F(LoginTest, TheZoneElementOpensTheList)
{
    LoginCompoment* s = showLogin();
    ASSERT_NE(nullptr, s);
    channelResult();
    tapOn(s->getLayout()->getMc_zone());
    EXPECT_TRUE(ui()->isShow("ui_login_server"));
    // The zone list opens above the login screen and becomes the current component.
    EXPECT_EQ(10001, ui()->getUICompomentPtrByName("ui_login_server")->getZOrder());
    EXPECT_EQ("ui_login_server", ui()->getCurrentComponentName());
}

TEST_F(LoginTest, EveryTouchRunsTheScriptsTestHookOnce)
{
    cocos2d::CCLuaStack* stack = cocos2d::CCLuaEngine::defaultEngine()->getLuaStack();
    // Each script function records its call. functest raises an error, so the hook must run on
    // past a failing script.
    stack->executeString("kavHook = {} "
                         "function acceptProtoMsgString(t, b, n) table.insert(kavHook, t .. ':' .. n) return 1 end "
                         "function functionTestParam(s) table.insert(kavHook, s) end "
                         "function functest() table.insert(kavHook, 'functest') error('scripts may fail') end");
    LoginCompoment* s = showLogin();
    ASSERT_NE(nullptr, s);
    s->onTouchEndCompoment(s->getLayout()->getTxt_copyright(), nullptr, nullptr);
    stack->executeString("kavHookText = table.concat(kavHook, ',')");
    lua_State* L = stack->getLuaState();
    lua_getglobal(L, "kavHookText");
    const std::string seen = lua_tostring(L, -1);
    lua_pop(L, 1);
    // The hook calls acceptProtoMsgString with a message type and a length, then
    // functionTestParam, then functest, in that order.
    EXPECT_EQ("msg.camp_match_user:8,**************,functest", seen);
    // The functions are removed, so the second touch checks that the hook runs with none of them
    // defined.
    stack->executeString("acceptProtoMsgString = nil functionTestParam = nil functest = nil kavHook = nil");
    // Without the functions the hook does nothing.
    s->onTouchEndCompoment(s->getLayout()->getTxt_copyright(), nullptr, nullptr);
}

TEST_F(LoginTest, HidingDiscardsTheScreen)
{
    LoginCompoment* s = showLogin();
    ASSERT_NE(nullptr, s);
    ui()->hide("ui_login");
    settle();
    EXPECT_EQ(nullptr, ui()->getUICompomentPtrByName("ui_login"));
}

TEST_F(LoginTest, TheConnectionsLoginViewHook)
{
    // The connection's login-view hook is pointed at the screen's static entry; calling it asks
    // the channel for its view with auto login.
    ConnectionHooks::get().enterLoginView = &LoginCompoment::enterLoginView;
    ConnectionHooks::loginView();
    EXPECT_EQ(std::vector<std::string>{"load 1"}, channelCalls);
}

} // namespace
