#ifndef DOD_COMMANDTIME_H
#define DOD_COMMANDTIME_H

#include <sys/time.h>

#include <cstdint>

// Scoped timer around the handling of one command; prints a line when the
// handling took longer than the threshold.
struct CommandTime {
    CommandTime(uint32_t thresholdMs, const char* name, uint8_t low, uint8_t high, int16_t id);
    ~CommandTime();

    // Whole milliseconds between two times of day.
    static unsigned long elapsedMs(const timeval& start, const timeval& end);

    timeval start;
    timeval end;
    uint32_t thresholdMs;
    const char* name;
    uint8_t low;
    uint8_t high;
    int16_t id;
};

#endif
