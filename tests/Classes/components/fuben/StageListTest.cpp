// The stage list "ui_fuben_normal": its rules as tables (info line, target offset, reward column,
// entry-check order), the rows of a chapter, the taps on them and what they open or send, the
// discovery claim and the redraw in place.
#include "FubenScreenFixture.h"

#include "ChoiceBoxComponent.h"
#include "FubenCmd.h"
#include "FubenListRules.h"
#include "FubenNormalComponent.h"
#include "INS_Animation.h"
#include "INS_TableView.h"
#include "UI_fuben_cell.h"
#include "UI_fuben_normal.h"

using namespace cocos2d;
using namespace zuz1000;

// The environment is registered while static objects are initialised, before main runs, so gtest
// sets it up ahead of every test in this binary; gtest owns the object it is given.
static ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new maintest::Environment());

namespace {

// Each case is a type, an attempt count and a cost, with the exact line expected. 9999 attempts
// drops the attempts part and a cost of 0 drops the cost part, so {1, 9999, 0} yields "". Type 3
// gives one fixed text whatever the numbers are. Type 6 begins with its own text and a trailing
// space. Type 2 with no cost keeps the comma and space after the attempts part. Zero attempts is
// still written out.
TEST(StageListRules, InfoLine)
{
    struct Case {
        int type, attempts, cost;
        const char* line;
    } cases[] = {
        {1, 3, 6, "今日剩余3次机会, 需6体力"},
        {1, 9999, 6, "需6体力"},
        {1, 9999, 0, ""},
        {3, 0, 10, "这里什么也没有了"},
        {3, -1, 0, "这里什么也没有了"},
        {1, 0, 6, "今日剩余0次机会, 需6体力"},
        {6, 5, 0, "需三星通过本章全部关卡 "},
        {6, 5, 4, "需三星通过本章全部关卡 需4体力"},
        {2, 1, 0, "今日剩余1次机会, "},
    };
    // Each failure reports the type and attempts, because the table has several cases of the same
    // type.
    for (const Case& c : cases)
        EXPECT_EQ(c.line, fubenlist::infoLine(c.type, c.attempts, c.cost)) << c.type << " " << c.attempts;
}

// Rows are 153 points high and the list adds 20 points of padding, so n rows give a content height
// of 20 + 153 × n. With 10 rows that is 1550, and the offset that shows the top in a 680-point
// view is 680 − 1550 = −870.
TEST(StageListRules, TargetOffset)
{
    std::vector<FubenInfo> records(20);
    // Stage ids run from 100 to 119 by index, so target 105 is the sixth stage of any list of at
    // least six rows.
    for (size_t i = 0; i < records.size(); ++i)
        records[i].fubenId = int(100 + i);
    // The pointers refer into records, which is never resized after this point, so they stay valid
    // across every case.
    auto list = [&records](size_t n) {
        std::vector<FubenInfo*> out;
        for (size_t i = 0; i < n; ++i)
            out.push_back(&records[i]);
        return out;
    };
    const float view = 680;
    struct Case {
        size_t rows;
        int target;
        float y;
    } cases[] = {
        {10, 999, view - (20 + 10 * 153)}, // not shown: the top of the list
        {10, 108, 0},                      // in the last screenful
        {10, 109, 0},
        {10, 102, view - (20 + 10 * 153)}, // near the top
        {20, 105, -14.0f * 153},           // its bottom edge at the view's bottom
        {2, 101, view - (20 + 2 * 153)},   // a list shorter than the view
        {4, 100, view - (20 + 4 * 153)},
    };
    for (const Case& c : cases) {
        std::vector<FubenInfo*> stages = list(c.rows);
        // With the null placed first, stage i sits at index i + 1. The expected offsets still
        // count only the real rows, and the content height passed below excludes the null.
        stages.insert(stages.begin(), nullptr); // null places count nothing
        EXPECT_FLOAT_EQ(c.y, fubenlist::targetOffsetY(stages, c.target, view, int(20 + c.rows * 153)))
            << c.rows << " rows, target " << c.target;
    }
}

// One entry gives the cell its icon; a list of several, as the stage table writes up to four,
// gives none and is well formed all the same.
TEST(StageListRules, RewardColumnIsAKindAndAnId)
{
    // ok and kind/id are what splitReward returns, and list is what isRewardList returns. The two
    // disagree on purpose. "::2:3004:" splits into kind 2 and id 3004 but is not a list.
    // "2:2002_2:2012" is a list but has no single pair. "" counts as a list yet yields no pair.
    struct Case {
        const char* column;
        bool ok;
        int kind, id;
        bool list;
    } cases[] = {{"1:1011", true, 1, 1011, true},
                 {"2:2001", true, 2, 2001, true},
                 {"3:3004", true, 3, 3004, true},
                 {"::2:3004:", true, 2, 3004, false},
                 {"2:2002_2:2012", false, 0, 0, true},
                 {"2:2001_1:1011_3:3004_5:999", false, 0, 0, true},
                 {"", false, 0, 0, true},
                 {"2", false, 0, 0, false},
                 {"a:b", false, 0, 0, false},
                 {"1:2:3", false, 0, 0, false},
                 {"2:2002_", false, 0, 0, false},
                 {"2:2002__2:2012", false, 0, 0, false},
                 {"2:2002_2:", false, 0, 0, false}};
    for (const Case& c : cases) {
        // kind and id start at 0 in every case, and they are compared only when the split reports
        // success, so a failed split may leave them as it likes.
        int kind = 0, id = 0;
        EXPECT_EQ(c.ok, fubenlist::splitReward(c.column, kind, id)) << c.column;
        if (c.ok) {
            EXPECT_EQ(c.kind, kind) << c.column;
            EXPECT_EQ(c.id, id) << c.column;
        }
        EXPECT_EQ(c.list, fubenlist::isRewardList(c.column)) << c.column;
    }
}

// base passes every check and yields Enter. Each case changes a copy of it, so the order of checks
// shows where two conditions meet. A discovery stage with 0 attempts gives Discovery, so discovery
// comes before attempts. A different target with an empty line-up gives OtherThanTarget, so the
// target comes before the line-up. With 0 attempts, 49 diamonds refuses and 50 offers a purchase.
TEST(StageListRules, EntryCheckOrder)
{
    using fubenlist::Entry;
    fubenlist::EntryFacts base;
    base.status = 1;
    base.attemptsLeft = 3;
    base.sectionType = 1;
    base.stageType = 1;
    base.diamonds = 100;
    base.stamina = 50;
    base.staminaCost = 6;
    base.stageId = 101;
    base.lineup = 3;
    base.battleNum = 5;
    base.teamLimit = 3;
    struct Case {
        const char* what;
        // A captureless lambda converts to this function pointer, so each case carries its change
        // inline.
        void (*change)(fubenlist::EntryFacts&);
        Entry entry;
    } cases[] = {
        {"plain", [](fubenlist::EntryFacts&) {}, Entry::Enter},
        {"cleared, none left, 49 diamonds", [](fubenlist::EntryFacts& f) { f.attemptsLeft = 0; f.diamonds = 49; },
         Entry::ShortOfDiamonds},
        {"cleared, none left, 50 diamonds", [](fubenlist::EntryFacts& f) { f.attemptsLeft = 0; f.diamonds = 50; },
         Entry::BuyAttempts},
        {"elite chapter", [](fubenlist::EntryFacts& f) { f.attemptsLeft = 0; f.sectionType = 2; }, Entry::BuyAttempts},
        {"tower chapter", [](fubenlist::EntryFacts& f) { f.attemptsLeft = 0; f.sectionType = 8; }, Entry::NoAttempts},
        {"not cleared, none left", [](fubenlist::EntryFacts& f) { f.attemptsLeft = 0; f.status = 0; },
         Entry::NoAttempts},
        {"treasure, none left", [](fubenlist::EntryFacts& f) { f.attemptsLeft = 0; f.stageType = 3; },
         Entry::NoAttempts},
        {"discovery", [](fubenlist::EntryFacts& f) { f.stageType = 4; f.attemptsLeft = 0; }, Entry::Discovery},
        {"stamina short", [](fubenlist::EntryFacts& f) { f.stamina = 5; }, Entry::ShortOfStamina},
        {"other than target", [](fubenlist::EntryFacts& f) { f.targetStageId = 102; f.lineup = 0; },
         Entry::OtherThanTarget},
        {"the target", [](fubenlist::EntryFacts& f) { f.targetStageId = 101; }, Entry::Enter},
        {"three stars, sweep allowed, free slots",
         [](fubenlist::EntryFacts& f) { f.status = 3; f.canSweep = true; f.lineup = 0; }, Entry::SweepDialog},
        {"three stars, no sweep", [](fubenlist::EntryFacts& f) { f.status = 3; f.lineup = 2; }, Entry::FreeSlots},
        {"line-up at the level's count", [](fubenlist::EntryFacts& f) { f.lineup = 2; f.battleNum = 2; },
         Entry::Enter},
        {"treasure skips the line-up", [](fubenlist::EntryFacts& f) { f.stageType = 3; f.lineup = 0; },
         Entry::Enter},
    };
    for (const Case& c : cases) {
        fubenlist::EntryFacts f = base;
        c.change(f);
        // Both sides are cast to int so that gtest can print the enum values when they differ.
        EXPECT_EQ(int(c.entry), int(fubenlist::entryCheck(f))) << c.what;
    }
    // These are the numbers of attempts a purchase offers for section types 1 and 2.
    EXPECT_EQ(5, fubenlist::attemptsOnSale(1));
    EXPECT_EQ(3, fubenlist::attemptsOnSale(2));
}

class StageListTest : public fubentest::FubenScreenTest {
protected:
    // The 90 steps let the rows' drop animation finish, so positions read afterwards are the final
    // ones. para is passed on as the screen's parameter.
    FubenNormalComponent* showList(UIComponentPara* para = nullptr)
    {
        ui()->show("ui_fuben_normal", 0, para, true);
        scene->step(90); // the rows' drop ends
        return screen<FubenNormalComponent>("ui_fuben_normal");
    }
    // Row i of the component matches getStages()[i], so the row is found through the stage order.
    // A stage that is not shown gives null.
    static UI_fuben_cell* rowOf(FubenNormalComponent* list, int stageId)
    {
        for (size_t i = 0; i < list->getStages().size(); ++i)
            if (list->getStages()[i]->fubenId == stageId)
                return list->row(int(i));
        return nullptr;
    }
    // Returns null for a null row, so a missing row reaches tap as null instead of crashing here.
    static INS_UISprite* go(UI_fuben_cell* row) { return row ? row->getUIChildByName("mc_go") : nullptr; }
    static std::string infoOf(UI_fuben_cell* row)
    {
        return text(row->getMc_fuben()->getMc_fubenbar()->getTxt_info());
    }
    // The result is 1 to 5 for the single visible marker (old, new, get, sao, canget, in that
    // order), 0 when none is visible and −1 when more than one is.
    static int marker(UI_fuben_cell* row)
    {
        UI_fuben_cell_mc_fuben_info* info = row->getMc_fuben()->getMc_fuben_info();
        CCNode* markers[] = {info->getMc_fuben_old(), info->getMc_fuben_new(), info->getMc_fuben_get(),
                             info->getMc_fuben_sao(), info->getMc_fuben_canget()};
        int shown = 0;
        for (int i = 0; i < 5; ++i)
            if (markers[i]->isVisible())
                shown = shown == 0 ? i + 1 : -1;
        return shown;
    }
    // Counts the lit stars in the three star groups, giving 0 to 3.
    static int starsOf(UI_fuben_cell* row)
    {
        int n = 0;
        for (int i = 0; i < 3; ++i) {
            INS_UIContainer* g =
                row->getMc_fuben()->getMc_starbar()->getChildContainerByName("mc_stargroup_" + std::to_string(i));
            n += g->getUIChildByName("mc_star")->getUINode()->isVisible() ? 1 : 0;
        }
        return n;
    }
    // Chapter 1 with 104, 103, 102 and 101 shown.
    FubenNormalComponent* fourRows()
    {
        // stage() takes an id, a status and an attempt count. 101 is three-starred with 2 attempts
        // left, 103's 9999 hides its attempts, and 104 has status 0.
        stage(101, 3, 2);
        stage(102, 1, 99);
        stage(103, 1, 9999);
        stage(104, 0, 9999);
        chapter(1);
        return showList();
    }
};

// Stages are listed newest first, and row i stands at y = 153 × (3 − i), so the newest row, 104,
// is at 459 and 101 is at 0.
TEST_F(StageListTest, FourRowsNewestOnTop)
{
    FubenNormalComponent* list = fourRows();
    ASSERT_NE(nullptr, list);
    ASSERT_EQ(4u, list->getStages().size());
    const int order[] = {104, 103, 102, 101};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(order[i], list->getStages()[size_t(i)]->fubenId);
        UI_fuben_cell* row = list->row(i);
        ASSERT_NE(nullptr, row);
        EXPECT_FLOAT_EQ(153.0f * float(3 - i), row->getPositionY()) << i;
        EXPECT_FLOAT_EQ(17.0f, row->getPositionX()) << i;
    }
    // 4 × 153 + 20 = 632. The offset view − 632 shows the top of the list.
    EXPECT_EQ(632, list->getContentHeight());
    const float view = list->getLayout()->getMc_touch()->getContentSize().height;
    EXPECT_FLOAT_EQ(view - 632, list->getScrollView()->getContentOffset().y);
    EXPECT_FLOAT_EQ(632, list->getScrollView()->getContentSize().height);
    EXPECT_EQ("第一章 洪荒初开", text(list->getLayout()->getChildLabelByName("txt_name")));

    // Markers, stars, titles and info lines by type and status.
    UI_fuben_cell* r101 = rowOf(list, 101);
    // Status 3 shows the fourth marker with three stars. Status 1 shows the first with one star.
    // Status 0 shows the second with none.
    EXPECT_EQ(4, marker(r101));
    EXPECT_EQ(3, starsOf(r101));
    EXPECT_EQ(1, marker(rowOf(list, 102)));
    EXPECT_EQ(1, starsOf(rowOf(list, 102)));
    EXPECT_EQ(2, marker(rowOf(list, 104)));
    EXPECT_EQ(0, starsOf(rowOf(list, 104)));
    // A battle row shows its star bar, lit or not.
    EXPECT_TRUE(r101->getMc_fuben()->getMc_starbar()->isVisible());
    EXPECT_TRUE(rowOf(list, 104)->getMc_fuben()->getMc_starbar()->isVisible());
    EXPECT_EQ("itemicon/img_fuben_normal.webp",
              r101->getMc_fuben()->getMc_fubenbar()->getLoader_fubentitle()->getImagePath());
    EXPECT_EQ("今日剩余2次机会, 需6体力", infoOf(r101));
    EXPECT_EQ("需6体力", infoOf(rowOf(list, 103)));
    EXPECT_EQ(nullptr, list->getDiscoveryCell());
    // The newest stage of an open chapter glows.
    ASSERT_NE(nullptr, list->getFocusAnimation());
    // The glow is attached to row 0, the newest stage, 104.
    EXPECT_EQ(list->row(0), list->getFocusAnimation()->getParent());
}

// A complete chapter shows its explorations on top, without a glow.
TEST_F(StageListTest, ExplorationRows)
{
    // Every stage of chapter 1 is set to status 3, and calSectionStatus recomputes the chapter
    // from them before the list is built. Without that call the chapter would not count as
    // complete and no exploration rows would appear.
    for (FubenInfo* f : fb()->getSectionInfo(1)->fubenList)
        stage(f->fubenId, 3, 5);
    fb()->calSectionStatus();
    chapter(1);
    FubenNormalComponent* list = showList();
    // There are 12 entries, with exploration 2002 first, above the battle stages.
    ASSERT_EQ(12u, list->getStages().size());
    EXPECT_EQ(2002, list->getStages()[0]->fubenId);
    UI_fuben_cell* discovery = rowOf(list, 2001);
    // An exploration's info line is its table text as it stands.
    EXPECT_EQ("探索可得金币和宝箱", infoOf(discovery));
    EXPECT_EQ(0, marker(discovery));
    EXPECT_TRUE(discovery->getMc_discovery()->isVisible());
    EXPECT_FALSE(discovery->getMc_discovery()->getMc_timer()->isVisible());
    // An exploration's reward slot hides this border image.
    EXPECT_FALSE(discovery->getMc_fuben()->getMc_info()->getMc_reward()->getMc_item_0()->getMc_img_itembottom3()->isVisible());
    EXPECT_EQ("itemicon/img_fuben_honghuang.webp",
              discovery->getMc_fuben()->getMc_fubenbar()->getLoader_fubentitle()->getImagePath());
    EXPECT_EQ(discovery, list->getDiscoveryCell());
    EXPECT_EQ(nullptr, list->getFocusAnimation());
}

// Chapter 1's status of 1 makes chapter 2 open. The parameter 201 names the target stage, which
// receives the hand while the top row, 202, receives the glow.
TEST_F(StageListTest, TopRowGlowsAndTheTargetGetsTheHand)
{
    // Chapter 2 open (chapter 1 complete), its first stage cleared: 202 on top.
    fb()->getSectionInfo(1)->status = 1;
    stage(201, 1, 5);
    chapter(2);
    UIComponentPara* para = new UIComponentPara();
    para->setIntParam(201);
    FubenNormalComponent* list = showList(para);
    ASSERT_EQ(2u, list->getStages().size());
    ASSERT_EQ(202, list->getStages()[0]->fubenId);
    ASSERT_NE(nullptr, list->getFocusAnimation());
    EXPECT_EQ(list->row(0), list->getFocusAnimation()->getParent());
    ASSERT_NE(nullptr, list->getHandAnimation());
    EXPECT_EQ(rowOf(list, 201), list->getHandAnimation()->getParent());
    EXPECT_EQ(201, list->getTargetStageId());
    // Hiding the screen releases both animations.
    ui()->hide("ui_fuben_normal");
    EXPECT_EQ(nullptr, list->getFocusAnimation());
    EXPECT_EQ(nullptr, list->getHandAnimation());
    // The next opener without a parameter clears the target.
    list = showList();
    EXPECT_EQ(0, list->getTargetStageId());
    EXPECT_EQ(nullptr, list->getHandAnimation());
    // A chapter whose prerequisite is not complete does not glow.
    fb()->getSectionInfo(1)->status = 0;
    // update() re-evaluates the glow against the prerequisite's new status 0.
    list->update();
    EXPECT_EQ(nullptr, list->getFocusAnimation());
}

// The title plate is raised over the frame; the chapter name written on it must stay above it.
TEST_F(StageListTest, TheChapterNameIsDrawnOverTheRaisedTitlePlate)
{
    FubenNormalComponent* list = fourRows();
    UI_fuben_normal* layout = list->getLayout();
    CCArray* children = layout->getChildren();
    ASSERT_NE(nullptr, children);
    // indexOfObject gives UINT_MAX for a child it cannot find, which the two asserts below rule
    // out.
    const unsigned plate = children->indexOfObject(layout->getMc_img_title8());
    const unsigned name = children->indexOfObject(layout->getTxt_name());
    ASSERT_NE(UINT_MAX, plate);
    ASSERT_NE(UINT_MAX, name);
    // Children are kept in drawing order.
    EXPECT_GT(name, plate);
    const CCRect plateBox = layout->getMc_img_title8()->boundingBox();
    // The boxes must overlap, or the drawing order asserted above would prove nothing.
    EXPECT_TRUE(plateBox.intersectsRect(layout->getTxt_name()->boundingBox()));
    EXPECT_EQ("第一章 洪荒初开", text(layout->getTxt_name()));
}

// No chapter is set here, so the list has no stages, a height of 0, no rows and no glow.
TEST_F(StageListTest, NoChapterOrNoStagesDrawsNothing)
{
    FubenNormalComponent* list = showList();
    EXPECT_TRUE(list->getStages().empty());
    EXPECT_EQ(0, list->getContentHeight());
    EXPECT_EQ(0u, list->getRowContainer()->getChildrenCount());
    EXPECT_EQ(nullptr, list->getFocusAnimation());
}

TEST_F(StageListTest, RewardIconsByKindAndMalformedColumnsKeepTheLoaders)
{
    // Five stages are marked three-starred, which also brings 107 into the list. The comments
    // beside the rows give each stage's reward column.
    stage(101, 3, 2);
    stage(102, 3, 2);
    stage(103, 3, 2);
    stage(104, 3, 2);
    stage(106, 3, 2);
    chapter(1);
    FubenNormalComponent* list = showList();
    Table_Manager* tables = Table_Manager::sharedDirector();
    auto item = [](UI_fuben_cell* row) { return row->getMc_fuben()->getMc_info()->getMc_reward()->getMc_item_0(); };
    const Table_heroInfo* hero = tables->getTable_heroInfo(1011);
    const Table_item* sword = tables->getTable_item(2001);
    ASSERT_TRUE(hero && sword);
    UI_fuben_cell* elite = rowOf(list, 107); // "1:1011"
    ASSERT_NE(nullptr, elite);
    // A hero reward takes its icon from smallIconId and its border from quality.
    EXPECT_EQ("itemicon/" + std::to_string(hero->smallIconId) + ".webp", item(elite)->getLoader_icon()->getImagePath());
    EXPECT_EQ("itemicon/img_item_" + std::to_string(hero->quality) + ".webp",
              item(elite)->getLoader_iconbottom()->getImagePath());
    EXPECT_EQ("itemicon/img_fuben_jingying.webp",
              elite->getMc_fuben()->getMc_fubenbar()->getLoader_fubentitle()->getImagePath());
    UI_fuben_cell* first = rowOf(list, 101); // "2:2001"
    EXPECT_EQ("itemicon/" + std::to_string(sword->smallIconId) + ".webp", item(first)->getLoader_icon()->getImagePath());

    // Row of 101 redrawn in place with 103's record ("2:2002_2:2012", two rewards): no single
    // icon, so the loaders keep 101's images, and nothing is wrong with the table.
    const std::string before = item(first)->getLoader_icon()->getImagePath();
    std::vector<FubenInfo*> stages = list->getStages();
    // Finds the index of stage 101's record in the shown list, so that only that slot is swapped.
    const size_t at = size_t(std::find(stages.begin(), stages.end(), fb()->getFubenInfo(101)) - stages.begin());
    stages[at] = fb()->getFubenInfo(103);
    kavtest::LogCapture log;
    // The list now holds 103 twice, at its own place and at 101's place. updateCellData redraws
    // the rows where they stand.
    list->updateCellData(stages);
    EXPECT_EQ(before, item(first)->getLoader_icon()->getImagePath());
    EXPECT_EQ(0, kavtest::LogCapture::countContaining("is not a kind and an id"));

    // A column that is no reward list at all is logged, and the loaders stay as they are.
    Table_questMapConfig* row = tables->getTable_questMapConfig(103);
    ASSERT_NE(nullptr, row);
    const std::string kept = row->rewardPreview;
    // The table row is edited in place and restored straight after the redraw, so later code sees
    // the original column.
    row->rewardPreview = "2:2002:x";
    list->updateCellData(stages);
    row->rewardPreview = kept;
    EXPECT_EQ(before, item(first)->getLoader_icon()->getImagePath());
    // The count is 2 because 103 now fills two rows, and each row logs the bad column once.
    EXPECT_EQ(2, kavtest::LogCapture::countContaining("reward \"2:2002:x\" is not a kind and an id"));
}

TEST_F(StageListTest, ChapterRewardAndTreasureRows)
{
    // 105 has status 0 and 0 attempts and is drawn as a treasure row. It shows the fixed empty
    // text, the second marker, and neither its info panel nor its star bar.
    stage(105, 0, 0);
    stage(104, 1, 3);
    stage(103, 1, 3);
    stage(102, 1, 3);
    stage(101, 1, 3);
    chapter(1);
    FubenNormalComponent* list = showList();
    UI_fuben_cell* treasure = rowOf(list, 105);
    ASSERT_NE(nullptr, treasure);
    EXPECT_EQ("这里什么也没有了", infoOf(treasure));
    EXPECT_EQ(2, marker(treasure));
    EXPECT_FALSE(treasure->getMc_fuben()->getMc_info()->isVisible());
    EXPECT_FALSE(treasure->getMc_fuben()->getMc_starbar()->isVisible());
    EXPECT_EQ("itemicon/img_fuben_gold.webp",
              treasure->getMc_fuben()->getMc_fubenbar()->getLoader_fubentitle()->getImagePath());

    stage(501, 3, 5);
    stage(502, 3, 5);
    // Switching to chapter 5 and calling update() rebuilds the same component's rows. 503 is its
    // reward row and shows the fifth marker.
    chapter(5);
    list->update();
    UI_fuben_cell* gift = rowOf(list, 503);
    ASSERT_NE(nullptr, gift);
    // This is the type-6 text from InfoLine with no cost, so it keeps the trailing space.
    EXPECT_EQ("需三星通过本章全部关卡 ", infoOf(gift));
    EXPECT_EQ(5, marker(gift));
    const Table_item* stone = Table_Manager::sharedDirector()->getTable_item(3004);
    EXPECT_EQ("itemicon/" + std::to_string(stone->smallIconId) + ".webp",
              gift->getMc_fuben()->getMc_info()->getMc_reward()->getMc_item_0()->getLoader_icon()->getImagePath());
    // Boss stage of a normal chapter: the boss bar.
    UI_fuben_cell* boss = rowOf(list, 502);
    EXPECT_TRUE(boss->getMc_fuben()->getMc_fubenbar()->getMc_bossbar()->isVisible());
    EXPECT_FALSE(boss->getMc_fuben()->getMc_fubenbar()->getMc_fubennormal()->isVisible());

    // A claimed chapter reward; behind it a stage of map type 5, which has no status marker.
    stage(109, 1, 1);
    stage(110, 0, 5);
    chapter(1);
    list->update();
    EXPECT_EQ(3, marker(rowOf(list, 109)));
    ASSERT_NE(nullptr, rowOf(list, 110));
    EXPECT_EQ(0, marker(rowOf(list, 110)));
}

// A tap on stage 101 (normal, costs 6, line-up cap 3) in chapter 1 under each condition.
TEST_F(StageListTest, TapsRunTheEntryChecksInOrder)
{
    // screen names the screen expected to open. A null screen means the stage is entered and a
    // request is sent, and "toast" means a reminder appears. intParam is the parameter that screen
    // receives.
    struct Case {
        const char* what;
        int status, attempts;
        uint32_t level, diamonds, stamina;
        int vipCharge, lineup, target;
        const char* screen; // shown, or null: 10088 sent, or "toast"
        int intParam;
    } cases[] = {
        {"49 diamonds", 3, 0, 18, 49, 50, 0, 3, 0, "ui_needalter", 3},
        {"50 diamonds", 3, 0, 18, 50, 50, 0, 3, 0, "ui_choisebox", 2},
        {"not cleared, none left", 0, 0, 18, 50, 50, 0, 3, 0, "toast", 52},
        {"stamina short", 1, 5, 18, 50, 5, 0, 3, 0, "ui_needalter", 1},
        {"other target", 1, 5, 18, 50, 50, 0, 3, 102, "ui_choisebox", 14},
        {"sweep allowed", 3, 5, 30, 50, 50, 50, 0, 0, "ui_fuben_info", 101},
        {"level 29", 3, 5, 29, 50, 50, 50, 2, 0, "ui_choisebox", 1},
        {"VIP 1", 3, 5, 30, 50, 50, 10, 2, 0, "ui_choisebox", 1},
        {"full line-up", 3, 5, 29, 50, 50, 50, 3, 0, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // TearDown and SetUp rebuild the fixture for each case, so no player, stage or sent
        // message carries over. SCOPED_TRACE labels any failure with the case.
        TearDown();
        SetUp();
        player(c.level, c.diamonds, c.stamina);
        setVip(c.vipCharge);
        // The cases rely on a charge of 50 giving VIP 2 and a charge of 10 giving VIP 1. This
        // assert stops a case early if that no longer holds.
        ASSERT_EQ(c.vipCharge == 50 ? 2 : c.vipCharge == 10 ? 1 : 0, MainCharacter::instance()->getCurrentVipLevel());
        lineUp(c.lineup);
        stage(101, c.status, c.attempts);
        chapter(1);
        UIComponentPara* para = nullptr;
        if (c.target) {
            para = new UIComponentPara();
            para->setIntParam(c.target);
        }
        FubenNormalComponent* list = showList(para);
        // Toasts are counted before the tap, so the check can compare against what was already
        // shown.
        const int toasts = toastCount();
        tap(list, go(rowOf(list, 101)));
        if (!c.screen) {
            ASSERT_EQ(1u, net->sent.size());
            // The expected bytes come from a default-made command with only fubenid set, and they
            // must match the single sent message exactly.
            Cmd::stReqEnterFuben enter = Cmd::makeCmd<Cmd::stReqEnterFuben>();
            enter.fubenid = 101;
            EXPECT_EQ(maintest::bytesOf(enter), net->sent[0]);
            continue;
        }
        EXPECT_TRUE(net->sent.empty());
        if (std::string(c.screen) == "toast") {
            EXPECT_EQ(toasts + 1, toastCount());
            continue;
        }
        EXPECT_TRUE(shown(c.screen));
        UIComponentPara* got = paraOf(c.screen);
        ASSERT_NE(nullptr, got);
        EXPECT_EQ(c.intParam, got->getIntParam());
        // A choice box also carries the stage id, 101, as its 64-bit parameter.
        if (std::string(c.screen) == "ui_choisebox") {
            EXPECT_EQ(101u, got->getUInt64Param());
        }
    }
}

TEST_F(StageListTest, BuyingAttemptsStatesFiveAndItsOkSendsThePurchase)
{
    // With 50 diamonds, status 3 and 0 attempts, the tap takes the BuyAttempts path rather than
    // the diamond shortage.
    player(18, 50, 50);
    stage(101, 3, 0);
    chapter(1);
    FubenNormalComponent* list = showList();
    tap(list, go(rowOf(list, 101)));
    ASSERT_TRUE(shown("ui_choisebox"));
    // The 5 shown is attemptsOnSale(1) for this section type 1 stage.
    EXPECT_EQ(5u, paraOf("ui_choisebox")->getUInt32Param());
    screen<ChoiceBoxComponent>("ui_choisebox")->clickOkButton();
    Cmd::stReqBuyFubenTime buy = Cmd::makeCmd<Cmd::stReqBuyFubenTime>();
    buy.fubenid = 101;
    ASSERT_FALSE(net->sent.empty());
    // Uses back() because the purchase must be the last message sent, whatever came before it.
    EXPECT_EQ(maintest::bytesOf(buy), net->sent.back());
}

TEST_F(StageListTest, ADragTriggersNoRow)
{
    player(18, 50, 50);
    lineUp(3);
    stage(101, 1, 5);
    chapter(1);
    FubenNormalComponent* list = showList();
    INS_UISprite* element = go(rowOf(list, 101));
    // The touch begins on the button, and the scroll view then moves by 30 before the release.
    // That movement marks the gesture as a drag, so the release sends nothing.
    list->onTouchBeginCompoment(element, nullptr, nullptr);
    const CCPoint at = list->getScrollView()->getContentOffset();
    list->getScrollView()->setContentOffset(CCPoint(at.x, at.y + 30), false);
    list->onTouchEndCompoment(element, nullptr, nullptr);
    EXPECT_TRUE(net->sent.empty());
    // A plain tap afterwards enters, which shows the drag alone blocked the earlier one.
    tap(list, element);
    EXPECT_EQ(1u, net->sent.size());
}

TEST_F(StageListTest, DiscoveryClaimOnlyOnceItsTimeIsUp)
{
    // Chapter 1's status of 1 is enough to show exploration 2001, without clearing any stage.
    fb()->getSectionInfo(1)->status = 1;
    chapter(1);
    SectionInfo* section = fb()->getSectionInfo(1);
    FubenNormalComponent* list = showList();
    UI_fuben_cell* row = rowOf(list, 2001);
    ASSERT_NE(nullptr, row);
    // With no open time set, the exploration counts as not started and the tap does nothing.
    tap(list, go(row)); // not started
    EXPECT_TRUE(net->sent.empty());
    section->discoveryOpenTime = int32_t(now - 100);
    // The first run lasts 1800 s. Opened 100 s ago, it has 1700 s left, so the tap does nothing.
    tap(list, go(row)); // 1800 s for the first run
    EXPECT_TRUE(net->sent.empty());
    // now + 1700 puts the open time exactly 1800 s back, and the claim goes out.
    now += 1700;
    tap(list, go(row));
    Cmd::stReqDiscoveryReward claim = Cmd::makeCmd<Cmd::stReqDiscoveryReward>();
    claim.sectionid = 1;
    claim.fubenid = 2001;
    ASSERT_EQ(1u, net->sent.size());
    EXPECT_EQ(maintest::bytesOf(claim), net->sent[0]);
    list->update();
    EXPECT_EQ("已完成", text(rowOf(list, 2001)->getMc_discovery()->getMc_timer()->getTxt_timer()));
}

TEST_F(StageListTest, RedrawInPlaceMovesNoRow)
{
    FubenNormalComponent* list = fourRows();
    std::vector<float> ys;
    for (int i = 0; i < 4; ++i)
        ys.push_back(list->row(i)->getPositionY());
    // 103 moves from status 1 with 9999 attempts to status 2 with 4. The redraw must change its
    // texts while leaving every row where it was.
    stage(103, 2, 4);
    list->updateCellData(list->getStages());
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(ys[size_t(i)], list->row(i)->getPositionY()) << i;
        EXPECT_FLOAT_EQ(17.0f, list->row(i)->getPositionX()) << i;
    }
    EXPECT_EQ("今日剩余4次机会, 需6体力", infoOf(rowOf(list, 103)));
    EXPECT_EQ(2, starsOf(rowOf(list, 103)));
    // Status 2 still shows the first marker, with two stars.
    EXPECT_EQ(1, marker(rowOf(list, 103)));
}

} // namespace
