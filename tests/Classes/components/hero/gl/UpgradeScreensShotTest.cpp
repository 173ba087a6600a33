// The hero quality upgrade screen (a hero with its materials and a cost above the coins, then
// after the result) and the rune star-up result once its rows have arrived, drawn offscreen on
// the sample bundle at 640x960 and 640x1136, each checked at a few pixels.
#include "HeroShotFixture.h"

#include <string>
#include <vector>

#include "FuWenRules.h"
#include "FuWenStarSuccessComponent.h"
#include "HeroUpgradeComponent.h"
#include "INS_UILoader.h"
#include "OthersManager.h"
#include "UI_newitem.h"
#include "UI_upgrate.h"

using namespace cocos2d;
using namespace zuz1000;
using namespace herotest;

namespace {

// Each height gets a fixture class of its own below, and the two bodies, drawUpgrade and
// drawRuneResult, run unchanged at 640x960 and 640x1136.
class UpgradeScreensShot : public HeroShotFixture {
protected:
    explicit UpgradeScreensShot(int height) : HeroShotFixture(height) {}
    // Whether some pixel in the node's box is plainly red (a red text's glyphs).
    bool anyRed(const Frame& frame, CCNode* node) const
    {
        // The box is read in the node's own space, so a node with zero width or height returns
        // false at once.
        const CCSize size = node->getContentSize();
        // Every whole point of the box is converted through at(), which costs width times height
        // lookups; the scan stops at the first red pixel it finds.
        for (float y = 0; y < size.height; y += 1)
            for (float x = 0; x < size.width; x += 1) {
                const unsigned char* p = at(frame, node, CCPoint(x, y));
                // Plainly red means red above 200 with green and blue both under 60: (220, 40, 30)
                // counts, while (220, 90, 30) does not.
                if (p[0] > 200 && p[1] < 60 && p[2] < 60)
                    return true;
            }
        return false;
    }
    // Colours are compared as "r,g,b" text, so that an equality check takes all three channels
    // together and a failure prints readable values.
    static std::string rgb(const unsigned char* p)
    {
        return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
    }

    void drawUpgrade()
    {
        MainCharacter* me = MainCharacter::instance();
        // 4000 coins is below the upgrade's cost, which is what makes the cost text red in the
        // first frame.
        me->getPlayerBaseInfo()->money = 4000;
        addHeroes({hero(1, kSixSlots, 12, 3), hero(3, 1041, 8)});
        const uint32_t pieces[] = {2001, 2011, 2002, 2012, 2003, 2013};
        // Hero 1 wears six pieces, one per call, with item ids 11 to 16, the piece ids from the
        // list and slots 1 to 6.
        for (uint16_t w = 0; w < 6; ++w)
            wear(1, {std::make_tuple(uint64_t(11 + w), pieces[w], uint16_t(w + 1))});
        // Three of this material are held against the five the upgrade asks for, which is why its
        // red count should be visible.
        me->add_prop(item(2201, 2201, 100, 3));
        ui()->show("ui_upgrade", 0, para(0, false, 1), true);
        HeroUpgradeComponent* s = screen<HeroUpgradeComponent>("ui_upgrade");
        ASSERT_NE(nullptr, s);
        Frame frame;
        draw(frame, "hero_upgrade");
        UI_upgrate* layout = s->getLayout();
        EXPECT_TRUE(anyRed(frame, layout->getTxt_gold())) << "the cost above the coins";
        UI_upgrate_mc_eathero_0* heroSlot = layout->getMc_material()->getMc_eathero_0();
        UI_upgrate_mc_eathero_0* propSlot = layout->getMc_material()->getMc_eathero_1();
        const std::string heroIcon = rgb(at(frame, heroSlot->getLoader_eathero_icon(), middle(heroSlot->getLoader_eathero_icon())));
        const std::string propIcon = rgb(at(frame, propSlot->getLoader_eathero_icon(), middle(propSlot->getLoader_eathero_icon())));
        EXPECT_NE(heroIcon, propIcon) << "two icons";
        EXPECT_TRUE(propSlot->getTxt_num_red()->isVisible()) << "3 of 5 held";
        INS_UILoader* left = layout->getMc_mainhero()->getChildUILoader("loader_icon");
        // The left box's colour is taken before the result, so it can be compared with both boxes
        // after the result.
        const std::string leftIcon = rgb(at(frame, left, middle(left)));

        // The result: the left box and the slots emptied, the upgraded hero on the right.
        me->add_card(hero(1, 1021, 12, 3));
        // The card added just above replaces hero 1 with its upgraded template, and the result is
        // then shown for hero 1.
        s->updateRetInfo(1);
        // Seventy frames let the result's changes finish before the pixels are read.
        draw(frame, "hero_upgrade_result", 70);
        EXPECT_NE(leftIcon, rgb(at(frame, left, middle(left))));
        EXPECT_NE(heroIcon, rgb(at(frame, heroSlot->getLoader_eathero_icon(), middle(heroSlot->getLoader_eathero_icon()))));
        EXPECT_FALSE(anyRed(frame, layout->getTxt_gold())) << "the cost emptied";
        INS_UILoader* right = layout->getMc_showhero()->getChildUILoader("loader_icon");
        // The right box should show the same middle colour that the left box had before the
        // result.
        EXPECT_EQ(leftIcon, rgb(at(frame, right, middle(right)))) << "女娲's face, as 伏羲's sample face";
    }

    void drawRuneResult()
    {
        // The rune has item id 52, the same id given to runeStarUpId and passed in the screen's
        // parameter.
        msg::iteminfo rune = item(52, 2107, fuwenrules::kRuneType);
        rune.set_star(3);
        MainCharacter::instance()->add_prop(rune);
        OthersManager::instance()->runeStarUpId = 52;
        OthersManager::instance()->runeStarUpValue = 2;
        // The hero screen is shown first, so the result screen opens above it.
        ui()->show("ui_hero", 0, nullptr, true);
        ui()->show("ui_fuwenStarSucess", 10000, para(0, false, 52), true);
        FuWenStarSuccessComponent* s = screen<FuWenStarSuccessComponent>("ui_fuwenStarSucess");
        ASSERT_NE(nullptr, s);
        Frame frame;
        // Ninety frames give the rows time to arrive, and only after that must the screen be
        // closable.
        draw(frame, "rune_star_result", 90);
        ASSERT_TRUE(s->isClosable());
        UI_newitem_mc_info* info = s->getLayout()->getMc_info();
        // Each shown row's arrow at its place, the hidden rows' place empty.
        CCNode* arrow0 = info->getTxt_info_0()->getChildContainerByName("mc_to");
        CCNode* arrow2 = info->getTxt_info_2()->getChildContainerByName("mc_to");
        // Row 0's arrow is drawn while row 2 is hidden, so the middle colours at the two places
        // must differ.
        EXPECT_NE(rgb(at(frame, arrow0, middle(arrow0))), rgb(at(frame, arrow2, middle(arrow2))));
        EXPECT_FALSE(info->getTxt_info_2()->isVisible());
        INS_UILoader* icon = s->getLayout()->getMc_hero()->getChildUILoader("loader_icon");
        const unsigned char* card = at(frame, icon, middle(icon));
        // The sum of the channels must be above 120, so a dark pixel such as (40, 40, 40), whose
        // sum is exactly 120, fails.
        EXPECT_GT(int(card[0]) + card[1] + card[2], 120) << "the rune's icon on the card";
    }

};

class UpgradeScreensShot960 : public UpgradeScreensShot {
protected:
    UpgradeScreensShot960() : UpgradeScreensShot(960) {}
};
class UpgradeScreensShot1136 : public UpgradeScreensShot {
protected:
    UpgradeScreensShot1136() : UpgradeScreensShot(1136) {}
};

// Each height is a suite of its own: the window is created once per process at the first height
// asked for.
TEST_F(UpgradeScreensShot960, HeroUpgrade) { drawUpgrade(); }
TEST_F(UpgradeScreensShot1136, HeroUpgrade) { drawUpgrade(); }
TEST_F(UpgradeScreensShot960, RuneStarResult) { drawRuneResult(); }
TEST_F(UpgradeScreensShot1136, RuneStarResult) { drawRuneResult(); }

} // namespace
