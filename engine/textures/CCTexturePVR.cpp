/*
 * Loads PVR textures. readPVRData reads a file, inflating it when the path names a CCZ or gzip
 * wrapper, and returns a new buffer that the caller frees. initWithContentsData parses that buffer
 * as a version 2 header, else as version 3. Either parser sets width, height, format, mipmap count
 * and alpha, then takeLevel0 checks the size and copies only the first level's pixels into
 * m_level0. PVRTC and unknown formats are refused with a log line, and a failed parse leaves the
 * level fields reset.
 */
#include "CCTexturePVR.h"

#include <climits>
#include <cstring>

#include <zlib.h>

#include "CCFileUtils.h"
#include "CCImage.h"
#include "CCLog.h"
#include "CCRenderUtils.h"

namespace cocos2d {

namespace {

// Fixed byte-order readers, so header fields decode the same on any host; each caller checks the
// buffer length before reading.
uint32_t le32(const unsigned char* p)
{
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}

uint32_t be32(const unsigned char* p)
{
    return ((uint32_t)p[0] << 24) | ((uint32_t)p[1] << 16) | ((uint32_t)p[2] << 8) | (uint32_t)p[3];
}

uint64_t le64(const unsigned char* p)
{
    return (uint64_t)le32(p) | ((uint64_t)le32(p + 4) << 32);
}

// Caps the output of both unpackers at 256 MiB, so a small file cannot demand an arbitrarily large
// buffer.
const uint32_t kMaxInflated = 256u * 1024u * 1024u;

// CCZ: "CCZ!", u16 compression (0 = zlib), u16 version, u32 reserved, u32 length (big-endian), zlib data.
bool inflateCCZ(const unsigned char* in, size_t inSize, std::vector<unsigned char>& out)
{
    if (inSize < 16 || std::memcmp(in, "CCZ!", 4) != 0) {
        CCLog("[CCTexturePVR::readPVRData]not a CCZ file");
        return false;
    }
    // The compression field is big-endian like the length, and only 0 is accepted.
    unsigned compression = ((unsigned)in[4] << 8) | in[5];
    uint32_t len = be32(&in[12]);
    if (compression != 0 || len == 0 || len > kMaxInflated) {
        CCLog("[CCTexturePVR::readPVRData]unsupported CCZ header (compression %u, length %u)", compression, len);
        return false;
    }
    // uncompress fails if the output would exceed len, and the destLen check refuses shorter
    // output, so success means exactly len bytes.
    out.resize(len);
    uLongf destLen = len;
    if (uncompress(out.data(), &destLen, in + 16, (uLong)(inSize - 16)) != Z_OK || destLen != len) {
        CCLog("[CCTexturePVR::readPVRData]CCZ inflate failed");
        return false;
    }
    return true;
}

bool inflateGzip(const unsigned char* in, size_t inSize, std::vector<unsigned char>& out)
{
    // avail_in is a uInt, so larger input could not be passed in one call.
    if (inSize > UINT_MAX) {
        CCLog("[CCTexturePVR::readPVRData]gzip data too large");
        return false;
    }
    z_stream zs;
    std::memset(&zs, 0, sizeof(zs));
    // Window bits of 15 plus 32 make zlib detect a zlib or gzip header on its own.
    if (inflateInit2(&zs, 15 + 32) != Z_OK)
        return false;
    zs.next_in = const_cast<unsigned char*>(in);
    zs.avail_in = (uInt)inSize;
    unsigned char buf[65536];
    int rc = Z_OK;
    // Inflates in 64 KiB chunks and appends each one; truncated input ends the loop with
    // Z_BUF_ERROR, which then fails the final check.
    while (rc == Z_OK) {
        zs.next_out = buf;
        zs.avail_out = sizeof(buf);
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END)
            break;
        out.insert(out.end(), buf, buf + (sizeof(buf) - zs.avail_out));
        // The check runs after appending, so the output can pass the cap by up to one chunk before
        // it fails.
        if (out.size() > kMaxInflated) {
            rc = Z_MEM_ERROR;
            break;
        }
    }
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) {
        CCLog("[CCTexturePVR::readPVRData]gzip inflate failed");
        return false;
    }
    return true;
}

} // namespace

CCTexturePVR::CCTexturePVR() {}

CCTexturePVR::~CCTexturePVR() {}

bool CCTexturePVR::readPVRData(const char* path, unsigned char*& data, int& size)
{
    // Clearing the outputs first means every failure leaves data null and size 0.
    data = nullptr;
    size = 0;
    if (!path || !*path)
        return false;
    unsigned long rawSize = 0;
    unsigned char* raw = CCFileUtils::sharedFileUtils()->getFileData(path, "rb", &rawSize);
    if (!raw || rawSize == 0) {
        delete[] raw;
        CCLog("[CCTexturePVR::readPVRData]cannot read %s", path);
        return false;
    }
    std::string lower = renderutils::lowerCase(path);
    // Extensions match anywhere in the path, and ".ccz" is tested first: "a.pvr.ccz" uses the CCZ
    // reader, "a.pvr.gz" uses gzip.
    const bool ccz = lower.find(".ccz") != std::string::npos;
    if (!ccz && lower.find(".gz") == std::string::npos) {
        // Plain data is handed over as read.
        if (rawSize > 0x7fffffff) {
            delete[] raw;
            return false;
        }
        data = raw;
        size = (int)rawSize;
        return true;
    }
    std::vector<unsigned char> out;
    const bool ok = ccz ? inflateCCZ(raw, rawSize, out) : inflateGzip(raw, rawSize, out);
    delete[] raw;
    if (!ok || out.empty() || out.size() > 0x7fffffff)
        return false;
    // Inflated data is copied into a new[] buffer, so the caller frees it the same way as plain
    // data.
    data = new unsigned char[out.size()];
    std::memcpy(data, out.data(), out.size());
    size = (int)out.size();
    return true;
}

bool CCTexturePVR::initWithContentsOfFile(const char* path)
{
    unsigned char* data = nullptr;
    int size = 0;
    if (!readPVRData(path, data, size))
        return false;
    // Parsing copies the pixels into m_level0, so the buffer can be freed right after.
    bool ok = initWithContentsData(data, size);
    delete[] data;
    return ok;
}

void CCTexturePVR::resetLevels()
{
    m_uWidth = m_uHeight = 0;
    m_uNumberOfMipmaps = 0;
    m_level0.clear();
    m_bHasAlpha = false;
}

bool CCTexturePVR::initWithContentsData(unsigned char* data, int size)
{
    if (!data || size < 0)
        return false;
    resetLevels();
    if (unpackV2(data, (size_t)size) || unpackV3(data, (size_t)size))
        return true;
    // A version 2 attempt may set width, height and mipmaps before failing, so this clears them
    // before reporting failure.
    resetLevels();
    return false;
}

bool CCTexturePVR::takeLevel0(const unsigned char* pixels, size_t available, unsigned bitsPerPixel, bool swapRB)
{
    if (m_uWidth == 0 || m_uHeight == 0 || m_uWidth > (unsigned)kMaxImageSide || m_uHeight > (unsigned)kMaxImageSide) {
        CCLog("[CCTexturePVR::initWithContentsData]bad size %ux%u", m_uWidth, m_uHeight);
        return false;
    }
    // Covers level 0 only: 256 x 128 at 16 bits per pixel needs 65536 bytes, and any mipmap levels
    // after it are ignored.
    size_t need = (size_t)m_uWidth * m_uHeight * bitsPerPixel / 8;
    if (available < need) {
        CCLog("[CCTexturePVR::initWithContentsData]data too short: %zu < %zu", available, need);
        return false;
    }
    m_level0.assign(pixels, pixels + need);
    // Exchanges bytes 0 and 2 of each 4-byte pixel; only 32-bit formats ask for it.
    if (swapRB)
        for (size_t i = 0; i + 3 < need; i += 4)
            std::swap(m_level0[i], m_level0[i + 2]);
    return true;
}

bool CCTexturePVR::unpackV2(const unsigned char* data, size_t size)
{
    // A version 2 header is at least 52 bytes with the tag "PVR!" at offset 44, and its fields are
    // little-endian.
    if (size < 52 || std::memcmp(data + 44, "PVR!", 4) != 0)
        return false;
    uint32_t headerLength = le32(data);
    m_uHeight = le32(data + 4);
    m_uWidth = le32(data + 8);
    // The stored count excludes level 0, so 1 is added.
    m_uNumberOfMipmaps = le32(data + 12) + 1;
    uint32_t flags = le32(data + 16);
    uint32_t alphaMask = le32(data + 40);
    // Pixels start right after the header, so its length must lie between 52 and the data size.
    if (headerLength < 52 || headerLength > size)
        return false;
    unsigned bpp = 0;
    bool swap = false;
    switch (flags & 0xff) {
    case 0x10: m_eFormat = kCCTexture2DPixelFormat_RGBA4444; bpp = 16; break;
    case 0x11: m_eFormat = kCCTexture2DPixelFormat_RGB5A1; bpp = 16; break;
    case 0x12: m_eFormat = kCCTexture2DPixelFormat_RGBA8888; bpp = 32; break;
    case 0x13: m_eFormat = kCCTexture2DPixelFormat_RGB565; bpp = 16; break;
    case 0x15: m_eFormat = kCCTexture2DPixelFormat_RGB888; bpp = 24; break;
    case 0x16: m_eFormat = kCCTexture2DPixelFormat_A8; bpp = 8; break;
    case 0x17: m_eFormat = kCCTexture2DPixelFormat_I8; bpp = 8; break;
    case 0x18: m_eFormat = kCCTexture2DPixelFormat_AI88; bpp = 16; break;
    case 0x1A: m_eFormat = kCCTexture2DPixelFormat_RGBA8888; bpp = 32; swap = true; break;
    // These two codes are logged as PVRTC and refused.
    case 0x0C:
    case 0x0D:
        CCLog("[CCTexturePVR::initWithContentsData]PVRTC textures are not supported by this driver");
        return false;
    default:
        CCLog("[CCTexturePVR::initWithContentsData]unknown PVR v2 format 0x%x", flags & 0xff);
        return false;
    }
    m_bHasAlpha = alphaMask != 0;
    return takeLevel0(data + headerLength, size - headerLength, bpp, swap);
}

bool CCTexturePVR::unpackV3(const unsigned char* data, size_t size)
{
    if (size < 52 || le32(data) != 0x03525650)
        return false;
    uint64_t format = le64(data + 8);
    m_uHeight = le32(data + 24);
    m_uWidth = le32(data + 28);
    // Unlike version 2, the mipmap count is taken as stored.
    m_uNumberOfMipmaps = le32(data + 44);
    uint32_t metadata = le32(data + 48);
    // size is at least 52 here, so the subtraction cannot wrap, and the metadata must fit before
    // the pixels.
    if (metadata > size - 52)
        return false;
    size_t offset = 52 + (size_t)metadata;
    unsigned bpp = 0;
    bool swap = false;
    switch (format) {
    case 0x0808080861626772ULL: m_eFormat = kCCTexture2DPixelFormat_RGBA8888; bpp = 32; m_bHasAlpha = true; break;
    // This case matches the one above except that swap is set, so red and blue are exchanged on
    // load.
    case 0x0808080861726762ULL: m_eFormat = kCCTexture2DPixelFormat_RGBA8888; bpp = 32; swap = true; m_bHasAlpha = true; break;
    case 0x0404040461626772ULL: m_eFormat = kCCTexture2DPixelFormat_RGBA4444; bpp = 16; m_bHasAlpha = true; break;
    case 0x0105050561626772ULL: m_eFormat = kCCTexture2DPixelFormat_RGB5A1; bpp = 16; m_bHasAlpha = true; break;
    case 0x0005060500626772ULL: m_eFormat = kCCTexture2DPixelFormat_RGB565; bpp = 16; break;
    case 0x0008080800626772ULL: m_eFormat = kCCTexture2DPixelFormat_RGB888; bpp = 24; break;
    case 0x0000000800000061ULL: m_eFormat = kCCTexture2DPixelFormat_A8; bpp = 8; m_bHasAlpha = true; break;
    case 0x000000080000006cULL: m_eFormat = kCCTexture2DPixelFormat_I8; bpp = 8; break;
    case 0x000008080000616cULL: m_eFormat = kCCTexture2DPixelFormat_AI88; bpp = 16; m_bHasAlpha = true; break;
    default:
        // A value whose high word is zero and which is at most 3 is logged as PVRTC; anything else
        // is logged as unknown.
        if ((format >> 32) == 0 && format <= 3)
            CCLog("[CCTexturePVR::initWithContentsData]PVRTC textures are not supported by this driver");
        else
            CCLog("[CCTexturePVR::initWithContentsData]unknown PVR v3 format 0x%llx", (unsigned long long)format);
        return false;
    }
    return takeLevel0(data + offset, size - offset, bpp, swap);
}

} // namespace cocos2d
