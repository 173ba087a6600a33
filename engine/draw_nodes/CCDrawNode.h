#ifndef KAV_CCDRAWNODE_H
#define KAV_CCDRAWNODE_H

#include <vector>

#include "CCNode.h"
#include "ccTypes.h"

namespace cocos2d {

// Accumulates filled shapes (dots, thick segments, polygons) and draws them in one call.
class CCDrawNode : public CCNode {
public:
    CREATE_FUNC(CCDrawNode)
    CCDrawNode();
    virtual ~CCDrawNode();
    virtual bool init();
    virtual void draw();

    void drawDot(const CCPoint& pos, float radius, const ccColor4F& color);
    // A segment `radius` thick on each side of the line, with round ends.
    void drawSegment(const CCPoint& from, const CCPoint& to, float radius, const ccColor4F& color);
    // A convex polygon filled with fillColor and outlined borderWidth thick.
    void drawPolygon(CCPoint* verts, unsigned int count, const ccColor4F& fillColor, float borderWidth,
                     const ccColor4F& borderColor);
    void clear();

    ccBlendFunc getBlendFunc() const { return m_sBlendFunc; }
    void setBlendFunc(const ccBlendFunc& blendFunc) { m_sBlendFunc = blendFunc; }
    // Triangles so far (three vertices each); for checks without a GL context.
    unsigned int getTriangleCount() const { return (unsigned int)(m_vertices.size() / 3); }

private:
    struct Vertex {
        float x, y;
        GLubyte r, g, b, a;
    };
    void addTriangle(const CCPoint& a, const CCPoint& b, const CCPoint& c, const ccColor4F& color);

    std::vector<Vertex> m_vertices;
    ccBlendFunc m_sBlendFunc;
};

} // namespace cocos2d

#endif
