#include "SystemUtil.h"

#include <zlib.h>

#include <mutex>

namespace Dod {

uint32_t SystemUtil::s_table[256];
bool SystemUtil::s_generated = false;

void SystemUtil::generateTable()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? (0xEDB88320u ^ (c >> 1)) : (c >> 1);
            s_table[n] = c;
        }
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
    generateTable();
    uint32_t crc = 0xFFFFFFFFu;
    while (length--)
        crc = s_table[(crc ^ *data++) & 0xFF] ^ (crc >> 8);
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
