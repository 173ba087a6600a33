// Writes the data pack: a 32-bit little-endian text size, then a zlib stream
// of the tables, each "<name><txtNameSeparator><text>", joined by
// "<txtDateSeparator>". Header-only so tests can build packs in memory.
#ifndef KAV_PACKWRITER_H
#define KAV_PACKWRITER_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <zlib.h>

#include "../../Classes/dod/base/LittleEndian.h"

namespace kavpack {

inline const char* dateSeparator() { return "<txtDateSeparator>"; }
inline const char* nameSeparator() { return "<txtNameSeparator>"; }

// (file name, table text) pairs joined into the pack text.
inline std::string joinEntries(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string text;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i)
            text += dateSeparator();
        text += entries[i].first;
        text += nameSeparator();
        text += entries[i].second;
    }
    return text;
}

// Size header plus the zlib stream of text; false when zlib fails.
inline bool compressPack(const std::string& text, std::vector<unsigned char>& out) {
    if (text.size() > 0xffffffffu)
        return false;
    uLongf bound = compressBound(uLong(text.size()));
    out.assign(4 + bound, 0);
    Dod::store_le32(out.data(), uint32_t(text.size()));
    if (compress2(out.data() + 4, &bound, reinterpret_cast<const Bytef*>(text.data()), uLong(text.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        return false;
    out.resize(4 + bound);
    return true;
}

} // namespace kavpack

#endif
