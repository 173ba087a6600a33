#include "OthersManager.h"

#include "GameTime.h"

void OthersManager::setIsEatedByTime(unsigned long long time)
{
    const uint32_t now = GameTime::instance()->getTimestamp();
    m_eated = time != 0 && uint32_t(now - uint32_t(time)) <= 7199 ? 1 : 0;
}
