// The web notice drawn offscreen with the sample notice page fetched from the loopback update
// site: the heading in its colour, the text rows, and the link underlined, on the panel.
#include "../NoticeFixture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CCEGLView.h"
#include "gl_test_frame.h"

using namespace cocos2d;

static ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new logintest::Environment());

namespace {

CCEGLView* offscreenView()
{
    static CCEGLView* view = CCEGLView::create(640, 960, "notice test");
    return view;
}

class NoticeShot : public logintest::NoticeTest {
protected:
    CCEGLViewProtocol* view() const override { return offscreenView(); }
    void SetUp() override
    {
        if (!offscreenView())
            GTEST_SKIP() << "no GL ES 2 context";
        logintest::NoticeTest::SetUp();
    }
};

// The screen rectangle of a node, in window pixels from the bottom left (1:1 with points).
CCRect onScreen(CCNode* node)
{
    const CCSize size = node->getContentSize();
    const CCPoint a = node->convertToWorldSpace(CCPointZero);
    const CCPoint b = node->convertToWorldSpace(CCPoint(size.width, size.height));
    return CCRect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

TEST_F(NoticeShot, ThePageIsDrawnAsTextOnThePanel)
{
    servePages();
    setPage(site->base() + "/notice/index.html");
    NoticeComponentIOS* s = showNotice();
    ASSERT_NE(nullptr, s);
    ASSERT_TRUE(awaitPage(s));
    settle();
    std::vector<extension::CCControlButton*> links;
    ASSERT_EQ(5u, paragraphs(s, &links).size());
    ASSERT_EQ(1u, links.size());

    std::vector<unsigned char> frame;
    kavtest::drawFrame(offscreenView(), scene->scene(), frame, 640, 960);
    kavtest::saveFrame(frame, 640, 960, "notice_640x960.png");
    auto pixel = [&frame](int x, int y) { return kavtest::framePixel(frame, 640, 960, x, y); };
    // Pixels of a rectangle that pass a test.
    auto count = [&pixel](const CCRect& r, bool (*test)(const unsigned char*)) {
        int n = 0;
        for (int y = (int)r.getMinY(); y < (int)r.getMaxY(); ++y)
            for (int x = (int)r.getMinX(); x < (int)r.getMaxX(); ++x)
                n += test(pixel(x, y)) ? 1 : 0;
        return n;
    };
    auto light = [](const unsigned char* c) { return c[0] + c[1] + c[2] > 3 * 150; };
    auto dark = [](const unsigned char* c) { return c[0] + c[1] + c[2] < 3 * 90; };
    auto blue = [](const unsigned char* c) { return c[2] > 120 && c[2] > c[0] + 60; };

    // The page area is the light panel with dark writing on it.
    const CCRect area = onScreen(s->getLayout()->getMc_touch());
    EXPECT_GT(count(area, light), (int)(area.size.width * area.size.height / 2));
    // The heading's row: reddish dark strokes (a paragraph's rows hang below its position).
    CCNode* heading = static_cast<CCNode*>(s->getPageText()->getMediaText()->getChildren()->objectAtIndex(0));
    const CCPoint top = heading->convertToWorldSpace(CCPointZero);
    const CCRect headingBox(top.x, top.y - heading->getContentSize().height, heading->getContentSize().width,
                            heading->getContentSize().height);
    ASSERT_TRUE(area.containsPoint(top));
    EXPECT_GT(count(headingBox, dark), 30);
    EXPECT_GT(count(headingBox, [](const unsigned char* c) { return c[0] > c[1] + 40 && c[0] < 200; }), 10);
    // The link: blue writing with a blue line under it.
    const CCRect link = onScreen(links[0]);
    EXPECT_GT(count(link, blue), 30);
    const CCRect underline(link.getMinX(), link.getMinY() - 3, link.size.width, 6);
    EXPECT_GT(count(underline, blue), (int)(link.size.width / 2));
    // Outside the panel the screen behind shows through (nothing is drawn there).
    EXPECT_TRUE(dark(pixel(10, 10)));
}

} // namespace
