/*
 * Draws a frame as a nine-piece grid whose corners keep their size while the edges and centre
 * stretch. updateWithFrame stores the frame, cuts it into up to nine child sprites along the
 * clamped cap insets and records the four fixed edge sizes. updatePositions then scales and places
 * those sprites for the current content size, and every size change runs it. The cap-inset and
 * edge setters rebuild the pieces from the stored frame and then restore the previous size. Each
 * create function passes a new object and its init result to ccAutoreleaseIfInit through make.
 */
#include "CCScale9Sprite.h"

#include <algorithm>

#include "CCSpriteFrameCache.h"
#include "CCTextureCache.h"

namespace cocos2d {
namespace extension {

namespace {
enum { kTL, kT, kTR, kL, kC, kR, kBL, kB, kBR };

template <class T, class F>
T* make(F init)
{
    T* s = new T();
    return ccAutoreleaseIfInit(s, init(s));
}
} // namespace

CCScale9Sprite::CCScale9Sprite() {}

CCScale9Sprite::~CCScale9Sprite()
{
    // Pieces go first; the frame reference taken in updateWithFrame is released after them.
    clearPieces();
    if (m_frame) m_frame->release();
}

CCScale9Sprite* CCScale9Sprite::create()
{
    return make<CCScale9Sprite>([](CCScale9Sprite* s) { return s->init(); });
}

CCScale9Sprite* CCScale9Sprite::create(const char* file)
{
    return make<CCScale9Sprite>([file](CCScale9Sprite* s) { return s->initWithFile(file); });
}

CCScale9Sprite* CCScale9Sprite::create(const char* file, CCRect rect, CCRect capInsets)
{
    return make<CCScale9Sprite>([&](CCScale9Sprite* s) { return s->initWithFile(file, rect, capInsets); });
}

CCScale9Sprite* CCScale9Sprite::create(CCRect capInsets, const char* file)
{
    // CCRectZero as the rect makes initWithFile use the whole texture.
    return make<CCScale9Sprite>([&](CCScale9Sprite* s) { return s->initWithFile(file, CCRectZero, capInsets); });
}

CCScale9Sprite* CCScale9Sprite::createWithSpriteFrame(CCSpriteFrame* frame)
{
    return make<CCScale9Sprite>([frame](CCScale9Sprite* s) { return s->initWithSpriteFrame(frame); });
}

CCScale9Sprite* CCScale9Sprite::createWithSpriteFrame(CCSpriteFrame* frame, CCRect capInsets)
{
    return make<CCScale9Sprite>([&](CCScale9Sprite* s) { return s->initWithSpriteFrame(frame, capInsets); });
}

CCScale9Sprite* CCScale9Sprite::createWithSpriteFrameName(const char* name)
{
    return make<CCScale9Sprite>([name](CCScale9Sprite* s) { return s->initWithSpriteFrameName(name); });
}

CCScale9Sprite* CCScale9Sprite::createWithSpriteFrameName(const char* name, CCRect capInsets)
{
    return make<CCScale9Sprite>([&](CCScale9Sprite* s) { return s->initWithSpriteFrameName(name, capInsets); });
}

bool CCScale9Sprite::init()
{
    if (!CCNodeRGBA::init()) return false;
    // Anchors at the centre.
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    return true;
}

bool CCScale9Sprite::initWithFile(const char* file, CCRect rect, CCRect capInsets)
{
    if (!init()) return false;
    CCTexture2D* tex = file ? CCTextureCache::sharedTextureCache()->addImage(file) : nullptr;
    if (!tex) {
        CCLog("[CCScale9Sprite::initWithFile] cannot load %s", file ? file : "(null)");
        return false;
    }
    // An empty or negative rect means the whole texture.
    if (rect.size.width <= 0 || rect.size.height <= 0) {
        CCSize s = tex->getContentSize();
        rect = CCRect(0, 0, s.width, s.height);
    }
    return updateWithFrame(CCSpriteFrame::createWithTexture(tex, rect), capInsets);
}

bool CCScale9Sprite::initWithFile(const char* file)
{
    return initWithFile(file, CCRectZero, CCRectZero);
}

bool CCScale9Sprite::initWithSpriteFrame(CCSpriteFrame* frame, CCRect capInsets)
{
    if (!init()) return false;
    if (!frame) {
        CCLog("[CCScale9Sprite::initWithSpriteFrame] no sprite frame");
        return false;
    }
    return updateWithFrame(frame, capInsets);
}

bool CCScale9Sprite::initWithSpriteFrame(CCSpriteFrame* frame)
{
    return initWithSpriteFrame(frame, CCRectZero);
}

bool CCScale9Sprite::initWithSpriteFrameName(const char* name, CCRect capInsets)
{
    CCSpriteFrame* frame = name ? CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name) : nullptr;
    if (!frame) {
        CCLog("[CCScale9Sprite::initWithSpriteFrameName] no sprite frame %s", name ? name : "(null)");
        return false;
    }
    return initWithSpriteFrame(frame, capInsets);
}

bool CCScale9Sprite::initWithSpriteFrameName(const char* name)
{
    return initWithSpriteFrameName(name, CCRectZero);
}

bool CCScale9Sprite::setSpriteFrame(CCSpriteFrame* frame)
{
    CCSize size = getContentSize();
    if (!updateWithFrame(frame, m_capInsets)) return false;
    // Restores the size from before the change. A sprite that was never sized keeps the new
    // frame's original size, which updateWithFrame set.
    if (size.width > 0 && size.height > 0) setContentSize(size);
    return true;
}

CCScale9Sprite* CCScale9Sprite::resizableSpriteWithCapInsets(CCRect capInsets)
{
    // Without a frame the copy is an empty sprite.
    if (!m_frame) return create();
    return createWithSpriteFrame(m_frame, capInsets);
}

void CCScale9Sprite::clearPieces()
{
    for (CCSprite*& p : m_pieces) {
        if (!p) continue;
        // Detaches each piece, then releases the extra reference taken when it was built.
        p->removeFromParentAndCleanup(true);
        p->release();
        p = nullptr;
    }
}

bool CCScale9Sprite::updateWithFrame(CCSpriteFrame* frame, CCRect capInsets)
{
    // A missing frame or texture fails before any state is touched.
    if (!frame || !frame->getTexture()) return false;
    ccSetRetained(m_frame, frame);
    clearPieces();

    const CCRect rect = frame->getRect();
    m_originalSize = frame->getOriginalSize();
    // Falls back to the rect size when the frame reports no original size.
    if (m_originalSize.width <= 0 || m_originalSize.height <= 0) m_originalSize = rect.size;
    m_capInsets = capInsets;
    const float w = rect.size.width;
    const float h = rect.size.height;

    // No insets: the middle third stretches.
    CCRect inner = capInsets;
    // With no usable insets the middle third stretches; a 30x30 frame gives inner (10, 10, 10,
    // 10).
    if (inner.size.width <= 0 || inner.size.height <= 0) inner = CCRect(w / 3, h / 3, w / 3, h / 3);
    inner.origin.x = std::max(0.0f, std::min(inner.origin.x, w));
    inner.origin.y = std::max(0.0f, std::min(inner.origin.y, h));
    // Clamping keeps the inner rect inside the frame. With w 30, x 25 and width 10, the width
    // becomes 5 and the right inset 0.
    inner.size.width = std::max(0.0f, std::min(inner.size.width, w - inner.origin.x));
    inner.size.height = std::max(0.0f, std::min(inner.size.height, h - inner.origin.y));
    m_capInsetsInternal = inner;
    m_insetLeft = inner.origin.x;
    m_insetTop = inner.origin.y;
    m_insetRight = w - inner.origin.x - inner.size.width;
    m_insetBottom = h - inner.origin.y - inner.size.height;

    const float colX[3] = {0, inner.origin.x, inner.origin.x + inner.size.width};
    const float colW[3] = {inner.origin.x, inner.size.width, m_insetRight};
    // Rows here run down the texture from the top, while updatePositions places them from the
    // bottom up.
    const float rowY[3] = {0, inner.origin.y, inner.origin.y + inner.size.height}; // from the top
    const float rowH[3] = {inner.origin.y, inner.size.height, m_insetBottom};
    CCTexture2D* tex = frame->getTexture();
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            // An empty row or column leaves a null slot, which every later loop skips.
            if (colW[c] <= 0 || rowH[r] <= 0) continue;
            CCRect sub;
            if (frame->isRotated()) {
                // Stored turned clockwise in the atlas: upright x runs down the atlas' y.
                // A frame rect keeps its upright size, so only the origin moves.
                sub = CCRect(rect.origin.x + rect.size.height - rowY[r] - rowH[r], rect.origin.y + colX[c],
                             colW[c], rowH[r]);
            } else {
                sub = CCRect(rect.origin.x + colX[c], rect.origin.y + rowY[r], colW[c], rowH[r]);
            }
            // Each piece frame keeps the rotation flag, with zero offset and an original size
            // equal to its own size.
            CCSpriteFrame* pf = CCSpriteFrame::createWithTexture(tex, sub, frame->isRotated(), CCPointZero,
                                                                 CCSize(colW[c], rowH[r]));
            CCSprite* piece = pf ? CCSprite::createWithSpriteFrame(pf) : nullptr;
            if (!piece) continue;
            // This reference belongs to m_pieces, apart from the parent's child reference;
            // clearPieces releases it.
            piece->retain();
            piece->setAnchorPoint(CCPoint(0, 0));
            addChild(piece);
            m_pieces[r * 3 + c] = piece;
        }
    }
    // A rebuilt sprite starts at the frame's natural size; setSpriteFrame and setCapInsets restore
    // their own size afterwards.
    CCNodeRGBA::setContentSize(m_originalSize);
    updatePositions();
    // Reapplies this node's colour and opacity to the freshly built pieces.
    setColor(getColor());
    setOpacity(getOpacity());
    return true;
}

void CCScale9Sprite::updatePositions()
{
    if (!m_frame) return;
    const CCSize size = getContentSize();
    float left = m_insetLeft, right = m_insetRight;
    float top = m_insetTop, bottom = m_insetBottom;
    // Too small for the fixed edges: they shrink in proportion.
    if (left + right > size.width && left + right > 0) {
        float k = size.width / (left + right);
        left *= k;
        right *= k;
    }
    if (top + bottom > size.height && top + bottom > 0) {
        float k = size.height / (top + bottom);
        top *= k;
        bottom *= k;
    }
    const float midW = std::max(0.0f, size.width - left - right);
    const float midH = std::max(0.0f, size.height - top - bottom);
    const float colX[3] = {0, left, left + midW};
    const float colW[3] = {left, midW, right};
    // Node y runs up, so the bottom row sits at 0 and the top row above the middle.
    const float rowY[3] = {bottom + midH, bottom, 0}; // top row first
    const float rowH[3] = {top, midH, bottom};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            CCSprite* p = m_pieces[r * 3 + c];
            if (!p) continue;
            CCSize own = p->getContentSize();
            // Scale is the target size over the piece size; a 10-wide piece in an 80-wide middle
            // gets scaleX 8, and a zero-size piece gets 0.
            p->setScaleX(own.width > 0 ? colW[c] / own.width : 0);
            p->setScaleY(own.height > 0 ? rowH[r] / own.height : 0);
            p->setPosition(CCPoint(colX[c], rowY[r]));
        }
    }
}

void CCScale9Sprite::setContentSize(const CCSize& size)
{
    CCNodeRGBA::setContentSize(size);
    updatePositions();
}

void CCScale9Sprite::setPreferredSize(CCSize size)
{
    setContentSize(size);
    // The preferred size is stored after the resize.
    m_preferredSize = size;
}

void CCScale9Sprite::setCapInsets(CCRect capInsets)
{
    if (!m_frame) {
        // Without a frame the insets are only stored; setSpriteFrame passes them in when a frame
        // arrives.
        m_capInsets = capInsets;
        return;
    }
    CCSize size = getContentSize();
    updateWithFrame(m_frame, capInsets);
    setContentSize(size);
}

void CCScale9Sprite::setInsetLeft(float v)
{
    // Each edge setter rebuilds the whole grid through applyEdgeInsets.
    m_insetLeft = v;
    applyEdgeInsets();
}

void CCScale9Sprite::setInsetTop(float v)
{
    m_insetTop = v;
    applyEdgeInsets();
}

void CCScale9Sprite::setInsetRight(float v)
{
    m_insetRight = v;
    applyEdgeInsets();
}

void CCScale9Sprite::setInsetBottom(float v)
{
    m_insetBottom = v;
    applyEdgeInsets();
}

void CCScale9Sprite::applyEdgeInsets()
{
    // The grid is cut from the frame's rect, which a trimmed frame has smaller than its
    // original size.
    CCSize cut = m_frame ? m_frame->getRect().size : m_originalSize;
    // Edges 8 on a 30x30 cut give CCRect(8, 8, 14, 14). Edges whose sum is at least the cut size
    // give a non-positive inner size, which falls back to thirds. updateWithFrame then recomputes
    // all four edges from the clamped rect.
    setCapInsets(CCRect(m_insetLeft, m_insetTop, cut.width - m_insetLeft - m_insetRight,
                        cut.height - m_insetTop - m_insetBottom));
}

void CCScale9Sprite::setOpacity(GLubyte opacity)
{
    CCNodeRGBA::setOpacity(opacity);
    // The pieces are separate sprites, so opacity and colour must be pushed to each one.
    for (CCSprite* p : m_pieces)
        if (p) p->setOpacity(opacity);
}

void CCScale9Sprite::setColor(const ccColor3B& color)
{
    CCNodeRGBA::setColor(color);
    for (CCSprite* p : m_pieces)
        if (p) p->setColor(color);
}

void CCScale9Sprite::setOpacityModifyRGB(bool v)
{
    // The flag is kept in this node and passed to the pieces, not to the base class.
    m_opacityModifyRGB = v;
    for (CCSprite* p : m_pieces)
        if (p) p->setOpacityModifyRGB(v);
}

bool CCScale9Sprite::isOpacityModifyRGB()
{
    return m_opacityModifyRGB;
}

} // namespace extension
} // namespace cocos2d
