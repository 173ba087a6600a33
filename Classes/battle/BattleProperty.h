#ifndef __BATTLE_PROPERTY_H__
#define __BATTLE_PROPERTY_H__

#include "CarmpType.h"

#include <map>
#include <string>

// Modifiers one battle applies on top of the heroes' and monsters' own
// values, per side and property id. Emptied when the battle scene goes.
class BattleProperty
{
public:
    enum PropertyId
    {
        kAttackPercent = 1001,     // side 2: hero damage x (100 + v) / 100
        kSkillRate = 1002,         // side 2: added to a positive skill rate
        kMonsterHPPercent = 1003,  // side 3: monster hit points x (100 + v) / 100
        kStartMoves = 1004,        // side 2: moves to start with
        kBaseLife = 1005,          // side 2: base life to start with, 0 keeps 10
    };

    static BattleProperty* getInstance();

    virtual ~BattleProperty();

    void addPropert(CarmpType side, int id, int value);
    void reducePropert(CarmpType side, int id, int value);
    // An absent key is entered with 0.
    int getPropert(CarmpType side, int id);
    void reset();

    // hp x (100 + percent) / 100 in 64 bits. A change of -100 % or below
    // leaves 1 hit point (0 stays 0) instead of wrapping the unsigned value.
    static unsigned long long scaleHP(unsigned long long hp, int percent);

    static std::string makeKey(CarmpType side, int id);

private:
    BattleProperty();
    BattleProperty(const BattleProperty&) = delete;
    BattleProperty& operator=(const BattleProperty&) = delete;

    std::map<std::string, int> propertyMap;
};

#endif
