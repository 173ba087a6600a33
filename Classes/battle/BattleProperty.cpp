/*
 * Keeps one process-wide map of integer battle modifiers keyed by side and property id. Adding and
 * reducing accumulate into that map, reading an absent key inserts 0, and reset empties it.
 * scaleHP applies a percent change to hit points with saturation instead of wrapping.
 */
#include "BattleProperty.h"

#include <climits>

BattleProperty* BattleProperty::getInstance()
{
    static BattleProperty s_property;
    return &s_property;
}

BattleProperty::BattleProperty()
{
}

BattleProperty::~BattleProperty()
{
}

std::string BattleProperty::makeKey(CarmpType side, int id)
{
    // Example: a side with value 2 and id 1001 gives the key "2_1001".
    return std::to_string(static_cast<int>(side)) + "_" + std::to_string(id);
}

void BattleProperty::addPropert(CarmpType side, int id, int value)
{
    // An absent key starts at 0, so the first add stores the value itself.
    propertyMap[makeKey(side, id)] += value;
}

void BattleProperty::reducePropert(CarmpType side, int id, int value)
{
    propertyMap[makeKey(side, id)] -= value;
}

int BattleProperty::getPropert(CarmpType side, int id)
{
    return propertyMap[makeKey(side, id)];
}

void BattleProperty::reset()
{
    propertyMap.clear();
}

unsigned long long BattleProperty::scaleHP(unsigned long long hp, int percent)
{
    long long factor = 100LL + percent;
    // A factor of 0 or below (percent ≤ −100) leaves 1 hit point, or 0 when hp is 0.
    if (factor <= 0)
        return hp == 0 ? 0 : 1;
    unsigned long long f = static_cast<unsigned long long>(factor);
    if (hp / 100 > ULLONG_MAX / f)
        return ULLONG_MAX;
    // Split so that large hit points do not overflow the product; the sum
    // of the parts can still pass the top and saturates then.
    unsigned long long high = (hp / 100) * f;
    // Example: hp 12345 at +20 % gives f = 120, high = 123 × 120 = 14760, low = 45 × 120 / 100 =
    // 54, and a total of 14814.
    unsigned long long low = (hp % 100) * f / 100;
    return low > ULLONG_MAX - high ? ULLONG_MAX : high + low;
}
