// libFuzzer target: the data pack. First byte even: the rest is the pack's
// text, packed here so that the table parsers see it; odd: the rest is the
// file as it would lie on disk (size header and zlib stream).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "../packbuilder/KavPackWriter.h"
#include "Table_Manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const bool raw = data[0] & 1;
    ++data;
    --size;
    Table_Manager tables;
    if (raw) {
        tables.loadPackBytes(data, size);
        return 0;
    }
    std::vector<unsigned char> pack;
    if (kavpack::compressPack(std::string(reinterpret_cast<const char*>(data), size), pack))
        tables.loadPackBytes(pack.data(), pack.size());
    return 0;
}
