/*
 * Parses "{x,y}" points and sizes and "{{x,y},{w,h}}" rectangles into geometry values, returning
 * the zero value for null or malformed text. splitPair cuts one braced pair into two texts, and
 * parseFloat demands exactly one whole number in each. The size parser reuses the point parser,
 * and the rectangle parser first divides its text into two braced groups.
 */
#include "CCNS.h"

#include <cstdlib>
#include <string>
#include <vector>

NS_CC_BEGIN

// Splits "{a,b}" into two number texts; false when the braces or the comma are missing.
static bool splitPair(const std::string& s, std::string& first, std::string& second)
{
    size_t open = s.find('{');
    size_t close = s.rfind('}');
    if (open == std::string::npos || close == std::string::npos || close < open) return false;
    std::string inner = s.substr(open + 1, close - open - 1);
    // A nested brace is refused, so a whole rectangle never passes as one pair.
    if (inner.find('{') != std::string::npos || inner.find('}') != std::string::npos) return false;
    size_t comma = inner.find(',');
    // Exactly one comma is allowed, so "{1,2,3}" fails.
    if (comma == std::string::npos || inner.find(',', comma + 1) != std::string::npos) return false;
    first = inner.substr(0, comma);
    second = inner.substr(comma + 1);
    return true;
}

static bool parseFloat(const std::string& s, float& out)
{
    const char* b = s.c_str();
    char* e = nullptr;
    out = strtof(b, &e);
    if (e == b) return false;
    while (*e == ' ' || *e == '\t') ++e;
    return *e == '\0';
}

CCPoint CCPointFromString(const char* pszContent)
{
    if (!pszContent) return CCPointZero;
    std::string a, b;
    float x, y;
    if (!splitPair(pszContent, a, b) || !parseFloat(a, x) || !parseFloat(b, y)) return CCPointZero;
    return CCPoint(x, y);
}

CCSize CCSizeFromString(const char* pszContent)
{
    CCPoint p = CCPointFromString(pszContent);
    return CCSize(p.x, p.y);
}

CCRect CCRectFromString(const char* pszContent)
{
    if (!pszContent) return CCRectZero;
    std::string s(pszContent);
    size_t open = s.find('{');
    size_t close = s.rfind('}');
    if (open == std::string::npos || close == std::string::npos || close <= open) return CCRectZero;
    std::string inner = s.substr(open + 1, close - open - 1);
    size_t p1 = inner.find('}');
    if (p1 == std::string::npos) return CCRectZero;
    // The comma must come after the origin's closing brace. For "{{1,2},{3,4}}", inner is
    // "{1,2},{3,4}", the first '}' sits at 4 and the comma after it at 5, giving origin "{1,2}"
    // and size "{3,4}".
    size_t comma = inner.find(',', p1);
    if (comma == std::string::npos) return CCRectZero;
    std::string originText = inner.substr(0, p1 + 1);
    std::string sizeText = inner.substr(comma + 1);
    std::string a, b, c, d;
    float x, y, w, h;
    if (!splitPair(originText, a, b) || !splitPair(sizeText, c, d)) return CCRectZero;
    if (!parseFloat(a, x) || !parseFloat(b, y) || !parseFloat(c, w) || !parseFloat(d, h)) return CCRectZero;
    return CCRect(x, y, w, h);
}

NS_CC_END
