/*
 * Declares the reference-holding set, ordered by pointer address. begin and end expose the
 * std::set iterator directly, so removing the member an iterator points at during a loop
 * invalidates that iterator.
 */
#ifndef __CC_SET_H__
#define __CC_SET_H__

#include "CCObject.h"
#include <set>

NS_CC_BEGIN

typedef std::set<CCObject*>::iterator CCSetIterator;

// Unordered collection (ordered by address) that retains its members.
class CCSet : public CCObject
{
public:
    CCSet();
    CCSet(const CCSet& rSetObject);
    virtual ~CCSet();

    static CCSet* create();
    CCSet* copy();
    CCSet* mutableCopy();
    int count() const { return (int)m_pSet.size(); }
    void addObject(CCObject* pObject);
    void removeObject(CCObject* pObject);
    void removeAllObjects();
    bool containsObject(CCObject* pObject) const;
    CCSetIterator begin() { return m_pSet.begin(); }
    CCSetIterator end() { return m_pSet.end(); }
    CCObject* anyObject();

private:
    std::set<CCObject*> m_pSet;
};

NS_CC_END

#endif
