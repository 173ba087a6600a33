/*
 * Builds a four-cornered band around a segment and tests points against it. create places two
 * corners at each end, half the width away, in an order set by the segment's direction.
 * containsPoint checks the point against both pairs of opposite sides through lineDistance. A
 * default or zero-length band keeps every corner at (0, 0) and contains nothing.
 */
#include "INS_Rect.h"
#include "ToolsFun.h"

#include <cmath>

namespace zuz1000
{

namespace
{
// Distance from p to the line through a and b.
float lineDistance(const cocos2d::CCPoint& p, const cocos2d::CCPoint& a, const cocos2d::CCPoint& b)
{
    // No finite slope here, so the gap is horizontal; this also covers a == b.
    if (a.x == b.x)
        return fabsf(p.x - a.x);
    float k = (a.y - b.y) / (a.x - b.x);
    return fabsf(p.y - k * p.x - (b.y - k * b.x)) / sqrtf(k * k + 1.0f);
}
}

INS_Rect::INS_Rect()
{
    for (int i = 0; i < 4; ++i)
        m_corner[i] = cocos2d::CCPoint(0.0f, 0.0f);
}

cocos2d::CCPoint INS_Rect::getCorner(int index) const
{
    // An index out of range gives (0, 0), the same as a real corner at the origin.
    if (index < 0 || index > 3)
        return cocos2d::CCPoint(0.0f, 0.0f);
    return m_corner[index];
}

INS_Rect INS_Rect::create(cocos2d::CCPoint from, cocos2d::CCPoint to, float width)
{
    typedef cocos2d::CCPoint P;
    INS_Rect rect;
    const P& F = from;
    const P& T = to;
    double half = width / 2.0;
    float len = getTowPointDistance(F, T);
    double m = sqrt(half * half + static_cast<double>(len) * len);
    float r = 0.0f;
    float o = 0.0f;
    if (m > 0.0)
    {
        // r² + o² = half², so each corner lies half the width from its end: width 6 and length 4
        // give half 3, m 5, r 1.8, o 2.4.
        r = static_cast<float>(fabs(half * half / m));
        o = static_cast<float>(fabs(half * len / m));
    }
    float h = static_cast<float>(half);
    P* c = rect.m_corner;

    // Rising diagonals and horizontal segments make 0-2 and 1-3 the sides along the segment;
    // falling diagonals and vertical segments make those sides 0-1 and 2-3.
    if (T.x > F.x && T.y > F.y)
    {
        c[0] = P(F.x - r, F.y + o); c[1] = P(F.x + r, F.y - o);
        c[2] = P(T.x - r, T.y + o); c[3] = P(T.x + r, T.y - o);
    }
    else if (T.x < F.x && T.y < F.y)
    {
        c[0] = P(T.x - r, T.y + o); c[1] = P(T.x + r, T.y - o);
        c[2] = P(F.x - r, F.y + o); c[3] = P(F.x + r, F.y - o);
    }
    else if (T.x < F.x && T.y > F.y)
    {
        c[0] = P(T.x - r, T.y - o); c[1] = P(F.x - r, F.y - o);
        c[2] = P(T.x + r, T.y + o); c[3] = P(F.x + r, F.y + o);
    }
    else if (T.x > F.x && T.y < F.y)
    {
        c[0] = P(F.x - r, F.y - o); c[1] = P(T.x - r, T.y - o);
        c[2] = P(F.x + r, F.y + o); c[3] = P(T.x + r, T.y + o);
    }
    else if (T.x == F.x && T.y > F.y)
    {
        c[0] = P(T.x - h, T.y); c[1] = P(F.x - h, F.y);
        c[2] = P(T.x + h, T.y); c[3] = P(F.x + h, F.y);
    }
    else if (T.x == F.x && T.y < F.y)
    {
        c[0] = P(F.x - h, F.y); c[1] = P(T.x - h, T.y);
        c[2] = P(F.x + h, F.y); c[3] = P(T.x + h, T.y);
    }
    else if (T.y == F.y && T.x > F.x)
    {
        c[0] = P(F.x, F.y + h); c[1] = P(F.x, F.y - h);
        c[2] = P(T.x, T.y + h); c[3] = P(T.x, T.y - h);
    }
    else if (T.y == F.y && T.x < F.x)
    {
        c[0] = P(T.x, T.y + h); c[1] = P(T.x, T.y - h);
        c[2] = P(F.x, F.y + h); c[3] = P(F.x, F.y - h);
    }
    // T equal to F (or not comparable): all corners stay at (0, 0).
    return rect;
}

bool INS_Rect::containsPoint(cocos2d::CCPoint point) const
{
    const cocos2d::CCPoint* c = m_corner;
    // A band of no length covers nothing (its corners collapse onto one point,
    // which would otherwise accept a whole line of points).
    if (c[0].x == c[3].x && c[0].y == c[3].y && c[1].x == c[2].x && c[1].y == c[2].y &&
        c[0].x == c[1].x && c[0].y == c[1].y)
        return false;
    // Between two parallel lines the distances to both sum to their gap and exceed it outside; the
    // 0.01 of slack absorbs rounding.
    float d1 = lineDistance(point, c[0], c[2]);
    float d2 = lineDistance(point, c[1], c[3]);
    if (!(d1 + d2 - 0.01f < getTowPointDistance(c[0], c[1])))
        return false;
    float d3 = lineDistance(point, c[0], c[1]);
    float d4 = lineDistance(point, c[2], c[3]);
    return d3 + d4 - 0.01f <= getTowPointDistance(c[0], c[2]);
}

}
