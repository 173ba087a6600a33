// The player bar: every value as the base record holds it, the experience gauge and its marker,
// the badges and the buttons.
#include "../main/MainScreenFixture.h"

#include <cmath>

#include "CCNotificationCenter.h"
#include "CCProgressTimer.h"
#include "PlayerInfoComponent.h"
#include "UI_info.h"

using namespace cocos2d;
using namespace zuz1000;

namespace {

class PlayerBarTest : public maintest::MainScreenTest {
protected:
    PlayerInfoComponent* showBar()
    {
        ui()->show("ui_playerInfo", 0, nullptr, false);
        return screen<PlayerInfoComponent>("ui_playerInfo");
    }
    static PlayerBaseInfo* info() { return MainCharacter::instance()->getPlayerBaseInfo(); }
    // The child label is used without a null check, so the name must exist in the container.
    static std::string label(INS_UIContainer* root, const char* name) { return root->getChildLabelByName(name)->getString(); }
    void tap(PlayerInfoComponent* bar, const char* name)
    {
        // The element is looked up in the layout first and then in the VIP part.
        INS_UISprite* element = bar->getLayout()->getUIChildByName(name);
        if (!element)
            element = bar->getLayout()->getMc_vip()->getUIChildByName(name);
        // An ASSERT inside a void helper ends only the helper. A missing element fails the test,
        // but the calling loop keeps running.
        ASSERT_NE(nullptr, element) << name;
        bar->onTouchEndCompoment(element, nullptr, nullptr);
    }
};

TEST(PlayerBarText, CoinsAboveAMillionInTenThousands)
{
    // Up to one million, the number is printed as it is. Above that, it is divided by 10000 with
    // the remainder dropped, so 1234567 becomes 123万 and 1000001 becomes 100万.
    EXPECT_EQ("1000000", PlayerInfoComponent::coinText(1000000));
    EXPECT_EQ("100万", PlayerInfoComponent::coinText(1000001));
    EXPECT_EQ("123万", PlayerInfoComponent::coinText(1234567));
    EXPECT_EQ("19999", PlayerInfoComponent::coinText(19999));
    // expFraction takes the experience held and the experience the level needs, and keeps the
    // result within 0..1: 101 of 100 gives 1.
    EXPECT_FLOAT_EQ(1.0f, PlayerInfoComponent::expFraction(5, 0));  // a level that needs nothing: full
    EXPECT_FLOAT_EQ(0.0f, PlayerInfoComponent::expFraction(0, 100));
    EXPECT_FLOAT_EQ(1.0f, PlayerInfoComponent::expFraction(101, 100));
}

TEST_F(PlayerBarTest, ShowsTheBaseRecord)
{
    PlayerBaseInfo* p = info();
    p->name = "测试者";
    p->level = 12;
    p->strength = 320;
    p->maxStrength = 300;  // a refill over the cap
    p->energy = 5;
    p->maxEnergy = 0;      // no maximum: an empty bar
    p->money = 1234567;
    p->gold = 0xFFFFFFFF;  // shown signed
    PlayerInfoComponent* bar = showBar();
    UI_info* layout = bar->getLayout();
    EXPECT_EQ("测试者", label(layout, "txt_name"));
    EXPECT_EQ("测试者", label(layout, "txt_name2"));
    EXPECT_EQ("12", label(layout, "txt_level"));
    EXPECT_EQ(2, layout->getChildLabelByName("txt_level")->getZOrder());
    // The mc_energy part shows strength and mc_strength shows energy. At 320 of 300, the bar's x
    // scale stops at 1.
    EXPECT_EQ("320/300", layout->getMc_energy()->getTxt_energy()->getString());
    EXPECT_FLOAT_EQ(1.0f, layout->getMc_energy()->getMc_energybar()->getScaleX());
    EXPECT_EQ("5/0", layout->getMc_strength()->getTxt_strength()->getString());
    // With a maximum of 0, the bar is drawn empty rather than dividing by zero.
    EXPECT_FLOAT_EQ(0.0f, layout->getMc_strength()->getMc_strengthbar()->getScaleX());
    EXPECT_EQ("123万", std::string(layout->getMc_gold()->getTxt_goldnum()->getString()));
    // The gold field is printed as a signed 32-bit value, so 0xFFFFFFFF reads -1.
    EXPECT_EQ("-1", std::string(layout->getMc_stone()->getGold_stonenum()->getString()));
    EXPECT_FALSE(layout->getMc_vip()->isVisible());  // VIP 0
    EXPECT_EQ("0", layout->getTxt_battlepoint()->getString());
    EXPECT_FALSE(layout->getMc_mailnum()->isVisible());
    EXPECT_FALSE(layout->getMc_othersnum()->isTouchable());

    // Every base-data change redraws it, shown or hidden.
    ui()->hide("ui_playerInfo");
    // A charge of 10 makes the player VIP 1, which shows the VIP badge. The hidden bar redraws it
    // along with the new money.
    msg::vip_get_step step;
    step.set_charge_num(10);
    MainCharacter::instance()->set_charge_info(step);
    MainCharacter::instance()->set_money(19999);
    EXPECT_EQ("19999", std::string(layout->getMc_gold()->getTxt_goldnum()->getString()));
    EXPECT_TRUE(layout->getMc_vip()->isVisible());
    EXPECT_EQ("VIP1", layout->getMc_vip()->getTxt_vip()->getString());
}

TEST_F(PlayerBarTest, ExperienceGaugeAndItsMarker)
{
    info()->level = 1;  // 300 needed
    PlayerInfoComponent* bar = showBar();
    UI_info* layout = bar->getLayout();
    CCProgressTimer* gauge = bar->getExpGauge();
    ASSERT_NE(nullptr, gauge);
    EXPECT_EQ(kCCProgressTimerTypeBar, gauge->getType());
    // The gauge is a bar-type progress timer added to the layout and placed at the ball's x.
    EXPECT_EQ(static_cast<CCNode*>(layout), gauge->getParent());
    INS_UIContainer* ball = layout->getMc_exp_bar();
    INS_UIContainer* mask = layout->getMc_exp_mask();
    EXPECT_FLOAT_EQ(ball->getPositionX(), gauge->getPositionX());
    // The mask sits right of the ball's x by half the ball's width minus 1.
    EXPECT_FLOAT_EQ(ball->getPositionX() + ball->getContentSize().width / 2 - 1, mask->getPositionX());
    EXPECT_TRUE(mask->isVisible());
    EXPECT_EQ(1, mask->getZOrder());
    const float y = ball->getPositionY();
    const float w = ball->getContentSize().width;
    // Level 1 needs 300. At 150 the gauge reads 50 percent, the mask's x scale is 1 and the marker
    // is half a ball width up. 301 is held at 100 percent, with scale 0 and the marker a full
    // width up.
    const struct {
        uint64_t exp;
        float percent, scale, markerY;
    } cases[] = {
        {0, 0, 0, y}, {150, 50, 1, y + w / 2}, {301, 100, 0, y + w},
        {(1ull << 32) + 150, 50, 1, y + w / 2},  // the low 32 bits
    };
    for (const auto& c : cases) {
        info()->exp = c.exp;
        bar->update();
        EXPECT_FLOAT_EQ(c.percent, gauge->getPercentage()) << c.exp;
        EXPECT_NEAR(c.scale, mask->getScaleX(), 1e-5) << c.exp;
        EXPECT_FLOAT_EQ(c.markerY, mask->getPositionY()) << c.exp;
    }
    // A level that needs nothing: full, no division.
    info()->level = 60;
    info()->exp = 0;
    bar->update();
    EXPECT_FLOAT_EQ(100.0f, gauge->getPercentage());
    // A level without its row: a line, the gauge as it was, the rest drawn.
    info()->level = 70;
    info()->money = 7;
    kavtest::LogCapture log;
    bar->update();
    // Level 70 has no row. One log line is written, the gauge keeps its last 100 percent and the
    // money is still redrawn.
    EXPECT_EQ(1, kavtest::LogCapture::countContaining("no experience row for level 70"));
    EXPECT_FLOAT_EQ(100.0f, gauge->getPercentage());
    EXPECT_EQ("7", std::string(layout->getMc_gold()->getTxt_goldnum()->getString()));
}

TEST_F(PlayerBarTest, MailAndDailyTaskBadges)
{
    PlayerInfoComponent* bar = showBar();
    UI_info* layout = bar->getLayout();
    MailManager::instance()->setNewMailNum(1, 2);
    MailManager::instance()->setNewMailNum(3, 1);
    bar->updateMailNum();
    EXPECT_TRUE(layout->getMc_mailnum()->isVisible());
    // The badge adds up new mail of every kind: 2 of kind 1 and 1 of kind 3 give 3.
    EXPECT_EQ("3", std::string(layout->getMc_mailnum()->getTxt_num()->getString()));
    MailManager::instance()->setNewMailNum(1, 0);
    MailManager::instance()->setNewMailNum(3, 0);
    bar->updateMailNum();
    EXPECT_FALSE(layout->getMc_mailnum()->isVisible());

    // The campaign's daily-task count reaches the bar through its view.
    OthersNumView* view = ui()->existing<OthersNumView>("ui_playerInfo");
    ASSERT_NE(nullptr, view);
    // A positive count shows the daily-task badge with no number; 0 and below hide it.
    view->updateOthersNum(2);
    EXPECT_TRUE(layout->getMc_othersnum()->isVisible());
    EXPECT_EQ("", std::string(layout->getMc_othersnum()->getTxt_num()->getString()));
    for (int none : {0, -1}) {
        view->updateOthersNum(none);
        EXPECT_FALSE(layout->getMc_othersnum()->isVisible());
    }
}

TEST_F(PlayerBarTest, ButtonsOpenThePlayersScreens)
{
    PlayerInfoComponent* bar = showBar();
    const struct {
        const char* element;
        const char* screen;
        int z;
        bool recorded;
    } cases[] = {
        {"btn_mail", "ui_mail", 0, true},          {"mc_mailnum", "ui_mail", 0, true},
        {"btn_vip", "ui_vip", 0, true},            {"btn_others", "ui_otherlist2", 0, true},
        {"btn_charge", "ui_chargebenifht", 0, true}, {"btn_communicationopen", "ui_chat", 100, false},
    };
    for (const auto& c : cases) {
        // Each case starts with its screen hidden and the main UI at z -100, so only the tap can
        // bring the screen up.
        ui()->hide(c.screen);
        ui()->show("ui_mainUI", -100, nullptr, true);
        tap(bar, c.element);
        EXPECT_TRUE(shown(c.screen)) << c.element;
        EXPECT_EQ(c.z, ui()->getUICompomentPtrByName(c.screen)->getZOrder()) << c.element;
        // Chat opens at z 100 but is not recorded as current, so the main UI stays the current
        // screen.
        EXPECT_EQ(c.recorded ? c.screen : "ui_mainUI", ui()->getCurrentComponentName()) << c.element;
    }
    tap(bar, "btn_bug");
    ASSERT_TRUE(shown("ui_mail_sendmail"));
    EXPECT_EQ(39, ui()->getUICompomentPtrByName("ui_mail_sendmail")->getZOrder());
    // The bug button opens the mail composer at z 39, with the subject carried in its parameter.
    EXPECT_EQ("BUG收集", ui()->getUICompomentPtrByName("ui_mail_sendmail")->getComponentParam()->getStringParam());

    // Settings: a second touch closes them.
    tap(bar, "mc_touch_settings");
    EXPECT_TRUE(shown("ui_settings"));
    tap(bar, "mc_touch_settings");
    // The second touch starts the settings' hide effect, and 60 steps let it finish before the
    // check.
    scene->step(60);  // its hide effect
    EXPECT_FALSE(shown("ui_settings"));
    bar->onTouchEndCompoment(nullptr, nullptr, nullptr);  // no element: nothing
}

} // namespace
