#ifndef __ACTIONS_CCACTION_H__
#define __ACTIONS_CCACTION_H__

#include "CCObject.h"
#include "CCGeometry.h"

NS_CC_BEGIN

enum { kCCActionTagInvalid = -1 };

class CCNode;

// Base of every action. Subclasses override startWithTarget/update/stop/isDone/step and
// copyWithZone (filling the copy handed in through the zone when there is one).
class CCAction : public CCObject
{
public:
    CCAction();
    virtual ~CCAction();

    const char* description();
    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual bool isDone(void);
    // Called before the action runs; sets the target.
    virtual void startWithTarget(CCNode* pTarget);
    // Called when the action ends or is stopped; clears the target.
    virtual void stop(void);
    // Once a frame with the frame time.
    virtual void step(float dt);
    // Progress from 0 to 1.
    virtual void update(float time);

    CCNode* getTarget(void) { return m_pTarget; }
    void setTarget(CCNode* pTarget) { m_pTarget = pTarget; }
    CCNode* getOriginalTarget(void) { return m_pOriginalTarget; }
    void setOriginalTarget(CCNode* pOriginalTarget) { m_pOriginalTarget = pOriginalTarget; }
    int getTag(void) { return m_nTag; }
    void setTag(int nTag) { m_nTag = nTag; }

    static CCAction* create();

protected:
    CCNode* m_pOriginalTarget;
    CCNode* m_pTarget;
    int m_nTag;

private:
    friend class CCActionManager;
    bool m_bInManager;
};

// An action with a duration (0 for instant ones).
class CCFiniteTimeAction : public CCAction
{
public:
    CCFiniteTimeAction() : m_fDuration(0) {}
    virtual ~CCFiniteTimeAction() {}
    float getDuration(void) { return m_fDuration; }
    void setDuration(float duration) { m_fDuration = duration; }
    // A new autoreleased action that undoes this one; NULL when there is none.
    virtual CCFiniteTimeAction* reverse(void);

protected:
    float m_fDuration;
};

NS_CC_END

#endif
