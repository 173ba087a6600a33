// The level-up gift: rows stacked from the top in table order, the reached marks, empty and
// missing rewards, the tips, the drag filter and the way back to the hub.
#include "EventScreenFixture.h"

#include "CCScrollView.h"
#include "LevelupGiftComponet.h"
#include "UI_levelupgift.h"
#include "UI_levelupgift_cell.h"
#include "log_capture.h"

using namespace cocos2d;
using namespace zuz1000;
using eventtest::txt;
using eventtest::visible;

namespace {

class LevelupGiftTest : public eventtest::EventScreenTest {
protected:
    LevelupGiftComponet* showGifts()
    {
        ui()->show("ui_levelupgift", 0, nullptr, true);
        return screen<LevelupGiftComponet>("ui_levelupgift");
    }
    // Collects the scroll container's children in order; a child that is not a cell becomes a null
    // entry, and a missing child array gives an empty list.
    static std::vector<UI_levelupgift_cell*> rows(LevelupGiftComponet* s)
    {
        std::vector<UI_levelupgift_cell*> out;
        CCArray* children = s->getContainer()->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            out.push_back(dynamic_cast<UI_levelupgift_cell*>(children->objectAtIndex(i)));
        return out;
    }
    // Reward slots are named mc_item_0, mc_item_1 and mc_item_2, one per reward of the row.
    static INS_UIContainer* slot(UI_levelupgift_cell* c, int k)
    {
        return c->getMc_reward()->getChildContainerByName("mc_item_" + std::to_string(k));
    }
};

TEST_F(LevelupGiftTest, RowsFromTheTopWithTheirMarksAndSlots)
{
    kavtest::LogCapture logs;
    // At level 20 the 10 and 20 rows count as reached and the 30 row does not.
    base()->level = 20;
    LevelupGiftComponet* s = showGifts();
    ASSERT_NE(nullptr, s);
    const std::vector<UI_levelupgift_cell*> r = rows(s);
    ASSERT_EQ(r.size(), 3u);
    ASSERT_FLOAT_EQ(r[0]->getContentSize().height, 150);
    // Rows are 150 high with a 20 gap, so they step down by 170 from 360. The container height is
    // 360 + 150 + 20 = 530.
    const float ys[] = {360, 190, 20};
    const char* names[] = {"10级奖励", "20级奖励", "30级奖励"};
    const bool done[] = {true, true, false};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(r[i]->getPositionX(), 18);
        EXPECT_FLOAT_EQ(r[i]->getPositionY(), ys[i]);
        EXPECT_EQ(txt(r[i]->getTxt_name()), names[i]);
        EXPECT_EQ(visible(r[i]->getMc_done()), done[i]) << i;
    }
    const CCSize area = s->getLayout()->getMc_touch()->getContentSize();
    EXPECT_FLOAT_EQ(s->getContainer()->getContentSize().height, 530);
    // Cocos offsets content from the bottom, so this offset lines the top of the 530-high content
    // up with the top of the touch area.
    EXPECT_FLOAT_EQ(s->getScrollView()->getContentOffset().y, area.height - 530);
    // Count 0 and kind 0 hide their slots; so does a reward whose row is missing (logged).
    const bool shownSlots[3][3] = {{true, false, true}, {true, false, false}, {true, false, true}};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(visible(slot(r[i], k)), shownSlots[i][k]) << i << " " << k;
    // The missing reward is reported exactly once, although the screen builds all three rows.
    EXPECT_EQ(logs.countContaining("reward 99999 of kind 2 has no table row"), 1);
    EXPECT_EQ(txt(slot(r[0], 0)->getChildImageLabelByName("txt_num")), "2");
}

TEST_F(LevelupGiftTest, TipsDragAndClose)
{
    LevelupGiftComponet* s = showGifts();
    const std::vector<UI_levelupgift_cell*> r = rows(s);
    takeEvents();
    // Each tap starts with touch-begin, so the component records where the touch started before
    // the touch ends.
    for (int k : {2, 0}) { // hero 1031, item 3001
        s->onTouchBeginCompoment(slot(r[0], k), nullptr, nullptr);
        touch(s, slot(r[0], k));
    }
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"show ui_itemtips", "param ui_itemtips int=1 u32=0 u64=1031 str=",
                                                      "show ui_itemtips", "param ui_itemtips int=2 u32=0 u64=3001 str="}));
    // This begin fixes the start position; the next line then moves the content 30 up, so the
    // following touch counts as a drag and opens no tip.
    s->onTouchBeginCompoment(slot(r[0], 0), nullptr, nullptr);
    // A drag moves the list's content (here shorter than the list: it springs back later).
    s->getScrollView()->getContainer()->setPosition(CCPoint(0, s->getScrollView()->getContentOffset().y + 30));
    touch(s, slot(r[0], 0));
    EXPECT_TRUE(takeEvents().empty());
    // A fresh touch-begin with no movement lets the close button act as a plain tap.
    s->onTouchBeginCompoment(slot(r[0], 0), nullptr, nullptr);
    touch(s, s->getLayout()->getChildContainerByName("mc_close")->getUIChildByName("mc_close"));
    // Closing hides this screen and goes back to the hub list; only the first two events are
    // checked.
    std::vector<std::string> got = takeEvents();
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[0], "hide ui_levelupgift");
    EXPECT_EQ(got[1], "show ui_otherlist2");
}

} // namespace
