#ifndef __WARRIOR_MANAGER_H__
#define __WARRIOR_MANAGER_H__

#include "BattleType.h"
#include "CarmpType.h"
#include "cocos2d.h"

#include <string>
#include <vector>

class Grid;
class HeroCard;
class Warrior;

// Creates the heroes of a battle and keeps their ids; the nearest hostile
// hero in range; removal of heroes and their animation files.
class WarriorManager
{
public:
    static WarriorManager* sharedDirector();

    // A hero of the player's card; null (logged) for a card whose hero has no row.
    Warrior* createWarrior(const HeroCard* card, BattleType type, CarmpType camp, bool showQualityCircle);
    // Null (logged) for a hero id without a row.
    Warrior* createWarrior(int attackInterval, int range, int attack, int defence, int moveArea, int heroId,
                           BattleType type, CarmpType camp, bool showQualityCircle);

    std::vector<unsigned long long> getWarriorIDList() const { return m_warriorIds; }
    unsigned long long getInRangeNearestHostileWarriorID(CarmpType camp, cocos2d::CCPoint point, int range,
                                                         bool excludeRepulsion) const;
    void removeWarrior(unsigned long long id);
    unsigned long long findWarriorIDByGrid(Grid* grid) const;
    unsigned long long getKillMostWarriorID() const;
    Warrior* getFirstBattleWarrior() const;
    void removeAllWarrior();
    void removeAllWarriorAssets();

    const std::vector<std::string>& getAssetsNames() const { return m_assetsNames; }

private:
    WarriorManager() {}

    std::vector<unsigned long long> m_warriorIds;
    std::vector<std::string> m_assetsNames;
};

#endif
