// Effect scripts stepped with a fixed frame time through the engine's action manager: where a
// screen or widget starts, where it is part way, and that it ends in its place, for both
// window heights.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ComponentEffects.h"
#include "UIObject.h"
#include "ui_test_scene.h"

using namespace cocos2d;
using kavtest::UITestScene;

namespace {

const float kFrame = 1.0f / 60;
const float kHeights[] = {960.0f, 1136.0f};

// Steps the running actions until `seconds` have elapsed inside them (their first frame
// only starts them).
void runFor(float seconds)
{
    // One step is added because the first frame only starts the actions. lround avoids truncation:
    // 0.1 / kFrame comes out near 6, which gives 7 steps.
    UITestScene::step(1 + static_cast<int>(std::lround(seconds / kFrame)));
}

// A factory with one signature for all scripts, so the case tables can hold any script type in a
// std::function. The caller owns the new object and must release it.
template <class T>
UIEffectScript* make()
{
    return new T();
}

struct Placed
{
    float x, y, scale;
};

// The tolerances (1 unit of position, 0.01 of scale) absorb motion that is sampled at whole
// frames, and SCOPED_TRACE labels each failure with its phase.
void expectPlace(const Placed& want, CCNode* node, const char* when)
{
    SCOPED_TRACE(when);
    EXPECT_NEAR(want.x, node->getPositionX(), 1.0f);
    EXPECT_NEAR(want.y, node->getPositionY(), 1.0f);
    EXPECT_NEAR(want.scale, node->getScale(), 0.01f);
}

class EffectScriptTest : public ::testing::Test
{
protected:
    // A screen at the window's centre on a running scene.
    UIObject* addScreen(UITestScene& scene)
    {
        // The screen is autoreleased and kept alive by the scene. With its anchor at its middle,
        // its position is the window centre and scaling grows it about that centre.
        UIObject* screen = new UIObject();
        screen->autorelease();
        CCSize window = CCDirector::sharedDirector()->getWinSize();
        screen->setContentSize(window);
        screen->setAnchorPoint(CCPoint(0.5f, 0.5f));
        screen->setPosition(CCPoint(window.width / 2, window.height / 2));
        scene.scene()->addChild(screen);
        return screen;
    }
    // A layout element at (10, 20), anchored at (0, 0), 200 x 100.
    CCNode* addWidget(UITestScene& scene)
    {
        // With anchor (0, 0), the position is the lower-left corner, and every widget case is
        // measured from (10, 20).
        CCNode* widget = CCNode::create();
        widget->setAnchorPoint(CCPoint(0, 0));
        widget->setContentSize(CCSize(200, 100));
        widget->setPosition(CCPoint(10, 20));
        scene.scene()->addChild(widget);
        return widget;
    }
};

// Screen motions: start (offset from the centre, scale), a point part way, and the end.
struct ScreenCase
{
    const char* script;
    std::function<UIEffectScript*()> make;
    bool show;
    // Offsets from the centre as (x, y + heightFactor x window height).
    float startX, startY, startHeightFactor, startScale;
    // Checked after midTime seconds of running; the end values after endTime seconds in total.
    float midTime, midX, midY, midHeightFactor, midScale;
    float endTime, endX, endY, endHeightFactor, endScale;
};

// Worked case, StarGift show at height 960: it starts at (0, 105) with scale 0.1. After 0.05 s of
// a 0.15 s move it is a third of the way to the centre (320, 480): x = 320 − 640/3 ≈ 106.7, y =
// 480 + 70 − 320 = 230, scale 0.4.
TEST_F(EffectScriptTest, ScreenMotionsStartMoveAndEndWhereDescribed)
{
    // StarGift: the grow point (0, 105) relative to the centre (W/2, H/2).
    const ScreenCase cases[] = {
        {"Shop show", make<ShopComponentEffect>, true, 0, 0, 1, 1, 0.1f, 0, 100, 0, 1, 0.7f, 0, 0, 0, 1},
        {"Social show", make<SocialComponentEffect>, true, 0, 0, 1, 1, 0.1f, 0, 100, 0, 1, 0.7f, 0, 0, 0, 1},
        {"Others show", make<OthersComponentEffect>, true, 0, 0, 1, 1, 0.1f, 0, 100, 0, 1, 0.7f, 0, 0, 0, 1},
        {"Mail show", make<MailComponentEffect>, true, 0, 0, 1, 1, 0.1f, 0, 100, 0, 1, 0.7f, 0, 0, 0, 1},
        {"Communication show", make<CommunicationComponentEffect>, true, 0, 445, 0, 1, 0.1f, 0, 100, 0, 1, 0.3f, 0, 0,
         0, 1},
        {"Communication hide", make<CommunicationComponentEffect>, false, 0, 0, 0, 1, 0.05f, 0, 222.5f, 0, 1, 0.1f, 0,
         445, 0, 1},
        {"CommonSmall show", make<CommonSmallComponentEffect>, true, 0, 0, 0, 0.6f, 0.05f, 0, 0, 0, 0.8f, 0.1f, 0, 0, 0,
         1},
        {"CommonSmall hide", make<CommonSmallComponentEffect>, false, 0, 0, 0, 1, 0.05f, 0, 0, 0, 0.7f, 0.15f, 0, 0,
         0, 0.1f},
        {"CommonEase show", make<CommonEaseComponentEffect>, true, 0, 0, 0, 0.6f, 0, 0, 0, 0, 0.6f, 0.5f, 0, 0, 0, 1},
        {"CommonEase hide", make<CommonEaseComponentEffect>, false, 0, 0, 0, 1, 0.05f, 0, 0, 0, 0.7f, 0.15f, 0, 0, 0,
         0.1f},
        {"StarGift show", make<StarGiftComponentEffect>, true, -320, 105, -0.5f, 0.1f, 0.05f, -640.0f / 3, 70,
         -1.0f / 3, 0.4f, 0.15f, 0, 0, 0, 1},
        {"StarGift hide", make<StarGiftComponentEffect>, false, 0, 0, 0, 1, 0.05f, -320.0f / 3, 35, -1.0f / 6, 0.7f,
         0.15f, -320, 105, -0.5f, 0.1f},
    };
    for (float height : kHeights)
    {
        for (const ScreenCase& c : cases)
        {
            SCOPED_TRACE(std::string(c.script) + " at height " + std::to_string(static_cast<int>(height)));
            // A fresh scene for each case, so nothing carries over from one case to the next.
            UITestScene scene(height);
            UIObject* screen = addScreen(scene);
            // The centre x is fixed at 320 and only the y follows the window height.
            const float cx = 320, cy = height / 2;
            // The deleter calls release, so the script is released even when an ASSERT below ends
            // the case early.
            std::unique_ptr<UIEffectScript, void (*)(UIEffectScript*)> script(c.make(),
                                                                              [](UIEffectScript* s) { s->release(); });
            // An out-parameter that starts null; a script that builds nothing leaves it null, and
            // the assert then stops the case.
            CCSequence* sequence = nullptr;
            if (c.show)
                script->playShowUIEffect(screen, sequence);
            else
                script->playHideUIEffect(screen, sequence);
            ASSERT_NE(nullptr, sequence);
            // This is checked before runAction, so playing the effect must itself set the starting
            // place and scale.
            expectPlace({cx + c.startX, cy + c.startY + c.startHeightFactor * height, c.startScale}, screen, "start");
            screen->runAction(sequence);
            runFor(c.midTime);
            expectPlace({cx + c.midX, cy + c.midY + c.midHeightFactor * height, c.midScale}, screen, "part way");
            runFor(c.endTime - c.midTime);
            expectPlace({cx + c.endX, cy + c.endY + c.endHeightFactor * height, c.endScale}, screen, "end");
        }
    }
}

// These scripts give no sequence for either show or hide. Shop, Social, Others and Mail give one
// for show, as tested above, but none for hide. At the end the screen must still have the centre
// and scale that addScreen gave it.
TEST_F(EffectScriptTest, ScriptsWithoutScreenMotionsGiveNoSequence)
{
    UITestScene scene;
    UIObject* screen = addScreen(scene);
    const std::function<UIEffectScript*()> none[] = {
        make<LoginComponentEffect>, make<HeroComponentEffect>,       make<UpgradeComponentEffect>,
        make<FuBenComponentEffect>, make<RoleLevelupComponentEffect>, make<ChargeBenifitComponentEffect>,
        make<StarInfoComponentEffect>};
    for (const auto& factory : none)
    {
        UIEffectScript* script = factory();
        CCSequence* sequence = nullptr;
        // Both calls write into the same variable, so a sequence from either one fails the check.
        script->playShowUIEffect(screen, sequence);
        script->playHideUIEffect(screen, sequence);
        EXPECT_EQ(nullptr, sequence);
        script->release();
    }
    const std::function<UIEffectScript*()> noHide[] = {make<ShopComponentEffect>, make<SocialComponentEffect>,
                                                       make<OthersComponentEffect>, make<MailComponentEffect>};
    for (const auto& factory : noHide)
    {
        UIEffectScript* script = factory();
        CCSequence* sequence = nullptr;
        script->playHideUIEffect(screen, sequence);
        EXPECT_EQ(nullptr, sequence) << "these screens vanish at once";
        script->release();
    }
    EXPECT_FLOAT_EQ(480, screen->getPositionY());
    EXPECT_FLOAT_EQ(1, screen->getScale());
}

// Widget arrivals: the start offset, a point part way, and the end in place.
struct WidgetCase
{
    std::function<UIEffectScript*()> make;
    std::string widget;
    float startX, startY, startHeightFactor;
    float midTime, midX, midY;
    float endTime;
};

TEST_F(EffectScriptTest, WidgetsSlideInFromTheirStartOffsetsAndEndInPlace)
{
    // Widget offsets are measured from (10, 20). The Login logo comes in from the left and the
    // other Login fields from the right, each halfway there after 0.05 s of a 0.1 s move.
    std::vector<WidgetCase> cases = {
        {make<LoginComponentEffect>, "mc_logo", -640, 0, 0, 0.05f, -320, 0, 0.1f},
        {make<LoginComponentEffect>, "mc_txtback", 640, 0, 0, 0.05f, 320, 0, 0.1f},
        {make<LoginComponentEffect>, "mc_name", 640, 0, 0, 0.05f, 320, 0, 0.1f},
        {make<LoginComponentEffect>, "mc_zone", 640, 0, 0, 0.05f, 320, 0, 0.1f},
        {make<ChargeBenifitComponentEffect>, "mc_vip", 640, 0, 0, 0.1f, 100, 0, 0.7f},
        {make<UpgradeComponentEffect>, "mc_mainhero", -200, 0, 0, 0.05f, -400.0f / 3, 0, 0.15f},
        {make<UpgradeComponentEffect>, "mc_showhero", 200, 0, 0, 0.05f, 400.0f / 3, 0, 0.15f},
    };
    // Stage cells drop from (height - 200) above and are 100 above after 0.2 s.
    for (int i = 0; i <= 4; ++i)
        cases.push_back({make<FuBenComponentEffect>, "fuben_cell_" + std::to_string(i), 0, -200, 1, 0.2f, 0, 100, 0.8f});
    // At height 960 a stage cell starts at y = 20 − 200 + 960 = 780 and is at 120 after 0.2 s.
    // Heroes come from −150; weapons 0 to 2 come from the left and 3 to 5 from the right.
    for (int i = 0; i <= 5; ++i)
    {
        cases.push_back({make<HeroComponentEffect>, "mc_hero_" + std::to_string(i), -150, 0, 0, 0.05f, -75, 0, 0.1f});
        float side = i < 3 ? -150.0f : 150.0f;
        cases.push_back(
            {make<HeroComponentEffect>, "mc_wepon" + std::to_string(i), side, 0, 0, 0.05f, side / 2, 0, 0.1f});
    }

    for (float height : kHeights)
    {
        for (const WidgetCase& c : cases)
        {
            SCOPED_TRACE(c.widget + " at height " + std::to_string(static_cast<int>(height)));
            UITestScene scene(height);
            CCNode* widget = addWidget(scene);
            UIEffectScript* script = c.make();
            CCSequence* sequence = nullptr;
            script->playUIEffect(c.widget, widget, sequence);
            // The script is released before its sequence runs.
            script->release();
            ASSERT_NE(nullptr, sequence);
            // Only the starting offset has a height factor; midway and end points are fixed, and
            // the scale stays 1 because widget arrivals only move.
            expectPlace({10 + c.startX, 20 + c.startY + c.startHeightFactor * height, 1}, widget, "start");
            widget->runAction(sequence);
            runFor(c.midTime);
            expectPlace({10 + c.midX, 20 + c.midY, 1}, widget, "part way");
            runFor(c.endTime - c.midTime);
            expectPlace({10, 20, 1}, widget, "end");
        }
    }
}

// Each name is close to a real one but not equal: a trailing space, other letter case, an index
// past the range, or a name that belongs to a different script. None of the four entry points may
// build a sequence or move the widget.
TEST_F(EffectScriptTest, NamesAreMatchedExactly)
{
    UITestScene scene;
    CCNode* widget = addWidget(scene);
    const std::pair<std::function<UIEffectScript*()>, const char*> misses[] = {
        {make<HeroComponentEffect>, "mc_hero_6"},     {make<HeroComponentEffect>, "mc_wepon6"},
        {make<HeroComponentEffect>, "MC_HERO_0"},     {make<FuBenComponentEffect>, "fuben_cell_5"},
        {make<LoginComponentEffect>, "mc_logo "},     {make<StarInfoComponentEffect>, "mc_info"},
        {make<RoleLevelupComponentEffect>, "mc_starinfo"}, {make<ShopComponentEffect>, "mc_logo"},
        {make<CommonSmallComponentEffect>, "mc_vip"},
    };
    for (const auto& miss : misses)
    {
        SCOPED_TRACE(miss.second);
        UIEffectScript* script = miss.first();
        CCSequence* sequence = nullptr;
        script->playUIEffect(miss.second, widget, sequence);
        script->prePlayUIEffect(miss.second, widget);
        script->playTouchBeganUIEffect(miss.second, widget, nullptr, sequence);
        script->playTouchEndedUIEffect(miss.second, widget, nullptr, sequence);
        script->release();
        EXPECT_EQ(nullptr, sequence);
        expectPlace({10, 20, 1}, widget, "untouched");
    }
}

// The pop moves the anchor to the centre and shifts the position by half the size, (10 + 100, 20 +
// 50) = (110, 70), so the widget stays where it was. It then grows from 0.6 to full size in 0.5 s.
TEST_F(EffectScriptTest, CentredPopKeepsTheWidgetInPlaceAndGrowsFromSixTenths)
{
    const std::function<UIEffectScript*()> scripts[] = {make<StarInfoComponentEffect>, make<RoleLevelupComponentEffect>};
    const char* names[] = {"mc_starinfo", "mc_info"};
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(names[i]);
        UITestScene scene;
        CCNode* widget = addWidget(scene);
        UIEffectScript* script = scripts[i]();
        CCSequence* sequence = nullptr;
        script->playUIEffect(names[i], widget, sequence);
        ASSERT_NE(nullptr, sequence);
        EXPECT_FLOAT_EQ(0.5f, widget->getAnchorPoint().x);
        EXPECT_FLOAT_EQ(0.5f, widget->getAnchorPoint().y);
        expectPlace({110, 70, 0.6f}, widget, "re-anchored at its centre");
        widget->runAction(sequence);
        runFor(0.5f);
        expectPlace({110, 70, 1.0f}, widget, "end");

        // Already centred: not moved again.
        sequence = nullptr;
        // The anchor is already centred, so the position stays (110, 70) and does not move another
        // half size; only the scale goes back to 0.6.
        script->playUIEffect(names[i], widget, sequence);
        expectPlace({110, 70, 0.6f}, widget, "second pop");
        script->release();
    }
}

} // namespace
