// The screen controller base: what show and hide do with and without an effect script, and
// the table-view plumbing of list screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ComponentEffects.h"
#include "INS_TableView.h"
#include "UICompomentCreater.h"
#include "UIManager.h"
#include "fake_screens.h"
#include "ui_test_scene.h"

using namespace cocos2d;
using namespace cocos2d::extension;
using kavtest::FakeListScreen;
using kavtest::FakeScreen;
using kavtest::FakeScreenHooks;
using kavtest::UITestScene;

namespace {

class UICompomentTest : public ::testing::Test
{
protected:
    // The hook log is shared static state, so it is reset before and after each test; four names
    // get plain fakes.
    void SetUp() override
    {
        FakeScreenHooks::reset();
        for (const char* name : {"ui_choisebox", "ui_chat", "ui_mainUI", "ui_friend"})
            UICompomentCreater::registerScreen<FakeScreen>(name);
    }
    void TearDown() override
    {
        FakeScreenHooks::reset();
        UICompomentCreater::clearCreators();
    }

    UITestScene scene;
    UIManager* manager = UIManager::sharedDirector();
};

TEST_F(UICompomentTest, NewScreenIsWindowSizedCentredAndTakesNoTouchBeforeItsShow)
{
    FakeScreen* screen = new FakeScreen();
    // The new screen takes the 640x960 window size, and its position of 320,480 is half of each
    // with anchor 0.5, so it sits centred.
    EXPECT_FLOAT_EQ(640, screen->getContentSize().width);
    EXPECT_FLOAT_EQ(960, screen->getContentSize().height);
    EXPECT_FLOAT_EQ(320, screen->getPositionX());
    EXPECT_FLOAT_EQ(480, screen->getPositionY());
    EXPECT_FLOAT_EQ(0.5f, screen->getAnchorPoint().x);
    EXPECT_FALSE(screen->isTouchEnabled());
    CCTouch touch;
    // The touch handler refuses until show turns touch on, and construction alone runs none of the
    // logged hooks.
    EXPECT_FALSE(screen->touchBeginComponent(&touch, nullptr));
    EXPECT_TRUE(FakeScreenHooks::log().empty());
    screen->release();
}

TEST_F(UICompomentTest, AShowMotionCancelsTheDelayedUpdateOfThatShow)
{
    manager->showAlert("ui_choisebox", 0, nullptr);
    UITestScene::step(20);
    // The show runs its hooks in this order and no onDelayUpdate appears, because the show motion
    // cancels the delayed update.
    EXPECT_EQ((std::vector<std::string>{"onCreationComplete", "initUI", "addEvent", "onShow", "update"}),
              FakeScreenHooks::eventsOf("ui_choisebox"));
    // Outside a show, updateComponent's delayed update runs within two steps.
    manager->updateComponent("ui_choisebox");
    UITestScene::step(2);
    EXPECT_EQ("onDelayUpdate", FakeScreenHooks::eventsOf("ui_choisebox").back()) << "outside a show it runs";
}

TEST_F(UICompomentTest, SecondShowRestartsTheRunningPopFromSixTenths)
{
    manager->showAlert("ui_choisebox", 0, nullptr);
    UICompoment* box = manager->getUICompomentPtrByName("ui_choisebox");
    UITestScene::step(4);
    // Four steps into the pop, the scale has grown past 0.7.
    EXPECT_GT(box->getScale(), 0.7f);
    manager->showAlert("ui_choisebox", 0, nullptr);
    // The second show resets the scale to 0.6 and replaces the running pop, so only one action
    // remains.
    EXPECT_FLOAT_EQ(0.6f, box->getScale());
    EXPECT_EQ(1u, box->numberOfRunningActions());
    UITestScene::step(10);
    EXPECT_FLOAT_EQ(1.0f, box->getScale());
}

TEST_F(UICompomentTest, HideWithEffectCallsOnHideWhenTheMotionEnds)
{
    manager->showAlert("ui_choisebox", 0, nullptr);
    UICompoment* box = manager->getUICompomentPtrByName("ui_choisebox");
    UITestScene::step(10);
    FakeScreenHooks::log().clear();
    manager->hide("ui_choisebox");
    // Hiding with the effect turns touch off at once but keeps the screen visible, with no hook
    // yet, until the motion ends.
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(box->isTouchEnabled());
    EXPECT_TRUE(FakeScreenHooks::log().empty());
    UITestScene::step(11);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(std::vector<std::string>{"onHide"}, FakeScreenHooks::eventsOf("ui_choisebox"));
    // After 11 steps the screen is invisible, onHide has run once, and the scale has shrunk to
    // about 0.1.
    EXPECT_NEAR(0.1f, box->getScale(), 0.001f);

    // A hide without the effect is immediate; a second hide does nothing.
    manager->showAlert("ui_choisebox", 0, nullptr);
    FakeScreenHooks::log().clear();
    box->hide(false);
    // A hide without the effect is immediate; the second call finds the screen already hidden and
    // logs nothing more.
    box->hide(false);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(std::vector<std::string>{"onHide"}, FakeScreenHooks::eventsOf("ui_choisebox"));
}

TEST_F(UICompomentTest, ShowDuringTheHideMotionKeepsTheScreenShown)
{
    manager->show("ui_chat", 0, nullptr, false);
    UICompoment* chat = manager->getUICompomentPtrByName("ui_chat");
    UITestScene::step(30);
    manager->hide("ui_chat");
    UITestScene::step(2);
    // Showing two steps into the hide motion must stop it, so onHide never runs and touch comes
    // back on.
    manager->show("ui_chat", 0, nullptr, false);
    UITestScene::step(30);
    EXPECT_TRUE(chat->isVisible());
    EXPECT_TRUE(chat->isTouchEnabled());
    EXPECT_FLOAT_EQ(480, chat->getPositionY()) << "back in place after the drop";
    EXPECT_EQ(0u, std::count(FakeScreenHooks::log().begin(), FakeScreenHooks::log().end(), "ui_chat:onHide"));
}

TEST_F(UICompomentTest, ScreensWithoutHideMotionVanishAtOnce)
{
    manager->show("ui_friend", 0, nullptr, false);
    UITestScene::step(60);
    manager->hide("ui_friend");
    // For this screen the hide takes effect at once, so the manager no longer reports it shown.
    EXPECT_FALSE(manager->isShow("ui_friend"));
    manager->show("ui_friend", 0, nullptr, false);
    UICompoment* friends = manager->getUICompomentPtrByName("ui_friend");
    // 480 + 960 = 1440: the screen starts one window height above its centred place and drops
    // down.
    EXPECT_FLOAT_EQ(480 + 960, friends->getPositionY()) << "drops from one window height above";
    UITestScene::step(50);
    EXPECT_FLOAT_EQ(480, friends->getPositionY());
}

// A list screen whose cells are plain engine cells, counting what it is asked for.
class CountingList : public FakeListScreen
{
public:
    unsigned int numberOfCellsInTableView(CCTableView*) override { return rows; }
    CCSize cellSizeForTable(CCTableView*) override { return CCSize(100, 50); }
    CCTableViewCell* createCellAt(CCTableView*, unsigned int) override
    {
        ++created;
        // With nullCells set, the table gets no cell for the row.
        return nullCells ? nullptr : zuz1000::INS_TableViewCell::create();
    }
    void updateCellAt(CCTableViewCell* cell, unsigned int index, int flag) override
    {
        updates.push_back({cell, index, flag});
    }
    struct Update
    {
        CCTableViewCell* cell;
        unsigned int index;
        int flag;
    };
    unsigned int rows = 3;
    int created = 0;
    bool nullCells = false;
    std::vector<Update> updates;
};

TEST_F(UICompomentTest, TableRowsAreCreatedOnceFilledAndRedrawnInPlace)
{
    CountingList* list = new CountingList();
    // A 150-high view holds 150 / 50 = 3 rows of 50, matching rows = 3, so three cells are made.
    CCTableView* table = CCTableView::create(list, CCSize(100, 150));
    // Retained so the table outlives the autorelease pool between steps; the release below
    // balances this.
    table->retain();
    table->setDelegate(list);
    EXPECT_EQ(3, list->created);
    ASSERT_EQ(3u, list->updates.size());
    for (unsigned int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(i, list->updates[i].index);
        // Each new cell is filled once with its own index and flag 0.
        EXPECT_EQ(0, list->updates[i].flag);
    }
    list->updates.clear();
    // Redraws the existing cells with flag 7 without creating new ones.
    list->updateAllTableViewCell(table, 7);
    ASSERT_EQ(3u, list->updates.size());
    for (const CountingList::Update& update : list->updates)
    {
        EXPECT_EQ(7, update.flag);
        EXPECT_EQ(static_cast<zuz1000::INS_TableViewCell*>(update.cell)->getIndex(), update.index)
            << "each row by the index its cell keeps";
    }

    // A null table must be accepted without reaching the list.
    list->updateAllTableViewCell(nullptr, 1);
    table->release();
    list->release();

    // A list that makes no cell: nothing is filled and the table goes on without the row.
    CountingList* empty = new CountingList();
    empty->nullCells = true;
    table = CCTableView::create(empty, CCSize(100, 150));
    table->retain();
    // createCellAt is still asked for each of the three rows, but with no cell nothing is filled.
    EXPECT_EQ(3, empty->created);
    EXPECT_TRUE(empty->updates.empty());
    table->release();
    empty->release();
}

} // namespace
