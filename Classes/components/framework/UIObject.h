#ifndef KAV_UIOBJECT_H
#define KAV_UIOBJECT_H

#include "cocos2d.h"

#include <vector>

namespace zuz1000
{
class INS_UISprite;
}

// Touch phases, as passed to UIObject::onTouch and the layer dispatch.
enum UITouchPhase
{
    kUITouchBegan = 1,
    kUITouchEnded = 2,
    kUITouchMoved = 3,
    kUITouchCancelled = 4,
};

class UIObject;

// A widget (or list) that a touch reaches, and the object whose walk reached it.
struct UITouchTaker
{
    UIObject* object;
    cocos2d::CCNode* node;
};

// The touch-dispatching node of every screen and of the battle module. A touch phase that
// reaches an enabled object goes to its screen-level hook, then to the touched widgets of its
// tree (innermost first, then each enclosing touchable container).
class UIObject : public cocos2d::CCNodeRGBA
{
public:
    UIObject();
    virtual ~UIObject();

    // Opacity of a screen node itself never changes.
    virtual void setOpacity(GLubyte opacity) override;

    virtual void onTouch(zuz1000::INS_UISprite* sprite, int phase, cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    virtual void onClick(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    virtual void onTouchBeginCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    virtual void onTouchEndCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    virtual void onTouchMovedCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    virtual void onTouchCancelledCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    virtual void onPreTouchBeginCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    virtual void onPreTouchEndCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    virtual void onPreTouchMovedCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    virtual void onPreTouchCancelledCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    // Screen-level hooks: every phase that reaches an enabled object, widget hit or not.
    virtual void onTouchBeginCompoment(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    virtual void onTouchEndCompoment(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    virtual void onTouchMovedCompoment(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    virtual void onTouchCancelledCompoment(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);

    // Entry points of the layer dispatch; true when the touch was taken.
    bool touchBeginComponent(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    bool touchEndedComponent(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    bool touchMovedComponent(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    bool touchCancelledComponent(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);

    // Finds the touched widgets below node and calls their hooks.
    bool dispatchUIEvent(cocos2d::CCNode* node, cocos2d::CCTouch* touch, cocos2d::CCEvent* event, int phase);
    // Hit test in the parent's space with the node's unscaled size.
    bool isTouchInNodeside(cocos2d::CCNode* node, cocos2d::CCTouch* touch);

    // While a probe is set, a walk tells no hook and moves no list: each widget or list that a
    // real walk would hand the phase to is only added to the probe, in the same order.
    class Probe
    {
    public:
        explicit Probe(std::vector<UITouchTaker>& out);
        ~Probe();
        Probe(const Probe&) = delete;
        Probe& operator=(const Probe&) = delete;

    private:
        std::vector<UITouchTaker>* m_previous;
    };

    void setTouchEnabled(bool enabled) { m_touchEnabled = enabled; }
    bool isTouchEnabled() const { return m_touchEnabled; }

    // Takes the object off its parent now and frees it four logic frames later, then purges
    // the textures nothing uses any more. A second call does nothing.
    void delayRelease();
    void onDelayRelease(unsigned long long timerId);
    // True from delayRelease on: the object is leaving and takes no further work.
    bool isReleasing() const { return m_releasing; }

private:
    bool enterComponent(int phase, cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    bool dispatchToChild(cocos2d::CCNode* child, cocos2d::CCTouch* touch, cocos2d::CCEvent* event, int phase, bool& stop);
    // onTouch, or the probe's record of it.
    void reach(zuz1000::INS_UISprite* widget, int phase, cocos2d::CCTouch* touch, cocos2d::CCEvent* event);

    static std::vector<UITouchTaker>* s_probe;

    // Widgets that received a began phase since the last ended phase; compared, never used.
    std::vector<zuz1000::INS_UISprite*> m_pressed;
    bool m_clearPressed;
    bool m_touchEnabled;
    bool m_releasing;
};

#endif
