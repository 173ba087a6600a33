/*
 * Writes each log line to stdout, and to an optional hook, under one mutex. CCLuaLog and
 * CCMessageBox go through CCLog, with null strings replaced by empty ones.
 */
#include "CCCommon.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

NS_CC_BEGIN

static CCLogHook s_logHook = nullptr;
static std::mutex s_logMutex;

void CCLogSetHook(CCLogHook hook)
{
    std::lock_guard<std::mutex> lock(s_logMutex);
    s_logHook = hook;
}

void CCLog(const char* pszFormat, ...)
{
    char buf[16 * 1024];
    va_list ap;
    va_start(ap, pszFormat);
    // Longer messages are cut to fit the 16 KiB buffer.
    vsnprintf(buf, sizeof(buf), pszFormat, ap);
    va_end(ap);
    // Worker threads log too; keep lines whole.
    std::lock_guard<std::mutex> lock(s_logMutex);
    fprintf(stdout, "%s\n", buf);
    fflush(stdout);
    // The hook runs with the non-recursive mutex held, so it must not call CCLog or CCLogSetHook.
    if (s_logHook) s_logHook(buf);
}

void CCLuaLog(const char* pszMsg)
{
    CCLog("%s", pszMsg ? pszMsg : "");
}

void CCMessageBox(const char* pszMsg, const char* pszTitle)
{
    CCLog("[%s] %s", pszTitle ? pszTitle : "", pszMsg ? pszMsg : "");
}

NS_CC_END
