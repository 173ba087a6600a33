// A server notice read from its bytes, drawn on the banner with the offscreen GL view: the
// notice shows inside the panel and nothing of it outside. Skips without a GL ES 2 context.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCFileUtils.h"
#include "CCImage.h"
#include "CCScene.h"
#include "CCScheduler.h"
#include "ScrollDownNotifyManager.h"
#include "ScrollNotifyManager.h"
#include "gl_test_frame.h"

using namespace cocos2d;

namespace {

const int kW = 640;
const int kH = 120;

CCEGLView* view()
{
    static CCEGLView* v = [] {
        CCEGLView* created = CCEGLView::create(kW, kH, "banner test");
        if (created)
            CCDirector::sharedDirector()->setOpenGLView(created);
        return created;
    }();
    return v;
}

} // namespace

TEST(BannerShotTest, QueuedNoticeRisesIntoThePanelAndIsClippedToIt)
{
    if (!view())
        GTEST_SKIP() << "no GL ES 2 context";
    CCFileUtils::sharedFileUtils()->setSearchPaths({ std::string(KAV_SOURCE_DIR) + "/Resources/" });
    CCScene* scene = CCScene::create();
    scene->retain();
    scene->onEnter();
    ScrollDownNotifyManager* banner = ScrollDownNotifyManager::sharedDirector();
    banner->init(scene);

    std::string bytes = { (char)(10067 & 0xFF), (char)(10067 >> 8), 0, 0, 0, 0, 100, 0, 0, 0 };
    bytes += std::string("<text>服务器维护通知</text>") + '\0';
    ScrollNotifyManager::instance()->addNotifyToQueue(reinterpret_cast<const Cmd::stMessNotify*>(bytes.data()),
                                                      bytes.size());
    banner->play();
    CCScheduler* clock = CCDirector::sharedDirector()->getScheduler();
    clock->update(0);
    clock->update(0.05f); // still mostly below the panel: clipped away
    ASSERT_NE(nullptr, banner->getChildByTag(ScrollDownNotifyManager::kTextTag));
    kavtest::resetGLFrame(kW, kH);
    scene->visit();
    std::vector<unsigned char> early;
    kavtest::grabFrame(view(), early, kW, kH);
    int litEarly = 0;
    for (int y = 26; y < kH; ++y) // rows from the top, below the panel
        for (int x = 0; x < kW; ++x)
            litEarly += early[((size_t)y * kW + x) * 4] > 40 || early[((size_t)y * kW + x) * 4 + 1] > 40;
    EXPECT_EQ(0, litEarly);

    for (int i = 0; i < 3; ++i)
        clock->update(0.5f); // risen, holding

    kavtest::resetGLFrame(kW, kH);
    scene->visit();
    view()->setKeepLastFrame(true);
    view()->swapBuffers();
    view()->setKeepLastFrame(false);
    const std::string out = testing::TempDir() + "banner_shot.png";
    std::remove(out.c_str());
    ASSERT_TRUE(view()->saveLastFrame(out.c_str()));
    CCImage* img = new CCImage();
    ASSERT_TRUE(img->initWithImageFile(out.c_str(), CCImage::kFmtPng));
    auto at = [&](int x, int y) { return img->getData() + ((size_t)(kH - 1 - y) * kW + x) * img->getBytesPerPixel(); };
    // Yellow "公告: " glyphs (red and green high, blue low) in the panel's band at the top.
    int yellow = 0;
    for (int y = kH - 25; y < kH; ++y)
        for (int x = 5; x < 120; ++x)
            yellow += at(x, y)[0] > 180 && at(x, y)[1] > 180 && at(x, y)[2] < 100;
    EXPECT_GT(yellow, 20);
    // Below the panel nothing is drawn.
    int lit = 0;
    for (int y = 0; y < kH - 26; ++y)
        for (int x = 0; x < kW; ++x)
            lit += at(x, y)[0] > 40 || at(x, y)[1] > 40 || at(x, y)[2] > 40;
    EXPECT_EQ(0, lit);
    img->release();

    ScrollNotifyManager::instance()->stop();
    banner->removeFromParentAndCleanup(true);
    scene->onExit();
    scene->release();
    CCFileUtils::sharedFileUtils()->setSearchPaths({});
}
