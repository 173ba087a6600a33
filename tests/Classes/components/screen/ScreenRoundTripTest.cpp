// A screen built from a generated layout goes through the screen manager: shown with a
// parameter record, touched, hidden by its own close button, shown again and removed, first
// headless and then drawn into an offscreen GL view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCEGLView.h"
#include "CCFileUtils.h"
#include "INS_UIAssetsCache.h"
#include "INS_UIWidgets.h"
#include "UICompomentCreater.h"
#include "UIManager.h"
#include "UI_fx_screen.h"
#include "gl_test_frame.h"
#include "ui_test_scene.h"

using namespace cocos2d;
using namespace zuz1000;
using kavtest::UITestScene;

namespace {

// Image path that onShow loads into the panel's icon loader as a PNG. The round trip checks that
// the loader has a child sprite after each show and none after hide.
const char* kIconImage = "uis/kav_sample_ui";

// The test screen: fills its title from the parameter, shows an icon, and hides itself when
// its close button is clicked.
class LayoutScreen : public UICompoment
{
public:
    // Disposes UI_fx_screen's cached assets and then counts the destruction. roundTrip expects
    // exactly one destruction after remove, and expects the layout file to be gone from
    // INS_UIAssetsCache.
    ~LayoutScreen() override
    {
        UI_fx_screen::disposeUIAssets();
        ++freed();
    }
    // The layout is built here, not in a constructor, so m_layout stays null until creation
    // completes. roundTrip asserts that it is set once the first show has returned.
    void onCreationComplete() override
    {
        m_layout = UI_fx_screen::create();
        addChild(m_layout);
    }
    // Runs on every show. The title is written only when a parameter was passed, so the second
    // show (null parameter) leaves the title text untouched, while the icon is reloaded each time.
    void onShow() override
    {
        if (getComponentParam() != nullptr)
            m_layout->getMc_panel()->getTxt_title()->setString(getComponentParam()->getStringParam().c_str());
        m_layout->getMc_panel()->getLoader_icon()->loadImage(kIconImage, kLoaderPNG);
    }
    // Records the name of every widget the click reaches, containers included; the test expects
    // mc_panel next to btn_ok. Only btn_close acts, hiding this screen through the manager by the
    // screen's own UI name.
    void onClick(INS_UISprite* widget, CCTouch*, CCEvent*) override
    {
        clicks().push_back(widget->getUIName());
        if (widget->getUIName() == "btn_close")
            UIManager::sharedDirector()->hide(getUIName());
    }
    using UICompoment::onClick;

    UI_fx_screen* layout() { return m_layout; }
    // Function-local static, so the list outlives each screen instance and is shared with
    // clicked(). SetUp clears it before every test.
    static std::vector<std::string>& clicks()
    {
        static std::vector<std::string> s_clicks;
        return s_clicks;
    }
    // Destruction counter that survives the screen itself. SetUp resets it to 0 so each test
    // counts only its own screens.
    static int& freed()
    {
        static int s_freed = 0;
        return s_freed;
    }

private:
    UI_fx_screen* m_layout = nullptr;
};

// True when the name has been recorded since the last clear of the shared list.
bool clicked(const std::string& name)
{
    const std::vector<std::string>& clicks = LayoutScreen::clicks();
    return std::find(clicks.begin(), clicks.end(), name) != clicks.end();
}

class ScreenRoundTripTest : public ::testing::Test
{
protected:
    // Points file lookup at the fixture bundle first and the sample bundle second. Registers
    // LayoutScreen as "ui_hero" so manager->show builds it. Also resets both statics, because they
    // persist across tests.
    void SetUp() override
    {
        CCFileUtils::sharedFileUtils()->setSearchPaths(
            {std::string(KAV_FIXTURE_BUNDLE) + "/", std::string(KAV_SAMPLE_BUNDLE) + "/"});
        UICompomentCreater::registerScreen<LayoutScreen>("ui_hero");
        LayoutScreen::clicks().clear();
        LayoutScreen::freed() = 0;
    }
    // Drops the "ui_hero" creator so the registration does not carry into other tests.
    void TearDown() override { UICompomentCreater::clearCreators(); }

    // The whole road through the manager; draw() is called with what should be on screen.
    void roundTrip(UITestScene& scene, const std::function<void(bool shown)>& draw)
    {
        UIManager* manager = UIManager::sharedDirector();
        UIComponentPara* para = new UIComponentPara();
        para->setStringparam("英雄");
        // The title is checked right after show returns, so onShow must have run with this
        // parameter by then.
        manager->show("ui_hero", 0, para, true);
        LayoutScreen* screen = static_cast<LayoutScreen*>(manager->getUICompomentPtrByName("ui_hero"));
        ASSERT_NE(nullptr, screen);
        ASSERT_NE(nullptr, screen->layout());
        EXPECT_EQ(std::string("英雄"), screen->layout()->getMc_panel()->getTxt_title()->getString());
        // The loader pointer is kept across hide and the second show, which the test expects to
        // return the same screen instance.
        INS_UILoader* icon = screen->layout()->getMc_panel()->getLoader_icon();
        EXPECT_NE(nullptr, icon->getChildSprite());
        UITestScene::step(2);
        draw(true);

        // Both taps use fixed window points, so they depend on where the layout places btn_ok and
        // btn_close.
        scene.tap(375, 428); // btn_ok in the panel
        EXPECT_TRUE(clicked("btn_ok"));
        EXPECT_TRUE(clicked("mc_panel")) << "the enclosing container clicks too";
        EXPECT_TRUE(manager->isShow("ui_hero"));

        // The tap reaches onClick, which calls hide; isShow is expected to be false immediately
        // afterward.
        scene.tap(588, 908); // btn_close
        EXPECT_FALSE(manager->isShow("ui_hero"));
        EXPECT_EQ(nullptr, icon->getChildSprite()) << "the icon is unloaded on hide";
        draw(false);
        LayoutScreen::clicks().clear();
        // Same point as the btn_ok tap. With the screen hidden, no name may reach onClick.
        scene.tap(375, 428);
        EXPECT_TRUE(LayoutScreen::clicks().empty()) << "a hidden screen takes no touch";

        // No parameter this time. The manager must hand back the hidden instance, and onShow
        // reloads the icon.
        manager->show("ui_hero", 0, nullptr, false);
        EXPECT_EQ(screen, manager->getUICompomentPtrByName("ui_hero"));
        EXPECT_NE(nullptr, icon->getChildSprite());
        // freed is checked only after six steps, so the destruction may happen any time before
        // then.
        manager->remove("ui_hero");
        EXPECT_EQ(nullptr, manager->getUICompomentPtrByName("ui_hero"));
        UITestScene::step(6);
        EXPECT_EQ(1, LayoutScreen::freed());
        EXPECT_EQ(nullptr, INS_UIAssetsCache::sharedDirector()->getUIAssets(UI_fx_screen::uiFileName()))
            << "its layout is dropped with it";
    }
};

// Default scene and a draw callback that does nothing, so only manager and widget behaviour is
// checked.
TEST_F(ScreenRoundTripTest, Headless)
{
    UITestScene scene;
    roundTrip(scene, [](bool) {});
}

TEST_F(ScreenRoundTripTest, Offscreen)
{
    // Static, so the GL view is created once per process. A null view means no GL ES 2 context,
    // and the test is skipped.
    static CCEGLView* view = CCEGLView::create(640, 960, "screen test");
    if (view == nullptr)
        GTEST_SKIP() << "no GL ES 2 context";
    UITestScene scene(960, view);
    // The close button's red, and black where nothing is drawn.
    auto draw = [&scene](bool shown) {
        kavtest::resetGLFrame(640, 960);
        scene.scene()->visit();
        std::vector<unsigned char> frame;
        kavtest::grabFrame(view, frame, 640, 960);
        // Rows are read bottom-up, so y is flipped. For (588, 888) the row is 960-1-888 = 71 and
        // the byte offset is (71*640+588)*4 = 184112.
        auto pixel = [&frame](int x, int y) { return &frame[((960 - 1 - y) * 640 + x) * 4]; };
        const unsigned char* close = pixel(588, 888); // under the white cross
        const unsigned char* empty = pixel(20, 20);
        // The corner at (20, 20) must be pure black whether the screen is shown or hidden.
        EXPECT_EQ(0, empty[0] + empty[1] + empty[2]);
        if (shown)
        {
            // Red above 120 and green below 80 identify the close button's red.
            EXPECT_GT(close[0], 120);
            EXPECT_LT(close[1], 80);
        }
        else
        {
            EXPECT_EQ(0, close[0] + close[1] + close[2]) << "hidden screens draw nothing";
        }
    };
    roundTrip(scene, draw);
}

} // namespace
