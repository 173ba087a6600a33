/*
 * Runs the game's one-second clock. A retained TickNode child, attached by init, calls the static
 * passSomeTime, which ticks FubenManager and then OthersManager only while a role exists and the
 * state is STATE_GAME. The started flag and the child are set separately, so resumeTimerCounter
 * and init may come in either order, and scheduling begins once both are present.
 */
#include "GlobalTimerCounterManager.h"

#include <functional>

#include "FubenManager.h"
#include "GameState.h"
#include "MainCharacter.h"
#include "OthersManager.h"

namespace {

// A node that calls its own function on each scheduled tick.
class TickNode : public cocos2d::CCNode {
public:
    // The function is moved in after init and the node is autoreleased, so a caller that keeps the
    // node must retain it.
    static TickNode* create(std::function<void()> tick)
    {
        TickNode* node = new TickNode();
        node->init();
        node->m_tick = std::move(tick);
        node->autorelease();
        return node;
    }
    void tick(float) { m_tick(); }

private:
    std::function<void()> m_tick;
};

} // namespace

GlobalTimerCounterManager* GlobalTimerCounterManager::sharedDirector()
{
    // The lambda runs once for this function-local static, so both the instance and its
    // CCNode::init are made a single time.
    static GlobalTimerCounterManager* instance = [] {
        GlobalTimerCounterManager* m = new GlobalTimerCounterManager();
        m->CCNode::init();
        return m;
    }();
    return instance;
}

void GlobalTimerCounterManager::init(cocos2d::CCNode* parent)
{
    if (timerNode || !parent)
        return;
    timerNode = TickNode::create(&GlobalTimerCounterManager::passSomeTime);
    // This is the manager's own reference; reset releases it only after unscheduling and detaching
    // the node.
    timerNode->retain();
    parent->addChild(timerNode);
    if (started)
        startTick();
}

void GlobalTimerCounterManager::resumeTimerCounter()
{
    if (started)
        return;
    started = true;
    if (timerNode)
        startTick();
}

void GlobalTimerCounterManager::startTick()
{
    timerNode->schedule(schedule_selector(TickNode::tick), 1.0f);
}

void GlobalTimerCounterManager::passSomeTime()
{
    if (MainCharacter::instance()->roleNotCreated)
        return;
    if (GameState::instance()->getState() != GameState::STATE_GAME)
        return;
    FubenManager::instance()->timeCounter();
    OthersManager::instance()->timer();
}

void GlobalTimerCounterManager::reset()
{
    if (timerNode) {
        timerNode->unscheduleAllSelectors();
        timerNode->removeFromParentAndCleanup(true);
        timerNode->release();
        timerNode = nullptr;
    }
    started = false;
}
