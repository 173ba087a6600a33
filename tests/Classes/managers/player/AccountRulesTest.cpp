// Account, rules the screens ask, first play, and the screens the mirror opens.
#include <sys/stat.h>

#include "FubenEndUIManager.h"
#include "GameTime.h"
#include "PlayerTestSupport.h"
#include "UICompomentCreater.h"
#include "fake_screens.h"
#include "ui_test_scene.h"

using namespace playertest;
using kavtest::FakeScreen;
using kavtest::FakeScreenHooks;

namespace {

// Fake screens are registered under the four names, and their event log is reset, so shows()
// counts only this test's onShow events; the scene is deleted before the creators are cleared.
class WithScreens : public PlayerTest {
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        FakeScreenHooks::reset();
        for (const char* name : {"ui_login", "ui_role_levelup", "ui_firstEnterGame", "ui_3to1"})
            ASSERT_TRUE(UICompomentCreater::registerScreen<FakeScreen>(name)) << name;
        scene = new kavtest::UITestScene();
    }
    void TearDown() override
    {
        delete scene;
        UICompomentCreater::clearCreators();
        PlayerTest::TearDown();
    }
    // Counts the onShow events recorded for the fake screen of that name.
    static int shows(const std::string& name)
    {
        const auto events = FakeScreenHooks::eventsOf(name);
        return int(std::count(events.begin(), events.end(), "onShow"));
    }
    kavtest::UITestScene* scene = nullptr;
};

// Both logins notify, but only the first shows the login screen; the second login's values replace
// the first, and its null mac is stored as an empty string.
TEST_F(WithScreens, ChannelLoginShowsTheLoginScreenOnceAndTellsIt)
{
    NotificationCounter result("onLoginSDKResult");
    me()->onLoginPlatOK(1, "acc", 2, 33, "mac", "act", 4, "tok", "phone", "imei", "1.2.3.4");
    EXPECT_EQ(shows("ui_login"), 1);
    me()->onLoginPlatOK(1, "acc2", 2, 34, nullptr, "", 4, "tok2", "", "", "");
    EXPECT_EQ(shows("ui_login"), 1); // already shown
    EXPECT_EQ(result.count, 2);
    EXPECT_TRUE(me()->isLoginPlatOK());
    EXPECT_EQ(me()->getThirdPlatData().account, "acc2");
    EXPECT_EQ(me()->getThirdPlatData().accid, 34);
    EXPECT_EQ(me()->getThirdPlatData().mac, "");
}

TEST_F(WithScreens, LevelUpOpensWhenTheBattleEnds)
{
    // While busy, the two level-ups show nothing; the first return to normal opens the screen once
    // with the last level, 12, and a second normal status adds no further show.
    me()->modifyPlayerBaseInfo(1, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "x");
    me()->setUserStatus(USER_STATUS_BUSY);
    me()->set_level(11);
    me()->set_level(12);
    EXPECT_EQ(shows("ui_role_levelup"), 0);
    me()->setUserStatus(USER_STATUS_NORMAL);
    me()->setUserStatus(USER_STATUS_NORMAL);
    EXPECT_EQ(shows("ui_role_levelup"), 1);
    UICompoment* popup = UIManager::sharedDirector()->getUICompomentPtrByName("ui_role_levelup");
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->getComponentParam(), nullptr);
    EXPECT_EQ(popup->getComponentParam()->getIntParam(), 12);
    EXPECT_EQ(UIManager::sharedDirector()->getCurrentComponentName(), "ui_role_levelup");
}

// When the battle result is showing, the level-up goes into the post-battle queue instead of
// pending; it shows with level 11 only once the queue advances. The queue is destroyed first and
// last, so each test gets a fresh one.
TEST_F(WithScreens, LevelUpOutsideABattleWaitsInThePostBattleQueue)
{
    FubenEndUIManager::destroyInstance();
    FubenEndUIManager* queue = FubenEndUIManager::instance();
    queue->setState(FUBENENDUI_SHOWING); // the battle result is up
    me()->modifyPlayerBaseInfo(1, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "x");
    me()->set_level(11);
    EXPECT_FALSE(me()->isLevelUpPending());
    EXPECT_EQ(queue->queued(), 1u);
    EXPECT_EQ(shows("ui_role_levelup"), 0); // nothing shown directly
    queue->showNextComponent();
    EXPECT_EQ(shows("ui_role_levelup"), 1);
    EXPECT_EQ(UIManager::sharedDirector()->getUICompomentPtrByName("ui_role_levelup")->getComponentParam()->getIntParam(),
              11);
    FubenEndUIManager::destroyInstance();
}

// A second firstEnterGame shows no second prologue; entering the main scene opens ui_3to1 and
// leaves the prologue hidden.
TEST_F(WithScreens, PrologueOnceAndCharacterCreation)
{
    me()->firstEnterGame();
    me()->firstEnterGame();
    EXPECT_EQ(shows("ui_firstEnterGame"), 1);
    me()->firstEnterMainScene();
    EXPECT_EQ(shows("ui_3to1"), 1);
    EXPECT_FALSE(UIManager::sharedDirector()->isShow("ui_firstEnterGame"));
}

class Account : public PlayerTest {};

TEST_F(Account, SettingsOfTheLastLoginAndTheChannel)
{
    me()->setLastUserType(1);
    me()->setLastUserName("玩家一");
    EXPECT_EQ(me()->getLastUserType(), 1);
    EXPECT_EQ(me()->getLastUserName(), "玩家一");

    // endLoginPlatform must write accid both as an integer and as a string, along with the token.
    me()->addThirdPlatdata(1, "acc", 2, 4242, "", "", 0, "secret-token", "", "", "");
    me()->endLoginPlatform();
    cocos2d::CCUserDefault* s = cocos2d::CCUserDefault::sharedUserDefault();
    EXPECT_EQ(s->getIntegerForKey("accid"), 4242);
    EXPECT_EQ(s->getStringForKey("accid"), "4242");
    EXPECT_EQ(s->getStringForKey("token"), "secret-token");
    // the file holding the token is the user's alone
    struct stat st;
    ASSERT_EQ(stat(cocos2d::CCUserDefault::getXMLFilePath().c_str(), &st), 0);
    // The mask keeps only the permission bits, which must be exactly read and write for the owner.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    me()->setPayResult(1);
    me()->setPayFinishFlag(1);
    // onPayReturn must reset both the pay result and the finish flag to 0.
    me()->onPayReturn();
    EXPECT_EQ(me()->getPayResult(), 0);
    EXPECT_EQ(me()->getPayFinishFlag(), 0);
}

TEST_F(Account, RulesTheScreensAsk)
{
    struct Sweep {
        uint32_t level;
        uint64_t charged; // VIP 1 from 10, 2 from 50, 5 from 500
        bool allowed;
    };
    // Level 30 with 50 charged (VIP 2) may sweep, but not with 10 (VIP 1); level 29 is refused
    // even at 500, and level 31 at 500 is allowed.
    const Sweep sweeps[] = {{30, 50, true}, {30, 10, false}, {29, 500, false}, {31, 500, true}};
    for (const Sweep& c : sweeps) {
        me()->set_level(c.level);
        msg::vip_get_step step;
        step.set_charge_num(c.charged);
        me()->set_charge_info(step);
        EXPECT_EQ(me()->canSaoDang(), c.allowed) << c.level << "/" << c.charged;
    }

    struct Gift {
        uint32_t level;
        uint8_t state;
        bool offered;
    };
    // The gift is offered at level 13 with state 0 or 2, but not with state 1, and not at level
    // 12.
    const Gift gifts[] = {{13, 0, true}, {13, 2, true}, {13, 1, false}, {12, 0, false}};
    for (const Gift& c : gifts) {
        me()->set_level(c.level);
        me()->loginGiftState = c.state;
        EXPECT_EQ(me()->isShowLoginGift(), c.offered) << c.level << "/" << int(c.state);
    }

    // A fixed clock makes now 50000, so the bag window can be tested at its edges; the clock is
    // released afterwards with nullptr.
    GameTime::instance()->setClock([] { return time_t(50000); });
    const uint32_t now = GameTime::instance()->getTimestamp();
    msg::month_consume& bag = me()->getMonthConsume();
    bag.set_bagid(3);
    bag.set_starttime(now);
    bag.set_endtime(now + 10);
    EXPECT_FALSE(me()->isInUseMonthBag()); // starts strictly after
    bag.set_starttime(now - 1);
    EXPECT_TRUE(me()->isInUseMonthBag());
    bag.set_endtime(now);
    EXPECT_FALSE(me()->isInUseMonthBag());
    bag.set_endtime(now + 10);
    bag.set_bagid(0);
    EXPECT_FALSE(me()->isInUseMonthBag());
    GameTime::instance()->setClock(nullptr);

    // An entry with count 0 still marks bag 7 as bought; only a matching id is needed.
    msg::giftbag_buyinfo* bought = bag.add_bagbuyinfo();
    bought->set_bagid(7);
    bought->set_count(0);
    EXPECT_TRUE(me()->isBoughtThisBag(7));
    EXPECT_FALSE(me()->isBoughtThisBag(8));

    msg::shop_buy_limit& limits = me()->getShopBuyLimit();
    // Item 5 appears twice, with 1 and then 3, so the lookup must return the later entry.
    for (auto [id, n] : {std::pair<uint32_t, uint32_t>{5, 1}, {6, 4}, {5, 3}}) {
        msg::buy_limit_cell* cell = limits.add_buylimit();
        cell->set_itemid(id);
        cell->set_limitnum(n);
    }
    EXPECT_EQ(me()->getUsedLimitNumByItemID(5), 3u); // the later entry
    EXPECT_EQ(me()->getUsedLimitNumByItemID(9), 0u);

    msg::pack_pvp_exchange exchanges;
    msg::pvp_exchange* e = exchanges.add_data_list();
    e->set_baseid(11);
    e->set_time(2);
    me()->setNewFuwenExchangeInfo(exchanges);
    e->set_time(5);
    exchanges.add_data_list()->set_baseid(12);
    // The second call sets 11 to time 5; 12 is listed without a time and reads 0, as does 13,
    // which is absent.
    me()->setNewFuwenExchangeInfo(exchanges);
    EXPECT_EQ(me()->getNewFuwenExchangeTime(11), 5u);
    EXPECT_EQ(me()->getNewFuwenExchangeTime(12), 0u);
    EXPECT_EQ(me()->getNewFuwenExchangeTime(13), 0u);
}

} // namespace
