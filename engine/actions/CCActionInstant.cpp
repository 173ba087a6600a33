/*
 * Implements actions that take effect in a single step: showing, hiding or toggling a node,
 * removing it from its parent, placing it, and calling back into a selector target.
 * CCActionInstant::step ignores the elapsed time and calls update(1), and isDone returns true, so
 * each action applies its effect in full at once. Subclasses put their effect in update and reach
 * the node through m_pTarget, doing nothing when it is null. The call actions keep a retained
 * selector target and a member-function pointer, and update delegates to a virtual execute that
 * each call class overrides to pass its own arguments.
 */
#include "CCActionInstant.h"
#include "CCActionCopy.h"
#include "CCNode.h"

NS_CC_BEGIN

CCObject* CCActionInstant::copyWithZone(CCZone* pZone)
{
    CC_COPY_BEGIN(CCActionInstant, CCFiniteTimeAction)
    CC_COPY_END
}

bool CCActionInstant::isDone()
{
    // An instant action counts as finished even before its step runs.
    return true;
}

void CCActionInstant::step(float dt)
{
    CC_UNUSED_PARAM(dt);
    // dt does not matter, because the effect applies in full.
    update(1);
}

void CCActionInstant::update(float time)
{
    CC_UNUSED_PARAM(time);
}

CCFiniteTimeAction* CCActionInstant::reverse()
{
    // The default reverse is a copy of the action itself. CCToggleVisibility, CCPlace and the call
    // actions rely on it.
    return ccAutoreleasedCopy(this);
}

// Creates a parameterless instant action and autoreleases it, with no init step that could fail.
#define CC_INSTANT_CREATE(TYPE) \
    TYPE* TYPE::create() \
    { \
        TYPE* p = new TYPE(); \
        p->autorelease(); \
        return p; \
    }

CC_INSTANT_CREATE(CCShow)
CC_INSTANT_CREATE(CCHide)
CC_INSTANT_CREATE(CCToggleVisibility)

void CCShow::update(float) { if (m_pTarget) m_pTarget->setVisible(true); }
// Show and hide reverse into each other.
CCFiniteTimeAction* CCShow::reverse() { return CCHide::create(); }
CCObject* CCShow::copyWithZone(CCZone* pZone) { CC_COPY_BEGIN(CCShow, CCActionInstant) CC_COPY_END }

void CCHide::update(float) { if (m_pTarget) m_pTarget->setVisible(false); }
CCFiniteTimeAction* CCHide::reverse() { return CCShow::create(); }
CCObject* CCHide::copyWithZone(CCZone* pZone) { CC_COPY_BEGIN(CCHide, CCActionInstant) CC_COPY_END }

// Flips whatever visibility the node has now, so the inherited reverse, which is another toggle,
// undoes it.
void CCToggleVisibility::update(float) { if (m_pTarget) m_pTarget->setVisible(!m_pTarget->isVisible()); }
CCObject* CCToggleVisibility::copyWithZone(CCZone* pZone) { CC_COPY_BEGIN(CCToggleVisibility, CCActionInstant) CC_COPY_END }

CCRemoveSelf* CCRemoveSelf::create(bool isNeedCleanUp)
{
    CCRemoveSelf* p = new CCRemoveSelf();
    return ccAutoreleaseIfInit(p, p->init(isNeedCleanUp));
}

bool CCRemoveSelf::init(bool isNeedCleanUp)
{
    m_bIsNeedCleanUp = isNeedCleanUp;
    return true;
}

void CCRemoveSelf::update(float)
{
    // The stored flag is passed on to removeFromParentAndCleanup.
    if (m_pTarget) m_pTarget->removeFromParentAndCleanup(m_bIsNeedCleanUp);
}

CCFiniteTimeAction* CCRemoveSelf::reverse()
{
    // A removal has no opposite here, so the reverse is another removal with the same flag.
    return create(m_bIsNeedCleanUp);
}

CCObject* CCRemoveSelf::copyWithZone(CCZone* pZone)
{
    CC_COPY_BEGIN(CCRemoveSelf, CCActionInstant)
    pCopy->init(m_bIsNeedCleanUp);
    CC_COPY_END
}

CCPlace* CCPlace::create(const CCPoint& pos)
{
    CCPlace* p = new CCPlace();
    return ccAutoreleaseIfInit(p, p->initWithPosition(pos));
}

bool CCPlace::initWithPosition(const CCPoint& pos)
{
    m_tPosition = pos;
    return true;
}

void CCPlace::update(float)
{
    if (m_pTarget) m_pTarget->setPosition(m_tPosition);
}

CCObject* CCPlace::copyWithZone(CCZone* pZone)
{
    CC_COPY_BEGIN(CCPlace, CCActionInstant)
    pCopy->initWithPosition(m_tPosition);
    CC_COPY_END
}

// ---- calls ----

CCCallFunc::~CCCallFunc()
{
    // Releases the selector target retained through setTargetCallback.
    CC_SAFE_RELEASE(m_pSelectorTarget);
}

CCCallFunc* CCCallFunc::create(CCObject* pSelectorTarget, SEL_CallFunc selector)
{
    CCCallFunc* p = new CCCallFunc();
    if (!p->initWithTarget(pSelectorTarget)) {
        delete p;
        return nullptr;
    }
    // The selector is assigned only after init succeeds, unlike the subclasses, whose init takes
    // it as an argument.
    p->m_pCallFunc = selector;
    p->autorelease();
    return p;
}

bool CCCallFunc::init()
{
    return true;
}

bool CCCallFunc::initWithTarget(CCObject* pSelectorTarget)
{
    setTargetCallback(pSelectorTarget);
    return true;
}

void CCCallFunc::setTargetCallback(CCObject* pSel)
{
    // The target is retained while the action holds it, which matches the release in the
    // destructor.
    ccSetRetained(m_pSelectorTarget, pSel);
}

CCObject* CCCallFunc::copyWithZone(CCZone* pZone)
{
    CC_COPY_BEGIN(CCCallFunc, CCActionInstant)
    pCopy->initWithTarget(m_pSelectorTarget);
    // The base init takes no selector, so the member pointer is copied directly.
    pCopy->m_pCallFunc = m_pCallFunc;
    CC_COPY_END
}

void CCCallFunc::update(float time)
{
    CC_UNUSED_PARAM(time);
    // execute is virtual, so each call class decides which selector and which arguments are used.
    execute();
}

void CCCallFunc::execute()
{
    // Nothing happens when either the target or the selector is null.
    if (m_pSelectorTarget && m_pCallFunc) (m_pSelectorTarget->*m_pCallFunc)();
}

CCCallFuncN* CCCallFuncN::create(CCObject* pSelectorTarget, SEL_CallFuncN selector)
{
    CCCallFuncN* p = new CCCallFuncN();
    return ccAutoreleaseIfInit(p, p->initWithTarget(pSelectorTarget, selector));
}

bool CCCallFuncN::initWithTarget(CCObject* pSelectorTarget, SEL_CallFuncN selector)
{
    CCCallFunc::initWithTarget(pSelectorTarget);
    m_pCallFuncN = selector;
    return true;
}

CCObject* CCCallFuncN::copyWithZone(CCZone* pZone)
{
    CC_COPY_BEGIN(CCCallFuncN, CCCallFunc)
    pCopy->initWithTarget(m_pSelectorTarget, m_pCallFuncN);
    CC_COPY_END
}

void CCCallFuncN::execute()
{
    // Passes the node this action runs on, which is null if the action has not been started.
    if (m_pSelectorTarget && m_pCallFuncN) (m_pSelectorTarget->*m_pCallFuncN)(m_pTarget);
}

CCCallFuncND* CCCallFuncND::create(CCObject* pSelectorTarget, SEL_CallFuncND selector, void* d)
{
    CCCallFuncND* p = new CCCallFuncND();
    return ccAutoreleaseIfInit(p, p->initWithTarget(pSelectorTarget, selector, d));
}

bool CCCallFuncND::initWithTarget(CCObject* pSelectorTarget, SEL_CallFuncND selector, void* d)
{
    CCCallFunc::initWithTarget(pSelectorTarget);
    // The data pointer is stored as given; it is neither retained nor freed here.
    m_pData = d;
    m_pCallFuncND = selector;
    return true;
}

CCObject* CCCallFuncND::copyWithZone(CCZone* pZone)
{
    CC_COPY_BEGIN(CCCallFuncND, CCCallFuncN)
    pCopy->initWithTarget(m_pSelectorTarget, m_pCallFuncND, m_pData);
    CC_COPY_END
}

void CCCallFuncND::execute()
{
    if (m_pSelectorTarget && m_pCallFuncND) (m_pSelectorTarget->*m_pCallFuncND)(m_pTarget, m_pData);
}

CCCallFuncO::~CCCallFuncO()
{
    CC_SAFE_RELEASE(m_pObject);
}

CCCallFuncO* CCCallFuncO::create(CCObject* pSelectorTarget, SEL_CallFuncO selector, CCObject* pObject)
{
    CCCallFuncO* p = new CCCallFuncO();
    return ccAutoreleaseIfInit(p, p->initWithTarget(pSelectorTarget, selector, pObject));
}

bool CCCallFuncO::initWithTarget(CCObject* pSelectorTarget, SEL_CallFuncO selector, CCObject* pObject)
{
    CCCallFunc::initWithTarget(pSelectorTarget);
    // The extra object is retained through setObject and released in the destructor.
    setObject(pObject);
    m_pCallFuncO = selector;
    return true;
}

void CCCallFuncO::setObject(CCObject* pObj)
{
    ccSetRetained(m_pObject, pObj);
}

CCObject* CCCallFuncO::copyWithZone(CCZone* pZone)
{
    CC_COPY_BEGIN(CCCallFuncO, CCCallFunc)
    pCopy->initWithTarget(m_pSelectorTarget, m_pCallFuncO, m_pObject);
    CC_COPY_END
}

void CCCallFuncO::execute()
{
    // The retained object, which may be null, is passed to the selector.
    if (m_pSelectorTarget && m_pCallFuncO) (m_pSelectorTarget->*m_pCallFuncO)(m_pObject);
}

NS_CC_END
