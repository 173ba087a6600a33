#ifndef KAV_SCROLLUPNOTIFYMANAGER_H
#define KAV_SCROLLUPNOTIFYMANAGER_H

#include "NotifyMarquee.h"

// The ticker: a clipped strip in which a text steps from right to left, 12 points every 0.5 s.
class ScrollUpNotifyManager : public NotifyMarquee {
public:
    enum { kPanelTag = 1, kLabelTag = 99 };

    static ScrollUpNotifyManager* sharedDirector();

    using NotifyMarquee::init;
    void init(cocos2d::CCNode* parent);
    // Queues a plain text; the ticker starts it when idle and not stopped.
    void addUpNotifyToQueue(NotifyCell& cell);
    void onShowUp();
    void showUpNotify();
    void playUpNotify(float = 0);
    void hideUpNotify();
    virtual void clearShowing();

protected:
    virtual cocos2d::CCRect clipBox();

private:
    ScrollUpNotifyManager() {}
    template <class T>
    friend T* sharedNode();

    cocos2d::CCSize m_labelSize;
    float m_labelWidth = 0;
};

#endif
