#ifndef KAV_CCRENDERBATCH_H
#define KAV_CCRENDERBATCH_H

#include "ccGLStateCache.h"

namespace cocos2d {

class CCGLProgram;

// One vertex of a textured, coloured quad in world space (same layout as ccV3F_C4B_T2F).
struct ccBatchVertex {
    float x, y, z;
    unsigned char r, g, b, a;
    float u, v;
};

// Collects quads of consecutive sprites and draws them with one call as long as texture,
// program, blend function, projection and scissor box stay the same. Any GL state change
// through ccGL* helpers or a program's use() draws what is queued first.
namespace CCRenderBatch {

// quad: top-left, bottom-left, top-right, bottom-right; positions already transformed.
void addQuad(const ccBatchVertex quad[4], GLuint texture, CCGLProgram* program, GLenum blendSrc, GLenum blendDst,
             const float projection[16]);
void flush();
bool isFlushing();
unsigned int pendingQuads();

} // namespace CCRenderBatch
} // namespace cocos2d

#endif
