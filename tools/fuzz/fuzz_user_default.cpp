// libFuzzer target: the settings file (UserDefault.xml) as read at start-up.
#include <cstddef>
#include <cstdint>

#include "CCUserDefault.h"
#include "FuzzSupport.h"

using namespace cocos2d;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kavfuzz::writeWritable("UserDefault.xml", data, size);
    // Purging before the read makes the shared instance created next start from the file just
    // written, and the purge at the end leaves nothing behind for the next input.
    CCUserDefault::purgeSharedUserDefault();
    CCUserDefault* settings = CCUserDefault::sharedUserDefault();
    settings->getIntegerForKey("zone", 0);
    settings->getStringForKey("account");
    settings->getDoubleForKey("volume", 1.0);
    CCUserDefault::purgeSharedUserDefault();
    return 0;
}
