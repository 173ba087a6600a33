#ifndef DOD_SYSTEMUTIL_H
#define DOD_SYSTEMUTIL_H

#include <cstdint>
#include <string>

#include "DodTrace.h"

namespace Dod {

class SystemUtil {
public:
    // CRC-32/ISO-HDLC (zlib, PNG): reflected 0xEDB88320, init and xor-out all ones.
    static uint32_t GeneratorCRC32(unsigned char* data, unsigned long length);
    static uint32_t GeneratorCRC32(const unsigned char* data, unsigned long length);

    // The portable table code (16 bytes per step) from an inverted running state;
    // returns the finished CRC. GeneratorCRC32 uses it for what the processor's
    // carry-less multiply does not cover.
    static uint32_t tableCRC32(const unsigned char* data, unsigned long length, uint32_t state = 0xFFFFFFFFu);

    // One-shot zlib inflate. dstLength is the capacity on entry and the produced
    // length on return; false (and a fatal-log line) on any zlib error.
    static bool zlibUncompress(const unsigned char* src, unsigned long srcLength, unsigned char* dst,
                               unsigned long& dstLength);

    // Replaces every occurrence of from; when to contains from, the search goes on
    // after the inserted text so that the loop ends.
    static void replace_all(std::string& text, const std::string& from, const std::string& to);

    // Byte index of the first character that no longer fits in maxWidth, with
    // ASCII bytes half and other characters one font size wide. Steps over whole
    // UTF-8 sequences (1 to 4 bytes; a broken one is one byte), so no character is split.
    static unsigned getChIndexByWidth(const std::string& text, unsigned maxWidth, float fontSize);

    // The length of the longest start of text of at most maxBytes bytes that ends
    // at a whole UTF-8 character.
    static size_t utf8Prefix(const std::string& text, size_t maxBytes);

private:
    static void generateTable();
    static uint32_t s_table[16][256];
    static bool s_generated;
};

} // namespace Dod

#endif
