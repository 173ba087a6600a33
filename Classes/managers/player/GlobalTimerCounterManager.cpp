#include "GlobalTimerCounterManager.h"

GlobalTimerCounterManager* GlobalTimerCounterManager::sharedDirector()
{
    static GlobalTimerCounterManager instance;
    return &instance;
}
