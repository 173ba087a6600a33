/*
 * Keeps the registered touch delegates in two priority-sorted lists, targeted and standard, and
 * passes each incoming touch phase through them. touches() sets m_bLocked for the length of one
 * dispatch. While it is set, adds go to m_toAdd and removals only set a handler's removed flag.
 * applyPending() then applies that queued work once the lock is cleared. Each handler records the
 * touches its delegate claimed, and those records decide which later phases reach it.
 */
#include "CCTouchDispatcher.h"
#include "CCTouch.h"
#include "CCSet.h"

#include <algorithm>

NS_CC_BEGIN

static CCObject* asObject(CCTouchDelegate* d)
{
    // Cross-cast. It is null when the delegate is not a CCObject, and then no retain or release is
    // done for it.
    return dynamic_cast<CCObject*>(d);
}

CCTouchDispatcher::CCTouchDispatcher() : m_bLocked(false), m_bToRemoveAll(false), m_bDispatchEvents(true) {}

CCTouchDispatcher::~CCTouchDispatcher()
{
    // Pending adds are owned here too, so all three lists are destroyed.
    for (Handler* h : m_targeted) destroyHandler(h);
    for (Handler* h : m_standard) destroyHandler(h);
    for (Handler* h : m_toAdd) destroyHandler(h);
}

bool CCTouchDispatcher::init(void)
{
    m_bDispatchEvents = true;
    return true;
}

void CCTouchDispatcher::destroyHandler(Handler* h)
{
    // Each claimed touch was retained when it was claimed. The delegate is autoreleased to balance
    // the retain in addHandler.
    for (CCTouch* t : h->claimed) t->release();
    if (CCObject* o = asObject(h->delegate)) o->autorelease();
    delete h;
}

void CCTouchDispatcher::insertHandler(std::vector<Handler*>& list, Handler* h)
{
    // Before every handler of equal priority: the newest of equals runs first.
    auto pos = std::lower_bound(list.begin(), list.end(), h->priority,
                                [](const Handler* a, int p) { return a->priority < p; });
    // Example: with priorities [-1, 0, 0, 5], a new 0 lands at index 1, ahead of both existing 0s.
    list.insert(pos, h);
}

CCTouchDispatcher::Handler* CCTouchDispatcher::findHandler(CCTouchDelegate* d)
{
    // Handlers marked removed are skipped, so a delegate removed during a dispatch counts as
    // unregistered and can be added again.
    for (Handler* h : m_targeted)
        if (h->delegate == d && !h->removed) return h;
    for (Handler* h : m_standard)
        if (h->delegate == d && !h->removed) return h;
    for (Handler* h : m_toAdd)
        if (h->delegate == d && !h->removed) return h;
    return nullptr;
}

bool CCTouchDispatcher::isDelegateRegistered(CCTouchDelegate* pDelegate)
{
    return pDelegate && findHandler(pDelegate) != nullptr;
}

void CCTouchDispatcher::addHandler(CCTouchDelegate* pDelegate, int nPriority, bool bTargeted, bool bSwallows)
{
    if (!pDelegate) return;
    if (findHandler(pDelegate)) {
        CCLog("[CCTouchDispatcher::%s] delegate already registered",
              bTargeted ? "addTargetedDelegate" : "addStandardDelegate");
        return;
    }
    Handler* h = new Handler();
    h->delegate = pDelegate;
    h->priority = nPriority;
    h->targeted = bTargeted;
    h->swallows = bSwallows;
    h->removed = false;
    // Held until destroyHandler balances it.
    if (CCObject* o = asObject(pDelegate)) o->retain();
    // Pending adds stay unsorted in m_toAdd, and applyPending inserts each one by priority.
    if (m_bLocked) m_toAdd.push_back(h);
    else insertHandler(bTargeted ? m_targeted : m_standard, h);
}

void CCTouchDispatcher::addStandardDelegate(CCTouchDelegate* pDelegate, int nPriority)
{
    addHandler(pDelegate, nPriority, false, false);
}

void CCTouchDispatcher::addTargetedDelegate(CCTouchDelegate* pDelegate, int nPriority, bool bSwallowsTouches)
{
    addHandler(pDelegate, nPriority, true, bSwallowsTouches);
}

void CCTouchDispatcher::removeDelegate(CCTouchDelegate* pDelegate)
{
    if (!pDelegate) return;
    if (m_bLocked) {
        // The handler stays in its list while dispatch iterates a copy of it. It is only marked,
        // and dispatch skips marked handlers.
        if (Handler* h = findHandler(pDelegate)) h->removed = true;
        return;
    }
    for (auto* list : {&m_targeted, &m_standard}) {
        for (auto it = list->begin(); it != list->end(); ++it) {
            if ((*it)->delegate == pDelegate) {
                Handler* h = *it;
                list->erase(it);
                destroyHandler(h);
                return;
            }
        }
    }
}

void CCTouchDispatcher::removeAllDelegates(void)
{
    if (m_bLocked) {
        // Pending adds are marked too. A delegate added after this call, but within the same
        // dispatch, is not marked and survives applyPending.
        m_bToRemoveAll = true;
        for (Handler* h : m_targeted) h->removed = true;
        for (Handler* h : m_standard) h->removed = true;
        for (Handler* h : m_toAdd) h->removed = true;
        return;
    }
    std::vector<Handler*> all;
    all.swap(m_targeted);
    all.insert(all.end(), m_standard.begin(), m_standard.end());
    m_standard.clear();
    for (Handler* h : all) destroyHandler(h);
}

void CCTouchDispatcher::setPriority(int nPriority, CCTouchDelegate* pDelegate)
{
    Handler* h = findHandler(pDelegate);
    if (!h || h->priority == nPriority) return;
    h->priority = nPriority;
    // applyPending's stable_sort moves the handler to its new place once the dispatch ends.
    if (m_bLocked) return; // re-sorted after the current dispatch
    std::vector<Handler*>& list = h->targeted ? m_targeted : m_standard;
    auto it = std::find(list.begin(), list.end(), h);
    if (it == list.end()) return;
    list.erase(it);
    insertHandler(list, h);
}

int CCTouchDispatcher::getPriority(CCTouchDelegate* pDelegate)
{
    Handler* h = findHandler(pDelegate);
    return h ? h->priority : 0;
}

void CCTouchDispatcher::applyPending()
{
    if (m_bToRemoveAll) {
        m_bToRemoveAll = false;
        // The lock is now clear, so this call destroys both lists at once.
        removeAllDelegates();
        for (Handler* h : m_toAdd) {
            if (h->removed) destroyHandler(h);
            else insertHandler(h->targeted ? m_targeted : m_standard, h);
        }
        m_toAdd.clear();
        return;
    }
    for (auto* list : {&m_targeted, &m_standard}) {
        std::vector<Handler*> keep;
        for (Handler* h : *list) {
            if (h->removed) destroyHandler(h);
            else keep.push_back(h);
        }
        list->swap(keep);
        // The sort is stable, so equal priorities keep their current order. This sort also applies
        // priorities that were changed while the lock was held.
        std::stable_sort(list->begin(), list->end(), [](const Handler* a, const Handler* b) { return a->priority < b->priority; });
    }
    std::vector<Handler*> adds;
    adds.swap(m_toAdd);
    for (Handler* h : adds) {
        if (h->removed) destroyHandler(h);
        else insertHandler(h->targeted ? m_targeted : m_standard, h);
    }
}

void CCTouchDispatcher::touches(CCSet* pTouches, CCEvent* pEvent, unsigned int uIndex)
{
    if (!pTouches || uIndex >= ccTouchMax) return;
    // A delegate that triggers another dispatch from inside a callback gets nothing delivered.
    if (m_bLocked) {
        CCLog("[CCTouchDispatcher::touches] nested dispatch ignored");
        return;
    }
    m_bLocked = true;
    // The set is retained so that a callback releasing it cannot free it in the middle of the
    // loop.
    pTouches->retain();
    // The copy holds the touches that no swallowing handler took. Only these go to the standard
    // delegates.
    CCSet* remaining = new CCSet(*pTouches);

    if (!m_targeted.empty()) {
        // A snapshot of the list is iterated, and the removed check runs before each call, so a
        // delegate removed by an earlier callback gets no further calls.
        std::vector<Handler*> handlers = m_targeted;
        for (CCSetIterator it = pTouches->begin(); it != pTouches->end(); ++it) {
            CCTouch* touch = static_cast<CCTouch*>(*it);
            for (Handler* h : handlers) {
                if (h->removed) continue;
                bool claimed = false;
                if (uIndex == CCTOUCHBEGAN) {
                    claimed = h->delegate->ccTouchBegan(touch, pEvent);
                    // If the delegate unregistered itself inside ccTouchBegan, its claim is not
                    // recorded, because its handler is about to be destroyed.
                    if (claimed && !h->removed) {
                        touch->retain();
                        h->claimed.push_back(touch);
                    }
                } else {
                    // Moved, ended and cancelled reach only the handlers that claimed this touch.
                    auto c = std::find(h->claimed.begin(), h->claimed.end(), touch);
                    if (c != h->claimed.end()) {
                        claimed = true;
                        if (uIndex == CCTOUCHMOVED) {
                            h->delegate->ccTouchMoved(touch, pEvent);
                        } else {
                            // Forget the claim first: the handler may unregister itself.
                            h->claimed.erase(c);
                            if (uIndex == CCTOUCHENDED) h->delegate->ccTouchEnded(touch, pEvent);
                            else h->delegate->ccTouchCancelled(touch, pEvent);
                            // This releases the retain taken when the touch was claimed.
                            touch->release();
                        }
                    }
                }
                // A handler that does not claim the touch never stops the touch from passing on,
                // even if it swallows.
                if (claimed && h->swallows) {
                    remaining->removeObject(touch);
                    break;
                }
            }
        }
    }

    // Standard delegates are skipped when every touch was swallowed. Each standard delegate gets
    // the same set.
    if (!m_standard.empty() && remaining->count() > 0) {
        std::vector<Handler*> handlers = m_standard;
        for (Handler* h : handlers) {
            if (h->removed) continue;
            switch (uIndex) {
            case CCTOUCHBEGAN: h->delegate->ccTouchesBegan(remaining, pEvent); break;
            case CCTOUCHMOVED: h->delegate->ccTouchesMoved(remaining, pEvent); break;
            case CCTOUCHENDED: h->delegate->ccTouchesEnded(remaining, pEvent); break;
            case CCTOUCHCANCELLED: h->delegate->ccTouchesCancelled(remaining, pEvent); break;
            }
        }
    }

    remaining->release();
    pTouches->release();
    m_bLocked = false;
    // Runs after the unlock, so the pending adds and removals take effect for the next dispatch.
    applyPending();
}

void CCTouchDispatcher::touchesBegan(CCSet* touches, CCEvent* pEvent)
{
    // While dispatching is off, incoming phases are dropped rather than queued.
    if (m_bDispatchEvents) this->touches(touches, pEvent, CCTOUCHBEGAN);
}

void CCTouchDispatcher::touchesMoved(CCSet* touches, CCEvent* pEvent)
{
    if (m_bDispatchEvents) this->touches(touches, pEvent, CCTOUCHMOVED);
}

void CCTouchDispatcher::touchesEnded(CCSet* touches, CCEvent* pEvent)
{
    if (m_bDispatchEvents) this->touches(touches, pEvent, CCTOUCHENDED);
}

void CCTouchDispatcher::touchesCancelled(CCSet* touches, CCEvent* pEvent)
{
    if (m_bDispatchEvents) this->touches(touches, pEvent, CCTOUCHCANCELLED);
}

NS_CC_END
