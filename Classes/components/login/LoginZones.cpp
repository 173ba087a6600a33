/*
 * Keeps the setting of recently used zones and finds the zones this client may enter. parseRecent
 * splits the setting on ":" and keeps each piece that reads as a decimal zone, first occurrence
 * only. afterLogin rebuilds the setting from parseRecent's result with the new zone in front.
 * allowedZones asks the game configuration for the list stored under versionKey, the channel id
 * and system version joined by "_".
 */
#include "LoginZones.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "CCLog.h"
#include "ToolsFun.h"
#include "gameconfig.h"

namespace loginzones {

const char* const kRecentKey = "selectedzone";

namespace {

bool readZone(const std::string& piece, unsigned& zone)
{
    // Ten digits can still pass 32 bits: "4294967296" gets through here and is rejected by the
    // range check below.
    if (piece.empty() || piece.size() > 10 ||
        piece.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const unsigned long value = std::strtoul(piece.c_str(), nullptr, 10);
    if (value > 0xFFFFFFFFul)
        return false;
    zone = static_cast<unsigned>(value);
    return true;
}

} // namespace

std::vector<unsigned> parseRecent(const std::string& text)
{
    std::vector<unsigned> zones;
    if (text.empty())
        return zones;
    std::vector<std::string> pieces;
    splitStr(text, ":", pieces);
    for (const std::string& piece : pieces) {
        unsigned zone = 0;
        if (!readZone(piece, zone)) {
            cocos2d::CCLog("[loginzones::parseRecent]\"%s\" in the recent zones is no zone, skipped", piece.c_str());
            continue;
        }
        // Later repeats are dropped: "3:5:3" gives 3, 5.
        if (std::find(zones.begin(), zones.end(), zone) == zones.end())
            zones.push_back(zone);
    }
    return zones;
}

std::string afterLogin(const std::string& text, unsigned zone)
{
    std::string out = std::to_string(zone);
    // Text "5:3:7" and zone 3 give "3:5:7"; empty text gives "3".
    for (unsigned other : parseRecent(text)) {
        if (other != zone)
            out += ":" + std::to_string(other);
    }
    return out;
}

std::string versionKey()
{
    gameconfig* config = gameconfig::instance();
    return config->getChannelId() + "_" + config->getSystemVersionlId();
}

std::vector<unsigned> allowedZones()
{
    return gameconfig::instance()->getServerIdList(versionKey());
}

} // namespace loginzones
