/*
 * Mirrors the GL state last set (program, blend, four texture units, attribute arrays) so
 * redundant calls are skipped, and records whether a context exists and its generation. Each
 * setter first flushes the render batch, so queued quads draw under the state they were queued
 * with, and without a context it does nothing more.
 */
#include "ccGLStateCache.h"

#include "CCRenderBatch.h"

namespace cocos2d {

namespace {

// valid is false until a program is bound, so the first ccGLUseProgram always calls glUseProgram,
// even for program 0.
struct GLCache {
    GLuint program = 0;
    GLenum blendSrc = 0;
    GLenum blendDst = 0;
    GLuint textures[4] = { 0, 0, 0, 0 };
    GLuint activeUnit = 0;
    unsigned attribs = 0;
    bool valid = false;
};

GLCache& cache()
{
    static GLCache c;
    return c;
}

bool s_hasContext = false;
// Starts at 1 so a stored generation of 0 never matches a live context.
unsigned s_generation = 1;
unsigned s_drawCalls = 0;

// Skipped inside flush, whose own GL calls come back through these helpers.
void flushPending()
{
    if (!CCRenderBatch::isFlushing())
        CCRenderBatch::flush();
}

} // namespace

bool ccGLHasContext()
{
    return s_hasContext;
}

// The generation rises only when the context goes from absent to present; the cache is cleared
// either way, since GL state is then unknown.
void ccGLSetHasContext(bool ready)
{
    if (ready && !s_hasContext)
        ++s_generation;
    s_hasContext = ready;
    ccGLInvalidateStateCache();
}

unsigned ccGLContextGeneration()
{
    return s_generation;
}

void ccGLInvalidateStateCache()
{
    cache() = GLCache();
}

void ccGLUseProgram(GLuint program)
{
    flushPending();
    if (!s_hasContext)
        return;
    GLCache& c = cache();
    if (!c.valid || c.program != program) {
        c.program = program;
        glUseProgram(program);
    }
    c.valid = true;
}

void ccGLDeleteProgram(GLuint program)
{
    flushPending();
    if (!s_hasContext)
        return;
    // Forgets the id so a later program reusing that name is bound again.
    if (cache().program == program)
        cache().program = 0;
    glDeleteProgram(program);
}

void ccGLBlendFunc(GLenum sfactor, GLenum dfactor)
{
    flushPending();
    if (!s_hasContext)
        return;
    GLCache& c = cache();
    if (c.blendSrc != sfactor || c.blendDst != dfactor) {
        c.blendSrc = sfactor;
        c.blendDst = dfactor;
        // GL_ONE, GL_ZERO writes the source unchanged, so blending is turned off instead.
        if (sfactor == GL_ONE && dfactor == GL_ZERO) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
            glBlendFunc(sfactor, dfactor);
        }
    }
}

void ccGLBlendResetToCache()
{
    if (!s_hasContext)
        return;
    GLCache& c = cache();
    glBlendEquation(GL_FUNC_ADD);
    // blendSrc 0 means nothing was set since invalidation, so GL_ONE, GL_ONE_MINUS_SRC_ALPHA is
    // applied and cached.
    if (c.blendSrc == 0) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        c.blendSrc = GL_ONE;
        c.blendDst = GL_ONE_MINUS_SRC_ALPHA;
    } else if (c.blendSrc == GL_ONE && c.blendDst == GL_ZERO) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(c.blendSrc, c.blendDst);
    }
}

void ccGLBindTexture2D(GLuint textureId)
{
    ccGLBindTexture2DN(0, textureId);
}

void ccGLBindTexture2DN(GLuint unit, GLuint textureId)
{
    flushPending();
    if (!s_hasContext || unit >= 4)
        return;
    GLCache& c = cache();
    if (c.activeUnit != unit) {
        c.activeUnit = unit;
        glActiveTexture(GL_TEXTURE0 + unit);
    }
    if (c.textures[unit] != textureId) {
        c.textures[unit] = textureId;
        glBindTexture(GL_TEXTURE_2D, textureId);
    }
    // Unit 0 is left active so plain glBindTexture calls elsewhere go to unit 0.
    if (unit != 0) {
        c.activeUnit = 0;
        glActiveTexture(GL_TEXTURE0);
    }
}

void ccGLDeleteTexture(GLuint textureId)
{
    flushPending();
    if (!s_hasContext)
        return;
    for (GLuint& t : cache().textures)
        if (t == textureId)
            t = 0;
    glDeleteTextures(1, &textureId);
}

void ccGLEnableVertexAttribs(unsigned int flags)
{
    flushPending();
    if (!s_hasContext)
        return;
    GLCache& c = cache();
    // Only arrays 0 to 2 are toggled, and only where the requested bit differs from the cached
    // one.
    for (unsigned i = 0; i < 3; ++i) {
        unsigned bit = 1u << i;
        bool want = (flags & bit) != 0;
        if (want != ((c.attribs & bit) != 0)) {
            if (want)
                glEnableVertexAttribArray(i);
            else
                glDisableVertexAttribArray(i);
        }
    }
    c.attribs = flags;
}

void ccMultiplyMat4(const float a[16], const float b[16], float out[16])
{
    // Column-major a·b: out[col*4+row] sums row of a times column of b; built in r first, so out
    // may be a or b.
    float r[16];
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += a[k * 4 + row] * b[col * 4 + k];
            r[col * 4 + row] = s;
        }
    for (int i = 0; i < 16; ++i)
        out[i] = r[i];
}

unsigned int ccGLDrawCalls()
{
    return s_drawCalls;
}

void ccGLResetDrawCalls()
{
    s_drawCalls = 0;
}

void ccGLCountDrawCall()
{
    ++s_drawCalls;
}

} // namespace cocos2d
