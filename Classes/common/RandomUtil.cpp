#include "RandomUtil.h"

#include <ctime>
#include <unistd.h>

RandomUtil::RandomUtil()
{
    // Unseeded, every run would draw the same chances in the same order.
    m_engine.seed(static_cast<unsigned>(time(nullptr)) ^ (static_cast<unsigned>(getpid()) << 16));
}

RandomUtil* RandomUtil::sharedDirector()
{
    static RandomUtil* s_instance = new RandomUtil();
    return s_instance;
}

int RandomUtil::getRandomValue()
{
    return static_cast<int>(m_engine() % 100u);
}

void RandomUtil::seed(unsigned value)
{
    m_engine.seed(value);
}

int RandomUtil::below(int n)
{
    return n > 0 ? static_cast<int>(m_engine() % static_cast<unsigned>(n)) : 0;
}
