/*
 * Free helpers shared across the game. The device id comes from the settings cache, or else from a
 * provider that start-up code installs, and is then cached. Entering the main screens runs a
 * handler that the screen layer installs. Both hooks live in function-local statics that their
 * setters fill before use. The other helpers keep no state: they add the download folder to the
 * search paths, end the process, sort battle kinds, flip map cells, spread a shader effect and
 * read the sound setting.
 */
#include "GlobalFunc.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "CCArray.h"
#include "CCFileUtils.h"
#include "CCLog.h"
#include "CCSprite.h"
#include "CCUserDefault.h"
#include "GlobleSession.h"

USING_NS_CC;

namespace {

// Built on first call, so it exists whatever the static initialisation order; empty until
// setUUIDProvider fills it.
UUIDProvider& uuidProvider()
{
    static UUIDProvider provider;
    return provider;
}

std::function<void()>& mainScreensHandler()
{
    static std::function<void()> handler;
    return handler;
}

} // namespace

void setUUIDProvider(const UUIDProvider& provider)
{
    uuidProvider() = provider;
}

std::string getUUID()
{
    CCUserDefault* settings = CCUserDefault::sharedUserDefault();
    std::string id = settings->getStringForKey(UUID_KEY);
    if (!id.empty()) return id;
    // The provider is asked only when nothing is cached; an empty answer is not stored, so the
    // next call asks again.
    if (uuidProvider()) id = uuidProvider()();
    if (id.empty()) {
        CCLog("[getUUID] no device id");
        return id;
    }
    settings->setStringForKey(UUID_KEY, id);
    // Written to disk at once, so the cached id is kept even if the process later ends through
    // _exit.
    settings->flush();
    return id;
}

std::string getResResPath()
{
    return CCFileUtils::sharedFileUtils()->getWritablePath() + "KAVIR_resources";
}

void setGameResSearchPath()
{
    CCFileUtils* fu = CCFileUtils::sharedFileUtils();
    const std::string folder = getResResPath();
    std::vector<std::string> paths = fu->getSearchPaths();
    // The folder counts as present with or without a trailing slash, so repeated calls add it only
    // once.
    for (const std::string& p : paths)
        if (p == folder + "/" || p == folder) return;
    // Put first, so a downloaded file is found before a packaged file of the same name.
    paths.insert(paths.begin(), folder);
    fu->setSearchPaths(paths);
}

void exitKAVIRGame()
{
    CCLog("[exitKAVIRGame] exit");
    // _exit skips the C library's stream flushing, so pending output is written here.
    std::fflush(nullptr);
    // At once: the connection and worker threads are still running, so no exit handlers.
    _exit(0);
}

void setMainScreensHandler(const std::function<void()>& handler)
{
    mainScreensHandler() = handler;
}

void enterGameMainScene()
{
    GlobleSession::instance()->isInGame = true;
    if (mainScreensHandler()) mainScreensHandler()();
    else CCLog("[enterGameMainScene] no screen layer installed");
}

bool isPVPBattle(int battleType)
{
    return battleType == 2 || battleType == 7 || battleType == 9;
}

bool isTDBattle(int battleType)
{
    return battleType == 4 || battleType == 5 || battleType == 6 || battleType == 8;
}

void transformGridType(std::string& cell, int rows)
{
    // Example with rows 10: "3_2" has row 2, which flips to 10 - 1 - 2 = 7, so the cell becomes
    // "3_7".
    if (cell.empty()) return;
    const size_t cut = cell.find('_');
    if (cut == std::string::npos) {
        CCLog("[transformGridType] not a cell: %s", cell.c_str());
        return;
    }
    size_t end = cell.find('_', cut + 1);
    // The row is the text between the first "_" and any second one; the rebuilt cell keeps only
    // the column and the flipped row.
    std::string row = cell.substr(cut + 1, end == std::string::npos ? std::string::npos : end - cut - 1);
    const int flipped = rows - 1 - std::atoi(row.c_str());
    cell = cell.substr(0, cut) + "_" + std::to_string(flipped);
}

void setNodeEffect(CCNode* node, ShaderEffect effect)
{
    if (!node) return;
    // Only sprites take the effect, but the walk goes on into every node's children.
    if (CCSprite* sprite = dynamic_cast<CCSprite*>(node)) sprite->setEffect(effect);
    CCArray* children = node->getChildren();
    if (!children) return;
    for (unsigned i = 0; i < children->count(); ++i) {
        CCNode* child = dynamic_cast<CCNode*>(children->objectAtIndex(i));
        // The walk over this node's children stops at the first entry that is not a node.
        if (!child) break;
        setNodeEffect(child, effect);
    }
}

bool isSoundOn()
{
    return CCUserDefault::sharedUserDefault()->getBoolForKey(SOUND_ON_OFF_KEY, true);
}
