/*
 * Maps between window pixels and design-resolution points, and turns platform touch events into
 * CCTouch objects for the director's touch dispatcher. setFrameSize and setDesignResolutionSize
 * feed applyPolicy, which derives the scale factors and the centred viewport. When this view is
 * the director's, they then have the director update its window size. Touches live in a file-wide
 * table of ten slots, reached through a map from platform id and shared by all views. Begin claims
 * a slot, move updates it, and end or cancel frees it; each dispatch receives only the touches
 * that changed.
 */
#include "CCEGLViewProtocol.h"
#include "CCDirector.h"
#include "CCTouchDispatcher.h"
#include "CCTouch.h"
#include "CCSet.h"

#include <algorithm>
#include <cmath>
#include <map>

NS_CC_BEGIN

namespace {
const int kMaxTouches = 10;
// Each occupied slot holds one reference to its touch, released when the touch ends or on reset.
CCTouch* s_touches[kMaxTouches] = {nullptr};
std::map<int, int> s_touchIdToSlot;

int freeSlot()
{
    // Returns the lowest free slot, or -1 when all slots are taken.
    for (int i = 0; i < kMaxTouches; ++i)
        if (!s_touches[i]) return i;
    return -1;
}
}

CCEGLViewProtocol::CCEGLViewProtocol()
    : m_fScaleX(1.0f), m_fScaleY(1.0f), m_eResolutionPolicy(kResolutionUnKnown), m_bDesignResolutionSet(false)
{
}

CCEGLViewProtocol::~CCEGLViewProtocol() {}

const CCSize& CCEGLViewProtocol::getFrameSize() const
{
    return m_obScreenSize;
}

void CCEGLViewProtocol::setFrameSize(float width, float height)
{
    m_obScreenSize = CCSize(width, height);
    // Until a design resolution is set, the design size follows the frame at scale 1.
    if (!m_bDesignResolutionSet) {
        m_obDesignResolutionSize = m_obScreenSize;
        m_obViewPortRect = CCRect(0, 0, width, height);
        m_fScaleX = m_fScaleY = 1.0f;
    } else {
        applyPolicy();
        // Fixed-width/height policies change the design size with the frame.
        CCDirector* director = CCDirector::sharedDirector();
        if (director->getOpenGLView() == this) director->updateWinSizeFromView();
    }
}

CCSize CCEGLViewProtocol::getVisibleSize() const
{
    // NoBorder crops, so the visible part is the screen divided by the scale. For example, design
    // 480x320 on a 960x720 screen scales by 2.25, leaving about 426.7x320 visible.
    if (m_eResolutionPolicy == kResolutionNoBorder)
        return CCSize(m_obScreenSize.width / m_fScaleX, m_obScreenSize.height / m_fScaleY);
    return m_obDesignResolutionSize;
}

CCPoint CCEGLViewProtocol::getVisibleOrigin() const
{
    if (m_eResolutionPolicy == kResolutionNoBorder)
        return CCPoint((m_obDesignResolutionSize.width - m_obScreenSize.width / m_fScaleX) / 2,
                       (m_obDesignResolutionSize.height - m_obScreenSize.height / m_fScaleY) / 2);
    return CCPointZero;
}

void CCEGLViewProtocol::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    // Rejects non-positive sizes and the unknown policy, keeping the previous settings.
    if (width <= 0.0f || height <= 0.0f || policy == kResolutionUnKnown) {
        CCLog("[CCEGLViewProtocol::setDesignResolutionSize] invalid size %gx%g or policy", width, height);
        return;
    }
    m_obDesignResolutionSize = CCSize(width, height);
    m_eResolutionPolicy = policy;
    m_bDesignResolutionSet = true;
    applyPolicy();
    CCDirector* director = CCDirector::sharedDirector();
    if (director->getOpenGLView() == this) director->updateWinSizeFromView();
}

void CCEGLViewProtocol::applyPolicy()
{
    // With no frame size yet, the scales stay unchanged until setFrameSize calls this again.
    if (m_obScreenSize.width <= 0 || m_obScreenSize.height <= 0) return;
    CCSize& design = m_obDesignResolutionSize;
    m_fScaleX = m_obScreenSize.width / design.width;
    m_fScaleY = m_obScreenSize.height / design.height;
    switch (m_eResolutionPolicy) {
    case kResolutionNoBorder: m_fScaleX = m_fScaleY = std::max(m_fScaleX, m_fScaleY); break;
    // ShowAll letterboxes. With the same numbers the scale is 2, giving a 960x640 viewport at (0,
    // 40).
    case kResolutionShowAll: m_fScaleX = m_fScaleY = std::min(m_fScaleX, m_fScaleY); break;
    case kResolutionFixedHeight:
        m_fScaleX = m_fScaleY;
        // Changes the design size in place through the reference. For example, design 480x320 on a
        // 1136x640 screen scales by 2 and becomes 568 wide.
        design.width = ceilf(m_obScreenSize.width / m_fScaleX);
        break;
    case kResolutionFixedWidth:
        m_fScaleY = m_fScaleX;
        design.height = ceilf(m_obScreenSize.height / m_fScaleY);
        break;
    default: break;
    }
    float vpW = design.width * m_fScaleX;
    float vpH = design.height * m_fScaleY;
    // Centres the viewport on the screen. Under NoBorder its origin can be negative.
    m_obViewPortRect = CCRect((m_obScreenSize.width - vpW) / 2, (m_obScreenSize.height - vpH) / 2, vpW, vpH);
}

const CCSize& CCEGLViewProtocol::getDesignResolutionSize() const
{
    return m_obDesignResolutionSize;
}

void CCEGLViewProtocol::setViewPortInPoints(float x, float y, float w, float h)
{
    if (!isOpenGLReady()) return;
    // Converts points to pixels and adds the viewport offset. It does nothing until OpenGL is
    // ready.
    glViewport((GLint)(x * m_fScaleX + m_obViewPortRect.origin.x), (GLint)(y * m_fScaleY + m_obViewPortRect.origin.y),
               (GLsizei)(w * m_fScaleX), (GLsizei)(h * m_fScaleY));
}

void CCEGLViewProtocol::setScissorInPoints(float x, float y, float w, float h)
{
    // The rectangle is only stored, and isScissorEnabled reports false.
    m_obScissorRect = CCRect(x, y, w, h);
}

bool CCEGLViewProtocol::isScissorEnabled()
{
    return false;
}

CCRect CCEGLViewProtocol::getScissorRect()
{
    return m_obScissorRect;
}

void CCEGLViewProtocol::setViewName(const char* pszViewName)
{
    m_szViewName = pszViewName ? pszViewName : "";
}

const char* CCEGLViewProtocol::getViewName()
{
    return m_szViewName.c_str();
}

const CCRect& CCEGLViewProtocol::getViewPortRect() const
{
    return m_obViewPortRect;
}

float CCEGLViewProtocol::getScaleX() const
{
    return m_fScaleX;
}

float CCEGLViewProtocol::getScaleY() const
{
    return m_fScaleY;
}

void CCEGLViewProtocol::resetTouches()
{
    for (int i = 0; i < kMaxTouches; ++i) CC_SAFE_RELEASE_NULL(s_touches[i]);
    s_touchIdToSlot.clear();
}

void CCEGLViewProtocol::placeTouch(CCTouch* touch, int slot, float x, float y) const
{
    // Inverts the viewport mapping. Pixel x 100 with origin 0 and scale 2 becomes 50. The touch id
    // given to the dispatcher is the slot index.
    touch->setTouchInfo(slot, (x - m_obViewPortRect.origin.x) / m_fScaleX, (y - m_obViewPortRect.origin.y) / m_fScaleY);
}

void CCEGLViewProtocol::handleTouchesBegin(int num, int ids[], float xs[], float ys[])
{
    CCSet set;
    for (int i = 0; i < num; ++i) {
        // A second begin for an id already down is ignored.
        if (s_touchIdToSlot.count(ids[i])) continue; // already down
        int slot = freeSlot();
        if (slot < 0) {
            CCLog("[CCEGLViewProtocol::handleTouchesBegin] too many touches; ignored");
            continue;
        }
        CCTouch* t = new CCTouch();
        s_touches[slot] = t;
        placeTouch(t, slot, xs[i], ys[i]);
        s_touchIdToSlot[ids[i]] = slot;
        set.addObject(t);
    }
    // Nothing is dispatched when no new touch was placed.
    if (set.count() == 0) return;
    CCEvent event;
    CCDirector::sharedDirector()->getTouchDispatcher()->touchesBegan(&set, &event);
}

void CCEGLViewProtocol::handleTouchesMove(int num, int ids[], float xs[], float ys[])
{
    CCSet set;
    for (int i = 0; i < num; ++i) {
        auto it = s_touchIdToSlot.find(ids[i]);
        // Ids with no touch down are dropped.
        if (it == s_touchIdToSlot.end()) continue;
        CCTouch* t = s_touches[it->second];
        placeTouch(t, it->second, xs[i], ys[i]);
        set.addObject(t);
    }
    if (set.count() == 0) return;
    CCEvent event;
    CCDirector::sharedDirector()->getTouchDispatcher()->touchesMoved(&set, &event);
}

void CCEGLViewProtocol::handleTouchesOfEndOrCancel(int eventType, int num, int ids[], float xs[], float ys[])
{
    CCSet set;
    for (int i = 0; i < num; ++i) {
        auto it = s_touchIdToSlot.find(ids[i]);
        if (it == s_touchIdToSlot.end()) continue;
        int slot = it->second;
        CCTouch* t = s_touches[slot];
        placeTouch(t, slot, xs[i], ys[i]);
        set.addObject(t);
        // The set keeps the touch alive through the dispatch.
        t->release();
        // The slot and id are freed before dispatch, so a new touch can reuse them.
        s_touches[slot] = nullptr;
        s_touchIdToSlot.erase(it);
    }
    if (set.count() == 0) return;
    CCEvent event;
    CCTouchDispatcher* d = CCDirector::sharedDirector()->getTouchDispatcher();
    // eventType selects between the ended and cancelled dispatch.
    if (eventType == CCTOUCHENDED) d->touchesEnded(&set, &event);
    else d->touchesCancelled(&set, &event);
}

void CCEGLViewProtocol::handleTouchesEnd(int num, int ids[], float xs[], float ys[])
{
    handleTouchesOfEndOrCancel(CCTOUCHENDED, num, ids, xs, ys);
}

void CCEGLViewProtocol::handleTouchesCancel(int num, int ids[], float xs[], float ys[])
{
    handleTouchesOfEndOrCancel(CCTOUCHCANCELLED, num, ids, xs, ys);
}

NS_CC_END
