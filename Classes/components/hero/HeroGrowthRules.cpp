/*
 * Free functions turn table rows and plain numbers into the growth screens' sums, with no screen
 * state: feed experience, levelling and develop costs, star gain and cost, number-list and name
 * parsing. ResolveYield is the one piece holding state. Its counters grow across repeated add
 * calls until text formats the totals.
 */
#include "HeroGrowthRules.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "Table_Manager.h"

namespace growthrules {

uint64_t heroFeedExp(const Table_heroInfo& row, uint32_t level)
{
    // Summed in signed 64 bits and then cast, so a negative total wraps to a huge value. Example:
    // feedExp 100, feedExpPerLevel 10, level 5 gives 150.
    return uint64_t(int64_t(row.feedExp) + int64_t(row.feedExpPerLevel) * int64_t(level));
}

uint32_t itemFeedExp(const Table_item& row, uint32_t level)
{
    // Computed in 32-bit unsigned arithmetic, which wraps on overflow. Example: feedCost 20,
    // feedCostPerLevel 5, level 3 gives 35.
    return uint32_t(row.feedCost) + uint32_t(row.feedCostPerLevel) * level;
}

uint64_t heroLevelupCost(int64_t unitSum, const Table_qualityInfo* targetQuality)
{
    // Without a quality row, the cost is the summed unit cost, unmultiplied.
    if (!targetQuality)
        return uint64_t(unitSum);
    // Example: unitSum 300 with levelupCostFactor 2 gives 600.
    return uint64_t(unitSum * int64_t(targetQuality->levelupCostFactor));
}

void ResolveYield::add(int q, int ql, int s)
{
    if (q == 5) {
        // Example: ql 1, s 2 gives 7000 stones, t = 4 + 9 - 4 = 13 bags and 12 badges.
        stones += 1000 * ql + 1500 * s + 3000;
        const int t = int(std::pow(2.0, s + 1) + 9.0 * ql - 4.0);
        // A non-positive t adds no bags. For quality 5 with s 0 and ql 0, t = 2 - 4 = -2.
        if (t > 0)
            bags += t;
        badges += 4 * (s + ql);
    } else if (q == 4) {
        stones += 500 * ql + 750 * s + 1500;
        // With s 0 and ql 0, t = 1 + 0 - 1 = 0, so no bags are added.
        const int t = int(std::pow(2.0, s) + 2.0 * ql - 1.0);
        if (t > 0)
            bags += t;
        badges += 2 * ql + 2 * s;
    } else if (q == 3) {
        // Example: s 1, ql 2 adds 50 * 3 + 150 = 300 stones.
        stones += 50 * (s + ql) + 150;
        // The whole new total is truncated: soul level 0 adds half a bag, which is lost.
        bags = int(double(bags) + std::pow(2.0, s - 1) + double(ql));
        badges += ql + s;
    }
}

std::string ResolveYield::text() const
{
    // The stone count is always written, even when it is 0.
    std::string out = "可获得日耀石" + std::to_string(stones);
    if (bags != 0)
        out += ", 金袋子" + std::to_string(bags) + "个";
    if (badges != 0)
        out += ", 刷新徽记" + std::to_string(badges) + "个";
    return out;
}

int32_t starGain(uint32_t star, int quality)
{
    const double n = double(star) + 1.0;
    // Example: star 2, quality 3 gives n = 3, then 20 * 3 * 2.25 = 135.
    const int32_t gain = int32_t(20.0 * n * std::pow(1.5, quality - 1));
    return gain > 0 ? gain : 0;
}

int32_t starCost(int coinBase, uint32_t star, int quality)
{
    const double n = double(star) + 1.0;
    // Example: coinBase 100, star 0, quality 1 costs 100. No clamp is applied, unlike starGain.
    return int32_t(double(coinBase) * n * std::pow(1.5, quality - 1));
}

int32_t developMaterial(uint32_t d)
{
    // Levels 0-39 give 1 piece, 40-79 give 2, and 85 gives 3.
    return int32_t(std::floor(float(d) / 40.0f)) + 1;
}

int64_t developCost(uint32_t d)
{
    // The square and the hundreds are taken in 32-bit unsigned arithmetic, so they wrap above
    // 65535. Example: d 10 gives 1000 + 220 + 10000 = 11220.
    const uint32_t square = d * d;
    const uint32_t hundreds = 100u * d;
    return int64_t(double(hundreds) + (2.2 * double(square) + 10000.0));
}

bool splitNumbers(const std::string& text, char sep, std::vector<uint32_t>& numbers)
{
    numbers.clear();
    size_t start = 0;
    for (;;) {
        size_t end = text.find(sep, start);
        if (end == std::string::npos)
            end = text.size();
        const std::string piece = text.substr(start, end - start);
        char* stop = nullptr;
        errno = 0;
        // For an empty piece strtoul is not called and stop stays null. The check below tests
        // piece.empty() first, so stop is never read in that case.
        const unsigned long value = piece.empty() ? 0 : std::strtoul(piece.c_str(), &stop, 10);
        // Empty pieces are rejected, so "", "1__2" and a trailing separator all fail. A leading
        // '-' is refused because strtoul would otherwise negate the value. Example: "3_7" with '_'
        // gives {3, 7}.
        if (piece.empty() || *stop != '\0' || piece[0] == '-' || errno == ERANGE || value > 0xffffffffUL) {
            numbers.clear();
            return false;
        }
        numbers.push_back(uint32_t(value));
        // The loop ends once a piece reaches the end of the text.
        if (end == text.size())
            return true;
        start = end + 1;
    }
}

std::string soulLevelName(int level)
{
    switch (level) {
    case 1:
        return "英灵";
    case 2:
        return "地灵";
    case 3:
        return "天灵";
    case 4:
        return "圣灵";
    default:
        // Level 0 and anything above 4 give an empty name.
        return std::string();
    }
}

std::string nameBeforePlus(const std::string& name)
{
    // Without a '+', find returns npos and substr keeps the whole name. "Name+2" gives "Name".
    return name.substr(0, name.find('+'));
}

} // namespace growthrules
