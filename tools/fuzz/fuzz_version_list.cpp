// libFuzzer target: the resource update's version list (144-byte records)
// and its packed files. First byte even: the rest is a version list; odd:
// a packed file.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FileVersion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const bool packed = data[0] & 1;
    ++data;
    --size;
    if (packed) {
        std::vector<unsigned char> out;
        Dod::FilePack::unpack(data, size, out);
    } else {
        std::vector<Dod::FileVersion> records;
        if (Dod::FileVersionInfoList::parse(data, size, records))
            Dod::FileVersionInfoList::serialize(records);
    }
    return 0;
}
