#include "NotifyMarquee.h"

#include <algorithm>

using namespace cocos2d;

void NotifyMarquee::pushCell(const NotifyCell& cell)
{
    m_queue.push_back(cell);
    std::push_heap(m_queue.begin(), m_queue.end(), m_comparison);
}

void NotifyMarquee::popFront()
{
    if (m_queue.empty())
        return;
    std::pop_heap(m_queue.begin(), m_queue.end(), m_comparison);
    m_queue.pop_back();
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
