// Nine-slice layout: corners keep their size, edges and centre stretch.
#include <gtest/gtest.h>

#include <string>

#include "CCTextureCache.h"
#include "cocos-ext.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

// Fixture images live in the ext subfolder of the directory named by the KAV_TEST_FIXTURES macro.
std::string fixture(const char* name)
{
    return std::string(KAV_TEST_FIXTURES) + "/ext/" + name;
}

TEST(Scale9Sprite, CornersKeepTheirSizeWhileTheCentreStretches)
{
    // With no cap insets the 30-pixel image is split into thirds: the expectations below need
    // 10-pixel corners and a 10-pixel centre.
    CCScale9Sprite* s = CCScale9Sprite::create(fixture("nine.png").c_str());
    ASSERT_NE(nullptr, s);
    EXPECT_FLOAT_EQ(30.0f, s->getOriginalSize().width);
    // Setting the preferred size also sets the content size; the centre then fills 100 − 10 − 10 =
    // 80 by 60 − 10 − 10 = 40.
    s->setPreferredSize(CCSize(100, 60));
    EXPECT_FLOAT_EQ(100.0f, s->getContentSize().width);
    EXPECT_FLOAT_EQ(60.0f, s->getPreferredSize().height);

    // Pieces are numbered row by row from the top left, so 4 is the centre and 8 the bottom right;
    // top-left sits at y 60 − 10 = 50 and bottom-right at x 100 − 10 = 90.
    CCSprite* topLeft = s->getPiece(0);
    CCSprite* centre = s->getPiece(4);
    CCSprite* bottomRight = s->getPiece(8);
    ASSERT_TRUE(topLeft && centre && bottomRight);
    EXPECT_FLOAT_EQ(1.0f, topLeft->getScaleX());
    EXPECT_FLOAT_EQ(0.0f, topLeft->getPositionX());
    EXPECT_FLOAT_EQ(50.0f, topLeft->getPositionY());
    EXPECT_FLOAT_EQ(8.0f, centre->getScaleX()); // 80 of 10
    EXPECT_FLOAT_EQ(4.0f, centre->getScaleY()); // 40 of 10
    EXPECT_FLOAT_EQ(10.0f, centre->getPositionX());
    EXPECT_FLOAT_EQ(90.0f, bottomRight->getPositionX());
    EXPECT_FLOAT_EQ(0.0f, bottomRight->getPositionY());
}

TEST(Scale9Sprite, CapInsetsChooseTheStretchedPart)
{
    // Cap insets (5, 5, 20, 20) leave 5-pixel left and right edges on the 30-pixel image; at width
    // 45 the centre spans 45 − 5 − 5 = 35 of its 20 pixels and the top-right piece starts at 45 −
    // 5 = 40.
    CCScale9Sprite* s = CCScale9Sprite::create(fixture("nine.png").c_str(), CCRectZero, CCRect(5, 5, 20, 20));
    ASSERT_NE(nullptr, s);
    s->setContentSize(CCSize(45, 30));
    EXPECT_FLOAT_EQ(5.0f, s->getInsetLeft());
    EXPECT_FLOAT_EQ(1.75f, s->getPiece(4)->getScaleX()); // 35 of 20
    EXPECT_FLOAT_EQ(40.0f, s->getPiece(2)->getPositionX());
}

// A trimmed frame (rect smaller than its original size): the edge insets are measured on
// the rect, so setting one edge leaves the others as they were.
TEST(Scale9Sprite, EdgeInsetsOfATrimmedFrameKeepTheOtherEdges)
{
    CCTexture2D* tex = CCTextureCache::sharedTextureCache()->addImage(fixture("nine.png").c_str());
    ASSERT_NE(nullptr, tex);
    // The frame's rect is 30 × 30 inside a 40 × 40 original size, so the default insets come from
    // 30, giving 10 on the right.
    CCSpriteFrame* frame = CCSpriteFrame::createWithTexture(tex, CCRect(0, 0, 30, 30), false, CCPointZero, CCSize(40, 40));
    CCScale9Sprite* s = CCScale9Sprite::createWithSpriteFrame(frame);
    ASSERT_NE(nullptr, s);
    ASSERT_FLOAT_EQ(10.0f, s->getInsetRight());
    s->setInsetLeft(5);
    s->setInsetTop(4);
    EXPECT_FLOAT_EQ(5.0f, s->getInsetLeft());
    EXPECT_FLOAT_EQ(4.0f, s->getInsetTop());
    EXPECT_FLOAT_EQ(10.0f, s->getInsetRight());
    EXPECT_FLOAT_EQ(10.0f, s->getInsetBottom());
    // The cap rect width follows from the rect: 30 − 5 left − 10 right = 15.
    EXPECT_FLOAT_EQ(15.0f, s->getCapInsets().size.width);
}

TEST(Scale9Sprite, TooSmallShrinksTheEdgesAndMissingFilesFail)
{
    CCScale9Sprite* s = CCScale9Sprite::create(fixture("nine.png").c_str());
    ASSERT_NE(nullptr, s);
    // The 20 pixels of left and right corners do not fit in 10, so corners scale by 10 / 20 = 0.5
    // and the top-right piece starts at 5.
    s->setContentSize(CCSize(10, 10));
    EXPECT_FLOAT_EQ(0.5f, s->getPiece(0)->getScaleX());
    EXPECT_FLOAT_EQ(5.0f, s->getPiece(2)->getPositionX());

    // Missing files and unknown frame names give nullptr, while create() with no image still
    // yields a sprite whose preferred size sets its content size.
    EXPECT_EQ(nullptr, CCScale9Sprite::create(fixture("missing.png").c_str()));
    EXPECT_EQ(nullptr, CCScale9Sprite::createWithSpriteFrameName("no-such-frame.png"));
    CCScale9Sprite* empty = CCScale9Sprite::create();
    ASSERT_NE(nullptr, empty);
    empty->setPreferredSize(CCSize(40, 20));
    EXPECT_FLOAT_EQ(40.0f, empty->getContentSize().width);
}

} // namespace
