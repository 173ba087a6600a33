#ifndef KAV_UIEFFECTSCRIPT_H
#define KAV_UIEFFECTSCRIPT_H

#include "cocos2d.h"

#include <string>

class UIObject;

// Supplies the actions of a screen's arrival, departure, widget presses and widget
// appearances. A script never runs anything itself: it hands a sequence back (or leaves the
// out-parameter null for no effect) and the screen decides when to run it.
class UIEffectScript : public cocos2d::CCObject
{
public:
    virtual ~UIEffectScript() {}

    virtual void playShowUIEffect(UIObject* screen, cocos2d::CCSequence*& sequence);
    virtual void playHideUIEffect(UIObject* screen, cocos2d::CCSequence*& sequence);
    virtual void playTouchBeganUIEffect(std::string widgetName, cocos2d::CCNode* widget, cocos2d::CCTouch* touch,
                                        cocos2d::CCSequence*& sequence);
    virtual void playTouchEndedUIEffect(std::string widgetName, cocos2d::CCNode* widget, cocos2d::CCTouch* touch,
                                        cocos2d::CCSequence*& sequence);
    virtual void prePlayUIEffect(std::string widgetName, cocos2d::CCNode* widget);
    virtual void playUIEffect(std::string widgetName, cocos2d::CCNode* widget, cocos2d::CCSequence*& sequence);

    // Shared screen motions; some change the screen at once, before the sequence runs.
    // Raised by one window height, it falls back and lands with a spring.
    cocos2d::CCSequence* motionInDown(UIObject* screen);
    // From scale 0.6 to 1.0 with a spring.
    cocos2d::CCSequence* motionInScale(UIObject* screen);
    // From scale 0.6 to 1.0 in 0.1 s.
    cocos2d::CCSequence* motionInScale2(UIObject* screen);
    // Down to scale 0.1.
    cocos2d::CCSequence* motionOutScale(UIObject* screen);

    // Moves node by offset at once; the sequence brings it back, the last spring leg (when
    // springTime > 0) under an elastic ease-out.
    static cocos2d::CCSequence* slideIn(cocos2d::CCNode* node, const cocos2d::CCPoint& offset, float firstTime,
                                        const cocos2d::CCPoint& spring, float springTime);
    // Sets the scale to from at once; the sequence scales to 1.0, elastic or linear.
    static cocos2d::CCSequence* popIn(cocos2d::CCNode* node, float from, float time, bool elastic);

protected:
    UIEffectScript() {}
};

#endif
