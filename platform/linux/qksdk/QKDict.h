// The small key-value record the account SDK hands to the game (the platform's dictionary on
// the phone): texts and whole numbers by key, read back as text or as a number the way the
// game's bridge reads them.
#ifndef KAV_QKDICT_H
#define KAV_QKDICT_H

#include <cstdint>
#include <map>
#include <string>

class QKDict {
public:
    void set(const std::string& key, const std::string& text);
    void set(const std::string& key, const char* text) { set(key, std::string(text ? text : "")); }
    void set(const std::string& key, int64_t number);
    void set(const std::string& key, int number) { set(key, static_cast<int64_t>(number)); }
    void set(const std::string& key, uint64_t number);

    bool has(const std::string& key) const { return m_values.count(key) != 0; }
    bool empty() const { return m_values.empty(); }
    size_t size() const { return m_values.size(); }

    // The value as text (a number in decimal); empty when missing.
    std::string text(const std::string& key) const;
    // The value as an int: a number cut to the int range, a text by its leading integer
    // (blanks, sign, digits; 0 when there is none); 0 when missing.
    int intValue(const std::string& key) const;

    // "{key=value, ...}" for the log, with secrets (tokens, session ids, passwords, auth
    // codes) shown as "(hidden)".
    std::string description() const;
    static bool isSecretKey(const std::string& key);

private:
    struct Value {
        bool isNumber = false;
        int64_t number = 0;
        std::string text;
    };
    std::map<std::string, Value> m_values;
};

#endif
