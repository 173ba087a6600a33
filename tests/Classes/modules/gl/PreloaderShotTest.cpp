// The loading screen drawn offscreen in the middle of an update: the login background, the
// loading bar lit up to the step the progress allows, and the progress text. The picture is
// kept as preloader_mid_update.png in the test's folder. Skips without a GL ES 2 context.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "CCEGLView.h"
#include "CCImage.h"
#include "GamePreloader.h"
#include "gl_test_frame.h"
#include "preloader_env.h"

using namespace cocos2d;
using kavtest::PreloaderEnv;

namespace {

const int kW = 640;
const int kH = 960;

CCEGLView* view()
{
    static CCEGLView* v = CCEGLView::create(kW, kH, "preloader test");
    return v;
}

TEST(PreloaderShotTest, MidUpdateShowsTheLoadingBarAndTheProgressText)
{
    if (!view()) GTEST_SKIP() << "no GL ES 2 context";
    PreloaderEnv env(view());
    ASSERT_TRUE(env.ok);
    PreloaderEnv::write(env.bundle + "/uis/pic.png", "old picture");
    PreloaderEnv::write(env.release + "/uis/pic.png", "the new picture");
    PreloaderEnv::write(env.release + "/data/table.xml", std::string(3000, 't'));
    ASSERT_TRUE(env.publish("2.0"));
    // The last of the files never comes: the update stays in its download step.
    ASSERT_TRUE(env.site->start(env.site->port(), {"--stall-at", "uis/pic.png"}));
    GamePreloader* p = env.make();
    p->startLoad();
    ASSERT_TRUE(env.runUntil([&] { return env.site->log().find("holding") != std::string::npos; }));
    kavtest::UITestScene::step(200); // Timeline1 after 0.5 s, then one step each 0.5 s
    ASSERT_EQ(GamePreloader::kLoadAssets, p->getState());
    const std::string text = p->getProgressText();
    EXPECT_EQ(0u, text.find("下载资源 ")) << text;
    // 3000 of 3015 bytes: 99%, so the target is step 4 of 7.
    EXPECT_EQ(4, p->getTimelineTarget());
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), p->getPlayedTimelines());

    kavtest::resetGLFrame(kW, kH);
    env.scene->scene()->visit();
    view()->setKeepLastFrame(true);
    view()->swapBuffers();
    view()->setKeepLastFrame(false);
    const std::string out = "preloader_mid_update.png";
    std::remove(out.c_str());
    ASSERT_TRUE(view()->saveLastFrame(out.c_str()));
    CCImage* img = new CCImage();
    ASSERT_TRUE(img->initWithImageFile(out.c_str(), CCImage::kFmtPng));
    auto at = [&](int x, int y) { return img->getData() + ((size_t)(kH - 1 - y) * kW + x) * img->getBytesPerPixel(); };
    auto orange = [&](int x, int y) { return at(x, y)[0] > 200 && at(x, y)[1] > 150 && at(x, y)[2] < 100; };

    // The bar of seven segments (48 wide, 6 apart) centred at (320, 170): four lit, three not
    // (sampled off their centres, where the spark sits).
    const int left = 320 - (7 * 54 - 6) / 2;
    for (int i = 0; i < 7; ++i) EXPECT_EQ(i < 4, orange(left + i * 54 + 8, 170)) << "segment " << i + 1;
    // The progress text: white glyphs in the bar's label above the bottom of the screen.
    int white = 0;
    for (int y = 110; y < 142; ++y)
        for (int x = 70; x < 570; ++x) white += at(x, y)[0] > 200 && at(x, y)[1] > 200 && at(x, y)[2] > 200;
    EXPECT_GT(white, 50);
    // The login background (not black) fills the screen around them.
    EXPECT_GT(at(320, 480)[2], 60);
    img->release();
}

} // namespace
