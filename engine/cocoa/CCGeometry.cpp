/*
 * Implements the out-of-line CCPoint, CCSize and CCRect operations and defines the zero constants.
 */
#include "CCGeometry.h"

#include <algorithm>

NS_CC_BEGIN

const CCPoint CCPointZero(0, 0);
const CCSize CCSizeZero(0, 0);
const CCRect CCRectZero(0, 0, 0, 0);

CCPoint::CCPoint(const CCSize& size) : x(size.width), y(size.height) {}

bool CCPoint::equals(const CCPoint& t) const
{
    // The tolerance is absolute and per axis, not scaled by magnitude.
    return fabsf(x - t.x) < FLT_EPSILON && fabsf(y - t.y) < FLT_EPSILON;
}

bool CCPoint::fuzzyEquals(const CCPoint& t, float var) const
{
    // Inclusive box check: from (1, 1) with variance 0.5, the point (1.5, 0.8) matches.
    return x - var <= t.x && t.x <= x + var && y - var <= t.y && t.y <= y + var;
}

float CCPoint::getAngle(const CCPoint& other) const
{
    CCPoint a2 = normalize();
    CCPoint b2 = other.normalize();
    // Signed angle from this vector to the other: (1, 0) to (0, 1) gives pi/2, and the reverse
    // gives -pi/2.
    float angle = atan2f(a2.cross(b2), a2.dot(b2));
    if (fabsf(angle) < FLT_EPSILON) return 0.f;
    return angle;
}

CCPoint CCPoint::normalize() const
{
    float len = getLength();
    // A zero vector normalizes to (1, 0) instead of dividing by zero.
    if (len == 0.f) return CCPoint(1.f, 0.f);
    return *this / len;
}

CCPoint CCPoint::rotateByAngle(const CCPoint& pivot, float angle) const
{
    // Shifts to the pivot, rotates by the unit vector of the angle and shifts back: (2, 0) about
    // (1, 0) by pi/2 gives (1, 1).
    return pivot + (*this - pivot).rotate(CCPoint::forAngle(angle));
}

bool CCSize::equals(const CCSize& t) const
{
    return fabsf(width - t.width) < FLT_EPSILON && fabsf(height - t.height) < FLT_EPSILON;
}

bool CCRect::containsPoint(const CCPoint& p) const
{
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
}

bool CCRect::intersectsRect(const CCRect& r) const
{
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() ||
             getMaxY() < r.getMinY() || r.getMaxY() < getMinY());
}

CCRect CCRect::intersection(const CCRect& r) const
{
    float x0 = std::max(getMinX(), r.getMinX());
    float y0 = std::max(getMinY(), r.getMinY());
    float x1 = std::min(getMaxX(), r.getMaxX());
    float y1 = std::min(getMaxY(), r.getMaxY());
    // Touching edges give a zero-width rectangle there, and only a gap returns CCRectZero. For
    // example, (0, 0, 2, 2) with (1, 1, 2, 2) gives (1, 1, 1, 1).
    if (x1 < x0 || y1 < y0) return CCRectZero;
    return CCRect(x0, y0, x1 - x0, y1 - y0);
}

CCRect CCRect::unionWithRect(const CCRect& r) const
{
    float x0 = std::min(getMinX(), r.getMinX());
    float y0 = std::min(getMinY(), r.getMinY());
    float x1 = std::max(getMaxX(), r.getMaxX());
    float y1 = std::max(getMaxY(), r.getMaxY());
    return CCRect(x0, y0, x1 - x0, y1 - y0);
}

NS_CC_END
