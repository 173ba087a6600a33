/*
 * Routes a touch through a node tree to the widget that takes it, and turns widget touch phases
 * into hook calls and clicks. The touch entry points go through enterComponent to dispatchUIEvent,
 * which walks children from the last one and hands each to dispatchToChild. A widget that takes
 * the touch reaches onTouch, which calls the pre hooks, then the phase hooks and, on a release
 * over a widget pressed earlier, onClick. While a Probe is alive, the same walk only records which
 * object and node would take the touch, without calling hooks or driving tables and scroll views.
 * delayRelease detaches the object and frees it later from a timer.
 */
#include "UIObject.h"

#include "INS_Timer.h"
#include "INS_UIWidgets.h"
#include "NodeSnapshot.h"
#include "cocos-ext.h"

#include <algorithm>
#include <cstdio>

using namespace cocos2d;
using namespace zuz1000;

// Non-null only while a Probe is alive. Every dispatch branch checks it to choose between
// recording a taker and acting on the touch.
std::vector<UITouchTaker>* UIObject::s_probe = nullptr;

// Saves the outer probe so that nested probes restore it in reverse order as they end.
UIObject::Probe::Probe(std::vector<UITouchTaker>& out) : m_previous(s_probe)
{
    s_probe = &out;
}

UIObject::Probe::~Probe()
{
    s_probe = m_previous;
}

// Touch handling is on by default, and the pressed list starts empty.
UIObject::UIObject() : m_clearPressed(false), m_touchEnabled(true), m_releasing(false)
{
}

UIObject::~UIObject()
{
}

// Opacity changes are ignored.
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
        // The pressed list is cleared lazily, on the first press after a release, so it can hold
        // several widgets pressed before any release.
        if (m_clearPressed)
        {
            m_pressed.clear();
            m_clearPressed = false;
        }
        m_pressed.push_back(sprite);
        CCLog("touch begin........... %s", sprite->getUIName().c_str());
        break;
    case kUITouchEnded:
        onPreTouchEndCompoment(sprite, touch, event);
        onTouchEndCompoment(sprite, touch, event);
        CCLog("touch ended........... %s", sprite->getUIName().c_str());
        m_clearPressed = true;
        // A release clicks only a widget pressed since the last clear. For example, press A, slide
        // away and release over B: B is not in the list, so nothing is clicked.
        if (std::find(m_pressed.begin(), m_pressed.end(), sprite) != m_pressed.end())
        {
            onClick(sprite, touch, event);
            CCLog("click........... %s", sprite->getUIName().c_str());
        }
        break;
    case kUITouchMoved:
        onPreTouchMovedCompoment(sprite, touch, event);
        onTouchMovedCompoment(sprite, touch, event);
        break;
    case kUITouchCancelled:
        onPreTouchCancelledCompoment(sprite, touch, event);
        onTouchCancelledCompoment(sprite, touch, event);
        CCLog("touch cancelled........... %s", sprite->getUIName().c_str());
        break;
    default:
        break;
    }
}

void UIObject::reach(zuz1000::INS_UISprite* widget, int phase, CCTouch* touch, CCEvent* event)
{
    // In probe mode the taker is recorded and no hook runs.
    if (s_probe != nullptr)
        s_probe->push_back(UITouchTaker{this, dynamic_cast<CCNode*>(widget)});
    else
        onTouch(widget, phase, touch, event);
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
    // Probing walks the tree without calling the phase hooks.
    if (s_probe != nullptr)
        return dispatchUIEvent(this, touch, event, phase);
    // A hook may remove this object (delayRelease keeps it alive until later frames).
    switch (phase)
    {
    case kUITouchBegan: onTouchBeginCompoment(touch, event); break;
    case kUITouchEnded: onTouchEndCompoment(touch, event); break;
    case kUITouchMoved: onTouchMovedCompoment(touch, event); break;
    case kUITouchCancelled: onTouchCancelledCompoment(touch, event); break;
    // Phases other than the four known ones are not dispatched.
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
    // Hooks may add or remove children: walk a retained snapshot, top-most first.
    NodeSnapshot snapshot(node);
    const std::vector<CCNode*>& children = snapshot.children();
    // The first child that takes the touch ends the walk with true. A stop raised by a container
    // ends it with false, and the siblings after it are never tried.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
    {
        bool stop = false;
        if (dispatchToChild(*it, touch, event, phase, stop))
            return true;
        if (stop)
            return false;
    }
    return false;
}

bool UIObject::dispatchToChild(CCNode* child, CCTouch* touch, CCEvent* event, int phase, bool& stop)
{
    // List cells react through their table's cell-touched callback.
    if (!child->isVisible() || dynamic_cast<INS_TableViewCell*>(child) != nullptr)
        return false;
    INS_UISprite* widget = dynamic_cast<INS_UISprite*>(child);
    if (widget == nullptr)
    {
        extension::CCScrollView* scroll = dynamic_cast<extension::CCScrollView*>(child);
        // A scroll view passes a touch to its contents only when the touch is inside its view
        // rectangle, so content scrolled out of view cannot be hit.
        if (scroll != nullptr && !isTouchInNodeside(child, touch))
            return false;
        return dispatchUIEvent(child, touch, event, phase);
    }

    if (INS_UIContainer* container = dynamic_cast<INS_UIContainer*>(child))
    {
        // The container's children are tried first. The container itself takes the touch only if
        // it is touchable and the touch lands on it.
        bool childTook = container->isTouchableChildren() && dispatchUIEvent(child, touch, event, phase);
        bool containerTakes = container->isTouchable() && isTouchInNodeside(child, touch);
        if (childTook && !containerTakes)
        {
            // A child was hit inside a container that does not take touches: the touch is
            // not taken, and nothing beside the container is tried.
            stop = true;
            return false;
        }
        // A touchable container under the finger takes the touch itself, even when one of its
        // children has already reached its hooks.
        if (containerTakes)
        {
            reach(widget, phase, touch, event);
            return true;
        }
    }

    INS_TableView* table = dynamic_cast<INS_TableView*>(child);
    // A release ends the table's gesture wherever the finger is.
    if (table != nullptr && phase == kUITouchEnded && table->isTouchBegan() && s_probe == nullptr)
        table->ccTouchEnded(touch, event);
    // A widget that is untouchable or missed declines, which leaves the touch to the siblings
    // after it.
    if (!widget->isTouchable() || !isTouchInNodeside(child, touch))
        return false;

    INS_Button* button = dynamic_cast<INS_Button*>(child);
    // A disabled button does not qualify here and falls through to the remaining checks.
    if ((button != nullptr && button->isEnabled()) || dynamic_cast<INS_TextInput*>(child) != nullptr ||
        dynamic_cast<INS_ControlButton*>(child) != nullptr)
    {
        reach(widget, phase, touch, event);
        return true;
    }
    if (INS_ScrollView* scroll = dynamic_cast<INS_ScrollView*>(child))
    {
        // The result of the inner walk is not used: the scroll view takes the touch even when its
        // contents took it too, so both react.
        dispatchUIEvent(scroll->getContainer(), touch, event, phase);
        if (s_probe != nullptr)
            s_probe->push_back(UITouchTaker{this, scroll});
        else if (phase == kUITouchBegan)
            scroll->setScrollAble(true);
        return true;
    }
    if (table != nullptr && s_probe != nullptr)
    {
        s_probe->push_back(UITouchTaker{this, table});
        return true;
    }
    if (table != nullptr)
    {
        switch (phase)
        {
        case kUITouchBegan: table->ccTouchBegan(touch, event); break;
        case kUITouchMoved: table->ccTouchMoved(touch, event); break;
        case kUITouchCancelled: table->ccTouchCancelled(touch, event); break;
        default: break;
        }
        // Releases were already forwarded above, before the hit test. Once the table is hit, every
        // phase counts as taken.
        return true;
    }
    return false;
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
    // A scroll view is tested against its position and view size, not its full content.
    if (scroll != nullptr)
        rect = CCRect(node->getPosition().x, node->getPosition().y, scroll->getViewSize().width,
                      scroll->getViewSize().height);
    else
        rect = node->boundingBox();
    // A node scaled to nothing has no area to hit.
    if (node->getScaleX() == 0.0f || node->getScaleY() == 0.0f)
        return false;
    // The bounding box includes the scale, and dividing by it gives back the unscaled size while
    // the origin stays put. For example, a node 100 wide at scale 2 has a box 200 wide and is
    // tested as 100 wide.
    rect.size.width /= node->getScaleX();
    rect.size.height /= node->getScaleY();
    return rect.containsPoint(point);
}

void UIObject::delayRelease()
{
    // A second call does nothing, so the object is retained and timed only once.
    if (m_releasing)
        return;
    m_releasing = true;
    // The retain keeps the object alive after removeFromParent drops the parent's reference, until
    // onDelayRelease releases it.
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
    // After the release, textures that no node uses any more are purged from the cache.
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
}
