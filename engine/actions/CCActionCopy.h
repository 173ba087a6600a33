#ifndef __ACTION_CCACTION_COPY_H__
#define __ACTION_CCACTION_COPY_H__

#include "CCObject.h"

NS_CC_BEGIN

// copyWithZone helper: the object to fill is either handed down through the zone by a
// subclass, or made here (and a zone made for the base classes).
template <class T>
inline T* ccZoneCopyTarget(CCZone*& pZone, CCZone*& pNewZone)
{
    if (pZone && pZone->m_pCopyObject) return static_cast<T*>(pZone->m_pCopyObject);
    T* copy = new T();
    pZone = pNewZone = new CCZone(copy);
    return copy;
}

// A copy of an action owned by the autorelease pool: for an init that retains it, or for
// returning from reverse().
template <class T>
inline T* ccAutoreleasedCopy(T* pAction)
{
    return static_cast<T*>(pAction->copy()->autorelease());
}

NS_CC_END

#define CC_COPY_BEGIN(TYPE, BASE) \
    CCZone* pNewZone = nullptr; \
    TYPE* pCopy = ccZoneCopyTarget<TYPE>(pZone, pNewZone); \
    BASE::copyWithZone(pZone);

#define CC_COPY_END \
    CC_SAFE_DELETE(pNewZone); \
    return pCopy;

#endif
