#ifndef __CC_AUTORELEASE_POOL_H__
#define __CC_AUTORELEASE_POOL_H__

#include "CCObject.h"
#include <vector>

NS_CC_BEGIN

class CCAutoreleasePool : public CCObject
{
public:
    CCAutoreleasePool();
    ~CCAutoreleasePool();
    void addObject(CCObject* pObject);
    // Forgets one pending release of the object (used when it is released by hand).
    void removeObject(CCObject* pObject);
    // Drops every pending reference, including those of objects autoreleased while draining.
    void clear();
    unsigned int count() const { return (unsigned int)m_objects.size(); }
private:
    std::vector<CCObject*> m_objects;
};

class CCPoolManager
{
public:
    static CCPoolManager* sharedPoolManager();
    static void purgePoolManager();

    // Drains the current pool (the director calls it after every frame).
    void pop();
    void push();
    void finalize();
    void removeObject(CCObject* pObject);
    void addObject(CCObject* pObject);
    CCAutoreleasePool* getCurReleasePool();

    CCPoolManager();
    ~CCPoolManager();
private:
    std::vector<CCAutoreleasePool*> m_pools;
};

NS_CC_END

#endif
