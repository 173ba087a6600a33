/*
 * Implements reference counting for the engine's base object. Each new object starts with one
 * reference, retain and release move the count, and release deletes the object when the count
 * reaches zero. Construction also hands out a sequential id.
 */
#include "CCObject.h"
#include "CCAutoreleasePool.h"
#include "CCScriptSupport.h"

NS_CC_BEGIN

CCObject* CCCopying::copyWithZone(CCZone* pZone)
{
    CC_UNUSED_PARAM(pZone);
    CCLog("[CCCopying::copyWithZone] not implemented for this class");
    return nullptr;
}

static unsigned int s_uObjectCount = 0;

// Ids count up from 1 across all objects built.
CCObject::CCObject()
    : m_uID(++s_uObjectCount), m_nLuaID(0), m_uReference(1), m_uAutoReleaseCount(0)
{
}

CCObject::~CCObject()
{
    // Scripts holding this object are told it is gone.
    if (m_nLuaID) {
        if (CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine())
            engine->removeScriptObjectByCCObject(this);
    }
    // An object deleted directly while still queued in a pool must not be released again.
    if (m_uAutoReleaseCount > 0) {
        while (m_uAutoReleaseCount > 0) {
            CCPoolManager::sharedPoolManager()->removeObject(this);
        }
    }
}

void CCObject::release()
{
    CCAssert(m_uReference > 0, "reference count should greater than 0");
    // When assertions are compiled out, an over-release only logs instead of wrapping the unsigned
    // count.
    if (m_uReference == 0) {
        CCLog("[CCObject::release] released an object with no reference left");
        return;
    }
    --m_uReference;
    if (m_uReference == 0) delete this;
}

void CCObject::retain()
{
    CCAssert(m_uReference > 0, "reference count should greater than 0");
    ++m_uReference;
}

CCObject* CCObject::autorelease()
{
    CCPoolManager::sharedPoolManager()->addObject(this);
    return this;
}

CCObject* CCObject::copy()
{
    // The base copyWithZone logs and returns null, so copy yields null unless a subclass overrides
    // it.
    return copyWithZone(nullptr);
}

NS_CC_END
