/*
 * Tests the notification centre's observer dispatch and the file, search path and user default
 * services. NotificationTest drops the shared centre after each test so observers do not carry
 * over. FilesTest gives each test a fresh temporary folder as the writable path. It saves the
 * shared file utils' search paths and resource root in SetUp and puts them back in TearDown. It
 * purges the shared user default on both sides, so every test reopens it from files under its own
 * folder. Observer is a notification target that logs each call and can remove itself or another
 * observer while it is being notified.
 */
#include "core_test_util.h"
#include "log_capture.h"

#include <cstdio>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

USING_NS_CC;

namespace {

// ---- notification centre ----

class Observer : public CCObject
{
public:
    // Logs into a vector owned by the test; the observer only appends to it and never frees it.
    Observer(std::vector<std::string>* log, const char* name) : m_log(log), m_name(name) {}
    void onNote(CCObject* obj)
    {
        // A post that carries an object is logged with a "+obj" suffix, so the tests can tell the
        // object reached the observer.
        m_log->push_back(m_name + (obj ? "+obj" : ""));
        if (removeSelf) CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, "note");
        // The observer calls removeAllObservers and then releases the other observer, so the other
        // one is gone before the centre gets to it in the same post.
        if (removeOther) {
            CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(removeOther);
            removeOther->release(); // its last reference: removed observers must not be called
            removeOther = nullptr;
        }
    }
    std::vector<std::string>* m_log;
    std::string m_name;
    bool removeSelf = false;
    Observer* removeOther = nullptr;
};

class NotificationTest : public CoreTest
{
protected:
    void TearDown() override
    {
        // The centre is shared, so without this purge observers registered in one test would still
        // get posts in the next.
        CCNotificationCenter::purgeNotificationCenter();
        CoreTest::TearDown();
    }
};

TEST_F(NotificationTest, ObserversRemovingThemselvesAndOthersWhileNotified)
{
    std::vector<std::string> log;
    CCNotificationCenter* nc = CCNotificationCenter::sharedNotificationCenter();
    Observer* a = new Observer(&log, "a");
    Observer* b = new Observer(&log, "b");
    Observer* c = new Observer(&log, "c");
    a->removeSelf = true;
    b->removeOther = c;
    nc->addObserver(a, callfuncO_selector(Observer::onNote), "note", nullptr);
    nc->addObserver(b, callfuncO_selector(Observer::onNote), "note", nullptr);
    nc->addObserver(c, callfuncO_selector(Observer::onNote), "note", nullptr);
    nc->addObserver(a, callfuncO_selector(Observer::onNote), "note", nullptr); // duplicate ignored
    nc->postNotification("note");
    // a removes itself and b removes c during the first post, so c is never called even though it
    // was registered after both.
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), log);
    EXPECT_EQ(1, nc->getObserverCount("note"));
    log.clear();
    nc->postNotification("note");
    EXPECT_EQ((std::vector<std::string>{"b"}), log);
    // The return value is the number of entries removed: one, for b's single registration of
    // "note".
    EXPECT_EQ(1, nc->removeAllObservers(b));
    a->release();
    b->release();
}

TEST_F(NotificationTest, ObjectFilter)
{
    std::vector<std::string> log;
    CCNotificationCenter* nc = CCNotificationCenter::sharedNotificationCenter();
    CCObject* sender = new CCObject();
    CCObject* other = new CCObject();
    Observer* filtered = new Observer(&log, "f");
    Observer* any = new Observer(&log, "any");
    nc->addObserver(filtered, callfuncO_selector(Observer::onNote), "n", sender);
    nc->addObserver(any, callfuncO_selector(Observer::onNote), "n", nullptr);
    // A post from other reaches only the unfiltered observer; a post from sender reaches both, in
    // registration order; a post under another name reaches neither.
    nc->postNotification("n", other);
    nc->postNotification("n", sender);
    nc->postNotification("other");
    EXPECT_EQ((std::vector<std::string>{"any+obj", "f+obj", "any+obj"}), log);
    for (CCObject* o : std::vector<CCObject*>{sender, other, filtered, any}) o->release();
}

// ---- files and settings ----

class FilesTest : public CoreTest
{
protected:
    void SetUp() override
    {
        // mkdtemp fills in the X's in place and creates the folder, so each run gets its own root.
        char tmpl[] = "/tmp/kavcoreXXXXXX";
        root = mkdtemp(tmpl);
        CCFileUtils* fu = CCFileUtils::sharedFileUtils();
        savedPaths = fu->getSearchPaths();
        savedRoot = fu->getDefaultResourceRootPath();
        fu->setWritablePath(root + "/writable");
        // Purged after setting the writable path so the next sharedUserDefault call opens its file
        // under this test's folder.
        CCUserDefault::purgeSharedUserDefault();
    }
    void TearDown() override
    {
        CCUserDefault::purgeSharedUserDefault();
        CCFileUtils* fu = CCFileUtils::sharedFileUtils();
        fu->setWritablePath("");
        fu->setDefaultResourceRootPath(savedRoot);
        fu->setSearchPaths(savedPaths);
        // Removes the whole temporary tree, including the writable folder and anything a test
        // wrote into it.
        std::string cmd = "rm -rf '" + root + "'";
        if (system(cmd.c_str()) != 0) ADD_FAILURE() << "cleanup failed";
        CoreTest::TearDown();
    }
    void write(const std::string& rel, const std::string& text)
    {
        std::string path = root + "/" + rel;
        // rel is always given with a slash-separated path, and root itself contains '/', so rfind
        // never returns npos here.
        std::string dir = path.substr(0, path.rfind('/'));
        std::string cmd = "mkdir -p '" + dir + "'";
        ASSERT_EQ(0, system(cmd.c_str()));
        // Binary mode keeps the text byte for byte; the temporary stream is flushed and closed at
        // the end of the statement.
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string root;
    std::string savedRoot;
    std::vector<std::string> savedPaths;
};

TEST_F(FilesTest, SearchPathResolution)
{
    write("bundle/config/dod.xml", "bundle");
    write("bundle/only_bundle.txt", "b");
    write("cache/config/dod.xml", "cache");
    CCFileUtils* fu = CCFileUtils::sharedFileUtils();
    fu->setDefaultResourceRootPath(root + "/bundle");
    // The empty entry stands for the resource root itself and comes after the cache, so cached
    // files win.
    fu->setSearchPaths({root + "/cache", ""});
    ASSERT_EQ(2u, fu->getSearchPaths().size());
    // A stored search path gains a trailing slash.
    EXPECT_EQ(root + "/cache/", fu->getSearchPaths()[0]);

    struct Case { const char* name; std::string expected; };
    const Case cases[] = {
        {"config/dod.xml", root + "/cache/config/dod.xml"},  // the cache overrides the bundle
        {"/config/dod.xml", root + "/cache/config/dod.xml"}, // bundle-relative with a leading slash
        {"only_bundle.txt", root + "/bundle/only_bundle.txt"},
        {"missing.png", "missing.png"},                      // unchanged when found nowhere
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, fu->fullPathForFilename(c.name)) << c.name;
    // An absolute path to a file that exists comes back unchanged.
    EXPECT_EQ(root + "/bundle/only_bundle.txt", fu->fullPathForFilename((root + "/bundle/only_bundle.txt").c_str()));

    // A relative search path is resolved against the bundle root, giving bundle/scripts/.
    fu->addSearchPath("scripts"); // relative to the bundle root
    write("bundle/scripts/kavmain.lua", "print(1)");
    EXPECT_EQ(root + "/bundle/scripts/kavmain.lua", fu->fullPathForFilename("kavmain.lua"));
    EXPECT_TRUE(fu->isFileExist("kavmain.lua"));
    EXPECT_FALSE(fu->isFileExist("nothing.lua"));

    // size starts at 99 so the checks after a failed read prove it is reset to 0 and not just left
    // alone.
    unsigned long size = 99;
    unsigned char* data = fu->getFileData("config/dod.xml", "rb", &size);
    ASSERT_NE(nullptr, data);
    EXPECT_EQ(5u, size);
    // The cache copy is read, not the bundle one: the same order fullPathForFilename uses.
    EXPECT_EQ(0, memcmp(data, "cache", 5));
    delete[] data;
    size = 99;
    EXPECT_EQ(nullptr, fu->getFileData("missing.png", "rb", &size));
    EXPECT_EQ(0u, size);
    // A folder is not read (an image list with an empty name points at its folder): no
    // allocation of its bogus size is tried.
    kavtest::LogCapture log;
    size = 99;
    EXPECT_EQ(nullptr, fu->getFileData((root + "/bundle/config/").c_str(), "rb", &size));
    EXPECT_EQ(0u, size);
    // Exactly one log line reports the folder, so the failure is reported once and not silently.
    EXPECT_EQ(1, kavtest::LogCapture::countContaining("not a plain file"));
}

TEST_F(FilesTest, WritablePathEndsWithSlashAndExists)
{
    std::string w = CCFileUtils::sharedFileUtils()->getWritablePath();
    // The writable path was set without a trailing slash, and the getter returns it with one.
    EXPECT_EQ(root + "/writable/", w);
    struct stat st;
    // stat succeeds, so getWritablePath makes the folder when it is missing.
    EXPECT_EQ(0, stat(w.c_str(), &st));
}

TEST_F(FilesTest, UserDefaultRoundTrip)
{
    CCUserDefault* ud = CCUserDefault::sharedUserDefault();
    // Keys that were never set return the default that the caller passes.
    EXPECT_TRUE(ud->getBoolForKey("sound_off_on", true));
    EXPECT_EQ(7, ud->getIntegerForKey("zone", 7));
    ud->setBoolForKey("sound_off_on", false);
    ud->setIntegerForKey("zone", -12);
    ud->setFloatForKey("f", 0.1f);
    ud->setDoubleForKey("d", 1.0 / 3);
    ud->setStringForKey("account", "玩家 <a&b> \"q\"");
    ud->flush();
    // After flush, purging and reopening reads only what reached the file.
    CCUserDefault::purgeSharedUserDefault(); // read back from the file
    ud = CCUserDefault::sharedUserDefault();
    EXPECT_FALSE(ud->getBoolForKey("sound_off_on", true));
    EXPECT_EQ(-12, ud->getIntegerForKey("zone"));
    EXPECT_FLOAT_EQ(0.1f, ud->getFloatForKey("f"));
    EXPECT_DOUBLE_EQ(1.0 / 3, ud->getDoubleForKey("d"));
    EXPECT_EQ("玩家 <a&b> \"q\"", ud->getStringForKey("account"));
    // A key that was never stored still falls back to the given default after the reload.
    EXPECT_EQ("dflt", ud->getStringForKey("token", "dflt"));

    // Texts that XML treats specially come back byte for byte.
    const std::string odd[] = {"  lead and trail  ", "tab\tnew\nline", "ctl\x01x", "\xff\xfe not utf-8", "", "]]><!--",
                               " ", "\t\n \r\n", "a\r\nb\rc\n", "\r", "&#13; &amp;", "\n lead"};
    // Each text gets its own key, odd0 to odd11; no flush is called before the purge, yet all of
    // them come back.
    for (size_t i = 0; i < sizeof(odd) / sizeof(odd[0]); ++i)
        ud->setStringForKey(("odd" + std::to_string(i)).c_str(), odd[i]);
    CCUserDefault::purgeSharedUserDefault();
    ud = CCUserDefault::sharedUserDefault();
    for (size_t i = 0; i < sizeof(odd) / sizeof(odd[0]); ++i)
        EXPECT_EQ(odd[i], ud->getStringForKey(("odd" + std::to_string(i)).c_str(), "missing")) << i;
}

TEST_F(FilesTest, BrokenUserDefaultFileStartsAfresh)
{
    // A truncated root, bytes that are not XML, a different root element, and an empty file.
    const char* broken[] = {"<userDefaultRoot><item key=\"zone\">3</item>", "\x01\x02garbage", "<other/>", ""};
    for (const char* text : broken) {
        CCUserDefault::purgeSharedUserDefault();
        write("writable/UserDefault.xml", text);
        CCUserDefault* ud = CCUserDefault::sharedUserDefault();
        // For each broken file the stored value is ignored and the default comes back.
        EXPECT_EQ(5, ud->getIntegerForKey("zone", 5)) << text;
        ud->setIntegerForKey("zone", 9);
        CCUserDefault::purgeSharedUserDefault();
        // After a broken file, a new value is still written and read back across a purge, so the
        // broken content does not block saving.
        EXPECT_EQ(9, CCUserDefault::sharedUserDefault()->getIntegerForKey("zone", 5));
    }
}

}
