/*
 * The ticker has no poll: a push starts it when idle and not stopped, and each finished label
 * starts the next. showUpNotify creates the strip panel once, adds an Arial label at the strip's
 * right end and pops the cell. A 0.5 s tick shifts the label 12 points left until it has fully
 * passed the strip's left edge. clipBox limits drawing to a fixed strip at the panel's world
 * origin.
 */
#include "ScrollUpNotifyManager.h"

#include "SharedNode.h"

#include "CCDirector.h"
#include "CCLabelTTF.h"
#include "UI_systemannounce_cell1.h"

using namespace cocos2d;

namespace {
const float kStripLeft = 129;
// kStripLeft plus kStripWidth is 511, the label's starting x.
const float kStripWidth = 382;
const float kStripHeight = 38;
} // namespace

ScrollUpNotifyManager* ScrollUpNotifyManager::sharedDirector()
{
    return sharedNode<ScrollUpNotifyManager>();
}

void ScrollUpNotifyManager::init(CCNode* parent)
{
    if (parent)
        parent->addChild(this);
}

void ScrollUpNotifyManager::addUpNotifyToQueue(NotifyCell& cell)
{
    pushCell(cell);
    // Outside this push, a new notice starts only when a label finishes.
    if (!m_playing && !m_stopped)
        onShowUp();
}

void ScrollUpNotifyManager::onShowUp()
{
    if (m_queue.empty()) {
        // With the queue drained, the ticker goes idle and the panel is hidden.
        m_playing = false;
        hideUpNotify();
        return;
    }
    m_playing = true;
    showUpNotify();
}

void ScrollUpNotifyManager::showUpNotify()
{
    if (m_queue.empty())
        return;
    CCNode* panel = getChildByTag(kPanelTag);
    if (!panel) {
        panel = UI_systemannounce_cell1::create();
        if (panel) {
            panel->setAnchorPoint(CCPoint(0, 0));
            panel->setPosition(CCPoint(kStripLeft, 800));
            addChild(panel, 0, kPanelTag);
        }
    }
    if (panel)
        panel->setVisible(true);
    if (CCLabelTTF* label = CCLabelTTF::create(front().text.c_str(), "Arial", 24)) {
        label->setAnchorPoint(CCPoint(0, 0));
        label->setPosition(CCPoint(511, 805));
        addChild(label, 0, kLabelTag);
        // The width is kept for the end test in playUpNotify.
        m_labelSize = label->getContentSize();
        m_labelWidth = m_labelSize.width;
        schedule(schedule_selector(ScrollUpNotifyManager::playUpNotify), 0.5f);
    }
    popFront();
}

void ScrollUpNotifyManager::playUpNotify(float)
{
    CCNode* label = getChildByTag(kLabelTag);
    if (!label)
        return;
    const float x = label->getPositionX() - 12;
    // The label ends once its right edge passes the strip's left edge. A 200-wide label ends below
    // x -71: from 511 that takes 49 ticks, about 24.5 s.
    if (x < kStripLeft - m_labelWidth) {
        unschedule(schedule_selector(ScrollUpNotifyManager::playUpNotify));
        label->removeFromParentAndCleanup(true);
        onShowUp();
    } else {
        label->setPositionX(x);
    }
}

void ScrollUpNotifyManager::hideUpNotify()
{
    hidePanel(kPanelTag);
}

void ScrollUpNotifyManager::clearShowing()
{
    // The tick is scheduled on this node, so removing the children does not stop it.
    unschedule(schedule_selector(ScrollUpNotifyManager::playUpNotify));
    NotifyMarquee::clearShowing();
}

CCRect ScrollUpNotifyManager::clipBox()
{
    CCNode* panel = getChildByTag(kPanelTag);
    if (!panel)
        return CCRect();
    // Scissoring works in world points, and the box uses the fixed strip size, not the panel's
    // content size.
    const CCPoint origin = panel->getParent()->convertToWorldSpace(panel->getPosition());
    return CCRect(origin.x, origin.y, kStripWidth, kStripHeight);
}
