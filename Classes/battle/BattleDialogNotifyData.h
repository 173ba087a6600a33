#ifndef __BATTLE_DIALOG_NOTIFY_DATA_H__
#define __BATTLE_DIALOG_NOTIFY_DATA_H__

#include "cocos2d.h"

#include <string>

// The object of the story-dialog notifications ("onBattleDialogEnd",
// "onModifyBattleMap"): the poster hands its reference to the observer,
// which releases it once read.
class BattleDialogNotifyData : public cocos2d::CCObject
{
public:
    // One reference, for the observer.
    static BattleDialogNotifyData* create(int dialogID, const std::string& mapName = "", int heroID = 0)
    {
        BattleDialogNotifyData* data = new BattleDialogNotifyData();
        data->dialogID = dialogID;
        data->mapName = mapName;
        data->heroID = heroID;
        return data;
    }

    std::string mapName;
    int heroID = 0;
    int dialogID = 0;
};

#endif
