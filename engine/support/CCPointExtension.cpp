/*
 * Computes the unsigned angle, in radians, between two vectors from the arccosine of their
 * normalised dot product.
 */
#include "CCPointExtension.h"

NS_CC_BEGIN

float ccpAngle(const CCPoint& a, const CCPoint& b)
{
    float d = a.normalize().dot(b.normalize());
    // Rounding can push the dot product just past ±1, where acosf returns NaN.
    if (d > 1.f) d = 1.f;
    if (d < -1.f) d = -1.f;
    float angle = acosf(d);
    if (fabsf(angle) < FLT_EPSILON) return 0.f;
    return angle;
}

NS_CC_END
