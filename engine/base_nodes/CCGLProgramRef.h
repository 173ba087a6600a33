#ifndef __CC_GLPROGRAM_REF_H__
#define __CC_GLPROGRAM_REF_H__

#include "CCPlatformMacros.h"

NS_CC_BEGIN

class CCGLProgram;

// Reference counting of a shader program from code that only sees its forward declaration.
void ccGLProgramRetain(CCGLProgram* program);
void ccGLProgramRelease(CCGLProgram* program);

NS_CC_END

#endif
