#ifndef DOD_LITTLEENDIAN_H
#define DOD_LITTLEENDIAN_H

#include <cstdint>

namespace Dod {

// 32-bit little-endian words of the frames, the cipher blocks and the files,
// whatever the host's byte order.
inline uint32_t load_le32(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

inline void store_le32(unsigned char* p, uint32_t v)
{
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}

} // namespace Dod

#endif
