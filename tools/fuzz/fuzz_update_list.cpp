// libFuzzer target: what the resource update reads from the update site. The first two bytes
// (little-endian) give the length of a version list, which follows; the rest is a packed file.
// Every listed name that the preloader accepts as a path must stay inside the cache folder, and
// a packed file that unpacks gives exactly its declared size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FileVersion.h"
#include "GamePreloader.h"
#include "LittleEndian.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    size_t listLength = data[0] | (size_t(data[1]) << 8);
    if (listLength > size - 2)
        listLength = size - 2;
    const unsigned char* list = data + 2;
    std::vector<Dod::FileVersion> records;
    if (Dod::FileVersionInfoList::parse(list, listLength, records)) {
        for (const Dod::FileVersion& r : records) {
            const std::string name = r.getFileName();
            if (!GamePreloader::isSafeResourceName(name))
                continue;
            const std::string padded = "/" + name + "/";
            if (name[0] == '/' || padded.find("/../") != std::string::npos || padded.find("/./") != std::string::npos ||
                padded.find("//") != std::string::npos || name.find('\\') != std::string::npos)
                abort();
        }
    }
    const unsigned char* packed = list + listLength;
    const size_t packedLength = size - 2 - listLength;
    std::vector<unsigned char> out;
    if (Dod::FilePack::unpack(packed, packedLength, out) && out.size() != Dod::load_le32(packed))
        abort();
    return 0;
}
