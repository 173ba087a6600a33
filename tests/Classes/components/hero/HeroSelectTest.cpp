// The hero picker: its refusals, the grid's rows and order, the locked heroes, the upgrade
// pick's single mark, the hero voice, and the line-up request OK sends.
#include "HeroFixture.h"

#include "INS_TableView.h"
#include "PlayerCmd.h"
#include "SelectCell.h"
#include "UI_select.h"

using namespace cocos2d;
using namespace cocos2d::extension;
using namespace zuz1000;
using namespace herotest;

namespace {

// Fixture for the picker. Its helpers open the picker in a given mode and then find a hero's slot,
// check its mark or touch it in the table view.
class HeroSelectTest : public HeroFixture {
protected:
    HeroSelectComponent* showPicker(int mode, uint64_t id = 0)
    {
        // para(mode, false, id) puts the mode in the int param and the target hero in the uint64
        // param; three frames let the table build its cells.
        ui()->show("ui_select", 0, para(mode, false, id), true);
        scene->step(3);
        return screen<HeroSelectComponent>("ui_select");
    }
    // The grid's slot that shows a hero, or null.
    static SelectCell* slotOf(HeroSelectComponent* s, uint64_t id)
    {
        // Every row is scanned, four slots per row by tags 0 to 3. Hidden slots are skipped, and a
        // row with no built cell is passed over.
        INS_TableView* table = s->getTableView();
        for (unsigned int row = 0; row < s->numberOfCellsInTableView(table); ++row) {
            CCTableViewCell* cell = table->cellAtIndex(row);
            for (int i = 0; cell && i < 4; ++i) {
                SelectCell* slot = dynamic_cast<SelectCell*>(cell->getChildByTag(i));
                if (slot && slot->isVisible() && slot->getUIUInt64Data() == id)
                    return slot;
            }
        }
        return nullptr;
    }
    static bool marked(HeroSelectComponent* s, uint64_t id)
    {
        SelectCell* slot = slotOf(s, id);
        return slot && slot->getHero_info_0()->getMc_select()->isVisible();
    }
    void touchHero(HeroSelectComponent* s, uint64_t id)
    {
        // The touch goes to the slot's inner hero_info_0 element, as a real tap would.
        SelectCell* slot = slotOf(s, id);
        ASSERT_NE(nullptr, slot) << id;
        s->onTouchEndCompoment(slot->getHero_info_0(), nullptr, nullptr);
    }
    static std::vector<uint64_t> order(HeroSelectComponent* s)
    {
        std::vector<uint64_t> ids;
        for (const CardView& v : s->getCards())
            ids.push_back(v.thisid);
        return ids;
    }
};

// The line-up is 1, 2, 3, with four allowed. Mode 1 refuses a hero sharing a base or union with a
// member (66), the locked 9990 and 9999 (67) and a fifth hero (68). It also refuses to remove the
// last member (65): touching 2, 1, then 3 leaves 3. Ids 0 and 99 are ignored without a toast. Mode
// 3 keeps one pick, starting at the passed 4: the locked 8 is refused with 64, 1 replaces the
// pick, and touching 1 twice keeps it.
TEST_F(HeroSelectTest, RefusalsAndPicks)
{
    setLevel(12); // four heroes
    addHeroes({hero(1, 1001), hero(2, 1011), hero(3, 1021), hero(4, 1031), hero(6, 1002), hero(7, 1001),
               hero(8, 9990), hero(9, 9999), hero(10, 9989), hero(11, 10000)});
    lineUp({1, 2, 3});
    struct Case {
        int mode;
        std::vector<uint64_t> touches;
        std::vector<uint64_t> selection;
        std::vector<int> reminders;
    } const cases[] = {
        {1, {6}, {1, 2, 3}, {66}},        // the union of 1001
        {1, {7}, {1, 2, 3}, {66}},        // the base of 1001
        {1, {8, 9}, {1, 2, 3}, {67, 67}}, // locked
        {1, {10}, {1, 2, 3, 10}, {}},
        {1, {10, 11}, {1, 2, 3, 10}, {68}},
        {1, {2, 1, 3}, {3}, {65}},        // down to one, which stays
        {1, {0, 99}, {1, 2, 3}, {}},      // ignored without a word
        {3, {8}, {4}, {64}},
        {3, {1}, {1}, {}},
        {3, {1, 1}, {1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + ", first touch " + std::to_string(c.touches[0]));
        ui()->hideAllComponent();
        clearToasts();
        HeroSelectComponent* s = showPicker(c.mode, 4);
        for (uint64_t id : c.touches)
            s->addSelectHeroID(id);
        EXPECT_EQ(c.selection, s->getSelectedIds());
        std::vector<std::string> texts;
        for (int r : c.reminders)
            texts.push_back(reminderText(r));
        EXPECT_EQ(texts, toastTexts());
    }
}

TEST_F(HeroSelectTest, RowsAndSizes)
{
    setLevel(12);
    // Eight and nine heroes both give three rows, and no heroes still gives one row. resetState
    // empties the bag between counts.
    for (int count : {8, 9, 0}) {
        SCOPED_TRACE(count);
        resetState();
        for (int i = 0; i < count; ++i)
            addHeroes({hero(100 + i, 1001)});
        ui()->hideAllComponent();
        HeroSelectComponent* s = showPicker(1);
        EXPECT_EQ(size_t(count), s->getCards().size());
        EXPECT_EQ(count == 0 ? 1u : 3u, s->numberOfCellsInTableView(s->getTableView()));
    }
    HeroSelectComponent* s = screen<HeroSelectComponent>("ui_select");
    // Row 0 is 165 high; the other rows are 145 by 145.
    EXPECT_FLOAT_EQ(165, s->tableCellSizeForIndex(nullptr, 0).height);
    EXPECT_FLOAT_EQ(145, s->tableCellSizeForIndex(nullptr, 1).height);
    EXPECT_FLOAT_EQ(145, s->tableCellSizeForIndex(nullptr, 1).width);
}

TEST_F(HeroSelectTest, LineUpInFrontLockedMarks)
{
    setLevel(12);
    addHeroes({hero(1, 1001, 3), hero(2, 1011), hero(3, 1021), hero(4, 1031), hero(5, 1051), hero(8, 9990),
               hero(9, 9999), hero(10, 9989), hero(11, 10000), hero(12, 1011, 9)});
    lineUp({3, 1});
    // The battle cards include 99, which is not in the bag; the selection stays 3, 1 without it.
    MainCharacter::instance()->set_battlecards({3, 99, 1}); // 99 has left the bag
    HeroSelectComponent* s = showPicker(1);
    // The line-up first, last member first; then quality, base id and level, all descending.
    EXPECT_EQ((std::vector<uint64_t>{1, 3, 5, 12, 2, 11, 9, 8, 10, 4}), order(s));
    EXPECT_EQ(std::vector<uint64_t>({3, 1}), s->getSelectedIds());
    EXPECT_TRUE(marked(s, 1));
    EXPECT_FALSE(marked(s, 5));
    // The count shows the selected heroes over the number allowed at level 12.
    EXPECT_STREQ("数量: 2/4", s->getLayout()->getChildLabelByName("mc_infobar")->getString());
    // The lock mark for 9990 to 9999 only.
    for (uint64_t id : {8u, 9u, 10u, 11u}) {
        SelectCell* slot = slotOf(s, id);
        ASSERT_NE(nullptr, slot) << id;
        // 9990 and 9999 show the lock while 9989 and 10000 do not, so both ends of the range are
        // included.
        EXPECT_EQ(id == 8 || id == 9, slot->getHero_info_0()->getMc_lock()->isVisible()) << id;
    }
    // A pick through the grid marks the hero and counts it.
    touchHero(s, 5);
    EXPECT_TRUE(marked(s, 5));
    EXPECT_STREQ("数量: 3/4", s->getLayout()->getChildLabelByName("mc_infobar")->getString());
}

TEST_F(HeroSelectTest, UpgradePickKeepsOneMark)
{
    setLevel(12);
    addHeroes({hero(1, 1001), hero(2, 1011), hero(4, 1031)});
    // In mode 3, hero 1 is listed first and marked.
    HeroSelectComponent* s = showPicker(3, 1);
    EXPECT_EQ(1u, order(s).front());
    EXPECT_TRUE(marked(s, 1));
    // A new touch moves the single mark; touching the marked hero again keeps it.
    touchHero(s, 4);
    EXPECT_TRUE(marked(s, 4));
    EXPECT_FALSE(marked(s, 1));
    touchHero(s, 4);
    EXPECT_TRUE(marked(s, 4));
    tap(s, named("btn_ok"));
    EXPECT_FALSE(shown("ui_select"));
    ASSERT_TRUE(shown("ui_upgrade"));
    EXPECT_EQ(4u, paraOf("ui_upgrade")->getUInt64Param());
    EXPECT_EQ(3, s->getMode()) << "OK leaves the mode";
    // The close button goes back to the upgrade screen and clears the mode.
    s = showPicker(3, 2);
    // Cancel clears the mode to 0.
    tap(s, named("btn_cancel"));
    EXPECT_FALSE(shown("ui_select"));
    EXPECT_EQ(0, s->getMode());
}

TEST_F(HeroSelectTest, HeroVoice)
{
    setLevel(12);
    addHeroes({hero(1, 1001), hero(2, 1011), hero(3, kNoVoiceRow), hero(4, 1021)});
    lineUp({1});
    std::vector<std::string> played;
    // The player hook records each path and returns 77 as the voice id.
    BGMManager::setEffectPlayer([&played](const std::string& path) {
        played.push_back(path);
        return 77u;
    });
    HeroSelectComponent* s = showPicker(1);
    s->addSelectHeroID(2);
    EXPECT_EQ(std::vector<std::string>{"sound/voice_xingtian.mp3"}, played);
    EXPECT_EQ(77, BGMManager::instance()->getLastHeroVoiceId());
    s->addSelectHeroID(3);
    EXPECT_EQ(1u, played.size());
    // A hero with no voice row plays nothing and stores -100. With sound off, nothing plays and 0
    // is stored.
    EXPECT_EQ(-100, BGMManager::instance()->getLastHeroVoiceId()) << "no sound row";
    cocos2d::CCUserDefault::sharedUserDefault()->setBoolForKey("sound_off_on", false);
    s->addSelectHeroID(4);
    EXPECT_EQ(1u, played.size());
    EXPECT_EQ(0, BGMManager::instance()->getLastHeroVoiceId()) << "sound off";
    // Restored because the user default would outlast this test.
    cocos2d::CCUserDefault::sharedUserDefault()->setBoolForKey("sound_off_on", true);
}

TEST_F(HeroSelectTest, OkSendsTheLineUpUnchanged)
{
    setLevel(12);
    addHeroes({hero(1, 1001), hero(2, 1011)});
    lineUp({1, 2});
    HeroSelectComponent* s = showPicker(1);
    net->sent.clear();
    tap(s, named("btn_ok"));
    ASSERT_EQ(1u, net->sent.size());
    const maintest::Bytes& b = net->sent[0];
    // One packet: seven header bytes, then each line-up id as eight bytes.
    ASSERT_EQ(7u + 8 * 2, b.size());
    // Bytes 0 and 1 hold command 10032, low byte first; byte 6 holds the number of ids.
    EXPECT_EQ(10032, b[0] | b[1] << 8);
    EXPECT_EQ(2, b[6]);
    uint64_t ids[2];
    // memcpy reads the ids in host byte order, and they come out in line-up order.
    std::memcpy(ids, &b[7], sizeof ids);
    EXPECT_EQ(1u, ids[0]);
    EXPECT_EQ(2u, ids[1]);
    EXPECT_TRUE(shown("ui_select")) << "the screen stays until the answer";
    // Close: back to the hero screen.
    tap(s, named("btn_cancel"));
    EXPECT_TRUE(shown("ui_hero"));
    EXPECT_EQ(0, s->getMode());
}

} // namespace
