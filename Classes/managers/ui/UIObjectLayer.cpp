/*
 * Routes each touch of the user interface through three sub-layers drawn module, screen and alert.
 * The layer takes part in the touch dispatcher's targeted delegates at priority 0 without
 * swallowing, and it claims every touch-began. Each phase goes to dispatchPhase, which picks the
 * sub-layers to offer it to; walkSubLayer then offers it to their visible UIObject children,
 * top-most first, until one takes it. probeTouch runs a made-up touch-began through the same path
 * to collect what would take it, and the *UIContainer methods walk one given sub-layer by the same
 * rules.
 */
#include "UIObjectLayer.h"

#include "UIObject.h"

#include <algorithm>

using namespace cocos2d;

UIObjectLayer::UIObjectLayer() : m_moduleLayer(nullptr), m_screenLayer(nullptr), m_alertLayer(nullptr)
{
}

UIObjectLayer* UIObjectLayer::create()
{
    UIObjectLayer* layer = new UIObjectLayer();
    // Nothing is autoreleased yet, so a failed init deletes the layer at once.
    if (!layer->init())
    {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool UIObjectLayer::init()
{
    if (!CCLayer::init())
        return false;
    // Added in drawing order at one z: module, then screens, then alerts on top.
    m_moduleLayer = CCNode::create();
    m_screenLayer = CCNode::create();
    m_alertLayer = CCNode::create();
    // All three children share z 0, so the order of addChild decides the drawing order: the alert
    // layer is drawn last, on top.
    addChild(m_moduleLayer, 0);
    addChild(m_screenLayer, 0);
    addChild(m_alertLayer, 0);
    return true;
}

void UIObjectLayer::onEnter()
{
    CCLayer::onEnter();
    // Enabling touch on enter is what leads the engine to call registerWithTouchDispatcher.
    setTouchEnabled(true);
}

void UIObjectLayer::registerWithTouchDispatcher()
{
    // The false means the touch is not swallowed: delegates behind this one still receive it.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, 0, false);
}

bool UIObjectLayer::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    dispatchTouchBegan(touch, event, nullptr);
    // Returning true for every touch, taken or not, keeps the moved, ended and cancelled phases
    // coming to this layer.
    return true;
}

void UIObjectLayer::ccTouchMoved(CCTouch* touch, CCEvent* event)
{
    dispatchTouchMoved(touch, event, nullptr);
}

void UIObjectLayer::ccTouchEnded(CCTouch* touch, CCEvent* event)
{
    dispatchTouchEnded(touch, event, nullptr);
}

void UIObjectLayer::ccTouchCancelled(CCTouch* touch, CCEvent* event)
{
    dispatchTouchCance(touch, event, nullptr);
}

CCNode* UIObjectLayer::getSubLayer(int layerType)
{
    switch (layerType)
    {
    case kUILayerScreen: return m_screenLayer;
    case kUILayerAlert: return m_alertLayer;
    case kUILayerModule: return m_moduleLayer;
    default: return nullptr;
    }
}

std::vector<UIObject*> UIObjectLayer::getVisibleChildren(CCNode* subLayer)
{
    std::vector<UIObject*> visible;
    if (subLayer == nullptr || subLayer->getChildren() == nullptr)
        return visible;
    CCArray* children = subLayer->getChildren();
    for (unsigned int i = 0; i < children->count(); ++i)
    {
        UIObject* object = dynamic_cast<UIObject*>(children->objectAtIndex(i));
        if (object != nullptr && object->isVisible())
            visible.push_back(object);
    }
    return visible;
}

bool UIObjectLayer::dispatchPhase(PhaseEntry entry, CCTouch* touch, CCEvent* event, UIObject* except)
{
    if (touch == nullptr)
        return false;
    // While an alert shows, nothing beneath it gets touches.
    if (!getVisibleChildren(m_alertLayer).empty())
        return walkSubLayer(entry, m_alertLayer, touch, event, except);
    // The module layer gets the phase only when no screen object took it.
    if (walkSubLayer(entry, m_screenLayer, touch, event, except))
        return true;
    return walkSubLayer(entry, m_moduleLayer, touch, event, except);
}

bool UIObjectLayer::walkSubLayer(PhaseEntry entry, CCNode* subLayer, CCTouch* touch, CCEvent* event, UIObject* except)
{
    std::vector<UIObject*> candidates = getVisibleChildren(subLayer);
    // Everything from except to the end is erased, so except and every child above it are skipped.
    // Example: [a, b, c, d] with except b leaves [a]. An except that is not in this sub-layer
    // removes nothing.
    auto skip = std::find(candidates.begin(), candidates.end(), except);
    if (except != nullptr && skip != candidates.end())
        candidates.erase(skip, candidates.end());
    // A hook may remove or free other objects: keep the candidates alive for the walk.
    for (UIObject* object : candidates)
        object->retain();
    bool taken = false;
    // Reverse order: later children are drawn above earlier ones, so they get the first offer.
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it)
    {
        UIObject* object = *it;
        // One taken off the layer or hidden by an earlier hook gets nothing.
        if (object->getParent() != subLayer || !object->isVisible())
            continue;
        // entry is the phase method of UIObject. A true result means the object took the touch,
        // and the walk stops.
        if ((object->*entry)(touch, event))
        {
            taken = true;
            break;
        }
    }
    // Each retain taken before the walk is given back, also when the walk stopped early.
    for (UIObject* object : candidates)
        object->release();
    return taken;
}

std::vector<UITouchTaker> UIObjectLayer::probeTouch(const CCPoint& at)
{
    std::vector<UITouchTaker> taken;
    // The made-up touch is released after the walk.
    CCTouch* touch = new CCTouch();
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    // The window point has its origin at the bottom left, while the touch takes its y from the
    // top. Example: a height of 640 and at.y 100 give 540.
    touch->setTouchInfo(0, at.x, win.height - at.y);
    {
        // The probe is scoped to the dispatch, so it ends before taken is returned.
        UIObject::Probe probe(taken);
        dispatchTouchBegan(touch, nullptr, nullptr);
    }
    touch->release();
    return taken;
}

bool UIObjectLayer::dispatchTouchBegan(CCTouch* touch, CCEvent* event, UIObject* except)
{
    return dispatchPhase(&UIObject::touchBeginComponent, touch, event, except);
}

bool UIObjectLayer::dispatchTouchEnded(CCTouch* touch, CCEvent* event, UIObject* except)
{
    return dispatchPhase(&UIObject::touchEndedComponent, touch, event, except);
}

bool UIObjectLayer::dispatchTouchMoved(CCTouch* touch, CCEvent* event, UIObject* except)
{
    return dispatchPhase(&UIObject::touchMovedComponent, touch, event, except);
}

bool UIObjectLayer::dispatchTouchCance(CCTouch* touch, CCEvent* event, UIObject* except)
{
    return dispatchPhase(&UIObject::touchCancelledComponent, touch, event, except);
}

bool UIObjectLayer::touchBeganUIContainer(CCNode* subLayer, CCTouch* touch, CCEvent* event, UIObject* except)
{
    return walkSubLayer(&UIObject::touchBeginComponent, subLayer, touch, event, except);
}

bool UIObjectLayer::touchEndedUIContainer(CCNode* subLayer, CCTouch* touch, CCEvent* event, UIObject* except)
{
    return walkSubLayer(&UIObject::touchEndedComponent, subLayer, touch, event, except);
}

bool UIObjectLayer::touchMovedUIContainer(CCNode* subLayer, CCTouch* touch, CCEvent* event, UIObject* except)
{
    return walkSubLayer(&UIObject::touchMovedComponent, subLayer, touch, event, except);
}

bool UIObjectLayer::touchCancelledUIContainer(CCNode* subLayer, CCTouch* touch, CCEvent* event, UIObject* except)
{
    return walkSubLayer(&UIObject::touchCancelledComponent, subLayer, touch, event, except);
}
