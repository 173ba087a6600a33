// The bag and the choose-one popup: tabs and their order, the grid's rows, red points, the
// option button, what using an item sends or opens, the compound test; the popup's grid,
// marks, confirmation and refusals.
#include "ShopScreenFixture.h"

#include <algorithm>

#include "BagComponent.h"
#include "ChoiceBoxComponent.h"
#include "INS_TableView.h"
#include "INS_UIWidgets.h"
#include "SelectCell.h"
#include "SuperStoneComponent.h"
#include "UI_bag.h"
#include "UI_fuwenselect_cell.h"
#include "UI_select_cell.h"
#include "UI_superstone.h"

using namespace shoptest;
using cocos2d::extension::CCTableViewCell;

namespace {

// Base fixture for the bag and popup tests, at level 10 unless a case sets another level.
class Bag : public ShopScreenTest {
protected:
    void SetUp() override
    {
        ShopScreenTest::SetUp();
        standIn({"ui_choisebox", "ui_shop_random", "ui_equip_new", "ui_hero_detail"});
        base()->level = 10;
    }
    BagComponent* open()
    {
        ui()->show("ui_bag", 0, nullptr, true);
        BagComponent* b = screen<BagComponent>("ui_bag");
        EXPECT_NE(nullptr, b);
        return b;
    }
    // A nonzero hero id marks the piece as worn, and the equipment tab then leaves it out.
    static void equip(uint64_t thisid, uint32_t baseid, uint32_t level, uint64_t hero = 0)
    {
        msg::iteminfo info;
        info.set_qwthisid(thisid);
        info.set_dwbaseid(baseid);
        info.set_level(level);
        info.set_num(1);
        info.set_heroid(hero);
        me()->add_item(info);
    }
    static void hero(uint64_t thisid, uint32_t baseid, uint32_t level)
    {
        msg::heroinfo info;
        info.set_qwthisid(thisid);
        info.set_dwbaseid(baseid);
        info.set_level(level);
        me()->add_card(info);
    }
    static std::vector<uint32_t> baseIds(BagComponent* b)
    {
        std::vector<uint32_t> ids;
        for (const BagDisplayInfo& e : b->getEntries())
            ids.push_back(e.baseid);
        return ids;
    }
    // The cell of entry i on display.
    static UI_fuwenselect_cell* cell(BagComponent* b, unsigned i)
    {
        CCTableViewCell* row = b->getTableView()->cellAtIndex(i / 4);
        return row ? dynamic_cast<UI_fuwenselect_cell*>(row->getChildByTag(int(i % 4))) : nullptr;
    }
    // ASSERT_NE here returns only from this helper, so the calling test keeps running after a
    // missing cell.
    static void select(BagComponent* b, unsigned i)
    {
        UI_fuwenselect_cell* c = cell(b, i);
        ASSERT_NE(nullptr, c);
        touch(b, c->getHero_info_0());
    }
    static void option(BagComponent* b) { touch(b, b->getLayout()->getMc_option()); }
};

TEST_F(Bag, TabsListTheirCardsInOrder)
{
    hold(3002, 2);
    hold(3001, 5);
    equip(11, 2001, 3);
    equip(12, 2011, 1);
    equip(13, 2003, 1);
    equip(14, 2002, 9, 501); // worn
    equip(15, 2011, 4);
    hero(21, 1012, 5);
    hero(22, 1051, 1);
    hero(23, 1021, 2);
    hero(24, 1002, 7);
    BagComponent* b = open();
    EXPECT_EQ(BagComponent::KIND_PROP, b->getKind());
    // Props by this-id, unsorted; the first selected.
    EXPECT_EQ((std::vector<uint32_t>{3001, 3002}), baseIds(b));
    EXPECT_EQ(3001u, b->getSelectedId());
    touch(b, b->getLayout()->getMc_equip());
    // Quality (column 4) first, then base id, then level, largest first; the worn piece absent.
    EXPECT_EQ((std::vector<uint32_t>{2003, 2011, 2011, 2001}), baseIds(b));
    EXPECT_EQ(15u, b->getEntries()[1].id);
    EXPECT_EQ(13u, b->getSelectedId());
    EXPECT_TRUE(b->getLayout()->getMc_equip()->getBtn_equip()->isSelected());
    EXPECT_FALSE(b->getLayout()->getMc_item()->getBtn_item()->isSelected());
    touch(b, b->getLayout()->getMc_hero());
    EXPECT_EQ((std::vector<uint32_t>{1051, 1021, 1012, 1002}), baseIds(b));
    EXPECT_EQ("女娲", b->getEntries()[1].name);
    // The tab already shown keeps its selection.
    select(b, 2);
    touch(b, b->getLayout()->getMc_hero());
    EXPECT_EQ(21u, b->getSelectedId());
    // Every show starts on the props.
    ui()->hide("ui_bag");
    open();
    EXPECT_EQ(BagComponent::KIND_PROP, b->getKind());
    EXPECT_EQ(3001u, b->getSelectedId());
}

TEST_F(Bag, GridRowsAndEmptyTab)
{
    BagComponent* b = open();
    // With no props the grid still has one row. Eight props give three rows, one more than
    // ceil(8/4).
    EXPECT_EQ(1u, b->numberOfCellsInTableView(nullptr));
    EXPECT_FALSE(b->getLayout()->getTxt_detail()->isVisible());
    EXPECT_FALSE(b->getLayout()->getMc_option()->isVisible());
    EXPECT_FALSE(BagComponent::canCompound());
    for (uint32_t id : {800u, 801u, 805u, 806u, 810u, 811u, 815u, 816u})
        hold(id, 1);
    b->update();
    EXPECT_EQ(3u, b->numberOfCellsInTableView(nullptr));
    // Row 0 is 165 high and later rows 145. With cells 145 wide, the fourth cell sits at 3*145 =
    // 435.
    EXPECT_EQ(165.0f, b->tableCellSizeForIndex(nullptr, 0).height);
    EXPECT_EQ(145.0f, b->tableCellSizeForIndex(nullptr, 1).height);
    EXPECT_EQ(145.0f, b->tableCellSizeForIndex(nullptr, 0).width);
    ASSERT_NE(nullptr, cell(b, 3));
    EXPECT_EQ(435.0f, cell(b, 3)->getPositionX());
    EXPECT_EQ("1", txt(cell(b, 0)->getHero_info_0()->getTxt_level()));
    // The first entry is selected on open, and selecting another entry moves the mark.
    EXPECT_TRUE(cell(b, 0)->getHero_info_0()->getMc_select()->isVisible());
    EXPECT_FALSE(cell(b, 1)->getHero_info_0()->getMc_select()->isVisible());
    select(b, 1);
    EXPECT_EQ(801u, b->getSelectedId());
    EXPECT_FALSE(cell(b, 0)->getHero_info_0()->getMc_select()->isVisible());
    EXPECT_TRUE(cell(b, 1)->getHero_info_0()->getMc_select()->isVisible());
}

TEST_F(Bag, FragmentRedPointFromLevelSeven)
{
    const struct {
        uint32_t level, held;
        bool point, compound;
    } cases[] = {{6, 10, false, true}, {7, 10, true, true}, {7, 9, false, false}, {20, 30, true, true}};
    // Each case rebuilds the fixture through TearDown and SetUp, then overrides SetUp's level 10.
    // The red point needs level 7 and at least 10 fragments, while canCompound ignores the level:
    // 6/10 can compound, 7/9 cannot.
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " held " + std::to_string(c.held));
        TearDown();
        SetUp();
        base()->level = c.level;
        hold(2201, c.held);
        BagComponent* b = open();
        EXPECT_EQ(c.point, cell(b, 0)->getHero_info_0()->getMc_redpoint()->isVisible());
        EXPECT_EQ(c.compound, BagComponent::canCompound());
    }
}

TEST_F(Bag, OptionButtonByEntry)
{
    const struct {
        int tab;
        const char* caption;
        int value;
        bool whole;
    } cases[] = {
        {3001, "使用", BagComponent::OPTION_USE, false}, {3004, "使用", BagComponent::OPTION_USE, true},
        {2101, "使用", BagComponent::OPTION_RUNE, false}, {9876, "使用", BagComponent::OPTION_USE, false},
        {-1, "查看", BagComponent::OPTION_VIEW, false},   {-3, "查看", BagComponent::OPTION_VIEW, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("entry " + std::to_string(c.tab));
        TearDown();
        SetUp();
        // Positive entries are prop ids held three at a time. -1 and -3 select the hero and
        // equipment tabs, which are never empty because a hero and a piece of equipment are always
        // added. Only 3004 shows the whole button, and the unrowed 9876 still gets the use option.
        if (c.tab > 0)
            hold(uint32_t(c.tab), 3);
        equip(41, 2001, 1);
        hero(42, 1001, 1);
        BagComponent* b = open();
        if (c.tab == -1)
            touch(b, b->getLayout()->getMc_hero());
        if (c.tab == -3)
            touch(b, b->getLayout()->getMc_equip());
        UI_bag* l = b->getLayout();
        EXPECT_TRUE(l->getMc_option()->isVisible());
        EXPECT_EQ(c.caption, txt(l->getMc_option()->getTxt_option()));
        EXPECT_EQ(c.value, l->getMc_option()->getUIIntData());
        EXPECT_EQ(c.whole, l->getMc_whole()->isVisible());
    }
}

TEST_F(Bag, UsingAnItem)
{
    const struct {
        uint32_t item, held;
        bool whole, strFull, energyFull;
        std::vector<std::string> events;
    } cases[] = {
        // 10107: item id, 0, count.
        {3001, 4, false, false, false, {"cmd 10107 b90b0000000000000100"}},
        {3001, 4, false, true, false, {"reminder 17"}},
        {3002, 4, false, false, true, {"reminder 18"}},
        {3002, 4, false, true, false, {"cmd 10107 ba0b0000000000000100"}},
        {3004, 7, true, false, false, {"cmd 10107 bc0b0000000000000700"}},
        {3004, 7, false, false, false, {"cmd 10107 bc0b0000000000000100"}},
        {3001, 4, true, false, false, {"cmd 10107 b90b0000000000000100"}}, // use mode 1: one
        {2201, 12, false, false, false, {"cmd 10107 99080000000000000a00"}},
        {2201, 9, false, false, false, {"reminder 87"}},
        {2101, 1, false, false, false, {}},  // a rune's button does nothing
        {2001, 1, false, false, false, {}},  // use mode 0 sends nothing
        {9876, 1, false, false, false, {}},  // no row
        {852, 1, false, false, false, {"hide ui_bag", "show ui_shop_random", "param ui_shop_random int=0 u32=0 u64=0 str="}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("item " + std::to_string(c.item) + (c.whole ? " whole" : ""));
        TearDown();
        SetUp();
        hold(c.item, c.held);
        // Maxima are 100, and "full" sets the value to 500. Strength full refuses 3001 with
        // reminder 17 but lets 3002 through. Energy full refuses 3002 with reminder 18. 2201 sends
        // with 12 fragments but gives reminder 87 with 9.
        base()->maxStrength = base()->maxEnergy = 100;
        base()->strength = c.strFull ? 500 : 10;
        base()->energy = c.energyFull ? 500 : 10;
        BagComponent* b = open();
        // Discards events from SetUp and opening, so only the touch's events are compared.
        takeEvents();
        // For 3004 the whole button and the option button send different commands, while for 3001
        // the whole button matches the option button.
        if (c.whole)
            touch(b, b->getLayout()->getMc_whole());
        else
            option(b);
        EXPECT_EQ(c.events, takeEvents());
    }
}

TEST_F(Bag, OtherTabsOpenTheirDetail)
{
    equip(41, 2003, 1);
    hero(42, 1001, 1);
    BagComponent* b = open();
    touch(b, b->getLayout()->getMc_equip());
    takeEvents();
    option(b);
    touch(b, b->getLayout()->getMc_hero());
    option(b);
    touch(b, b->getLayout()->getMc_whole()); // not the props tab: nothing
    // Equipment's option opens ui_equip_new with the base id 2003 as int. The hero's opens
    // ui_hero_detail with int 1 and this-id 42 as u64. The bag stays shown.
    EXPECT_EQ((std::vector<std::string>{"show ui_equip_new", "param ui_equip_new int=2003 u32=0 u64=0 str=",
                                        "show ui_hero_detail", "param ui_hero_detail int=1 u32=0 u64=42 str="}),
              takeEvents());
    EXPECT_TRUE(ui()->isShow("ui_bag"));
}

TEST_F(Bag, RefreshKeepsAVanishedSelection)
{
    hold(3001, 1);
    hold(3002, 1);
    BagComponent* b = open();
    select(b, 1);
    // After its prop vanishes, the selection keeps the removed id. The detail clears, the caption
    // turns to the one the hero and equipment tabs use, no cell is marked, and the option sends
    // nothing.
    me()->prop_bag().erase(3002);
    b->update();
    EXPECT_EQ(3002u, b->getSelectedId());
    EXPECT_EQ("", txt(b->getLayout()->getTxt_detail()));
    EXPECT_EQ("查看", txt(b->getLayout()->getMc_option()->getTxt_option()));
    EXPECT_FALSE(cell(b, 0)->getHero_info_0()->getMc_select()->isVisible());
    takeEvents();
    option(b);
    EXPECT_TRUE(takeEvents().empty());
}

// ---- the choose-one popup ----

class SuperStone : public Bag {
protected:
    // Each choice is a (type, id) pair with count 1. Every open checks that the grid is hidden at
    // first and visible after three frames.
    SuperStoneComponent* openGift(const std::vector<std::pair<int, int>>& choices, int gift = 3006)
    {
        SuperStoneComponentParam* p = new SuperStoneComponentParam();
        p->setIntParam(gift);
        for (const auto& c : choices) {
            BattleDropItem item;
            item.type = c.first;
            item.id = c.second;
            item.count = 1;
            p->addItem(item);
        }
        ui()->show("ui_superstone", 0, p, true);
        SuperStoneComponent* s = screen<SuperStoneComponent>("ui_superstone");
        EXPECT_NE(nullptr, s);
        if (s) {
            EXPECT_FALSE(s->getTableView()->isVisible());
            frames(3);
            EXPECT_TRUE(s->getTableView()->isVisible());
        }
        return s;
    }
    // Three slots per row, against the bag's four: slot 4 is row 1, tag 1.
    static SelectCell* slot(SuperStoneComponent* s, unsigned i)
    {
        CCTableViewCell* row = s->getTableView()->cellAtIndex(i / 3);
        return row ? dynamic_cast<SelectCell*>(row->getChildByTag(int(i % 3))) : nullptr;
    }
    static zuz1000::INS_Button* okOf(SuperStoneComponent* s)
    {
        return s->getLayout()->getChildContainerByName("mc_ok")->getChildButtonByName("btn_ok");
    }
    static zuz1000::INS_Button* cancelOf(SuperStoneComponent* s)
    {
        return s->getLayout()->getChildContainerByName("mc_cancel")->getChildButtonByName("btn_cancel");
    }
    static bool marked(SuperStoneComponent* s, unsigned i)
    {
        return slot(s, i)->getHero_info_0()->getMc_select()->isVisible();
    }
};

TEST_F(SuperStone, TheBagOpensItWithTheGiftsChoices)
{
    // Of the entries in the row's last field, only 2001 and 2011 survive as choices, each with
    // count 1. The bag stays shown under the popup.
    kavtest::ScreenEnvironment::addRows(
        "item.txt", {"3007\t自选礼包\t21\t3\t1\t0\t0\t0\t0\t0\t\t0\t0\t13006\t3006\t23006\t自选。\t2_2001:x:3_2002_5:9:2_2011"});
    hold(3007, 1);
    BagComponent* b = open();
    option(b);
    SuperStoneComponent* s = screen<SuperStoneComponent>("ui_superstone");
    ASSERT_NE(nullptr, s);
    EXPECT_TRUE(shown("ui_bag"));
    EXPECT_EQ(3007, s->getGiftId());
    ASSERT_EQ(2u, s->getChoices().size());
    EXPECT_EQ(2001, s->getChoices()[0].id);
    EXPECT_EQ(2011, s->getChoices()[1].id);
    EXPECT_EQ(1, s->getChoices()[1].count);
}

TEST_F(SuperStone, GridByNumberOfChoices)
{
    const struct {
        size_t choices;
        unsigned rows;
    } cases[] = {{2, 1}, {3, 2}, {6, 3}};
    const std::pair<int, int> all[] = {{2, 2001}, {2, 2011}, {3, 2002}, {2, 2012}, {2, 2003}, {3, 2013}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.choices) + " choices");
        SuperStoneComponent* s = openGift(std::vector<std::pair<int, int>>(all, all + c.choices));
        EXPECT_EQ(c.rows, s->numberOfCellsInTableView(nullptr));
        EXPECT_EQ(165.0f, s->tableCellSizeForIndex(nullptr, 0).height);
        // Slot 2 sits at x 310. Slots past the choice count are hidden, and only rows the table
        // has built are checked.
        EXPECT_EQ(310.0f, slot(s, 2)->getPositionX());
        for (unsigned i = 0; i < 3 * c.rows && i < 6; ++i) {
            if (s->getTableView()->cellAtIndex(i / 3)) {
                EXPECT_EQ(i < c.choices, slot(s, i)->isVisible()) << i;
            }
        }
        EXPECT_EQ(all[0].second, slot(s, 0)->getHero_info_0()->getUIIntData());
        // Hidden between cases so the next openGift shows it anew.
        ui()->hide("ui_superstone");
    }
}

TEST_F(SuperStone, MarksConfirmationAndRefusals)
{
    // Type 5 is not an item and 9876 has no row. Both slots stay visible but carry int data 0.
    SuperStoneComponent* s = openGift({{2, 2001}, {2, 2011}, {2, 2001}, {5, 2002}, {2, 9876}});
    // Unfilled cells for a type that is no item and for an item without a row.
    EXPECT_TRUE(slot(s, 3)->isVisible());
    EXPECT_EQ(0, slot(s, 3)->getHero_info_0()->getUIIntData());
    EXPECT_EQ(0, slot(s, 4)->getHero_info_0()->getUIIntData());
    takeEvents();
    touch(s, okOf(s));
    // OK with nothing chosen only gives reminder 128.
    EXPECT_EQ((std::vector<std::string>{"reminder 128"}), takeEvents());
    touch(s, slot(s, 1)->getHero_info_0());
    EXPECT_TRUE(marked(s, 1));
    EXPECT_FALSE(marked(s, 0));
    touch(s, slot(s, 0)->getHero_info_0());
    // Equal ids are marked together.
    EXPECT_TRUE(marked(s, 0));
    EXPECT_TRUE(marked(s, 2));
    EXPECT_FALSE(marked(s, 1));
    touch(s, okOf(s));
    // The confirmation box gets kind 11 as int, the chosen id as u64 and the gift id as str.
    EXPECT_EQ((std::vector<std::string>{"show ui_choisebox", "param ui_choisebox int=11 u32=0 u64=2001 str=3006"}),
              takeEvents());
    // Reopened for another gift: no selection.
    s = openGift({{2, 2012}}, 3008);
    // A new gift starts with no selection and the new gift id.
    EXPECT_EQ(0, s->getSelectedId());
    EXPECT_EQ(3008, s->getGiftId());
    EXPECT_FALSE(marked(s, 0));
    touch(s, cancelOf(s));
    EXPECT_FALSE(shown("ui_superstone"));
}

TEST_F(SuperStone, ChosenIdsBeyondTheCountFieldAreRefused)
{
    kavtest::ScreenEnvironment::addRows(
        "item.txt", {"65536\t大号\t2\t3\t0\t0\t0\t0\t0\t0\t\t0\t0\t13006\t3006\t23006\t大。\t"});
    // The id is selected and marked normally, but OK sends no event.
    SuperStoneComponent* s = openGift({{2, 65536}});
    touch(s, slot(s, 0)->getHero_info_0());
    EXPECT_EQ(65536, s->getSelectedId());
    takeEvents();
    touch(s, okOf(s));
    EXPECT_TRUE(takeEvents().empty());
}

TEST_F(SuperStone, TheConfirmationUsesTheGift)
{
    // The real confirmation box: its OK uses the gift with the chosen id in the count field.
    UICompomentCreater::registerScreen<ChoiceBoxComponent>("ui_choisebox");
    hold(3006, 1);
    SuperStoneComponent* s = openGift({{2, 2001}, {2, 2011}});
    touch(s, slot(s, 1)->getHero_info_0());
    touch(s, okOf(s));
    ChoiceBoxComponent* box = screen<ChoiceBoxComponent>("ui_choisebox");
    ASSERT_NE(nullptr, box);
    takeEvents();
    box->clickOkButton();
    const std::vector<std::string> events = takeEvents();
    EXPECT_NE(events.end(), std::find(events.begin(), events.end(), "cmd 10107 be0b000000000000db07"));
    EXPECT_FALSE(shown("ui_superstone"));
}

// Shown twice, the popup's first parameter is released with the cached layout file while the
// layout lives on (run under AddressSanitizer).
TEST_F(SuperStone, ShownTwice)
{
    SuperStoneComponent* s = openGift({{2, 2001}});
    // The second show replaces the choice list, and after two frames slot 0 shows the new first
    // choice.
    s = openGift({{2, 2011}, {2, 2012}});
    EXPECT_EQ(2u, s->getChoices().size());
    frames(2);
    EXPECT_EQ(2011, slot(s, 0)->getHero_info_0()->getUIIntData());
}

} // namespace
