/*
 * Wraps CCPoint's member operations as free ccp* functions and adds clamping helpers.
 */
#ifndef __CC_POINT_EXTENSION_H__
#define __CC_POINT_EXTENSION_H__

#include "CCGeometry.h"

NS_CC_BEGIN

#define ccp(__X__, __Y__) CCPointMake((float)(__X__), (float)(__Y__))

static inline CCPoint ccpNeg(const CCPoint& v) { return -v; }
static inline CCPoint ccpAdd(const CCPoint& v1, const CCPoint& v2) { return v1 + v2; }
static inline CCPoint ccpSub(const CCPoint& v1, const CCPoint& v2) { return v1 - v2; }
static inline CCPoint ccpMult(const CCPoint& v, const float s) { return v * s; }
// Average of the two points: (0,0) and (4,2) give (2,1).
static inline CCPoint ccpMidpoint(const CCPoint& v1, const CCPoint& v2) { return (v1 + v2) * 0.5f; }
static inline float ccpDot(const CCPoint& v1, const CCPoint& v2) { return v1.dot(v2); }
static inline float ccpCross(const CCPoint& v1, const CCPoint& v2) { return v1.cross(v2); }
static inline CCPoint ccpPerp(const CCPoint& v) { return v.getPerp(); }
static inline CCPoint ccpRPerp(const CCPoint& v) { return v.getRPerp(); }
static inline CCPoint ccpProject(const CCPoint& v1, const CCPoint& v2) { return v1.project(v2); }
static inline CCPoint ccpRotate(const CCPoint& v1, const CCPoint& v2) { return v1.rotate(v2); }
static inline CCPoint ccpUnrotate(const CCPoint& v1, const CCPoint& v2) { return v1.unrotate(v2); }
static inline float ccpLengthSQ(const CCPoint& v) { return v.getLengthSq(); }
static inline float ccpDistanceSQ(const CCPoint& p1, const CCPoint& p2) { return p1.getDistanceSq(p2); }
static inline float ccpLength(const CCPoint& v) { return v.getLength(); }
static inline float ccpDistance(const CCPoint& v1, const CCPoint& v2) { return v1.getDistance(v2); }
static inline CCPoint ccpNormalize(const CCPoint& v) { return v.normalize(); }
static inline CCPoint ccpForAngle(const float a) { return CCPoint::forAngle(a); }
// Angle of the vector in radians.
static inline float ccpToAngle(const CCPoint& v) { return v.getAngle(); }
static inline CCPoint ccpLerp(const CCPoint& a, const CCPoint& b, float alpha) { return a.lerp(b, alpha); }
static inline bool ccpFuzzyEqual(const CCPoint& a, const CCPoint& b, float variance) { return a.fuzzyEquals(b, variance); }
// Multiplies per axis: (2,3) and (4,5) give (8,15).
static inline CCPoint ccpCompMult(const CCPoint& a, const CCPoint& b) { return CCPoint(a.x * b.x, a.y * b.y); }
// Unlike ccpAngle, passes the points straight to getAngle(b), with no normalising or clamping.
static inline float ccpAngleSigned(const CCPoint& a, const CCPoint& b) { return a.getAngle(b); }
static inline CCPoint ccpRotateByAngle(const CCPoint& v, const CCPoint& pivot, float angle) { return v.rotateByAngle(pivot, angle); }
static inline CCPoint ccpFromSize(const CCSize& s) { return CCPoint(s); }
static inline float clampf(float value, float min_inclusive, float max_inclusive)
{
    // Reversed bounds are swapped first: clampf(-3, 10, 0) clamps to 0..10 and returns 0, and
    // clampf(5, 10, 0) returns 5.
    if (min_inclusive > max_inclusive) { float t = min_inclusive; min_inclusive = max_inclusive; max_inclusive = t; }
    // A value equal to a bound returns that bound; NaN fails both comparisons and returns
    // max_inclusive.
    return value < min_inclusive ? min_inclusive : value < max_inclusive ? value : max_inclusive;
}
static inline CCPoint ccpClamp(const CCPoint& p, const CCPoint& minInc, const CCPoint& maxInc)
{
    // Each axis is clamped on its own, so minInc and maxInc need not be ordered corner-wise.
    return CCPoint(clampf(p.x, minInc.x, maxInc.x), clampf(p.y, minInc.y, maxInc.y));
}
// Unsigned angle in radians, defined in the .cpp.
float ccpAngle(const CCPoint& a, const CCPoint& b);

NS_CC_END

#endif
