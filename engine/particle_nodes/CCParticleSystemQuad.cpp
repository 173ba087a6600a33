/*
 * Keeps one vertex quad per allocated particle and fills it from the particles.
 * updateQuadWithParticle writes colour and corner positions into the quad at the base class's
 * current particle index. draw hands the first m_uParticleCount quads to ccDrawTexturedQuad with
 * the texture, shader and blend function. Texture coordinates are written to every quad at once by
 * initTexCoordsWithRect, which runs after allocation, after the array grows and whenever the
 * texture or display frame changes. m_pQuads is owned here and is replaced only after a new array
 * exists, so a failed allocation keeps the old quads.
 */
#include "CCParticleSystemQuad.h"

#include <cmath>
#include <new>

#include "CCDirector.h"
#include "CCSprite.h"
#include "CCShaderCache.h"
#include "CCSpriteFrame.h"
#include "CCTexture2D.h"
#include "ccGLStateCache.h"

namespace cocos2d {

namespace {
// Maps a colour component in 0..1 to a byte. For example, 0.5 becomes 127.5 before ccClampToByte
// turns it into a byte, and inputs outside the range are left to that helper.
GLubyte toByte(float v)
{
    return ccClampToByte(v * 255.0f);
}
} // namespace

CCParticleSystemQuad::CCParticleSystemQuad() {}

CCParticleSystemQuad::~CCParticleSystemQuad()
{
    delete[] m_pQuads;
}

CCParticleSystemQuad* CCParticleSystemQuad::create()
{
    CCParticleSystemQuad* p = new CCParticleSystemQuad();
    return ccAutoreleaseIfInit(p, p->init());
}

CCParticleSystemQuad* CCParticleSystemQuad::createWithTotalParticles(unsigned int number)
{
    CCParticleSystemQuad* p = new CCParticleSystemQuad();
    return ccAutoreleaseIfInit(p, p->initWithTotalParticles(number));
}

bool CCParticleSystemQuad::allocQuads(unsigned int n)
{
    // The array is value-initialised, so every quad starts zeroed. A request for zero quads still
    // allocates one. With nothrow, a failure gives null instead of throwing.
    ccV3F_C4B_T2F_Quad* quads = new (std::nothrow) ccV3F_C4B_T2F_Quad[n ? n : 1]();
    if (!quads) {
        CCLog("[CCParticleSystemQuad] cannot allocate %u quads", n);
        return false;
    }
    // The old array is freed only once the new one exists, so a failure leaves m_pQuads as it was.
    delete[] m_pQuads;
    m_pQuads = quads;
    return true;
}

bool CCParticleSystemQuad::initWithTotalParticles(unsigned int number)
{
    // After the base init, quads are allocated for number particles. Every quad gets texture
    // coordinates from a default 10 by 10 point rectangle until a texture is set.
    if (!CCParticleSystem::initWithTotalParticles(number)) return false;
    if (!allocQuads(number)) return false;
    initTexCoordsWithRect(CCRect(0, 0, 10, 10));
    setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor));
    return true;
}

void CCParticleSystemQuad::setTotalParticles(unsigned int n)
{
    // Only growth needs a new array. A smaller or equal count keeps the existing quads and just
    // tells the base class.
    if (n > m_uAllocatedParticles) {
        ccV3F_C4B_T2F_Quad* old = m_pQuads;
        // Nulled so that allocQuads's delete[] cannot free the old array. The old array is
        // restored if allocation fails and freed only after success.
        m_pQuads = nullptr;
        if (!allocQuads(n)) {
            m_pQuads = old;
            return;
        }
        delete[] old;
        // The new quads are zeroed, so texture coordinates are rebuilt for all of them, from the
        // texture's full size or the default rectangle.
        CCParticleSystem::setTotalParticles(n);
        if (m_pTexture) {
            CCSize s = m_pTexture->getContentSize();
            initTexCoordsWithRect(CCRect(0, 0, s.width, s.height));
        } else {
            initTexCoordsWithRect(CCRect(0, 0, 10, 10));
        }
        return;
    }
    CCParticleSystem::setTotalParticles(n);
}

// Converts the point rectangle to pixels with the content scale factor, then divides by the
// texture's pixel size. For example, scale 2 with rect 0,0,32,32 on a 128x128 texture gives a
// 64x64 pixel rect, so u and v run from 0 to 0.5. With no texture, the divisor is the unscaled
// point size.
void CCParticleSystemQuad::initTexCoordsWithRect(const CCRect& pointRect)
{
    const float scale = CC_CONTENT_SCALE_FACTOR();
    CCRect rect(pointRect.origin.x * scale, pointRect.origin.y * scale,
                pointRect.size.width * scale, pointRect.size.height * scale);
    float wide = pointRect.size.width;
    float high = pointRect.size.height;
    if (m_pTexture) {
        wide = static_cast<float>(m_pTexture->getPixelsWide());
        high = static_cast<float>(m_pTexture->getPixelsHigh());
    }
    // Guards the divisions below against a zero or negative size.
    if (wide <= 0 || high <= 0) return;
    // Image rows are stored top row first: v0 is the rectangle's top edge.
    const float left = rect.origin.x / wide;
    const float right = left + rect.size.width / wide;
    const float v0 = rect.origin.y / high;
    const float v1 = v0 + rect.size.height / high;
    for (unsigned int i = 0; i < m_uAllocatedParticles && m_pQuads; ++i) {
        m_pQuads[i].bl.texCoords = {left, v1};
        m_pQuads[i].br.texCoords = {right, v1};
        m_pQuads[i].tl.texCoords = {left, v0};
        m_pQuads[i].tr.texCoords = {right, v0};
    }
}

void CCParticleSystemQuad::setTextureWithRect(CCTexture2D* texture, const CCRect& rect)
{
    // The base texture is replaced only when either texture is null or their GL names differ. The
    // rectangle is reapplied in every case.
    if (!m_pTexture || !texture || texture->getName() != m_pTexture->getName())
        CCParticleSystem::setTexture(texture);
    initTexCoordsWithRect(rect);
}

void CCParticleSystemQuad::setTexture(CCTexture2D* texture)
{
    // A null texture falls back to the same 10 by 10 default rectangle.
    CCSize s = texture ? texture->getContentSize() : CCSize(10, 10);
    setTextureWithRect(texture, CCRect(0, 0, s.width, s.height));
}

void CCParticleSystemQuad::setDisplayFrame(CCSpriteFrame* frame)
{
    if (!frame) return;
    setTextureWithRect(frame->getTexture(), frame->getRect());
}

void CCParticleSystemQuad::updateQuadWithParticle(tCCParticle* p, const CCPoint& newPosition, float)
{
    // Writes into the slot at m_uParticleIdx. It does nothing when there are no quads or the index
    // is past the allocated count.
    if (!m_pQuads || m_uParticleIdx >= m_uAllocatedParticles) return;
    ccV3F_C4B_T2F_Quad& quad = m_pQuads[m_uParticleIdx];
    ccColor4B color;
    // In premultiplied mode each of r, g and b is multiplied by alpha. For example, r=1 and a=0.5
    // store 127.5 for both red and alpha before the byte clamp.
    if (m_bOpacityModifyRGB)
        color = {toByte(p->color.r * p->color.a), toByte(p->color.g * p->color.a),
                 toByte(p->color.b * p->color.a), toByte(p->color.a)};
    else
        color = {toByte(p->color.r), toByte(p->color.g), toByte(p->color.b), toByte(p->color.a)};
    quad.bl.colors = color;
    quad.br.colors = color;
    quad.tl.colors = color;
    quad.tr.colors = color;

    // The quad is a square of side p->size centred on newPosition.
    const float half = p->size / 2;
    if (p->rotation != 0.0f) {
        const float x1 = -half, y1 = -half, x2 = half, y2 = half;
        const float x = newPosition.x, y = newPosition.y;
        // The angle is negated, so a positive rotation turns the quad clockwise. For example, at
        // 90 degrees with half=1, cr=0 and sr=-1, so bl at (-1,-1) moves to (-1,1) relative to the
        // centre.
        const float r = -CC_DEGREES_TO_RADIANS(p->rotation);
        const float cr = std::cos(r), sr = std::sin(r);
        quad.bl.vertices = {x1 * cr - y1 * sr + x, x1 * sr + y1 * cr + y, 0};
        quad.br.vertices = {x2 * cr - y1 * sr + x, x2 * sr + y1 * cr + y, 0};
        quad.tr.vertices = {x2 * cr - y2 * sr + x, x2 * sr + y2 * cr + y, 0};
        quad.tl.vertices = {x1 * cr - y2 * sr + x, x1 * sr + y2 * cr + y, 0};
    } else {
        quad.bl.vertices = {newPosition.x - half, newPosition.y - half, 0};
        quad.br.vertices = {newPosition.x + half, newPosition.y - half, 0};
        quad.tl.vertices = {newPosition.x - half, newPosition.y + half, 0};
        quad.tr.vertices = {newPosition.x + half, newPosition.y + half, 0};
    }
}

// Needs no per-step work, because draw reads m_pQuads directly.
void CCParticleSystemQuad::postStep() {}

void CCParticleSystemQuad::draw()
{
    // Draws nothing without a GL context, a texture, quads or live particles.
    if (!ccGLHasContext() || !m_pTexture || !m_pQuads || m_uParticleCount == 0) return;
    CCGLProgram* program = getShaderProgram();
    if (!program) return;
    // Issues one draw call per live particle quad.
    for (unsigned int i = 0; i < m_uParticleCount; ++i)
        ccDrawTexturedQuad(m_pQuads[i], m_pTexture, program, m_tBlendFunc);
}

} // namespace cocos2d
