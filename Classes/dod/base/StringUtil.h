#ifndef DOD_STRINGUTIL_H
#define DOD_STRINGUTIL_H

#include <cstdint>
#include <string>
#include <vector>

class StringUtil {
public:
    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;
    };

    static const std::string BLANK;

    // Pieces between runs of delimiter characters; with maxSplits > 0 the last
    // piece holds the unsplit rest. An empty text gives one empty piece.
    static std::vector<std::string> split(const std::string& text, const std::string& delimiters = "\t\n ",
                                          unsigned int maxSplits = 0);
    // One decimal int, leading blanks skipped; 0 when none can be read.
    static int parseInt(const std::string& text);
    // Four ints split at commas and blanks, as floats; missing ones are 0.
    static Rect parseRect(const std::string& text);
    // r << 24 + g << 16 + b << 8 + a, parts added (not masked).
    static uint32_t parseColor(const std::string& text);
};

#endif
