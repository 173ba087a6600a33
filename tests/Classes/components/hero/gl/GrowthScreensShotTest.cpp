// The growth screens drawn offscreen on the sample bundle at 640x960 and 640x1136 (one window
// size per test): the card list in mode 4 with its shop bar and a chosen hero's mark, the
// star-up screen with a material it lacks in red, and the soul-up screen's two tabs with the
// active one selected.
#include "HeroShotFixture.h"

#include <string>
#include <vector>

#include "CardSelectComponentPara.h"
#include "EquipOptionComponent.h"
#include "HeroSoulupComponent.h"
#include "HeroStarComponent.h"
#include "INS_Button.h"
#include "INS_TableView.h"
#include "SelectCell.h"
#include "UILayoutCheck.h"
#include "UI_equip_option.h"
#include "UI_herolist_star.h"
#include "UI_soulup.h"

using namespace cocos2d;
using namespace cocos2d::extension;
using namespace zuz1000;
using namespace herotest;
using maintest::Bytes;

namespace {

// Each subclass fixes the window height and runs drawAll once, so one test draws at one size only.
class GrowthScreensShot : public HeroShotFixture {
protected:
    explicit GrowthScreensShot(int height) : HeroShotFixture(height) {}
    // The first bright pixel of a label's text, searched over its box: its colour.
    const unsigned char* ink(const Frame& frame, CCNode* label) const
    {
        // Scans every whole-pixel point of the label's box and keeps the pixel whose strongest
        // channel is highest; with an empty box the pixel at (0, 0) is returned.
        const CCSize size = label->getContentSize();
        const unsigned char* best = at(frame, label, CCPoint(0, 0));
        int bestSum = -1;
        for (int y = 0; y < int(size.height); ++y)
            for (int x = 0; x < int(size.width); ++x) {
                const unsigned char* p = at(frame, label, CCPoint(float(x), float(y)));
                // Brightness here is the largest channel, not a sum, so (200, 40, 40) scores 200
                // and beats (90, 90, 90) at 90; red text is then read at its red.
                const int sum = std::max({int(p[0]), int(p[1]), int(p[2])});
                // Strictly greater keeps the first of equally bright pixels, and a bestSum
                // starting at -1 lets the first pixel always win over the start value.
                if (sum > bestSum) {
                    bestSum = sum;
                    best = p;
                }
            }
        return best;
    }

    void drawAll()
    {
        setLevel(30);
        // Money stays low so that the soul-up cost checked at the end is drawn in red.
        MainCharacter::instance()->getPlayerBaseInfo()->money = 100;
        addHeroes({hero(1, 1061, 20), hero(2, 1071, 3), hero(3, 1031, 2), hero(4, 1081, 5), hero(5, 1001, 9, 0, 1)});
        lineUp({1});

        // The card list, mode 4: three heroes, the shop bar, the first chosen.
        CardSelectComponentPara* p = new CardSelectComponentPara();
        p->mode = 4;
        p->targetId = 1;
        ui()->show("ui_equip_option", 0, p, true);
        EquipOptionComponent* list = screen<EquipOptionComponent>("ui_equip_option");
        // Lets the scene run three steps before the table's first row is read.
        scene->step(3);
        CCTableViewCell* row = list->getTableView()->cellAtIndex(0);
        ASSERT_NE(nullptr, row);
        SelectCell* first = dynamic_cast<SelectCell*>(row->getChildByTag(0));
        ASSERT_NE(nullptr, first);
        // Tapping the first hero chooses it, so its select mark must show in the drawn frame.
        list->onTouchEndCompoment(first->getHero_info_0(), nullptr, nullptr);
        Frame frame;
        draw(frame, "equip_option_levelup");
        ASSERT_TRUE(list->getLayout()->getMc_shopbar()->isVisible());
        CCNode* mark = first->getHero_info_0()->getMc_select();
        ASSERT_TRUE(mark->isVisible());
        const unsigned char* check = at(frame, mark, CCPoint(6, 16));
        // At (6, 16) inside the mark, green must beat red and blue by more than 40.
        EXPECT_GT(check[1], check[0] + 40) << "the green mark";
        EXPECT_GT(check[1], check[2] + 40);
        // Both lines of the tips inside their label.
        INS_Label* tips = list->getLayout()->getMc_tips()->getTxt_detail_0();
        // A newline in the tips means two lines, and the layout check at 640x960 must report no
        // "does not fit" fault for either height.
        ASSERT_NE(std::string::npos, std::string(tips->getString()).find('\n'));
        for (const std::string& fault : uigen::checkLayout(list->getLayout()->getMc_tips(), CCSize(640, 960)))
            EXPECT_EQ(std::string::npos, fault.find("does not fit")) << fault;
        ui()->hide("ui_equip_option");

        // Star-up of hero 2 (union 8, twice): one material owned, the other shown in red.
        ui()->show("ui_heroStar", 11, para(0, false, 2), true);
        HeroStarComponent* star = screen<HeroStarComponent>("ui_heroStar");
        // Hero 6 is added after the screen is up, and updateComponent refreshes it so one material
        // counts as owned while the other stays lacking.
        addHeroes({hero(6, 1071)});
        star->updateComponent();
        draw(frame, "hero_star");
        INS_UIContainer* lacking = star->getLayout()->getMc_material()->getChildContainerByName("mc_eathero_1");
        INS_ImageLabel* red = lacking->getChildImageLabelByName("txt_num_red");
        ASSERT_NE(nullptr, red);
        ASSERT_TRUE(red->isVisible());
        // The lacking material shows its count as "0/1" in the red label, while the plain count
        // label is hidden.
        EXPECT_EQ("0/1", red->getString());
        const unsigned char* glyph = ink(frame, red);
        // The brightest glyph pixel's red must exceed its green by more than 80; the message
        // prints all three channels.
        EXPECT_GT(glyph[0], glyph[1] + 80) << "drawn in red: " << int(glyph[0]) << "," << int(glyph[1]) << ","
                                           << int(glyph[2]);
        EXPECT_FALSE(lacking->getChildImageLabelByName("txt_num")->isVisible());
        ui()->hide("ui_heroStar");

        // Soul-up and develop of hero 5.
        ui()->show("ui_soulup", 0, para(0, false, 5), true);
        HeroSoulupComponent* soulup = screen<HeroSoulupComponent>("ui_soulup");
        draw(frame, "soulup_develop");
        INS_Button* developTab = soulup->getLayout()->getMc_develop()->getBtn_equip();
        INS_Button* soulTab = soulup->getLayout()->getMc_soulup()->getBtn_item();
        const unsigned char* on = at(frame, developTab, CCPoint(10, 10));
        const unsigned char* off = at(frame, soulTab, CCPoint(10, 10));
        // Sums the channel gaps of the two tabs at (10, 10): (200, 180, 60) against (120, 120,
        // 120) gives 80 + 60 + 60 = 200, above 30.
        EXPECT_GT(std::abs(int(on[0]) - int(off[0])) + std::abs(int(on[1]) - int(off[1])) +
                      std::abs(int(on[2]) - int(off[2])),
                  30)
            << "the selected tab looks apart";
        // on points into the frame, which the next draw refills, so the selected colour is copied
        // first.
        const std::vector<unsigned char> developOn(on, on + 3);
        // Tapping mc_soulup makes the soul tab the active one.
        soulup->onTouchEndCompoment(named("mc_soulup"), nullptr, nullptr);
        draw(frame, "soulup_soul");
        const unsigned char* soulOn = at(frame, soulTab, CCPoint(10, 10));
        // The soul tab, once selected, must match the develop tab's selected colour byte for byte.
        EXPECT_EQ(developOn, std::vector<unsigned char>(soulOn, soulOn + 3)) << "the soul tab selected alike";
        INS_Label* cost = soulup->getLayout()->getMc_ui_soulup()->getMc_material()->getMc_money()->getTxt_gold();
        const unsigned char* coins = ink(frame, cost);
        // With only 100 coins the gold cost's ink must have red above green by more than 60.
        EXPECT_GT(coins[0], coins[1] + 60) << "coins short: the cost in red";
    }

};

class GrowthScreensShot960 : public GrowthScreensShot {
protected:
    GrowthScreensShot960() : GrowthScreensShot(960) {}
};
class GrowthScreensShot1136 : public GrowthScreensShot {
protected:
    GrowthScreensShot1136() : GrowthScreensShot(1136) {}
};

// The same steps run at both heights, each in its own process.
TEST_F(GrowthScreensShot960, ListStarUpSoulUp) { drawAll(); }
TEST_F(GrowthScreensShot1136, ListStarUpSoulUp) { drawAll(); }

} // namespace
