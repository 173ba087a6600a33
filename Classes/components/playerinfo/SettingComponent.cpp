/*
 * Builds the settings layout, writes the player summary on each show, and runs a repeating
 * INS_Timer whose handler calls tick once for stamina and once for energy. tick reads and writes
 * PlayerBaseInfo through the member pointers in a Regen, so one routine serves both values. The
 * timer id in m_timerId limits creation to one live timer, and the destructor removes that timer.
 * Touches are dispatched on the element's UI name, and the sound button flips a stored flag and
 * then stops or restarts audio to match it.
 */
#include "SettingComponent.h"

#include <string>

#include "BGMManager.h"
#include "CCUserDefault.h"
#include "GameTime.h"
#include "GlobalFunc.h"
#include "INS_Timer.h"
#include "MainCharacter.h"
#include "SimpleAudioEngine.h"
#include "Table_Manager.h"
#include "UIManager.h"
#include "UI_settings.h"
#include "VornaThirdPlatform.h"
#include "propertymanager.h"

USING_NS_CC;
using namespace zuz1000;
using CocosDenshion::SimpleAudioEngine;

namespace {

// Formats two integers into a 128-byte buffer, and snprintf truncates anything longer. Callers
// with a single value pass 0 as the second argument, which their pattern never reads.
std::string format(const char* pattern, long long a, long long b)
{
    char text[128];
    snprintf(text, sizeof text, pattern, a, b);
    return text;
}

// One kind of regenerating value: its count-down label, value label and the record's fields.
struct Regen {
    INS_Label* timeLabel;
    INS_Label* valueLabel;
    const char* valueFormat;
    // These member pointers let tick serve stamina or energy alike. value and maximum bound the
    // point count, elapsed and mark feed the count-down, and modify stores the new value.
    uint32_t PlayerBaseInfo::*value;
    uint32_t PlayerBaseInfo::*maximum;
    uint32_t PlayerBaseInfo::*elapsed;
    uint32_t PlayerBaseInfo::*mark;
    void (PlayerBaseInfo::*modify)(uint32_t);
};

void tick(PlayerBaseInfo* info, const Regen& r, uint32_t now)
{
    if (info->*r.value >= info->*r.maximum) {
        if (r.timeLabel)
            r.timeLabel->setVisible(false);
        return;
    }
    // The sum is done in long long, so a mark later than now gives a negative result instead of an
    // unsigned wrap. Example: elapsed 40, mark 1000 and now 1100 give REGEN_SECONDS minus 140.
    const long long left = REGEN_SECONDS - static_cast<long long>(info->*r.elapsed) +
                           static_cast<long long>(info->*r.mark) - static_cast<long long>(now);
    if (left > 0) {
        if (r.timeLabel) {
            r.timeLabel->setString(std::string("回复：") + GameTime::getTimeCountDownString(left));
            r.timeLabel->setVisible(true);
        }
        return;
    }
    // One point per tick, however long the client was away; the next is due a full period later.
    info->*r.elapsed = 0;
    (info->*r.modify)(info->*r.value + 1);
    info->*r.mark = now;
    if (r.timeLabel)
        r.timeLabel->setVisible(false);
    // The value label is rewritten only when a point is added. Between points it keeps the text
    // onShow wrote.
    if (r.valueLabel)
        r.valueLabel->setString(format(r.valueFormat, info->*r.value, info->*r.maximum));
}

} // namespace

SettingComponent::~SettingComponent()
{
    // The timer calls this object: it goes with it.
    if (m_timerId != 0 && INS_Timer::checkTimer(m_timerId))
        INS_Timer::removeTimerByID(m_timerId);
    // The destructor releases the layout's assets and only clears m_layout, without releasing it.
    UI_settings::disposeUIAssets();
    m_layout = nullptr;
}

void SettingComponent::onCreationComplete()
{
    m_layout = UI_settings::create();
    addChild(m_layout);
    // Both count-down labels start hidden. The onCountDownTimer call at the end of creation shows
    // them at once for any value below its maximum, instead of waiting for the first timer fire.
    if (m_layout->getTxt_strengthtime())
        m_layout->getTxt_strengthtime()->setVisible(false);
    if (m_layout->getTxt_energytime())
        m_layout->getTxt_energytime()->setVisible(false);
    showSoundSwitch(isSoundOn());
    // A timer is made only when none is recorded or the recorded one no longer exists, so creating
    // the screen again does not add a second handler.
    if (m_timerId == 0 || !INS_Timer::checkTimer(m_timerId)) {
        INS_Timer* timer = INS_Timer::createTimer(60, 0);
        m_timerId = timer->getTimerID();
        timer->setOnTimerHandle(this, timer_selector(SettingComponent::onCountDownTimer));
        timer->start();
    }
    onCountDownTimer();
}

// Only the button that matches the current state is visible, and a missing button is skipped.
void SettingComponent::showSoundSwitch(bool on)
{
    if (m_layout->getBtn_voiceopen())
        m_layout->getBtn_voiceopen()->setVisible(on);
    if (m_layout->getBtn_voiceclose())
        m_layout->getBtn_voiceclose()->setVisible(!on);
}

// Every summary label is rewritten from the character record on each show, and labels absent from
// the layout are skipped by set.
void SettingComponent::onShow()
{
    if (!m_layout)
        return;
    PlayerBaseInfo* info = MainCharacter::instance()->getPlayerBaseInfo();
    propertymanager* property = propertymanager::instance();
    auto set = [](INS_Label* label, const std::string& text) {
        if (label)
            label->setString(text);
    };
    set(m_layout->getTxt_name(), info->getName());
    set(m_layout->getTxt_level(), format("等级：%lld", info->getLevel(), 0));
    set(m_layout->getTxt_force(), format("战斗力：%lld", static_cast<int32_t>(property->getTotalAtt() + property->getTotalDef()), 0));
    const Table_roleExp* row = Table_Manager::sharedDirector()->getTable_roleExp(static_cast<int>(info->getLevel()));
    // The experience line needs the roleExp row for the current level, which gives the amount
    // needed for the next level. If the row is missing or its level is 0, the label keeps its
    // earlier text and the case is logged.
    if (row && row->level != 0)
        set(m_layout->getTxt_experence(), format("经验：%lld / %lld", static_cast<long long>(info->getExp()), row->expToNext));
    else
        CCLog("[SettingComponent::onShow]no experience row for level %u", info->getLevel());
    set(m_layout->getTxt_strength(), format("体力：%lld / %lld", info->getStrength(), info->getMaxStrength()));
    set(m_layout->getTxt_energy(), format("精力：%lld / %lld", info->getEnergy(), info->getMaxEnergy()));
}

// This only makes the user-centre entry visible; onShow writes the summary.
void SettingComponent::update()
{
    if (m_layout && m_layout->getMc_user())
        m_layout->getMc_user()->setVisible(true);
}

// Both values are judged against one timestamp, and nothing runs before the layout exists.
void SettingComponent::onCountDownTimer(unsigned long long)
{
    if (!m_layout)
        return;
    PlayerBaseInfo* info = MainCharacter::instance()->getPlayerBaseInfo();
    const uint32_t now = GameTime::instance()->getTimestamp();
    tick(info, {m_layout->getTxt_strengthtime(), m_layout->getTxt_strength(), "体力：%lld / %lld",
                &PlayerBaseInfo::strength, &PlayerBaseInfo::maxStrength, &PlayerBaseInfo::elapse,
                &PlayerBaseInfo::strengthTime, &PlayerBaseInfo::modifyStrength},
         now);
    tick(info, {m_layout->getTxt_energytime(), m_layout->getTxt_energy(), "精力：%lld / %lld",
                &PlayerBaseInfo::energy, &PlayerBaseInfo::maxEnergy, &PlayerBaseInfo::energyElapse,
                &PlayerBaseInfo::energyTime, &PlayerBaseInfo::modifyEnergy},
         now);
}

// The new state is written and flushed before any audio changes, so isSoundOn in the else branch
// reads the flipped value.
void SettingComponent::switchSound()
{
    const bool wasOn = isSoundOn();
    CCUserDefault* settings = CCUserDefault::sharedUserDefault();
    settings->setBoolForKey(SOUND_ON_OFF_KEY, !wasOn);
    settings->flush();
    BGMManager* music = BGMManager::instance();
    // Turning sound off stops effects and music and ends the engine. Turning it on replays the
    // music row BGMManager holds, but only once the stored flag reads on.
    if (wasOn) {
        SimpleAudioEngine* audio = SimpleAudioEngine::sharedEngine();
        audio->stopAllEffects();
        audio->stopBackgroundMusic();
        SimpleAudioEngine::end();
    } else if (isSoundOn()) {
        music->playBackgroundMusicInScence(music->getMusicRow());
    }
    // The buttons show the flipped state even if playback did not start.
    if (m_layout)
        showSoundSwitch(!wasOn);
}

// Unknown names do nothing. Gift exchange and announcements hide this screen before opening
// theirs, while quitting opens a choice box over it.
void SettingComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    UIManager* ui = UIManager::sharedDirector();
    const std::string name = element->getUIName();
    if (name == "btn_close") {
        ui->hide("ui_settings");
    } else if (name == "mc_giftbagexchange2") {
        ui->hide("ui_settings");
        ui->show("ui_giftexchange", 0, nullptr, true);
    } else if (name == "mc_announcement") {
        ui->hide("ui_settings");
        ui->show("ui_announcement_net_version", 0, nullptr, true);
    } else if (name == "mc_quitgame") {
        UIComponentPara* para = new UIComponentPara();
        para->setIntParam(16);
        ui->showAlert("ui_choisebox", 1000, para);
    } else if (name == "btn_voiceopen" || name == "btn_voiceclose") {
        switchSound();
    } else if (name == "mc_user") {
        VornaThirdPlatform::showUserCenter();
    }
}
