/*
 * Dispatches named notifications to observers kept in one CCArray, each observer a small object
 * holding a target, a member-function selector, a name and an optional sender filter. addObserver
 * appends at most one observer per target and name; postNotification copies the matching observers
 * into a snapshot array before calling any of them, and removal flags an observer as removed
 * before taking it out of the array, so callbacks that add or remove observers during delivery
 * neither disturb the loop nor reach removed observers.
 */
#include "CCNotificationCenter.h"

#include <cstring>

NS_CC_BEGIN

static CCNotificationCenter* s_sharedNotifCenter = nullptr;

CCNotificationObserver::CCNotificationObserver(CCObject* target, SEL_CallFuncO selector, const char* name, CCObject* obj)
    : m_target(target), m_selector(selector), m_name(name ? name : ""), m_object(obj), m_bRemoved(false)
{
}

CCNotificationObserver::~CCNotificationObserver() {}

void CCNotificationObserver::performSelector(CCObject* obj)
{
    // The removed flag is checked here too, so a held observer that was removed never calls its
    // target.
    if (m_target && m_selector && !m_bRemoved) (m_target->*m_selector)(obj);
}

CCNotificationCenter::CCNotificationCenter()
{
    m_observers = new CCArray(8);
}

CCNotificationCenter::~CCNotificationCenter()
{
    m_observers->release();
}

CCNotificationCenter* CCNotificationCenter::sharedNotificationCenter(void)
{
    if (!s_sharedNotifCenter) s_sharedNotifCenter = new CCNotificationCenter();
    return s_sharedNotifCenter;
}

void CCNotificationCenter::purgeNotificationCenter(void)
{
    CC_SAFE_RELEASE_NULL(s_sharedNotifCenter);
}

bool CCNotificationCenter::observerExisted(CCObject* target, const char* name)
{
    for (CCObject* o : m_observers->data) {
        CCNotificationObserver* ob = static_cast<CCNotificationObserver*>(o);
        if (ob->m_target == target && ob->m_name == name) return true;
    }
    return false;
}

void CCNotificationCenter::addObserver(CCObject* target, SEL_CallFuncO selector, const char* name, CCObject* obj)
{
    if (!target || !selector || !name) {
        CCLog("[CCNotificationCenter::addObserver] null target, selector or name");
        return;
    }
    if (observerExisted(target, name)) return;
    CCNotificationObserver* ob = new CCNotificationObserver(target, selector, name, obj);
    m_observers->addObject(ob);
    // Drops the reference from new; the observers array keeps the one that remains.
    ob->release();
}

void CCNotificationCenter::removeObserver(CCObject* target, const char* name)
{
    if (!name) return;
    for (unsigned int i = 0; i < m_observers->count(); ++i) {
        CCNotificationObserver* ob = static_cast<CCNotificationObserver*>(m_observers->data[i]);
        if (ob->m_target == target && ob->m_name == name) {
            // Flagged first: a snapshot in a running postNotification may still hold this observer
            // and must skip it. Only the first match is removed, and addObserver allows no second.
            ob->m_bRemoved = true;
            m_observers->removeObjectAtIndex(i);
            return;
        }
    }
}

int CCNotificationCenter::removeAllObservers(CCObject* target)
{
    int n = 0;
    for (unsigned int i = 0; i < m_observers->count();) {
        CCNotificationObserver* ob = static_cast<CCNotificationObserver*>(m_observers->data[i]);
        if (ob->m_target == target) {
            ob->m_bRemoved = true;
            // i is not advanced: the next observer has shifted into slot i.
            m_observers->removeObjectAtIndex(i);
            ++n;
        } else {
            ++i;
        }
    }
    return n;
}

void CCNotificationCenter::postNotification(const char* name, CCObject* object)
{
    if (!name) return;
    // Deliver to the observers registered now; each is held until delivery ends, and
    // skipped once removed.
    CCArray* snapshot = new CCArray(m_observers->count());
    // Observers added during delivery are not in the snapshot, so they see only later posts.
    for (CCObject* o : m_observers->data) {
        CCNotificationObserver* ob = static_cast<CCNotificationObserver*>(o);
        if (ob->m_name == name) snapshot->addObject(ob);
    }
    for (CCObject* o : snapshot->data) {
        CCNotificationObserver* ob = static_cast<CCNotificationObserver*>(o);
        if (ob->m_bRemoved) continue;
        // Delivered when the filter matches the sender, when the observer has no filter, or when
        // the post has no sender.
        if (ob->m_object == object || ob->m_object == nullptr || object == nullptr) ob->performSelector(object);
    }
    snapshot->release();
}

void CCNotificationCenter::postNotification(const char* name)
{
    postNotification(name, nullptr);
}

int CCNotificationCenter::getObserverCount(const char* name) const
{
    // A null name counts every observer.
    if (!name) return (int)m_observers->count();
    int n = 0;
    for (CCObject* o : m_observers->data)
        if (static_cast<CCNotificationObserver*>(o)->m_name == name) ++n;
    return n;
}

NS_CC_END
