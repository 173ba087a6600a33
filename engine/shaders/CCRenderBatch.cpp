/*
 * Queues transformed quads in one static batch and draws them with a single glDrawElements once
 * the next quad's texture, program, blend, projection or scissor differs, once the batch is full,
 * or when flush is called. The batch retains its program from its first quad until flush releases
 * it. flush draws under the scissor the quads were queued with, using client-side arrays, and
 * always empties the queue, even with no context.
 */
#include "CCRenderBatch.h"

#include <cstddef>
#include <cstring>
#include <vector>

#include "CCGLProgram.h"

namespace cocos2d {
namespace CCRenderBatch {

namespace {

struct ScissorState {
    GLboolean enabled = GL_FALSE;
    GLint box[4] = { 0, 0, 0, 0 };
    // The box counts only while the test is on, so two disabled states with different stale boxes
    // are equal.
    bool operator==(const ScissorState& o) const
    {
        return enabled == o.enabled && (!enabled || std::memcmp(box, o.box, sizeof(box)) == 0);
    }
};

ScissorState currentScissor()
{
    ScissorState s;
    s.enabled = glIsEnabled(GL_SCISSOR_TEST);
    if (s.enabled)
        glGetIntegerv(GL_SCISSOR_BOX, s.box);
    return s;
}

void applyScissor(const ScissorState& s)
{
    if (s.enabled) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(s.box[0], s.box[1], s.box[2], s.box[3]);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

struct Batch {
    std::vector<ccBatchVertex> vertices;
    std::vector<GLushort> indices;
    GLuint texture = 0;
    CCGLProgram* program = nullptr;
    GLenum src = GL_ONE;
    GLenum dst = GL_ONE_MINUS_SRC_ALPHA;
    float projection[16];
    ScissorState scissor;
    bool flushing = false;
};

Batch& batch()
{
    static Batch b;
    return b;
}

// 16384 quads use 65536 vertices, so the largest index, 65535, still fits a GLushort.
const size_t kMaxQuadsPerCall = 65536 / 4;

} // namespace

bool isFlushing()
{
    return batch().flushing;
}

unsigned int pendingQuads()
{
    return (unsigned int)(batch().vertices.size() / 4);
}

void addQuad(const ccBatchVertex quad[4], GLuint texture, CCGLProgram* program, GLenum blendSrc, GLenum blendDst,
             const float projection[16])
{
    Batch& b = batch();
    ScissorState sc = currentScissor();
    // Any difference in draw state ends the current batch first, so quads keep their painter's
    // order.
    if (!b.vertices.empty() &&
        (b.texture != texture || b.program != program || b.src != blendSrc || b.dst != blendDst ||
         !(b.scissor == sc) || std::memcmp(b.projection, projection, sizeof(b.projection)) != 0))
        flush();
    if (b.vertices.empty()) {
        b.texture = texture;
        b.program = program;
        // Held until flush, so the program outlives the quads queued with it.
        if (program)
            program->retain();
        b.src = blendSrc;
        b.dst = blendDst;
        std::memcpy(b.projection, projection, sizeof(b.projection));
        b.scissor = sc;
    }
    b.vertices.insert(b.vertices.end(), quad, quad + 4);
    if (b.vertices.size() / 4 >= kMaxQuadsPerCall)
        flush();
}

void flush()
{
    Batch& b = batch();
    // use(), setMVPMatrix and the ccGL* helpers call back into flush; the flag turns those calls
    // into no-ops.
    if (b.flushing || b.vertices.empty())
        return;
    b.flushing = true;
    const size_t quads = b.vertices.size() / 4;
    // The index list only grows and is reused between flushes; quad q takes vertices 4q..4q+3,
    // e.g. q = 2 gives 8,9,10,11,10,9.
    if (b.indices.size() < quads * 6) {
        size_t have = b.indices.size() / 6;
        b.indices.resize(quads * 6);
        for (size_t q = have; q < quads; ++q) {
            GLushort base = (GLushort)(q * 4);
            GLushort* i = &b.indices[q * 6];
            i[0] = base;
            i[1] = (GLushort)(base + 1);
            i[2] = (GLushort)(base + 2);
            i[3] = (GLushort)(base + 3);
            i[4] = (GLushort)(base + 2);
            i[5] = (GLushort)(base + 1);
        }
    }
    ScissorState now = currentScissor();
    // The scissor may have changed since the quads were queued; they are drawn under the queued
    // state and the current one is put back after.
    bool swapScissor = !(now == b.scissor);
    if (swapScissor)
        applyScissor(b.scissor);
    if (b.program && ccGLHasContext()) {
        b.program->use();
        b.program->setMVPMatrix(b.projection);
        ccGLBindTexture2D(b.texture);
        ccGLBlendFunc(b.src, b.dst);
        ccGLEnableVertexAttribs(kCCVertexAttribFlag_PosColorTex);
        // With no buffers bound, the attribute pointers and indices below are client memory
        // addresses.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        const char* base = reinterpret_cast<const char*>(b.vertices.data());
        const GLsizei stride = sizeof(ccBatchVertex);
        glVertexAttribPointer(kCCVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, stride,
                              base + offsetof(ccBatchVertex, x));
        glVertexAttribPointer(kCCVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              base + offsetof(ccBatchVertex, r));
        glVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                              base + offsetof(ccBatchVertex, u));
        glDrawElements(GL_TRIANGLES, (GLsizei)(quads * 6), GL_UNSIGNED_SHORT, b.indices.data());
        ccGLCountDrawCall();
    }
    if (swapScissor)
        applyScissor(now);
    // Cleared even when nothing was drawn; clear keeps the capacity for the next batch.
    b.vertices.clear();
    if (b.program)
        b.program->release();
    b.program = nullptr;
    b.flushing = false;
}

} // namespace CCRenderBatch
} // namespace cocos2d
