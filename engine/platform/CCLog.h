#ifndef __CC_LOG_H__
#define __CC_LOG_H__

#include "CCPlatformMacros.h"

NS_CC_BEGIN

// printf-style engine log; one line per call on standard output.
void CCLog(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));

// Optional sink that also receives every formatted line (tests capture the log with it).
typedef void (*CCLogHook)(const char* line);
void CCLogSetHook(CCLogHook hook);

NS_CC_END

#define CCLOG(...) cocos2d::CCLog(__VA_ARGS__)
#define CCLOGINFO(...) do {} while (0)
#define CCLOGERROR(...) cocos2d::CCLog(__VA_ARGS__)
#define CCLOGWARN(...) cocos2d::CCLog(__VA_ARGS__)

#endif
