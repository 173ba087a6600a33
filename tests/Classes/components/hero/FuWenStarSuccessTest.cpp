// The rune star-up result: the attribute rows before and after, the card's value, the slide
// of the rows and when the screen may be closed, the effects of repeated shows.
#include "HeroFixture.h"

#include "EffectNodes.h"
#include "FuWenRules.h"
#include "FuWenStarSuccessComponent.h"
#include "INS_Label.h"
#include "NodeAnimateActionManager.h"
#include "OthersManager.h"
#include "UI_newitem.h"

using namespace cocos2d;
using namespace zuz1000;
using namespace herotest;

namespace {

// Fixture that shows the rune star-up result screen the way the reply handler does, then reads its
// attribute rows and steps the scene until the screen reports it may be closed.
class FuWenStarSuccessTest : public HeroFixture {
protected:
    void TearDown() override
    {
        // NodeAnimateActionManager is a shared instance whose node list outlives the screen, so it
        // is reset on teardown. Without this, nodes counted in one test would carry into the next
        // test's counts.
        NodeAnimateActionManager::instance()->reset();
        HeroFixture::TearDown();
    }
    // The reply handler's show, after FuWenStarUp stored the star before.
    FuWenStarSuccessComponent* showResult(uint64_t runeId, uint32_t base, uint32_t before, uint32_t after)
    {
        // The rune enters the bag already at its new star, while OthersManager keeps the old star.
        // The screen needs both to show the before and after values.
        msg::iteminfo r = item(runeId, base, fuwenrules::kRuneType);
        r.set_star(after);
        MainCharacter::instance()->add_prop(r);
        // The screen is shown with the rune id in the third para field at z-order 10000. The
        // stored id and star must be set before this show.
        OthersManager::instance()->runeStarUpId = runeId;
        OthersManager::instance()->runeStarUpValue = before;
        ui()->show("ui_fuwenStarSucess", 10000, para(0, false, runeId), true);
        return screen<FuWenStarSuccessComponent>("ui_fuwenStarSucess");
    }
    static INS_UIContainer* row(FuWenStarSuccessComponent* s, int i)
    {
        // Rows are found by name, txt_info_0 to txt_info_3, inside mc_info.
        return s->getLayout()->getMc_info()->getChildContainerByName("txt_info_" + std::to_string(i));
    }
    // The shown rows as "name old new", in order.
    static std::vector<std::string> rows(FuWenStarSuccessComponent* s)
    {
        std::vector<std::string> out;
        // There are four row slots, and hidden ones are skipped. A rune with two attributes
        // therefore yields two strings, and a rune with none yields an empty vector.
        for (int i = 0; i < 4; ++i) {
            INS_UIContainer* r = row(s, i);
            if (r->isVisible())
                out.push_back(std::string(r->getChildLabelByName("txt_name")->getString()) + " " +
                              r->getChildLabelByName("txt_number0")->getString() + " " +
                              r->getChildLabelByName("txt_number1")->getString());
        }
        return out;
    }
    // Frames of 10 ms until the screen may be closed (at most 3 s).
    static int framesUntilClosable(FuWenStarSuccessComponent* s)
    {
        // Closability is checked before each step, so 0 means closable at once. The bound of 300
        // steps of 0.01 s caps the wait at 3 s, and -1 means the screen never became closable
        // within that time.
        for (int frames = 0; frames < 300; ++frames) {
            if (s->isClosable())
                return frames;
            UITestSceneStep();
        }
        return -1;
    }
    // Advances the test scene by one frame of 10 ms.
    static void UITestSceneStep() { kavtest::UITestScene::step(1, 0.01f); }
};

TEST_F(FuWenStarSuccessTest, EachRunesRowsAndTheCardsValue)
{
    // One case per rune base: the star before and after, the rows expected, and the card's attack
    // text.
    struct Case {
        uint32_t base;
        uint32_t before, after;
        std::vector<std::string> rows;
        std::string cardValue; // "" : what the card fill wrote
    };
    const Case cases[] = {
        {7040, 2, 3, {"攻击力 140 160"}, "160"},
        {2103, 0, 1, {"攻击力 20 24"}, "24"},
        {2107, 1, 2, {"攻击力 36 42", "防御力 36 42"}, "42"},
        {2108, 0, 1, {"基础攻击 2.5% 3.0%", "基础防御 3.0% 3.6%"}, ""},
        {7041, 4, 5, {"攻击力 180 200", "防御力 144 160", "基础攻击 4.5% 5.0%", "基础防御 5.4% 6.0%"}, "160"},
        {30098, 0, 1, {}, ""},
    };
    // Ids start at 101 and rise, so each case adds a distinct rune to the bag.
    uint64_t id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        FuWenStarSuccessComponent* s = showResult(++id, c.base, c.before, c.after);
        ASSERT_NE(nullptr, s);
        EXPECT_EQ(c.rows, rows(s));
        INS_Label* attack = s->getLayout()->getMc_hero()->getTxt_attack();
        // Cases with no fixed card value only require that the card text is not 160.
        if (!c.cardValue.empty()) {
            EXPECT_EQ(c.cardValue, attack->getString());
        } else {
            EXPECT_NE(std::string("160"), attack->getString());
        }
        // One animated node is registered per shown row, so the count matches the number of rows.
        EXPECT_EQ(c.rows.size(), NodeAnimateActionManager::instance()->nodes->count());
        // 200 frames of 10 ms is 2 s, which is longer than the slide of four rows (1.2 s). After
        // that the screen is closable and the manager's list is empty again.
        scene->step(200, 0.01f);
        EXPECT_TRUE(s->isClosable());
        EXPECT_EQ(0u, NodeAnimateActionManager::instance()->nodes->count()) << "reset after the run";
        // Hidden so the next case shows the screen afresh.
        ui()->hide("ui_fuwenStarSucess");
    }
}

TEST_F(FuWenStarSuccessTest, ClosableOnceTheLastRowHasArrived)
{
    // The card grows for 0.3 s, row k starts 0.15 s x (k + 1) later and slides 0.3 s: closable
    // 0.75 s after the show with one row, 1.2 s with four, 0.3 s with none. In frames of 1 ms
    // (the engine leaves out the first tick of each action and timer: a few ms later).
    struct Case {
        uint32_t base;
        int notYet, closable; // ms
    };
    // notYet is just short of the computed end and closable just past it. For example, with four
    // rows the last row (k = 3) starts 0.3 + 0.15 x 4 = 0.9 s after the show and arrives at 1.2 s,
    // so the screen is not closable at 1190 ms but is closable at 1205 ms.
    for (const Case& c : {Case{2103, 740, 755}, Case{7041, 1190, 1205}, Case{30098, 290, 305}}) {
        SCOPED_TRACE(c.base);
        // The id 300 + base keeps each case's rune distinct.
        FuWenStarSuccessComponent* s = showResult(300 + c.base, c.base, 0, 1);
        scene->step(c.notYet, 0.001f);
        EXPECT_FALSE(s->isClosable());
        scene->step(c.closable - c.notYet, 0.001f);
        EXPECT_TRUE(s->isClosable());
        ui()->hide("ui_fuwenStarSucess");
    }
}

TEST_F(FuWenStarSuccessTest, TapsBeforeTheRowsArriveAreIgnored)
{
    FuWenStarSuccessComponent* s = showResult(7, 2103, 0, 1);
    // At 0.4 s the single row has not yet arrived (0.75 s), so the tap on mc_touch is ignored.
    scene->step(40, 0.01f);
    tap(s, s->getLayout()->getMc_touch());
    EXPECT_TRUE(shown("ui_fuwenStarSucess"));
    // The further 0.6 s brings the total to 1.0 s, which is past the arrival.
    scene->step(60, 0.01f);
    ASSERT_TRUE(s->isClosable());
    tap(s, named("mc_info"));
    EXPECT_TRUE(shown("ui_fuwenStarSucess")) << "only mc_touch closes";
    tap(s, s->getLayout()->getMc_touch());
    // Closing reveals ui_hero at z-order 0 and clears the screen's rune id and its closable state.
    EXPECT_FALSE(shown("ui_fuwenStarSucess"));
    EXPECT_TRUE(shown("ui_hero"));
    EXPECT_EQ(0, ui()->getUICompomentPtrByName("ui_hero")->getZOrder());
    EXPECT_EQ(0u, s->getRuneId());
    EXPECT_FALSE(s->isClosable());
}

TEST_F(FuWenStarSuccessTest, ASecondShowReplaysWithOneBackgroundAndOneFrontEffect)
{
    // Counts the direct children of a node that satisfy the given predicate.
    auto count = [](CCNode* parent, auto isKind) {
        int n = 0;
        CCObject* child = nullptr;
        CCARRAY_FOREACH(parent->getChildren(), child)
        {
            if (isKind(static_cast<CCNode*>(child)))
                ++n;
        }
        return n;
    };
    FuWenStarSuccessComponent* s = showResult(7, 2103, 0, 1);
    // The background node is kept so the second show can be checked for reusing it rather than
    // making a new one.
    CCNode* back = s->getBackEffect();
    ASSERT_NE(nullptr, back);
    ASSERT_NE(nullptr, s->getFrontEffect());
    scene->step(100, 0.01f);
    ui()->hide("ui_fuwenStarSucess");
    // The same component is shown again with a rune that has two rows.
    showResult(8, 2107, 1, 2);
    // Exactly one front effect and the one original background are in the layout, so repeated
    // shows do not stack effects.
    EXPECT_EQ(back, s->getBackEffect());
    auto fronts = [](CCNode* n) { return dynamic_cast<UpgradeFrontNode*>(n) != nullptr; };
    EXPECT_EQ(1, count(s->getLayout(), fronts));
    EXPECT_EQ(1, count(s->getLayout(), [back](CCNode* n) { return n == back; }));
    EXPECT_FLOAT_EQ(0.2f, s->getLayout()->getMc_hero()->getScale()) << "the card's entrance again";
    EXPECT_EQ(2u, rows(s).size());
    // A positive frame count means the timing started again rather than staying closable from the
    // first show.
    EXPECT_GT(framesUntilClosable(s), 0);
}

TEST_F(FuWenStarSuccessTest, ARuneNotHeldOrWithoutRowShowsNoRowsAndClosesAfterTheCard)
{
    // Base 9999 is held in the bag but gives no rows.
    FuWenStarSuccessComponent* s = showResult(7, 9999, 0, 1);
    EXPECT_TRUE(rows(s).empty());
    EXPECT_GT(framesUntilClosable(s), 0);
    ui()->hide("ui_fuwenStarSucess");
    // Id 4242 was never added to the bag, and no star was stored for it.
    ui()->show("ui_fuwenStarSucess", 10000, para(0, false, 4242), true);
    EXPECT_TRUE(rows(s).empty());
    EXPECT_GT(framesUntilClosable(s), 0);
}

} // namespace
