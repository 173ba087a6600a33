// The button bar: its red points with their level gates and the draw times' boundaries, the
// hero point's two rules, and the buttons that return to the map or toggle a feature screen.
#include "MainScreenFixture.h"

#include "CCNotificationCenter.h"
#include "MainButtonComponent.h"
#include "PlayerInfoComponent.h"
#include "UI_info.h"
#include "UI_mainbutton.h"

using namespace cocos2d;
using namespace zuz1000;

namespace {

msg::heroinfo hero(uint64_t thisid, uint32_t baseid)
{
    msg::heroinfo h;
    h.set_qwthisid(thisid);
    h.set_dwbaseid(baseid);
    h.set_level(1);
    return h;
}

msg::iteminfo item(uint64_t thisid, uint32_t baseid, uint32_t num = 1)
{
    msg::iteminfo i;
    i.set_qwthisid(thisid);
    i.set_dwbaseid(baseid);
    i.set_level(1);
    i.set_num(num);
    return i;
}

class ButtonBarTest : public maintest::MainScreenTest {
protected:
    MainButtonComponent* showBar()
    {
        ui()->show("ui_mainbutton", 99, nullptr, true);
        return screen<MainButtonComponent>("ui_mainbutton");
    }
    static UI_mainbutton* layoutOf(MainButtonComponent* bar) { return bar->getLayout(); }
    static bool shopPoint(MainButtonComponent* bar) { return bar->getLayout()->getMc_redpoint_shop()->isVisible(); }
    static bool bagPoint(MainButtonComponent* bar) { return bar->getLayout()->getMc_redpoint_bag()->isVisible(); }
    static bool heroPoint(MainButtonComponent* bar) { return bar->getLayout()->getMc_redpoint_hero()->isVisible(); }
    void click(MainButtonComponent* bar, const char* button)
    {
        INS_UISprite* element = bar->getLayout()->getChildButtonByName(button);
        ASSERT_NE(nullptr, element) << button;
        bar->onTouchBeginCompoment(element, nullptr, nullptr);
        bar->onClick(element, nullptr, nullptr);
    }
    static void setVip(int charged)
    {
        msg::vip_get_step step;
        step.set_charge_num(charged);
        MainCharacter::instance()->set_charge_info(step);
    }
    // Hero 1 (base 1001, needing 2001 in slot 1 and 2011 in slot 2) alone in the line-up.
    static void lineUpOfOne()
    {
        MainCharacter* me = MainCharacter::instance();
        me->add_card(hero(1, 1001));
        me->set_battlecards({1});
    }
    // Hero 1 wears six pieces (2001 and 2011 where its row wants them), and its upgrade's
    // materials are held: hero 1031 and ten of prop 2201.
    static void readyToUpgrade()
    {
        MainCharacter* me = MainCharacter::instance();
        lineUpOfOne();
        const uint32_t bases[6] = {2001, 2011, 2002, 2003, 2012, 2013};
        for (uint16_t slot = 1; slot <= 6; ++slot) {
            me->add_item(item(10 + slot, bases[slot - 1]));
            me->set_item_to_hero(1, 10 + slot, slot);
        }
        me->add_card(hero(2, 1031));
        me->add_prop(item(30, 2201, 10));
    }
};

TEST_F(ButtonBarTest, RedPointsStartHiddenAboveThePressedButtons)
{
    MainButtonComponent* bar = showBar();
    ASSERT_NE(nullptr, bar);
    for (INS_UIContainer* point : {static_cast<INS_UIContainer*>(layoutOf(bar)->getMc_redpoint_bag()),
                                   static_cast<INS_UIContainer*>(layoutOf(bar)->getMc_redpoint_hero()),
                                   static_cast<INS_UIContainer*>(layoutOf(bar)->getMc_redpoint_shop())}) {
        EXPECT_FALSE(point->isVisible());
        EXPECT_EQ(101, point->getZOrder());
    }
}

// The first tick comes a second after the show; below level 7 it changes nothing.
TEST_F(ButtonBarTest, ShopPointPolledEverySecondFromLevelSeven)
{
    setLevel(6);
    MainButtonComponent* bar = showBar();
    scene->step(70);
    EXPECT_FALSE(shopPoint(bar));  // never drawn: due, but below level 7
    setLevel(7);
    ui()->hide("ui_mainbutton");
    scene->step(70);
    EXPECT_FALSE(shopPoint(bar));  // the timer stops with the hide
    ui()->show("ui_mainbutton", 99, nullptr, true);
    scene->step(55);
    EXPECT_FALSE(shopPoint(bar));
    scene->step(10);
    EXPECT_TRUE(shopPoint(bar));  // a draw time of 0 is due at once

    // A battle stops the timer, its end starts it again.
    setDrawTimes(now, now);
    CCNotificationCenter::sharedNotificationCenter()->postNotification("onStopTipTimer");
    scene->step(70);
    EXPECT_TRUE(shopPoint(bar));
    CCNotificationCenter::sharedNotificationCenter()->postNotification("onStartTipTimer");
    scene->step(70);
    EXPECT_FALSE(shopPoint(bar));
}

TEST_F(ButtonBarTest, DrawsAreDueOneSecondAfterTheirPeriod)
{
    setLevel(7);
    MainButtonComponent* bar = showBar();
    const struct {
        long long sinceDaily, sinceTwoDay;
        bool due;
    } cases[] = {
        {86400, 0, false}, {86401, 0, true}, {0, 172800, false}, {0, 172801, true},
        {-5, 0, true},  // a draw time after the server's clock
    };
    for (const auto& c : cases) {
        setDrawTimes(static_cast<uint64_t>(now - c.sinceDaily), static_cast<uint64_t>(now - c.sinceTwoDay));
        bar->refreshShopTip();
        EXPECT_EQ(c.due, shopPoint(bar)) << c.sinceDaily << " " << c.sinceTwoDay;
    }
}

TEST_F(ButtonBarTest, BagPointFromLevelSevenOnItsNotification)
{
    MainCharacter::instance()->add_prop(item(30, 2201, 10));  // kind 100, ten needed
    setLevel(6);
    MainButtonComponent* bar = showBar();
    CCNotificationCenter::sharedNotificationCenter()->postNotification("onFreshFragmentRedPoint");
    EXPECT_FALSE(bagPoint(bar));
    setLevel(7);
    CCNotificationCenter::sharedNotificationCenter()->postNotification("onFreshFragmentRedPoint");
    EXPECT_TRUE(bagPoint(bar));
    // Nine of them: nothing to compound; below level 7 the point keeps its state.
    MainCharacter::instance()->prop_bag().begin()->second.info.set_num(9);
    setLevel(6);
    bar->refreshBagTip();
    EXPECT_TRUE(bagPoint(bar));
    setLevel(7);
    bar->refreshBagTip();
    EXPECT_FALSE(bagPoint(bar));
}

TEST_F(ButtonBarTest, HeroPointForMissingEquipmentAtAnyLevel)
{
    setLevel(1);
    MainButtonComponent* bar = showBar();
    lineUpOfOne();
    EXPECT_FALSE(bar->haveTip());  // nothing to wear
    MainCharacter::instance()->add_item(item(11, 2001));
    CCNotificationCenter::sharedNotificationCenter()->postNotification("onFreshEquipTaskRedPoint");
    EXPECT_TRUE(heroPoint(bar));
    setLevel(40);
    EXPECT_TRUE(bar->haveTip());
}

TEST_F(ButtonBarTest, HeroPointForAnUpgradeOnlyBelowLevelThirtyOne)
{
    readyToUpgrade();
    setLevel(30);
    MainButtonComponent* bar = showBar();
    EXPECT_TRUE(bar->haveTip());
    setLevel(31);
    EXPECT_FALSE(bar->haveTip());
    setLevel(30);
    MainCharacter::instance()->prop_bag().begin()->second.info.set_num(9);  // a material short
    EXPECT_FALSE(bar->haveTip());
    EXPECT_FALSE(MainButtonComponent::isDrawDue(100, 100, 0));
}

TEST_F(ButtonBarTest, ButtonsToggleTheirScreensOverTheMainScreen)
{
    setLevel(20);
    MainButtonComponent* bar = showBar();
    click(bar, "btn_odd");
    EXPECT_TRUE(shown("ui_pvpWhole"));
    EXPECT_TRUE(shown("ui_playerInfo"));
    EXPECT_TRUE(shown("ui_mainUI"));
    EXPECT_TRUE(shown("ui_mainbutton"));
    EXPECT_EQ("ui_pvpWhole", ui()->getCurrentComponentName());
    EXPECT_EQ(100, layoutOf(bar)->getChildButtonByName("btn_odd")->getZOrder());

    click(bar, "btn_social");  // another screen: the first closes
    EXPECT_FALSE(shown("ui_pvpWhole"));
    EXPECT_TRUE(shown("ui_scoialwhole"));
    click(bar, "btn_social");  // again: closed, the main screens stay
    EXPECT_FALSE(shown("ui_scoialwhole"));
    EXPECT_TRUE(shown("ui_mainUI"));
    EXPECT_TRUE(shown("ui_playerInfo"));
    EXPECT_EQ("ui_mainUI", ui()->getCurrentComponentName());

    click(bar, "btn_others");
    EXPECT_TRUE(shown("ui_bag"));
    click(bar, "btn_world");
    EXPECT_FALSE(shown("ui_bag"));
    EXPECT_TRUE(shown("ui_mainUI"));
    EXPECT_TRUE(shown("ui_mainbutton"));
    EXPECT_EQ(0, ui()->getUICompomentPtrByName("ui_playerInfo")->getZOrder());
    EXPECT_EQ(-100, ui()->getUICompomentPtrByName("ui_mainUI")->getZOrder());
}

// Real taps through the screen layer with the main scene's three screens up: the bar lies on
// top (z 99) but covers only itself, so the player bar beneath gets the taps above it.
TEST_F(ButtonBarTest, RealTapsReachThePlayerBarBeneathTheBar)
{
    setLevel(20);
    ui()->show("ui_mainUI", -100, nullptr, true);
    ui()->show("ui_playerInfo", 0, nullptr, true);
    MainButtonComponent* bar = showBar();
    const CCSize box = layoutOf(bar)->getContentSize();
    EXPECT_LT(box.height, 200);
    auto tapMiddle = [this](CCNode* node) {
        ASSERT_NE(nullptr, node);
        const CCSize size = node->getContentSize();
        const CCPoint at = node->convertToWorldSpace(CCPoint(size.width / 2, size.height / 2));
        scene->tap(at.x, at.y);
    };
    auto* info = screen<PlayerInfoComponent>("ui_playerInfo");
    tapMiddle(dynamic_cast<CCNode*>(info->getLayout()->getUIChildByName("mc_touch_settings")));
    EXPECT_TRUE(shown("ui_settings"));
    tapMiddle(layoutOf(bar)->getChildButtonByName("btn_others"));
    EXPECT_TRUE(shown("ui_bag"));
}

TEST_F(ButtonBarTest, HeroScreenOpensWithItsResetBelowLevelFifteen)
{
    setLevel(14);
    MainButtonComponent* bar = showBar();
    OthersManager::instance()->heroScreenFlag = 1;
    click(bar, "btn_hero");
    ASSERT_TRUE(shown("ui_hero"));
    UIComponentPara* para = ui()->getUICompomentPtrByName("ui_hero")->getComponentParam();
    ASSERT_NE(nullptr, para);
    EXPECT_EQ(1u, para->getUInt64Param());
    EXPECT_EQ(0, OthersManager::instance()->heroScreenFlag);
    click(bar, "btn_hero");
    EXPECT_FALSE(shown("ui_hero"));
    setLevel(15);
    click(bar, "btn_hero");
    EXPECT_TRUE(shown("ui_hero"));
    EXPECT_EQ(nullptr, ui()->getUICompomentPtrByName("ui_hero")->getComponentParam());
}

TEST_F(ButtonBarTest, ShopNeedsLevelFiveOrAVipLevel)
{
    setLevel(4);
    MainButtonComponent* bar = showBar();
    ui()->show("ui_pvpWhole", 0, nullptr, true);
    click(bar, "btn_shop");
    EXPECT_FALSE(shown("ui_shop_random"));
    EXPECT_TRUE(shown("ui_pvpWhole"));  // nothing else changes
    EXPECT_EQ(1, toastCount());
    setVip(10);
    ASSERT_EQ(1, MainCharacter::instance()->getCurrentVipLevel());
    click(bar, "btn_shop");
    EXPECT_TRUE(shown("ui_shop_random"));
    EXPECT_EQ(1, toastCount());
}

} // namespace
