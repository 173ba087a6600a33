// How the player state starts and ends battles: the battle library sits above
// it and installs these at start-up (BattleModule::installHooks).
#ifndef PLAYER_BATTLEHOOKS_H
#define PLAYER_BATTLEHOOKS_H

#include <functional>

class BaseUser;

struct BattleHooks {
    std::function<void(int fubenID)> startStageBattle;
    std::function<void(int mapID, BaseUser* user, int type)> startUserBattle;
    std::function<bool()> canBattle;

    static BattleHooks& get();

    // Each logs and does nothing (canBattle: false) while not installed.
    static void startBattle(int fubenID);
    static void startBattle(int mapID, BaseUser* user, int type);
    static bool isBattleFree();
};

#endif
