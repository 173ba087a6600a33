/*
 * Collects filled shapes as triangles in a client-side vertex array and draws them all with one
 * glDrawArrays call, through the position-color shader set in init. Each vertex holds two float
 * coordinates and four color bytes. drawDot, drawSegment and drawPolygon break their shapes into
 * triangles through addTriangle, and clear empties the array. Nothing reaches GL until draw runs.
 */
#include "CCDrawNode.h"

#include <cmath>
#include <cstddef>

#include "CCGLProgram.h"
#include "CCShaderCache.h"
#include "ccGLStateCache.h"

namespace cocos2d {

namespace {

// Maps a 0–1 channel to a byte and adds 0.5 so the result rounds: 1.0 gives 255 and 0.5 gives 128.
GLubyte toByte(float v)
{
    return ccClampToByte(v * 255.0f + 0.5f);
}

} // namespace

CCDrawNode::CCDrawNode()
{
    m_sBlendFunc.src = CC_BLEND_SRC;
    m_sBlendFunc.dst = CC_BLEND_DST;
}

CCDrawNode::~CCDrawNode() {}

bool CCDrawNode::init()
{
    if (!CCNode::init())
        return false;
    setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionColor));
    return true;
}

void CCDrawNode::addTriangle(const CCPoint& a, const CCPoint& b, const CCPoint& c, const ccColor4F& color)
{
    // The color is converted once and shared by all three vertices; only the position changes
    // between pushes.
    Vertex v = { 0, 0, toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a) };
    v.x = a.x;
    v.y = a.y;
    m_vertices.push_back(v);
    v.x = b.x;
    v.y = b.y;
    m_vertices.push_back(v);
    v.x = c.x;
    v.y = c.y;
    m_vertices.push_back(v);
}

void CCDrawNode::drawDot(const CCPoint& pos, float radius, const ccColor4F& color)
{
    // A fan of 16 wedges of 22.5 degrees each around pos, so every dot adds 16 triangles.
    const int segments = 16;
    for (int i = 0; i < segments; ++i) {
        float a0 = 2.0f * (float)M_PI * i / segments;
        float a1 = 2.0f * (float)M_PI * (i + 1) / segments;
        addTriangle(pos, CCPoint(pos.x + radius * std::cos(a0), pos.y + radius * std::sin(a0)),
                    CCPoint(pos.x + radius * std::cos(a1), pos.y + radius * std::sin(a1)), color);
    }
}

void CCDrawNode::drawSegment(const CCPoint& from, const CCPoint& to, float radius, const ccColor4F& color)
{
    float dx = to.x - from.x, dy = to.y - from.y;
    float len = std::sqrt(dx * dx + dy * dy);
    // A zero-length segment has no direction, so only its end dots (if any) are drawn.
    if (len > 0) {
        // The unit normal (-dy, dx) is scaled by radius. For example, from (0,0) to (10,0) with
        // radius 2 it gives (0, 2), so the corners are (0,2), (0,-2), (10,2) and (10,-2).
        float nx = -dy / len * radius, ny = dx / len * radius;
        CCPoint a(from.x + nx, from.y + ny), b(from.x - nx, from.y - ny);
        CCPoint c(to.x + nx, to.y + ny), d(to.x - nx, to.y - ny);
        addTriangle(a, b, c, color);
        addTriangle(b, d, c, color);
    }
    // Round ends are added only for radius above 1; thinner segments end square.
    if (radius > 1.0f) {
        drawDot(from, radius, color);
        drawDot(to, radius, color);
    }
}

void CCDrawNode::drawPolygon(CCPoint* verts, unsigned int count, const ccColor4F& fillColor, float borderWidth,
                             const ccColor4F& borderColor)
{
    // Fewer than three vertices enclose no area, so nothing is added.
    if (!verts || count < 3)
        return;
    // A fan from vertex 0 gives count - 2 triangles (3 for a pentagon); it covers the area
    // correctly only for convex outlines.
    for (unsigned int i = 1; i + 1 < count; ++i)
        addTriangle(verts[0], verts[i], verts[i + 1], fillColor);
    // The modulo joins the last vertex back to the first, which closes the border.
    if (borderWidth > 0)
        for (unsigned int i = 0; i < count; ++i)
            drawSegment(verts[i], verts[(i + 1) % count], borderWidth, borderColor);
}

void CCDrawNode::clear()
{
    m_vertices.clear();
}

void CCDrawNode::draw()
{
    // Drawing is skipped when the array is empty, when there is no GL context or when there is no
    // shader; the vertices are kept in every case.
    if (m_vertices.empty() || !ccGLHasContext() || !m_pShaderProgram)
        return;
    m_pShaderProgram->use();
    m_pShaderProgram->setUniformsForBuiltins();
    ccGLBlendFunc(m_sBlendFunc.src, m_sBlendFunc.dst);
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position | kCCVertexAttribFlag_Color);
    // Binding buffer 0 makes the attribute pointers below plain client memory addresses into
    // m_vertices.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    const char* base = reinterpret_cast<const char*>(m_vertices.data());
    glVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), base + offsetof(Vertex, x));
    // Color bytes are normalized, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(kCCVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          base + offsetof(Vertex, r));
    glDrawArrays(GL_TRIANGLES, 0, (GLsizei)m_vertices.size());
    ccGLCountDrawCall();
}

} // namespace cocos2d
