/*
 * Times the handling of one command from construction to destruction, and prints the id, both
 * bytes, the name and the elapsed milliseconds only when the threshold is passed.
 */
#include "CommandTime.h"

#include <cstdio>

CommandTime::CommandTime(uint32_t threshold, const char* cmdName, uint8_t lowByte, uint8_t highByte, int16_t cmdId)
    : end{}, thresholdMs(threshold), name(cmdName ? cmdName : ""), low(lowByte), high(highByte), id(cmdId)
{
    gettimeofday(&start, nullptr);
}

unsigned long CommandTime::elapsedMs(const timeval& s, const timeval& e)
{
    // Both times are cut to whole milliseconds before subtracting, and a clock that went backwards
    // yields 0.
    long long from = (long long)s.tv_sec * 1000 + s.tv_usec / 1000;
    long long to = (long long)e.tv_sec * 1000 + e.tv_usec / 1000;
    return to > from ? (unsigned long)(to - from) : 0;
}

CommandTime::~CommandTime()
{
    gettimeofday(&end, nullptr);
    unsigned long elapsed = elapsedMs(start, end);
    if (elapsed > thresholdMs)
    {
        printf("\n解析指令%d[%d,%d],%s 执行时间:%lu\n msec", id, low, high, name, elapsed);
        fflush(stdout); // its tail follows the last line break: out with it, not with the next line
    }
}
