#ifndef KAV_NODESNAPSHOT_H
#define KAV_NODESNAPSHOT_H

#include "cocos2d.h"

#include <vector>

// A node's children in order up to the first empty entry, each retained while the snapshot
// lives: hooks called during a walk may add, remove or free children.
class NodeSnapshot
{
public:
    explicit NodeSnapshot(cocos2d::CCNode* node)
    {
        cocos2d::CCArray* children = node != nullptr ? node->getChildren() : nullptr;
        for (unsigned int i = 0; children != nullptr && i < children->count(); ++i)
        {
            cocos2d::CCNode* child = dynamic_cast<cocos2d::CCNode*>(children->objectAtIndex(i));
            if (child == nullptr)
                break;
            child->retain();
            m_children.push_back(child);
        }
    }
    ~NodeSnapshot()
    {
        for (cocos2d::CCNode* child : m_children)
            child->release();
    }
    NodeSnapshot(const NodeSnapshot&) = delete;
    NodeSnapshot& operator=(const NodeSnapshot&) = delete;

    const std::vector<cocos2d::CCNode*>& children() const { return m_children; }

private:
    std::vector<cocos2d::CCNode*> m_children;
};

#endif
