#ifndef KAV_UIOBJECTLAYER_H
#define KAV_UIOBJECTLAYER_H

#include "UIObject.h"
#include "cocos2d.h"

#include <vector>

// Layer types.
enum UILayerType
{
    kUILayerScreen = 1,
    kUILayerAlert = 2,
    kUILayerModule = 3,
};

// The one touch layer of the user interface: three sub-layers drawn module, screen, alert
// (bottom to top). It sees every touch first (priority 0, not swallowed) and offers each phase
// to the alert layer alone while that shows anything, else to the screen layer and then the
// module layer, top-most object first.
class UIObjectLayer : public cocos2d::CCLayer
{
public:
    UIObjectLayer();
    static UIObjectLayer* create();

    virtual bool init() override;
    virtual void onEnter() override;
    virtual bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    virtual void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    virtual void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    virtual void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    virtual void registerWithTouchDispatcher() override;

    // Each offers the phase to the layers; objects at or above except are passed over.
    bool dispatchTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event, UIObject* except);
    bool dispatchTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event, UIObject* except);
    bool dispatchTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event, UIObject* except);
    bool dispatchTouchCance(cocos2d::CCTouch* touch, cocos2d::CCEvent* event, UIObject* except);

    bool touchBeganUIContainer(cocos2d::CCNode* subLayer, cocos2d::CCTouch* touch, cocos2d::CCEvent* event, UIObject* except);
    bool touchEndedUIContainer(cocos2d::CCNode* subLayer, cocos2d::CCTouch* touch, cocos2d::CCEvent* event, UIObject* except);
    bool touchMovedUIContainer(cocos2d::CCNode* subLayer, cocos2d::CCTouch* touch, cocos2d::CCEvent* event, UIObject* except);
    bool touchCancelledUIContainer(cocos2d::CCNode* subLayer, cocos2d::CCTouch* touch, cocos2d::CCEvent* event, UIObject* except);

    // What a touch put down at a point of the window (origin bottom-left) would reach, walked as
    // a real touch-began phase walks the layers, telling no one.
    std::vector<UITouchTaker> probeTouch(const cocos2d::CCPoint& at);

    // The sub-layer's visible UIObject children, bottom to top.
    std::vector<UIObject*> getVisibleChildren(cocos2d::CCNode* subLayer);
    // The sub-layer of a layer type, or null for any other type.
    cocos2d::CCNode* getSubLayer(int layerType);

private:
    typedef bool (UIObject::*PhaseEntry)(cocos2d::CCTouch*, cocos2d::CCEvent*);
    bool dispatchPhase(PhaseEntry entry, cocos2d::CCTouch* touch, cocos2d::CCEvent* event, UIObject* except);
    bool walkSubLayer(PhaseEntry entry, cocos2d::CCNode* subLayer, cocos2d::CCTouch* touch, cocos2d::CCEvent* event,
                      UIObject* except);

    cocos2d::CCNode* m_moduleLayer;
    cocos2d::CCNode* m_screenLayer;
    cocos2d::CCNode* m_alertLayer;
};

#endif
