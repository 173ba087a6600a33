#ifndef __BATTLE_RESULT_COMPONENT_PARAM_H__
#define __BATTLE_RESULT_COMPONENT_PARAM_H__

#include "UIComponentPara.h"

// The outcome of a battle, filled by the scene and handed to the result screen.
class BattleResultComponentParam : public UIComponentPara
{
public:
    int fubenID = 0;
    int mvpHeroID = 0;     // base hero id of the hero that killed most (wins)
    int starLevel = 0;     // 1 to 4 on a win
    bool isWin = false;
    bool sendWin = false;  // the win flag of the stage-end report
    int battleType = 4;
    unsigned int pkUserID = 0;
    int battleLife = 0;
    bool isSkip = false;
    unsigned int robotID = 0;
    int waveReached = 0;   // kind 5
};

#endif
