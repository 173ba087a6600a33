#ifndef KAV_CCBSELECTORRESOLVER_H
#define KAV_CCBSELECTORRESOLVER_H

#include "CCNode.h"
#include "CCControl.h"

NS_CC_EXT_BEGIN

// Turns the selector names of a CocosBuilder file into member functions of the target
// (the document root or the owner). Null means "not mine".
class CCBSelectorResolver
{
public:
    virtual ~CCBSelectorResolver() {}
    virtual SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName) = 0;
    virtual SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName) = 0;
    // Timeline callbacks; called with the node the callback runs on.
    virtual SEL_CallFuncN onResolveCCBCCCallFuncSelector(CCObject* pTarget, const char* pSelectorName)
    {
        CC_UNUSED_PARAM(pTarget);
        CC_UNUSED_PARAM(pSelectorName);
        return nullptr;
    }
};

NS_CC_EXT_END

#endif
