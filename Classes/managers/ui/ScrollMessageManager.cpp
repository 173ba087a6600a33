/*
 * A toast is an autoreleased node that holds an alert panel with its "message" label set. It sits
 * centred in the window, eases up 100 points and removes itself after 2 s. The manager keeps a
 * retained layer that is added once to a parent, and nothing shows before that. Queued texts leave
 * oldest first, one now and one per scheduler tick, until none remain.
 */
#include "ScrollMessageManager.h"

#include "SharedNode.h"

#include "CCActionEase.h"
#include "CCActionInterval.h"
#include "CCDirector.h"
#include "CCScheduler.h"
#include "INS_Label.h"
#include "UI_alert.h"
#include "config.h"

using namespace cocos2d;

// ---- ScrollMessage ----

ScrollMessage* ScrollMessage::createWithMessage(std::string text)
{
    ScrollMessage* toast = new ScrollMessage();
    toast->m_message = std::move(text);
    if (!toast->init()) {
        // A failed init is deleted directly because the toast is not autoreleased yet.
        delete toast;
        return nullptr;
    }
    toast->autorelease();
    return toast;
}

bool ScrollMessage::init()
{
    if (!CCNode::init())
        return false;
    initUI();
    return true;
}

void ScrollMessage::initUI()
{
    UI_alert* panel = UI_alert::create();
    if (panel) {
        addChild(panel);
        if (zuz1000::INS_Label* label = panel->getChildLabelByName("message")) {
            // The colour is split by shifts and truncated to bytes: 0xFFFFFF gives 255, 255, 255.
            label->setColor(ccc3((GLubyte)(m_color >> 16), (GLubyte)(m_color >> 8), (GLubyte)m_color));
            label->setString(m_message);
        }
        panel->setAnchorPoint(CCPoint(0.5f, 0.5f));
    }
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    // The toast is centred in the window: a 960×640 window places it at (480, 320).
    setPosition(CCPoint(win.width / 2, win.height / 2));
}

void ScrollMessage::play()
{
    CCActionInterval* rise = CCEaseExponentialOut::create(CCMoveBy::create(3.0f, CCPoint(0, 100)));
    runAction(CCRepeat::create(CCSequence::create(rise, nullptr), 1));
    // Removal with cleanup stops this selector and the rise, so it fires once, 1 s before the 3 s
    // move ends.
    schedule(schedule_selector(ScrollMessage::onStopAction), 2.0f);
}

void ScrollMessage::onStopAction(float)
{
    removeFromParentAndCleanup(true);
}

// ---- ScrollMessageManager ----

ScrollMessageManager::ScrollMessageManager() {}

ScrollMessageManager* ScrollMessageManager::sharedDirector()
{
    return sharedNode<ScrollMessageManager>();
}

void ScrollMessageManager::init(CCNode* parent)
{
    // A second init is ignored.
    if (m_toastLayer || !parent)
        return;
    m_toastLayer = CCNode::create();
    // The layer is retained, so the pointer stays valid even if the parent lets go of it.
    m_toastLayer->retain();
    parent->addChild(m_toastLayer);
}

void ScrollMessageManager::show(std::string text, unsigned int)
{
    if (!m_toastLayer)
        return;
    // A toast that failed to build is skipped.
    if (ScrollMessage* toast = ScrollMessage::createWithMessage(std::move(text))) {
        m_toastLayer->addChild(toast);
        toast->play();
    }
}

void ScrollMessageManager::showReminder(int id)
{
    const auto& reminders = config::remindstring().string;
    // With 5 reminders, id 6 returns here.
    if ((long long)reminders.size() < (long long)id)
        return;
    auto it = reminders.find(Dod::VarType(id));
    // An id within the count but missing from the map shows an empty toast.
    show(it != reminders.end() ? it->second.detail.getString() : std::string());
}

void ScrollMessageManager::addMessage(const std::string& text)
{
    m_queue.push_back(text);
}

void ScrollMessageManager::showAll()
{
    if (!m_toastLayer)
        return;
    if (m_queue.empty()) {
        // The unschedule goes through the same director scheduler that startQueue uses.
        CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
            schedule_selector(ScrollMessageManager::onQueueTick), this);
        return;
    }
    std::string text = m_queue.front();
    // Taking the front and erasing it keeps the queue first in, first out.
    m_queue.erase(m_queue.begin());
    show(text);
}

void ScrollMessageManager::startQueue()
{
    if (!m_toastLayer)
        return;
    showAll();
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(ScrollMessageManager::onQueueTick), this, 1.0f, false);
}

bool ScrollMessageManager::isQueueRunning() const
{
    // const_cast is needed because isScheduled takes a non-const target.
    return CCDirector::sharedDirector()->getScheduler()->isScheduled(
        schedule_selector(ScrollMessageManager::onQueueTick), const_cast<ScrollMessageManager*>(this));
}

void ScrollMessageManager::onQueueTick(float)
{
    showAll();
}
