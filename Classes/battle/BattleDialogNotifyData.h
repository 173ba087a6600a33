#ifndef __BATTLE_DIALOG_NOTIFY_DATA_H__
#define __BATTLE_DIALOG_NOTIFY_DATA_H__

#include "cocos2d.h"

#include <string>

// The object of the story-dialog notifications ("onModifyBattleMap",
// "onAddNPCWarrior", "onBattleDialogEnd"): created per post with one
// reference that is not autoreleased; the observer takes it over and
// releases it once read.
class BattleDialogNotifyData : public cocos2d::CCObject
{
public:
    static BattleDialogNotifyData* create(int dialogID, const std::string& mapName = "", int npcID = 0)
    {
        BattleDialogNotifyData* data = new BattleDialogNotifyData();
        data->dialogID = dialogID;
        data->mapName = mapName;
        data->npcID = npcID;
        return data;
    }

    std::string mapName;  // the map of a map-change step
    int npcID = 0;        // the allied hero of an NPC step
    int dialogID = 0;     // the dialog that ended
};

#endif
