// The channel bridge as the start-up wires it: its results reach the real player state
// (the loopback account service on a free port), the login screen's remembering of the
// account, and a purchase's end.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>

#include "CCHttpClient.h"
#include "CCNotificationCenter.h"
#include "ChannelHooks.h"
#include "DesktopChannel.h"
#include "MainCharacter.h"
#include "MainRunLoop.h"
#include "QKDeviceUtil.h"
#include "QKLibBase.h"
#include "QKPayInfo.h"
#include "QKSDKInfo.h"
#include "StartupHooks.h"
#include "VornaThirdPlatform.h"
#include "account_service.h"
#include "cocos2d.h"
#include "log_capture.h"

using namespace cocos2d;

namespace {

// Counts onLoginSDKResult notifications, so a test can tell a new login from a repeated one.
class Observer : public CCObject {
public:
    void onLoginSDKResult(CCObject*) { ++heard; }
    int heard = 0;
};

class ChannelHooksTest : public ::testing::Test {
protected:
    // The writable path is set before the defaults are purged, so they are stored in the temporary
    // folder. The SDK config is placed on the search path before the tests' initQKLib reads it.
    void SetUp() override
    {
        char tmpl[] = "/tmp/kav_channel_XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(tmpl));
        dir = tmpl;
        CCFileUtils::sharedFileUtils()->setWritablePath(dir + "/");
        CCUserDefault::purgeSharedUserDefault();
        log.reset(new kavtest::LogCapture());
        service.reset(new kavtest::AccountService(dir));
        // Port 0 means the account service did not bind.
        ASSERT_NE(0, service->port);
        ASSERT_EQ(0, system(("mkdir -p '" + dir + "/bundle/qksdk'").c_str()));
        // Points the passport, pay and channel domains all at the local account service, so login
        // and purchase requests go there.
        std::ofstream(dir + "/bundle/qksdk/qksdk_config.json")
            << "{\"config.appid\": 4170, \"config.domain.passport\": \"" << service->base()
            << "\", \"config.domain.pay\": \"" << service->base() << "\", \"config.domain.channel\": \""
            << service->base() << "\"}";
        CCFileUtils::sharedFileUtils()->setSearchPaths({dir + "/bundle/"});
        installChannelHooks();
        CCNotificationCenter::sharedNotificationCenter()->addObserver(
            &observer, callfuncO_selector(Observer::onLoginSDKResult), "onLoginSDKResult", nullptr);
    }
    void TearDown() override
    {
        // Waits out pending HTTP requests first, so no reply is handled after the state below is
        // destroyed.
        kavtest::pumpUntil([] { return extension::CCHttpClient::getInstance()->pendingCount() == 0; });
        CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(&observer);
        MainRunLoop::clear();
        QKLibBase::destroyInstance();
        QKSDKInfo::destroyInstance();
        QKPayInfo::destroyInstance();
        DesktopChannel::instance()->reset();
        // Assigning a default-constructed ChannelHooks clears what installChannelHooks set.
        ChannelHooks::get() = ChannelHooks();
        MainCharacter::destroyInstance();
        CCDirector::sharedDirector()->startAnimation();
        service.reset();
        log.reset();
        CCUserDefault::purgeSharedUserDefault();
        CCFileUtils::sharedFileUtils()->setSearchPaths({});
        CCFileUtils::sharedFileUtils()->setWritablePath("");
        ASSERT_EQ(0, system(("rm -rf '" + dir + "'").c_str()));
        CCPoolManager::sharedPoolManager()->pop();
    }

    std::string dir;
    std::unique_ptr<kavtest::LogCapture> log;
    std::unique_ptr<kavtest::AccountService> service;
    Observer observer;
};

TEST_F(ChannelHooksTest, TheChannelLoginReachesThePlayerStateWhichRemembersItPrivately)
{
    MainCharacter* me = MainCharacter::instance();
    VornaThirdPlatform::initQKLib("卡维尔", "RXP417", false);
    // pumpUntil drives the run loop until the channel login has come back. The ASSERT stops the
    // test if it never does.
    ASSERT_TRUE(kavtest::pumpUntil([&] { return me->isLoginPlatOK(); }));
    EXPECT_EQ(1, observer.heard);
    const MainCharacter::ThirdPlatData& got = me->getThirdPlatData();
    EXPECT_EQ(QKDeviceUtil::getUDID(), got.account);
    EXPECT_EQ(100001, got.accid);
    EXPECT_EQ(22, got.pt_id);
    // Only the token's length is pinned; the later checks compare against this stored value.
    EXPECT_EQ(32u, got.token.size());

    // The login screen remembers the account on "onLoginSDKResult"; only its user reads it.
    me->endLoginPlatform();
    CCUserDefault* settings = CCUserDefault::sharedUserDefault();
    EXPECT_EQ(got.account, settings->getStringForKey("account"));
    EXPECT_EQ(100001, settings->getIntegerForKey("accid"));
    EXPECT_EQ(got.token, settings->getStringForKey("token"));
    struct stat st;
    ASSERT_EQ(0, stat((dir + "/UserDefault.xml").c_str(), &st));
    // The defaults file must be readable and writable by its owner only: 0600 after masking the
    // permission bits.
    EXPECT_EQ(0600u, st.st_mode & 0777);

    // The same account again (the channel's switch): stored and remembered, no new login.
    std::string firstToken = got.token;
    // Loading again logs in with the same account. The token changes but no second notification is
    // sent, so heard stays at 1.
    VornaThirdPlatform::load(false);
    ASSERT_TRUE(kavtest::pumpUntil([&] { return settings->getStringForKey("token") != firstToken; }));
    EXPECT_EQ(me->getThirdPlatData().token, settings->getStringForKey("token"));
    EXPECT_EQ(1, observer.heard);

    // No captured log line may contain the token.
    for (const std::string& line : kavtest::LogCapture::lines())
        EXPECT_EQ(std::string::npos, line.find(me->getThirdPlatData().token)) << line;
}

TEST_F(ChannelHooksTest, APurchaseEndsThePlayersWait)
{
    MainCharacter* me = MainCharacter::instance();
    VornaThirdPlatform::initQKLib("卡维尔", "RXP417", false);
    ASSERT_TRUE(kavtest::pumpUntil([&] { return me->isLoginPlatOK(); }));
    // setPayDelay makes the purchase end after 0.05 s, by which time the result and finish flags
    // have been set to 1 below.
    DesktopChannel::instance()->setPayDelay(0.05);
    VornaThirdPlatform::pay("p6", "6钻", 600, 1, 10, "productId=p6,charid=1");
    me->setPayResult(1);
    me->setPayFinishFlag(1);
    // The purchase's end resets both flags to 0, and exactly one order reaches /service/create.
    ASSERT_TRUE(kavtest::pumpUntil([&] { return me->getPayResult() == 0; }));
    EXPECT_EQ(0, me->getPayFinishFlag());
    EXPECT_EQ(1u, service->requestsTo("/service/create").size());
}

TEST_F(ChannelHooksTest, TheHooksReachThePlayerStateAndTheScreens)
{
    ChannelAccount a;
    a.account = "acc";
    a.accid = 5;
    a.token = "tok";
    // Storing the channel account alone does not mark the platform login as done.
    ChannelHooks::thirdPlatdata(a);
    EXPECT_EQ("acc", ChannelHooks::account());
    EXPECT_FALSE(MainCharacter::instance()->isLoginPlatOK());
    EXPECT_FALSE(ChannelHooks::loginShown()); // nothing is shown
    ChannelHooks::messageBox("提示", "a_b", "确定");
    EXPECT_EQ(1, kavtest::LogCapture::countContaining("ui_messagebox"));
}

} // namespace
