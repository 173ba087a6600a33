// The main screens drawn offscreen after the game entry's call on fixture state: the world map
// between the player bar and the button bar, on the sample bundle.
#include "../MainScreenFixture.h"

#include <string>
#include <vector>

#include "CCEGLView.h"
#include "GlobalFunc.h"
#include "StartupHooks.h"
#include "gl_test_frame.h"

using namespace cocos2d;

static ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new maintest::Environment());

namespace {

CCEGLView* offscreenView()
{
    static CCEGLView* view = CCEGLView::create(640, 1136, "main screens test");
    return view;
}

class MainScreensShot : public maintest::MainScreenTest {
protected:
    MainScreensShot() : MainScreenTest(1136, offscreenView()) {}
    void SetUp() override
    {
        if (!offscreenView())
            GTEST_SKIP() << "no GL ES 2 context";
        MainScreenTest::SetUp();
    }
};

TEST_F(MainScreensShot, MapBetweenThePlayerBarAndTheButtonBar)
{
    PlayerBaseInfo* p = MainCharacter::instance()->getPlayerBaseInfo();
    p->name = "测试玩家";
    p->level = 18;
    p->money = 52000;
    p->strength = 95;
    p->maxStrength = 120;
    FubenManager::instance()->calSectionStatus();
    // The screens the game entry shows, as the start-up installs them.
    setMainScreensHandler(&showMainScreens);
    enterGameMainScene();
    setMainScreensHandler(nullptr);
    scene->step(30);

    std::vector<unsigned char> frame;
    kavtest::drawFrame(offscreenView(), scene->scene(), frame, 640, 1136);
    kavtest::saveFrame(frame, 640, 1136, "main_screens_640x1136.png");
    auto pixel = [&frame](int x, int y) { return kavtest::framePixel(frame, 640, 1136, x, y); };
    // The button bar's panel at the bottom, the player bar's at the top: dark, blue above red.
    for (int y : {4, 1130}) {
        const unsigned char* bar = pixel(320, y);
        EXPECT_LT(bar[0] + bar[1] + bar[2], 3 * 80) << y;
        EXPECT_GT(bar[2], bar[0]) << y;
    }
    // Between them the map: sky above hills, nothing left black.
    const unsigned char* hills = pixel(600, 450);
    EXPECT_GT(hills[1], hills[0]);
    EXPECT_GT(hills[1], hills[2]);
    const unsigned char* sky = pixel(450, 950);
    EXPECT_GT(sky[2], sky[0]);
    for (int x = 0; x < 640; x += 37)
        for (int y = 120; y < 1000; y += 41) {
            const unsigned char* c = pixel(x, y);
            ASSERT_GT(c[0] + c[1] + c[2], 30) << x << "," << y;
        }
}

} // namespace
