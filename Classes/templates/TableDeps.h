// The engine and base-library services that the table loader uses, kept in
// one place.
#ifndef KAV_TABLEDEPS_H
#define KAV_TABLEDEPS_H

#include <string>
#include <vector>

namespace kavtables {

// Log line through the engine's log.
void tableLog(const char* fmt, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
// Whole file through the engine's search paths; false when it cannot be read.
bool readResourceFile(const std::string& path, std::vector<unsigned char>& out);
// One-shot inflate; produced is the capacity on entry, the length on return.
bool inflateInto(const unsigned char* src, unsigned long srcLength, unsigned char* dst,
                 unsigned long& produced);
// Splits text on sep (matched whole), appending every piece, empty ones too.
void splitText(const std::string& text, const char* sep, std::vector<std::string>& out);

} // namespace kavtables

#endif
