#ifndef __GLOBAL_ANIMATION_MANAGER_H__
#define __GLOBAL_ANIMATION_MANAGER_H__

#include "cocos2d.h"

// A root node for animations that outlive any one screen; the first scene
// gives it its parent once.
class GlobalAnimationManager : public cocos2d::CCNode
{
public:
    static GlobalAnimationManager* sharedDirector();
    // Creates the root under parent; later calls add nothing.
    void init(cocos2d::CCNode* parent);
    using cocos2d::CCNode::init;
    cocos2d::CCNode* getRootNode() const { return m_rootNode; }

private:
    GlobalAnimationManager() : m_rootNode(nullptr) {}
    cocos2d::CCNode* m_rootNode;
};

#endif
