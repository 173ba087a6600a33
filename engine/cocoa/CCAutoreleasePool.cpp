/*
 * Runs a stack of autorelease pools. Each pool lists objects owed one release and bumps a
 * per-object pending counter, and clearing a pool releases each entry once. The manager is a
 * lazily created singleton whose top pool receives new entries. Popping drains the top pool but
 * keeps the bottom one.
 */
#include "CCAutoreleasePool.h"

#include <algorithm>

NS_CC_BEGIN

CCAutoreleasePool::CCAutoreleasePool() {}

CCAutoreleasePool::~CCAutoreleasePool()
{
    clear();
}

void CCAutoreleasePool::addObject(CCObject* pObject)
{
    m_objects.push_back(pObject);
    ++pObject->m_uAutoReleaseCount;
}

void CCAutoreleasePool::removeObject(CCObject* pObject)
{
    for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it) {
        if (*it == pObject) {
            // Converts the reverse iterator to a forward one at the same element, so the object's
            // newest entry is the one erased.
            m_objects.erase(std::next(it).base());
            --pObject->m_uAutoReleaseCount;
            return;
        }
    }
}

void CCAutoreleasePool::clear()
{
    // Destructors may autorelease more objects; keep draining until empty.
    while (!m_objects.empty()) {
        std::vector<CCObject*> batch;
        // Swapping out the batch lets releases add new entries to a fresh list, which the next
        // loop pass then drains.
        batch.swap(m_objects);
        for (CCObject* obj : batch) {
            --obj->m_uAutoReleaseCount;
            obj->release();
        }
    }
}

static CCPoolManager* s_pPoolManager = nullptr;

CCPoolManager* CCPoolManager::sharedPoolManager()
{
    if (!s_pPoolManager) s_pPoolManager = new CCPoolManager();
    return s_pPoolManager;
}

void CCPoolManager::purgePoolManager()
{
    CC_SAFE_DELETE(s_pPoolManager);
}

CCPoolManager::CCPoolManager()
{
    m_pools.push_back(new CCAutoreleasePool());
}

CCPoolManager::~CCPoolManager()
{
    finalize();
    for (auto it = m_pools.rbegin(); it != m_pools.rend(); ++it) {
        CCAutoreleasePool* p = *it;
        *it = nullptr;
        p->release();
    }
    m_pools.clear();
}

void CCPoolManager::finalize()
{
    for (auto it = m_pools.rbegin(); it != m_pools.rend(); ++it) {
        if (*it) (*it)->clear();
    }
}

void CCPoolManager::push()
{
    m_pools.push_back(new CCAutoreleasePool());
}

void CCPoolManager::pop()
{
    if (m_pools.empty()) return;
    CCAutoreleasePool* top = m_pools.back();
    top->clear();
    // The bottom pool stays for the life of the process.
    if (m_pools.size() > 1) {
        m_pools.pop_back();
        top->release();
    }
}

CCAutoreleasePool* CCPoolManager::getCurReleasePool()
{
    if (m_pools.empty()) push();
    return m_pools.back();
}

void CCPoolManager::addObject(CCObject* pObject)
{
    getCurReleasePool()->addObject(pObject);
}

void CCPoolManager::removeObject(CCObject* pObject)
{
    for (auto it = m_pools.rbegin(); it != m_pools.rend(); ++it) {
        if (!*it) continue;
        size_t n = (*it)->count();
        (*it)->removeObject(pObject);
        // A drop in count means this pool held the object; stopping here forgets just one pending
        // release, searching from the top pool down.
        if ((*it)->count() != n) return;
    }
}

NS_CC_END
