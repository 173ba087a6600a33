#ifndef KAV_NOTIFYMARQUEE_H
#define KAV_NOTIFYMARQUEE_H

// The notice banner and the ticker: each a node that shows queued notices one at a time, the
// most urgent first, inside a panel that clips what runs in it.

#include <string>
#include <vector>

#include "CCNode.h"
#include "ScissorClip.h"

// One queued notice: its priority and its rich-text markup (one "p" paragraph).
struct NotifyCell {
    int priority = 0;
    std::string text;
    // Arrival number, given by the queue.
    unsigned long long arrival = 0;
};

// Orders a queue heap: with reverse false a cell comes before another of higher priority, so
// the heap's front is the most urgent cell.
struct mycomparison {
    bool reverse = false;
    explicit mycomparison(bool r = false) : reverse(r) {}
    bool operator()(const NotifyCell& a, const NotifyCell& b) const
    {
        return reverse ? a.priority > b.priority : a.priority < b.priority;
    }
};

class NotifyMarquee : public cocos2d::CCNode {
public:
    // Cells kept waiting at most: a flood from the server drops the oldest of the least urgent
    // (one log line per burst) instead of growing the queue without end.
    static const size_t kMaxQueued = 300;

    void pushCell(const NotifyCell& cell);
    bool queueEmpty() const { return m_queue.empty(); }
    size_t queueSize() const { return m_queue.size(); }
    // The most urgent cell (the queue must not be empty).
    const NotifyCell& front() const { return m_queue.front(); }
    void popFront();

    bool isPlaying() const { return m_playing; }
    // Empties the marquee at once (panel and running text) and marks it idle; the queue stays.
    virtual void clearShowing();
    // While stopped (a battle runs) nothing new starts.
    void setStopped(bool stopped) { m_stopped = stopped; }
    bool isStopped() const { return m_stopped; }

    virtual void visit();

protected:
    // The child with this tag made invisible, if there is one.
    void hidePanel(int tag);
    // The box the children are clipped to, in world points; empty for none.
    virtual cocos2d::CCRect clipBox() = 0;

    std::vector<NotifyCell> m_queue;
    mycomparison m_comparison;
    unsigned long long m_arrivals = 0;
    bool m_dropping = false; // a drop burst was logged and the queue has not got below the cap since
    bool m_playing = false;
    bool m_stopped = false;
    ScissorClip m_clip;
};

#endif
