/*
 * Declares the singleton that creates battle monsters and tracks their attack-target ids and
 * animation file names. A monster can be built from a table row or from raw hit points, speed,
 * life damage and asset name. getMonsterIDList returns a mutable reference, so callers can change
 * the tracked ids directly.
 */
#ifndef __MONSTER_MANAGER_H__
#define __MONSTER_MANAGER_H__

#include "cocos2d.h"

#include <string>
#include <vector>

class Monster;
class Table_monsterInfo;

// Creates the monsters of a battle from their rows and keeps their ids;
// the heroes' range queries (the monster farthest along its road first).
class MonsterManager
{
public:
    static MonsterManager* sharedDirector();

    Monster* createMonster(Table_monsterInfo* row);
    Monster* createMonster(unsigned long long hp, int speed, int lifeDamage, const std::string& assetsName, bool boss);

    std::vector<unsigned long long>& getMonsterIDList() { return m_monsterIds; }
    std::vector<unsigned long long> getMonsterIDListInRange(cocos2d::CCPoint point, int range,
                                                            bool excludeRepulsion) const;
    unsigned long long getInRangeNearestMonsterID(cocos2d::CCPoint point, int range, bool excludeRepulsion) const;
    void removeMonster(unsigned long long id);
    void removeAllMonster();
    void removeAllMonsterAssets();

    // Has the comparator signature std::sort expects, so it can order monster ids directly.
    static bool sortMonsterByRaodDistanceToEnd(unsigned long long a, unsigned long long b);
    const std::vector<std::string>& getAssetsNames() const { return m_assetsNames; }

private:
    MonsterManager() {}

    std::vector<unsigned long long> m_monsterIds;
    std::vector<std::string> m_assetsNames;
};

#endif
