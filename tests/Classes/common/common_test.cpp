// Shared definitions: global functions, the main-thread queue, the base-value store.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CCFileUtils.h"
#include "CCSprite.h"
#include "CCUserDefault.h"
#include "GlobalFunc.h"
#include "GlobleSession.h"
#include "MainThreadCmdManager.h"
#include "RandomUtil.h"
#include "SelectNotifyData.h"
#include "basedatamanager.h"
#include "cocos2d.h"

using namespace cocos2d;

namespace {

// A private writable folder (settings and the cache folder) per test.
class CommonTest : public ::testing::Test
{
protected:
    // Each test gets a fresh temporary folder as the writable path, so settings and the cache
    // folder from one test never reach the next.
    void SetUp() override
    {
        // mkdtemp rewrites the XXXXXX in place, so the template must be a writable array rather
        // than a string literal.
        char tmpl[] = "/tmp/kav_common_XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(tmpl));
        dir = tmpl;
        // The trailing slash is why getResResPath below yields dir + "/KAVIR_resources" with
        // exactly one separator.
        CCFileUtils::sharedFileUtils()->setWritablePath(dir + "/");
        // Dropping the shared settings object makes its next use start from this test's folder
        // instead of a previous one.
        CCUserDefault::purgeSharedUserDefault();
        GlobleSession::instance()->reset();
    }
    // The hooks are cleared first because the lambdas the tests install capture locals by
    // reference, and those locals are gone once the test body returns.
    void TearDown() override
    {
        setUUIDProvider(nullptr);
        setMainScreensHandler(nullptr);
        CCUserDefault::purgeSharedUserDefault();
        CCFileUtils::sharedFileUtils()->setWritablePath("");
        CCFileUtils::sharedFileUtils()->setSearchPaths({});
        std::string cmd = "rm -rf '" + dir + "'";
        // A failed removal fails the test rather than leaving folders behind.
        ASSERT_EQ(0, system(cmd.c_str()));
        // Popping the pool releases the nodes and sprites the tests created with create().
        CCPoolManager::sharedPoolManager()->pop();
    }
    std::string dir;
};

TEST(GlobalFunc, BattleKindsAndMirroredCells)
{
    const struct {
        int kind;
        bool pvp, td;
    } kinds[] = {{2, true, false}, {3, false, false}, {4, false, true}, {5, false, true}, {6, false, true},
                 {7, true, false}, {8, false, true}, {9, true, false}, {10, false, false}};
    // Kinds 3 and 10 are neither PVP nor TD; no kind in the table is both.
    for (const auto& k : kinds) {
        EXPECT_EQ(k.pvp, isPVPBattle(k.kind)) << k.kind;
        EXPECT_EQ(k.td, isTDBattle(k.kind)) << k.kind;
    }

    const struct {
        const char* in;
        int rows;
        const char* out;
    } cells[] = {{"3_0", 10, "3_9"}, {"3_9", 10, "3_0"}, {"12_4", 5, "12_0"}, {"", 10, ""}, {"7", 10, "7"},
                 {"1_2_3", 5, "1_2"}};
    // The number after the first underscore is mirrored as rows - 1 - n: "12_4" with 5 rows gives
    // 5-1-4 = 0, so "12_0". Text without an underscore comes back unchanged, and with "1_2_3" the
    // part after the second number is dropped.
    for (const auto& c : cells) {
        std::string cell = c.in;
        transformGridType(cell, c.rows);
        EXPECT_EQ(c.out, cell) << c.in;
    }
}

TEST_F(CommonTest, DeviceIdComesFromTheSettingElseFromTheProviderOnce)
{
    int asked = 0;
    setUUIDProvider([&] {
        ++asked;
        return std::string("0A1B2C3D-0000-4000-8000-00000000000F");
    });
    EXPECT_EQ("0A1B2C3D-0000-4000-8000-00000000000F", getUUID());
    EXPECT_EQ("0A1B2C3D-0000-4000-8000-00000000000F", getUUID());
    // The second getUUID is served from the stored setting, so the provider is asked only once.
    EXPECT_EQ(1, asked);
    EXPECT_EQ("0A1B2C3D-0000-4000-8000-00000000000F", CCUserDefault::sharedUserDefault()->getStringForKey(UUID_KEY));

    // A provider without an id stores nothing, so a later start asks again.
    CCUserDefault::sharedUserDefault()->setStringForKey(UUID_KEY, "");
    setUUIDProvider([] { return std::string(); });
    // An empty id is returned as is and is not stored.
    EXPECT_EQ("", getUUID());
    EXPECT_EQ("", CCUserDefault::sharedUserDefault()->getStringForKey(UUID_KEY));
}

TEST_F(CommonTest, CacheFolderGoesOnceToTheFrontOfTheSearchPaths)
{
    CCFileUtils* fu = CCFileUtils::sharedFileUtils();
    fu->setSearchPaths({"/bundle/"});
    EXPECT_EQ(dir + "/KAVIR_resources", getResResPath());
    // Repeated calls must not stack the cache folder: the count check below proves it appears
    // once, ahead of the bundle path.
    setGameResSearchPath();
    setGameResSearchPath();
    setGameResSearchPath();
    const std::vector<std::string> paths = fu->getSearchPaths();
    ASSERT_GE(paths.size(), 2u);
    EXPECT_EQ(dir + "/KAVIR_resources/", paths[0]);
    EXPECT_EQ("/bundle/", paths[1]);
    EXPECT_EQ(1, std::count(paths.begin(), paths.end(), paths[0]));
}

TEST_F(CommonTest, EnteringTheMainScreensSetsTheFlagAndShowsThem)
{
    int shown = 0;
    // With no handler installed the call still sets isInGame and must not fail.
    enterGameMainScene(); // no screen layer yet: only the flag
    EXPECT_TRUE(GlobleSession::instance()->isInGame);
    setMainScreensHandler([&] { ++shown; });
    enterGameMainScene();
    EXPECT_EQ(1, shown);
    EXPECT_TRUE(GlobleSession::instance()->isInGame);
}

TEST_F(CommonTest, ShaderEffectReachesEverySpriteOfTheSubtree)
{
    CCNode* root = CCNode::create();
    CCSprite* a = CCSprite::create();
    CCNode* mid = CCNode::create();
    CCSprite* b = CCSprite::create();
    root->addChild(a);
    root->addChild(mid);
    mid->addChild(b);
    // The effect is applied through the whole subtree, including b, which sits under a plain node.
    setNodeEffect(root, kShaderEffectGray);
    EXPECT_EQ(kShaderEffectGray, a->getEffect());
    EXPECT_EQ(kShaderEffectGray, b->getEffect());
    EXPECT_EQ(kShaderEffectNone, mid->getEffect()); // not a sprite
    // A null root must return without crashing.
    setNodeEffect(nullptr, kShaderEffectGray);
}

TEST(GlobalFunc, ExitEndsTheProcessWithStatusZero)
{
    // EXPECT_EXIT runs the call in a child process, so the exit ends only that child and not the
    // test binary.
    EXPECT_EXIT(exitKAVIRGame(), ::testing::ExitedWithCode(0), "");
}

// Logs its id when run and the negated id when destroyed, so the log records both the order of
// runs and when each command is deleted; with requeue it queues a new command with id + 100 while
// the queue is running.
struct Recorded : MainThreadCmd {
    Recorded(std::vector<int>& log, int id, bool requeue = false) : log(log), id(id), requeue(requeue) {}
    ~Recorded() override { log.push_back(-id); }
    void run() override
    {
        log.push_back(id);
        if (requeue) MainThreadCmdManager::sharedDirector()->addCmd(new Recorded(log, id + 100));
    }
    // A reference to the test's vector, which must outlive every command because the destructor
    // still writes to it.
    std::vector<int>& log;
    int id;
    bool requeue;
};

TEST(MainThreadCmdManager, RunsEachQueuedCommandOnceInOrderAndDestroysIt)
{
    MainThreadCmdManager* m = MainThreadCmdManager::sharedDirector();
    EXPECT_EQ(m, MainThreadCmdManager::sharedDirector());
    m->onRunCmd(0); // empty: nothing
    std::vector<int> log;
    m->addCmd(new Recorded(log, 1));
    // A null command is accepted and skipped: it leaves no entry in the log.
    m->addCmd(nullptr);
    m->addCmd(new Recorded(log, 2, true));
    m->startRunCmd();
    CCDirector::sharedDirector()->getScheduler()->update(1.0f / 60);
    CCDirector::sharedDirector()->getScheduler()->update(1.0f / 60); // the first tick starts the clock
    // Each ran then was destroyed; one queued while running waits for the next step.
    EXPECT_EQ((std::vector<int>{1, -1, 2, -2}), log);
    // The command with id 102 was added during the run, so it stays queued until the next tick.
    EXPECT_EQ(1u, m->pendingCount());
    CCDirector::sharedDirector()->getScheduler()->update(1.0f / 60);
    EXPECT_EQ((std::vector<int>{1, -1, 2, -2, 102, -102}), log);
    EXPECT_EQ(0u, m->pendingCount());
    // Unscheduling keeps the singleton from being ticked by later tests' scheduler updates.
    CCDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(m);
}

TEST(BaseDataManager, KeepsOneEntryPerKeyWithTheLastText)
{
    basedatamanager* b = basedatamanager::instance();
    Dod::VarType first(12);
    first.list.push_back(Dod::VarType(5));
    b->setValue(1, first);
    // The second value for key 1 replaces the first rather than adding an entry.
    b->setValue(1, Dod::VarType(34u));
    ASSERT_NE(nullptr, b->getValue(1));
    EXPECT_EQ(1u, b->size());
    EXPECT_EQ("34", b->getValue(1)->getString());
    EXPECT_EQ(34, (int)*b->getValue(1));
    EXPECT_TRUE(b->getValue(1)->list.empty()); // only the text is copied
    EXPECT_EQ(nullptr, b->getValue(2));
    // Destroying the singleton gives later tests an empty store.
    basedatamanager::destroyInstance();
}

TEST(SharedRecords, FlagsNotificationDataAndRandomValues)
{
    GlobleSession* s = GlobleSession::instance();
    // reset restores the defaults checked below: not in game, and screen type, battle speed and
    // map scale all equal to 1.
    s->reset();
    EXPECT_EQ(s, GlobleSession::instance());
    EXPECT_FALSE(s->isInGame);
    EXPECT_EQ(1, s->screenType);
    EXPECT_EQ(1, s->battleSpeed);
    EXPECT_FLOAT_EQ(1.0f, s->bigMapScaleX);

    SelectNotifyData* d = SelectNotifyData::create(0xFEDCBA9876543210ull);
    EXPECT_EQ(0xFEDCBA9876543210ull, SelectNotifyData::idOf(d));
    // A node that is not a SelectNotifyData, and null, both read as id 0.
    EXPECT_EQ(0u, SelectNotifyData::idOf(CCNode::create()));
    EXPECT_EQ(0u, SelectNotifyData::idOf(nullptr));

    // A thousand draws must all lie in the half-open range from 0 up to 100.
    for (int i = 0; i < 1000; ++i) {
        int v = RandomUtil::sharedDirector()->getRandomValue();
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 100);
    }
    // A plain TEST has no fixture TearDown, so the autoreleased nodes are released here.
    CCPoolManager::sharedPoolManager()->pop();
}

} // namespace
