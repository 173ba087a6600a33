// The one clock of the game's second-based countdowns: once the player is in
// the game it ticks the campaign's discovery countdowns and the event
// manager's hooks every second, on a child node of the main module. Main
// thread only.
#ifndef PLAYER_GLOBALTIMERCOUNTERMANAGER_H
#define PLAYER_GLOBALTIMERCOUNTERMANAGER_H

#include "CCNode.h"

class GlobalTimerCounterManager : public cocos2d::CCNode {
public:
    // The one instance, made on first use and kept for the run.
    static GlobalTimerCounterManager* sharedDirector();

    using cocos2d::CCNode::init;
    // Adds the ticking child to parent; later calls change nothing.
    void init(cocos2d::CCNode* parent);
    // Starts the tick once (a reconnection changes nothing); before init it
    // starts when the child is attached.
    void resumeTimerCounter();
    bool isStarted() const { return started; }
    cocos2d::CCNode* getTimerNode() const { return timerNode; }

    // One second: nothing while the role is not created or outside the game.
    static void passSomeTime();

    // Detaches the child and forgets the start (tests).
    void reset();

private:
    GlobalTimerCounterManager() = default;
    void startTick();

    cocos2d::CCNode* timerNode = nullptr;
    bool started = false;
};

#endif
