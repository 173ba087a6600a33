/*
 * Keeps modelview, projection and texture matrix stacks on the CPU, each starting as one identity
 * matrix, plus a pointer to the stack that kmGLMatrixMode last chose. Push, pop, load and the
 * multiply helpers act on the top of that current stack, while kmGLGetMatrix and kmGLStackDepth
 * read any stack by mode. All state sits in one static that is built on first use and reset by
 * kmGLFreeAll.
 */
#include "kmGL.h"
#include "CCLog.h"

#include <vector>

namespace {

// The back of each vector is its top. No vector is ever empty, because each starts with one entry
// and pops stop at one.
struct MatrixStacks
{
    std::vector<kmMat4> modelview, projection, texture;
    std::vector<kmMat4>* current;
    MatrixStacks()
    {
        kmMat4 id;
        kmMat4Identity(&id);
        modelview.push_back(id);
        projection.push_back(id);
        texture.push_back(id);
        current = &modelview;
    }
    // Unknown modes give null. kmGLMatrixMode then keeps the current stack, kmGLGetMatrix returns
    // identity and kmGLStackDepth returns 0.
    std::vector<kmMat4>* forMode(kmGLEnum mode)
    {
        switch (mode) {
        case KM_GL_MODELVIEW: return &modelview;
        case KM_GL_PROJECTION: return &projection;
        case KM_GL_TEXTURE: return &texture;
        default: return nullptr;
        }
    }
};

MatrixStacks& stacks()
{
    static MatrixStacks s;
    return s;
}

}

void kmGLFreeAll(void)
{
    // Reset in place: a copied-in set would keep pointing at the temporary's stack.
    MatrixStacks& s = stacks();
    s = MatrixStacks();
    s.current = &s.modelview;
}

void kmGLPushMatrix(void)
{
    std::vector<kmMat4>* s = stacks().current;
    // Copied first, since push_back may reallocate and leave a reference to back() dangling.
    kmMat4 top = s->back();
    s->push_back(top);
}

void kmGLPopMatrix(void)
{
    std::vector<kmMat4>* s = stacks().current;
    if (s->size() <= 1) {
        cocos2d::CCLog("[kmGLPopMatrix] stack underflow ignored");
        return;
    }
    s->pop_back();
}

void kmGLMatrixMode(kmGLEnum mode)
{
    std::vector<kmMat4>* s = stacks().forMode(mode);
    if (!s) {
        cocos2d::CCLog("[kmGLMatrixMode] invalid mode %u", mode);
        return;
    }
    stacks().current = s;
}

void kmGLLoadIdentity(void)
{
    kmMat4Identity(&stacks().current->back());
}

void kmGLLoadMatrix(const kmMat4* pIn)
{
    kmMat4Assign(&stacks().current->back(), pIn);
}

void kmGLMultMatrix(const kmMat4* pIn)
{
    kmMat4* top = &stacks().current->back();
    // The top becomes top × pIn, so each translate, rotate or scale acts inside the space set up
    // by the calls before it.
    kmMat4Multiply(top, top, pIn);
}

void kmGLTranslatef(float x, float y, float z)
{
    kmMat4 t;
    kmMat4Translation(&t, x, y, z);
    kmGLMultMatrix(&t);
}

void kmGLRotatef(float angle, float x, float y, float z)
{
    kmVec3 axis = {x, y, z};
    kmMat4 r;
    // Degrees to radians: 90 becomes about 1.5708.
    kmMat4RotationAxisAngle(&r, &axis, angle * kmPIOver180);
    kmGLMultMatrix(&r);
}

void kmGLScalef(float x, float y, float z)
{
    kmMat4 s;
    kmMat4Scaling(&s, x, y, z);
    kmGLMultMatrix(&s);
}

void kmGLGetMatrix(kmGLEnum mode, kmMat4* pOut)
{
    std::vector<kmMat4>* s = stacks().forMode(mode);
    if (!s) {
        kmMat4Identity(pOut);
        return;
    }
    *pOut = s->back();
}

unsigned int kmGLStackDepth(kmGLEnum mode)
{
    std::vector<kmMat4>* s = stacks().forMode(mode);
    return s ? (unsigned int)s->size() : 0;
}
