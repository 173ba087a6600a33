#ifndef __TOUCH_DISPATCHER_CCTOUCH_DISPATCHER_H__
#define __TOUCH_DISPATCHER_CCTOUCH_DISPATCHER_H__

#include "CCObject.h"
#include "CCTouchDelegateProtocol.h"
#include <vector>

NS_CC_BEGIN

class CCSet;
class CCEvent;
class CCTouch;

typedef enum
{
    ccTouchSelectorBeganBit = 1 << 0,
    ccTouchSelectorMovedBit = 1 << 1,
    ccTouchSelectorEndedBit = 1 << 2,
    ccTouchSelectorCancelledBit = 1 << 3,
    ccTouchSelectorAllBits = (ccTouchSelectorBeganBit | ccTouchSelectorMovedBit | ccTouchSelectorEndedBit | ccTouchSelectorCancelledBit),
} ccTouchSelectorFlag;

enum
{
    CCTOUCHBEGAN,
    CCTOUCHMOVED,
    CCTOUCHENDED,
    CCTOUCHCANCELLED,
    ccTouchMax,
};

// Hands touches to delegates. Targeted delegates come first, in priority order (lower
// number first; among equal priorities the one added last comes first). Each targeted
// delegate that claims a touch in ccTouchBegan receives its later phases; a swallowing
// claimer hides the touch from every delegate after it. Standard delegates then get the
// remaining touches as a set. Delegates (CCObjects) are retained while registered;
// adding and removing from inside a handler takes effect after the current dispatch,
// and a removed delegate gets no further calls.
class CCTouchDispatcher : public CCObject
{
public:
    CCTouchDispatcher();
    ~CCTouchDispatcher();
    bool init(void);

    bool isDispatchEvents(void) { return m_bDispatchEvents; }
    void setDispatchEvents(bool bDispatchEvents) { m_bDispatchEvents = bDispatchEvents; }

    void addStandardDelegate(CCTouchDelegate* pDelegate, int nPriority);
    void addTargetedDelegate(CCTouchDelegate* pDelegate, int nPriority, bool bSwallowsTouches);
    void removeDelegate(CCTouchDelegate* pDelegate);
    void removeAllDelegates(void);
    void setPriority(int nPriority, CCTouchDelegate* pDelegate);
    // Priority of a registered delegate; 0 when unknown.
    int getPriority(CCTouchDelegate* pDelegate);
    bool isDelegateRegistered(CCTouchDelegate* pDelegate);

    void touches(CCSet* pTouches, CCEvent* pEvent, unsigned int uIndex);
    virtual void touchesBegan(CCSet* touches, CCEvent* pEvent);
    virtual void touchesMoved(CCSet* touches, CCEvent* pEvent);
    virtual void touchesEnded(CCSet* touches, CCEvent* pEvent);
    virtual void touchesCancelled(CCSet* touches, CCEvent* pEvent);

private:
    struct Handler
    {
        CCTouchDelegate* delegate;
        int priority;
        bool targeted;
        bool swallows;
        bool removed;
        std::vector<CCTouch*> claimed; // retained
    };
    void addHandler(CCTouchDelegate* pDelegate, int nPriority, bool bTargeted, bool bSwallows);
    void insertHandler(std::vector<Handler*>& list, Handler* h);
    void destroyHandler(Handler* h);
    Handler* findHandler(CCTouchDelegate* d);
    void applyPending();

    std::vector<Handler*> m_targeted;
    std::vector<Handler*> m_standard;
    std::vector<Handler*> m_toAdd;
    bool m_bLocked;
    bool m_bToRemoveAll;
    bool m_bDispatchEvents;
};

NS_CC_END

#endif
