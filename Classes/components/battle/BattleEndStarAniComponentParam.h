#ifndef BATTLE_BATTLEENDSTARANICOMPONENTPARAM_H
#define BATTLE_BATTLEENDSTARANICOMPONENTPARAM_H

#include "UIComponentPara.h"

// One flight of first-won stars from the result's star row to the star-gift
// button.
class BattleEndStarAniComponentParam : public UIComponentPara
{
public:
    int fromStar = 0;  // the stage's best stars before this battle
    int toStar = 0;    // the stars of this win (at most 3 once the flight starts)
    cocos2d::CCPoint starPoint1;
    cocos2d::CCPoint starPoint2;
    cocos2d::CCPoint starPoint3;
    cocos2d::CCPoint buttonPoint;
    cocos2d::CCSize buttonSize;
};

#endif
