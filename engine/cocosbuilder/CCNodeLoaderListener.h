#ifndef KAV_CCNODELOADERLISTENER_H
#define KAV_CCNODELOADERLISTENER_H

#include "CCNode.h"

NS_CC_EXT_BEGIN

class CCNodeLoader;

// Told when a node and all its children have been read.
class CCNodeLoaderListener
{
public:
    virtual ~CCNodeLoaderListener() {}
    virtual void onNodeLoaded(CCNode* pNode, CCNodeLoader* pNodeLoader) = 0;
};

NS_CC_EXT_END

#endif
