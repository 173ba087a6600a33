/*
 * Holds 2D affine transforms as a, b, c, d, tx, ty, mapping a point (x, y) to (a·x + c·y + tx, b·x
 * + d·y + ty). Builders make or modify a transform; the apply functions map points, sizes and
 * rectangles through one; concat chains two; invert undoes one.
 */
#include "CCAffineTransform.h"

#include <algorithm>

NS_CC_BEGIN

const CCAffineTransform CCAffineTransformIdentity = {1.f, 0.f, 0.f, 1.f, 0.f, 0.f};

CCAffineTransform __CCAffineTransformMake(float a, float b, float c, float d, float tx, float ty)
{
    CCAffineTransform t = {a, b, c, d, tx, ty};
    return t;
}

CCPoint __CCPointApplyAffineTransform(const CCPoint& p, const CCAffineTransform& t)
{
    return CCPoint(t.a * p.x + t.c * p.y + t.tx, t.b * p.x + t.d * p.y + t.ty);
}

CCSize __CCSizeApplyAffineTransform(const CCSize& s, const CCAffineTransform& t)
{
    // Translation is left out because a size is a difference of two points; with a = 2, d = 1, a
    // 10×20 size becomes 20×20.
    return CCSize(t.a * s.width + t.c * s.height, t.b * s.width + t.d * s.height);
}

CCAffineTransform CCAffineTransformMakeIdentity()
{
    return CCAffineTransformIdentity;
}

// Maps all four corners and returns their axis-aligned bounds, so a rotated rectangle grows: a
// 10×20 rectangle turned 90 degrees gives 20×10, and turned 45 degrees a box about 21.2 wide.
CCRect CCRectApplyAffineTransform(const CCRect& rect, const CCAffineTransform& t)
{
    float top = rect.getMinY(), left = rect.getMinX();
    float right = rect.getMaxX(), bottom = rect.getMaxY();
    CCPoint tl = CCPointApplyAffineTransform(CCPoint(left, top), t);
    CCPoint tr = CCPointApplyAffineTransform(CCPoint(right, top), t);
    CCPoint bl = CCPointApplyAffineTransform(CCPoint(left, bottom), t);
    CCPoint br = CCPointApplyAffineTransform(CCPoint(right, bottom), t);
    float minX = std::min(std::min(tl.x, tr.x), std::min(bl.x, br.x));
    float maxX = std::max(std::max(tl.x, tr.x), std::max(bl.x, br.x));
    float minY = std::min(std::min(tl.y, tr.y), std::min(bl.y, br.y));
    float maxY = std::max(std::max(tl.y, tr.y), std::max(bl.y, br.y));
    return CCRect(minX, minY, maxX - minX, maxY - minY);
}

CCAffineTransform CCAffineTransformTranslate(const CCAffineTransform& t, float tx, float ty)
{
    // The offset is taken in t's own axes, so it is applied before t: with t scaling by 2,
    // translating by 5 moves tx by 10.
    return __CCAffineTransformMake(t.a, t.b, t.c, t.d, t.tx + t.a * tx + t.c * ty, t.ty + t.b * tx + t.d * ty);
}

CCAffineTransform CCAffineTransformScale(const CCAffineTransform& t, float sx, float sy)
{
    // Scales the x column by sx and the y column by sy, which scales input coordinates before t is
    // applied.
    return __CCAffineTransformMake(t.a * sx, t.b * sx, t.c * sy, t.d * sy, t.tx, t.ty);
}

CCAffineTransform CCAffineTransformRotate(const CCAffineTransform& t, float angle)
{
    // The angle is in radians; on the identity, the point (1, 0) maps to (cos, sin).
    float s = sinf(angle), c = cosf(angle);
    return __CCAffineTransformMake(t.a * c + t.c * s, t.b * c + t.d * s,
                                   t.c * c - t.a * s, t.d * c - t.b * s, t.tx, t.ty);
}

CCAffineTransform CCAffineTransformConcat(const CCAffineTransform& t1, const CCAffineTransform& t2)
{
    // The result applies t1 first and then t2: x is t2.a·(t1.a·x + t1.c·y + t1.tx) + t2.c·(t1.b·x
    // + t1.d·y + t1.ty) + t2.tx.
    return __CCAffineTransformMake(t1.a * t2.a + t1.b * t2.c, t1.a * t2.b + t1.b * t2.d,
                                   t1.c * t2.a + t1.d * t2.c, t1.c * t2.b + t1.d * t2.d,
                                   t1.tx * t2.a + t1.ty * t2.c + t2.tx,
                                   t1.tx * t2.b + t1.ty * t2.d + t2.ty);
}

bool CCAffineTransformEqualToTransform(const CCAffineTransform& t1, const CCAffineTransform& t2)
{
    // Compares the floats exactly, so two transforms that differ only by rounding count as
    // unequal.
    return t1.a == t2.a && t1.b == t2.b && t1.c == t2.c && t1.d == t2.d && t1.tx == t2.tx && t1.ty == t2.ty;
}

CCAffineTransform CCAffineTransformInvert(const CCAffineTransform& t)
{
    float det = t.a * t.d - t.b * t.c;
    if (det == 0.f) return t; // singular (zero scale): nothing sensible to invert
    float inv = 1.f / det;
    // With det = 4 from a uniform scale of 2, a and d become 0.5; a plain shift by tx = 3 inverts
    // to tx = -3.
    return __CCAffineTransformMake(inv * t.d, -inv * t.b, -inv * t.c, inv * t.a,
                                   inv * (t.c * t.ty - t.d * t.tx), inv * (t.b * t.tx - t.a * t.ty));
}

NS_CC_END
