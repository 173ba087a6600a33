/*
 * Gives each effect node its class name as a string and resolves UpgradeFrontNode's timeline
 * callback.
 */
#include "EffectNodes.h"

#include <cstring>

#define KAV_EFFECT_NODE_NAME(Name) std::string Name::msClassTypeName = #Name;
KAV_EFFECT_NODE_CLASSES(KAV_EFFECT_NODE_NAME)
#undef KAV_EFFECT_NODE_NAME

cocos2d::SEL_CallFuncN UpgradeFrontNode::onResolveCCBCCCallFuncSelector(cocos2d::CCObject* target, const char* name)
{
    // Only this node with that exact name resolves; anything else yields null.
    if (target == this && name != nullptr && strcmp(name, "Default Timeline") == 0)
        return callfuncN_selector(UpgradeFrontNode::playEnd);
    return nullptr;
}
