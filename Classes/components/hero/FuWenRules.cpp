/*
 * Pure arithmetic for the rune screens; results beyond the 64-bit range are pinned to its ends by
 * truncated and addHeld instead of wrapping.
 */
#include "FuWenRules.h"

#include <cmath>
#include <limits>
#include <sstream>

#include "TableRecords.h"

namespace fuwenrules {

namespace {

// A double as the default stream writes it (six significant digits, no trailing zeros).
std::string number(double v)
{
    std::ostringstream out;
    out << v;
    return out.str();
}

int64_t truncated(double v)
{
    // Converting values outside about ±9.2e18 is undefined, so they become the maximum when
    // positive and the minimum otherwise, NaN included.
    if (!(v > -9.2e18 && v < 9.2e18))
        return v > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

} // namespace

std::string attributeText(const Table_item& row, int star)
{
    // At star 2, f is 1.4. A primary value of 100 then gives "攻击 +140 ", and a rune attack of 50
    // gives 50 x 1.4 x 0.1 = 7, shown as "基础攻击 +7% ".
    const double f = 1 + 0.2 * star;
    std::string text;
    if (row.primaryValue != 0)
        text += "攻击 +" + number(row.primaryValue * f) + " ";
    if (row.defenceValue != 0)
        text += "防御 +" + number(row.defenceValue * f) + " ";
    if (row.runeAttack != 0)
        text += "基础攻击 +" + number(row.runeAttack * f * 0.1) + "%" + " ";
    if (row.runeDefence != 0)
        text += "基础防御 +" + number(row.runeDefence * f * 0.1) + "%" + " ";
    return text;
}

int64_t starThreshold(int quality, int star)
{
    // Quality 2, star 3: 2 x 60 x 7 = 840.
    return truncated(std::pow(2.0, quality - 1) * 60 * (std::pow(2.0, star) - 1));
}

int starByExp(int64_t total, int quality)
{
    // Counted up and stopped at the top star: a huge total cannot run the count on.
    int star = 0;
    // Quality 1, total 200: thresholds 60 and 180 are reached and 420 is not, so the result is
    // star 2.
    while (star < kMaxStar && starThreshold(quality, star + 1) <= total)
        ++star;
    return star;
}

int64_t materialExp(int quality, int star, uint64_t exp)
{
    // Quality 3, star 2, exp 10: 60 x 4 x 4 + 10 = 970.
    return addHeld(truncated(60 * std::pow(2.0, quality - 1) * std::pow(2.0, star)), static_cast<uint32_t>(exp));
}

int64_t starUpCost(int64_t exp)
{
    return addHeld(exp, exp);
}

int64_t addHeld(int64_t a, int64_t b)
{
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return sum;
}

} // namespace fuwenrules
