// The hero folder's screens drawn offscreen at 640 x height on the sample bundle: a frame per
// draw, kept as "<name>_640x<height>.png", and its pixels read under a node.
#ifndef KAV_TEST_HEROSHOTFIXTURE_H
#define KAV_TEST_HEROSHOTFIXTURE_H

#include "../HeroFixture.h"

#include <string>
#include <vector>

#include "CCEGLView.h"
#include "gl_test_frame.h"

namespace herotest {

typedef std::vector<unsigned char> Frame;

// One window per process: the first height asked makes it.
inline cocos2d::CCEGLView* shotView(int height)
{
    static cocos2d::CCEGLView* view = cocos2d::CCEGLView::create(640, height, "hero screens test");
    return view;
}

class HeroShotFixture : public HeroFixture {
protected:
    explicit HeroShotFixture(int height) : HeroFixture(float(height), shotView(height)), m_pixels(height) {}
    void SetUp() override
    {
        if (!shotView(m_pixels))
            GTEST_SKIP() << "no GL ES 2 context";
        HeroFixture::SetUp();
    }

    void draw(Frame& frame, const std::string& name, int frames = 30)
    {
        scene->step(frames);
        kavtest::drawFrame(shotView(m_pixels), scene->scene(), frame, 640, m_pixels);
        kavtest::saveFrame(frame, 640, m_pixels, (name + "_640x" + std::to_string(m_pixels) + ".png").c_str());
    }
    // The colour at a point of a node (its own space) in the frame.
    const unsigned char* at(const Frame& frame, cocos2d::CCNode* node, cocos2d::CCPoint local) const
    {
        const cocos2d::CCPoint p = node->convertToWorldSpace(local);
        return kavtest::framePixel(frame, 640, m_pixels, int(p.x), int(p.y));
    }
    static cocos2d::CCPoint middle(cocos2d::CCNode* node)
    {
        return cocos2d::CCPoint(node->getContentSize().width / 2, node->getContentSize().height / 2);
    }

    int m_pixels;
};

} // namespace herotest

#endif
