/*
 * Declares a 2D affine transform stored as six floats, where a, b, c and d form the linear part
 * and tx and ty the shift, along with free functions that build, apply, combine, compare and
 * invert such transforms. The functions take and return the points, sizes and rectangles from
 * CCGeometry.
 */
#ifndef __CC_AFFINE_TRANSFORM_H__
#define __CC_AFFINE_TRANSFORM_H__

#include "CCGeometry.h"

NS_CC_BEGIN

// Maps (x, y) to (a*x + c*y + tx, b*x + d*y + ty).
struct CCAffineTransform
{
    // Example of the mapping: with a = d = 2, b = c = 0, tx = 5 and ty = 0, the point (1, 3)
    // becomes (7, 6).
    float a, b, c, d;
    float tx, ty;
};

CCAffineTransform __CCAffineTransformMake(float a, float b, float c, float d, float tx, float ty);
#define CCAffineTransformMake __CCAffineTransformMake
CCPoint __CCPointApplyAffineTransform(const CCPoint& point, const CCAffineTransform& t);
#define CCPointApplyAffineTransform __CCPointApplyAffineTransform
CCSize __CCSizeApplyAffineTransform(const CCSize& size, const CCAffineTransform& t);
#define CCSizeApplyAffineTransform __CCSizeApplyAffineTransform

CCAffineTransform CCAffineTransformMakeIdentity();
// Axis-aligned bounds of the transformed rectangle.
CCRect CCRectApplyAffineTransform(const CCRect& rect, const CCAffineTransform& anAffineTransform);
CCAffineTransform CCAffineTransformTranslate(const CCAffineTransform& t, float tx, float ty);
CCAffineTransform CCAffineTransformRotate(const CCAffineTransform& aTransform, float anAngle);
CCAffineTransform CCAffineTransformScale(const CCAffineTransform& t, float sx, float sy);
// t1 applied first, then t2.
CCAffineTransform CCAffineTransformConcat(const CCAffineTransform& t1, const CCAffineTransform& t2);
bool CCAffineTransformEqualToTransform(const CCAffineTransform& t1, const CCAffineTransform& t2);
CCAffineTransform CCAffineTransformInvert(const CCAffineTransform& t);

extern const CCAffineTransform CCAffineTransformIdentity;

NS_CC_END

#endif
