#include "RandomUtil.h"

#include <cstdlib>
#include <ctime>
#include <unistd.h>

RandomUtil::RandomUtil()
{
    // Unseeded, every run would draw the same chances in the same order.
    srandom(static_cast<unsigned>(time(nullptr)) ^ (static_cast<unsigned>(getpid()) << 16));
}

RandomUtil* RandomUtil::sharedDirector()
{
    static RandomUtil* s_instance = new RandomUtil();
    return s_instance;
}

int RandomUtil::getRandomValue()
{
    return static_cast<int>(random() % 100);
}
