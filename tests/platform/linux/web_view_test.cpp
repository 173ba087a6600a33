// Web view: its frame in window points, and the page handed to the browser once per showing.
#include "platform_test_util.h"

#include "CCApplication.h"
#include "DodWebView.h"

using namespace cocos2d;

namespace {

TEST(DodWebView, FrameInWindowPoints)
{
    const struct {
        float w, h, X, Y, V, frameW, x0, y0, s;
        float x, y, width, height;
    } cases[] = {
        // A 768-pixel-wide frame: points are pixels.
        {100, 50, 10, 20, 960, 768, 0, 0, 1, 10, 890, 100, 50},
        // Any other width: points are half the pixels.
        {100, 50, 10, 20, 960, 640, 0, 0, 1, 5, 445, 50, 25},
        // Scaled and letter-boxed view.
        {200, 100, 0, 0, 960, 1280, 40, 20, 2, 20, 870, 200, 100},
    };
    for (const auto& c : cases) {
        CCRect r = DodWebView::screenFrame(c.w, c.h, c.X, c.Y, c.V, c.frameW, c.x0, c.y0, c.s);
        EXPECT_FLOAT_EQ(c.x, r.origin.x);
        EXPECT_FLOAT_EQ(c.y, r.origin.y);
        EXPECT_FLOAT_EQ(c.width, r.size.width);
        EXPECT_FLOAT_EQ(c.height, r.size.height);
    }
}

TEST_F(PlatformTest, ThePageOpensOncePerShowingNotAtEveryMove)
{
    std::vector<std::string> opened;
    CCApplication::setURLLauncher([&](const std::vector<std::string>& argv) {
        opened.push_back(argv.back());
        return true;
    });
    CCNode* parent = CCNode::create();
    DodWebView* view = DodWebView::create();
    view->setURL("http://127.0.0.1:18080/notice/index.html"); // not on a parent yet: nothing
    EXPECT_TRUE(opened.empty());
    parent->addChild(view);
    view->setContentSize(CCSize(300, 400));
    EXPECT_EQ(1u, opened.size());
    view->setPosition(ccp(20, 30));
    view->setContentSize(CCSize(310, 400));
    EXPECT_EQ(1u, opened.size()); // moved and resized: the same page stays
    EXPECT_TRUE(view->getNativeView()->isShown());

    view->setVisible(false);
    EXPECT_FALSE(view->getNativeView()->isShown());
    view->setVisible(true); // shown again: loaded afresh
    EXPECT_EQ(2u, opened.size());
    view->setURL("http://127.0.0.1:18080/notice/other.html");
    ASSERT_EQ(3u, opened.size());
    EXPECT_EQ("http://127.0.0.1:18080/notice/other.html", opened.back());

    view->onExit();
    EXPECT_FALSE(view->getNativeView()->isShown());
    CCApplication::setURLLauncher(nullptr);
}

TEST_F(PlatformTest, ExpandTakesTheParentsSize)
{
    CCApplication::setURLLauncher([](const std::vector<std::string>&) { return true; });
    CCNode* parent = CCNode::create();
    parent->setContentSize(CCSize(640, 800));
    DodWebView* view = DodWebView::create();
    parent->addChild(view);
    view->onExpand();
    EXPECT_EQ(0, view->getContentSize().width); // not asked to expand
    view->setExpand(true);
    view->onExpand();
    EXPECT_EQ(640, view->getContentSize().width);
    EXPECT_EQ(800, view->getContentSize().height);
    CCApplication::setURLLauncher(nullptr);
}

} // namespace
