// The campaign model on the sample tables (plus chapters 9001, one of whose
// stages the stage table lacks, and 9002 with no stages): the build, stars,
// completion, the open rules, the current chapter, the reset.
#include "FubenManager.h"
#include "PlayerTestSupport.h"
#include "Table_Manager.h"

namespace {

// Each test destroys and reloads the FubenManager singleton, both in SetUp and TearDown, so it
// starts from freshly built tables at player level 1.
class CampaignModel : public playertest::PlayerTest {
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        FubenManager::destroyInstance();
        fb()->loadData();
        me()->set_level(1);
    }
    void TearDown() override
    {
        FubenManager::destroyInstance();
        PlayerTest::TearDown();
    }
    static FubenManager* fb() { return FubenManager::instance(); }
    // Every stage of a chapter cleared with one star (discoveries left).
    static void clearSection(int id, int status = 1)
    {
        // Skips empty places, stages without a row and stages of type 4, the discoveries.
        for (FubenInfo* f : fb()->getSectionInfo(id)->fubenList)
            if (f && f->config && f->config->stageType != 4)
                fb()->setFubenStatus(f->fubenId, status);
    }
    // An empty place becomes 0, so it still shows up when lists are compared.
    static std::vector<int> ids(const std::vector<FubenInfo*>& list)
    {
        std::vector<int> out;
        for (FubenInfo* f : list)
            out.push_back(f ? f->fubenId : 0);
        return out;
    }
};

TEST_F(CampaignModel, BuildsStagesAndChaptersFromTheTables)
{
    FubenInfo* f = fb()->getFubenInfo(106);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->sectionId, 1);
    EXPECT_EQ(f->waveCount, 4);
    // The stage keeps a pointer to its own table row, not a copy.
    EXPECT_EQ(f->config, Table_Manager::sharedDirector()->getTable_questMapConfig(106));
    // A stage no chapter names belongs to none.
    EXPECT_EQ(fb()->getFubenInfo(10000)->sectionId, 0);

    SectionInfo* s = fb()->getSectionInfo(1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->needLevel, 1);
    // Ten regular stages, followed by the two discoveries 2001 and 2002.
    EXPECT_EQ(ids(s->fubenList), (std::vector<int>{101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 2001, 2002}));
    // The unknown stage leaves an empty place; its record exists afterwards.
    EXPECT_EQ(ids(fb()->getSectionInfo(9001)->fubenList), (std::vector<int>{9901, 0}));
    // 424242 is that unknown stage of chapter 9001; it has a record but no config.
    ASSERT_NE(fb()->getFubenInfo(424242), nullptr);
    EXPECT_EQ(fb()->getFubenInfo(424242)->config, nullptr);

    // A rebuild keeps the stages' statuses and starts the chapters afresh.
    fb()->setFubenStatus(101, 3);
    s->times = 4;
    fb()->loadData();
    EXPECT_EQ(fb()->getFubenStatus(101), 3);
    EXPECT_EQ(fb()->getSectionInfo(1)->times, 0);
}

TEST_F(CampaignModel, LookUpsOfIdZeroAndUnknownIds)
{
    EXPECT_EQ(fb()->getFubenInfo(0), nullptr);
    EXPECT_EQ(fb()->getSectionInfo(0), nullptr);
    EXPECT_EQ(fb()->getFubenStatus(0), 0);
    EXPECT_EQ(fb()->getSectionStatus(0), 0);
    // Id 0 never gets a record, not even through setFubenStatus.
    fb()->setFubenStatus(0, 3);
    EXPECT_EQ(fb()->getFubenInfo(0), nullptr);
    EXPECT_EQ(fb()->getFubenInfo(777), nullptr);
    EXPECT_EQ(fb()->getFubenStatus(777), 0);
    // getFubenStatus created the record for 777, so the same lookup that gave null now finds it.
    ASSERT_NE(fb()->getFubenInfo(777), nullptr);
    EXPECT_EQ(fb()->getFubenInfo(777)->fubenId, 777);

    // A negative status is stored as 0, in both status and oldStatus.
    fb()->setFubenStatus(101, -1);
    EXPECT_EQ(fb()->getFubenStatus(101), 0);
    EXPECT_EQ(fb()->getFubenInfo(101)->status, 0);
    EXPECT_EQ(fb()->getFubenInfo(101)->oldStatus, 0);
    fb()->setFubenStatus(101, 2);
    EXPECT_EQ(fb()->getFubenInfo(101)->oldStatus, 0);
    fb()->setFubenCanEnter(101, 5);
    // canEnter takes the value as given.
    EXPECT_EQ(fb()->getFubenInfo(101)->canEnter, 5);
}

TEST_F(CampaignModel, StarsByStatusStageTypeAndChapterType)
{
    struct Case {
        int stage;
        int status;
        int stars;
    } cases[] = {
        {101, 1, 1}, {101, 2, 2}, {101, 3, 3}, {101, 4, 3}, // 4 counts as 3
        {107, 2, 2},                                          // type 2 counts
        {105, 3, 0},                                          // type 3 does not
        {2001, 3, 0},                                         // nor a discovery
        {801, 3, 0},                                          // old tower
        {9101, 3, 0},                                         // rune tower
    };
    for (const Case& c : cases) {
        // The reload for each case means only the one stage set here counts toward the total.
        FubenManager::destroyInstance();
        fb()->loadData();
        fb()->setFubenStatus(c.stage, c.status);
        fb()->calSectionStatus();
        EXPECT_EQ(fb()->getTotalStar(), c.stars) << c.stage << " at " << c.status;
    }
}

TEST_F(CampaignModel, CompletionIgnoresDiscoveriesAndStagesOfTypeSix)
{
    fb()->calSectionStatus();
    // No stage, nothing to wait for.
    EXPECT_EQ(fb()->getSectionStatus(9002), 1);
    EXPECT_EQ(fb()->getSectionStatus(1), 0);
    EXPECT_EQ(fb()->getSectionStatus(91), 0);

    clearSection(1);
    for (int floor = 9101; floor < 9131; floor += 2) // the 15 floors of the new tower's normal section
        fb()->setFubenStatus(floor, 1);
    fb()->calSectionStatus();
    EXPECT_EQ(fb()->getSectionStatus(1), 1);  // 2001 and 2002 (type 4) not cleared
    EXPECT_EQ(fb()->getSectionStatus(91), 1); // its bonus stages (type 6) not cleared
    // The empty place of chapter 9001 is skipped.
    fb()->setFubenStatus(9901, 1);
    fb()->calSectionStatus();
    EXPECT_EQ(fb()->getSectionStatus(9001), 1);

    // Complete stays complete until a rebuild.
    fb()->setFubenStatus(101, 0);
    fb()->calSectionStatus();
    EXPECT_EQ(fb()->getSectionStatus(1), 1);
}

TEST_F(CampaignModel, ShownStagesComeLastFirstAndDiscoveriesWaitForTheChapter)
{
    SectionInfo* s = fb()->getSectionInfo(1);
    // Nothing cleared: the stages without a prerequisite.
    EXPECT_EQ(ids(fb()->getCanShowFubenList(s)), (std::vector<int>{101}));
    fb()->setFubenStatus(101, 3);
    fb()->setFubenStatus(104, 1); // cleared, whatever its prerequisite
    // 101 cleared opens 102, and 104 shows because it is cleared. The list runs last-first, from
    // 106 down to 101, with 103 left out.
    EXPECT_EQ(ids(fb()->getCanShowFubenList(s)), (std::vector<int>{106, 105, 104, 102, 101}));
    EXPECT_TRUE(fb()->isOpenFuben(1, 102));
    EXPECT_FALSE(fb()->isOpenFuben(1, 103));
    // An unknown stage or an unknown chapter is never open.
    EXPECT_FALSE(fb()->isOpenFuben(1, 777));
    EXPECT_FALSE(fb()->isOpenFuben(77, 101));

    // The discovery shows once the chapter is complete, whatever its status.
    fb()->setFubenStatus(2001, 3);
    // Status 3 alone does not open the discovery while chapter 1 is unfinished.
    EXPECT_FALSE(fb()->isOpenFuben(1, 2001));
    clearSection(1);
    fb()->calSectionStatus();
    EXPECT_TRUE(fb()->isOpenFuben(1, 2001));
    EXPECT_TRUE(fb()->isOpenFuben(1, 2002));
    // In the last-first order, the later discovery 2002 comes first.
    EXPECT_EQ(ids(fb()->getCanShowFubenList(s)).front(), 2002);
    EXPECT_TRUE(fb()->getCanShowFubenList(nullptr).empty());
    // Empty places and stages without a row are skipped.
    EXPECT_EQ(ids(fb()->getCanShowFubenList(fb()->getSectionInfo(9001))), (std::vector<int>{9901}));

    const std::vector<FubenInfo*> a = fb()->getCanShowFubenList(s);
    std::vector<FubenInfo*> b = a;
    // The comparison checks order and length, element by element.
    EXPECT_TRUE(FubenManager::isSameFubenList(a, b));
    std::swap(b.front(), b.back());
    EXPECT_FALSE(FubenManager::isSameFubenList(a, b));
    b.pop_back();
    EXPECT_FALSE(FubenManager::isSameFubenList(a, b));
}

TEST_F(CampaignModel, CurrentChapterMovesOnlyForwardAndNeedsTheLevel)
{
    fb()->calSectionStatus();
    EXPECT_EQ(fb()->getCurrentSectionId(), 1);
    clearSection(1);
    fb()->calSectionStatus();
    EXPECT_EQ(fb()->getCurrentSectionId(), 1); // chapter 2 needs level 10

    me()->set_level(12);
    clearSection(2);
    fb()->calSectionStatus();
    EXPECT_EQ(fb()->getCurrentSectionId(), 2); // chapter 3 needs level 14

    me()->set_level(20);
    clearSection(3);
    clearSection(4);
    clearSection(5);
    fb()->calSectionStatus();
    // Chapter 5 has no later chapter naming it.
    EXPECT_EQ(fb()->getCurrentSectionId(), 4);

    // Only lower candidates now: it stays.
    me()->set_level(1);
    fb()->calSectionStatus();
    EXPECT_EQ(fb()->getCurrentSectionId(), 4);
}

TEST_F(CampaignModel, DiscoveriesAndTheirDurations)
{
    SectionInfo* s = fb()->getSectionInfo(1);
    // Chapter 1's first discovery is 2001, and chapter 2 has none.
    FubenInfo* first = fb()->getDiscoveryFuben(s);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->fubenId, 2001);
    EXPECT_EQ(fb()->getDiscoveryFuben(fb()->getSectionInfo(2)), nullptr);
    EXPECT_EQ(fb()->getDiscoveryFuben(nullptr), nullptr);

    struct Case {
        int stage;
        int times;
        int64_t seconds;
    } cases[] = {{2001, 0, 1800}, {2001, 1, 10800}, {2001, 2, 1800}, {2002, 0, 1800},
                 {2002, 1, 10800}, {2002, 5, 10800}, {101, 0, 0}};
    for (const Case& c : cases) {
        s->times = c.times;
        EXPECT_EQ(FubenManager::getDiscoverLimitTime(fb()->getFubenInfo(c.stage), s), c.seconds)
            << c.stage << " times " << c.times;
    }
    EXPECT_EQ(FubenManager::getDiscoverLimitTime(nullptr, s), 0);
    EXPECT_EQ(FubenManager::getDiscoverLimitTime(first, nullptr), 0);

    // No chapter has an open time yet, so the result is 0.
    EXPECT_EQ(fb()->getLastDiscoverSectionID(), 0);
    EXPECT_FALSE(fb()->isHeroInDiscovery(101));
    s->discoveryOpenTime = 1000;
    s->discoveryHeroes = {101, 102};
    fb()->getSectionInfo(2)->discoveryOpenTime = 1000; // no discovery stage there
    // Chapter 2 has an open time but no discovery stage, so chapter 1 is the one reported.
    EXPECT_EQ(fb()->getLastDiscoverSectionID(), 1);
    EXPECT_TRUE(fb()->isHeroInDiscovery(102));
    EXPECT_FALSE(fb()->isHeroInDiscovery(103));
}

TEST_F(CampaignModel, ResetKeepsRecordsWhereScreensHoldThem)
{
    FubenInfo* f = fb()->getFubenInfo(101);
    SectionInfo* s = fb()->getSectionInfo(1);
    fb()->setFubenStatus(101, 3);
    s->discoveryOpenTime = 50;
    s->discoveryHeroes = {7};
    // The member is public, and the test sets it directly to check that the reset clears it.
    fb()->_curSectionInfo = s;
    fb()->setCurEquipID(2001);
    fb()->getRewardData().set_gold(5);
    me()->set_level(12);
    clearSection(1);
    fb()->calSectionStatus();
    ASSERT_EQ(fb()->getCurrentSectionId(), 2);

    // The reset keeps the same stage and chapter objects, so held pointers stay valid. Statuses,
    // discovery data, the current chapter, stars, the hunted id and the rewards are cleared, while
    // the rows and the twelve stage places remain.
    fb()->clearMemData();
    EXPECT_EQ(fb()->getFubenInfo(101), f);
    EXPECT_EQ(fb()->getSectionInfo(1), s);
    EXPECT_EQ(f->status, 0);
    EXPECT_EQ(f->config, Table_Manager::sharedDirector()->getTable_questMapConfig(101));
    EXPECT_EQ(s->discoveryOpenTime, 0);
    EXPECT_TRUE(s->discoveryHeroes.empty());
    EXPECT_EQ(s->fubenList.size(), 12u);
    EXPECT_EQ(fb()->_curSectionInfo, nullptr);
    EXPECT_EQ(fb()->getCurrentSectionId(), 0);
    EXPECT_EQ(fb()->getTotalStar(), 0);
    EXPECT_EQ(fb()->getCurEquipID(), 0u);
    EXPECT_EQ(fb()->getRewardData().gold(), 0u);
}

TEST_F(CampaignModel, HuntedEquipmentInTheLastRewards)
{
    struct Case {
        const char* what;
        std::vector<uint32_t> materials;
        std::vector<uint32_t> equipment;
        bool found;
    } cases[] = {
        {"material", {3001, 2001}, {}, true},
        {"equipment", {3001}, {2001}, true},
        {"fragment first", {2201, 2001}, {2001}, false},
        {"absent", {3001}, {2011}, false},
    };
    // Hunting 2001: found in the materials or in the equipment, but with 2201 listed before 2001
    // the result is false although 2001 appears in both lists.
    fb()->setCurEquipID(2001);
    for (const Case& c : cases) {
        msg::reward_data& r = fb()->getRewardData();
        r.Clear();
        for (uint32_t id : c.materials)
            r.add_material_list()->set_baseid(id);
        for (uint32_t id : c.equipment)
            r.add_equip_list()->set_baseid(id);
        EXPECT_EQ(fb()->isRetHeroComponent(), c.found) << c.what;
    }
}

TEST_F(CampaignModel, RaceTimeStopsAtZero)
{
    fb()->setRaceTime(2);
    fb()->reduceRaceTime();
    fb()->reduceRaceTime();
    fb()->reduceRaceTime();
    // Three decrements from 2 end at 0, not below.
    EXPECT_EQ(fb()->getRaceTime(), 0);
}

} // namespace
