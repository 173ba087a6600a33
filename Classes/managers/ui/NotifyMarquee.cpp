#include "NotifyMarquee.h"

#include <algorithm>

#include "CCLog.h"

using namespace cocos2d;

void NotifyMarquee::pushCell(const NotifyCell& cell)
{
    if (m_queue.size() >= kMaxQueued) {
        if (!m_dropping) {
            m_dropping = true;
            CCLog("[NotifyMarquee]%zu notices waiting: the oldest of the least urgent are dropped", m_queue.size());
        }
        // The least urgent cell, the oldest among equals, makes room; a newcomer less urgent
        // than every waiting cell is the one dropped.
        auto victim = std::min_element(m_queue.begin(), m_queue.end(), [](const NotifyCell& a, const NotifyCell& b) {
            return a.priority != b.priority ? a.priority < b.priority : a.arrival < b.arrival;
        });
        if (victim->priority > cell.priority)
            return;
        if (victim != m_queue.end() - 1)
            *victim = std::move(m_queue.back());
        m_queue.pop_back();
        std::make_heap(m_queue.begin(), m_queue.end(), m_comparison);
    }
    m_queue.push_back(cell);
    m_queue.back().arrival = ++m_arrivals;
    std::push_heap(m_queue.begin(), m_queue.end(), m_comparison);
}

void NotifyMarquee::popFront()
{
    if (m_queue.empty())
        return;
    std::pop_heap(m_queue.begin(), m_queue.end(), m_comparison);
    m_queue.pop_back();
    // A burst ends once the queue has drained to half: the next flood is logged again.
    if (m_queue.size() <= kMaxQueued / 2)
        m_dropping = false;
}

void NotifyMarquee::clearShowing()
{
    removeAllChildrenWithCleanup(true);
    m_playing = false;
}

void NotifyMarquee::hidePanel(int tag)
{
    if (CCNode* panel = getChildByTag(tag))
        panel->setVisible(false);
}

void NotifyMarquee::visit()
{
    if (!isVisible())
        return;
    const CCRect box = clipBox();
    if (box.size.width <= 0 || box.size.height <= 0) {
        CCNode::visit();
        return;
    }
    m_clip.begin(box);
    CCNode::visit();
    m_clip.end();
}
