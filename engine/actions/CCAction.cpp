/*
 * Defaults of the base action. A copy keeps only the tag, step and update do nothing, and isDone
 * is true at once. startWithTarget sets both targets, and stop clears only the current one. A
 * finite-time action's reverse logs a message and returns null.
 */
#include "CCAction.h"
#include "CCNode.h"

#include <cstdio>

NS_CC_BEGIN

CCAction::CCAction() : m_pOriginalTarget(nullptr), m_pTarget(nullptr), m_nTag(kCCActionTagInvalid), m_bInManager(false) {}

CCAction::~CCAction() {}

CCAction* CCAction::create()
{
    CCAction* p = new CCAction();
    p->autorelease();
    return p;
}

const char* CCAction::description()
{
    // A single static buffer shared by every call, so each call overwrites the text an earlier
    // call returned.
    static char buf[64];
    snprintf(buf, sizeof(buf), "<CCAction | Tag = %d>", m_nTag);
    return buf;
}

CCObject* CCAction::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = nullptr;
    CCAction* pRet = nullptr;
    // A subclass's copy arrives through the zone and is filled here. Otherwise a new action is
    // made, and the temporary zone is deleted before returning.
    if (pZone && pZone->m_pCopyObject) {
        pRet = (CCAction*)pZone->m_pCopyObject;
    } else {
        pRet = new CCAction();
        pNewZone = new CCZone(pRet);
    }
    pRet->m_nTag = m_nTag;
    CC_SAFE_DELETE(pNewZone);
    return pRet;
}

bool CCAction::isDone()
{
    return true;
}

void CCAction::startWithTarget(CCNode* aTarget)
{
    m_pOriginalTarget = m_pTarget = aTarget;
}

void CCAction::stop()
{
    m_pTarget = nullptr;
}

void CCAction::step(float dt)
{
    CC_UNUSED_PARAM(dt);
}

void CCAction::update(float time)
{
    CC_UNUSED_PARAM(time);
}

CCFiniteTimeAction* CCFiniteTimeAction::reverse()
{
    CCLog("[CCFiniteTimeAction::reverse] this action has no reverse");
    return nullptr;
}

NS_CC_END
