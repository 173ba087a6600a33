// The settings screen: the summary, the regeneration count-down (one point a tick, also while
// hidden), the sound switch with the remembered music, and the options.
#include "../main/MainScreenFixture.h"

#include "BGMManager.h"
#include "INS_Timer.h"
#include "PlayerInfoComponent.h"
#include "SettingComponent.h"
#include "UI_info.h"
#include "UI_settings.h"

using namespace cocos2d;
using namespace zuz1000;

namespace {

class SettingsTest : public maintest::MainScreenTest {
protected:
    SettingComponent* showSettings()
    {
        ui()->show("ui_settings", 0, nullptr, true);
        return screen<SettingComponent>("ui_settings");
    }
    static PlayerBaseInfo* info() { return MainCharacter::instance()->getPlayerBaseInfo(); }
    // Stamina below its maximum, its mark `ago` seconds back with nothing elapsed then.
    void staminaDue(uint32_t value, uint32_t maximum, long long ago)
    {
        info()->strength = value;
        info()->maxStrength = maximum;
        info()->elapse = 0;
        info()->strengthTime = static_cast<uint32_t>(now - ago);
        info()->energy = info()->maxEnergy = 10;
    }
    void tap(SettingComponent* s, const char* name)
    {
        INS_UISprite* element = s->getLayout()->getUIChildByName(name);
        ASSERT_NE(nullptr, element) << name;
        s->onTouchEndCompoment(element, nullptr, nullptr);
    }
    static std::string text(INS_Label* label) { return label->getString(); }
};

TEST_F(SettingsTest, SummaryOfThePlayer)
{
    PlayerBaseInfo* p = info();
    p->name = "阿甲";
    p->level = 3;
    p->exp = 500;
    p->strength = 20;
    p->maxStrength = 60;
    p->energy = p->maxEnergy = 40;
    p->strengthTime = static_cast<uint32_t>(now);
    SettingComponent* s = showSettings();
    UI_settings* layout = s->getLayout();
    EXPECT_EQ("阿甲", text(layout->getTxt_name()));
    EXPECT_EQ("等级：3", text(layout->getTxt_level()));
    EXPECT_EQ("经验：500 / 1100", text(layout->getTxt_experence()));
    EXPECT_EQ("战斗力：0", text(layout->getTxt_force()));
    EXPECT_EQ("体力：20 / 60", text(layout->getTxt_strength()));
    EXPECT_EQ("精力：40 / 40", text(layout->getTxt_energy()));
    EXPECT_TRUE(layout->getMc_user()->isVisible());
    // Energy full: no count-down; stamina one period to go.
    EXPECT_FALSE(layout->getTxt_energytime()->isVisible());
    EXPECT_TRUE(layout->getTxt_strengthtime()->isVisible());
    EXPECT_EQ("回复：00:05:00", text(layout->getTxt_strengthtime()));

    // A level without its experience row leaves the line as it was.
    p->level = 70;
    kavtest::LogCapture log;
    s->onShow();
    EXPECT_EQ("经验：500 / 1100", text(layout->getTxt_experence()));
    EXPECT_EQ(1, kavtest::LogCapture::countContaining("no experience row for level 70"));
}

TEST_F(SettingsTest, OnePointPerTickWhenDue)
{
    staminaDue(59, 60, 299);
    SettingComponent* s = showSettings();
    UI_settings* layout = s->getLayout();
    EXPECT_EQ("回复：00:00:01", text(layout->getTxt_strengthtime()));
    EXPECT_EQ(59u, info()->strength);
    ui()->show("ui_playerInfo", 0, nullptr, false);
    now += 1;
    s->onCountDownTimer();
    EXPECT_EQ(60u, info()->strength);
    EXPECT_EQ(0u, info()->elapse);
    EXPECT_EQ(static_cast<uint32_t>(now), info()->strengthTime);
    EXPECT_FALSE(layout->getTxt_strengthtime()->isVisible());
    EXPECT_EQ("体力：60 / 60", text(layout->getTxt_strength()));
    // The player bar heard of it.
    EXPECT_EQ("60/60", screen<PlayerInfoComponent>("ui_playerInfo")->getLayout()->getMc_energy()->getTxt_energy()->getString());
    // Full now: no count-down.
    s->onCountDownTimer();
    EXPECT_EQ(60u, info()->strength);
    EXPECT_FALSE(layout->getTxt_strengthtime()->isVisible());
}

// After a long absence each tick adds one point, and the next one is a whole period away.
TEST_F(SettingsTest, LongAbsenceStillOnePointATick)
{
    staminaDue(10, 60, 3000);
    SettingComponent* s = showSettings();  // its first tick runs at creation
    EXPECT_EQ(11u, info()->strength);
    s->onCountDownTimer();
    EXPECT_EQ(11u, info()->strength);
    EXPECT_EQ("回复：00:05:00", text(s->getLayout()->getTxt_strengthtime()));
    // The timer ticks each second, also while the screen is hidden.
    ui()->hide("ui_settings");
    now += 300;
    scene->step(130);  // at least one tick of the frame timer
    EXPECT_EQ(12u, info()->strength);
    EXPECT_TRUE(INS_Timer::checkTimer(s->getTimerId()));
}

TEST_F(SettingsTest, FromLevelSixteenAPointStopsAtThreeHundred)
{
    info()->level = 16;
    staminaDue(300, 320, 400);
    SettingComponent* s = showSettings();
    EXPECT_EQ(300u, info()->strength);
    now += 400;
    s->onCountDownTimer();
    EXPECT_EQ(300u, info()->strength);
}

TEST_F(SettingsTest, SoundSwitchSilencesAndReplaysTheRememberedMusic)
{
    SettingComponent* s = showSettings();
    UI_settings* layout = s->getLayout();
    EXPECT_TRUE(layout->getBtn_voiceopen()->isVisible());
    EXPECT_FALSE(layout->getBtn_voiceclose()->isVisible());
    BGMManager::instance()->playBackgroundMusicInScence(2);
    tap(s, "btn_voiceopen");
    EXPECT_FALSE(CCUserDefault::sharedUserDefault()->getBoolForKey("sound_off_on", true));
    EXPECT_FALSE(layout->getBtn_voiceopen()->isVisible());
    EXPECT_TRUE(layout->getBtn_voiceclose()->isVisible());
    // With sound off a screen's music is only remembered.
    BGMManager::instance()->playBackgroundMusicInScence(5);
    EXPECT_EQ(5, BGMManager::instance()->getMusicRow());
    BGMManager::instance()->playBackgroundMusicInScence(9999);  // no such row: nothing changes
    EXPECT_EQ(5, BGMManager::instance()->getMusicRow());
    tap(s, "btn_voiceclose");
    EXPECT_TRUE(CCUserDefault::sharedUserDefault()->getBoolForKey("sound_off_on", false));
    EXPECT_TRUE(layout->getBtn_voiceopen()->isVisible());
    EXPECT_EQ(5, BGMManager::instance()->getMusicRow());
}

TEST_F(SettingsTest, Options)
{
    SettingComponent* s = showSettings();
    tap(s, "btn_close");
    scene->step(60);  // its hide effect
    EXPECT_FALSE(shown("ui_settings"));

    showSettings();
    tap(s, "mc_giftbagexchange2");
    scene->step(60);
    EXPECT_FALSE(shown("ui_settings"));
    EXPECT_TRUE(shown("ui_giftexchange"));
    EXPECT_EQ("ui_giftexchange", ui()->getCurrentComponentName());

    showSettings();
    tap(s, "mc_announcement");
    EXPECT_TRUE(shown("ui_announcement_net_version"));

    showSettings();
    tap(s, "mc_quitgame");
    EXPECT_TRUE(shown("ui_settings"));  // stays beneath the box
    UICompoment* box = ui()->getUICompomentPtrByName("ui_choisebox");
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(16, box->getComponentParam()->getIntParam());
    EXPECT_EQ(1000, box->getZOrder());

    // The channel's user centre: the desktop channel has no service configured here.
    kavtest::LogCapture log;
    tap(s, "mc_user");
    EXPECT_EQ(1, kavtest::LogCapture::countContaining("user centre"));
}

} // namespace
