// A generated sample screen drawn offscreen: its widgets show where the layout
// puts them. Skips when no GL ES 2 context can be made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "CCEGLView.h"
#include "UILayoutRender.h"
#include "UI_fuben_cell.h"
#include "UI_gang_home_cell.h"
#include "UI_fx_slots.h"
#include "UI_hero.h"
#include "UI_shop_random.h"
#include "UI_towermap.h"
#include "UI_towerstatebonus.h"
#include "UI_vip.h"
#include "UI_visiting.h"
#include "layout_test_env.h"

using namespace cocos2d;
using namespace zuz1000;

namespace {

// Each test renders into frame through one shared offscreen view, then reads pixels back with
// at().
class LayoutPixelTest : public ::testing::Test {
protected:
    static CCEGLView* view()
    {
        // The view is made once at 640x1136 and kept for all tests; when no GL ES 2 context can be
        // made it stays null and every test is skipped.
        static CCEGLView* v = CCEGLView::create(640, 1136, "layout pixel test");
        return v;
    }
    void SetUp() override
    {
        if (!view())
            GTEST_SKIP() << "no GL ES 2 context";
        kavtest::useLayoutBundles();
    }
    void TearDown() override { CCPoolManager::sharedPoolManager()->pop(); }

    // Frame rows are stored top row first, so y is flipped. For example, in a 640x960 frame the
    // point (0,0) reads bytes from ((959*640)+0)*4, the start of the last row.
    const unsigned char* at(float x, float y)
    {
        // Fractional coordinates are truncated, and there is no bounds check, so callers keep x
        // and y inside the frame.
        const int px = static_cast<int>(x), py = static_cast<int>(y);
        return &frame[((size_t)(h - 1 - py) * w + px) * 4];
    }
    // Lower-left corner of a node in the frame.
    static CCPoint corner(CCNode* node) { return node->convertToWorldSpace(CCPoint(0, 0)); }

    // RGBA bytes, four per pixel, filled by renderFrame, which also sets w and h.
    std::vector<unsigned char> frame;
    int w = 0, h = 0;
};

// Only the first three bytes are compared, so alpha is ignored. Each channel may differ by up to
// tolerance.
void expectColour(const unsigned char* p, int r, int g, int b, int tolerance = 8)
{
    EXPECT_NEAR(p[0], r, tolerance);
    EXPECT_NEAR(p[1], g, tolerance);
    EXPECT_NEAR(p[2], b, tolerance);
}

TEST_F(LayoutPixelTest, SampleScreenDrawsItsWidgetsWhereTheLayoutPutsThem)
{
    // The same layout is checked in the shorter and the taller window.
    for (float height : {960.0f, 1136.0f}) {
        SCOPED_TRACE(height);
        kavtest::WindowSize window(height);
        UI_fx_slots* root = UI_fx_slots::create();
        ASSERT_TRUE(uigen::renderFrame(root, frame, w, h));
        // The frame is 640 wide at both heights; only its height follows the window.
        ASSERT_EQ(640, w);

        // The decoration panel (fill 2E3A4E) near its lower-left corner.
        CCNode* panel = root->getChildAt(0);
        ASSERT_NE(nullptr, panel);
        const CCPoint p = corner(panel);
        // The panel's lower-left corner lies in the upper half of the window: at 960 it sits above
        // y 480.
        EXPECT_GT(p.y, height / 2); // screens flow from the top
        // The sample is taken 40 pixels inside the corner so it lands on the fill rather than on
        // an edge.
        expectColour(at(p.x + 40, p.y + 40), 0x2E, 0x3A, 0x4E);

        // The close button's body (A02020, lit in its upper half) at its lower middle.
        INS_Button* close = root->getBtn_close();
        ASSERT_NE(nullptr, close);
        // A point 10 up from the bottom is in the button's unlit lower half, where the plain body
        // colour shows.
        const CCPoint c = close->convertToWorldSpace(CCPoint(close->getContentSize().width / 2, 10));
        expectColour(at(c.x, c.y), 0xA0, 0x20, 0x20);

        // The title label puts white ink inside its box.
        INS_Label* title = root->getTxt_title();
        const CCPoint t = corner(title);
        // A pixel counts as ink when its red byte is above 200. More than 20 such pixels must
        // appear in the 60x30 area from the label's corner.
        int ink = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 60; ++x)
                ink += at(t.x + x, t.y + y)[0] > 200;
        EXPECT_GT(ink, 20);

        // Nothing is drawn below the flowed content at the bottom right.
        expectColour(at(630, 4), 0, 0, 0, 0);
        UI_fx_slots::disposeUIAssets();
    }
}

// A few of the screens' sample layouts drawn whole: a known widget of each shows its
// sample colour where the layout puts it.
TEST_F(LayoutPixelTest, ScreenLayoutsDrawTheirWidgets)
{
    // Each case names a root to build, a path to one widget in it, and a point in that widget's
    // own space with the colour expected there.
    struct Case {
        const char* what;
        float height;
        std::function<CCNode*()> make;             // the root
        std::function<CCNode*(CCNode*)> widget;    // the widget looked at
        CCPoint local;                             // where in the widget
        int r, g, b;
    };
    const Case cases[] = {
        {"hero screen's equipment button", 1136, [] { return UI_hero::create(); },
         [](CCNode* n) { return static_cast<UI_hero*>(n)->getBtn_equip(); }, CCPoint(75, 8), 0x2C, 0x9C, 0x48},
        {"hero screen's rune lock", 960, [] { return UI_hero::create(); },
         [](CCNode* n) {
             return static_cast<UI_hero*>(n)->getMc_fuwenbar()->getMc_fuwen2()->getMc_lockimg()->getChildAt(0);
         },
         CCPoint(24, 8), 0x60, 0x60, 0x60},
        {"floor map's third stage", 960, [] { return UI_towermap::create(); },
         [](CCNode* n) {
             // The container is looked up by its name mc_stage2 and read through the mc_stage0
             // type to reach its stage point.
             auto* stage = static_cast<UI_towermap_mc_stage0*>(
                 static_cast<UI_towermap*>(n)->getChildContainerByName("mc_stage2"));
             return stage->getMc_stagepoint()->getMc_stagepoint_defaultName_0();
         },
         CCPoint(36, 10), 0x40, 0x60, 0xA0},
        {"stage row's second star", 960, [] { return UI_fuben_cell::create(); },
         [](CCNode* n) {
             // The second star group is looked up by name, mc_stargroup_1, and cast to the group
             // type to reach its star.
             auto* group = static_cast<UI_fuben_cell_mc_stargroup_0*>(
                 static_cast<UI_fuben_cell*>(n)->getMc_fuben()->getMc_starbar()->getChildContainerByName(
                     "mc_stargroup_1"));
             return group->getMc_star();
         },
         CCPoint(20, 20), 0xFF, 0xD0, 0x40},
        {"bonus offer's image frame", 1136, [] { return UI_towerstatebonus::create(); },
         [](CCNode* n) { return static_cast<UI_towerstatebonus*>(n)->getMc_chara()->getChildContainerByName("mc_state1"); },
         CCPoint(2, 150), 0xE0, 0xD0, 0xA0},
        {"draw shop's ten-diamond draw", 1136, [] { return UI_shop_random::create(); },
         [](CCNode* n) {
             return static_cast<UI_shop_random*>(n)->getMc_page_random()->getMc_goldrandom()->getMc_random_stonebuy10()
                 ->getChildAt(0);
         },
         CCPoint(75, 8), 0x2C, 0x9C, 0x48},
        {"guild map's sixth house's button", 960, [] { return UI_gang_home_cell::create(); },
         [](CCNode* n) {
             return static_cast<UI_gang_home_cell*>(n)->getChildContainerByName("mc_home6")->getChildButtonByName(
                 "btn_home");
         },
         CCPoint(20, 20), 0x2C, 0x6C, 0xC8},
        {"VIP progress bar", 1136, [] { return UI_vip::create(); },
         [](CCNode* n) { return static_cast<UI_vip*>(n)->getMc_moneybar()->getMc_bar()->getChildAt(0); },
         CCPoint(20, 10), 0x30, 0xA0, 0x40},
        {"visit screen's close button", 960, [] { return UI_visiting::create(); },
         [](CCNode* n) { return static_cast<UI_visiting*>(n)->getChildButtonByName("btn_close"); },
         CCPoint(28, 10), 0xA0, 0x20, 0x20},
    };
    // Each case sets its own window height before building, so the layout flows for that height.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kavtest::WindowSize window(c.height);
        CCNode* root = c.make();
        ASSERT_NE(nullptr, root);
        ASSERT_TRUE(uigen::renderFrame(root, frame, w, h));
        CCNode* widget = c.widget(root);
        ASSERT_NE(nullptr, widget);
        const CCPoint p = widget->convertToWorldSpace(c.local);
        // This check keeps the converted point inside the frame before at() reads it.
        ASSERT_TRUE(p.x >= 0 && p.y >= 0 && p.x < w && p.y < h) << p.x << "," << p.y;
        // A wider tolerance of 24 is used here than the default of 8.
        expectColour(at(p.x, p.y), c.r, c.g, c.b, 24);
        // Popping the pool after each case releases that case's autoreleased nodes before the next
        // root is built.
        CCPoolManager::sharedPoolManager()->pop();
    }
}

} // namespace
