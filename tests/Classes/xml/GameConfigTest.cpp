/*
 * Tests gameconfig, a singleton built from the sample bundle. A fresh temporary folder is searched
 * first and stands in for the download cache. SetUp points the file utilities at the bundle and
 * that folder, clears user defaults, hooks the engine log into g_log and builds a new instance;
 * TearDown undoes each of these steps and deletes the folder. The tests cover parsing of the
 * channel and version, zone groups per version, cache files overriding bundle files, reloading
 * after a download, and a zone choice kept in user defaults.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "CCFileUtils.h"
#include "CCLog.h"
#include "CCUserDefault.h"
#include "QKSDKInfo.h"
#include "gameconfig.h"

namespace {

using cocos2d::CCFileUtils;
using cocos2d::CCUserDefault;
typedef std::vector<unsigned int> Ids;

// Collects every log line while the hook is set. It is cleared in SetUp, so each test sees only
// its own lines.
std::vector<std::string> g_log;
void captureLog(const char* line)
{
    g_log.push_back(line);
}

// The sample bundle under Resources, with a scratch folder searched first in
// the role of the download cache.
class GameConfig : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp rewrites the XXXXXX in place, so after the call tmpl holds the real folder path.
        char tmpl[] = "/tmp/kav_gameconfig_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        cache = tmpl;
        CCFileUtils* files = CCFileUtils::sharedFileUtils();
        files->setDefaultResourceRootPath(std::string(KAV_SOURCE_DIR) + "/Resources/");
        files->setSearchPaths({cache});
        files->setWritablePath(cache + "/writable/");
        // Purging drops any zone saved by an earlier test, so getzone starts from nothing.
        CCUserDefault::purgeSharedUserDefault();
        g_log.clear();
        cocos2d::CCLogSetHook(captureLog);
        rebuild();
    }
    void TearDown() override
    {
        cocos2d::CCLogSetHook(nullptr);
        // Destroying the singleton makes the next SetUp build a new one that reads the files
        // again.
        gameconfig::destroyInstance();
        CCUserDefault::purgeSharedUserDefault();
        CCFileUtils::sharedFileUtils()->setSearchPaths({});
        CCFileUtils::sharedFileUtils()->setWritablePath("");
        std::string cmd = "rm -rf '" + cache + "'";
        if (system(cmd.c_str()) != 0)
            ADD_FAILURE() << "cleanup";
    }
    // Writes a file into the cache and creates its parent folders first, e.g.
    // "config/zonelist.xml" makes cache/config before writing.
    void put(const std::string& name, const std::string& content)
    {
        std::string path = cache + "/" + name;
        std::string dir = path.substr(0, path.rfind('/'));
        std::string cmd = "mkdir -p '" + dir + "'";
        ASSERT_EQ(system(cmd.c_str()), 0);
        std::ofstream(path, std::ios::binary) << content;
    }
    // Destroy, then create, so the constructor runs again over the files as they are now.
    gameconfig* rebuild()
    {
        gameconfig::destroyInstance();
        return gameconfig::instance();
    }
    std::string cache;
};

TEST_F(GameConfig, SampleBundleChannelVersionsAndZones)
{
    gameconfig* cfg = gameconfig::instance();
    EXPECT_EQ(cfg->getChannelId(), "kavir");
    EXPECT_EQ(cfg->getSystemVersionlId(), "1.0.0");
    EXPECT_EQ(cfg->getShowVersionlId(), "1.0.0");
    EXPECT_TRUE(cfg->compareVersionIsEqual());
    // The group key is channel_version, "kavir_1.0.0" here, and it maps to zones 4, 3, 2, 1.
    EXPECT_EQ(cfg->getServerIdList(cfg->getChannelId() + "_" + cfg->getSystemVersionlId()), (Ids{4, 3, 2, 1}));
    EXPECT_EQ(cfg->getServerIdList("kavir_1.0.1"), (Ids{9}));
    EXPECT_EQ(cfg->getServerIdList("nobody_0"), Ids{}); // every sample zone has a group

    // Every link of the bundle points at the local test servers.
    const auto& urls = config::dod().url;
    for (const char* name : {"kavir_resUpdateUrl", "kavir_zonelistUrl", "kavir_AnnounceURL",
                             "kavir_ios_appdownload", "kavir_ios_CrashRptUrl", "RegisteURL"}) {
        auto it = urls.find(config::var(name));
        ASSERT_NE(it, urls.end()) << name;
        // rfind with start position 0 can only match at the beginning, so a result of 0 means the
        // link starts with the prefix.
        EXPECT_EQ(it->second.link.getString().rfind("http://127.0.0.1:", 0), 0u) << name;
    }
    for (const auto& server : config::dod().plat_server)
        EXPECT_EQ(server.ip.getString(), "127.0.0.1");
    // Reminder ids run from 1 without gaps.
    const auto& strings = config::remindstring().string;
    ASSERT_FALSE(strings.empty());
    // Checking every id from 1 to size() in a map of that size leaves no room for a gap or a stray
    // id.
    for (unsigned int id = 1; id <= strings.size(); ++id)
        EXPECT_EQ(strings.count(config::var(id)), 1u) << id;
}

TEST_F(GameConfig, VersionFileVariants)
{
    struct Case {
        const char* content;
        const char* channel;
        const char* version;
    };
    const Case cases[] = {
        {"chan_1.0.3", "chan", "1.0.3"},
        {"chan_1.0.3\n", "chan", "1.0.3"},  // a final line break is not part of the version
        {"chan_1.0.3\r\n", "chan", "1.0.3"},
        {"chan_1.0_3", "", ""},
        {"chan", "", ""},
        {"", "", ""},
        {"chan_", "chan", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        // Both strings start non-empty, so the test can see that a rejected input overwrites them
        // with empty strings rather than leaving them alone.
        std::string channel = "x", version = "y";
        gameconfig::splitSystemVersion(c.content, channel, version);
        EXPECT_EQ(channel, c.channel);
        EXPECT_EQ(version, c.version);
    }

    // The cache copy overrides the bundle and is read on every call.
    gameconfig* cfg = gameconfig::instance();
    // The file is written after the instance already exists, and the next getter call still sees
    // 1.0.1; it therefore reads the file on each call.
    put("kavir_sysm/systemVersion.kavir", "kavir_1.0.1\n");
    EXPECT_EQ(cfg->getSystemVersionlId(), "1.0.1");
    EXPECT_FALSE(cfg->compareVersionIsEqual());
    EXPECT_EQ(cfg->getServerIdList(cfg->getChannelId() + "_" + cfg->getSystemVersionlId()), (Ids{9}));

    put("kavir_sysm/systemVersion.kavir", "other_2.0");
    // Channel "other" has no version entry, so the comparison reports equal and the shown version
    // is empty.
    EXPECT_TRUE(cfg->compareVersionIsEqual()); // no version entry for the channel
    EXPECT_EQ(cfg->getShowVersionlId(), "");
}

TEST_F(GameConfig, RebuildReloadsDownloadedFiles)
{
    // Only zones with v_limit 1 belong to kavir_1.0.0. Sorted by descending order (9, 7, 5), they
    // come out as ids 6, 7, 5, and zone 8 is left out.
    put("config/zonelist.xml",
        "<zonelist><map var='zone' key='id'>"
        "<zone id='5' order='5' v_limit='1'/><zone id='6' order='9' v_limit='1'/>"
        "<zone id='7' order='7' v_limit='1'/><zone id='8' order='8' v_limit='2'/>"
        "</map></zonelist>");
    gameconfig* cfg = rebuild();
    EXPECT_EQ(cfg->getServerIdList("kavir_1.0.0"), (Ids{6, 7, 5}));
    // A broken download keeps what was loaded before.
    put("config/zonelist.xml", "<zonelist><map var='zone'");
    cfg = rebuild();
    EXPECT_EQ(cfg->getServerIdList("kavir_1.0.0"), (Ids{6, 7, 5}));
}

TEST_F(GameConfig, ZoneSettingSurvivesRestart)
{
    gameconfig* cfg = gameconfig::instance();
    EXPECT_EQ(cfg->getzone(), 0);
    cfg->setzone(12);
    EXPECT_EQ("12", QKSDKInfo::instance()->zoneId); // the channel bridge was told
    // After the purge, getzone on the new instance can only find 12 in what setzone saved.
    CCUserDefault::purgeSharedUserDefault(); // as after a restart
    EXPECT_EQ(rebuild()->getzone(), 12);
    // The log must contain both exact lines, one from setzone and one from getzone.
    bool setLogged = false, getLogged = false;
    for (const std::string& line : g_log) {
        setLogged |= line == "[gameconfig::setzone]zone=12";
        getLogged |= line == "[gameconfig::getzone]zone=12";
    }
    EXPECT_TRUE(setLogged);
    EXPECT_TRUE(getLogged);
}

} // namespace
