/*
 * Gives every hook an empty default and builds the shared slide and scale sequences. A base hook
 * leaves the caller's sequence as it was, so subclasses override only the events they animate.
 */
#include "UIEffectScript.h"

#include "UIObject.h"

using namespace cocos2d;

void UIEffectScript::playShowUIEffect(UIObject*, CCSequence*&) {}
void UIEffectScript::playHideUIEffect(UIObject*, CCSequence*&) {}
void UIEffectScript::playTouchBeganUIEffect(std::string, CCNode*, CCTouch*, CCSequence*&) {}
void UIEffectScript::playTouchEndedUIEffect(std::string, CCNode*, CCTouch*, CCSequence*&) {}
void UIEffectScript::prePlayUIEffect(std::string, CCNode*) {}
void UIEffectScript::playUIEffect(std::string, CCNode*, CCSequence*&) {}

CCSequence* UIEffectScript::slideIn(CCNode* node, const CCPoint& offset, float firstTime, const CCPoint& spring,
                                    float springTime)
{
    node->setPosition(node->getPosition() + offset);
    // The first leg stops spring short of home. Offset (0, 640) with spring (0, -100) moves -540
    // first, then -100 elastic, ending exactly at the layout place.
    CCFiniteTimeAction* first = CCMoveBy::create(firstTime, CCPoint(-offset.x - spring.x, -offset.y - spring.y));
    // Without a spring leg the node ends spring short of home, so callers with no spring time pass
    // a zero spring.
    if (springTime <= 0.0f)
        return CCSequence::create(first, nullptr);
    return CCSequence::create(first, CCEaseElasticOut::create(CCMoveBy::create(springTime, spring)), nullptr);
}

CCSequence* UIEffectScript::popIn(CCNode* node, float from, float time, bool elastic)
{
    node->setScale(from);
    CCActionInterval* grow = CCScaleTo::create(time, 1.0f);
    if (elastic)
        grow = CCEaseElasticOut::create(grow);
    return CCSequence::create(grow, nullptr);
}

CCSequence* UIEffectScript::motionInDown(UIObject* screen)
{
    float height = CCDirector::sharedDirector()->getWinSize().height;
    return slideIn(screen, CCPoint(0, height), 0.1f, CCPoint(0, -100), 0.6f);
}

CCSequence* UIEffectScript::motionInScale(UIObject* screen)
{
    return popIn(screen, 0.6f, 0.5f, true);
}

CCSequence* UIEffectScript::motionInScale2(UIObject* screen)
{
    return popIn(screen, 0.6f, 0.1f, false);
}

CCSequence* UIEffectScript::motionOutScale(UIObject* screen)
{
    (void)screen;
    // Only the scale changes, and the screen keeps its position.
    return CCSequence::create(CCScaleTo::create(0.15f, 0.1f), nullptr);
}
