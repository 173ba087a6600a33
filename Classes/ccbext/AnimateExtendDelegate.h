#ifndef __ANIMATE_EXTEND_DELEGATE_H__
#define __ANIMATE_EXTEND_DELEGATE_H__

#include "cocos2d.h"
#include "CocosBuilder.h"

NS_CC_EXT_BEGIN

// Timeline properties of the extended particle system and sprite: "active",
// "lightColor", "colorLevel" and "rotationIsDir". Any other name is logged and
// ignored.
class AnimateExtendDelegate : public CCAnimateExtendDelegate
{
public:
    // Installs a new delegate as the engine's timeline hook, deleting the one
    // installed before.
    static void install();

    virtual void setAnimatedProperty(const char* name, CCNode* node, CCObject* value, float tween);
    virtual CCActionInterval* getAction(CCBKeyframe* prevKeyframe, CCBKeyframe* keyframe, const char* name,
                                        CCNode* node);
};

NS_CC_EXT_END

#endif
