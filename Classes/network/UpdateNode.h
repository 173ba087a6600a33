#ifndef NETWORK_UPDATENODE_H
#define NETWORK_UPDATENODE_H

#include <functional>

#include "cocos2d.h"

// Engine node that pumps the connection once per frame on the main thread.
// It is never added to a scene: it marks itself running and schedules its
// own update.
class UpdateNode : public cocos2d::CCNode {
public:
    // What one frame runs before the node's own update: the connection's
    // socket_proc() (received commands, then a pending loss), then its
    // login-phase update(). Set by the connection singleton.
    typedef std::function<void()> Pump;
    static void setPump(Pump pump);

    // Builds the node, marks it running and schedules its update. The caller
    // keeps it (it is not autoreleased) and releases it at exit.
    static UpdateNode* create();
    ~UpdateNode() override;

    // Stops the pumping; the scheduler holds the node until then.
    void stop();

    void update(float dt) override;

private:
    UpdateNode() = default;
};

#endif
