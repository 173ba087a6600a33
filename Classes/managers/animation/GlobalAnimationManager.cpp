/*
 * Keeps one shared node, created on first use, and a root node that init attaches under the first
 * parent it is given.
 */
#include "GlobalAnimationManager.h"

GlobalAnimationManager* GlobalAnimationManager::sharedDirector()
{
    static GlobalAnimationManager* s_instance = nullptr;
    if (s_instance == nullptr)
    {
        s_instance = new GlobalAnimationManager();
        // CCNode's own init, not the one-argument init that needs a parent.
        s_instance->CCNode::init();
    }
    return s_instance;
}

void GlobalAnimationManager::init(cocos2d::CCNode* parent)
{
    if (m_rootNode != nullptr)
        return;
    if (parent == nullptr)
    {
        cocos2d::CCLog("[GlobalAnimationManager]init without a parent");
        return;
    }
    m_rootNode = cocos2d::CCNode::create();
    parent->addChild(m_rootNode);
}
