/*
 * Implements a button whose touch handlers only change how it looks and sounds. A touch that
 * begins inside a visible, enabled button highlights it and plays the click sound; ending or
 * cancelling the touch removes the highlight. setHighlighted works out the drawn state from the
 * selected, enabled and highlighted flags, then runs the zoom. The click sound goes through a
 * handler installed at start-up or, when there is none, through SimpleAudioEngine with a path
 * taken from BGMManager.
 */
#include "INS_Button.h"

#include "CCActionInterval.h"
#include "CCDirector.h"
#include "BGMManager.h"
#include "CCTouchDispatcher.h"
#include "GlobalFunc.h"
#include "SimpleAudioEngine.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace zuz1000 {

namespace {

// Shared by every button; null means the default sound path is used.
INS_Button::ClickSoundHandler g_clickSound = nullptr;

} // namespace

INS_Button* INS_Button::create()
{
    INS_Button* b = new INS_Button();
    if (!b->init()) {
        delete b;
        return nullptr;
    }
    b->autorelease();
    return b;
}

void INS_Button::setSelected(bool selected)
{
    // The state is set before the base call so that the layout it triggers draws the selected or
    // normal background.
    m_eState = selected ? CCControlStateSelected : CCControlStateNormal;
    CCControlButton::setSelected(selected);
}

void INS_Button::setHighlighted(bool highlighted)
{
    // Selected takes precedence over highlighted, and a disabled button shows its disabled state
    // whatever the highlight is.
    if (isSelected())
        m_eState = CCControlStateSelected;
    else if (isEnabled())
        m_eState = highlighted ? CCControlStateHighlighted : CCControlStateNormal;
    else
        m_eState = CCControlStateDisabled;
    CCControl::setHighlighted(highlighted);
    // Stops any zoom still running so the new scale action does not compete with the old one.
    stopActionByTag(kCCControlButtonZoomActionTag);
    needsLayout();
    if (getZoomOnTouchDown()) {
        // A press on an enabled, unselected button scales it to 1.15; the release scales it back
        // to 1.0, each within 0.01 s.
        const float scale = (isHighlighted() && isEnabled() && !isSelected()) ? kZoomScale : 1.0f;
        CCAction* zoom = CCScaleTo::create(0.01f, scale);
        zoom->setTag(kCCControlButtonZoomActionTag);
        runAction(zoom);
    }
}

void INS_Button::registerWithTouchDispatcher()
{
    // The false argument leaves touches unswallowed, so other delegates still receive them.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
}

bool INS_Button::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    // Returning false tells the dispatcher not to send this touch's move or end events to the
    // button.
    if (!isTouchInside(touch) || !isEnabled() || !isVisible() || !hasVisibleParents())
        return false;
    setHighlighted(true);
    // The sound plays on press, not on release.
    playClickSound();
    return true;
}

// A drag does nothing: the highlight stays on until the touch ends or is cancelled.
void INS_Button::ccTouchMoved(CCTouch* touch, CCEvent* event) {}

void INS_Button::ccTouchEnded(CCTouch* touch, CCEvent* event)
{
    m_isPushed = false;
    setHighlighted(false);
}

void INS_Button::ccTouchCancelled(CCTouch* touch, CCEvent* event)
{
    m_isPushed = false;
    setHighlighted(false);
}

void INS_Button::setClickSoundHandler(ClickSoundHandler handler)
{
    g_clickSound = handler;
}

std::string INS_Button::clickSoundPath()
{
    BGMManager::instance(); // the sound manager exists from the first press on
    if (!isSoundOn())
        return std::string();
    const std::string path = BGMManager::soundPath(4);
    // The path went through a 64-byte buffer: longer ones are cut.
    return path.size() > 63 ? path.substr(0, 63) : path;
}

void INS_Button::playClickSound()
{
    // An installed handler replaces the default path completely.
    if (g_clickSound) {
        g_clickSound();
        return;
    }
    const std::string path = clickSoundPath();
    // An empty path, as when sound is off, plays nothing; the effect is played once, not looped.
    if (!path.empty())
        CocosDenshion::SimpleAudioEngine::sharedEngine()->playEffect(path.c_str(), false);
}

} // namespace zuz1000
