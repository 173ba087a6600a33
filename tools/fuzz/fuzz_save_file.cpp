// libFuzzer target: the zone's local save file, read from the writable folder
// as at login.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "gamedata.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kavfuzz::writeWritable("zone_0.dat", data, size);
    gamedata save;
    if (save.init())
        save.getSerialize().ByteSizeLong();
    return 0;
}
