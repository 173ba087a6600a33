/*
 * Adds four custom properties to the CocosBuilder timeline. install places one instance in the
 * animation manager's static hook. Through that hook, setAnimatedProperty sets a value on a node
 * at once, and getAction builds the action that runs from one keyframe to the next. Values are
 * read through the helpers below, which give false, 0 or black when the object is not a CCBValue.
 * A node of the wrong class is skipped without a log.
 */
#include "AnimateExtendDelegate.h"

#include "ActionExtention.h"
#include "CCBPParticleSystemExt.h"
#include "CCSpriteExtend.h"

#include <cstring>

NS_CC_EXT_BEGIN

namespace
{

// A null name never matches, so the property branches below need no null check of their own.
bool is(const char* a, const char* b)
{
    return a != nullptr && strcmp(a, b) == 0;
}

bool boolOf(CCObject* value)
{
    CCBValue* v = dynamic_cast<CCBValue*>(value);
    return v != nullptr && v->getBoolValue();
}

float floatOf(CCObject* value)
{
    CCBValue* v = dynamic_cast<CCBValue*>(value);
    return v != nullptr ? v->getFloatValue() : 0.0f;
}

ccColor3B colorOf(CCObject* value)
{
    CCBValue* v = dynamic_cast<CCBValue*>(value);
    return v != nullptr ? v->getColor3() : ccc3(0, 0, 0);
}

}

void AnimateExtendDelegate::install()
{
    // Deleting the old delegate first keeps a second install from leaking it; deleting null does
    // nothing.
    delete CCBAnimationManager::m_pAnimateExtendDelegate;
    CCBAnimationManager::m_pAnimateExtendDelegate = new AnimateExtendDelegate();
}

void AnimateExtendDelegate::setAnimatedProperty(const char* name, CCNode* node, CCObject* value, float)
{
    if (is(name, "active"))
    {
        if (CCBPParticleSystemExt* system = dynamic_cast<CCBPParticleSystemExt*>(node))
            system->setActive(boolOf(value));
    }
    else if (is(name, "lightColor"))
    {
        if (CCSpriteExtend* sprite = dynamic_cast<CCSpriteExtend*>(node))
            sprite->setLightColor(colorOf(value));
    }
    else if (is(name, "colorLevel"))
    {
        if (CCSpriteExtend* sprite = dynamic_cast<CCSpriteExtend*>(node))
            sprite->setColorLevel(floatOf(value));
    }
    else if (is(name, "rotationIsDir"))
    {
        if (CCParticleSystem* system = dynamic_cast<CCParticleSystem*>(node))
            system->setRotationIsDir(boolOf(value));
    }
    else
    {
        CCLog("unsupported property name is %s", name != nullptr ? name : "");
    }
}

CCActionInterval* AnimateExtendDelegate::getAction(CCBKeyframe* prevKeyframe, CCBKeyframe* keyframe, const char* name,
                                                   CCNode*)
{
    if (keyframe == nullptr)
        return nullptr;
    // The action spans the time since the previous keyframe, or since 0 for the first one. For
    // example, keyframes at 0.5 and 1.25 give 0.75.
    float duration = keyframe->getTime() - (prevKeyframe != nullptr ? prevKeyframe->getTime() : 0.0f);
    // Written as a negation so that a NaN is also clamped to 0, as is a negative gap.
    if (!(duration > 0.0f))
        duration = 0.0f;
    CCObject* value = keyframe->getValue();
    // "active" is a switch rather than a tween: it waits the whole span and then flips at the
    // keyframe.
    if (is(name, "active"))
        return CCSequence::createWithTwoActions(CCDelayTime::create(duration), CCParticleActive::create(boolOf(value)));
    if (is(name, "lightColor"))
        return CCLightColorAction::create(duration, colorOf(value));
    if (is(name, "colorLevel"))
        return CCColorLevelAction::create(duration, floatOf(value));
    if (is(name, "rotationIsDir"))
        return CCParticleRotation::create(duration, boolOf(value));
    // Unknown names give no action, and the caller gets null.
    CCLog("CCBReader: Failed to create animation for property: %s", name != nullptr ? name : "");
    return nullptr;
}

NS_CC_EXT_END
