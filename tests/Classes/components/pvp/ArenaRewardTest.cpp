// The arena's rank rewards: the bands' texts and rewards, and the header from the arena rank.
#include <algorithm>

#include "AthleticRewardComponent.h"
#include "AthleticsManager.h"
#include "INS_RowCell.h"
#include "INS_TableView.h"
#include "PvpScreenFixture.h"
#include "Table_Manager.h"
#include "UI_jjcgift.h"
#include "UI_jjcgift_cell.h"

using namespace pvptest;
using namespace zuz1000;

namespace {

// Fixture for the rank reward screen: each open sets the arena rank first, so the header is built
// from that rank.
class ArenaReward : public PvpScreenTest {
protected:
    AthleticRewardComponent* open(uint32_t rank)
    {
        AthleticsManager::instance()->myRank = rank;
        UIManager::sharedDirector()->show("ui_athleticReward", 0, nullptr, true);
        // settle() lets the show finish before the screen is fetched, so the rows and header below
        // are already laid out.
        settle();
        return screen<AthleticRewardComponent>("ui_athleticReward");
    }
    static UI_jjcgift_cell* row(AthleticRewardComponent* s, unsigned i)
    {
        // cellAtIndex gives null for a row that is not laid out, and the row widget sits under
        // kRowCellTag; either miss yields null, which every caller asserts against.
        cocos2d::extension::CCTableViewCell* cell = s->getTableView()->cellAtIndex(i);
        return cell ? dynamic_cast<UI_jjcgift_cell*>(cell->getChildByTag(zuz1000::kRowCellTag)) : nullptr;
    }
    // Reads the visibility of mc_item_0 to mc_item_3 in that order, so a band with five rewards
    // still reads as four trues.
    static std::vector<bool> shownSlots(INS_UIObject* bar)
    {
        std::vector<bool> out;
        for (int n = 0; n < 4; ++n)
            out.push_back(bar->getChildContainerByName("mc_item_" + std::to_string(n))->isVisible());
        return out;
    }
};

TEST_F(ArenaReward, BandsRowsAndTheirRewards)
{
    AthleticRewardComponent* s = open(1);
    ASSERT_NE(nullptr, s);
    const unsigned rows = unsigned(Table_Manager::sharedDirector()->getTable_jjcgiftList().size());
    ASSERT_EQ(s->numberOfCellsInTableView(s->getTableView()), rows);
    // The first row is taller than the rest: 163 against 143.
    EXPECT_EQ(s->tableCellSizeForIndex(s->getTableView(), 0).height, 163);
    EXPECT_EQ(s->tableCellSizeForIndex(s->getTableView(), 1).height, 143);
    // Band 1 (1 to 1) lists five rewards: four shown; band 3 (4 to 10) three.
    UI_jjcgift_cell* first = row(s, 0);
    ASSERT_NE(nullptr, first);
    // A row keeps its table index as its int data, 0 for the first band.
    EXPECT_EQ(first->getUIIntData(), 0);
    EXPECT_EQ(std::string(first->getMc_playerrank()->getTxt_rank()->getString()), "1");
    EXPECT_EQ(shownSlots(first->getMc_itemlabel()), (std::vector<bool>{true, true, true, true}));
    // Only the fourth slot's icon is checked for a path, proving the slots are filled up to the
    // last shown one.
    EXPECT_NE(first->getMc_itemlabel()->getChildContainerByName("mc_item_3")->getChildUILoader("loader_icon")->getImagePath(),
              "");
    UI_jjcgift_cell* third = row(s, 2);
    ASSERT_NE(nullptr, third);
    EXPECT_EQ(std::string(third->getMc_playerrank()->getTxt_rank()->getString()), "4~10");
    EXPECT_EQ(shownSlots(third->getMc_itemlabel()), (std::vector<bool>{true, true, true, false}));
    UI_jjcgift_cell* fourth = row(s, 3);
    ASSERT_NE(nullptr, fourth);
    EXPECT_EQ(shownSlots(fourth->getMc_itemlabel()), (std::vector<bool>{true, true, false, false}));
}

TEST_F(ArenaReward, TheHeaderFollowsTheRank)
{
    struct Case {
        uint32_t rank;
        const char* emblem;
        bool bar;
        size_t rewards;
    };
    // Bands end at 1, 3, 10, 50 and 200.
    const Case cases[] = {
        {1, "itemicon/ranktype1.webp", true, 4},  {3, "itemicon/ranktype2.webp", true, 3},
        {4, "itemicon/ranktype3.webp", true, 3},  {10, "itemicon/ranktype3.webp", true, 3},
        {11, "itemicon/ranktype4.webp", true, 2}, {200, "itemicon/ranktype5.webp", true, 2},
        {201, "itemicon/ranktype0.webp", false, 0},
    };
    // Each rank gets its own show and a hide at the end, so every case rebuilds the header from
    // its own rank rather than the previous one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        AthleticRewardComponent* s = open(c.rank);
        UI_jjcgift* l = s->getLayout();
        EXPECT_EQ(l->getMc_playerrank()->getLoader_emblem()->getImagePath(), c.emblem);
        // The rank text is the plain number in every band, including 201, which is past the last
        // band.
        EXPECT_EQ(std::string(l->getMc_playerrank()->getTxt_rank()->getString()), std::to_string(c.rank));
        EXPECT_EQ(l->getMc_itemlabel()->isVisible(), c.bar);
        if (c.bar) {
            const std::vector<bool> slots = shownSlots(l->getMc_itemlabel());
            // Counts the shown slots. For rank 201 the bar is hidden, so its slots are not read at
            // all.
            EXPECT_EQ(size_t(std::count(slots.begin(), slots.end(), true)), c.rewards);
        }
        UIManager::sharedDirector()->hide("ui_athleticReward");
    }
}

TEST_F(ArenaReward, BackHides)
{
    AthleticRewardComponent* s = open(5);
    // Emptying the event log after the open leaves only what the back tap causes.
    takeEvents();
    tapOn(s->getLayout()->getChildContainerByName("mc_back"));
    settle();
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"hide ui_athleticReward"}));
}

} // namespace
