/*
 * Copies the current projection and model-view matrices off the kmGL stack into the caller's
 * arrays.
 */
#include <cstring>

#include "ccGLStateCache.h"
#include "kmGL.h"

namespace cocos2d {

void ccGLGetMatrices(float projection[16], float modelview[16])
{
    kmMat4 p, mv;
    kmGLGetMatrix(KM_GL_PROJECTION, &p);
    kmGLGetMatrix(KM_GL_MODELVIEW, &mv);
    std::memcpy(projection, p.mat, sizeof(p.mat));
    std::memcpy(modelview, mv.mat, sizeof(mv.mat));
}

} // namespace cocos2d
