// The hero screen (equipment and rune tabs) and the hero picker drawn offscreen on the sample
// bundle at 640x960 and 640x1136 (one window size per test: each test runs in a process of
// its own): the selected face's frame, a filled equipment slot, a rune slot's lock and a
// picked hero's mark.
#include "HeroShotFixture.h"

#include <string>
#include <vector>

#include "INS_TableView.h"
#include "INS_UILoader.h"
#include "SelectCell.h"
#include "UI_hero.h"
#include "UI_hero_cell.h"

using namespace cocos2d;
using namespace zuz1000;
using namespace herotest;

static ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new maintest::Environment(herotest::extraRows()));

namespace {

class HeroScreensShot : public HeroShotFixture {
protected:
    explicit HeroScreensShot(int height) : HeroShotFixture(height) {}

    void drawBoth()
    {
        setLevel(30);
        addHeroes({hero(1, kSixSlots, 12, 6, 2), hero(2, 1001, 10, 3), hero(3, 1021, 8), hero(4, 1051, 9)});
        wear(1, {{201, 2001, 1}, {202, 2011, 2}});
        MainCharacter::instance()->add_prop(item(301, 2101, 110));
        lineUp({1, 2, 3});
        HeroComponent* h = showHero(para(0, true, 1));
        ASSERT_NE(nullptr, h);
        Frame frame;
        draw(frame, "hero_equip");
        // The selected face's yellow ring (its left edge).
        UI_hero_cell_mc_hero_cell* face = dynamic_cast<UI_hero_cell*>(
            h->getFaceContainer()->getChildContainerByName("mc_hero_0"))->getMc_hero_cell();
        const unsigned char* ring = at(frame, face->getMc_select(), CCPoint(5, 55));
        // Yellow: red and green high, blue well below red.
        EXPECT_GT(ring[0], 180);
        EXPECT_GT(ring[1], 150);
        EXPECT_LT(ring[2] + 40, ring[0]);
        // The worn sword: its icon fills slot 1; slot 3 (nothing worn) shows the grey form.
        INS_UIContainer* slot = h->getLayout()->getMc_equip()->getChildContainerByName("mc_wepon0");
        INS_UILoader* icon = slot->getChildUILoader("loader_icon");
        const unsigned char* sword = at(frame, icon, middle(icon));
        EXPECT_GT(sword[2], sword[0]) << "the sword's blue-grey";
        EXPECT_GT(sword[0], 130);

        // The rune tab: slot 1 locked below level 40.
        tap(h, h->getLayout()->getBtn_fuwen());
        draw(frame, "hero_runes");
        auto* runeSlot = dynamic_cast<UI_hero_mc_fuwen0*>(h->getLayout()->getMc_fuwenbar()->getMc_fuwen1());
        ASSERT_TRUE(runeSlot->getMc_lockimg()->isVisible());
        const unsigned char* lock = at(frame, runeSlot->getMc_lockimg(), CCPoint(9, 24));
        EXPECT_NEAR(lock[0], 0x60, 24);
        EXPECT_NEAR(lock[0], lock[1], 8);
        EXPECT_NEAR(lock[1], lock[2], 8);

        // The picker: the line-up marked in front.
        ui()->hide("ui_hero");
        ui()->show("ui_select", 0, para(1, false, 1), true);
        HeroSelectComponent* s = screen<HeroSelectComponent>("ui_select");
        draw(frame, "hero_select");
        cocos2d::extension::CCTableViewCell* first = s->getTableView()->cellAtIndex(0);
        ASSERT_NE(nullptr, first);
        SelectCell* picked = dynamic_cast<SelectCell*>(first->getChildByTag(0));
        ASSERT_NE(nullptr, picked);
        CCNode* mark = picked->getHero_info_0()->getMc_select();
        ASSERT_TRUE(mark->isVisible());
        const unsigned char* check = at(frame, mark, CCPoint(6, 16));
        EXPECT_GT(check[1], check[0] + 40) << "the green mark";
        EXPECT_GT(check[1], check[2] + 40);
    }

};

class HeroScreensShot960 : public HeroScreensShot {
protected:
    HeroScreensShot960() : HeroScreensShot(960) {}
};
class HeroScreensShot1136 : public HeroScreensShot {
protected:
    HeroScreensShot1136() : HeroScreensShot(1136) {}
};

TEST_F(HeroScreensShot960, HeroScreenAndPicker) { drawBoth(); }
TEST_F(HeroScreensShot1136, HeroScreenAndPicker) { drawBoth(); }

} // namespace
