/*
 * Lets a finger drag a container node inside a fixed-size window. ccTouchBegan collects touches,
 * and a single held touch moves the container in ccTouchMoved. ccTouchEnded then schedules
 * deaccelerateScrolling, which keeps moving the container by a shrinking step and finally calls
 * relocateContainer to pull it back inside its bounds. Offsets are container positions ranging
 * from minContainerOffset (view size minus scaled content size) up to (0, 0); while bouncing with
 * over-scroll on, drags and glides may go a fifth of the view size past those ends, as stored by
 * updateInset. Offset changes report to the delegate, and visit wraps drawing in a scissor
 * rectangle so only the window's area shows.
 */
#include "CCScrollView.h"

#include <algorithm>
#include <cmath>

#include "CCEGLViewProtocol.h"
#include "CCRenderBatch.h"
#include "CCTouchDispatcher.h"
#include "ccGLStateCache.h"

namespace cocos2d {
namespace extension {

namespace {
// Each glide step keeps 95% of the previous step, so a 20-point step becomes 19, then 18.05, and
// so on until it falls to kDeaccelDist.
const float kDeaccelRate = 0.95f;
// A glide stops once the step on both axes is at most one point.
const float kDeaccelDist = 1.0f;
// Duration of animated offsets, including the pull-back at the end of a glide via
// relocateContainer(true).
const float kBounceDuration = 0.15f;
// Over-scroll margin as a fraction of the view size: a 200-point-high view may be pulled 40 points
// past either vertical end.
const float kInsetRatio = 0.2f;
const int kScrollTouchPriority = 1;

} // namespace

// Over-scroll starts switched on; the rest of the state comes from the member initialisers and
// initWithViewSize.
CCScrollView::CCScrollView() : m_bOverScroll(true) {}

CCScrollView::~CCScrollView()
{
    // Releases the references ccTouchBegan took for touches still held.
    for (CCTouch* t : m_pTouches) t->release();
    m_pTouches.clear();
}

CCScrollView* CCScrollView::create(CCSize size, CCNode* container)
{
    CCScrollView* v = new CCScrollView();
    return ccAutoreleaseIfInit(v, v->initWithViewSize(size, container));
}

CCScrollView* CCScrollView::create()
{
    CCScrollView* v = new CCScrollView();
    return ccAutoreleaseIfInit(v, v->init());
}

bool CCScrollView::init()
{
    // The default is a 200 by 200 view; initWithViewSize then creates its own container layer.
    return initWithViewSize(CCSize(200, 200), nullptr);
}

bool CCScrollView::initWithViewSize(CCSize size, CCNode* container)
{
    if (!CCLayer::init()) return false;
    m_pContainer = container;
    // Without a given container, a plain layer anchored at its bottom-left is made, so its
    // position equals its offset.
    if (!m_pContainer) {
        m_pContainer = CCLayer::create();
        m_pContainer->ignoreAnchorPointForPosition(false);
        m_pContainer->setAnchorPoint(CCPoint(0.0f, 0.0f));
    }
    setViewSize(size);
    setTouchEnabled(true);
    m_pDelegate = nullptr;
    m_bBounceable = true;
    m_bClippingToBounds = true;
    m_eDirection = kCCScrollViewDirectionBoth;
    // Offset (0, 0) puts the container's bottom-left corner at the view's bottom-left.
    m_pContainer->setPosition(CCPoint(0.0f, 0.0f));
    m_fTouchLength = 0.0f;
    // Added through CCLayer directly, so a caller-given container keeps the anchor it was given
    // instead of the one this class's addChild would set.
    CCLayer::addChild(m_pContainer);
    // With both zoom bounds at 1, setZoomScale clamps any requested scale to 1.
    m_fMinZoomScale = m_fMaxZoomScale = 1.0f;
    return true;
}

void CCScrollView::registerWithTouchDispatcher()
{
    // Priority 1, and false means touches this view claims are not swallowed, so other delegates
    // still receive them.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kScrollTouchPriority, false);
}

void CCScrollView::onExit()
{
    // The dispatcher forgets this view: the touches it holds will never end here.
    dropAllTouches();
    CCLayer::onExit();
}

void CCScrollView::setTouchEnabled(bool e)
{
    CCLayer::setTouchEnabled(e);
    // Disabling also forgets the held touches, so a gesture cut off by disabling leaves no touch
    // counted as held.
    if (!e) dropAllTouches();
}

void CCScrollView::dropAllTouches()
{
    for (CCTouch* t : m_pTouches) t->release();
    m_pTouches.clear();
    // m_bTouchMoved must be cleared here, because ccTouchBegan refuses every new touch while it is
    // set.
    m_bDragging = false;
    m_bTouchMoved = false;
}

bool CCScrollView::isNodeVisible(CCNode* node)
{
    const CCPoint offset = getContentOffset();
    const CCSize size = getViewSize();
    const float scale = getZoomScale();
    // The window in container coordinates: the offset is where the container's origin sits, so the
    // visible part starts at minus the offset divided by the scale. For example, offset (0, -300)
    // at scale 1 with a 200x200 view sees the rectangle (0, 300, 200, 200). boundingBox is in the
    // node's parent space, so this fits direct children of the container.
    CCRect viewRect(-offset.x / scale, -offset.y / scale, size.width / scale, size.height / scale);
    return viewRect.intersectsRect(node->boundingBox());
}

void CCScrollView::pause(CCObject*)
{
    // Pauses only the container's schedules and actions; the glide is scheduled on the view itself
    // and keeps running.
    m_pContainer->pauseSchedulerAndActions();
}

void CCScrollView::resume(CCObject*)
{
    m_pContainer->resumeSchedulerAndActions();
}

CCPoint CCScrollView::minContainerOffset()
{
    // Lowest offset per axis. A 200-high view over 500 of content at scale 1 gives -300; content
    // smaller than the view gives a positive value, which lies above maxContainerOffset.
    return CCPoint(m_tViewSize.width - m_pContainer->getContentSize().width * m_pContainer->getScaleX(),
                   m_tViewSize.height - m_pContainer->getContentSize().height * m_pContainer->getScaleY());
}

CCPoint CCScrollView::maxContainerOffset()
{
    return CCPoint(0.0f, 0.0f);
}

void CCScrollView::setContentOffset(CCPoint offset, bool animated)
{
    if (animated) {
        setContentOffsetInDuration(offset, kBounceDuration);
        return;
    }
    // Clamping happens only when over-scroll is not allowed; otherwise any offset is applied as
    // given.
    if (!(m_bBounceable && m_bOverScroll)) {
        const CCPoint minOffset = minContainerOffset();
        const CCPoint maxOffset = maxContainerOffset();
        // Content smaller than the view stays at its left and top edges.
        offset.x = std::min(std::max(offset.x, minOffset.x), maxOffset.x);
        offset.y = std::max(std::min(offset.y, maxOffset.y), minOffset.y);
    }
    m_pContainer->setPosition(offset);
    if (m_pDelegate) m_pDelegate->scrollViewDidScroll(this);
}

void CCScrollView::setContentOffsetInDuration(CCPoint offset, float dt)
{
    // A zero or negative duration cancels any running animation and jumps straight to the target,
    // clamped as in setContentOffset.
    if (dt <= 0.0f) {
        m_bAnimating = false;
        unschedule(schedule_selector(CCScrollView::performedAnimatedScroll));
        setContentOffset(offset, false);
        return;
    }
    // The animation starts from the current position, so calling again mid-animation continues
    // from wherever the container has reached.
    m_tAnimFrom = m_pContainer->getPosition();
    m_tAnimTo = offset;
    m_fAnimDuration = dt;
    m_fAnimElapsed = 0;
    m_bAnimating = true;
    schedule(schedule_selector(CCScrollView::performedAnimatedScroll));
}

void CCScrollView::performedAnimatedScroll(float dt)
{
    // A drag that starts meanwhile ends the animation and leaves the container where the finger
    // holds it.
    if (!m_bAnimating || m_bDragging) {
        stoppedAnimatedScroll();
        return;
    }
    m_fAnimElapsed += dt;
    // t is the fraction done, capped at 1. With a 0.15 s duration and 0.05 s frames, t goes 0.33,
    // 0.67, 1, and the third frame lands exactly on the target.
    float t = m_fAnimDuration > 0 ? std::min(1.0f, m_fAnimElapsed / m_fAnimDuration) : 1.0f;
    CCPoint p(m_tAnimFrom.x + (m_tAnimTo.x - m_tAnimFrom.x) * t,
              m_tAnimFrom.y + (m_tAnimTo.y - m_tAnimFrom.y) * t);
    // An animation moves the container without clamping, as the engine's move action does.
    m_pContainer->setPosition(p);
    if (m_pDelegate) m_pDelegate->scrollViewDidScroll(this);
    if (t >= 1.0f) stoppedAnimatedScroll();
}

void CCScrollView::stoppedAnimatedScroll()
{
    m_bAnimating = false;
    unschedule(schedule_selector(CCScrollView::performedAnimatedScroll));
}

CCPoint CCScrollView::getContentOffset()
{
    return m_pContainer->getPosition();
}

void CCScrollView::setZoomScale(float s)
{
    // An unchanged scale returns early, so no zoom callback or offset change happens.
    if (m_pContainer->getScale() == s) return;
    CCPoint center;
    // The zoom pivot is the view's centre in world space while no touch length is recorded;
    // otherwise it is the stored touch point.
    if (m_fTouchLength == 0.0f) {
        center = CCPoint(m_tViewSize.width * 0.5f, m_tViewSize.height * 0.5f);
        center = convertToWorldSpace(center);
    } else {
        center = m_tTouchPoint;
    }
    // The pivot is converted into container space before rescaling and back to world space after
    // it; the offset then shifts by the drift, so the pivot stays put on screen.
    CCPoint oldCenter = m_pContainer->convertToNodeSpace(center);
    m_pContainer->setScale(std::max(m_fMinZoomScale, std::min(m_fMaxZoomScale, s)));
    CCPoint newCenter = m_pContainer->convertToWorldSpace(oldCenter);
    CCPoint offset(center.x - newCenter.x, center.y - newCenter.y);
    if (m_pDelegate) m_pDelegate->scrollViewDidZoom(this);
    CCPoint pos = m_pContainer->getPosition();
    setContentOffset(CCPoint(pos.x + offset.x, pos.y + offset.y));
}

void CCScrollView::setZoomScale(float s, bool animated)
{
    (void)animated; // zooming is always immediate here
    setZoomScale(s);
}

float CCScrollView::getZoomScale()
{
    return m_pContainer->getScale();
}

void CCScrollView::setZoomScaleInDuration(float s, float dt)
{
    (void)dt;
    setZoomScale(s);
}

void CCScrollView::setViewSize(CCSize size)
{
    // Also written through CCLayer::setContentSize, because this class's own setContentSize
    // resizes the container instead.
    m_tViewSize = size;
    CCLayer::setContentSize(size);
}

void CCScrollView::setContainer(CCNode* container)
{
    // A null or unchanged container is ignored. The old container is removed with cleanup, which
    // stops its actions and schedules.
    if (!container || container == m_pContainer) return;
    if (m_pContainer) removeChild(m_pContainer, true);
    m_pContainer = container;
    m_pContainer->ignoreAnchorPointForPosition(false);
    m_pContainer->setAnchorPoint(CCPoint(0.0f, 0.0f));
    CCLayer::addChild(m_pContainer);
    setViewSize(m_tViewSize);
}

void CCScrollView::relocateContainer(bool animated)
{
    const CCPoint oldPoint = m_pContainer->getPosition();
    const CCPoint min = minContainerOffset();
    const CCPoint max = maxContainerOffset();
    float newX = oldPoint.x;
    float newY = oldPoint.y;
    if (m_eDirection == kCCScrollViewDirectionBoth || m_eDirection == kCCScrollViewDirectionHorizontal) {
        // Clamps only along the axes the view scrolls. With content narrower than the view, min.x
        // is above max.x, so x ends at 0 and the content sits at the left edge.
        newX = std::max(newX, min.x);
        newX = std::min(newX, max.x);
    }
    if (m_eDirection == kCCScrollViewDirectionBoth || m_eDirection == kCCScrollViewDirectionVertical) {
        // The order is reversed on y. For a 200-high view over 150 of content, min.y is 50, so y
        // ends at 50 and the content's top meets the view's top.
        newY = std::min(newY, max.y);
        newY = std::max(newY, min.y);
    }
    // Only an out-of-bounds container is moved, so an in-bounds one triggers no callback or
    // animation.
    if (newY != oldPoint.y || newX != oldPoint.x) setContentOffset(CCPoint(newX, newY), animated);
}

void CCScrollView::deaccelerateScrolling(float)
{
    // A new drag cancels the glide.
    if (m_bDragging) {
        unschedule(schedule_selector(CCScrollView::deaccelerateScrolling));
        return;
    }
    CCPoint pos = m_pContainer->getPosition();
    // m_tScrollDistance starts as the last drag step recorded by ccTouchMoved and becomes the
    // glide's per-frame step.
    pos.x += m_tScrollDistance.x;
    pos.y += m_tScrollDistance.y;
    m_pContainer->setPosition(pos);

    CCPoint maxInset, minInset;
    // While bouncing with over-scroll, the glide may run into the margins; otherwise it stops at
    // the real bounds.
    if (m_bBounceable && m_bOverScroll) {
        maxInset = m_fMaxInset;
        minInset = m_fMinInset;
    } else {
        maxInset = maxContainerOffset();
        minInset = minContainerOffset();
    }
    float newX = std::max(std::min(pos.x, maxInset.x), minInset.x);
    float newY = std::max(std::min(pos.y, maxInset.y), minInset.y);
    // The part of the step cut off by clamping is removed before decaying. For example, a
    // container at y 20 with step 30 and a max inset of 40 lands at 40, and the next step is (30 -
    // 10) * 0.95 = 19.
    m_tScrollDistance.x = (m_tScrollDistance.x - (pos.x - newX)) * kDeaccelRate;
    m_tScrollDistance.y = (m_tScrollDistance.y - (pos.y - newY)) * kDeaccelRate;
    setContentOffset(CCPoint(newX, newY));

    // Stops when the step is small or the container touches or passes a limit, then animates back
    // inside the real bounds.
    if ((std::fabs(m_tScrollDistance.x) <= kDeaccelDist && std::fabs(m_tScrollDistance.y) <= kDeaccelDist) ||
        newY > maxInset.y || newY < minInset.y || newX > maxInset.x || newX < minInset.x ||
        newX == maxInset.x || newX == minInset.x || newY == maxInset.y || newY == minInset.y) {
        unschedule(schedule_selector(CCScrollView::deaccelerateScrolling));
        relocateContainer(true);
    }
}

void CCScrollView::updateInset()
{
    if (!m_pContainer) return;
    const CCPoint max = maxContainerOffset();
    const CCPoint min = minContainerOffset();
    // For a 200x200 view over 200x500 content, the bounds are (0, -300) to (0, 0), so the insets
    // become (-40, -340) to (40, 40). The container must already be sized, since
    // minContainerOffset reads it.
    m_fMaxInset = CCPoint(max.x + m_tViewSize.width * kInsetRatio, max.y + m_tViewSize.height * kInsetRatio);
    m_fMinInset = CCPoint(min.x - m_tViewSize.width * kInsetRatio, min.y - m_tViewSize.height * kInsetRatio);
}

void CCScrollView::setContentSize(const CCSize& size)
{
    // Resizes the container, not this layer, and recomputes the over-scroll margins; before a
    // container exists, nothing happens.
    if (m_pContainer) {
        m_pContainer->setContentSize(size);
        updateInset();
    }
}

const CCSize& CCScrollView::getContentSize() const
{
    return m_pContainer ? m_pContainer->getContentSize() : CCLayer::getContentSize();
}

void CCScrollView::addChild(CCNode* child, int zOrder, int tag)
{
    // Every child gets anchor (0, 0) so its position is its bottom-left corner; only the container
    // itself is added to the layer.
    child->ignoreAnchorPointForPosition(false);
    child->setAnchorPoint(CCPoint(0.0f, 0.0f));
    if (m_pContainer != child) m_pContainer->addChild(child, zOrder, tag);
    else CCLayer::addChild(child, zOrder, tag);
}

void CCScrollView::addChild(CCNode* child, int zOrder)
{
    addChild(child, zOrder, child->getTag());
}

void CCScrollView::addChild(CCNode* child)
{
    addChild(child, child->getZOrder(), child->getTag());
}

CCRect CCScrollView::getViewRect()
{
    CCPoint screenPos = convertToWorldSpace(CCPointZero);
    float scaleX = getScaleX();
    float scaleY = getScaleY();
    // The scales of all ancestors are multiplied so the rectangle matches the on-screen size. For
    // example, a 200x100 view under a parent scaled 0.5 at world (10, 20) gives (10, 20, 100, 50).
    for (CCNode* p = getParent(); p; p = p->getParent()) {
        scaleX *= p->getScaleX();
        scaleY *= p->getScaleY();
    }
    // A negative scale flips the rectangle to the other side of its origin.
    if (scaleX < 0.0f) {
        // For example, with scale -1 at world x 300 and width 200, the rectangle starts at x 100
        // with width 200.
        screenPos.x += m_tViewSize.width * scaleX;
        scaleX = -scaleX;
    }
    if (scaleY < 0.0f) {
        screenPos.y += m_tViewSize.height * scaleY;
        scaleY = -scaleY;
    }
    return CCRect(screenPos.x, screenPos.y, m_tViewSize.width * scaleX, m_tViewSize.height * scaleY);
}

void CCScrollView::beforeDraw()
{
    // Reset on each draw so afterDraw knows whether to restore an outer scissor or turn scissoring
    // off.
    m_bScissorRestored = false;
    if (!m_bClippingToBounds) return;
    CCEGLViewProtocol* view = CCDirector::sharedDirector()->getOpenGLView();
    if (!view) return;
    CCRect frame = getViewRect();
    // Quads queued before this view must be drawn under the old scissor state.
    CCRenderBatch::flush();
    // Inside an already clipped area, the scissor becomes the intersection and the outer rectangle
    // is saved for afterDraw. Frame (0, 0, 200, 200) with outer (100, 50, 300, 300) gives (100,
    // 50, 100, 150). Without overlap, the outer scissor is left as it is.
    if (view->isScissorEnabled()) {
        m_bScissorRestored = true;
        m_tParentScissorRect = view->getScissorRect();
        if (frame.intersectsRect(m_tParentScissorRect)) {
            float x = std::max(frame.getMinX(), m_tParentScissorRect.getMinX());
            float y = std::max(frame.getMinY(), m_tParentScissorRect.getMinY());
            float xx = std::min(frame.getMaxX(), m_tParentScissorRect.getMaxX());
            float yy = std::min(frame.getMaxY(), m_tParentScissorRect.getMaxY());
            view->setScissorInPoints(x, y, xx - x, yy - y);
        }
    } else {
        glEnable(GL_SCISSOR_TEST);
        view->setScissorInPoints(frame.origin.x, frame.origin.y, frame.size.width, frame.size.height);
    }
}

void CCScrollView::afterDraw()
{
    if (!m_bClippingToBounds) return;
    CCEGLViewProtocol* view = CCDirector::sharedDirector()->getOpenGLView();
    if (!view) return;
    // Draws the quads queued inside the view while the view's scissor still applies.
    CCRenderBatch::flush();
    if (m_bScissorRestored) {
        view->setScissorInPoints(m_tParentScissorRect.origin.x, m_tParentScissorRect.origin.y,
                                 m_tParentScissorRect.size.width, m_tParentScissorRect.size.height);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

void CCScrollView::visit()
{
    if (!isVisible()) return;
    // Without a GL context, the scissor calls are skipped and children are visited unclipped.
    if (!ccGLHasContext()) {
        CCLayer::visit();
        return;
    }
    beforeDraw();
    CCLayer::visit();
    afterDraw();
}

bool CCScrollView::touchIsHeld(CCTouch* t) const
{
    return std::find(m_pTouches.begin(), m_pTouches.end(), t) != m_pTouches.end();
}

void CCScrollView::dropTouch(CCTouch* t)
{
    auto it = std::find(m_pTouches.begin(), m_pTouches.end(), t);
    // Unknown touches are ignored, so each touch is released at most once.
    if (it == m_pTouches.end()) return;
    m_pTouches.erase(it);
    t->release();
}

bool CCScrollView::ccTouchBegan(CCTouch* touch, CCEvent*)
{
    if (!isVisible()) return false;
    CCRect frame = getViewRect();
    // Refuses a touch when three are already held, when the current gesture has already moved, or
    // when it lands outside the view's on-screen rectangle.
    if (m_pTouches.size() > 2 || m_bTouchMoved || !frame.containsPoint(touch->getLocation())) return false;
    // Each held touch is retained once; a repeated began for the same touch adds no second
    // reference.
    if (!touchIsHeld(touch)) {
        touch->retain();
        m_pTouches.push_back(touch);
    }
    // The first finger starts a drag: the touch point is kept in this layer's space and the
    // previous glide step is cleared.
    if (m_pTouches.size() == 1) {
        m_tTouchPoint = convertTouchToNodeSpace(touch);
        m_bTouchMoved = false;
        m_bDragging = true;
        m_tScrollDistance = CCPointZero;
        m_fTouchLength = 0.0f;
    } else if (m_pTouches.size() == 2) {
        // Two fingers: no dragging (zooming is not used by the game).
        m_bDragging = false;
    }
    return true;
}

void CCScrollView::ccTouchMoved(CCTouch* touch, CCEvent*)
{
    if (!isVisible() || !touchIsHeld(touch)) return;
    // Only a single-finger drag scrolls. A second finger turns m_bDragging off, and it stays off
    // until every finger is lifted.
    if (m_pTouches.size() != 1 || !m_bDragging) return;
    m_bTouchMoved = true;
    CCRect frame = getViewRect();
    CCPoint newPoint = convertTouchToNodeSpace(touch);
    CCPoint moveDistance(newPoint.x - m_tTouchPoint.x, newPoint.y - m_tTouchPoint.y);
    // The point is stored before the bounds check, so leaving the view and coming back does not
    // jump by the distance moved outside.
    m_tTouchPoint = newPoint;
    if (!frame.containsPoint(convertToWorldSpace(newPoint))) return;

    switch (m_eDirection) {
    case kCCScrollViewDirectionVertical: moveDistance.x = 0; break;
    case kCCScrollViewDirectionHorizontal: moveDistance.y = 0; break;
    case kCCScrollViewDirectionNone: moveDistance = CCPointZero; break;
    default: break;
    }
    CCPoint pos = m_pContainer->getPosition();
    pos.x += moveDistance.x;
    pos.y += moveDistance.y;
    m_pContainer->setPosition(pos);

    const CCPoint maxInset = m_fMaxInset;
    const CCPoint minInset = m_fMinInset;
    // Clamped to the over-scroll margins, and the step kept for the glide excludes what clamping
    // removed; setContentOffset then clamps to the real bounds when over-scroll is off.
    float newX = std::max(std::min(pos.x, maxInset.x), minInset.x);
    float newY = std::max(std::min(pos.y, maxInset.y), minInset.y);
    m_tScrollDistance = CCPoint(moveDistance.x - (pos.x - newX), moveDistance.y - (pos.y - newY));
    setContentOffset(CCPoint(newX, newY));
}

// A held touch is let go even when the view was hidden meanwhile; only the glide needs it shown.
void CCScrollView::ccTouchEnded(CCTouch* touch, CCEvent*)
{
    if (touchIsHeld(touch)) {
        // Scheduled before dropTouch because the single-touch check needs this touch still
        // counted.
        if (isVisible() && m_pTouches.size() == 1 && m_bTouchMoved)
            schedule(schedule_selector(CCScrollView::deaccelerateScrolling));
        dropTouch(touch);
    }
    // The flags reset only when the last touch is gone, and this also runs for an unknown touch
    // when none are held.
    if (m_pTouches.empty()) {
        m_bDragging = false;
        m_bTouchMoved = false;
    }
}

void CCScrollView::ccTouchCancelled(CCTouch* touch, CCEvent*)
{
    // A cancelled touch never starts a glide.
    dropTouch(touch);
    if (m_pTouches.empty()) {
        m_bDragging = false;
        m_bTouchMoved = false;
    }
}

} // namespace extension
} // namespace cocos2d
