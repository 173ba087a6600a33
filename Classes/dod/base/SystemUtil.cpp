/*
 * Computes CRC-32 with two paths. On x86 processors that have carry-less multiply, crc32Fold
 * handles the 16-byte-aligned bulk of any input of at least 64 bytes, and tableCRC32 finishes the
 * tail from the same inverted running state. Otherwise the lookup tables do all of the work;
 * generateTable builds them once per process. The file also holds helpers for zlib inflate,
 * substring replacement and UTF-8-aware truncation, which rely on TextRaster::utf8CharLength to
 * step over whole characters.
 */
#include "SystemUtil.h"

#include <zlib.h>

#include <cstring>
#include <mutex>

#include "CCTextRaster.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// Defined only for x86 builds; every other target takes the table path alone.
#define DOD_CRC_CLMUL 1
#endif

namespace Dod {

#ifdef DOD_CRC_CLMUL
namespace {

// Carry-less multiplication folding of the reflected CRC-32 (the constants are
// x^(k) mod P for the fold distances of 512, 128 and 64 bits, then a Barrett
// reduction). Takes and returns the inverted running state; length is a
// multiple of 16 and at least 64.
__attribute__((target("pclmul,sse4.1"))) uint32_t crc32Fold(const unsigned char* buf, unsigned long len,
                                                             uint32_t crc)
{
    alignas(16) static const uint64_t k1k2[] = {0x0154442bd4ull, 0x01c6e41596ull};
    alignas(16) static const uint64_t k3k4[] = {0x01751997d0ull, 0x00ccaa009eull};
    alignas(16) static const uint64_t k5k0[] = {0x0163cd6124ull, 0x0000000000ull};
    alignas(16) static const uint64_t poly[] = {0x01db710641ull, 0x01f7011641ull};

    __m128i x0, x1, x2, x3, x4, x5, x6, x7, x8, y5, y6, y7, y8;
    x1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(buf + 0x00));
    x2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(buf + 0x10));
    x3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(buf + 0x20));
    x4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(buf + 0x30));
    // The running state is XORed into the low 32 bits of the first block, the way the table path
    // XORs it into its first word.
    x1 = _mm_xor_si128(x1, _mm_cvtsi32_si128(static_cast<int>(crc)));
    x0 = _mm_load_si128(reinterpret_cast<const __m128i*>(k1k2));
    buf += 64;
    len -= 64;

    // Four 128-bit lanes are each folded 512 bits forward per round: the low halves are multiplied
    // by one constant, the high halves by the other, and the results are XORed with the next 64
    // bytes.
    while (len >= 64) {
        x5 = _mm_clmulepi64_si128(x1, x0, 0x00);
        x6 = _mm_clmulepi64_si128(x2, x0, 0x00);
        x7 = _mm_clmulepi64_si128(x3, x0, 0x00);
        x8 = _mm_clmulepi64_si128(x4, x0, 0x00);
        x1 = _mm_clmulepi64_si128(x1, x0, 0x11);
        x2 = _mm_clmulepi64_si128(x2, x0, 0x11);
        x3 = _mm_clmulepi64_si128(x3, x0, 0x11);
        x4 = _mm_clmulepi64_si128(x4, x0, 0x11);
        y5 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(buf + 0x00));
        y6 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(buf + 0x10));
        y7 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(buf + 0x20));
        y8 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(buf + 0x30));
        x1 = _mm_xor_si128(_mm_xor_si128(x1, x5), y5);
        x2 = _mm_xor_si128(_mm_xor_si128(x2, x6), y6);
        x3 = _mm_xor_si128(_mm_xor_si128(x3, x7), y7);
        x4 = _mm_xor_si128(_mm_xor_si128(x4, x8), y8);
        buf += 64;
        len -= 64;
    }

    // Fold the four lanes into one.
    x0 = _mm_load_si128(reinterpret_cast<const __m128i*>(k3k4));
    // Folds x2, x3 and x4 into x1 in that order, 128 bits at a time, so that the lanes keep their
    // order in the stream.
    const __m128i* lanes[3] = {&x2, &x3, &x4};
    for (const __m128i* lane : lanes) {
        x5 = _mm_clmulepi64_si128(x1, x0, 0x00);
        x1 = _mm_clmulepi64_si128(x1, x0, 0x11);
        x1 = _mm_xor_si128(_mm_xor_si128(x1, *lane), x5);
    }
    // Since len is a multiple of 16, nothing is left after this loop.
    while (len >= 16) {
        x2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(buf));
        x5 = _mm_clmulepi64_si128(x1, x0, 0x00);
        x1 = _mm_clmulepi64_si128(x1, x0, 0x11);
        x1 = _mm_xor_si128(_mm_xor_si128(x1, x2), x5);
        buf += 16;
        len -= 16;
    }

    // 128 to 64 bits, then Barrett reduction to 32.
    x2 = _mm_clmulepi64_si128(x1, x0, 0x10);
    x3 = _mm_setr_epi32(~0, 0, ~0, 0);
    x1 = _mm_srli_si128(x1, 8);
    x1 = _mm_xor_si128(x1, x2);
    x0 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(k5k0));
    x2 = _mm_srli_si128(x1, 4);
    x1 = _mm_and_si128(x1, x3);
    x1 = _mm_clmulepi64_si128(x1, x0, 0x00);
    x1 = _mm_xor_si128(x1, x2);
    x0 = _mm_load_si128(reinterpret_cast<const __m128i*>(poly));
    x2 = _mm_and_si128(x1, x3);
    x2 = _mm_clmulepi64_si128(x2, x0, 0x10);
    x2 = _mm_and_si128(x2, x3);
    x2 = _mm_clmulepi64_si128(x2, x0, 0x00);
    x1 = _mm_xor_si128(x1, x2);
    // The finished, still inverted state sits in the second 32-bit lane.
    return static_cast<uint32_t>(_mm_extract_epi32(x1, 1));
}

bool haveClmul()
{
    // A function-local static, so the CPU is probed only once and the first call is thread-safe.
    static const bool have = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return have;
}

} // namespace
#endif

uint32_t SystemUtil::s_table[16][256];
bool SystemUtil::s_generated = false;

void SystemUtil::generateTable()
{
    static std::once_flag once;
    // Concurrent first callers block until all 16 tables are complete, so no CRC ever reads a
    // half-filled table.
    std::call_once(once, [] {
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? (0xEDB88320u ^ (c >> 1)) : (c >> 1);
            s_table[0][n] = c;
        }
        // Extra tables let the loop consume 16 bytes per step.
        for (uint32_t n = 0; n < 256; ++n)
            for (int t = 1; t < 16; ++t)
                s_table[t][n] = (s_table[t - 1][n] >> 8) ^ s_table[0][s_table[t - 1][n] & 0xFF];
        s_generated = true;
    });
}

uint32_t SystemUtil::GeneratorCRC32(unsigned char* data, unsigned long length)
{
    return GeneratorCRC32(static_cast<const unsigned char*>(data), length);
}

uint32_t SystemUtil::GeneratorCRC32(const unsigned char* data, unsigned long length)
{
    // An empty input gives 0, which is also the CRC-32 of empty data.
    if (!data || length == 0)
        return 0;
#ifdef DOD_CRC_CLMUL
    if (length >= 64 && haveClmul()) {
        // Example: a length of 100 gives a chunk of 96 folded bytes, and the table path handles
        // the last 4. A length of 63 skips folding entirely.
        const unsigned long chunk = length & ~15ul;
        const uint32_t state = crc32Fold(data, chunk, 0xFFFFFFFFu);
        // The fold result is passed on without the final XOR; tableCRC32 applies it once at the
        // end.
        return tableCRC32(data + chunk, length - chunk, state);
    }
#endif
    return tableCRC32(data, length, 0xFFFFFFFFu);
}

uint32_t SystemUtil::tableCRC32(const unsigned char* data, unsigned long length, uint32_t state)
{
    // Called on every use; after the first call it does nothing.
    generateTable(); // once per process
    if (!data)
        length = 0;
    uint32_t crc = state;
    const unsigned char* p = data;
    while (length >= 16) {
        uint32_t w0, w1, w2, w3;
        memcpy(&w0, p, 4);
        memcpy(&w1, p + 4, 4);
        memcpy(&w2, p + 8, 4);
        memcpy(&w3, p + 12, 4);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
        w0 = __builtin_bswap32(w0);
        w1 = __builtin_bswap32(w1);
        w2 = __builtin_bswap32(w2);
        w3 = __builtin_bswap32(w3);
#endif
        // The state is absorbed into the first four bytes. Each of the 16 bytes is then looked up
        // in the table for its distance from the end of the block: the first byte uses table 15
        // and the last uses table 0.
        w0 ^= crc;
        crc = s_table[15][w0 & 0xFF] ^ s_table[14][(w0 >> 8) & 0xFF] ^ s_table[13][(w0 >> 16) & 0xFF] ^
              s_table[12][w0 >> 24] ^ s_table[11][w1 & 0xFF] ^ s_table[10][(w1 >> 8) & 0xFF] ^
              s_table[9][(w1 >> 16) & 0xFF] ^ s_table[8][w1 >> 24] ^ s_table[7][w2 & 0xFF] ^
              s_table[6][(w2 >> 8) & 0xFF] ^ s_table[5][(w2 >> 16) & 0xFF] ^ s_table[4][w2 >> 24] ^
              s_table[3][w3 & 0xFF] ^ s_table[2][(w3 >> 8) & 0xFF] ^ s_table[1][(w3 >> 16) & 0xFF] ^
              s_table[0][w3 >> 24];
        p += 16;
        length -= 16;
    }
    // Any remainder below 16 bytes is processed one byte at a time.
    while (length--)
        crc = s_table[0][(crc ^ *p++) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

bool SystemUtil::zlibUncompress(const unsigned char* src, unsigned long srcLength, unsigned char* dst,
                                unsigned long& dstLength)
{
    if (!src || !dst || srcLength == 0) {
        // Both null buffers and empty input fail with dstLength set to 0.
        AssertFatal("(%s)zlibUncompress 失败", __FILE__);
        dstLength = 0;
        return false;
    }
    uLongf produced = static_cast<uLongf>(dstLength);
    // uncompress fails instead of truncating when the output does not fit dstLength; that also
    // takes this false path.
    int rc = uncompress(dst, &produced, src, static_cast<uLong>(srcLength));
    if (rc != Z_OK) {
        AssertFatal("(%s)zlibUncompress 失败", __FILE__);
        dstLength = 0;
        return false;
    }
    dstLength = produced;
    return true;
}

void SystemUtil::replace_all(std::string& text, const std::string& from, const std::string& to)
{
    if (from.empty())
        return;
    // Restarting at the front also replaces matches that form across the inserted text. For
    // example, "aabb" with "ab" replaced by "a" ends as "aa".
    const bool restartAtFront = to.find(from) == std::string::npos;
    size_t pos = text.find(from);
    while (pos != std::string::npos) {
        text.replace(pos, from.size(), to);
        // When to contains from (for example "a" to "aa"), the search resumes after the inserted
        // text, so the new copy is not matched again.
        pos = restartAtFront ? text.find(from) : text.find(from, pos + to.size());
    }
}

unsigned SystemUtil::getChIndexByWidth(const std::string& text, unsigned maxWidth, float fontSize)
{
    // A font size of zero, a negative one or NaN counts as 0, so width never grows and the loop
    // runs to the end of the text.
    if (!(fontSize > 0.0f))
        fontSize = 0.0f;
    const float half = fontSize * 0.5f;
    unsigned width = 0;
    size_t i = 0;
    while (i < text.size()) {
        // Only the lead byte decides the width. With fontSize 20 and maxWidth 25, "ab中" adds 10,
        // 10 and then 20; the third character exceeds 25, so the result is 2.
        const bool wide = static_cast<unsigned char>(text[i]) >= 0x80;
        const float w = wide ? fontSize : half;
        // The width is truncated per character, so font size 15 adds 7 for each ASCII byte.
        width += static_cast<unsigned>(w);
        if (width > maxWidth)
            break;
        i += cocos2d::TextRaster::utf8CharLength(text, i);
    }
    return static_cast<unsigned>(i);
}

size_t SystemUtil::utf8Prefix(const std::string& text, size_t maxBytes)
{
    size_t end = 0;
    while (end < text.size()) {
        const size_t next = end + cocos2d::TextRaster::utf8CharLength(text, end);
        // Example: for "a中" (1 + 3 bytes) with maxBytes 3, the second character would end at 4, so
        // the result is 1.
        if (next > maxBytes)
            break;
        end = next;
    }
    return end;
}

} // namespace Dod
