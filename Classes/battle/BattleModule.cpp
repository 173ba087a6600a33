#include "BattleModule.h"

#include "CCLog.h"

namespace {
int s_lastStage = 0;
}

void BattleModule::startBattle(int stageId)
{
    s_lastStage = stageId;
    cocos2d::CCLog("[BattleModule::startBattle]stage %d", stageId);
}

int BattleModule::lastStartedStage()
{
    return s_lastStage;
}
