#include "UIObject.h"

#include "INS_Timer.h"
#include "cocos-ext.h"

#include <algorithm>
#include <cstdio>

using namespace cocos2d;

UIObject::UIObject() : m_clearPressed(false), m_touchEnabled(true), m_releasing(false)
{
}

UIObject::~UIObject()
{
}

void UIObject::setOpacity(GLubyte opacity)
{
    (void)opacity;
}

void UIObject::onTouch(zuz1000::INS_UISprite* sprite, int phase, CCTouch* touch, CCEvent* event)
{
    if (sprite == nullptr)
        return;
    switch (phase)
    {
    case kUITouchBegan:
        onPreTouchBeginCompoment(sprite, touch, event);
        onTouchBeginCompoment(sprite, touch, event);
        if (m_clearPressed)
        {
            m_pressed.clear();
            m_clearPressed = false;
        }
        m_pressed.push_back(sprite);
        break;
    case kUITouchEnded:
        onPreTouchEndCompoment(sprite, touch, event);
        onTouchEndCompoment(sprite, touch, event);
        m_clearPressed = true;
        if (std::find(m_pressed.begin(), m_pressed.end(), sprite) != m_pressed.end())
            onClick(sprite, touch, event);
        break;
    case kUITouchMoved:
        onPreTouchMovedCompoment(sprite, touch, event);
        onTouchMovedCompoment(sprite, touch, event);
        break;
    case kUITouchCancelled:
        onPreTouchCancelledCompoment(sprite, touch, event);
        onTouchCancelledCompoment(sprite, touch, event);
        break;
    default:
        break;
    }
}

void UIObject::onClick(zuz1000::INS_UISprite*, CCTouch*, CCEvent*) {}
void UIObject::onTouchBeginCompoment(zuz1000::INS_UISprite*, CCTouch*, CCEvent*) {}
void UIObject::onTouchEndCompoment(zuz1000::INS_UISprite*, CCTouch*, CCEvent*) {}
void UIObject::onTouchMovedCompoment(zuz1000::INS_UISprite*, CCTouch*, CCEvent*) {}
void UIObject::onTouchCancelledCompoment(zuz1000::INS_UISprite*, CCTouch*, CCEvent*) {}
void UIObject::onPreTouchBeginCompoment(zuz1000::INS_UISprite*, CCTouch*, CCEvent*) {}
void UIObject::onPreTouchEndCompoment(zuz1000::INS_UISprite*, CCTouch*, CCEvent*) {}
void UIObject::onPreTouchMovedCompoment(zuz1000::INS_UISprite*, CCTouch*, CCEvent*) {}
void UIObject::onPreTouchCancelledCompoment(zuz1000::INS_UISprite*, CCTouch*, CCEvent*) {}
void UIObject::onTouchBeginCompoment(CCTouch*, CCEvent*) {}
void UIObject::onTouchEndCompoment(CCTouch*, CCEvent*) {}
void UIObject::onTouchMovedCompoment(CCTouch*, CCEvent*) {}
void UIObject::onTouchCancelledCompoment(CCTouch*, CCEvent*) {}

bool UIObject::enterComponent(int phase, CCTouch* touch, CCEvent* event)
{
    if (touch == nullptr || !m_touchEnabled)
        return false;
    // A hook may remove this object (delayRelease keeps it alive until later frames).
    switch (phase)
    {
    case kUITouchBegan: onTouchBeginCompoment(touch, event); break;
    case kUITouchEnded: onTouchEndCompoment(touch, event); break;
    case kUITouchMoved: onTouchMovedCompoment(touch, event); break;
    case kUITouchCancelled: onTouchCancelledCompoment(touch, event); break;
    default: return false;
    }
    return dispatchUIEvent(this, touch, event, phase);
}

bool UIObject::touchBeginComponent(CCTouch* touch, CCEvent* event)
{
    return enterComponent(kUITouchBegan, touch, event);
}

bool UIObject::touchEndedComponent(CCTouch* touch, CCEvent* event)
{
    return enterComponent(kUITouchEnded, touch, event);
}

bool UIObject::touchMovedComponent(CCTouch* touch, CCEvent* event)
{
    return enterComponent(kUITouchMoved, touch, event);
}

bool UIObject::touchCancelledComponent(CCTouch* touch, CCEvent* event)
{
    return enterComponent(kUITouchCancelled, touch, event);
}

bool UIObject::dispatchUIEvent(CCNode* node, CCTouch* touch, CCEvent* event, int phase)
{
    if (node == nullptr || touch == nullptr)
        return false;
    CCArray* children = node->getChildren();
    if (children == nullptr || children->count() == 0)
        return false;
    // Hooks may add or remove children: walk a retained snapshot, top-most first.
    std::vector<CCNode*> snapshot;
    for (unsigned int i = 0; i < children->count(); ++i)
    {
        CCNode* child = dynamic_cast<CCNode*>(children->objectAtIndex(i));
        if (child != nullptr)
        {
            child->retain();
            snapshot.push_back(child);
        }
    }
    bool taken = false;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
    {
        bool stop = false;
        if (dispatchToChild(*it, touch, event, phase, stop))
        {
            taken = true;
            break;
        }
        if (stop)
            break;
    }
    for (CCNode* child : snapshot)
        child->release();
    return taken;
}

bool UIObject::dispatchToChild(CCNode* child, CCTouch* touch, CCEvent* event, int phase, bool& stop)
{
    (void)stop;
    if (!child->isVisible())
        return false;
    extension::CCScrollView* scroll = dynamic_cast<extension::CCScrollView*>(child);
    if (scroll != nullptr && !isTouchInNodeside(child, touch))
        return false;
    return dispatchUIEvent(child, touch, event, phase);
}

bool UIObject::isTouchInNodeside(CCNode* node, CCTouch* touch)
{
    if (node == nullptr || touch == nullptr)
        return false;
    CCPoint point = touch->getLocation();
    if (node->getParent() != nullptr)
        point = node->getParent()->convertToNodeSpace(point);
    CCRect rect;
    extension::CCScrollView* scroll = dynamic_cast<extension::CCScrollView*>(node);
    if (scroll != nullptr)
        rect = CCRect(node->getPosition().x, node->getPosition().y, scroll->getViewSize().width,
                      scroll->getViewSize().height);
    else
        rect = node->boundingBox();
    // A node scaled to nothing has no area to hit.
    if (node->getScaleX() == 0.0f || node->getScaleY() == 0.0f)
        return false;
    rect.size.width /= node->getScaleX();
    rect.size.height /= node->getScaleY();
    return rect.containsPoint(point);
}

void UIObject::delayRelease()
{
    if (m_releasing)
        return;
    m_releasing = true;
    retain();
    removeFromParent();
    zuz1000::INS_Timer* timer = zuz1000::INS_Timer::createTimer(4, 1);
    timer->setOnTimerCompleteHandle(this, timer_selector(UIObject::onDelayRelease));
    timer->start();
}

void UIObject::onDelayRelease(unsigned long long timerId)
{
    zuz1000::INS_Timer::removeTimerByID(timerId);
    // Actions and schedules retain their node: drop them so the release frees it.
    cleanup();
    release();
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
}
