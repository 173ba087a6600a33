// The resource update against the loopback update site: what is fetched, what lands in the
// download cache, when the version is recorded, and how failures end; the state machine
// stepped by hand through its table.
#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <functional>
#include <cstring>
#include <string>
#include <vector>

#include "CCImage.h"
#include "CCTextureCache.h"
#include "FileVersion.h"
#include "GamePreloader.h"
#include "INS_UIAssetsCache.h"
#include "Table_Manager.h"
#include "UI_login.h"
#include "log_capture.h"
#include "preloader_env.h"

using kavtest::PreloaderEnv;

namespace {

std::string crcOf(const std::string& s)
{
    return std::to_string(crc32(0, reinterpret_cast<const Bytef*>(s.data()), (uInt)s.size()));
}

// Bytes that no decoder takes, of the given length.
std::string garbage(size_t n)
{
    std::string g(n, '\0');
    for (size_t i = 0; i < n; ++i) g[i] = static_cast<char>((i * 131 + 7) % 251);
    return g;
}

// The sample data pack with a tail after its text (loaded the same, but another file).
std::string otherSamplePack()
{
    const std::string pack = PreloaderEnv::read(KAV_SOURCE_DIR + "/Resources/settings/kav_base_data.kavdata");
    uint32_t size = 0;
    std::memcpy(&size, pack.data(), 4);
    std::string text(size, '\0');
    uLongf n = size;
    if (uncompress(reinterpret_cast<Bytef*>(&text[0]), &n, reinterpret_cast<const Bytef*>(pack.data() + 4),
                   (uLong)pack.size() - 4) != Z_OK)
        return "";
    text += std::string(1, '\0') + "a tail the loader never reads";
    const uint32_t newSize = (uint32_t)text.size();
    std::string out(4 + compressBound(newSize), '\0');
    std::memcpy(&out[0], &newSize, 4);
    uLongf z = (uLongf)(out.size() - 4);
    if (compress(reinterpret_cast<Bytef*>(&out[4]), &z, reinterpret_cast<const Bytef*>(text.data()), newSize) != Z_OK)
        return "";
    out.resize(4 + z);
    return out;
}

// Rows the tables hold after a load of "settings" as the engine finds it now.
size_t tableRows()
{
    Table_Manager tables;
    tables.loadTxt("settings");
    size_t rows = 0;
    for (int i = 0; i < Table_Manager::kTableCount; ++i)
        if (const TemplateDataList* l = tables.getTemplateDataList(static_cast<Table_Manager::TableIndex>(i)))
            rows += l->size();
    return rows;
}

bool decodes(const std::string& path)
{
    cocos2d::CCImage* image = new cocos2d::CCImage();
    const bool ok = image->initWithImageFile(path.c_str());
    image->release();
    return ok;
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
    // Lines of the site's log that name text.
    int siteLogCount(const std::string& text) const
    {
        const std::string l = env->site->log();
        int n = 0;
        for (size_t at = l.find(text); at != std::string::npos; at = l.find(text, at + text.size())) ++n;
        return n;
    }

    // The site serves again on port: a new start fetches the changed table and records the
    // version.
    void expectTheNextStartFetchesTheTable(int port)
    {
        ASSERT_TRUE(env->site->start(port));
        env->make()->startLoad();
        ASSERT_TRUE(env->runToEnd());
        EXPECT_TRUE(env->lastOk);
        EXPECT_EQ(PreloaderEnv::read(env->release + "/data/table.xml"),
                  PreloaderEnv::read(env->cache + "/data/table.xml"));
        EXPECT_EQ("2.0", env->cachedVersion());
    }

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

    // The loading effect plays every step, and the bar ended full. Its steps follow each other
    // in frames while the files come in real time, so on a slow machine the last may still be
    // playing when the end is heard.
    EXPECT_TRUE(env->runUntil([p] { return p->getPlayedTimelines().size() >= 7; }));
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

// A list naming a file beside the cache, one that does not read, or an empty answer (no record
// count: not a list of no files) fails the update at once; like any failed file it does not stay
// in the cache.
TEST_F(PreloaderTest, AnEscapingOrUnreadableVersionListFailsTheUpdateAndDoesNotStay)
{
    const std::string list = env->siteDir + "/res/flist.dat";
    const struct {
        const char* what;
        std::function<void()> tamper;
        const char* logged;
    } cases[] = {
        {"a name that would leave the cache",
         [&] {
             std::string bytes = PreloaderEnv::read(list);
             std::vector<Dod::FileVersion> records;
             ASSERT_TRUE(Dod::FileVersionInfoList::parse(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                         bytes.size(), records));
             const std::string evil = "owned";
             Dod::FileVersion r;
             r.setFileName("../escaped.txt");
             r.crc = crc32(0, reinterpret_cast<const Bytef*>(evil.data()), (uInt)evil.size());
             r.fileSize = r.progressSize = (uint32_t)evil.size();
             records.insert(records.begin(), r);
             std::vector<unsigned char> out = Dod::FileVersionInfoList::serialize(records);
             PreloaderEnv::write(list, std::string(out.begin(), out.end()));
         },
         "refused name in the version list: ../escaped.txt"},
        {"a list that does not read", [&] { PreloaderEnv::write(list, garbage(300)); },
         "the version list cannot be read; update failed"},
        {"an empty answer", [&] { PreloaderEnv::write(list, ""); },
         "the version list of 0 bytes holds no record count; update failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(env->publish("2.0"));
        c.tamper();
        kavtest::LogCapture::lines().clear();
        GamePreloader* p = env->make();
        p->startLoad();
        ASSERT_TRUE(env->runToEnd());
        EXPECT_FALSE(env->lastOk);
        EXPECT_EQ(GamePreloader::kContentFailed, p->getFailure());
        EXPECT_TRUE(storedResources().empty());
        EXPECT_FALSE(PreloaderEnv::exists(env->writable + "escaped.txt"));
        EXPECT_FALSE(PreloaderEnv::exists(env->cache + "/flist.dat"));
        EXPECT_EQ("", env->cachedVersion());
        EXPECT_TRUE(logHas(c.logged));
        EXPECT_TRUE(logHas("update failed at the version list"));
        EXPECT_FALSE(logHas("game preload ok"));
    }
}

// A refused list or file is known at once; the failure is reported on the next frame, never
// after the bar has crept over the bytes that will not come (5 a frame: minutes for a big file).
TEST_F(PreloaderTest, AFailedUpdateIsReportedOnTheFrameAfterItIsKnown)
{
    PreloaderEnv::write(env->release + "/uis/big.png", garbage(77718));
    const std::string big = PreloaderEnv::read(env->release + "/uis/big.png");
    const std::string bigPublished = env->siteDir + "/res/uis/big.png_" + crcOf(big);
    const std::string list = env->siteDir + "/res/flist.dat";
    auto addRecord = [&](const std::string& name) {
        std::string bytes = PreloaderEnv::read(list);
        std::vector<Dod::FileVersion> records;
        ASSERT_TRUE(Dod::FileVersionInfoList::parse(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                    bytes.size(), records));
        Dod::FileVersion r;
        r.setFileName(name);
        r.crc = 1;
        r.fileSize = r.progressSize = 100000;
        records.push_back(r); // after the big file, whose size the bar already counts
        std::vector<unsigned char> out = Dod::FileVersionInfoList::serialize(records);
        PreloaderEnv::write(list, std::string(out.begin(), out.end()));
    };
    const struct {
        const char* what;
        std::function<void()> tamper;
    } cases[] = {
        {"another CRC", [&] { PreloaderEnv::write(bigPublished, big.substr(0, 100) + "x" + big.substr(101)); }},
        {"a truncated file", [&] { PreloaderEnv::write(bigPublished, big.substr(0, big.size() / 2)); }},
        {"an answer past the listed size", [&] { PreloaderEnv::write(bigPublished, big + big); }},
        {"a name with ..", [&] { addRecord("uis/../../escaped.png"); }},
        {"an absolute name", [&] { addRecord("/tmp/escaped.png"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(env->publish("2.0"));
        c.tamper();
        ASSERT_EQ(0, std::system(("rm -rf '" + env->cache + "'").c_str()));
        cocos2d::CCUserDefault::sharedUserDefault()->setStringForKey("cacheVersionKey", "");
        GamePreloader* p = env->make();
        p->beginLoad();
        int framesAfter = -1;
        for (int i = 0; i < 2000 && env->reports == 0; ++i) {
            p->update(0);
            if (framesAfter >= 0) ++framesAfter;
            if (env->reports) break;
            p->onDownloadFileThread();
            if (framesAfter < 0 && p->isUpdateFailed()) framesAfter = 0;
        }
        ASSERT_EQ(1, env->reports);
        EXPECT_FALSE(env->lastOk);
        EXPECT_EQ(1, framesAfter);
        EXPECT_EQ("", env->cachedVersion());
        EXPECT_FALSE(PreloaderEnv::exists(env->cache + "/uis/big.png"));
        EXPECT_FALSE(PreloaderEnv::exists(env->writable + "escaped.png"));
        EXPECT_FALSE(PreloaderEnv::exists("/tmp/escaped.png"));
    }
}

// An empty or unreadable answer of "version.html" is a failed version check: the update does
// not run on it and the cache keeps its version.
TEST_F(PreloaderTest, AVersionThatIsNoVersionFailsTheCheck)
{
    const struct {
        const char* cached;
        std::string answer;
        bool ok;
    } cases[] = {
        {"", "", false},
        {"1.0", "", false},
        {"", " \r\n", false},
        {"1.0", "<html>\n<head><title>503 Service Unavailable</title></head>\n</html>\n", false},
        {"1.0", std::string("\x01\xfe\x00garbage", 10), false},
        {"2.0\n", "2.0\n", true}, // a line end after the word is still the version
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.answer + "\"");
        ASSERT_TRUE(env->publish("2.0"));
        PreloaderEnv::write(env->siteDir + "/res/version.html", c.answer);
        cocos2d::CCUserDefault::sharedUserDefault()->setStringForKey("cacheVersionKey", c.cached);
        kavtest::LogCapture::lines().clear();
        GamePreloader* p = env->make();
        p->startLoad();
        ASSERT_TRUE(env->runToEnd());
        EXPECT_EQ(c.ok, env->lastOk);
        EXPECT_EQ(!c.ok, p->isVersionCheckFailed());
        EXPECT_EQ(c.cached, env->cachedVersion());
        EXPECT_EQ(!c.ok, logHas("is no version; version check failed"));
        EXPECT_FALSE(logHas("game preload ok") && !c.ok);
        EXPECT_EQ((std::vector<std::string>{"config/zonelist.xml", "config/dod.xml"}), stored());
    }
}

// The cache of the current version is checked against its list at every start: a cached file
// that is not the listed one (garbage, cut, emptied) is fetched again, and the start goes on
// with the fresh copy: the tables have their rows, the image decodes.
TEST_F(PreloaderTest, ABrokenCachedFileIsFetchedAgainAtTheNextStart)
{
    const std::string pack = otherSamplePack();
    ASSERT_FALSE(pack.empty());
    PreloaderEnv::write(env->release + "/settings/kav_base_data.kavdata", pack);
    {
        unsigned char* px = new unsigned char[16 * 8 * 4]; // the image takes it
        std::memset(px, 200, 16 * 8 * 4);
        cocos2d::CCImage* image = new cocos2d::CCImage();
        ASSERT_TRUE(image->initWithRGBAPixels(px, 16, 8, false));
        ASSERT_TRUE(image->saveToFile((env->release + "/uis/cached.png").c_str(), false));
        image->release();
    }
    const std::string picture = PreloaderEnv::read(env->release + "/uis/cached.png");
    ASSERT_TRUE(env->publish("2.0"));
    env->make()->startLoad();
    ASSERT_TRUE(env->runToEnd());
    ASSERT_TRUE(env->lastOk);
    const std::string cachedPack = env->cache + "/settings/kav_base_data.kavdata";
    const std::string cachedPicture = env->cache + "/uis/cached.png";
    ASSERT_EQ(pack, PreloaderEnv::read(cachedPack));
    ASSERT_EQ(picture, PreloaderEnv::read(cachedPicture));
    const size_t rows = tableRows();
    ASSERT_GT(rows, 0u);

    const struct {
        const char* what;
        std::string path, good;
        std::string broken;
    } cases[] = {
        {"pack of garbage", cachedPack, pack, garbage(pack.size())},
        {"half a pack", cachedPack, pack, pack.substr(0, pack.size() / 2)},
        {"empty pack", cachedPack, pack, ""},
        {"picture of garbage", cachedPicture, picture, garbage(picture.size())},
        {"half a picture", cachedPicture, picture, picture.substr(0, picture.size() / 2)},
        {"empty picture", cachedPicture, picture, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PreloaderEnv::write(c.path, c.broken);
        kavtest::LogCapture::lines().clear();
        env->make()->startLoad();
        ASSERT_TRUE(env->runToEnd());
        EXPECT_TRUE(env->lastOk);
        EXPECT_EQ("2.0", env->cachedVersion());
        EXPECT_TRUE(logHas("is not the listed file; it is fetched again"));
        EXPECT_EQ(1u, storedResources().size()); // only the broken file
        EXPECT_EQ(c.good, PreloaderEnv::read(c.path));
        EXPECT_EQ(rows, tableRows());
        EXPECT_TRUE(decodes(cachedPicture));
    }

    // Nothing broken: nothing fetched but the two configuration files.
    kavtest::LogCapture::lines().clear();
    env->make()->startLoad();
    ASSERT_TRUE(env->runToEnd());
    EXPECT_TRUE(env->lastOk);
    EXPECT_EQ((std::vector<std::string>{"config/zonelist.xml", "config/dod.xml"}), stored());

    // A cached list that no longer reads, or an empty one an older client kept, fails the whole
    // cache: the list and every file that differs from the bundle are fetched again.
    for (const std::string& list : {garbage(300), std::string()}) {
        SCOPED_TRACE(list.size());
        PreloaderEnv::write(env->cache + "/flist.dat", list);
        kavtest::LogCapture::lines().clear();
        env->make()->startLoad();
        ASSERT_TRUE(env->runToEnd());
        EXPECT_TRUE(env->lastOk);
        EXPECT_TRUE(logHas("the cached version list cannot be read"));
        EXPECT_EQ(PreloaderEnv::read(env->siteDir + "/res/flist.dat"), PreloaderEnv::read(env->cache + "/flist.dat"));
        EXPECT_EQ(pack, PreloaderEnv::read(cachedPack));
        EXPECT_EQ(rows, tableRows());
    }

    // The fresh copy cannot be had (the site's is broken too): the failure box, never a start,
    // and the cache's version goes, so that the start after it renews the cache instead of
    // taking the bundle's older pack in place of the dropped one.
    const std::string published = env->siteDir + "/res/settings/kav_base_data.kavdata_" + crcOf(pack);
    ASSERT_EQ(pack, PreloaderEnv::read(published));
    PreloaderEnv::write(published, garbage(pack.size()));
    PreloaderEnv::write(cachedPack, garbage(pack.size()));
    kavtest::LogCapture::lines().clear();
    env->make()->startLoad();
    ASSERT_TRUE(env->runToEnd());
    EXPECT_FALSE(env->lastOk);
    EXPECT_FALSE(logHas("game preload ok"));
    EXPECT_EQ("", env->cachedVersion());

    PreloaderEnv::write(published, pack);
    env->make()->startLoad();
    ASSERT_TRUE(env->runToEnd());
    EXPECT_TRUE(env->lastOk);
    EXPECT_EQ("2.0", env->cachedVersion());
    EXPECT_EQ(pack, PreloaderEnv::read(cachedPack));
    EXPECT_EQ(rows, tableRows());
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

// A packed file that comes whole but whose stream does not unpack is the site's fault, not the
// network's: fetched once, the update fails at once, and nothing of it is in the cache. The
// next start, with the site mended, fetches it.
TEST_F(PreloaderTest, ADamagedPackedFileFailsTheUpdateAtOnceAndLeavesNothingOfIt)
{
    ASSERT_TRUE(env->publish("2.0"));
    const int port = env->site->port();
    ASSERT_TRUE(env->site->start(port, {"--damage-at", "data/table.xml.kav"}));
    GamePreloader* p = env->make();
    p->startLoad();
    ASSERT_TRUE(env->runToEnd());
    EXPECT_FALSE(env->lastOk);
    EXPECT_EQ(GamePreloader::kContentFailed, p->getFailure());
    EXPECT_EQ(1, siteLogCount("damaged /res/data/table.xml.kav_"));
    EXPECT_EQ(0, p->getRetryCount());
    EXPECT_EQ(std::string::npos, p->getProgressText().find("重试")) << p->getProgressText();
    EXPECT_TRUE(logHas("data/table.xml.kav_" + crcOf(PreloaderEnv::read(env->release + "/data/table.xml")) +
                       " came whole but does not unpack"));
    EXPECT_TRUE(logHas("update failed at the resource file data/table.xml"));
    EXPECT_FALSE(PreloaderEnv::exists(env->cache + "/data/table.xml"));
    EXPECT_FALSE(PreloaderEnv::exists(env->cache + "/data/table.xml.part"));
    EXPECT_FALSE(PreloaderEnv::exists(env->cache + "/data/table.xml.kav"));
    EXPECT_EQ("", env->cachedVersion());
    expectTheNextStartFetchesTheTable(port);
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
    expectTheNextStartFetchesTheTable(port);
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
