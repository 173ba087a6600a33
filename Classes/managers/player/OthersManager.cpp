#include "OthersManager.h"

#include <ctime>

#include "GameTime.h"

OthersManager::OthersManager()
{
    for (int key = 1; key <= 99; ++key)
        m_entryVisible[key] = true;
}

void OthersManager::setIsEatedByTime(unsigned long long time)
{
    const uint32_t now = GameTime::instance()->getTimestamp();
    m_eated = time != 0 && uint32_t(now - uint32_t(time)) <= 7199 ? 1 : 0;
}

bool OthersManager::timeIsAble() const
{
    const struct tm* now = GameTime::instance()->getFormatTime();
    if (!now)
        return false;
    const int hour = now->tm_hour;
    return hour == 12 || hour == 13 || hour == 18 || hour == 19;
}

bool OthersManager::isEntryVisible(int key) const
{
    auto it = m_entryVisible.find(key);
    return it != m_entryVisible.end() && it->second;
}
