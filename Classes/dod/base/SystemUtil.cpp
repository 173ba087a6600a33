#include "SystemUtil.h"

#include <zlib.h>

#include <cstring>
#include <mutex>

namespace Dod {

uint32_t SystemUtil::s_table[16][256];
bool SystemUtil::s_generated = false;

void SystemUtil::generateTable()
{
    static std::once_flag once;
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
    if (!data || length == 0)
        return 0;
    if (!s_generated)
        generateTable();
    uint32_t crc = 0xFFFFFFFFu;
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
    while (length--)
        crc = s_table[0][(crc ^ *p++) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

bool SystemUtil::zlibUncompress(const unsigned char* src, unsigned long srcLength, unsigned char* dst,
                                unsigned long& dstLength)
{
    if (!src || !dst || srcLength == 0) {
        AssertFatal("(%s)zlibUncompress 失败", __FILE__);
        dstLength = 0;
        return false;
    }
    uLongf produced = static_cast<uLongf>(dstLength);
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
    const bool restartAtFront = to.find(from) == std::string::npos;
    size_t pos = text.find(from);
    while (pos != std::string::npos) {
        text.replace(pos, from.size(), to);
        pos = restartAtFront ? text.find(from) : text.find(from, pos + to.size());
    }
}

unsigned SystemUtil::getChIndexByWidth(const std::string& text, unsigned maxWidth, float fontSize)
{
    if (!(fontSize > 0.0f))
        fontSize = 0.0f;
    const float half = fontSize * 0.5f;
    unsigned width = 0;
    size_t i = 0;
    while (i < text.size()) {
        const bool wide = static_cast<unsigned char>(text[i]) >= 0x80;
        const float w = wide ? fontSize : half;
        width += static_cast<unsigned>(w);
        if (width > maxWidth)
            break;
        i += wide ? 3 : 1;
    }
    // A cut 3-byte character at the end must not point past the text.
    return static_cast<unsigned>(i < text.size() ? i : text.size());
}

} // namespace Dod
