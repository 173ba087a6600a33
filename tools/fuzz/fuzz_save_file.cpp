// libFuzzer target: the zone's local save file, read from the writable folder
// as at login.
#include <cstddef>
#include <cstdint>

#include "CCFileUtils.h"
#include "FuzzSupport.h"
#include "gamedata.h"

using namespace cocos2d;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        CCFileUtils::sharedFileUtils()->setWritablePath(kavfuzz::scratchDir());
        return true;
    }();
    (void)ready;
    kavfuzz::writeScratch("zone_0.dat", data, size);
    gamedata save;
    if (save.init())
        save.getSerialize().ByteSizeLong();
    return 0;
}
