/*
 * Splits list cells into strings, numbers, reward items and pairs. The numeric helpers go through
 * splitTexts and read each piece with atoi, so a non-numeric piece reads 0 and trailing text after
 * digits is ignored.
 */
#include "TableUtil.h"

#include <cstdlib>

#include "TableDeps.h"

namespace kavtables {

std::vector<std::string> splitTexts(const std::string& text, const char* sep) {
    std::vector<std::string> out;
    splitText(text, sep, out);
    return out;
}

std::vector<int> splitInts(const std::string& text, const char* sep) {
    std::vector<int> out;
    for (const std::string& piece : splitTexts(text, sep))
        out.push_back(std::atoi(piece.c_str()));
    return out;
}

// "3_0_5" and "3__5" both give [3, 5].
std::vector<int> splitIds(const std::string& text, const char* sep) {
    std::vector<int> out;
    for (int v : splitInts(text, sep)) {
        if (v != 0)
            out.push_back(v);
    }
    return out;
}

// Only the piece count is checked: "1_x_5" succeeds as type 1, id 0, count 5.
bool parseRewardItem(const std::string& text, RewardItem& out) {
    const std::vector<int> nums = splitInts(text, "_");
    if (nums.size() != 3)
        return false;
    out.type = nums[0];
    out.id = nums[1];
    out.count = nums[2];
    return true;
}

// "1_2_3:bad:4_5_6" yields two items; the middle piece is skipped.
std::vector<RewardItem> parseRewardItems(const std::string& text) {
    std::vector<RewardItem> out;
    for (const std::string& piece : splitTexts(text, ":")) {
        RewardItem item;
        if (parseRewardItem(piece, item))
            out.push_back(item);
    }
    return out;
}

// "10:20" gives 10 and 20. On failure, a and b keep their old values.
bool parsePair(const std::string& text, const char* sep, int& a, int& b) {
    const std::vector<int> nums = splitInts(text, sep);
    if (nums.size() != 2)
        return false;
    a = nums[0];
    b = nums[1];
    return true;
}

} // namespace kavtables
