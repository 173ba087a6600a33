/*
 * Splits text on runs of delimiter characters and reads ints, rects and packed colours from such
 * text. parseRect and parseColor are built on split and parseInt, so a field that cannot be read
 * becomes 0 rather than an error.
 */
#include "StringUtil.h"

#include <sstream>

const std::string StringUtil::BLANK;

std::vector<std::string> StringUtil::split(const std::string& text, const std::string& delimiters,
                                           unsigned int maxSplits)
{
    std::vector<std::string> pieces;
    // With maxSplits the result has at most maxSplits + 1 pieces, so one allocation is enough.
    pieces.reserve(maxSplits ? maxSplits + 1 : 10);
    size_t start = 0;
    unsigned int countdown = maxSplits;
    size_t pos;
    do {
        pos = text.find_first_of(delimiters, start);
        // A leading delimiter lands here: ",a" gives only "a".
        if (pos == start) {
            // a run of delimiters: nothing to add
        } else if (pos == std::string::npos || (maxSplits && countdown == 0)) {
            pieces.push_back(text.substr(start));
            break;
        } else {
            pieces.push_back(text.substr(start, pos - start));
        }
        // npos when only delimiters follow: the next round then adds nothing.
        start = text.find_first_not_of(delimiters, pos);
        if (countdown)
            --countdown;
    } while (pos != std::string::npos);
    return pieces;
}

int StringUtil::parseInt(const std::string& text)
{
    std::istringstream in(text);
    int value = 0;
    // A failed read, such as "abc" or a value outside int range, gives 0; "12abc" gives 12.
    if (!(in >> value))
        return 0;
    return value;
}

StringUtil::Rect StringUtil::parseRect(const std::string& text)
{
    std::vector<std::string> parts = split(text, ", ");
    // Missing fields become empty strings that parse as 0; fields past the fourth are ignored.
    parts.resize(4);
    Rect r;
    r.x = static_cast<float>(parseInt(parts[0]));
    r.y = static_cast<float>(parseInt(parts[1]));
    r.width = static_cast<float>(parseInt(parts[2]));
    r.height = static_cast<float>(parseInt(parts[3]));
    return r;
}

uint32_t StringUtil::parseColor(const std::string& text)
{
    Rect r = parseRect(text);
    uint32_t red = static_cast<uint32_t>(static_cast<int>(r.x));
    uint32_t green = static_cast<uint32_t>(static_cast<int>(r.y));
    uint32_t blue = static_cast<uint32_t>(static_cast<int>(r.width));
    uint32_t alpha = static_cast<uint32_t>(static_cast<int>(r.height));
    // Example: "255, 0, 0, 255" gives 0xFF0000FF.
    return (red << 24) + (green << 16) + (blue << 8) + alpha;
}
