/*
 * Holds the SDK configuration as a flat map from text keys to text values. The map is filled from
 * a bundled JSON object and merged key by key. Each merge mirrors one flag into the transparentBg
 * field.
 */
#include "QKSDKInfo.h"

#include <nlohmann/json.hpp>

#include "CCFileUtils.h"
#include "CCLog.h"

const char* const QKSDKInfo::kConfigFile = "qksdk/qksdk_config.json";

std::string QKSDKInfo::get(const std::string& key) const
{
    // Looking up a missing key returns "" and, unlike operator[], inserts nothing.
    auto it = m_config.find(key);
    return it == m_config.end() ? std::string() : it->second;
}

void QKSDKInfo::set(const std::string& key, const std::string& value)
{
    // set does not refresh transparentBg; only putAll does.
    m_config[key] = value;
}

void QKSDKInfo::putAll(const std::map<std::string, std::string>& entries)
{
    for (const auto& kv : entries)
        m_config[kv.first] = kv.second;
    // The flag is recomputed from the whole map, so a merge without this key keeps the value
    // stored earlier.
    transparentBg = get("config.ui.transparentbg") == "1";
}

bool QKSDKInfo::loadConfig(const std::string& file)
{
    cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
    std::string path = files->fullPathForFilename(file.c_str());
    unsigned long size = 0;
    unsigned char* data = files->getFileData(path.c_str(), "rb", &size);
    if (!data) {
        cocos2d::CCLog("[QKSDKInfo] no configuration \"%s\"", file.c_str());
        return false;
    }
    // Parsing without exceptions turns bad JSON into a discarded value, which then fails the
    // is_object check below.
    nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, false);
    delete[] data;
    if (!doc.is_object()) {
        cocos2d::CCLog("[QKSDKInfo] configuration \"%s\" is not a JSON object", file.c_str());
        return false;
    }
    std::map<std::string, std::string> entries;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const nlohmann::json& v = it.value();
        // Booleans become "1" and "0" to match the == "1" checks. Integers become their decimal
        // text, so 42 gives "42".
        if (v.is_string())
            entries[it.key()] = v.get<std::string>();
        else if (v.is_boolean())
            entries[it.key()] = v.get<bool>() ? "1" : "0";
        else if (v.is_number_integer())
            entries[it.key()] = v.dump();
        else
            cocos2d::CCLog("[QKSDKInfo] configuration key \"%s\" skipped: not a text or a whole number",
                           it.key().c_str());
    }
    // Existing keys are overwritten, and on any earlier return nothing at all is merged.
    putAll(entries);
    return true;
}
