// Base of touchable controls: a state (normal 1, highlighted 2, disabled 4,
// selected 8) and target/action pairs per control event.
#ifndef KAV_CC_CONTROL_H
#define KAV_CC_CONTROL_H

#include <vector>

#include "CCDirector.h"
#include "CCLayer.h"
#include "CCTouch.h"

namespace cocos2d {
namespace extension {

// Events are bit flags, so a mask such as TouchDown | TouchUpInside (1 | 32 = 33) names several
// events at once.
typedef unsigned int CCControlEvent;
typedef unsigned int CCControlState;

enum {
    CCControlEventTouchDown = 1 << 0,
    CCControlEventTouchDragInside = 1 << 1,
    CCControlEventTouchDragOutside = 1 << 2,
    CCControlEventTouchDragEnter = 1 << 3,
    CCControlEventTouchDragExit = 1 << 4,
    CCControlEventTouchUpInside = 1 << 5,
    CCControlEventTouchUpOutside = 1 << 6,
    CCControlEventTouchCancel = 1 << 7,
    CCControlEventValueChanged = 1 << 8
};
// The number of event bits. addTargetWithActionForControlEvents tests only bits 0 to 8, so higher
// bits in a mask are ignored.
enum { kControlEventTotalNumber = 9 };

enum {
    CCControlStateNormal = 1 << 0,
    CCControlStateHighlighted = 1 << 1,
    CCControlStateDisabled = 1 << 2,
    CCControlStateSelected = 1 << 3,
    CCControlStateInitial = 1 << 3
};

// A handler receives the sending control and the single event bit its pair was registered for.
typedef void (CCObject::*SEL_CCControlHandler)(CCObject*, CCControlEvent);
// Casts a member function of a CCObject subclass to the handler type.
#define cccontrol_selector(_SELECTOR) (cocos2d::extension::SEL_CCControlHandler)(&_SELECTOR)

// Touch priority of controls that do not choose their own (menus use the same).
enum { kCCControlTouchPriority = -128 };

// Keeps the enabled, selected and highlighted flags, a derived state, and the handler pairs;
// subclasses override needsLayout to react to changes.
class CCControl : public CCLayerRGBA {
public:
    CCControl();
    virtual ~CCControl();
    static CCControl* create();
    virtual bool init();

    virtual void setEnabled(bool enabled);
    virtual bool isEnabled();
    virtual void setSelected(bool selected);
    virtual bool isSelected();
    virtual void setHighlighted(bool highlighted);
    virtual bool isHighlighted();
    CCControlState getState() const { return m_eState; }
    bool hasVisibleParents();
    virtual void needsLayout();
    virtual bool isOpacityModifyRGB();
    virtual void setOpacityModifyRGB(bool v);

    virtual void sendActionsForControlEvents(CCControlEvent events);
    virtual void addTargetWithActionForControlEvents(CCObject* target, SEL_CCControlHandler action,
                                                     CCControlEvent events);
    virtual void removeTargetWithActionForControlEvents(CCObject* target, SEL_CCControlHandler action,
                                                        CCControlEvent events);

    virtual CCPoint getTouchLocation(CCTouch* touch);
    virtual bool isTouchInside(CCTouch* touch);

    virtual void onEnter();
    virtual void onExit();
    virtual void registerWithTouchDispatcher();

protected:
    // One target/action pair for one event bit. The target is stored as a raw pointer, and
    // CCControl never retains it.
    struct Invocation {
        CCObject* target;
        SEL_CCControlHandler action;
        CCControlEvent event;
    };

    // CCControl::setEnabled sets this to normal or disabled; subclasses may derive it from all the
    // flags.
    CCControlState m_eState = CCControlStateNormal;
    bool m_bEnabled = true;
    bool m_bSelected = false;
    bool m_bHighlighted = false;
    bool m_bHasVisibleParents = false;
    bool m_bIsOpacityModifyRGB = false;
    // Kept in the order added, which is the order sendActionsForControlEvents calls them.
    std::vector<Invocation> m_invocations;
};

} // namespace extension
} // namespace cocos2d

#endif
