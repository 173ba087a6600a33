#ifndef __SUPPORT_TRANSFORM_UTILS_H__
#define __SUPPORT_TRANSFORM_UTILS_H__

#include "CCAffineTransform.h"

namespace cocos2d {

// 2D affine transform to/from a column-major 4x4 GL matrix.
void CGAffineToGL(const CCAffineTransform* t, float* m);
void GLToCGAffine(const float* m, CCAffineTransform* t);

}

#endif
