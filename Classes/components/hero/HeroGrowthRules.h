// The sums of the growth screens that need no screen: what eaten cards give, what levelling
// and develop cost, what decomposing yields, the star-up's gain and cost, and the table texts
// they read.
#ifndef KAV_COMPONENTS_HERO_HEROGROWTHRULES_H
#define KAV_COMPONENTS_HERO_HEROGROWTHRULES_H

#include <cstdint>
#include <string>
#include <vector>

class Table_heroInfo;
class Table_item;
class Table_qualityInfo;

namespace growthrules {

// Experience a hero (a row's feed columns at its level) or an item gives when eaten.
uint64_t heroFeedExp(const Table_heroInfo& row, uint32_t level);
uint32_t itemFeedExp(const Table_item& row, uint32_t level);

// Coins to level a hero: the eaten heroes' unit costs summed, times the target quality's
// factor when the target has a quality row. Read unsigned: a negative total costs more than
// any purse.
uint64_t heroLevelupCost(int64_t unitSum, const Table_qualityInfo* targetQuality);

// What decomposing heroes yields: sunshine stones, gold bags and refresh badges.
struct ResolveYield {
    int32_t stones = 0;
    int32_t bags = 0;
    int32_t badges = 0;
    // One hero of quality q, quality level ql and soul level s (0-4); qualities below 3 give
    // nothing.
    void add(int quality, int qualityLevel, int soul);
    // "可获得日耀石" and the stones, then the bags and badges that are not 0.
    std::string text() const;
};

// The next star's gain (attack and defence alike) and coin cost for a hero at `star` stars.
int32_t starGain(uint32_t star, int quality);
int32_t starCost(int coinBase, uint32_t star, int quality);

// Pieces of the develop material and coins for the next develop level.
int32_t developMaterial(uint32_t developLevel);
int64_t developCost(uint32_t developLevel);

// The decimal pieces of a table text split at `sep`. False, with the list empty, when a piece is
// empty or not a number.
bool splitNumbers(const std::string& text, char sep, std::vector<uint32_t>& numbers);
// The soul level's name: 1-4 "英灵", "地灵", "天灵", "圣灵"; empty otherwise.
std::string soulLevelName(int level);
// A hero name without its quality suffix: up to the first "+".
std::string nameBeforePlus(const std::string& name);

} // namespace growthrules

#endif
