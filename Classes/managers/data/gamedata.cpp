/*
 * Loads the current zone's save record from the engine's writable folder. The constructor fixes
 * the folder, init names the file from the "zone" setting, then parses the file into a scratch
 * record and swaps it in only when the parse succeeds.
 */
#include "gamedata.h"

#include <cstdio>
#include <fstream>

#include "cocos2d.h"

using namespace cocos2d;

gamedata::gamedata()
    : m_writableFolder(CCFileUtils::sharedFileUtils()->getWritablePath()),
      m_saveFileName("gamedata.dat")
{
}

gamedata::~gamedata() = default;

void gamedata::initSaveFileName()
{
    // 32 bytes hold "zone_", any int including a minus sign, and ".dat"; snprintf truncates rather
    // than overruns.
    char name[32];
    std::snprintf(name, sizeof(name), "zone_%d.dat",
                  CCUserDefault::sharedUserDefault()->getIntegerForKey("zone", 0));
    m_saveFileName = name;
}

bool gamedata::init()
{
    initSaveFileName();
    // The folder already ends in a separator.
    const std::string path = m_writableFolder + m_saveFileName;
    std::ifstream in(path.c_str(), std::ios::in | std::ios::binary);
    if (!in.is_open()) {
        CCLog("[gamedata::init]no save file %s", path.c_str());
        return false;
    }
    // Parsed aside so a bad file never leaves a half-filled record behind.
    Proto::Serialize parsed;
    if (!parsed.ParseFromIstream(&in)) {
        CCLog("[gamedata::init]save file %s is not a complete record", path.c_str());
        return false;
    }
    // The held record changes only here, after a parse that succeeded.
    m_serialize.Swap(&parsed);
    return true;
}
