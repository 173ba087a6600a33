/*
 * Declares the callbacks a touch delegate can implement, one set per touch and one per set of
 * touches. Each callback has a do-nothing default, so a subclass overrides only the phases it
 * needs. The two empty subclasses add no members of their own.
 */
#ifndef __TOUCH_DISPATHCHER_CCTOUCH_DELEGATE_PROTOCOL_H__
#define __TOUCH_DISPATHCHER_CCTOUCH_DELEGATE_PROTOCOL_H__

#include "CCObject.h"

NS_CC_BEGIN

class CCTouch;
class CCEvent;
class CCSet;
class CCTouchDispatcher;

// Receives touches: one at a time (targeted: ccTouchBegan returns true to claim the touch
// and then gets its moved/ended/cancelled phases) or as sets (standard).
class CCTouchDelegate
{
public:
    CCTouchDelegate() {}
    virtual ~CCTouchDelegate() {}

    // The default claims nothing, so a delegate that keeps it never receives the later phases of
    // any touch.
    virtual bool ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent) { (void)pTouch; (void)pEvent; return false; }
    virtual void ccTouchMoved(CCTouch* pTouch, CCEvent* pEvent) { (void)pTouch; (void)pEvent; }
    virtual void ccTouchEnded(CCTouch* pTouch, CCEvent* pEvent) { (void)pTouch; (void)pEvent; }
    virtual void ccTouchCancelled(CCTouch* pTouch, CCEvent* pEvent) { (void)pTouch; (void)pEvent; }

    virtual void ccTouchesBegan(CCSet* pTouches, CCEvent* pEvent) { (void)pTouches; (void)pEvent; }
    virtual void ccTouchesMoved(CCSet* pTouches, CCEvent* pEvent) { (void)pTouches; (void)pEvent; }
    virtual void ccTouchesEnded(CCSet* pTouches, CCEvent* pEvent) { (void)pTouches; (void)pEvent; }
    virtual void ccTouchesCancelled(CCSet* pTouches, CCEvent* pEvent) { (void)pTouches; (void)pEvent; }
};

class CCTargetedTouchDelegate : public CCTouchDelegate
{
};

class CCStandardTouchDelegate : public CCTouchDelegate
{
};

NS_CC_END

#endif
