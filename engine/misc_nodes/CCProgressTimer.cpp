/*
 * Shows part of a sprite as progress, either as a growing bar or as a radial sweep. Each setter
 * that changes the shape calls updateProgress, which turns the percentage, type, direction,
 * midpoint and bar change rate into a list of points in the sprite's unit square. draw maps each
 * point to a vertex and a texture coordinate by interpolating between the bottom-left and
 * top-right corners of the sprite's quad, and draws a strip for bars or a fan for radial. Colour
 * and opacity are forwarded to the sprite.
 */
#include "CCProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "CCGLProgram.h"
#include "CCShaderCache.h"
#include "CCSprite.h"
#include "CCTexture2D.h"
#include "ccGLStateCache.h"

namespace cocos2d {

namespace {

// Angle of a direction, clockwise from straight up, in [0, 2π).
float clockAngle(float dx, float dy)
{
    // Arguments are swapped against the usual atan2(y, x), so the angle runs clockwise from 12
    // o'clock: dx 1, dy 0 gives π/2; dx −1, dy 0 gives −π/2, raised to 3π/2.
    float a = std::atan2(dx, dy);
    if (a < 0)
        a += 2.0f * (float)M_PI;
    return a;
}

// Where a ray from mid at clockwise angle a leaves the unit square.
CCPoint boundaryHit(const CCPoint& mid, float a)
{
    float dx = std::sin(a), dy = std::cos(a);
    float t = 1e9f;
    // The epsilon ignores axes whose component is rounding noise, such as sin(π); of the remaining
    // edges the nearest along the ray wins. From mid (0.5,0.5), angle 0 gives t 0.5 and (0.5,1);
    // angle π/4 gives (1,1).
    if (dx > 1e-6f)
        t = std::min(t, (1 - mid.x) / dx);
    if (dx < -1e-6f)
        t = std::min(t, -mid.x / dx);
    if (dy > 1e-6f)
        t = std::min(t, (1 - mid.y) / dy);
    if (dy < -1e-6f)
        t = std::min(t, -mid.y / dy);
    // With no usable direction t keeps its start value and the midpoint itself is returned.
    if (t > 1e8f)
        t = 0;
    return CCPoint(mid.x + dx * t, mid.y + dy * t);
}

} // namespace

CCProgressTimer* CCProgressTimer::create(CCSprite* sp)
{
    CCProgressTimer* p = new CCProgressTimer();
    return ccAutoreleaseIfInit(p, p->initWithSprite(sp));
}

CCProgressTimer::CCProgressTimer() {}

CCProgressTimer::~CCProgressTimer()
{
    // Releases the sprite held through setSprite.
    if (m_pSprite)
        m_pSprite->release();
}

bool CCProgressTimer::initWithSprite(CCSprite* sp)
{
    if (!CCNodeRGBA::init())
        return false;
    m_fPercentage = 0;
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_eType = kCCProgressTimerTypeRadial;
    m_bReverseDirection = false;
    m_tMidpoint = CCPoint(0.5f, 0.5f);
    m_tBarChangeRate = CCPoint(1, 1);
    setSprite(sp);
    setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor));
    return true;
}

void CCProgressTimer::setSprite(CCSprite* sprite)
{
    if (sprite == m_pSprite)
        return;
    ccSetRetained(m_pSprite, sprite);
    // The timer takes the sprite's size, so its own content box matches the sprite.
    if (m_pSprite)
        setContentSize(m_pSprite->getContentSize());
    updateProgress();
}

void CCProgressTimer::setType(CCProgressTimerType type)
{
    if (type != m_eType) {
        m_eType = type;
        updateProgress();
    }
}

void CCProgressTimer::setPercentage(float percentage)
{
    // Clamped to 0–100, e.g. 150 becomes 100; an unchanged value skips the rebuild.
    percentage = std::max(0.0f, std::min(100.0f, percentage));
    if (percentage != m_fPercentage) {
        m_fPercentage = percentage;
        updateProgress();
    }
}

void CCProgressTimer::setReverseDirection(bool reverse)
{
    if (reverse != m_bReverseDirection) {
        m_bReverseDirection = reverse;
        updateProgress();
    }
}

void CCProgressTimer::setMidpoint(CCPoint point)
{
    // Clamps each coordinate to 0–1 and rebuilds even when the value is unchanged.
    m_tMidpoint = CCPoint(std::max(0.0f, std::min(1.0f, point.x)), std::max(0.0f, std::min(1.0f, point.y)));
    updateProgress();
}

void CCProgressTimer::setAnchorPoint(const CCPoint& anchorPoint)
{
    CCNodeRGBA::setAnchorPoint(anchorPoint);
}

void CCProgressTimer::setColor(const ccColor3B& color)
{
    if (m_pSprite)
        m_pSprite->setColor(color);
}

const ccColor3B& CCProgressTimer::getColor()
{
    return m_pSprite ? m_pSprite->getColor() : CCNodeRGBA::getColor();
}

GLubyte CCProgressTimer::getOpacity()
{
    return m_pSprite ? m_pSprite->getOpacity() : CCNodeRGBA::getOpacity();
}

void CCProgressTimer::setOpacity(GLubyte opacity)
{
    if (m_pSprite)
        m_pSprite->setOpacity(opacity);
}

void CCProgressTimer::updateProgress()
{
    // Cleared first, so a missing sprite or zero percentage leaves no points and draw does
    // nothing.
    m_alphaPoints.clear();
    if (!m_pSprite)
        return;
    const float alpha = m_fPercentage / 100.0f;
    if (m_eType == kCCProgressTimerTypeBar) {
        // Half-extent of the bar on each axis: a change rate of 1 scales that axis with progress,
        // 0 keeps it full. E.g. rate (1,0) at 50% gives offset (0.25,0.5); with midpoint (0.5,0.5)
        // the bar spans x 0.25–0.75 and the full height.
        CCPoint offset((1.0f - m_tBarChangeRate.x + alpha * m_tBarChangeRate.x) * 0.5f,
                       (1.0f - m_tBarChangeRate.y + alpha * m_tBarChangeRate.y) * 0.5f);
        CCPoint mn(m_tMidpoint.x - offset.x, m_tMidpoint.y - offset.y);
        CCPoint mx(m_tMidpoint.x + offset.x, m_tMidpoint.y + offset.y);
        // Overflow on one side shifts the span to the other rather than shrinking it: midpoint x 0
        // with offset 0.25 gives −0.25 to 0.25, moved to 0 to 0.5.
        if (mn.x < 0) {
            mx.x += -mn.x;
            mn.x = 0;
        }
        if (mx.x > 1) {
            mn.x -= mx.x - 1;
            mx.x = 1;
        }
        if (mn.y < 0) {
            mx.y += -mn.y;
            mn.y = 0;
        }
        if (mx.y > 1) {
            mn.y -= mx.y - 1;
            mx.y = 1;
        }
        if (alpha <= 0)
            return;
        // Strip order: top-left, bottom-left, top-right, bottom-right.
        m_alphaPoints = { CCPoint(mn.x, mx.y), CCPoint(mn.x, mn.y), CCPoint(mx.x, mx.y), CCPoint(mx.x, mn.y) };
        return;
    }
    if (alpha <= 0)
        return;
    // Radial: fan around the midpoint from 12 o'clock, clockwise (anticlockwise when reversed).
    const float sweep = alpha * 2.0f * (float)M_PI;
    const CCPoint mid = m_tMidpoint;
    auto dirAngle = [&](float clockwise) { return m_bReverseDirection ? 2.0f * (float)M_PI - clockwise : clockwise; };
    m_alphaPoints.push_back(mid);
    m_alphaPoints.push_back(boundaryHit(mid, 0));
    std::vector<std::pair<float, CCPoint>> corners;
    const CCPoint cs[4] = { CCPoint(0, 0), CCPoint(1, 0), CCPoint(0, 1), CCPoint(1, 1) };
    for (const CCPoint& c : cs) {
        float dx = c.x - mid.x, dy = c.y - mid.y;
        // A corner that coincides with the midpoint has no direction and is skipped.
        if (std::fabs(dx) < 1e-6f && std::fabs(dy) < 1e-6f)
            continue;
        float a = clockAngle(dx, dy);
        // Reversed, angles are measured anticlockwise and a corner straight above stays at 0;
        // corners at 0 or at or past the sweep lie on or outside the fan's edges and are left to
        // the boundary points.
        float along = m_bReverseDirection ? (a == 0 ? 0 : 2.0f * (float)M_PI - a) : a;
        if (along > 0 && along < sweep)
            corners.emplace_back(along, c);
    }
    std::sort(corners.begin(), corners.end(),
              [](const std::pair<float, CCPoint>& l, const std::pair<float, CCPoint>& r) { return l.first < r.first; });
    for (const auto& c : corners)
        m_alphaPoints.push_back(c.second);
    // E.g. midpoint (0.5,0.5) at 25%: sweep π/2, corner (1,1) at π/4 is kept and (1,0) at 3π/4 is
    // not, giving mid, (0.5,1), (1,1), (1,0.5). At 100% the end angle is 2π, which lands on the
    // top point again and closes the fan.
    m_alphaPoints.push_back(boundaryHit(mid, dirAngle(sweep)));
}

ccTex2F CCProgressTimer::textureCoordFromAlphaPoint(CCPoint alpha)
{
    const ccV3F_C4B_T2F_Quad& quad = m_pSprite->getQuad();
    CCPoint mn(quad.bl.texCoords.u, quad.bl.texCoords.v);
    CCPoint mx(quad.tr.texCoords.u, quad.tr.texCoords.v);
    // A rotated texture rect has its axes swapped in the texture, so the point's x and y are
    // swapped before interpolating.
    if (m_pSprite->isTextureRectRotated())
        std::swap(alpha.x, alpha.y);
    // Alpha (0,0) maps to the bottom-left texture coordinate and (1,1) to the top-right, linearly
    // in between.
    return tex2(mn.x * (1 - alpha.x) + mx.x * alpha.x, mn.y * (1 - alpha.y) + mx.y * alpha.y);
}

ccVertex2F CCProgressTimer::vertexFromAlphaPoint(CCPoint alpha)
{
    const ccV3F_C4B_T2F_Quad& quad = m_pSprite->getQuad();
    CCPoint mn(quad.bl.vertices.x, quad.bl.vertices.y);
    CCPoint mx(quad.tr.vertices.x, quad.tr.vertices.y);
    // Same interpolation on positions, so alpha (1,0.5) lands on the right edge halfway up the
    // sprite's quad.
    return vertex2(mn.x * (1 - alpha.x) + mx.x * alpha.x, mn.y * (1 - alpha.y) + mx.y * alpha.y);
}

void CCProgressTimer::draw()
{
    if (!m_pSprite || m_alphaPoints.empty() || !ccGLHasContext() || !m_pShaderProgram)
        return;
    CCTexture2D* tex = m_pSprite->getTexture();
    GLuint name = tex ? tex->getName() : 0;
    // Without a texture name there is nothing to sample, so nothing is drawn.
    if (!name)
        return;
    std::vector<ccV2F_C4B_T2F> verts;
    // Taken from the sprite, to which setColor and setOpacity forward, and used for every vertex.
    const ccColor4B colour = m_pSprite->getQuad().tl.colors;
    for (const CCPoint& a : m_alphaPoints) {
        ccV2F_C4B_T2F v;
        v.vertices = vertexFromAlphaPoint(a);
        v.texCoords = textureCoordFromAlphaPoint(a);
        v.colors = colour;
        verts.push_back(v);
    }
    ccBlendFunc blend = m_pSprite->getBlendFunc();
    m_pShaderProgram->use();
    m_pShaderProgram->setUniformsForBuiltins();
    ccGLBlendFunc(blend.src, blend.dst);
    ccGLBindTexture2D(name);
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_PosColorTex);
    // Array buffer 0 makes the pointers below read from verts in client memory; verts stays alive
    // as a local until glDrawArrays has run.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    const char* base = reinterpret_cast<const char*>(verts.data());
    const GLsizei stride = sizeof(ccV2F_C4B_T2F);
    glVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(ccV2F_C4B_T2F, vertices));
    glVertexAttribPointer(kCCVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          base + offsetof(ccV2F_C4B_T2F, colors));
    glVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(ccV2F_C4B_T2F, texCoords));
    // Bar points are in strip order, four vertices making two triangles; radial points form a fan
    // around the midpoint.
    glDrawArrays(m_eType == kCCProgressTimerTypeBar ? GL_TRIANGLE_STRIP : GL_TRIANGLE_FAN, 0, (GLsizei)verts.size());
    ccGLCountDrawCall();
}

} // namespace cocos2d
