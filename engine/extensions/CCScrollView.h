// A layer that shows a window (the view) onto a larger container and lets the
// finger drag it, with bounce, deceleration and scissor clipping.
#ifndef KAV_CC_SCROLL_VIEW_H
#define KAV_CC_SCROLL_VIEW_H

#include <vector>

#include "CCDirector.h"
#include "CCLayer.h"
#include "CCTouch.h"

namespace cocos2d {
namespace extension {

typedef enum {
    kCCScrollViewDirectionNone = -1,
    kCCScrollViewDirectionHorizontal = 0,
    kCCScrollViewDirectionVertical,
    kCCScrollViewDirectionBoth
} CCScrollViewDirection;

class CCScrollView;

class CCScrollViewDelegate {
public:
    virtual ~CCScrollViewDelegate() {}
    virtual void scrollViewDidScroll(CCScrollView* view) = 0;
    virtual void scrollViewDidZoom(CCScrollView* view) = 0;
};

class CCScrollView : public CCLayer {
public:
    CCScrollView();
    virtual ~CCScrollView();

    static CCScrollView* create(CCSize size, CCNode* container = nullptr);
    static CCScrollView* create();

    virtual bool init();
    bool initWithViewSize(CCSize size, CCNode* container = nullptr);
    virtual void registerWithTouchDispatcher();
    virtual void onExit();

    // Unanimated offsets are clamped to [minContainerOffset, (0, 0)] unless the
    // view is bounceable and the over-scroll switch is on.
    void setContentOffset(CCPoint offset, bool animated = false);
    CCPoint getContentOffset();
    void setContentOffsetInDuration(CCPoint offset, float dt);

    void setZoomScale(float s);
    void setZoomScale(float s, bool animated);
    float getZoomScale();
    void setZoomScaleInDuration(float s, float dt);

    CCPoint minContainerOffset();
    CCPoint maxContainerOffset();
    bool isNodeVisible(CCNode* node);
    void pause(CCObject* sender);
    void resume(CCObject* sender);

    bool isDragging() const { return m_bDragging; }
    bool isTouchMoved() const { return m_bTouchMoved; }
    bool isBounceable() const { return m_bBounceable; }
    void setBounceable(bool b) { m_bBounceable = b; }
    CCSize getViewSize() const { return m_tViewSize; }
    void setViewSize(CCSize size);
    CCNode* getContainer() { return m_pContainer; }
    void setContainer(CCNode* container);
    CCScrollViewDirection getDirection() const { return m_eDirection; }
    virtual void setDirection(CCScrollViewDirection d) { m_eDirection = d; }
    CCScrollViewDelegate* getDelegate() { return m_pDelegate; }
    void setDelegate(CCScrollViewDelegate* d) { m_pDelegate = d; }
    bool isClippingToBounds() const { return m_bClippingToBounds; }
    void setClippingToBounds(bool b) { m_bClippingToBounds = b; }
    bool isOverScroll() const { return m_bOverScroll; }
    void setOverScroll(bool b) { m_bOverScroll = b; }

    virtual bool ccTouchBegan(CCTouch* touch, CCEvent* event);
    virtual void ccTouchMoved(CCTouch* touch, CCEvent* event);
    virtual void ccTouchEnded(CCTouch* touch, CCEvent* event);
    virtual void ccTouchCancelled(CCTouch* touch, CCEvent* event);

    virtual void setContentSize(const CCSize& size);
    virtual const CCSize& getContentSize() const;
    void updateInset();

    virtual void addChild(CCNode* child, int zOrder, int tag);
    virtual void addChild(CCNode* child, int zOrder);
    virtual void addChild(CCNode* child);
    virtual void setTouchEnabled(bool e);
    virtual void visit();

    // Forgets every held touch and ends the gesture (for dispatchers that lose
    // touch ends); with no touch held the drag flags are cleared too.
    void dropAllTouches();
    size_t getHeldTouchCount() const { return m_pTouches.size(); }

    // The view's rectangle in world coordinates.
    CCRect getViewRect();

    // Scheduled while the view glides after a drag.
    void deaccelerateScrolling(float dt);
    // Scheduled while an animated offset change runs.
    void performedAnimatedScroll(float dt);

    // Lets a bouncing view go past its ends; true after construction.
    bool m_bOverScroll;

protected:
    void relocateContainer(bool animated);
    void stoppedAnimatedScroll();
    void beforeDraw();
    void afterDraw();
    bool touchIsHeld(CCTouch* t) const;
    void dropTouch(CCTouch* t);

    float m_fZoomScale = 1.0f;
    float m_fMinZoomScale = 1.0f;
    float m_fMaxZoomScale = 1.0f;
    CCScrollViewDelegate* m_pDelegate = nullptr;
    CCScrollViewDirection m_eDirection = kCCScrollViewDirectionBoth;
    bool m_bDragging = false;
    CCPoint m_tContentOffset;
    CCNode* m_pContainer = nullptr;
    bool m_bTouchMoved = false;
    CCPoint m_tScrollDistance;
    CCPoint m_tTouchPoint;
    float m_fTouchLength = 0;
    // Touches this view holds, in arrival order.
    std::vector<CCTouch*> m_pTouches;
    CCSize m_tViewSize;
    bool m_bBounceable = true;
    bool m_bClippingToBounds = true;
    CCPoint m_fMaxInset;
    CCPoint m_fMinInset;
    bool m_bScissorRestored = false;
    CCRect m_tParentScissorRect;

    // Animated offset change.
    bool m_bAnimating = false;
    CCPoint m_tAnimFrom;
    CCPoint m_tAnimTo;
    float m_fAnimDuration = 0;
    float m_fAnimElapsed = 0;
};

} // namespace extension
} // namespace cocos2d

#endif
