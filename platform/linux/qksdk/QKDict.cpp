/*
 * Keeps each value under its key in an ordered map. Every value has a text form, and numbers also
 * keep their int64, so text() is a plain lookup. intValue() either clamps the stored number or
 * parses the text's leading integer. description() walks the map in key order and masks the values
 * whose keys isSecretKey() flags.
 */
#include "QKDict.h"

#include <cctype>
#include <climits>

namespace {

int clampToInt(int64_t v)
{
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

// Leading integer of a text, as the phone's text-to-int reading does.
int leadingInt(const std::string& s)
{
    size_t i = 0;
    // Leading blanks are skipped, so "  42abc" reads 42 and "abc" reads 0.
    while (i < s.size() && isspace(static_cast<unsigned char>(s[i])))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        negative = s[i++] == '-';
    int64_t v = 0;
    for (; i < s.size() && isdigit(static_cast<unsigned char>(s[i])); ++i) {
        v = v * 10 + (s[i] - '0');
        // Stopping once v is past INT_MAX+1 keeps the int64 from overflowing on long digit runs.
        // So "-2147483648" gives exactly INT_MIN, and "99999999999" stops early and clamps to
        // INT_MAX.
        if (v > static_cast<int64_t>(INT_MAX) + 1)
            break; // past the range either way
    }
    return clampToInt(negative ? -v : v);
}

} // namespace

void QKDict::set(const std::string& key, const std::string& text)
{
    Value v;
    v.text = text;
    m_values[key] = v;
}

void QKDict::set(const std::string& key, int64_t number)
{
    Value v;
    v.isNumber = true;
    v.number = number;
    // The decimal text is stored alongside, so text() and description() never format numbers.
    v.text = std::to_string(number);
    m_values[key] = v;
}

void QKDict::set(const std::string& key, uint64_t number)
{
    // A value above INT64_MAX is kept only as text, so intValue() reads it through leadingInt and
    // gets INT_MAX.
    if (number > static_cast<uint64_t>(INT64_MAX)) {
        set(key, std::to_string(number));
        return;
    }
    set(key, static_cast<int64_t>(number));
}

std::string QKDict::text(const std::string& key) const
{
    auto it = m_values.find(key);
    return it == m_values.end() ? std::string() : it->second.text;
}

int QKDict::intValue(const std::string& key) const
{
    auto it = m_values.find(key);
    if (it == m_values.end())
        return 0;
    return it->second.isNumber ? clampToInt(it->second.number) : leadingInt(it->second.text);
}

bool QKDict::isSecretKey(const std::string& key)
{
    // password and token match anywhere in the key, so "access_token" is hidden too, but
    // session_id and auth_code must match exactly.
    return key == "session_id" || key == "auth_code" || key.find("password") != std::string::npos ||
           key.find("token") != std::string::npos;
}

std::string QKDict::description() const
{
    std::string out = "{";
    for (auto it = m_values.begin(); it != m_values.end(); ++it) {
        if (it != m_values.begin())
            out += ", ";
        out += it->first + "=" + (isSecretKey(it->first) ? std::string("(hidden)") : it->second.text);
    }
    return out + "}";
}
