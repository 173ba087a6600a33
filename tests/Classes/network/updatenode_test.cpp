// The per-frame pump of the connection.
#include <gtest/gtest.h>

#include <vector>

#include "UpdateNode.h"

// The pump is set through the class rather than a node, so it is cleared at the end to stop later
// tests calling into this test's local vector. Two scheduler ticks must give two calls, and after
// stop there must be none.
TEST(UpdateNodeTest, EveryFrameRunsThePumpThroughTheScheduler)
{
    std::vector<int> calls;
    UpdateNode::setPump([&calls] { calls.push_back(1); });
    UpdateNode* node = UpdateNode::create();
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->isRunning());

    cocos2d::CCScheduler* scheduler = cocos2d::CCDirector::sharedDirector()->getScheduler();
    scheduler->update(1.0f / 60);
    scheduler->update(1.0f / 60);
    EXPECT_EQ(calls.size(), 2u);

    node->stop();
    scheduler->update(1.0f / 60);
    EXPECT_EQ(calls.size(), 2u);
    node->release();
    UpdateNode::setPump(nullptr);
}
