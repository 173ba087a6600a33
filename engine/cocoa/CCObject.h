#ifndef __CC_OBJECT_H__
#define __CC_OBJECT_H__

#include "CCPlatformMacros.h"
#include "CCLog.h"

NS_CC_BEGIN

class CCZone;
class CCObject;
class CCNode;
class CCEvent;

// Carries the object being filled by a chain of copyWithZone overrides.
class CCZone
{
public:
    explicit CCZone(CCObject* pObject = nullptr) : m_pCopyObject(pObject) {}
    CCObject* m_pCopyObject;
};

class CCCopying
{
public:
    virtual ~CCCopying() {}
    virtual CCObject* copyWithZone(CCZone* pZone);
};

// Reference-counted base. A new object holds one reference; autorelease hands
// that reference to the current pool, which drops it when drained (once a frame).
class CCObject : public CCCopying
{
public:
    unsigned int m_uID;
    int m_nLuaID;

protected:
    unsigned int m_uReference;
    unsigned int m_uAutoReleaseCount;

public:
    CCObject();
    virtual ~CCObject();

    void release();
    void retain();
    CCObject* autorelease();
    // Returns a new object with one reference owned by the caller.
    CCObject* copy();
    bool isSingleReference() const { return m_uReference == 1; }
    unsigned int retainCount() const { return m_uReference; }
    virtual bool isEqual(const CCObject* pObject) { return this == pObject; }
    virtual void update(float dt) { CC_UNUSED_PARAM(dt); }

    friend class CCAutoreleasePool;
};

// The tail of a create(): an object whose init succeeded goes to the autorelease pool;
// one whose init failed is deleted and NULL returned.
template <class T>
inline T* ccAutoreleaseIfInit(T* pObject, bool bInitialised)
{
    if (!bInitialised) {
        delete pObject;
        return nullptr;
    }
    pObject->autorelease();
    return pObject;
}

// Points a holding member at pObject: takes a reference to the new object and drops the
// one to the old, after the member is updated (the old one's destructor may look at it).
template <class T, class U>
inline void ccSetRetained(T*& slot, U* pObject)
{
    T* next = pObject;
    if (slot == next) return;
    CC_SAFE_RETAIN(next);
    T* old = slot;
    slot = next;
    CC_SAFE_RELEASE(old);
}

typedef void (CCObject::*SEL_SCHEDULE)(float);
typedef void (CCObject::*SEL_CallFunc)();
typedef void (CCObject::*SEL_CallFuncN)(CCNode*);
typedef void (CCObject::*SEL_CallFuncND)(CCNode*, void*);
typedef void (CCObject::*SEL_CallFuncO)(CCObject*);
typedef void (CCObject::*SEL_MenuHandler)(CCObject*);
typedef void (CCObject::*SEL_EventHandler)(CCEvent*);
typedef int (CCObject::*SEL_Compare)(CCObject*);

#define schedule_selector(_SELECTOR) (cocos2d::SEL_SCHEDULE)(&_SELECTOR)
#define callfunc_selector(_SELECTOR) (cocos2d::SEL_CallFunc)(&_SELECTOR)
#define callfuncN_selector(_SELECTOR) (cocos2d::SEL_CallFuncN)(&_SELECTOR)
#define callfuncND_selector(_SELECTOR) (cocos2d::SEL_CallFuncND)(&_SELECTOR)
#define callfuncO_selector(_SELECTOR) (cocos2d::SEL_CallFuncO)(&_SELECTOR)
#define menu_selector(_SELECTOR) (cocos2d::SEL_MenuHandler)(&_SELECTOR)
#define event_selector(_SELECTOR) (cocos2d::SEL_EventHandler)(&_SELECTOR)
#define compare_selector(_SELECTOR) (cocos2d::SEL_Compare)(&_SELECTOR)

NS_CC_END

#endif
