// The settings screen ("ui_settings"): the player's summary with the time to the next stamina
// and energy point, gift codes, announcements, quitting, the sound switch and the channel's
// user centre. Its one-second count-down adds a regenerated point to the base record, and keeps
// running while the screen is hidden.
#ifndef KAV_SETTINGCOMPONENT_H
#define KAV_SETTINGCOMPONENT_H

#include <cstdint>

#include "UICompoment.h"

class UI_settings;

class SettingComponent : public UICompoment {
public:
    ~SettingComponent() override;

    void onCreationComplete() override;
    void onShow() override;
    void update() override;
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;

    // One tick: for stamina, then energy, the time left or one more point.
    void onCountDownTimer(unsigned long long timerId = 0);
    // Flips "sound_off_on": off silences everything at once, on replays the remembered music.
    void switchSound();

    UI_settings* getLayout() const { return m_layout; }
    unsigned long long getTimerId() const { return m_timerId; }

private:
    void showSoundSwitch(bool on);

    UI_settings* m_layout = nullptr;
    unsigned long long m_timerId = 0;
};

#endif
