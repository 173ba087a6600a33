#ifndef CORE_TEST_UTIL_H
#define CORE_TEST_UTIL_H

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "cocos2d.h"

// Runs a test body with a clean frame: drains the autorelease pool afterwards so objects
// created by one test never outlive it.
class CoreTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        cocos2d::CCPoolManager::sharedPoolManager()->pop();
    }

    // Steps the shared scheduler (and so every action) n times by dt.
    static void tick(int n, float dt)
    {
        for (int i = 0; i < n; ++i) cocos2d::CCDirector::sharedDirector()->getScheduler()->update(dt);
    }
};

// A node that records schedule callbacks.
class RecorderNode : public cocos2d::CCNode
{
public:
    static RecorderNode* create()
    {
        RecorderNode* n = new RecorderNode();
        n->init();
        n->autorelease();
        return n;
    }
    void onTick(float dt) { ticks.push_back(dt); }
    void onOther(float) { ++others; }
    void update(float dt) override { updates.push_back(dt); }
    std::vector<float> ticks;
    std::vector<float> updates;
    int others = 0;
};

#endif
