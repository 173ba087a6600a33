// The screen manager: creation on first show, the show/hide/remove life cycle, the three
// layers and their touch order, the hooks to the guide and the pay-result flag.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ComponentEffects.h"
#include "UICompomentCreater.h"
#include "UIManager.h"
#include "fake_screens.h"
#include "log_capture.h"
#include "ui_test_scene.h"

using namespace cocos2d;
using kavtest::FakeListScreen;
using kavtest::FakeScreen;
using kavtest::FakeScreenHooks;
using kavtest::TrackedPara;
using kavtest::UITestScene;

namespace {

// True when any captured log line contains the text.
bool logged(const std::string& text)
{
    return kavtest::LogCapture::countContaining(text) > 0;
}

// The battle module's stand-in: a touch-dispatching object that records screen-level phases.
class FakeModule : public UIObject
{
public:
    // Module phases go into the same log as the screens, so their relative order can be checked.
    void onTouchBeginCompoment(CCTouch*, CCEvent*) override { FakeScreenHooks::log().push_back("module:began"); }
    void onTouchEndCompoment(CCTouch*, CCEvent*) override { FakeScreenHooks::log().push_back("module:ended"); }
    using UIObject::onTouchBeginCompoment;
    using UIObject::onTouchEndCompoment;
};

// A targeted delegate beside the screen layer, to see where the layer's priority puts it.
class OrderProbe : public CCObject, public CCTargetedTouchDelegate
{
public:
    explicit OrderProbe(const char* name) : m_name(name) {}
    // Returning true claims the touch, so the dispatcher also delivers ccTouchEnded to the probe.
    bool ccTouchBegan(CCTouch*, CCEvent*) override
    {
        FakeScreenHooks::log().push_back(m_name + ":began");
        return true;
    }
    void ccTouchEnded(CCTouch*, CCEvent*) override { FakeScreenHooks::log().push_back(m_name + ":ended"); }

private:
    std::string m_name;
};

// Runs first: nothing in this process has called init yet (CTest runs each test alone).
TEST(UIManagerBeforeInit, ShowBeforeInitListsNothingAndReleasesTheRecord)
{
    UIManager* manager = UIManager::sharedDirector();
    // Only meaningful before any init in this process; otherwise it skips.
    if (manager->getLayer() != nullptr)
        GTEST_SKIP() << "the manager was initialised by an earlier test of this process";
    UICompomentCreater::registerScreen<FakeScreen>("ui_hero");
    bool freed = false;
    {
        kavtest::LogCapture capture;
        // The show before init must log, create no screen and still release the parameter record:
        // freed becomes true and no fake stays alive.
        manager->show("ui_hero", 0, new TrackedPara(&freed), false);
        EXPECT_TRUE(logged("ui_hero shown before init"));
    }
    UICompomentCreater::clearCreators();
    EXPECT_EQ(nullptr, manager->getUICompomentPtrByName("ui_hero"));
    EXPECT_FALSE(manager->isShow("ui_hero"));
    EXPECT_EQ(0, FakeScreenHooks::alive());
    EXPECT_TRUE(freed);
}

// Each test registers the fake screens and points the guide hooks at the shared log with a
// "guide:" prefix; the pay-result hook reads this fixture's payResult. Tear-down clears every
// hook, so none keeps calling into a fixture that no longer exists.
class UIManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FakeScreenHooks::reset();
        for (const char* name : {"ui_chat", "ui_choisebox", "ui_loading", "ui_mainUI", "ui_messagebox", "ui_hero"})
            UICompomentCreater::registerScreen<FakeScreen>(name);
        UICompomentCreater::registerScreen<FakeListScreen>("ui_mail");
        manager->setShowHook([](const std::string& name) { FakeScreenHooks::log().push_back("guide:show " + name); });
        manager->setHideHook([](const std::string& name) { FakeScreenHooks::log().push_back("guide:hide " + name); });
        manager->setPayResultHook([this]() { return payResult; });
    }
    void TearDown() override
    {
        FakeScreenHooks::reset();
        UICompomentCreater::clearCreators();
        manager->setShowHook(nullptr);
        manager->setHideHook(nullptr);
        manager->setPayResultHook(nullptr);
    }

    UITestScene scene;
    // The capture collects log lines for the whole test, which logged() searches.
    kavtest::LogCapture capture;
    UIManager* manager = UIManager::sharedDirector();
    int payResult = 0;
};

TEST_F(UIManagerTest, InitBuildsThreeSubLayersDrawnModuleScreenAlert)
{
    UIObjectLayer* layer = manager->getLayer();
    ASSERT_NE(nullptr, layer);
    EXPECT_EQ(scene.scene(), layer->getParent());
    // The three sub-layers are drawn module, screen, alert, in child order; an unknown index such
    // as 4 gives null, and the layer's touch priority is 0.
    ASSERT_EQ(3u, layer->getChildrenCount());
    CCArray* children = layer->getChildren();
    EXPECT_EQ(layer->getSubLayer(kUILayerModule), children->objectAtIndex(0));
    EXPECT_EQ(layer->getSubLayer(kUILayerScreen), children->objectAtIndex(1));
    EXPECT_EQ(layer->getSubLayer(kUILayerAlert), children->objectAtIndex(2));
    EXPECT_EQ(nullptr, layer->getSubLayer(4));
    EXPECT_EQ(0, CCDirector::sharedDirector()->getTouchDispatcher()->getPriority(layer));
}

TEST_F(UIManagerTest, FirstShowRunsCreationHooksOnceThenEveryShowRunsShowAndUpdate)
{
    // A screen without effects: its delayed update is not cancelled by a show motion.
    manager->show("ui_mainUI", 5, nullptr, false);
    UICompoment* main = manager->getUICompomentPtrByName("ui_mainUI");
    ASSERT_NE(nullptr, main);
    EXPECT_EQ(manager->getLayer()->getSubLayer(kUILayerScreen), main->getParent());
    EXPECT_EQ(5, main->getZOrder());
    EXPECT_TRUE(manager->isShow("ui_mainUI"));
    EXPECT_EQ((std::vector<std::string>{"onCreationComplete", "initUI", "addEvent", "onShow", "update"}),
              FakeScreenHooks::eventsOf("ui_mainUI"));
    UITestScene::step(2);
    EXPECT_EQ("onDelayUpdate", FakeScreenHooks::eventsOf("ui_mainUI").back());

    manager->hide("ui_mainUI");
    EXPECT_FALSE(manager->isShow("ui_mainUI"));
    EXPECT_EQ("onHide", FakeScreenHooks::eventsOf("ui_mainUI").back());

    FakeScreenHooks::log().clear();
    // showAlert on a screen that already exists neither creates it again, nor moves it to the
    // alert layer, nor changes its z; only the show hooks run.
    manager->showAlert("ui_mainUI", 99, nullptr);
    EXPECT_EQ(main, manager->getUICompomentPtrByName("ui_mainUI")) << "kept, not created again";
    EXPECT_EQ(manager->getLayer()->getSubLayer(kUILayerScreen), main->getParent()) << "first layer kept";
    EXPECT_EQ(5, main->getZOrder()) << "first z kept";
    UITestScene::step(2);
    EXPECT_EQ((std::vector<std::string>{"onShow", "update", "onDelayUpdate"}), FakeScreenHooks::eventsOf("ui_mainUI"));
}

TEST_F(UIManagerTest, ShowResetsPlaceAndScaleAndTouchesFollowShowAndHide)
{
    // A show re-centres the screen at (320, 480) and resets its scale to 1; touch is enabled on
    // show and disabled on hide.
    manager->show("ui_hero", 0, nullptr, false);
    UICompoment* hero = manager->getUICompomentPtrByName("ui_hero");
    EXPECT_TRUE(hero->isTouchEnabled());
    hero->setPosition(CCPoint(3, 4));
    hero->setScale(0.2f);
    manager->hide("ui_hero");
    EXPECT_FALSE(hero->isTouchEnabled());
    manager->show("ui_hero", 0, nullptr, false);
    EXPECT_FLOAT_EQ(320, hero->getPositionX());
    EXPECT_FLOAT_EQ(480, hero->getPositionY());
    EXPECT_FLOAT_EQ(1.0f, hero->getScale());
    EXPECT_TRUE(hero->isTouchEnabled());
}

TEST_F(UIManagerTest, ParamRecordsAreOwnedByTheScreen)
{
    bool firstFreed = false, secondFreed = false;
    // The screen owns its record: the next show with another record frees the previous one, the
    // same pointer again is kept, and a null show frees it and leaves no record.
    manager->show("ui_hero", 0, new TrackedPara(&firstFreed), false);
    EXPECT_FALSE(firstFreed);
    UIComponentPara* second = new TrackedPara(&secondFreed);
    manager->show("ui_hero", 0, second, false);
    EXPECT_TRUE(firstFreed) << "the next show releases the previous record";
    manager->show("ui_hero", 0, second, false);
    EXPECT_FALSE(secondFreed) << "the same record again is kept";
    EXPECT_EQ(second, manager->getUICompomentPtrByName("ui_hero")->getComponentParam());
    manager->show("ui_hero", 0, nullptr, false);
    EXPECT_TRUE(secondFreed);
    EXPECT_EQ(nullptr, manager->getUICompomentPtrByName("ui_hero")->getComponentParam());

    bool lastFreed = false;
    manager->show("ui_hero", 0, new TrackedPara(&lastFreed), false);
    manager->remove("ui_hero");
    // remove releases the record with the screen once the delayed release has run.
    UITestScene::step(6);
    EXPECT_TRUE(lastFreed) << "released with the screen";
}

TEST_F(UIManagerTest, UnknownNamesCreateNothingTellTheGuideLogAndReleaseTheRecord)
{
    // Wrong case and trailing spaces count as unknown: no screen is made, the record is freed, a
    // "not found" line is logged, and the guide still hears the show.
    for (const char* name : {"ui_nothing", "UI_CHAT", "ui_chat ", "ui_gang_exchange ", "ui_gang_exchange"})
    {
        SCOPED_TRACE(name);
        kavtest::LogCapture::lines().clear();
        FakeScreenHooks::log().clear();
        bool freed = false;
        manager->show(name, 0, new TrackedPara(&freed), false);
        EXPECT_EQ(nullptr, manager->getUICompomentPtrByName(name));
        EXPECT_FALSE(manager->isShow(name));
        EXPECT_TRUE(freed);
        EXPECT_TRUE(logged(std::string("UIManager::showUI]") + name + " is not found."));
        EXPECT_EQ(std::vector<std::string>{std::string("guide:show ") + name}, FakeScreenHooks::log());
    }
    EXPECT_EQ(0u, manager->getLayer()->getSubLayer(kUILayerScreen)->getChildrenCount());
}

TEST_F(UIManagerTest, NamesOfScreensNotShownAreHarmless)
{
    // Hide, remove and update of a name never shown do nothing and call no guide hook; a null
    // module is accepted by both calls.
    manager->hide("ui_chat");
    manager->remove("ui_chat");
    manager->updateComponent("ui_chat");
    EXPECT_FALSE(manager->isShow("ui_chat"));
    EXPECT_EQ(nullptr, manager->getUICompomentPtrByName("ui_chat"));
    EXPECT_TRUE(FakeScreenHooks::log().empty()) << "no guide call for a hide of nothing";
    manager->showModule(nullptr, 0);
    manager->removeModule(nullptr);
}

TEST_F(UIManagerTest, GuideHearsEveryShowAndHidesThroughHideOnly)
{
    // The guide hears every show and showAlert but only the hide made through hide();
    // hideAllComponent and hideAllExcept hide without calling the hook.
    manager->show("ui_chat", 0, nullptr, false);
    manager->showAlert("ui_choisebox", 0, nullptr);
    manager->hide("ui_chat");
    manager->hideAllComponent();
    manager->show("ui_chat", 0, nullptr, false);
    manager->hideAllExcept("ui_mainUI");
    std::vector<std::string> guide;
    for (const std::string& entry : FakeScreenHooks::log())
    {
        if (entry.compare(0, 6, "guide:") == 0)
            guide.push_back(entry);
    }
    EXPECT_EQ((std::vector<std::string>{"guide:show ui_chat", "guide:show ui_choisebox", "guide:hide ui_chat",
                                        "guide:show ui_chat"}),
              guide);
    // ui_chat was hidden by hideAllExcept, whose name, ui_mainUI, was never shown; ui_choisebox
    // was hidden by hideAllComponent.
    EXPECT_FALSE(manager->isShow("ui_chat"));
    EXPECT_FALSE(manager->isShow("ui_choisebox"));
}

TEST_F(UIManagerTest, HideAllExceptKeepsTheNamedScreen)
{
    manager->show("ui_chat", 0, nullptr, false);
    manager->show("ui_hero", 0, nullptr, false);
    manager->hideAllExcept("ui_hero");
    EXPECT_FALSE(manager->isShow("ui_chat"));
    EXPECT_TRUE(manager->isShow("ui_hero"));
}

TEST_F(UIManagerTest, LoadingScreenStaysWhilePurchaseIsPending)
{
    // While the pay-result hook returns 1, hiding ui_loading is refused; other screens still hide,
    // and with 0 it hides.
    manager->showAlert("ui_loading", 10000, nullptr);
    payResult = 1;
    manager->hide("ui_loading");
    EXPECT_TRUE(manager->isShow("ui_loading"));
    manager->show("ui_hero", 0, nullptr, false);
    manager->hide("ui_hero");
    EXPECT_FALSE(manager->isShow("ui_hero")) << "only the loading screen is held";
    payResult = 0;
    manager->hide("ui_loading");
    EXPECT_FALSE(manager->isShow("ui_loading"));
}

TEST_F(UIManagerTest, RecordedShowsKeepCurrentAndPreviousNames)
{
    // Only shows made with true change the current and previous names; the unrecorded ui_chat show
    // and the showAlert leave them as they are.
    manager->show("ui_mainUI", 0, nullptr, true);
    manager->show("ui_chat", 0, nullptr, false);
    manager->show("ui_hero", 0, nullptr, true);
    EXPECT_EQ("ui_hero", manager->getCurrentComponentName());
    EXPECT_EQ("ui_mainUI", manager->getPreviousComponentName());
    manager->showAlert("ui_choisebox", 0, nullptr);
    EXPECT_EQ("ui_hero", manager->getCurrentComponentName());
}

TEST_F(UIManagerTest, RemoveDetachesAtOnceAndFreesFourLogicFramesLater)
{
    manager->show("ui_chat", 0, nullptr, false);
    UICompoment* old = manager->getUICompomentPtrByName("ui_chat");
    // remove unlists and detaches at once, but the object stays alive until its delayed release.
    manager->remove("ui_chat");
    EXPECT_EQ(nullptr, manager->getUICompomentPtrByName("ui_chat"));
    EXPECT_EQ(nullptr, old->getParent());
    EXPECT_EQ(1, FakeScreenHooks::alive());

    manager->show("ui_chat", 0, nullptr, false);
    UICompoment* fresh = manager->getUICompomentPtrByName("ui_chat");
    EXPECT_NE(nullptr, fresh);
    EXPECT_EQ(2, FakeScreenHooks::alive()) << "the old one waits for its delayed release";
    // After 3 frames the old screen still lives; by 6 it is gone, and the fresh one is untouched.
    UITestScene::step(3);
    EXPECT_EQ(2, FakeScreenHooks::alive());
    UITestScene::step(3);
    EXPECT_EQ(1, FakeScreenHooks::alive());
    EXPECT_EQ(fresh, manager->getUICompomentPtrByName("ui_chat"));
    EXPECT_TRUE(manager->isShow("ui_chat"));
}

TEST_F(UIManagerTest, ScreenRemovingItselfInsideItsHooksLeavesNoDanglingEntry)
{
    // For each hook, the screen removes itself inside it; show, hide, show and a tap together run
    // all five. Afterwards nothing may stay alive, listed or attached.
    for (const char* hook : {"onCreationComplete", "onShow", "update", "onHide", "began"})
    {
        SCOPED_TRACE(hook);
        FakeScreenHooks::onEvent() = [hook](UICompoment* screen, const std::string& event) {
            if (event == hook)
                UIManager::sharedDirector()->remove(screen->getUIName());
        };
        manager->show("ui_chat", 0, nullptr, false);
        manager->hide("ui_chat");
        manager->show("ui_chat", 0, nullptr, false);
        scene.tap(320, 480);
        FakeScreenHooks::onEvent() = nullptr;
        UITestScene::step(8);
        manager->remove("ui_chat");
        UITestScene::step(8);
        EXPECT_EQ(0, FakeScreenHooks::alive());
        EXPECT_EQ(nullptr, manager->getUICompomentPtrByName("ui_chat"));
        EXPECT_EQ(0u, manager->getLayer()->getSubLayer(kUILayerScreen)->getChildrenCount());
    }
}

TEST_F(UIManagerTest, TouchReachesNoScreenRemovedEarlierInTheSameWalk)
{
    manager->show("ui_chat", 0, nullptr, false);
    manager->show("ui_hero", 1, nullptr, false);
    // The top screen removes the one beneath it while the touch is being handed down.
    FakeScreenHooks::onEvent() = [](UICompoment* screen, const std::string& event) {
        if (screen->getUIName() == "ui_hero" && event == "began")
            UIManager::sharedDirector()->remove("ui_chat");
    };
    FakeScreenHooks::log().clear();
    scene.tap(320, 480);
    EXPECT_EQ((std::vector<std::string>{"ui_hero:began", "ui_hero:ended"}), FakeScreenHooks::log());
}

TEST_F(UIManagerTest, TouchesGoTopDownThroughScreensThenToTheModule)
{
    FakeModule* module = new FakeModule();
    // The module is autoreleased, so after showModule it lives on the module sub-layer's hold.
    module->autorelease();
    manager->showModule(module, 0);
    EXPECT_EQ(manager->getLayer()->getSubLayer(kUILayerModule), module->getParent());
    manager->show("ui_chat", 1, nullptr, false);
    manager->show("ui_hero", 2, nullptr, false);
    manager->show("ui_mainUI", 0, nullptr, false);
    FakeScreenHooks::log().clear();
    scene.tap(100, 100);
    // Screens receive the touch by z from top down (hero 2, chat 1, mainUI 0) and the module last,
    // for both began and ended.
    EXPECT_EQ((std::vector<std::string>{"ui_hero:began", "ui_chat:began", "ui_mainUI:began", "module:began",
                                        "ui_hero:ended", "ui_chat:ended", "ui_mainUI:ended", "module:ended"}),
              FakeScreenHooks::log());

    manager->hide("ui_chat");
    manager->removeModule(module);
    FakeScreenHooks::log().clear();
    scene.tap(100, 100);
    // Hidden screens and removed modules receive no touch.
    EXPECT_EQ((std::vector<std::string>{"ui_hero:began", "ui_mainUI:began", "ui_hero:ended", "ui_mainUI:ended"}),
              FakeScreenHooks::log())
        << "hidden screens and removed modules get nothing";
}

TEST_F(UIManagerTest, AnAlertTakesEveryTouchAlsoWhileItsHideEffectPlays)
{
    manager->show("ui_hero", 0, nullptr, false);
    manager->showAlert("ui_choisebox", 0, nullptr);
    // After the show effect has played, the alert takes the touch and the screen beneath gets
    // nothing.
    UITestScene::step(10);
    FakeScreenHooks::log().clear();
    scene.tap(5, 5);
    EXPECT_EQ((std::vector<std::string>{"ui_choisebox:began", "ui_choisebox:ended"}), FakeScreenHooks::log());

    // During the hide effect the alert takes no touch but still blocks the screen beneath; after
    // 12 frames onHide is logged and the tap reaches ui_hero.
    manager->hide("ui_choisebox"); // shrinks for 0.15 s before it is hidden
    FakeScreenHooks::log().clear();
    scene.tap(5, 5);
    EXPECT_TRUE(FakeScreenHooks::log().empty()) << "the hiding alert takes no touch and still blocks the rest";
    UITestScene::step(12);
    scene.tap(5, 5);
    EXPECT_EQ((std::vector<std::string>{"ui_choisebox:onHide", "ui_hero:began", "ui_hero:ended"}),
              FakeScreenHooks::log());
}

TEST_F(UIManagerTest, LayerSeesTouchesAtPriorityZeroWithoutSwallowing)
{
    manager->show("ui_hero", 0, nullptr, false);
    OrderProbe before("first"), after("button");
    CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
    // Priority −1 runs before the layer's 0 and 2 after it; since the layer does not swallow, all
    // three see the touch. The probes are removed right after the tap, before they go out of
    // scope.
    dispatcher->addTargetedDelegate(&after, 2, false);
    dispatcher->addTargetedDelegate(&before, -1, false);
    FakeScreenHooks::log().clear();
    scene.tap(10, 10);
    dispatcher->removeDelegate(&after);
    dispatcher->removeDelegate(&before);
    EXPECT_EQ((std::vector<std::string>{"first:began", "ui_hero:began", "button:began", "first:ended", "ui_hero:ended",
                                        "button:ended"}),
              FakeScreenHooks::log());
}

TEST_F(UIManagerTest, PassingTouchesOnReachesOnlyObjectsBeneath)
{
    manager->show("ui_mainUI", 0, nullptr, false);
    manager->show("ui_chat", 1, nullptr, false);
    manager->show("ui_hero", 2, nullptr, false);
    UICompoment* chat = manager->getUICompomentPtrByName("ui_chat");
    CCTouch* touch = new CCTouch();
    FakeScreenHooks::log().clear();
    // Passing a touch on from ui_chat reaches only the screens beneath it (ui_mainUI), never
    // ui_hero above it.
    manager->dispatchTouchBegan(chat, touch, nullptr);
    manager->dispatchTouchEnded(chat, touch, nullptr);
    EXPECT_EQ((std::vector<std::string>{"ui_mainUI:began", "ui_mainUI:ended"}), FakeScreenHooks::log());
    FakeScreenHooks::log().clear();
    // A null touch is delivered to no screen.
    manager->dispatchTouchBegan(nullptr, nullptr, nullptr);
    EXPECT_TRUE(FakeScreenHooks::log().empty()) << "a null touch reaches nobody";
    touch->release();
}

TEST_F(UIManagerTest, InitAgainStartsOver)
{
    manager->show("ui_chat", 0, nullptr, false);
    UIObjectLayer* old = manager->getLayer();
    CCScene* other = CCScene::create();
    // init with another scene builds a new layer, detaches the old one and drops every listed
    // screen.
    manager->init(other);
    EXPECT_NE(old, manager->getLayer());
    EXPECT_EQ(nullptr, old->getParent());
    EXPECT_EQ(nullptr, manager->getUICompomentPtrByName("ui_chat"));
    // The manager is put back on this test's scene before tear-down.
    manager->init(scene.scene());
}

} // namespace
