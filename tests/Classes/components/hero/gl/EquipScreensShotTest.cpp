// The equipment and rune screens drawn offscreen on the sample bundle at 640x960 and
// 640x1136 (one window size per test: each test runs in a process of its own): a formula's
// red point, a get-path line, a rune's star and suns, and the selection marks of the rune
// picker and the star-up screen.
#include "HeroShotFixture.h"

#include <string>
#include <vector>

#include "EquipNewComponent.h"
#include "FuWenComponent.h"
#include "FuWenSelectComponent.h"
#include "FuWenStarUp.h"
#include "UI_equip_new.h"
#include "UI_equipnew_getcell.h"
#include "UI_equipnew_mixcell.h"
#include "UI_fuwen.h"
#include "UI_fuwenselect_cell.h"

using namespace cocos2d;
using namespace zuz1000;
using namespace herotest;

namespace {

msg::iteminfo rune(uint64_t id, uint32_t base, uint32_t star, uint64_t wearer = 0)
{
    msg::iteminfo r = item(id, base, 110, 1, wearer);
    r.set_star(star);
    return r;
}

class EquipScreensShot : public HeroShotFixture {
protected:
    explicit EquipScreensShot(int height) : HeroShotFixture(height) {}
    static void expectGreenMark(const unsigned char* c)
    {
        EXPECT_GT(c[1], c[0] + 40) << "the green mark";
        EXPECT_GT(c[1], c[2] + 40);
    }
    static void expectYellow(const unsigned char* c)
    {
        EXPECT_GT(c[0], 180);
        EXPECT_GT(c[1], 150);
        EXPECT_LT(c[2] + 40, c[0]);
    }
    EquipNewComponent* showEquip(int base)
    {
        UIComponentPara* p = para(base, false, 1);
        p->setStringparam("5");
        ui()->show("ui_equip_new", 299, p, true);
        EquipNewComponent* s = screen<EquipNewComponent>("ui_equip_new");
        tap(s, named("btn_ok")); // the detail panel
        return s;
    }

    void drawAll()
    {
        setLevel(60);
        addHeroes({hero(1, kSixSlots, 30, 3)});
        MainCharacter* me = MainCharacter::instance();
        me->add_prop(item(3101, 3101, 20, 2));
        FubenManager::instance()->setFubenStatus(106, 1);
        Frame frame;

        // The formula of 龙纹剑: its sword is short but can be made, so its red point shows.
        EquipNewComponent* e = showEquip(2004);
        draw(frame, "equip_formula");
        auto* cell = dynamic_cast<UI_equipnew_mixcell*>(e->getScrollContainer()->getChildren()->objectAtIndex(0));
        ASSERT_NE(nullptr, cell);
        ASSERT_TRUE(cell->getMc_redpoint_0()->isVisible());
        const unsigned char* red = at(frame, cell->getMc_redpoint_0(), CCPoint(12, 12));
        EXPECT_GT(red[0], 180) << "the red point";
        EXPECT_LT(red[1], 80);
        EXPECT_LT(red[2], 80);
        ui()->hide("ui_equip_new");

        // The get paths of 青锋剑: the first line's separator.
        e = showEquip(2006);
        draw(frame, "equip_getpaths");
        auto* line = dynamic_cast<UI_equipnew_getcell*>(e->getScrollContainer()->getChildren()->objectAtIndex(0));
        ASSERT_NE(nullptr, line);
        CCNode* separator = line->getChildContainerByName("mc_line");
        ASSERT_NE(nullptr, separator);
        const unsigned char* gold = at(frame, separator, CCPoint(200, 1));
        EXPECT_GT(gold[0], 150) << "the golden line";
        EXPECT_GT(gold[1], 110);
        EXPECT_LT(gold[2] + 50, gold[0]);
        ui()->hide("ui_equip_new");

        // A rune of 7 stars on its slot screen: two suns, then stars.
        me->add_prop(rune(51, 2105, 7, 1));
        me->add_prop(rune(52, 2101, 5, 1));
        me->add_prop(rune(54, 2103, 0));
        me->add_prop(rune(55, 2104, 1));
        me->add_prop(rune(56, 30098, 0));
        msg::heroinfo h = me->get_card(1);
        msg::Fuwen* f = h.add_fuwen();
        f->set_thisid(51);
        f->set_pos(0);
        f->set_baseid(2105);
        me->add_card(h);
        ui()->show("ui_fuwen", 299, para(0, true, 1), true);
        FuWenComponent* slot = screen<FuWenComponent>("ui_fuwen");
        draw(frame, "fuwen_slot");
        INS_UIContainer* third = slot->getLayout()->getMc_equip()->getMc_starbar()->getChildContainerByName("mc_star_2");
        ASSERT_NE(nullptr, third);
        CCNode* star = third->getUIChildByName("mc_onestar")->getUINode();
        ASSERT_TRUE(star->isVisible());
        expectYellow(at(frame, star, CCPoint(20, 20)));
        ui()->hide("ui_fuwen");

        // The picker with the slot's rune chosen: its mark.
        me->shownHeroId = 1;
        ui()->show("ui_fuwenEquipSelect", 299, para(0, true, 51), true);
        FuWenSelectComponent* picker = screen<FuWenSelectComponent>("ui_fuwenEquipSelect");
        draw(frame, "fuwen_select");
        UI_fuwenselect_cell* chosen = picker->cellOf(51);
        ASSERT_NE(nullptr, chosen);
        ASSERT_TRUE(chosen->getHero_info_0()->getMc_select()->isVisible());
        expectGreenMark(at(frame, chosen->getHero_info_0()->getMc_select(), CCPoint(6, 16)));
        ui()->hide("ui_fuwenEquipSelect");

        // The star-up screen with one material chosen: its mark.
        ui()->show("ui_fuwenstarup", 300, para(0, true, 52), true);
        FuWenStarUp* starUp = screen<FuWenStarUp>("ui_fuwenstarup");
        UI_fuwenselect_cell* material = starUp->cellOf(55);
        ASSERT_NE(nullptr, material);
        starUp->onTouchEndCompoment(material->getHero_info_0(), nullptr, nullptr);
        draw(frame, "fuwen_starup");
        material = starUp->cellOf(55);
        ASSERT_TRUE(material->getHero_info_0()->getMc_select()->isVisible());
        expectGreenMark(at(frame, material->getHero_info_0()->getMc_select(), CCPoint(6, 16)));
    }

};

class EquipScreensShot960 : public EquipScreensShot {
protected:
    EquipScreensShot960() : EquipScreensShot(960) {}
};
class EquipScreensShot1136 : public EquipScreensShot {
protected:
    EquipScreensShot1136() : EquipScreensShot(1136) {}
};

TEST_F(EquipScreensShot960, EquipmentAndRuneScreens) { drawAll(); }
TEST_F(EquipScreensShot1136, EquipmentAndRuneScreens) { drawAll(); }

} // namespace
