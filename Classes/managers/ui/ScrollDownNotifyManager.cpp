/*
 * The top banner polls every 2 s and starts a notice only when idle and not stopped.
 * showDownNotify creates the panel once, runs a rich-text line that rises, holds and then calls
 * playEnd, and pops the cell as it starts. playEnd removes the text and chains the next notice; a
 * drained queue hides the panel. clipBox confines drawing to the panel.
 */
#include "ScrollDownNotifyManager.h"

#include "SharedNode.h"

#include "CCActionEase.h"
#include "CCActionInstant.h"
#include "CCActionInterval.h"
#include "CCDirector.h"
#include "CCLog.h"
#include "CCMediaText.h"
#include "UI_systemannounce_cell2.h"

using namespace cocos2d;

ScrollDownNotifyManager* ScrollDownNotifyManager::sharedDirector()
{
    return sharedNode<ScrollDownNotifyManager>();
}

void ScrollDownNotifyManager::init(CCNode* parent)
{
    if (!parent)
        return;
    parent->addChild(this);
    // The poll restarts the chain after a stop is lifted or after clearShowing, since playEnd
    // chains only when not stopped.
    schedule(schedule_selector(ScrollDownNotifyManager::play), 2.0f);
}

void ScrollDownNotifyManager::addDownNotifyToQueue(NotifyCell& cell)
{
    pushCell(cell);
    CCLog("downnotify +1");
}

void ScrollDownNotifyManager::play(float)
{
    if (!m_playing && !m_stopped)
        nextPlayDownNotify();
}

void ScrollDownNotifyManager::nextPlayDownNotify()
{
    if (m_queue.empty()) {
        hideDownNotify();
    } else if (!m_playing && !m_stopped) {
        m_playing = true;
        showDownNotify();
    }
}

void ScrollDownNotifyManager::showDownNotify()
{
    if (m_queue.empty())
        return;
    const NotifyCell cell = front();
    const CCSize win = CCDirector::sharedDirector()->getWinSize();

    CCNode* panel = getChildByTag(kPanelTag);
    // The panel is made once and reused; it is hidden, not removed, when the queue drains.
    if (!panel) {
        panel = UI_systemannounce_cell2::create();
        if (panel) {
            panel->setAnchorPoint(CCPoint(0, 0));
            panel->setPosition(CCPoint(5, win.height - 25));
            addChild(panel, 0, kPanelTag);
        }
    }
    if (panel)
        panel->setVisible(true);

    CCMediaText* text = CCMediaText::create(CCSize(win.width - 5, 30), 0, false);
    text->pareseScript(cell.text);
    text->setAnchorPoint(CCPoint(0, 0));
    // The text starts 48 points below the top and rises 20: in a 640-high window it goes from 592
    // to 612.
    text->setPosition(CCPoint(5, win.height - 48));
    addChild(text, 0, kTextTag);
    // The sequence eases up for 1 s, holds for 3 s with a zero move, then calls playEnd with the
    // text node.
    text->runAction(CCSequence::create(CCEaseExponentialOut::create(CCMoveBy::create(1.0f, CCPoint(0, 20))),
                                       CCMoveBy::create(3.0f, CCPoint(0, 0)),
                                       CCCallFuncN::create(this, callfuncN_selector(ScrollDownNotifyManager::playEnd)),
                                       nullptr));
    // The cell is popped as soon as it starts, so front is already the next one.
    popFront();
}

void ScrollDownNotifyManager::playEnd(CCNode* text)
{
    // A text that is already detached is ignored, and the chain is left as it is.
    if (!text || !text->getParent())
        return;
    text->removeFromParentAndCleanup(true);
    m_playing = false;
    nextPlayDownNotify();
}

void ScrollDownNotifyManager::hideDownNotify()
{
    hidePanel(kPanelTag);
}

CCRect ScrollDownNotifyManager::clipBox()
{
    CCNode* panel = getChildByTag(kPanelTag);
    // With no panel the box is empty, and visit then draws unclipped.
    return panel ? ScissorClip::worldBox(panel, panel->getContentSize()) : CCRect();
}
