#ifndef KAV_CCBMEMBERVARIABLEASSIGNER_H
#define KAV_CCBMEMBERVARIABLEASSIGNER_H

#include "CCNode.h"

NS_CC_EXT_BEGIN

// Receives the nodes a CocosBuilder file names as member variables. The target is the
// document root or the owner; answer true when the name was taken.
class CCBMemberVariableAssigner
{
public:
    virtual ~CCBMemberVariableAssigner() {}
    virtual bool onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode) = 0;
};

NS_CC_EXT_END

#endif
