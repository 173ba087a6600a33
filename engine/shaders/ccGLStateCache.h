#ifndef KAV_CCGLSTATECACHE_H
#define KAV_CCGLSTATECACHE_H

#include "CCGL.h"

namespace cocos2d {

enum {
    kCCVertexAttrib_Position = 0,
    kCCVertexAttrib_Color = 1,
    kCCVertexAttrib_TexCoords = 2,
    kCCVertexAttrib_MAX
};

enum {
    kCCVertexAttribFlag_None = 0,
    kCCVertexAttribFlag_Position = 1 << 0,
    kCCVertexAttribFlag_Color = 1 << 1,
    kCCVertexAttribFlag_TexCoords = 1 << 2,
    kCCVertexAttribFlag_PosColorTex = (kCCVertexAttribFlag_Position | kCCVertexAttribFlag_Color | kCCVertexAttribFlag_TexCoords),
};

// GL state helpers. Each one first draws the sprites still queued for batching,
// so code that draws on its own keeps the painter's order.
void ccGLUseProgram(GLuint program);
void ccGLDeleteProgram(GLuint program);
void ccGLBlendFunc(GLenum sfactor, GLenum dfactor);
void ccGLBlendResetToCache();
void ccGLBindTexture2D(GLuint textureId);
void ccGLBindTexture2DN(GLuint unit, GLuint textureId);
void ccGLDeleteTexture(GLuint textureId);
void ccGLEnableVertexAttribs(unsigned int flags);
void ccGLInvalidateStateCache();

// True while a GL context is current (set by the GL view). Without it textures and
// programs keep their data and create GL objects once a context exists.
bool ccGLHasContext();
void ccGLSetHasContext(bool ready);
// Bumped each time a context is created, so GL objects of an older context are remade.
unsigned ccGLContextGeneration();

// Current projection and model-view matrices (column-major) from the matrix stack.
void ccGLGetMatrices(float projection[16], float modelview[16]);
void ccMultiplyMat4(const float a[16], const float b[16], float out[16]);

// Draw calls issued since the counter was last reset.
unsigned int ccGLDrawCalls();
void ccGLResetDrawCalls();
void ccGLCountDrawCall();

} // namespace cocos2d

#endif
