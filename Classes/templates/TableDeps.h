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
// A packed file (32-bit size, then one zlib stream) unpacked whole; false
// with a log line when the size is implausible or does not match the stream.
bool unpackFile(const unsigned char* data, size_t size, std::vector<unsigned char>& out);
// Splits text on sep (matched whole), appending every piece, empty ones too.
void splitText(const std::string& text, const char* sep, std::vector<std::string>& out);

} // namespace kavtables

#endif
