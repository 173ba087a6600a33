#ifndef KAV_SHAREDNODE_H
#define KAV_SHAREDNODE_H

#include "CCNode.h"

// The one node of class T for the whole run, made and initialised as a plain node on first
// use and never freed. T befriends sharedNode<T> when its constructor is private.
template <class T>
T* sharedNode()
{
    static T* node = [] {
        T* n = new T();
        n->cocos2d::CCNode::init();
        return n;
    }();
    return node;
}

#endif
