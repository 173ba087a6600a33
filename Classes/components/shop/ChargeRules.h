// What the recharge screens share: the player's way to the next VIP level and the filling of
// a level's reward icons.
#ifndef KAV_COMPONENTS_SHOP_CHARGERULES_H
#define KAV_COMPONENTS_SHOP_CHARGERULES_H

#include <cstdint>
#include <string>

#include "UIDataManager.h"

namespace cocos2d {
class CCArray;
}
class Table_vip;

namespace chargerules {

// The progress towards the level after the current one. have is ten times the low 32 bits
// of the charge total, in 64 bits (as the VIP level is computed); need is the next level's
// threshold, 0 when its row is missing; fill is have / need, or a full bar without a need.
struct VipProgress {
    int level = 0;
    int next = 0;
    bool top = false; // no level above the current one
    int64_t have = 0;
    int64_t need = 0;
    float fill = 1.0f;
};
VipProgress vipProgress();
// The same from its inputs: the current level, the charge total, the number of levels and
// the next level's row (null when missing).
VipProgress progressOf(int level, uint64_t chargeNum, int levels, const Table_vip* nextRow);

// "再充" + (need - have) + "钻得VIP" + next.
std::string missingText(const VipProgress& p);

// A level's reward list ("kind_id_count" entries joined by ":") into the icons, in order:
// none when the level has no row or there are more entries than icons; an entry of fewer
// than three fields leaves its icon as it was. who names the screen in the log.
void fillRewardIcons(unsigned int level, cocos2d::CCArray* icons, IMG_SIZE_TYPE size, const char* who);

// A decimal amount as atoi reads it (blanks, a sign, digits up to the first other
// character, 0 without digits), saturating at the 32-bit range.
int readAmount(const std::string& text);

} // namespace chargerules

#endif
