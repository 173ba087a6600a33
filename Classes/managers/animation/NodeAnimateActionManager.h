// Slides a list of nodes in from the right, one after the other, and tells a delegate when
// the last one has arrived. One run at a time, shared by the result screens that use it.
#ifndef KAV_NODEANIMATEACTIONMANAGER_H
#define KAV_NODEANIMATEACTIONMANAGER_H

#include <vector>

#include "CCArray.h"
#include "CCNode.h"
#include "Singleton.h"

class NodeAnimateCompletedDelegate {
public:
    virtual ~NodeAnimateCompletedDelegate() {}
    virtual void completedNodeAnimate() = 0;
};

// Its node is never put on a scene: onEnter starts its scheduler for a run, onExit stops it.
class NodeAnimateActionManager
    : public Dod::Singleton<NodeAnimateActionManager, Dod::SingletonFactory<NodeAnimateActionManager> >,
      public cocos2d::CCNode {
public:
    NodeAnimateActionManager();
    ~NodeAnimateActionManager() override;

    // Empties the start positions and keeps every node's current position.
    void storeOldPosition();
    // Puts every node at the start of its slide (one visible width to the right).
    void calculateNewPositon();
    // One scheduler step: starts the next node's slide.
    void play(float dt = 0);
    // One node has arrived; after the last, tells the delegate and resets.
    void callBack();
    // The start sequence of a run over the nodes added so far. A run without nodes is
    // complete at once (nothing would ever call back).
    void start(NodeAnimateCompletedDelegate* delegate, float interval, float duration);
    // Back to the values of construction.
    void reset();

    NodeAnimateCompletedDelegate* delegate = nullptr;
    cocos2d::CCArray* nodes = nullptr;
    std::vector<cocos2d::CCPoint> startPositions;
    float interval = 0.5f;
    float duration = 0.5f;
    unsigned int nextIndex = 0;
    unsigned int finished = 0;
    int direction = 1;
};

#endif
