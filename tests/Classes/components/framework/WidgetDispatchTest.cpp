// Touches through the real dispatcher into a screen's widget tree: which widgets get their
// hooks and clicks, what a screen takes, tables and scroll views, the effect passes over the
// widgets, and image loaders on hide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ComponentEffects.h"
#include "INS_UIWidgets.h"
#include "UICompomentCreater.h"
#include "UIManager.h"
#include "fake_screens.h"
#include "ui_test_scene.h"

using namespace cocos2d;
using namespace cocos2d::extension;
using namespace zuz1000;
using kavtest::FakeScreen;
using kavtest::FakeScreenHooks;
using kavtest::LoggingScreen;
using kavtest::UITestScene;

namespace {

// KAV_TEST_FIXTURES comes from the build and points at the test data directory.
const std::string kFixtures = std::string(KAV_TEST_FIXTURES) + "/ui";

// Logs every widget hook as "<screen>:<hook> <widget>".
template <class Base>
class WidgetLogging : public LoggingScreen<Base>
{
public:
    // Overriding one overload hides the base's others of the same name; the using-declarations
    // below keep LoggingScreen's other versions of these hooks callable.
    void onTouchBeginCompoment(INS_UISprite* w, CCTouch*, CCEvent*) override { note("began", w); }
    void onTouchEndCompoment(INS_UISprite* w, CCTouch*, CCEvent*) override { note("ended", w); }
    void onTouchMovedCompoment(INS_UISprite* w, CCTouch*, CCEvent*) override { note("moved", w); }
    void onTouchCancelledCompoment(INS_UISprite* w, CCTouch*, CCEvent*) override { note("cancelled", w); }
    void onClick(INS_UISprite* w, CCTouch*, CCEvent*) override { note("click", w); }
    using LoggingScreen<Base>::onTouchBeginCompoment;
    using LoggingScreen<Base>::onTouchEndCompoment;
    using LoggingScreen<Base>::onTouchMovedCompoment;
    using LoggingScreen<Base>::onTouchCancelledCompoment;

private:
    // FakeScreenHooks::record prefixes the screen's name, giving entries such as "ui_hero:began
    // btn_ok".
    void note(const char* hook, INS_UISprite* w) { FakeScreenHooks::record(this, std::string(hook) + " " + w->getUIName()); }
};

class WidgetScreen : public WidgetLogging<UICompoment>
{
};

// With anchor 0,0 the given x,y is the lower-left corner, so the widget covers x..x+width by
// y..y+height in its parent's space.
template <class W>
W* place(W* widget, CCNode* parent, const char* name, float x, float y, float width, float height)
{
    widget->setUIName(name);
    widget->setAnchorPoint(CCPoint(0, 0));
    widget->setContentSize(CCSize(width, height));
    widget->setPosition(CCPoint(x, y));
    parent->addChild(widget);
    return widget;
}

INS_Button* button(CCNode* parent, const char* name, float x, float y)
{
    // The preferred size is set before place so the button's own sizing agrees with the 100x50
    // content size.
    INS_Button* b = INS_Button::create();
    b->setPreferredSize(CCSize(100, 50));
    return place(b, parent, name, x, y, 100, 50);
}

class WidgetDispatchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FakeScreenHooks::reset();
        UICompomentCreater::registerScreen<WidgetScreen>("ui_hero");
        UICompomentCreater::registerScreen<WidgetScreen>("ui_login");
        // "ui_mainUI" is a plain fake shown beneath, so its log entries show when a touch falls
        // through.
        UICompomentCreater::registerScreen<FakeScreen>("ui_mainUI");
    }
    void TearDown() override
    {
        FakeScreenHooks::reset();
        UICompomentCreater::clearCreators();
    }
    // The shown screen; its node space is the window's.
    UICompoment* showHero()
    {
        manager->show("ui_mainUI", 0, nullptr, false);
        // The hero screen goes in at 1, above the main screen at 0; the log is cleared so each
        // test sees only its own touches.
        manager->show("ui_hero", 1, nullptr, false);
        UICompoment* hero = manager->getUICompomentPtrByName("ui_hero");
        FakeScreenHooks::log().clear();
        return hero;
    }

    UITestScene scene;
    UIManager* manager = UIManager::sharedDirector();
};

TEST_F(WidgetDispatchTest, ButtonThenEveryEnclosingTouchableContainerGetsTheHooksAndClicks)
{
    UICompoment* hero = showHero();
    INS_UIContainer* root = place(INS_UIContainer::create(), hero, "root", 0, 0, 640, 960);
    INS_UIContainer* panel = place(INS_UIContainer::create(), root, "mc_panel", 100, 100, 300, 300);
    // The button sits at 110..210 by 110..160 in window space (100 + 10), so a tap at 150,130
    // lands on it.
    button(panel, "btn_ok", 10, 10);
    scene.tap(150, 130);
    // The screen hook comes first, then the widgets from the button outward to the root; on
    // release each widget gets its ended hook and then its click. No ui_mainUI entry appears.
    EXPECT_EQ((std::vector<std::string>{"ui_hero:began", "ui_hero:began btn_ok", "ui_hero:began mc_panel",
                                        "ui_hero:began root", "ui_hero:ended", "ui_hero:ended btn_ok",
                                        "ui_hero:click btn_ok", "ui_hero:ended mc_panel", "ui_hero:click mc_panel",
                                        "ui_hero:ended root", "ui_hero:click root"}),
              FakeScreenHooks::log())
        << "taken by the screen: the screen beneath hears nothing";
}

TEST_F(WidgetDispatchTest, AButtonInAnUntouchableContainerLeavesTheTouchUntaken)
{
    UICompoment* hero = showHero();
    INS_UIContainer* panel = place(INS_UIContainer::create(), hero, "mc_panel", 100, 100, 300, 300);
    panel->setTouchable(false);
    button(panel, "btn_ok", 10, 10);
    place(INS_UIContainer::create(), hero, "mc_under", 0, 0, 640, 960);
    // At z 1 the panel is in front of mc_under, which stays at 0, so the panel's button is tried
    // first.
    hero->reorderChild(panel, 1);
    scene.press(150, 130);
    // The button hears began but, inside the untouchable panel, does not take the touch; mc_under
    // is never tried and the touch falls through to ui_mainUI.
    EXPECT_EQ((std::vector<std::string>{"ui_hero:began", "ui_hero:began btn_ok", "ui_mainUI:began"}),
              FakeScreenHooks::log())
        << "the siblings beside the container are not tried, the screen beneath is";
}

TEST_F(WidgetDispatchTest, ClickNeedsTheBeganOnTheSameWidgetSinceTheLastRelease)
{
    UICompoment* hero = showHero();
    button(hero, "btn_a", 0, 0);
    button(hero, "btn_b", 300, 0);
    // Out and back in before the release: still a click.
    scene.press(50, 25);
    scene.move(500, 500);
    scene.move(50, 25);
    // Moving out to 500,500 and back before releasing still gives one click on btn_a.
    scene.release(50, 25);
    EXPECT_EQ(1, std::count(FakeScreenHooks::log().begin(), FakeScreenHooks::log().end(), "ui_hero:click btn_a"));

    // Began on A, released on B: B gets its ended hooks only, A nothing.
    FakeScreenHooks::log().clear();
    scene.press(50, 25);
    scene.move(350, 25);
    // btn_a covers 0..100 and btn_b 300..400, so the release lands on B. B gets moved and ended
    // but no click, and A gets no ended.
    scene.release(350, 25);
    EXPECT_EQ((std::vector<std::string>{"ui_hero:began", "ui_hero:began btn_a", "ui_hero:moved",
                                        "ui_hero:moved btn_b", "ui_hero:ended", "ui_hero:ended btn_b"}),
              FakeScreenHooks::log());
}

TEST_F(WidgetDispatchTest, DisabledButtonsLabelsAndImagesNeverTakeATouch)
{
    UICompoment* hero = showHero();
    INS_Button* off = button(hero, "btn_off", 0, 0);
    off->setEnabled(false);
    place(INS_Label::create(), hero, "txt_name", 0, 0, 100, 50);
    place(INS_UILoader::createWithSize(100, 50), hero, "loader_icon", 0, 0, 100, 50);
    INS_ControlButton* area = INS_ControlButton::createWithSize(100, 50);
    // The touch area sits at 200..300, clear of the other widgets, which all cover 0..100.
    place(area, hero, "mc_touch", 200, 0, 100, 50);
    scene.press(50, 25);
    // The disabled button, the label and the loader all sit under 50,25, yet the touch falls
    // through to ui_mainUI.
    EXPECT_EQ((std::vector<std::string>{"ui_hero:began", "ui_mainUI:began"}), FakeScreenHooks::log());
    FakeScreenHooks::log().clear();
    // The release at 250,25 lands on the touch area, which takes it although it draws nothing.
    scene.release(250, 25);
    EXPECT_EQ((std::vector<std::string>{"ui_hero:ended", "ui_hero:ended mc_touch"}), FakeScreenHooks::log())
        << "an invisible touch area takes it";
}

TEST_F(WidgetDispatchTest, HiddenWidgetsAndListCellsAreSkipped)
{
    UICompoment* hero = showHero();
    INS_Button* hidden = button(hero, "btn_hidden", 0, 0);
    hidden->setVisible(false);
    INS_TableViewCell* cell = INS_TableViewCell::create();
    hero->addChild(cell);
    button(cell, "btn_in_cell", 0, 0);
    scene.press(50, 25);
    // Both buttons sit under the press, but an invisible widget and widgets inside a table cell
    // are passed over.
    EXPECT_EQ((std::vector<std::string>{"ui_hero:began", "ui_mainUI:began"}), FakeScreenHooks::log());
}

TEST_F(WidgetDispatchTest, HitTestUsesTheUnscaledSizeFromTheScaledOrigin)
{
    UICompoment* hero = showHero();
    INS_Button* big = button(hero, "btn_big", 100, 100);
    big->setScale(2.0f);
    CCTouch touch;
    auto at = [&touch](float x, float y) {
        // Touches carry view coordinates, so the point is converted from node space before being
        // stored.
        CCPoint view = CCDirector::sharedDirector()->convertToUI(CCPoint(x, y));
        touch.setTouchInfo(1, view.x, view.y);
        return &touch;
    };
    EXPECT_TRUE(hero->isTouchInNodeside(big, at(150, 120)));
    // Scale 2 keeps the origin at 100,100 because the anchor is 0,0, but the tested box is the
    // unscaled 100..200: 150 hits and 250 misses although it lies in the scaled 100..300.
    EXPECT_FALSE(hero->isTouchInNodeside(big, at(250, 120))) << "inside the scaled box only";
    big->setScale(0.0f);
    // At scale 0 even the origin point misses.
    EXPECT_FALSE(hero->isTouchInNodeside(big, at(100, 100)));
}

// A list screen whose rows hold a container with one button.
class RowList : public WidgetLogging<UITableViewComponent>
{
public:
    unsigned int numberOfCellsInTableView(CCTableView*) override { return 3; }
    CCSize cellSizeForTable(CCTableView*) override { return CCSize(300, 100); }
    CCTableViewCell* createCellAt(CCTableView*, unsigned int) override
    {
        INS_TableViewCell* cell = INS_TableViewCell::create();
        INS_UIContainer* row = place(INS_UIContainer::create(), cell, "mc_row", 0, 0, 300, 100);
        button(row, "btn_get", 200, 25);
        return cell;
    }
    void updateCellAt(CCTableViewCell*, unsigned int index, int flag) override
    {
        // Packs each call as index*100 + flag, so row 2 redrawn with flag 7 reads 207.
        updates.push_back(index * 100 + flag);
    }
    std::vector<unsigned int> updates;
};

TEST_F(WidgetDispatchTest, TableRowsAnswerTapsByElementAndReleasesOutsideEndTheGesture)
{
    // "ui_mail" is a list row, so a table-view screen is accepted for it.
    UICompomentCreater::registerScreen<RowList>("ui_mail");
    manager->show("ui_mail", 0, nullptr, false);
    UITestScene::step(60); // lands from its drop
    RowList* list = static_cast<RowList*>(manager->getUICompomentPtrByName("ui_mail"));
    // A 300x300 table holds the three 100-high rows, so all of them have cells at once.
    INS_TableView* table = INS_TableView::create(list, CCSize(300, 300));
    table->setDelegate(list);
    place(table, list, "list", 0, 0, 300, 300);
    list->updates.clear();
    // reloadData fills every row once; earlier fills are cleared first so the count is exact.
    table->reloadData();
    ASSERT_EQ(3u, list->updates.size());

    // The row's button, by name, at the screen's touch-ended hook.
    FakeScreenHooks::log().clear();
    scene.tap(250, 50);
    std::vector<std::string> log = FakeScreenHooks::log();
    // The tap reaches the row's button inside the table cell, reported by name through the
    // screen's ended hook.
    EXPECT_NE(log.end(), std::find(log.begin(), log.end(), "ui_mail:ended btn_get"));

    scene.press(100, 50);
    EXPECT_TRUE(table->isTouchBegan());
    // The release far outside the table still ends the table's gesture.
    scene.release(600, 900);
    EXPECT_FALSE(table->isTouchBegan()) << "the release outside still reached the table";

    // Redraw in place: each row by the index kept on its cell.
    list->updates.clear();
    list->updateAllTableViewCell(table, 7);
    // The cells are visited in no fixed order, so the results are sorted before comparing.
    std::sort(list->updates.begin(), list->updates.end());
    EXPECT_EQ((std::vector<unsigned int>{7, 107, 207}), list->updates);
}

TEST_F(WidgetDispatchTest, ScrollViewsAreSearchedAndAllowedToScroll)
{
    UICompoment* hero = showHero();
    INS_ScrollView* scroll = INS_ScrollView::create(CCSize(300, 300));
    place(scroll, hero, "scroll", 0, 0, 300, 300);
    button(scroll->getContainer(), "btn_inside", 0, 0);
    // The scroll view starts with scrolling off.
    EXPECT_FALSE(scroll->isScrollAble());
    scene.press(50, 25);
    EXPECT_EQ(1u, scroll->getHeldTouchCount()) << "allowed before its own handler saw the touch";
    // The search went through the scroll view's container and reached the button inside it.
    EXPECT_EQ((std::vector<std::string>{"ui_hero:began", "ui_hero:began btn_inside"}), FakeScreenHooks::log());
}

// Records the effect calls by widget name and slides every widget it is asked about.
class RecordingEffect : public UIEffectScript
{
public:
    void prePlayUIEffect(std::string name, CCNode*) override { calls.push_back("pre " + name); }
    void playUIEffect(std::string name, CCNode* widget, CCSequence*& sequence) override
    {
        calls.push_back("play " + name);
        // Each widget slides in from 100 to the left of its place over 0.1 seconds.
        sequence = slideIn(widget, CCPoint(-100, 0), 0.1f, CCPointZero, 0);
    }
    void playTouchBeganUIEffect(std::string name, CCNode*, CCTouch*, CCSequence*& sequence) override
    {
        calls.push_back("press " + name);
        // The press effect shrinks the widget to 0.9; the release effect returns no motion.
        sequence = CCSequence::create(CCScaleTo::create(0.1f, 0.9f), nullptr);
    }
    void playTouchEndedUIEffect(std::string name, CCNode*, CCTouch*, CCSequence*&) override
    {
        calls.push_back("release " + name);
    }
    std::vector<std::string> calls;
};

TEST_F(WidgetDispatchTest, EffectPassesVisitVisibleIdleWidgetsDescendantsFirst)
{
    WidgetScreen* screen = new WidgetScreen();
    RecordingEffect* effect = new RecordingEffect();
    screen->init(effect);
    screen->setUIName("ui_test");
    scene.scene()->addChild(screen);
    INS_UIContainer* outer = place(INS_UIContainer::create(), screen, "mc_outer", 0, 0, 300, 300);
    place(INS_UIContainer::create(), outer, "mc_inner", 0, 0, 100, 100);
    // A hidden container and everything under it are left out of both passes.
    INS_UIContainer* hidden = place(INS_UIContainer::create(), screen, "mc_hidden", 0, 0, 100, 100);
    place(INS_UIContainer::create(), hidden, "mc_under_hidden", 0, 0, 10, 10);
    hidden->setVisible(false);
    INS_UIContainer* busy = place(INS_UIContainer::create(), screen, "mc_busy", 0, 0, 100, 100);
    // A widget already running an action is left out.
    busy->runAction(CCRepeatForever::create(CCRotateBy::create(1, 90)));
    CCNode* plain = CCNode::create();
    screen->addChild(plain);
    // A plain CCNode is not itself visited, but the widgets under it are.
    place(INS_UIContainer::create(), plain, "mc_in_plain", 0, 0, 10, 10);

    screen->show(false);
    // The whole pre pass runs before the play pass, and in each the inner container comes before
    // its parent.
    EXPECT_EQ((std::vector<std::string>{"pre mc_inner", "pre mc_outer", "pre mc_in_plain", "play mc_inner",
                                        "play mc_outer", "play mc_in_plain"}),
              effect->calls);
    EXPECT_FLOAT_EQ(-100, outer->getPositionX()) << "starts 100 to the left";
    UITestScene::step(8);
    // By step 8 the 0.1 second slide has ended at 0.
    EXPECT_FLOAT_EQ(0, outer->getPositionX());

    // Showing again while the widgets still slide leaves their motions alone.
    screen->show(false);
    UITestScene::step(4);
    float midway = outer->getPositionX();
    effect->calls.clear();
    // Mid-slide every widget is busy, so a further show calls no effect and leaves the position
    // where it was.
    screen->show(false);
    EXPECT_TRUE(effect->calls.empty());
    EXPECT_FLOAT_EQ(midway, outer->getPositionX());
    screen->removeFromParent();
    screen->release();
}

TEST_F(WidgetDispatchTest, PressEffectsRunOnlyOnIdleWidgets)
{
    WidgetScreen* screen = new WidgetScreen();
    RecordingEffect* effect = new RecordingEffect();
    screen->init(effect);
    screen->setUIName("ui_test");
    // Added to the screen sublayer so the real dispatcher sends taps to it.
    manager->getLayer()->getSubLayer(kUILayerScreen)->addChild(screen, 5);
    INS_ControlButton* idle = place(INS_ControlButton::createWithSize(100, 50), screen, "mc_idle", 0, 0, 100, 50);
    INS_ControlButton* busy = place(INS_ControlButton::createWithSize(100, 50), screen, "mc_busy", 300, 0, 100, 50);
    screen->show(false);
    UITestScene::step(10);
    // The rotation starts after the show motions have finished, so only this action is running
    // when the count is taken.
    busy->runAction(CCRepeatForever::create(CCRotateBy::create(1, 90)));
    effect->calls.clear();
    unsigned int busyActions = busy->numberOfRunningActions();
    scene.tap(50, 25);
    scene.tap(350, 25);
    // The script is asked about both widgets, press then release.
    EXPECT_EQ((std::vector<std::string>{"press mc_idle", "release mc_idle", "press mc_busy", "release mc_busy"}),
              effect->calls);
    // The idle widget runs the press shrink; the release returned no motion, so only one action
    // runs.
    EXPECT_EQ(1u, idle->numberOfRunningActions()) << "the press shrink runs";
    EXPECT_EQ(busyActions, busy->numberOfRunningActions()) << "a widget already acting gets none";
    screen->removeFromParent();
    screen->release();
}

TEST_F(WidgetDispatchTest, HideUnloadsImageLoadersUnlessTheScreenKeepsThem)
{
    UICompoment* hero = showHero();
    INS_UIContainer* panel = place(INS_UIContainer::create(), hero, "mc_panel", 0, 0, 100, 100);
    INS_UILoader* loader = INS_UILoader::createWithSize(100, 100);
    panel->addChild(loader);
    loader->loadImage(kFixtures + "/small", kLoaderPNG);
    ASSERT_NE(nullptr, loader->getChildSprite());
    // Hiding unloads the loader's image, even with the loader nested inside a panel.
    manager->hide("ui_hero");
    EXPECT_EQ(nullptr, loader->getChildSprite());

    manager->show("ui_hero", 0, nullptr, false);
    loader->loadImage(kFixtures + "/small", kLoaderPNG);
    // With disposal turned off, the image survives the hide.
    hero->setHideToDisposeUILoaders(false);
    manager->hide("ui_hero");
    EXPECT_NE(nullptr, loader->getChildSprite());
}

} // namespace
