/*
 * Loads the XML configuration when constructed, then answers version and server-list questions
 * from it. The answers also draw on the packaged system version file and the stored zone choice.
 * The system version file holds a channel and a version joined by an underscore. The channel picks
 * an entry in dod.xml's versions, and the channel-and-version text selects the zone_limit class
 * that filters zonelist.xml.
 */
#include "gameconfig.h"

#include <algorithm>
#include <cstdio>

#include "CCFileUtils.h"
#include "CCLog.h"
#include "CCUserDefault.h"
#include "ToolsFun.h"
#include "VornaThirdPlatform.h"

using cocos2d::CCFileUtils;
using cocos2d::CCUserDefault;

const char* const gameconfig::SYSTEM_VERSION_FILE = "kavir_sysm/systemVersion.kavir";

namespace {

// Reads a whole resource file; false when it is missing or unreadable.
bool readResource(const std::string& path, std::string& out)
{
    unsigned long size = 0;
    // getFileData returns a buffer allocated with new[], so it is copied into out and then freed
    // here.
    unsigned char* data = CCFileUtils::sharedFileUtils()->getFileData(path.c_str(), "rb", &size);
    if (!data)
        return false;
    out.assign(reinterpret_cast<const char*>(data), size);
    delete[] data;
    return true;
}

} // namespace

gameconfig::gameconfig()
{
    // config::init calls load_xml once per file, in its own fixed order, during construction.
    config::init([this](Dod::XMLParser& parser, const char* name) { return load_xml(parser, name); });
}

const _xmlNode* gameconfig::load_xml(Dod::XMLParser& parser, const char* name)
{
    parser.final();
    if (!name)
        return nullptr;
    std::string text;
    // Names are relative to the config folder. A missing file gives null, which the record's load
    // ignores.
    if (!readResource(std::string("config/") + name, text))
        return nullptr;
    parser.load_from_memory(text.data(), text.size());
    return parser.root();
}

void gameconfig::setzone(unsigned int zone)
{
    CCUserDefault* settings = CCUserDefault::sharedUserDefault();
    settings->setIntegerForKey("zone", static_cast<int>(zone));
    settings->flush();
    cocos2d::CCLog("[gameconfig::setzone]zone=%d", static_cast<int>(zone));
    char text[32];
    snprintf(text, sizeof(text), "%d", static_cast<int>(zone));
    VornaThirdPlatform::set_zoneId(text);
}

int gameconfig::getzone()
{
    // Zone 0 is returned when none has been stored yet.
    int zone = CCUserDefault::sharedUserDefault()->getIntegerForKey("zone", 0);
    cocos2d::CCLog("[gameconfig::getzone]zone=%d", zone);
    return zone;
}

bool gameconfig::splitSystemVersion(const std::string& content, std::string& channel, std::string& version)
{
    channel.clear();
    version.clear();
    std::string text = content;
    // An editor's final line break must not become part of the version.
    size_t end = text.find_last_not_of("\r\n\t ");
    // "1001_2.3.0\n" becomes channel "1001" and version "2.3.0". Text that does not split into
    // exactly two parts returns false with both outputs empty.
    text.erase(end == std::string::npos ? 0 : end + 1);
    std::vector<std::string> parts;
    splitStr(text, "_", parts);
    if (parts.size() != 2)
        return false;
    channel = parts[0];
    version = parts[1];
    return true;
}

void gameconfig::readSystemVersion(std::string& channel, std::string& version)
{
    std::string content;
    if (!readResource(SYSTEM_VERSION_FILE, content)) {
        channel.clear();
        version.clear();
        return;
    }
    // The split result is ignored, so a malformed file gives empty channel and version, the same
    // as a missing one.
    splitSystemVersion(content, channel, version);
}

std::string gameconfig::getChannelId()
{
    std::string channel, version;
    readSystemVersion(channel, version);
    return channel;
}

std::string gameconfig::getSystemVersionlId()
{
    std::string channel, version;
    readSystemVersion(channel, version);
    return version;
}

std::string gameconfig::getShowVersionlId()
{
    const auto& versions = config::dod().version;
    auto it = versions.find(config::var(getChannelId()));
    // The result is an empty string when the channel has no version entry.
    return it == versions.end() ? std::string() : it->second.show_version.getString();
}

bool gameconfig::compareVersionIsEqual()
{
    std::string channel, system;
    readSystemVersion(channel, system);
    const auto& versions = config::dod().version;
    auto it = versions.find(config::var(channel));
    // A channel with no version entry counts as up to date.
    if (it == versions.end())
        return true;
    return it->second.system_version.getString() == system;
}

bool gameconfig::server_list_sort(const zoneItem& a, const zoneItem& b)
{
    // Sorts by descending order. The stable_sort below keeps zones with equal order in the map's
    // key order.
    return a.order > b.order;
}

std::vector<unsigned int> gameconfig::getServerIdList(const std::string& chanSysVer)
{
    std::string limit;
    // The first zone_limit entry in key order whose chan_sys_ver matches supplies the filter. With
    // no match the filter stays empty, and only zones whose v_limit is also empty are listed.
    for (const auto& entry : config::dod().zone_limit) {
        if (entry.second.chan_sys_ver.getString() == chanSysVer) {
            limit = entry.second.v_limit.getString();
            break;
        }
    }
    std::vector<zoneItem> items;
    for (const auto& entry : config::zonelist().zone) {
        const config::zonelist_t::zone_t& zone = entry.second;
        if (zone.v_limit.getString() != limit)
            continue;
        items.push_back(zoneItem{static_cast<unsigned int>(zone.id), static_cast<unsigned int>(zone.order)});
    }
    std::stable_sort(items.begin(), items.end(), server_list_sort);
    std::vector<unsigned int> ids;
    ids.reserve(items.size());
    // Zones keyed in the order A, B, C with orders 5, 9, 5 come out as B, A, C.
    for (const zoneItem& item : items)
        ids.push_back(item.id);
    return ids;
}
