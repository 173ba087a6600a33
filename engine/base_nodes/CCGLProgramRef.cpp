/*
 * Forwards retain and release to the CCObject base of a shader program when CCGLProgram.h can be
 * included; otherwise both ignore the program, and null is always skipped.
 */
#include "CCGLProgramRef.h"
#include "CCObject.h"

#if __has_include("CCGLProgram.h")
#include "CCGLProgram.h"
#define KAV_HAVE_GLPROGRAM 1
#endif

NS_CC_BEGIN

void ccGLProgramRetain(CCGLProgram* program)
{
#ifdef KAV_HAVE_GLPROGRAM
    if (program) static_cast<CCObject*>(program)->retain();
#else
    (void)program;
#endif
}

void ccGLProgramRelease(CCGLProgram* program)
{
#ifdef KAV_HAVE_GLPROGRAM
    if (program) static_cast<CCObject*>(program)->release();
#else
    (void)program;
#endif
}

NS_CC_END
