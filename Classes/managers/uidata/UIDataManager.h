#ifndef KAV_UIDATAMANAGER_H
#define KAV_UIDATAMANAGER_H

// Shared UI services that read the tables and the player state: the standard hero and item
// icon containers, reward tips, the shortage and info popups, random player names and the
// battle loading screen's hero and tip.

#include <string>
#include <vector>

#include "Singleton.h"

namespace msg {
class reward_data;
}

class UIDataManager : public Dod::Singleton<UIDataManager> {
public:
    UIDataManager();

    // The floating texts of a reward, in the order they are shown: heroes, materials,
    // equipment (each "name × 1"), then coins, diamonds and experience when not 0.
    static std::vector<std::string> rewardTipTexts(const msg::reward_data& reward);

    // A first part and a second part of the player-name table, picked at random.
    std::string getRandomUserName();
    // A hero id and a tip of the battle-preload table, picked at random (0 / "" without rows).
    int getPreBattleRandomHero();
    std::string getPreBattleRandomTip();

private:
    void countNames();
    void countPreload();

    int m_firstNameCount = 0;
    int m_secondNameCount = 0;
    int m_preloadHeroCount = 0;
    int m_preloadTipCount = 0;
};

#endif
