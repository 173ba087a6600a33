/*
 * Keeps one reference per distinct member: addObject retains only on first insertion, and
 * removeObject releases only what was present.
 */
#include "CCSet.h"

NS_CC_BEGIN

CCSet::CCSet() {}

CCSet::CCSet(const CCSet& other) : CCObject()
{
    for (CCObject* o : other.m_pSet) addObject(o);
}

CCSet::~CCSet()
{
    removeAllObjects();
}

CCSet* CCSet::create()
{
    CCSet* p = new CCSet();
    p->autorelease();
    return p;
}

CCSet* CCSet::copy()
{
    return new CCSet(*this);
}

CCSet* CCSet::mutableCopy()
{
    return copy();
}

void CCSet::addObject(CCObject* pObject)
{
    if (!pObject) return;
    if (m_pSet.insert(pObject).second) pObject->retain();
}

void CCSet::removeObject(CCObject* pObject)
{
    if (m_pSet.erase(pObject) > 0) pObject->release();
}

void CCSet::removeAllObjects()
{
    std::set<CCObject*> old;
    // Swapping first leaves the set empty before any release runs, so a destructor triggered by a
    // release never sees a stale member.
    old.swap(m_pSet);
    for (CCObject* o : old) o->release();
}

bool CCSet::containsObject(CCObject* pObject) const
{
    return m_pSet.count(pObject) > 0;
}

CCObject* CCSet::anyObject()
{
    return m_pSet.empty() ? nullptr : *m_pSet.begin();
}

NS_CC_END
