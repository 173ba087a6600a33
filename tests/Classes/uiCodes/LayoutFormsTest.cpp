// What the generated classes promise beyond the manifest: numbered names are
// one type, members read through the first member's accessors, a hand-written
// subclass of a cell without create(), the decoration libraries and the toast.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "UI_alert.h"
#include "UI_commonUI.h"
#include "UI_fx_cell.h"
#include "UI_fx_order.h"
#include "UI_fx_rows.h"
#include "UI_fx_slots.h"
#include "layout_test_env.h"
#include "log_capture.h"

using namespace cocos2d;
using namespace zuz1000;

static_assert(std::is_same<UI_fx_slots_mc_slot0, UI_fx_slots_mc_slot3>::value, "family members share one class");
static_assert(std::is_same<UI_fx_slots_mc_mark_5, UI_fx_slots_mc_mark_8>::value, "suffix rule names one class");
static_assert(std::is_same<UI_fx_slots_mc_star_0, UI_fx_slots_mc_star_2_0_2>::value, "suffix list names one class");
static_assert(std::is_same<UI_fx_order_mc_stage0, UI_fx_order_mc_stage3>::value, "one class per node kind");
// Stage and bonus nodes get separate classes, which is why the order test below casts by kind.
static_assert(!std::is_same<UI_fx_order_mc_stage0, UI_fx_order_mc_bonus0>::value, "kinds stay apart");
static_assert(std::is_same<UI_fx_rows_hero_info_0, UI_fx_rows_hero_info_2_2>::value, "nested families too");
static_assert(std::is_same<UI_fx_rows_mc_select, UI_fx_rows_mc_select_6>::value, "nested counting names");

namespace {

// A cell class written by hand on a generated layout without create().
class FxCell : public UI_fx_cell {
public:
    // Counts the subclass's own cells, separately from the generated s_createCount.
    static int s_cells;
    // Builds the cell without the generated create(): name it, build its elements, then hand it to
    // the autorelease pool that TearDown pops. Hiding the red point has to come after createUI(),
    // because the members don't exist before it.
    static FxCell* create()
    {
        FxCell* c = new FxCell();
        c->setUIName("FxCell_" + std::to_string(++s_cells));
        c->createUI();
        c->autorelease();
        c->getHero_info_0()->getMc_redpoint()->setVisible(false);
        return c;
    }
};
int FxCell::s_cells = 0;

class LayoutFormsTest : public ::testing::Test {
protected:
    void SetUp() override { kavtest::useLayoutBundles(); }
    void TearDown() override { CCPoolManager::sharedPoolManager()->pop(); }
};

TEST_F(LayoutFormsTest, FamilyMembersReadThroughTheFirstMembersAccessors)
{
    kavtest::WindowSize window(960);
    ASSERT_TRUE(kavtest::markKeys("UI_fx_slots_640x960.xml", 1, 61));
    UI_fx_slots* root = UI_fx_slots::create();
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        INS_UIContainer* byName = root->getChildContainerByName("mc_slot" + std::to_string(k));
        ASSERT_NE(nullptr, byName);
        UI_fx_slots_mc_slot0* slot = static_cast<UI_fx_slots_mc_slot0*>(byName);
        // Checks the real dynamic type, so the static_cast above is a cast to the object's own
        // class.
        EXPECT_TRUE(typeid(*byName) == typeid(UI_fx_slots_mc_slot0));
        ASSERT_NE(nullptr, slot->getLoader_icon());
        // Member k's run starts at 10 + 7k: the loader is its second key.
        EXPECT_EQ(11 + 7 * k, kavtest::keyOf(slot->getLoader_icon()));
        // The container closes its 7-key run: k = 0 takes 16 (run 10 to 16), k = 3 takes 37.
        EXPECT_EQ(16 + 7 * k, kavtest::keyOf(slot));
        EXPECT_EQ("mc_mark", slot->getMc_mark()->getUIName());
    }
    // mc_star_1 is read through the mc_star_0 class.
    UI_fx_slots_mc_star_0* star = static_cast<UI_fx_slots_mc_star_0*>(root->getChildContainerByName("mc_star_1"));
    ASSERT_NE(nullptr, star);
    EXPECT_EQ(45, kavtest::keyOf(star->getStar())); // the second base of the list
    UI_fx_slots::disposeUIAssets();
}

TEST_F(LayoutFormsTest, IrregularOrderKeepsKeysConsecutive)
{
    ASSERT_TRUE(kavtest::markKeys("UI_fx_order.xml", 1, 60));
    UI_fx_order* root = UI_fx_order::create();
    const char* order[] = {"mc_stage0", "mc_bonus0", "mc_stage1", "mc_bonus1", "mc_stage3", "mc_bonus3",
                           "mc_stage2", "mc_bonus2"};
    // Traced through the order below, the nodes' keys are 6, 13, 18, 25, 30, 37, 42 and 49: a
    // stage run is 5 keys and a bonus run is 7.
    int key = 2;
    for (const char* name : order) {
        SCOPED_TRACE(name);
        INS_UIContainer* node = root->getChildContainerByName(name);
        ASSERT_NE(nullptr, node);
        const bool stage = std::string(name).find("stage") != std::string::npos;
        key += stage ? 4 : 6; // leaves and their containers first, the node last
        EXPECT_EQ(key, kavtest::keyOf(node));
        // Moves to the first key of the next node's run, before the next node's 4 or 6 is added.
        key += 1;
        if (stage) {
            UI_fx_order_mc_stage0* s = static_cast<UI_fx_order_mc_stage0*>(node);
            EXPECT_EQ("mc_stagepoint", s->getMc_stagepoint()->getUIName());
            EXPECT_EQ("mc_stagepoint_defaultName_0",
                      s->getMc_stagepoint()->getMc_stagepoint_defaultName_0()->getUIName());
        } else {
            UI_fx_order_mc_bonus0* b = static_cast<UI_fx_order_mc_bonus0*>(node);
            EXPECT_EQ("mc_gravityPoint", b->getMc_gravityPoint()->getUIName());
        }
    }
    // Children draw in creation order: stage 3 before stage 2.
    CCArray* children = root->getChildren();
    int at3 = -1, at2 = -1;
    for (unsigned int i = 0; i < children->count(); ++i) {
        // Reads each child's name through INS_UISprite. The value -1 means the name was not found.
        std::string n = dynamic_cast<INS_UISprite*>(children->objectAtIndex(i))->getUIName();
        if (n == "mc_stage3")
            at3 = (int)i;
        if (n == "mc_stage2")
            at2 = (int)i;
    }
    EXPECT_LT(at3, at2);
    INS_UIAssetsCache::sharedDirector()->removeUIAssets("UI_fx_order.xml");
}

TEST_F(LayoutFormsTest, HandWrittenSubclassBuildsTheCell)
{
    // Read before the two creates so the check below sees any change they make.
    const int before = UI_fx_cell::s_createCount;
    FxCell* a = FxCell::create();
    FxCell* b = FxCell::create();
    EXPECT_EQ(a->getUIName().substr(0, 7), "FxCell_");
    EXPECT_NE(a->getUIName(), b->getUIName());
    EXPECT_EQ(before, UI_fx_cell::s_createCount); // the generated counter is not touched
    ASSERT_NE(nullptr, a->getHero_info_0());
    // Shows that the subclass's create() ran its line after createUI().
    EXPECT_FALSE(a->getHero_info_0()->getMc_redpoint()->isVisible());
    EXPECT_NE(nullptr, a->getHero_info_0()->getTxt_input());
    INS_UIAssetsCache::sharedDirector()->removeUIAssets("UI_fx_cell.xml");
}

TEST_F(LayoutFormsTest, DecorationLibrariesByWindowHeight)
{
    struct Case {
        float height;
        const char* file;
    };
    // The 1024 height falls back to the 1136 library, as the root layouts do.
    for (Case c : {Case{960, "UI_commonUI_960.xml"}, Case{1136, "UI_commonUI_1136.xml"},
                   Case{1024, "UI_commonUI_1136.xml"}}) {
        SCOPED_TRACE(c.height);
        kavtest::WindowSize window(c.height);
        // Each call makes a new piece with no parent: it is not added to any screen.
        INS_UIObject* a = uigen_piece_mc_img_title8();
        INS_UIObject* b = uigen_piece_mc_img_title8();
        ASSERT_TRUE(a && b);
        EXPECT_NE(a, b); // independent copies
        EXPECT_EQ("mc_img_title8", a->getUIName());
        // The piece is tied to the cached assets of the file this height selects.
        EXPECT_EQ(INS_UIAssetsCache::sharedDirector()->getUIAssets(c.file), a->getUIAssets());
        EXPECT_EQ(nullptr, a->getParent());
        EXPECT_EQ(1u, a->getChildren()->count());
    }
    // instence() returns the same object each time it is called.
    EXPECT_EQ(UI_commonUI_960::instence(), UI_commonUI_960::instence());
    INS_UIObject* pair = UI_commonUI_1136::instence()->createmc_img_hero_back3back4();
    EXPECT_EQ(2u, pair->getChildren()->count());
    const std::vector<const uigen::RootInfo*> roots = uigenAllRoots();
    int libraries = 0;
    for (const uigen::RootInfo* r : roots) {
        if (!r->library)
            continue;
        ++libraries;
        // Each library has 24 pieces, the same as the 24 decorations the key-table test lists, and
        // each piece must have at least one child. A null child array counts as zero.
        EXPECT_EQ(24, r->pieceCount) << r->name;
        for (int i = 0; i < r->pieceCount; ++i) {
            INS_UIObject* piece = r->pieces[i].make();
            ASSERT_NE(nullptr, piece) << r->pieces[i].name;
            EXPECT_EQ(r->pieces[i].name, piece->getUIName());
            EXPECT_GT(piece->getChildren() ? piece->getChildren()->count() : 0u, 0u) << r->pieces[i].name;
        }
    }
    // Exactly two roots are libraries: the 960 and 1136 files.
    EXPECT_EQ(2, libraries);
}

TEST_F(LayoutFormsTest, ToastNamesCountUpAndShowTheMessage)
{
    kavtest::LogCapture log;
    // The expected names count from the current value, so toasts made by earlier tests don't
    // matter.
    const int n = UI_alert::s_createCount;
    UI_alert* first = UI_alert::create();
    UI_alert* second = UI_alert::create();
    UI_alert* third = UI_alert::create();
    EXPECT_EQ("UI_alert_" + std::to_string(n + 1), first->getUIName());
    EXPECT_EQ("UI_alert_" + std::to_string(n + 2), second->getUIName());
    EXPECT_EQ("UI_alert_" + std::to_string(n + 3), third->getUIName());
    ASSERT_NE(nullptr, first->getMessage());
    EXPECT_EQ(first->getMessage(), first->getChildLabelByName("message"));
    // The image is added first, so it draws below the label.
    EXPECT_NE(nullptr, dynamic_cast<INS_Image*>(first->getChildAt(0)));
    // Building the toasts must not log any missing asset record.
    EXPECT_EQ(0, kavtest::LogCapture::count("wrong ui assets."));
}

} // namespace
