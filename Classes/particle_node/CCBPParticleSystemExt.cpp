/*
 * Extends the engine's quad particle system with sprite-sheet animation and anchored, optionally
 * rectangular particles. The texture rectangle, kept in pixels, is cut into splitX by splitY cells
 * whose origins splitTexture() lists row by row. Each particle steps through these cells, in order
 * or at random, every intervalTime. updateQuadWithParticle() lets the engine fill the quad first,
 * then rewrites its texture coordinates and corners. splitTexture() must run again whenever the
 * rectangle or a split changes, which the split setters and initTexCoordsWithRect() do.
 */
#include "CCBPParticleSystemExt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

NS_CC_BEGIN

namespace
{

float clamp01(float v)
{
    // NaN reads as 0.
    if (!(v > 0.0f))
        return 0.0f;
    return v < 1.0f ? v : 1.0f;
}

}

CCBPParticleSystemExt* CCBPParticleSystemExt::create()
{
    CCBPParticleSystemExt* system = new CCBPParticleSystemExt();
    return ccAutoreleaseIfInit(system, system->init());
}

// The defaults give one cell covering the whole texture, a centred anchor and an interval of 1.
CCBPParticleSystemExt::CCBPParticleSystemExt()
    : m_splitX(1), m_splitY(1), m_intervalTime(1.0f), m_randomFrameMode(false), m_useRectParticle(false),
      m_particleAnchor(0.5f, 0.5f), m_frameCount(1)
{
}

bool CCBPParticleSystemExt::acceptSplit(const char* which, int split)
{
    // Splits of at least 1 keep splitTexture() from dividing by zero and rand() % m_frameCount
    // from taking a modulo by zero. A refused value leaves the split and the cells as they were.
    if (split >= 1 && split <= kMaxSplit)
        return true;
    CCLog("[CCBPParticleSystemExt]%s %d refused: it must be 1 to %d", which, split, (int)kMaxSplit);
    return false;
}

void CCBPParticleSystemExt::setSplitX(int split)
{
    if (!acceptSplit("splitX", split))
        return;
    m_splitX = split;
    splitTexture();
}

void CCBPParticleSystemExt::setSplitY(int split)
{
    if (!acceptSplit("splitY", split))
        return;
    m_splitY = split;
    splitTexture();
}

void CCBPParticleSystemExt::setParticleAnthorPoint(CCPoint anchor)
{
    // Anchors outside 0..1 are clamped: (1.5, -2) becomes (1, 0).
    m_particleAnchor = CCPoint(clamp01(anchor.x), clamp01(anchor.y));
}

void CCBPParticleSystemExt::setKeyRatelife(int n, float rate)
{
    // n counts from 1 while getLifeStage takes a zero-based index; a null stage ends the call.
    sCCParticleLifeStage* stage = getLifeStage(n - 1);
    if (stage == nullptr)
        return;
    stage->keyRateLife = clamp01(rate);
    // A stage is enabled only for a rate strictly between 0 and 1, so 0, 1 and clamped values such
    // as 1.4 disable it.
    stage->enabled = stage->keyRateLife > 0.0f && stage->keyRateLife < 1.0f;
}

void CCBPParticleSystemExt::setActive(bool active)
{
    // Only a change acts, so asking for the current state neither restarts nor stops emission.
    if (isActive() == active)
        return;
    if (active)
        resetSystem();
    else
        stopSystem();
}

void CCBPParticleSystemExt::onEnter()
{
    CCParticleSystemQuad::onEnter();
}

void CCBPParticleSystemExt::onExit()
{
    // Emission stops whenever the node leaves the scene.
    stopSystem();
    CCParticleSystemQuad::onExit();
}

void CCBPParticleSystemExt::initTexCoordsWithRect(const CCRect& rect)
{
    CCParticleSystemQuad::initTexCoordsWithRect(rect);
    // The engine's rect is in points; scaling it gives pixels, matching the pixel sizes used below
    // when texture coordinates are computed. A 64x64 point rect at scale 2 becomes 128x128.
    const float scale = CC_CONTENT_SCALE_FACTOR();
    m_textureRect = CCRect(rect.origin.x * scale, rect.origin.y * scale, rect.size.width * scale,
                           rect.size.height * scale);
    splitTexture();
    setParticleAnthorPoint(m_particleAnchor);
}

void CCBPParticleSystemExt::splitTexture()
{
    m_frameCount = m_splitX * m_splitY;
    // A 128x64 rect split 4 by 2 gives 8 frames with 32x32 cells; cell 5 (row 1, column 1) has its
    // origin at (x+32, y+32).
    m_cellRect = CCRect(m_textureRect.origin.x, m_textureRect.origin.y, m_textureRect.size.width / m_splitX,
                        m_textureRect.size.height / m_splitY);
    m_cellOrigins.clear();
    m_cellOrigins.reserve(static_cast<size_t>(m_frameCount));
    for (int row = 0; row < m_splitY; ++row)
        for (int column = 0; column < m_splitX; ++column)
            m_cellOrigins.push_back(CCPoint(m_cellRect.origin.x + m_cellRect.size.width * column,
                                            m_cellRect.origin.y + m_cellRect.size.height * row));
}

void CCBPParticleSystemExt::updateQuadWithParticle(tCCParticle* p, const CCPoint& newPosition, float elapsed)
{
    // Cell: a new particle's timer is 0, so its first drawn cell is already the next one.
    p->frameTimer -= elapsed;
    // The frame advances once the timer drops below 0, then waits intervalTime again. In sequence
    // mode, frame 7 of 8 wraps to 0.
    if (p->frameTimer < 0.0f)
    {
        p->frameTimer = m_intervalTime;
        if (m_randomFrameMode)
            p->frameIndex = rand() % m_frameCount;
        else
            p->frameIndex = p->frameIndex < m_frameCount - 1 ? p->frameIndex + 1 : 0;
    }

    // The engine's quad gives the colour; the corners and cell are ours.
    CCParticleSystemQuad::updateQuadWithParticle(p, newPosition, elapsed);
    // Without quad storage, or with an index past the allocation, there is no quad to rewrite.
    if (!m_pQuads || m_uParticleIdx >= m_uAllocatedParticles)
        return;
    ccV3F_C4B_T2F_Quad& quad = m_pQuads[m_uParticleIdx];

    // Texture coordinates are set only without a batch node and for a frame that has a listed
    // cell; otherwise the engine's coordinates stay.
    if (m_pBatchNode == nullptr && p->frameIndex >= 0 && p->frameIndex < (int)m_cellOrigins.size())
    {
        float wide = m_textureRect.size.width;
        float high = m_textureRect.size.height;
        // The texture's pixel size is preferred to the rect, so the coordinates are fractions of
        // the whole texture.
        if (m_pTexture != nullptr)
        {
            wide = static_cast<float>(m_pTexture->getPixelsWide());
            high = static_cast<float>(m_pTexture->getPixelsHigh());
        }
        if (wide > 0.0f && high > 0.0f)
        {
            const CCPoint& o = m_cellOrigins[p->frameIndex];
            const float left = o.x / wide;
            const float top = o.y / high;
            const float right = left + m_cellRect.size.width / wide;
            const float bottom = top + m_cellRect.size.height / high;
            // A cell at origin (32, 32) in a 128x64 texture with 32x32 cells spans u 0.25 to 0.5
            // and v 0.5 to 1.
            quad.tl.texCoords = {left, top};
            quad.bl.texCoords = {left, bottom};
            quad.tr.texCoords = {right, top};
            quad.br.texCoords = {right, bottom};
        }
    }

    // Rect particles use their own width and height; the others are squares with side size.
    const float hw = (m_useRectParticle ? p->sizeX : p->size) * 0.5f;
    const float hh = (m_useRectParticle ? p->sizeY : p->size) * 0.5f;
    // The offset moves the centre so that the anchor point sits on the particle's position. Anchor
    // (0, 0) on a 20x10 particle shifts the centre by (10, 5), placing the bottom-left corner on
    // the position; anchor (0.5, 0.5) gives no shift.
    const CCPoint offset(hw * (1.0f - 2.0f * m_particleAnchor.x), hh * (1.0f - 2.0f * m_particleAnchor.y));
    // Unrotated particles skip the trigonometry.
    if (p->rotation == 0.0f)
    {
        const CCPoint c(newPosition.x + offset.x, newPosition.y + offset.y);
        quad.bl.vertices = {c.x - hw, c.y - hh, 0};
        quad.br.vertices = {c.x + hw, c.y - hh, 0};
        quad.tl.vertices = {c.x - hw, c.y + hh, 0};
        quad.tr.vertices = {c.x + hw, c.y + hh, 0};
        return;
    }
    const float a = p->rotation * -0.0174533f;
    const float cr = std::cos(a);
    const float sr = std::sin(a);
    // The anchor offset is rotated together with the corners, so the particle turns around its
    // anchor point rather than its centre.
    const CCPoint c(newPosition.x + offset.x * cr - offset.y * sr, newPosition.y + offset.x * sr + offset.y * cr);
    auto corner = [&](float dx, float dy) {
        return ccVertex3F{dx * cr - dy * sr + c.x, dx * sr + dy * cr + c.y, 0};
    };
    quad.bl.vertices = corner(-hw, -hh);
    quad.br.vertices = corner(hw, -hh);
    quad.tr.vertices = corner(hw, hh);
    quad.tl.vertices = corner(-hw, hh);
}

NS_CC_END
