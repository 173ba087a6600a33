#ifndef __CC_NS_H__
#define __CC_NS_H__

#include "CCGeometry.h"

NS_CC_BEGIN

// Text forms "{x,y}", "{w,h}" and "{{x,y},{w,h}}"; malformed text gives zero.
CCPoint CCPointFromString(const char* pszContent);
CCSize CCSizeFromString(const char* pszContent);
CCRect CCRectFromString(const char* pszContent);

NS_CC_END

#endif
