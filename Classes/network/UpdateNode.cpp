/*
 * Keeps one process-wide pump in a function-local static and runs it from each node's per-frame
 * update, before the engine node's own update.
 */
#include "UpdateNode.h"

namespace {

UpdateNode::Pump& pumpSlot()
{
    static UpdateNode::Pump pump;
    return pump;
}

} // namespace

void UpdateNode::setPump(Pump pump)
{
    pumpSlot() = std::move(pump);
}

UpdateNode* UpdateNode::create()
{
    UpdateNode* node = new UpdateNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    // Called by hand because the node never joins a scene, and it must be running for its
    // scheduled update to fire.
    node->onEnter();
    node->onEnterTransitionDidFinish();
    node->scheduleUpdate();
    return node;
}

UpdateNode::~UpdateNode()
{
    unscheduleUpdate();
}

void UpdateNode::stop()
{
    unscheduleUpdate();
}

void UpdateNode::update(float dt)
{
    // An empty pump is skipped, so frames before setPump() run only the node's own update.
    if (pumpSlot())
        pumpSlot()();
    cocos2d::CCNode::update(dt);
}
