#ifndef __CC_GL_H__
#define __CC_GL_H__

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#endif
