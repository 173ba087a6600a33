/*
 * Implements the base control's state flags and event dispatch. Handlers are kept as target/action
 * pairs, one per event bit, and sendActionsForControlEvents calls every pair whose bit is in the
 * mask. The state setters store their flag and then call needsLayout, which is empty here so that
 * subclasses can redraw. The touch helpers convert touch positions for hit testing.
 */
#include "CCControl.h"

#include <algorithm>

#include "CCTouchDispatcher.h"

namespace cocos2d {
namespace extension {

CCControl::CCControl() {}

CCControl::~CCControl() {}

CCControl* CCControl::create()
{
    CCControl* c = new CCControl();
    return ccAutoreleaseIfInit(c, c->init());
}

bool CCControl::init()
{
    if (!CCLayerRGBA::init()) return false;
    m_eState = CCControlStateNormal;
    setEnabled(true);
    setSelected(false);
    setHighlighted(false);
    setTouchPriority(kCCControlTouchPriority);
    return true;
}

void CCControl::onEnter()
{
    CCLayerRGBA::onEnter();
}

void CCControl::onExit()
{
    CCLayerRGBA::onExit();
}

void CCControl::registerWithTouchDispatcher()
{
    // Swallowing is on, so a touch this control accepts in ccTouchBegan is not offered to
    // lower-priority delegates.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), true);
}

void CCControl::sendActionsForControlEvents(CCControlEvent events)
{
    // Targets may remove themselves (or this control) while being called.
    retain();
    // The matching pairs are copied first, so a handler that adds or removes pairs does not
    // disturb this loop. A pair removed during dispatch still runs if it was already copied.
    std::vector<Invocation> calls;
    for (const Invocation& inv : m_invocations)
        if (inv.event & events) calls.push_back(inv);
    for (const Invocation& inv : calls) {
        if (inv.target && inv.action) (inv.target->*inv.action)(this, inv.event);
    }
    release();
}

void CCControl::addTargetWithActionForControlEvents(CCObject* target, SEL_CCControlHandler action,
                                                    CCControlEvent events)
{
    // Splits the mask into single bits and stores one pair per bit, skipping exact duplicates. For
    // example, TouchDown | TouchUpInside (1 | 32) adds one pair with event 1 and one with event
    // 32. Only bits 0 to 8 are checked.
    for (int i = 0; i < kControlEventTotalNumber; ++i) {
        CCControlEvent e = 1u << i;
        if (!(events & e)) continue;
        bool dup = false;
        for (const Invocation& inv : m_invocations)
            if (inv.target == target && inv.action == action && inv.event == e) dup = true;
        if (!dup) m_invocations.push_back(Invocation{target, action, e});
    }
}

void CCControl::removeTargetWithActionForControlEvents(CCObject* target, SEL_CCControlHandler action,
                                                       CCControlEvent events)
{
    m_invocations.erase(std::remove_if(m_invocations.begin(), m_invocations.end(),
                                       [&](const Invocation& inv) {
                                           // A pair matches when its event bit is in the mask; a
                                           // null target or a null action matches any. For
                                           // example, (nullptr, nullptr, ValueChanged) drops every
                                           // ValueChanged handler.
                                           if (!(inv.event & events)) return false;
                                           if (target && inv.target != target) return false;
                                           if (action && inv.action != action) return false;
                                           return true;
                                       }),
                        m_invocations.end());
}

void CCControl::setEnabled(bool enabled)
{
    m_bEnabled = enabled;
    // Disabling sets the state to disabled even while the control is selected or highlighted;
    // subclasses may recompute the state in needsLayout.
    m_eState = enabled ? CCControlStateNormal : CCControlStateDisabled;
    needsLayout();
}

bool CCControl::isEnabled()
{
    return m_bEnabled;
}

void CCControl::setSelected(bool selected)
{
    m_bSelected = selected;
    needsLayout();
}

bool CCControl::isSelected()
{
    return m_bSelected;
}

void CCControl::setHighlighted(bool highlighted)
{
    m_bHighlighted = highlighted;
    needsLayout();
}

bool CCControl::isHighlighted()
{
    return m_bHighlighted;
}

bool CCControl::hasVisibleParents()
{
    // Returns false if any ancestor is hidden; a control with no parent counts as visible.
    for (CCNode* p = getParent(); p; p = p->getParent())
        if (!p->isVisible()) return false;
    return true;
}

void CCControl::needsLayout() {}

bool CCControl::isOpacityModifyRGB()
{
    return m_bIsOpacityModifyRGB;
}

void CCControl::setOpacityModifyRGB(bool v)
{
    m_bIsOpacityModifyRGB = v;
}

CCPoint CCControl::getTouchLocation(CCTouch* touch)
{
    // Gives the point in the control's own coordinates, unlike isTouchInside, which works in the
    // parent's coordinates.
    return convertToNodeSpace(touch->getLocation());
}

bool CCControl::isTouchInside(CCTouch* touch)
{
    CCPoint location = touch->getLocation();
    // The point is converted to the parent's space because boundingBox is expressed there.
    if (getParent()) location = getParent()->convertToNodeSpace(location);
    return boundingBox().containsPoint(location);
}

} // namespace extension
} // namespace cocos2d
