#include "BuffManager.h"

BuffManager* BuffManager::sharedDirector()
{
    static BuffManager* s_instance = new BuffManager();
    return s_instance;
}

BuffManager::BuffManager()
{
}

void BuffManager::addBuff(unsigned long long attackerId, unsigned long long targetId, int duration, int source,
                          bool isDot, int type, int value, bool isMax)
{
}

void BuffManager::removeObjectAllBuff(unsigned long long targetId)
{
}
