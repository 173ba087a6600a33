#ifndef __KAZMATH_KMGL_H__
#define __KAZMATH_KMGL_H__

#include "kazmath.h"

// Fixed-function style matrix stacks kept on the CPU; the drawing code reads the current
// projection and modelview with kmGLGetMatrix to build its MVP uniform.

#define KM_GL_MODELVIEW 0x1700
#define KM_GL_PROJECTION 0x1701
#define KM_GL_TEXTURE 0x1702

typedef unsigned int kmGLEnum;

void kmGLFreeAll(void);
void kmGLPushMatrix(void);
void kmGLPopMatrix(void);
void kmGLMatrixMode(kmGLEnum mode);
void kmGLLoadIdentity(void);
void kmGLLoadMatrix(const kmMat4* pIn);
void kmGLMultMatrix(const kmMat4* pIn);
void kmGLTranslatef(float x, float y, float z);
void kmGLRotatef(float angle, float x, float y, float z);
void kmGLScalef(float x, float y, float z);
void kmGLGetMatrix(kmGLEnum mode, kmMat4* pOut);
// Depth of the current stack (tests check push/pop balance).
unsigned int kmGLStackDepth(kmGLEnum mode);

#endif
