#ifndef __CCNOTIFICATIONCENTER_H__
#define __CCNOTIFICATIONCENTER_H__

#include "CCObject.h"
#include "CCArray.h"
#include <string>

NS_CC_BEGIN

class CCNotificationObserver : public CCObject
{
public:
    CCNotificationObserver(CCObject* target, SEL_CallFuncO selector, const char* name, CCObject* obj);
    ~CCNotificationObserver();
    void performSelector(CCObject* obj);
    CCObject* getTarget() const { return m_target; }
    SEL_CallFuncO getSelector() const { return m_selector; }
    const char* getName() const { return m_name.c_str(); }
    CCObject* getObject() const { return m_object; }
    bool isRemoved() const { return m_bRemoved; }

private:
    friend class CCNotificationCenter;
    CCObject* m_target;
    SEL_CallFuncO m_selector;
    std::string m_name;
    CCObject* m_object;
    bool m_bRemoved;
};

// Synchronous named notifications on the main thread. Targets and filter objects are not
// retained. An observer removed while a notification is being delivered (by itself or by
// another observer) gets no further calls, and the removal is safe at any time.
class CCNotificationCenter : public CCObject
{
public:
    CCNotificationCenter();
    ~CCNotificationCenter();

    static CCNotificationCenter* sharedNotificationCenter(void);
    static void purgeNotificationCenter(void);

    // obj filters the sender: an observer with a non-null obj only sees posts with that object
    // (or with none). A second registration of the same target and name is ignored.
    void addObserver(CCObject* target, SEL_CallFuncO selector, const char* name, CCObject* obj);
    void removeObserver(CCObject* target, const char* name);
    // Removes every registration of the target; returns how many there were.
    int removeAllObservers(CCObject* target);
    void postNotification(const char* name);
    void postNotification(const char* name, CCObject* object);
    int getObserverCount(const char* name = nullptr) const;

private:
    bool observerExisted(CCObject* target, const char* name);
    CCArray* m_observers;
};

NS_CC_END

#endif
