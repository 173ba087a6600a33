#ifndef DOD_TRACE_H
#define DOD_TRACE_H

#include <cstdint>

// Frame number printed by TRACE (nothing advances it).
extern uint32_t gFrameID;

// "TRACE:<frame>-[time]   <message>" to standard output.
void TRACE(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Prints "DOD_FATAL: <message>" to standard output and returns: not fatal.
void AssertFatal(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

namespace Dod {
// Local time as "[%Y-%m-%d %H:%M:%S] " in a per-thread buffer.
const char* getTimeText();
} // namespace Dod

#endif
