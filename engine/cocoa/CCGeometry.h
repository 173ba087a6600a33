/*
 * Float value types for 2D geometry. CCPoint doubles as a vector with arithmetic, dot and cross
 * products and rotation, and CCSize holds width and height. CCRect is an origin plus a size, so
 * its min edges are the origin and its max edges are origin plus size. The == operators compare
 * exactly, while equals allows FLT_EPSILON per component, and the Make macros cast their arguments
 * to float.
 */
#ifndef __CC_GEOMETRY_H__
#define __CC_GEOMETRY_H__

#include "CCPlatformMacros.h"
#include <cfloat>
#include <cmath>

NS_CC_BEGIN

class CCSize;

class CCPoint
{
public:
    float x;
    float y;

    CCPoint() : x(0), y(0) {}
    CCPoint(float px, float py) : x(px), y(py) {}
    // Explicit, so a size never turns into a point without a visible call.
    explicit CCPoint(const CCSize& size);

    void setPoint(float px, float py) { x = px; y = py; }
    CCPoint operator+(const CCPoint& r) const { return CCPoint(x + r.x, y + r.y); }
    CCPoint operator-(const CCPoint& r) const { return CCPoint(x - r.x, y - r.y); }
    CCPoint operator-() const { return CCPoint(-x, -y); }
    CCPoint operator*(float a) const { return CCPoint(x * a, y * a); }
    CCPoint operator/(float a) const { return CCPoint(x / a, y / a); }
    CCPoint& operator+=(const CCPoint& r) { x += r.x; y += r.y; return *this; }
    CCPoint& operator-=(const CCPoint& r) { x -= r.x; y -= r.y; return *this; }
    bool operator==(const CCPoint& r) const { return x == r.x && y == r.y; }
    bool operator!=(const CCPoint& r) const { return !(*this == r); }

    // Equal within FLT_EPSILON on each axis.
    bool equals(const CCPoint& target) const;
    bool fuzzyEquals(const CCPoint& target, float variance) const;
    float getLength() const { return sqrtf(x * x + y * y); }
    float getLengthSq() const { return x * x + y * y; }
    float getDistanceSq(const CCPoint& o) const { return (*this - o).getLengthSq(); }
    float getDistance(const CCPoint& o) const { return (*this - o).getLength(); }
    // Angle from the x axis in radians, within the range of atan2f: (0, 1) gives pi/2.
    float getAngle() const { return atan2f(y, x); }
    float getAngle(const CCPoint& other) const;
    float dot(const CCPoint& o) const { return x * o.x + y * o.y; }
    // The z component of the 3D cross product, positive when o lies counterclockwise: (1, 0) cross
    // (0, 1) is 1.
    float cross(const CCPoint& o) const { return x * o.y - y * o.x; }
    // A quarter turn counterclockwise, taking (1, 0) to (0, 1); getRPerp turns the other way, to
    // (0, -1).
    CCPoint getPerp() const { return CCPoint(-y, x); }
    CCPoint getRPerp() const { return CCPoint(y, -x); }
    // Component along o: (3, 4) projected on (2, 0) gives (3, 0).
    CCPoint project(const CCPoint& o) const { return o * (dot(o) / o.dot(o)); }
    // Complex multiplication. With a unit o it turns the point by o's angle, so (1, 0) rotated by
    // (0, 1) gives (0, 1); unrotate multiplies by the conjugate and undoes it.
    CCPoint rotate(const CCPoint& o) const { return CCPoint(x * o.x - y * o.y, x * o.y + y * o.x); }
    CCPoint unrotate(const CCPoint& o) const { return CCPoint(x * o.x + y * o.y, y * o.x - x * o.y); }
    CCPoint normalize() const;
    // Alpha 0 gives this point, 1 gives other, and 0.5 gives the midpoint.
    CCPoint lerp(const CCPoint& other, float alpha) const { return *this * (1.f - alpha) + other * alpha; }
    CCPoint rotateByAngle(const CCPoint& pivot, float angle) const;
    // Unit vector for an angle in radians.
    static CCPoint forAngle(float a) { return CCPoint(cosf(a), sinf(a)); }
};

class CCSize
{
public:
    float width;
    float height;

    CCSize() : width(0), height(0) {}
    CCSize(float w, float h) : width(w), height(h) {}
    explicit CCSize(const CCPoint& p) : width(p.x), height(p.y) {}

    void setSize(float w, float h) { width = w; height = h; }
    CCSize operator+(const CCSize& r) const { return CCSize(width + r.width, height + r.height); }
    CCSize operator-(const CCSize& r) const { return CCSize(width - r.width, height - r.height); }
    CCSize operator*(float a) const { return CCSize(width * a, height * a); }
    CCSize operator/(float a) const { return CCSize(width / a, height / a); }
    bool operator==(const CCSize& r) const { return width == r.width && height == r.height; }
    bool operator!=(const CCSize& r) const { return !(*this == r); }
    bool equals(const CCSize& target) const;
};

class CCRect
{
public:
    CCPoint origin;
    CCSize size;

    CCRect() {}
    CCRect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}

    void setRect(float x, float y, float w, float h) { origin.setPoint(x, y); size.setSize(w, h); }
    float getMinX() const { return origin.x; }
    // Midpoint: origin.x of 10 with width 4 gives 12.
    float getMidX() const { return origin.x + size.width / 2.0f; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height / 2.0f; }
    float getMaxY() const { return origin.y + size.height; }
    bool equals(const CCRect& rect) const { return origin.equals(rect.origin) && size.equals(rect.size); }
    bool operator==(const CCRect& r) const { return origin == r.origin && size == r.size; }
    bool operator!=(const CCRect& r) const { return !(*this == r); }
    // Edges included.
    bool containsPoint(const CCPoint& point) const;
    // Rectangles that only touch at an edge count as intersecting.
    bool intersectsRect(const CCRect& rect) const;
    // Overlap of two rectangles; a zero rectangle when they do not meet.
    CCRect intersection(const CCRect& rect) const;
    // Smallest rectangle covering both; a CCRectZero argument still counts as the point (0, 0).
    CCRect unionWithRect(const CCRect& rect) const;
};

#define CCPointMake(x, y) ::cocos2d::CCPoint((float)(x), (float)(y))
#define CCSizeMake(w, h) ::cocos2d::CCSize((float)(w), (float)(h))
#define CCRectMake(x, y, w, h) ::cocos2d::CCRect((float)(x), (float)(y), (float)(w), (float)(h))

extern const CCPoint CCPointZero;
extern const CCSize CCSizeZero;
extern const CCRect CCRectZero;

NS_CC_END

#endif
