#ifndef KAV_SCROLLDOWNNOTIFYMANAGER_H
#define KAV_SCROLLDOWNNOTIFYMANAGER_H

#include "NotifyMarquee.h"

// The notice banner at the top edge of the window: queued notices, most urgent first, each
// slides up into view, stays 3 s and gives way to the next; a 2 s poll restarts it.
class ScrollDownNotifyManager : public NotifyMarquee {
public:
    enum { kPanelTag = 2, kTextTag = 88 };

    static ScrollDownNotifyManager* sharedDirector();

    using NotifyMarquee::init;
    // Adds the banner to parent and starts its 2 s poll.
    void init(cocos2d::CCNode* parent);
    void addDownNotifyToQueue(NotifyCell& cell);
    void play(float = 0);
    void nextPlayDownNotify();
    void showDownNotify();
    void playEnd(cocos2d::CCNode* text);
    void hideDownNotify();

protected:
    virtual cocos2d::CCRect clipBox();

private:
    ScrollDownNotifyManager() {}
    template <class T>
    friend T* sharedNode();
};

#endif
