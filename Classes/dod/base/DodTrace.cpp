/*
 * Formats trace and fatal messages into a 512-byte buffer, so longer text is cut, and prints them
 * to standard output with an immediate flush.
 */
#include "DodTrace.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>

uint32_t gFrameID = 0;

namespace Dod {

const char* getTimeText()
{
    // thread_local gives each thread its own text, so concurrent callers never overwrite each
    // other; if strftime fails, the text is emptied.
    static thread_local char text[256];
    time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    if (strftime(text, sizeof(text), "[%Y-%m-%d %H:%M:%S] ", &local) == 0)
        text[0] = '\0';
    return text;
}

} // namespace Dod

void TRACE(const char* fmt, ...)
{
    char message[512] = {0};
    va_list args;
    va_start(args, fmt);
    vsnprintf(message, sizeof(message), fmt, args);
    va_end(args);
    printf("TRACE:%u-%s  %s\n", gFrameID, Dod::getTimeText(), message);
    fflush(stdout);
}

void AssertFatal(const char* fmt, ...)
{
    char message[512] = {0};
    va_list args;
    va_start(args, fmt);
    vsnprintf(message, sizeof(message), fmt, args);
    va_end(args);
    printf("DOD_FATAL: %s\n", message);
    fflush(stdout);
}
