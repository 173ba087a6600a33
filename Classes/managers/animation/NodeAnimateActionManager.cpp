/*
 * Runs a staggered slide-in over the nodes in its array. start records each node's position, moves
 * it one visible width to the right and schedules play, which sends one node back to its recorded
 * spot per tick. Each finished move calls callBack; when every node has arrived it resets the
 * state, stops its scheduler through onExit and tells the delegate.
 */
#include "NodeAnimateActionManager.h"

#include "CCActionInstant.h"
#include "CCActionInterval.h"
#include "CCDirector.h"

USING_NS_CC;

NodeAnimateActionManager::NodeAnimateActionManager()
{
    nodes = CCArray::create();
    // Retained so the array lives as long as the manager.
    nodes->retain();
}

NodeAnimateActionManager::~NodeAnimateActionManager()
{
    unscheduleAllSelectors();
    if (nodes != nullptr)
        nodes->release();
}

void NodeAnimateActionManager::storeOldPosition()
{
    startPositions.clear();
    for (unsigned int i = 0; i < nodes->count(); ++i)
        startPositions.push_back(static_cast<CCNode*>(nodes->objectAtIndex(i))->getPosition());
}

void NodeAnimateActionManager::calculateNewPositon()
{
    // Only direction 1 moves the nodes; any other value leaves them in place, so each slide ends
    // where it began.
    if (direction != 1)
        return;
    const float width = CCDirector::sharedDirector()->getVisibleSize().width;
    for (unsigned int i = 0; i < nodes->count(); ++i) {
        CCNode* node = static_cast<CCNode*>(nodes->objectAtIndex(i));
        node->setPositionX(node->getPositionX() + width);
    }
}

void NodeAnimateActionManager::play(float)
{
    // With a repeat count of n the scheduler can run play n + 1 times; the extra tick finds
    // nextIndex past the end and returns.
    if (nextIndex >= nodes->count() || nextIndex >= startPositions.size())
        return;
    CCNode* node = static_cast<CCNode*>(nodes->objectAtIndex(nextIndex));
    node->runAction(CCSequence::create(CCMoveTo::create(duration, startPositions[nextIndex]),
                                       CCCallFunc::create(this, callfunc_selector(NodeAnimateActionManager::callBack)),
                                       nullptr));
    ++nextIndex;
}

void NodeAnimateActionManager::callBack()
{
    ++finished;
    if (finished < nodes->count())
        return;
    // Saved before reset clears it, so the delegate is told last, once the manager is ready for a
    // new run.
    NodeAnimateCompletedDelegate* done = delegate;
    reset();
    onExit();
    if (done != nullptr)
        done->completedNodeAnimate();
}

void NodeAnimateActionManager::start(NodeAnimateCompletedDelegate* who, float stepInterval, float slide)
{
    interval = stepInterval;
    duration = slide;
    delegate = who;
    // The node has no parent, so its scheduler stays paused until onEnter; without this call play
    // would never fire.
    onEnter();
    nextIndex = 0;
    finished = 0;
    if (nodes->count() == 0) {
        // Nothing would call back: the run is complete now.
        callBack();
        return;
    }
    storeOldPosition();
    calculateNewPositon();
    // The first step comes one interval after start, e.g. 3 nodes at 0.5 s begin sliding at 0.5,
    // 1.0 and 1.5 s.
    schedule(schedule_selector(NodeAnimateActionManager::play), interval, nodes->count(), 0);
}

void NodeAnimateActionManager::reset()
{
    unschedule(schedule_selector(NodeAnimateActionManager::play));
    nodes->removeAllObjects();
    startPositions.clear();
    interval = 0.5f;
    duration = 0.5f;
    nextIndex = 0;
    finished = 0;
    direction = 1;
    delegate = nullptr;
}
