/*
 * Declares CCLayer, a node that tracks touch settings and registers itself with the director's
 * touch dispatcher while running, and CCLayerRGBA, which keeps colour and opacity in two forms:
 * the real value set on the layer and the displayed value after combining with the parent. The
 * touch mode decides whether the layer registers as a standard delegate or a targeted one. The
 * touch callbacks are empty defaults for subclasses to override.
 */
#ifndef __CCLAYER_H__
#define __CCLAYER_H__

#include "CCNode.h"
#include "CCTouchDelegateProtocol.h"

NS_CC_BEGIN

typedef enum
{
    // Registers as a standard delegate with priority 0; m_nTouchPriority is ignored.
    kCCTouchesAllAtOnce,
    // Registers as a targeted delegate at m_nTouchPriority.
    kCCTouchesOneByOne,
} ccTouchesMode;

// A window-sized node that can receive touches. With touches enabled it registers with the
// director's touch dispatcher while running (registerWithTouchDispatcher, overridable;
// by default a standard delegate, or a targeted one in one-by-one mode).
class CCLayer : public CCNode, public CCTouchDelegate
{
public:
    CCLayer();
    virtual ~CCLayer();
    virtual bool init();
    static CCLayer* create(void);

    virtual void onEnter();
    virtual void onExit();
    virtual void onEnterTransitionDidFinish();

    // The default claims every touch by returning true.
    virtual bool ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent);
    virtual void ccTouchMoved(CCTouch* pTouch, CCEvent* pEvent);
    virtual void ccTouchEnded(CCTouch* pTouch, CCEvent* pEvent);
    virtual void ccTouchCancelled(CCTouch* pTouch, CCEvent* pEvent);

    virtual void ccTouchesBegan(CCSet* pTouches, CCEvent* pEvent);
    virtual void ccTouchesMoved(CCSet* pTouches, CCEvent* pEvent);
    virtual void ccTouchesEnded(CCSet* pTouches, CCEvent* pEvent);
    virtual void ccTouchesCancelled(CCSet* pTouches, CCEvent* pEvent);

    virtual void registerWithTouchDispatcher(void);

    virtual bool isTouchEnabled();
    virtual void setTouchEnabled(bool value);
    virtual void setTouchMode(ccTouchesMode mode);
    virtual int getTouchMode();
    virtual void setTouchPriority(int priority);
    virtual int getTouchPriority();

    // No accelerometer or keypad on the desktop; kept as flags.
    virtual bool isAccelerometerEnabled() { return m_bAccelerometerEnabled; }
    virtual void setAccelerometerEnabled(bool value) { m_bAccelerometerEnabled = value; }
    virtual bool isKeypadEnabled() { return m_bKeypadEnabled; }
    virtual void setKeypadEnabled(bool value) { m_bKeypadEnabled = value; }

protected:
    // Read in onEnter and onExit, so writing it directly instead of through setTouchEnabled leaves
    // the dispatcher unchanged until the next enter or exit.
    bool m_bTouchEnabled;
    bool m_bAccelerometerEnabled;
    bool m_bKeypadEnabled;

private:
    // Changing it through setTouchPriority re-registers an enabled layer.
    int m_nTouchPriority;
    ccTouchesMode m_eTouchMode;
};

// A layer with colour and opacity (the protocol of CCNodeRGBA).
class CCLayerRGBA : public CCLayer, public CCRGBAProtocol
{
public:
    CCLayerRGBA();
    virtual ~CCLayerRGBA();
    virtual bool init();
    static CCLayerRGBA* create(void);

    virtual GLubyte getOpacity();
    virtual GLubyte getDisplayedOpacity();
    virtual void setOpacity(GLubyte opacity);
    virtual void updateDisplayedOpacity(GLubyte parentOpacity);
    virtual bool isCascadeOpacityEnabled();
    virtual void setCascadeOpacityEnabled(bool cascadeOpacityEnabled);

    virtual const ccColor3B& getColor();
    virtual const ccColor3B& getDisplayedColor();
    virtual void setColor(const ccColor3B& color);
    virtual void updateDisplayedColor(const ccColor3B& parentColor);
    virtual bool isCascadeColorEnabled();
    virtual void setCascadeColorEnabled(bool cascadeColorEnabled);

    // Opacity is never folded into the RGB values; the setter ignores its argument.
    virtual void setOpacityModifyRGB(bool bValue) { CC_UNUSED_PARAM(bValue); }
    virtual bool isOpacityModifyRGB() { return false; }

protected:
    // Real values are what the setters store; displayed values are what CCLayerColor draws with,
    // after combining with the parent when cascading is on.
    GLubyte _displayedOpacity, _realOpacity;
    ccColor3B _displayedColor, _realColor;
    // Both start false, so by default a layer's colour and opacity affect only itself.
    bool _cascadeOpacityEnabled, _cascadeColorEnabled;
};

NS_CC_END

#endif
