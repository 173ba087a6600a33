// The resource update against the loopback update site: what is fetched, what lands in the
// download cache, when the version is recorded, and how failures end; the state machine
// stepped by hand through its table.
#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CCTextureCache.h"
#include "FileVersion.h"
#include "GamePreloader.h"
#include "INS_UIAssetsCache.h"
#include "UI_login.h"
#include "log_capture.h"
#include "preloader_env.h"

using kavtest::PreloaderEnv;

namespace {

std::string crcOf(const std::string& s)
{
    return std::to_string(crc32(0, reinterpret_cast<const Bytef*>(s.data()), (uInt)s.size()));
}

class PreloaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        log.reset(new kavtest::LogCapture());
        env.reset(new PreloaderEnv());
        ASSERT_TRUE(env->ok) << "the update site did not start";
        // What the client has, and what the release changes.
        for (const std::string& dir : {env->bundle, env->release}) {
            PreloaderEnv::write(dir + "/data/keep.txt", "the same in both");
            PreloaderEnv::write(dir + "/uis/same.png", std::string("\x89PNG same", 9));
        }
        PreloaderEnv::write(env->bundle + "/uis/pic.png", std::string("\x89PNG old picture", 16));
        PreloaderEnv::write(env->bundle + "/data/table.xml", "<table v='1'/>");
        PreloaderEnv::write(env->release + "/uis/pic.png", std::string("\x89PNG new picture!", 17));
        PreloaderEnv::write(env->release + "/data/table.xml", "<table v='2' rows='many'/>");
        PreloaderEnv::write(env->release + "/data/more files/extra.txt", "a new file in a folder with a blank");
        PreloaderEnv::write(env->release + "/htmlres/page.html", "<html>never fetched</html>");
    }
    void TearDown() override
    {
        env.reset();
        log.reset();
    }

    // Resource paths (after "/res/") the client stored, in order.
    static std::vector<std::string> stored()
    {
        std::vector<std::string> out;
        for (const std::string& line : kavtest::LogCapture::lines()) {
            const size_t at = line.find("load one assets ok.");
            const size_t res = line.find("/res/");
            if (at != std::string::npos && res != std::string::npos) out.push_back(line.substr(res + 5));
        }
        return out;
    }
    static std::vector<std::string> storedResources()
    {
        std::vector<std::string> out;
        for (const std::string& s : stored())
            if (s != "flist.dat" && s.compare(0, 7, "config/") != 0) out.push_back(s);
        return out;
    }
    static bool logHas(const std::string& text) { return kavtest::LogCapture::countContaining(text) > 0; }

    std::unique_ptr<kavtest::LogCapture> log;
    std::unique_ptr<PreloaderEnv> env;
};

TEST_F(PreloaderTest, FirstLaunchFetchesWhatDiffersFromTheBundleAndRecordsTheVersion)
{
    ASSERT_TRUE(env->publish("2.0"));
    GamePreloader* p = env->make();
    p->startLoad();
    ASSERT_TRUE(env->runToEnd());
    EXPECT_TRUE(env->lastOk);
    EXPECT_EQ("2.0", env->cachedVersion());
    EXPECT_TRUE(logHas("check version. version=2.0, cacheVersion=, baseVersion=1.0.0.0."));

    // A plain file under its name and CRC, a packed one with ".kav", a blank as "%20";
    // unchanged files and the never-fetched "htmlres" stay out.
    const std::string pic = PreloaderEnv::read(env->release + "/uis/pic.png");
    const std::string table = PreloaderEnv::read(env->release + "/data/table.xml");
    const std::string extra = PreloaderEnv::read(env->release + "/data/more files/extra.txt");
    std::vector<std::string> expected = {"data/more%20files/extra.txt.kav_" + crcOf(extra),
                                         "data/table.xml.kav_" + crcOf(table), "uis/pic.png_" + crcOf(pic)};
    EXPECT_EQ(expected, storedResources());
    EXPECT_EQ(pic, PreloaderEnv::read(env->cache + "/uis/pic.png"));
    EXPECT_EQ(table, PreloaderEnv::read(env->cache + "/data/table.xml"));
    EXPECT_EQ(extra, PreloaderEnv::read(env->cache + "/data/more files/extra.txt"));
    EXPECT_FALSE(PreloaderEnv::exists(env->cache + "/data/keep.txt"));
    EXPECT_FALSE(PreloaderEnv::exists(env->cache + "/htmlres"));
    EXPECT_TRUE(PreloaderEnv::exists(env->cache + "/flist.dat"));
    EXPECT_TRUE(PreloaderEnv::exists(env->cache + "/config/zonelist.xml"));
    EXPECT_TRUE(PreloaderEnv::exists(env->cache + "/config/dod.xml"));

    // The cache now comes first for the engine, and the common layout's atlas was made ahead.
    EXPECT_EQ(env->cache + "/uis/pic.png", cocos2d::CCFileUtils::sharedFileUtils()->fullPathForFilename("uis/pic.png"));
    EXPECT_NE(nullptr, cocos2d::CCTextureCache::sharedTextureCache()->textureForKey("uis/kav_sample_ui.png"));
    EXPECT_NE(nullptr, INS_UIAssetsCache::sharedDirector()->getUIAssets("UI_commonUI_960.xml"));
    // The login screen will read its own layout file anew, from the cache when it was updated.
    EXPECT_EQ(nullptr, INS_UIAssetsCache::sharedDirector()->getUIAssets("UI_login_640x960.xml"));

    // The loading effect played every step, and the bar ended full.
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 6, 7}), p->getPlayedTimelines());
    EXPECT_EQ("预加载资源 100%", p->getProgressText());
    EXPECT_EQ(GamePreloader::kFinishing, p->getState());
    EXPECT_EQ(1, env->versionCheck.asked);
}

TEST_F(PreloaderTest, AnEqualVersionFetchesNoListAndNoFile)
{
    ASSERT_TRUE(env->publish("2.0"));
    cocos2d::CCUserDefault::sharedUserDefault()->setStringForKey("cacheVersionKey", "2.0");
    env->make()->startLoad();
    ASSERT_TRUE(env->runToEnd());
    EXPECT_TRUE(env->lastOk);
    EXPECT_EQ((std::vector<std::string>{"config/zonelist.xml", "config/dod.xml"}), stored());
    EXPECT_FALSE(PreloaderEnv::exists(env->cache + "/flist.dat"));
    EXPECT_EQ("2.0", env->cachedVersion());
}

TEST_F(PreloaderTest, ASecondUpdateFetchesTheTwoFilesThatChanged)
{
    // Version 1 is what the bundle holds: the list is read, nothing is fetched.
    ASSERT_TRUE(env->publishFrom(env->bundle, "1"));
    env->make()->startLoad();
    ASSERT_TRUE(env->runToEnd());
    EXPECT_TRUE(env->lastOk);
    EXPECT_TRUE(storedResources().empty());
    EXPECT_EQ("1", env->cachedVersion());

    const std::string overlay = env->root + "/v2";
    PreloaderEnv::write(overlay + "/uis/pic.png", std::string("\x89PNG second picture", 19));
    PreloaderEnv::write(overlay + "/data/table.xml", "<table v='3'/>");
    ASSERT_TRUE(env->publishFrom(env->bundle, "2", {overlay}));
    kavtest::LogCapture::lines().clear();
    env->make()->startLoad();
    ASSERT_TRUE(env->runToEnd());
    EXPECT_TRUE(env->lastOk);
    EXPECT_EQ(2u, storedResources().size());
    EXPECT_EQ("<table v='3'/>", PreloaderEnv::read(env->cache + "/data/table.xml"));
    EXPECT_EQ(std::string("\x89PNG second picture", 19), PreloaderEnv::read(env->cache + "/uis/pic.png"));
    EXPECT_EQ("2", env->cachedVersion());
}

TEST_F(PreloaderTest, NoVersionFileRunsToTheEndKeepsTheVersionAndReportsFalse)
{
    ASSERT_TRUE(env->publish("2.0"));
    ASSERT_EQ(0, unlink((env->siteDir + "/res/version.html").c_str()));
    cocos2d::CCUserDefault::sharedUserDefault()->setStringForKey("cacheVersionKey", "1.0");
    GamePreloader* p = env->make();
    p->startLoad();
    ASSERT_TRUE(env->runToEnd());
    EXPECT_FALSE(env->lastOk);
    EXPECT_TRUE(p->isVersionCheckFailed());
    EXPECT_EQ("1.0", env->cachedVersion());
    EXPECT_EQ((std::vector<std::string>{"config/zonelist.xml", "config/dod.xml"}), stored());
    EXPECT_TRUE(logHas("version.html answered 404"));
}

TEST_F(PreloaderTest, AFileThatIsNotTheListedOneFailsTheUpdateCleanly)
{
    ASSERT_TRUE(env->publish("2.0"));
    // Same size, other bytes: the list's CRC no longer fits what the server sends.
    const std::string pic = PreloaderEnv::read(env->release + "/uis/pic.png");
    std::string forged = pic;
    forged[forged.size() - 1] ^= 0x20;
    PreloaderEnv::write(env->siteDir + "/res/uis/pic.png_" + crcOf(pic), forged);

    GamePreloader* p = env->make();
    p->startLoad();
    ASSERT_TRUE(env->runToEnd());
    EXPECT_FALSE(env->lastOk);
    EXPECT_TRUE(p->isUpdateFailed());
    EXPECT_FALSE(PreloaderEnv::exists(env->cache + "/uis/pic.png"));
    EXPECT_FALSE(PreloaderEnv::exists(env->cache + "/uis/pic.png.part"));
    EXPECT_TRUE(p->getPendingFiles().empty());
    EXPECT_EQ("", env->cachedVersion());
    EXPECT_TRUE(logHas("is not the listed file"));
}

TEST_F(PreloaderTest, ANameThatWouldLeaveTheCacheIsRefused)
{
    ASSERT_TRUE(env->publish("2.0"));
    // A record naming a file beside the cache, published where the server would find it.
    const std::string list = env->siteDir + "/res/flist.dat";
    std::string bytes = PreloaderEnv::read(list);
    std::vector<Dod::FileVersion> records;
    ASSERT_TRUE(Dod::FileVersionInfoList::parse(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                                                records));
    const std::string evil = "owned";
    Dod::FileVersion r;
    r.setFileName("../escaped.txt");
    r.crc = crc32(0, reinterpret_cast<const Bytef*>(evil.data()), (uInt)evil.size());
    r.fileSize = r.progressSize = (uint32_t)evil.size();
    records.insert(records.begin(), r);
    std::vector<unsigned char> out = Dod::FileVersionInfoList::serialize(records);
    PreloaderEnv::write(list, std::string(out.begin(), out.end()));

    GamePreloader* p = env->make();
    p->startLoad();
    ASSERT_TRUE(env->runToEnd());
    EXPECT_FALSE(env->lastOk);
    EXPECT_TRUE(p->isUpdateFailed());
    EXPECT_TRUE(storedResources().empty());
    EXPECT_FALSE(PreloaderEnv::exists(env->writable + "escaped.txt"));
    EXPECT_EQ("", env->cachedVersion());
    EXPECT_TRUE(logHas("refused name in the version list: ../escaped.txt"));
}

TEST(PreloaderNames, OnlyPlainRelativeNamesBecomePaths)
{
    const struct {
        const char* name;
        bool safe;
    } cases[] = {
        {"uis/a.png", true},         {"a", true},           {"data/more files/x.txt", true},
        {"a..b/c...png", true},      {".hidden/x", true},   {"", false},
        {"/etc/passwd", false},      {"../x", false},       {"a/../../x", false},
        {"a/..", false},             {"./a", false},        {"a/./b", false},
        {"a//b", false},             {"a/", false},         {"a\\..\\b", false},
        {"a\nb", false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.safe, GamePreloader::isSafeResourceName(c.name)) << c.name;
}

TEST_F(PreloaderTest, AServerStoppingMidFileIsRetriedUntilItIsBack)
{
    ASSERT_TRUE(env->publish("2.0"));
    const int port = env->site->port();
    ASSERT_TRUE(env->site->start(port, {"--cut-at", "data/table.xml.kav"}));
    GamePreloader* p = env->make();
    p->startLoad();

    // The cut transfer fails, the server is gone: the step waits longer each time and says so.
    ASSERT_TRUE(env->runUntil([&] { return p->getRetryCount() >= 2; }));
    EXPECT_FALSE(env->site->running());
    EXPECT_EQ(GamePreloader::kLoadAssets, p->getState());
    EXPECT_NE(std::string::npos, p->getProgressText().find("下载资源，第")) << p->getProgressText();
    EXPECT_NE(std::string::npos, p->getProgressText().find("次重试")) << p->getProgressText();
    EXPECT_FALSE(PreloaderEnv::exists(env->cache + "/data/table.xml"));
    EXPECT_EQ("", env->cachedVersion());

    ASSERT_TRUE(env->site->start(port));
    ASSERT_TRUE(env->runToEnd());
    EXPECT_TRUE(env->lastOk);
    EXPECT_EQ(0, p->getRetryCount());
    EXPECT_EQ(PreloaderEnv::read(env->release + "/data/table.xml"), PreloaderEnv::read(env->cache + "/data/table.xml"));
    EXPECT_EQ("2.0", env->cachedVersion());
}

TEST_F(PreloaderTest, ALayerTakenAwayMidTransferStopsItsThreadAndTheNextStartRedoesTheUpdate)
{
    ASSERT_TRUE(env->publish("2.0"));
    const int port = env->site->port();
    ASSERT_TRUE(env->site->start(port, {"--stall-at", "data/table.xml.kav"}));
    GamePreloader* p = env->make();
    p->startLoad();
    ASSERT_TRUE(env->runUntil([&] { return env->site->log().find("holding") != std::string::npos; }));

    // The server never answers; taking the layer away ends the transfer and joins the thread.
    env->drop();
    EXPECT_EQ("", env->cachedVersion());
    EXPECT_TRUE(logHas("aborted by an application callback"));

    ASSERT_TRUE(env->site->start(port));
    env->make()->startLoad();
    ASSERT_TRUE(env->runToEnd());
    EXPECT_TRUE(env->lastOk);
    EXPECT_EQ(PreloaderEnv::read(env->release + "/data/table.xml"), PreloaderEnv::read(env->cache + "/data/table.xml"));
    EXPECT_EQ("2.0", env->cachedVersion());
}

// The state table, one side at a time: who acts, the state after, the text shown.
TEST_F(PreloaderTest, TheStateMachineSteppedByHand)
{
    ASSERT_TRUE(env->publish("2.0"));
    GamePreloader* p = env->make();
    // The loading screen is the login layout with only its background, bar and text.
    UI_login* layout = p->getLoginLayout();
    ASSERT_NE(nullptr, layout);
    EXPECT_TRUE(layout->getMc_back()->isVisible());
    EXPECT_FALSE(layout->getMc_login()->isVisible());
    EXPECT_FALSE(layout->getMc_txtback()->isVisible());
    EXPECT_FALSE(layout->getMc_name()->isVisible());
    EXPECT_FALSE(layout->getMc_zone()->isVisible());
    EXPECT_EQ(std::string(), layout->getTxt_copyright()->getString());
    p->beginLoad();
    enum Side { kMain, kThread };
    const struct {
        Side side;
        int state;
        const char* text; // after the step; null: not checked
    } steps[] = {
        {kMain, GamePreloader::kCheckVersion, "下载更新列表 0%"},
        {kThread, GamePreloader::kListStored, nullptr},
        {kMain, GamePreloader::kCompareList, "下载更新列表完成 0%"},
        {kThread, GamePreloader::kListCompared, nullptr},
        // The check ran to the end at once: the bar is full and the zone list is next.
        {kMain, GamePreloader::kLoadZoneList, "下载分区列表 0%"},
        {kThread, GamePreloader::kZoneListStored, nullptr},
        {kMain, GamePreloader::kLoadConfig, "下载配置文件 0%"},
        {kThread, GamePreloader::kConfigStored, nullptr},
        // Announces the configuration; the version check answers within the same call.
        {kMain, GamePreloader::kLoadAssets, "下载配置文件完成 0%"},
        {kMain, GamePreloader::kLoadAssets, "下载资源 0%"},
        {kThread, GamePreloader::kLoadAssets, nullptr},
        {kThread, GamePreloader::kLoadAssets, nullptr},
        {kThread, GamePreloader::kLoadAssets, nullptr},
        {kMain, GamePreloader::kLoadAssets, "下载资源 100%"},
        {kThread, GamePreloader::kAssetsStored, nullptr},
        {kMain, GamePreloader::kDecodeTextures, "下载资源完成 100%"},
        {kMain, GamePreloader::kDecodeTextures, "预加载资源 0%"},
        {kThread, GamePreloader::kTexturesDecoded, nullptr},
        {kMain, GamePreloader::kCreateTextures, nullptr},
        {kMain, GamePreloader::kCreateTextures, nullptr}, // the one atlas
        {kMain, GamePreloader::kBuildLayouts, nullptr},
        {kMain, GamePreloader::kFinishing, nullptr},
    };
    int i = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(i++);
        if (s.side == kMain)
            p->update(0);
        else
            p->onDownloadFileThread();
        EXPECT_EQ(s.state, p->getState());
        if (s.text) {
            EXPECT_EQ(s.text, p->getProgressText());
            EXPECT_EQ(s.text, std::string(layout->getMc_loginbar()->getTxt_logininfo()->getString()));
        }
    }
    EXPECT_EQ(1, env->versionCheck.asked);
    EXPECT_EQ(2, p->getPhase());

    // The bar runs to full by 20 a frame, then the updates stop.
    int frames = 0;
    while (p->getPhase() != 3 && frames < 20) {
        p->update(0);
        ++frames;
    }
    EXPECT_EQ(15, frames); // from 1 to 300
    EXPECT_EQ(3, p->getPhase());
    EXPECT_EQ("预加载资源 100%", p->getProgressText());

    // The loading effect was built hidden at the first progress and shows half a second later.
    ASSERT_NE(nullptr, p->getLoadingAnimation());
    EXPECT_FALSE(p->getLoadingAnimation()->isVisible());
    EXPECT_TRUE(p->getPlayedTimelines().empty());
    kavtest::UITestScene::step(31);
    EXPECT_TRUE(p->getLoadingAnimation()->isVisible());
    // Reported once the completion delay of 270 frames has run too.
    EXPECT_EQ(0, env->reports);
    kavtest::UITestScene::step(260);
    EXPECT_EQ(1, env->reports);
    EXPECT_TRUE(env->lastOk);
    EXPECT_EQ("2.0", env->cachedVersion());
}

TEST_F(PreloaderTest, AVersionCheckThatIsNeverAnsweredHoldsTheConfigurationStep)
{
    ASSERT_TRUE(env->publish("2.0"));
    env->versionCheck.answer = false;
    GamePreloader* p = env->make();
    p->startLoad();
    ASSERT_TRUE(env->runUntil([&] { return env->versionCheck.asked > 0; }));
    kavtest::UITestScene::step(300);
    EXPECT_EQ(GamePreloader::kConfigStored, p->getState());
    EXPECT_EQ("下载配置文件完成 0%", p->getProgressText());
    EXPECT_EQ(1, env->versionCheck.asked);
    EXPECT_EQ(0, env->reports);
}

} // namespace
