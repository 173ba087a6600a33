#ifndef DOD_VARTYPE_H
#define DOD_VARTYPE_H

#include <map>
#include <string>
#include <vector>

namespace Dod {

// A value held as text, with lazily cached numeric conversions (a result of 0
// is worked out again on every use), a list and a map of child values.
class VarType {
public:
    VarType() { clear(); }
    VarType(int value);
    VarType(unsigned int value);
    VarType(double value);
    VarType(const char* text);
    VarType(const std::string& text);
    // Copies the text only: caches, list and map start empty.
    VarType(const VarType& other);
    VarType& operator=(const VarType& other);
    virtual ~VarType() = default;

    void clear();

    operator int() const;
    operator unsigned int() const;
    operator unsigned long long() const;

    bool operator==(int value) const { return static_cast<int>(*this) == value; }
    bool operator==(const std::string& text) const { return m_text == text; }
    bool operator==(const char* text) const { return m_text == (text ? text : ""); }
    bool operator!=(int value) const { return !(*this == value); }
    bool operator!=(const std::string& text) const { return !(*this == text); }
    bool operator!=(const char* text) const { return !(*this == text); }
    // Digit-only texts (the empty text included) compare as numbers, any other
    // pair bytewise.
    bool operator<(const VarType& other) const;

    const std::string& getString() const { return m_text; }
    const char* c_str() const { return m_text.c_str(); }
    bool empty() const { return m_text.empty(); }

    // The child list; filled on first use by cutting the text at any of the
    // separator characters (empty pieces skipped).
    std::vector<VarType>& children(const char* separators = ":");

    std::vector<VarType> list;
    std::map<VarType, VarType> map;

private:
    std::string m_text;
    mutable unsigned long long m_u64 = 0;
    mutable unsigned int m_u32 = 0;
    mutable int m_i32 = 0;
};

// Appends to out the non-empty pieces of text cut at any delimiter character.
// With limit > 0 at most limit + 1 values are appended, the last holding the
// unsplit rest. out is not emptied first.
void stringtok(std::vector<VarType>& out, const std::string& text, const char* delimiters, int limit = 0);

} // namespace Dod

#endif
