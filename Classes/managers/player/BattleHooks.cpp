/*
 * Forwards battle starts and the battle-free check to the functions installed in one shared
 * BattleHooks instance, logging instead when a function is empty.
 */
#include "BattleHooks.h"

#include "cocos2d.h"

BattleHooks& BattleHooks::get()
{
    // A function-local static built on first call, so the hooks exist whenever get runs.
    static BattleHooks s_hooks;
    return s_hooks;
}

void BattleHooks::startBattle(int fubenID)
{
    if (!get().startStageBattle) {
        cocos2d::CCLog("[BattleHooks::startBattle]no battle installed, stage %d not started", fubenID);
        return;
    }
    get().startStageBattle(fubenID);
}

void BattleHooks::startBattle(int mapID, BaseUser* user, int type)
{
    if (!get().startUserBattle) {
        cocos2d::CCLog("[BattleHooks::startBattle]no battle installed, map %d not started", mapID);
        return;
    }
    get().startUserBattle(mapID, user, type);
}

bool BattleHooks::isBattleFree()
{
    if (!get().canBattle) {
        cocos2d::CCLog("[BattleHooks::isBattleFree]no battle installed");
        return false;
    }
    return get().canBattle();
}
