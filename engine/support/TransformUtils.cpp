/*
 * Copies a 2D affine transform into a column-major 4x4 GL matrix and back.
 */
#include "TransformUtils.h"

namespace cocos2d {

void CGAffineToGL(const CCAffineTransform* t, float* m)
{
    m[2] = m[3] = m[6] = m[7] = m[8] = m[9] = m[11] = m[14] = 0.0f;
    m[10] = m[15] = 1.0f;
    m[0] = t->a;
    m[4] = t->c;
    m[12] = t->tx;
    m[1] = t->b;
    m[5] = t->d;
    m[13] = t->ty;
}

void GLToCGAffine(const float* m, CCAffineTransform* t)
{
    // Reads the same six slots the forward copy writes; the z and w entries are ignored.
    t->a = m[0];
    t->c = m[4];
    t->tx = m[12];
    t->b = m[1];
    t->d = m[5];
    t->ty = m[13];
}

}
