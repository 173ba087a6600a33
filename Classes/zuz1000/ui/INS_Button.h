#ifndef ZUZ1000_INS_BUTTON_H
#define ZUZ1000_INS_BUTTON_H

#include <string>

#include "CCControlButton.h"
#include "INS_UISprite.h"

namespace zuz1000 {

// A control button that only shows its press (state background, zoom 1.15,
// click sound): clicks reach the screen through its touch dispatch, not here.
class INS_Button : public INS_UISprite, public cocos2d::extension::CCControlButton {
public:
    enum { kTouchPriority = 2 };
    static constexpr float kZoomScale = 1.15f;

    static INS_Button* create();

    virtual void setSelected(bool selected);
    virtual void setHighlighted(bool highlighted);
    virtual bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    virtual void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    virtual void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    virtual void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    virtual void registerWithTouchDispatcher();

    // Row 4 of the sound table, when the setting "sound_off_on" is on.
    static void playClickSound();
    // "sound/" plus the row's file (at most 63 characters), or empty when the
    // setting is off or the row is missing.
    static std::string clickSoundPath();
    // Start-up may route the click sound through the game's sound functions;
    // null restores the default above.
    typedef void (*ClickSoundHandler)();
    static void setClickSoundHandler(ClickSoundHandler handler);
};

} // namespace zuz1000

#endif
