/*
 * Builds VarType values from numbers or text, converts the text back to numbers on demand, orders
 * values so they can key a std::map, and splits text into child values. Every constructor calls
 * clear() first, so the caches, list and map are empty before m_text is set, and the numeric
 * operators then parse m_text lazily. children() and the free stringtok() share one splitting
 * routine; children() fills list only the first time.
 */
#include "VarType.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Dod {

namespace {

// The empty text also counts as digits only, since the loop finds nothing to reject, so operator<
// ranks "" like the number zero.
bool digitsOnly(const std::string& text)
{
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Numeric order of two digit strings of any length (no overflow).
int compareDigits(const std::string& a, const std::string& b)
{
    // Leading zeros are skipped so "007" and "7" compare equal. An all-zero or empty text yields
    // npos and a significant length of 0, so "" and "000" are equal too.
    size_t ia = a.find_first_not_of('0');
    size_t ib = b.find_first_not_of('0');
    const size_t la = ia == std::string::npos ? 0 : a.size() - ia;
    const size_t lb = ib == std::string::npos ? 0 : b.size() - ib;
    // More significant digits means a larger number, so "100" (3 digits) beats "99" (2 digits)
    // without converting either to an integer.
    if (la != lb)
        return la < lb ? -1 : 1;
    if (la == 0)
        return 0;
    // When the lengths are the same, a bytewise compare of the significant digits matches numeric
    // order: "123" against "129" differs only at the last digit.
    return a.compare(ia, la, b, ib, lb);
}

} // namespace

VarType::VarType(int value)
{
    clear();
    char buffer[256];
    snprintf(buffer, sizeof(buffer), "%d", value);
    m_text = buffer;
}

VarType::VarType(unsigned int value)
{
    clear();
    char buffer[256];
    snprintf(buffer, sizeof(buffer), "%u", value);
    m_text = buffer;
}

VarType::VarType(double value)
{
    clear();
    char buffer[512];
    // %f always prints six decimals, so 1.5 becomes "1.500000".
    snprintf(buffer, sizeof(buffer), "%f", value);
    m_text = buffer;
}

VarType::VarType(const char* text)
{
    clear();
    // A null pointer leaves the text empty instead of building a std::string from null.
    if (text)
        m_text = text;
}

VarType::VarType(const std::string& text)
{
    clear();
    m_text = text;
}

VarType::VarType(const VarType& other)
{
    clear();
    m_text = other.m_text;
}

VarType& VarType::operator=(const VarType& other)
{
    if (this != &other) {
        // The text is copied before clear() because other may be an element of this value's own
        // list or map, which clear() destroys.
        std::string text = other.m_text;
        clear();
        m_text = std::move(text);
    }
    return *this;
}

void VarType::clear()
{
    m_text.clear();
    m_u64 = 0;
    m_u32 = 0;
    m_i32 = 0;
    list.clear();
    map.clear();
}

VarType::operator int() const
{
    if (m_i32 == 0)
        m_i32 = atoi(m_text.c_str());
    return m_i32;
}

VarType::operator unsigned int() const
{
    if (m_u32 == 0)
        m_u32 = static_cast<unsigned int>(atoi(m_text.c_str()));
    return m_u32;
}

VarType::operator unsigned long long() const
{
    // strtoll reads base 10 and stops at the first non-digit, so "12ab" gives 12.
    if (m_u64 == 0)
        m_u64 = static_cast<unsigned long long>(strtoll(m_text.c_str(), nullptr, 10));
    return m_u64;
}

bool VarType::operator<(const VarType& other) const
{
    const bool mine = digitsOnly(m_text), theirs = digitsOnly(other.m_text);
    if (mine && theirs)
        return compareDigits(m_text, other.m_text) < 0;
    // Numbers sort before every other text: comparing a number with a text
    // bytewise would make the order cyclic ("9" < "10" < "1a" < "9"), which an
    // ordered map cannot live with once a file mixes both kinds of keys.
    if (mine != theirs)
        return mine;
    return m_text < other.m_text; // bytewise, shorter first on a common prefix
}

std::vector<VarType>& VarType::children(const char* separators)
{
    // The list is split only while it is empty, so a later call with other separators returns the
    // first split. A text that yields no pieces leaves the list empty, and it is split again on
    // the next call.
    if (list.empty())
        stringtok(list, m_text, separators ? separators : ":", 0);
    return list;
}

void stringtok(std::vector<VarType>& out, const std::string& text, const char* delimiters, int limit)
{
    if (text.empty())
        return;
    // A null delimiter set becomes empty, so find_first_of never matches and the whole text is one
    // piece.
    const char* delims = delimiters ? delimiters : "";
    size_t i = 0;
    int pieces = 1;
    while (i < text.size()) {
        // Runs of delimiters are skipped, which is why empty pieces never appear. A text made only
        // of delimiters ends here without appending anything.
        size_t start = text.find_first_not_of(delims, i);
        if (start == std::string::npos)
            return;
        size_t end = text.find_first_of(delims, start);
        // pieces counts the value about to be appended; once it exceeds limit, the rest is
        // appended unsplit. For example, "a:b:c:d" with limit 2 gives "a", "b", then "c:d".
        if (end == std::string::npos || (limit > 0 && pieces > limit)) {
            out.push_back(VarType(text.substr(start)));
            return;
        }
        out.push_back(VarType(text.substr(start, end - start)));
        i = end + 1;
        ++pieces;
    }
}

} // namespace Dod
