// Scroll view: offset clamping with the over-scroll switch, animation and
// deceleration on the view's own schedule, dragging and touch claims.
#include <gtest/gtest.h>

#include "cocos-ext.h"
#include "ExtTestSupport.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

// Counts scrollViewDidScroll calls so the animation test can see that the delegate hears the
// scheduled steps, not only the last one.
struct Watcher : public CCScrollViewDelegate {
    int scrolled = 0;
    void scrollViewDidScroll(CCScrollView*) override { ++scrolled; }
    void scrollViewDidZoom(CCScrollView*) override {}
};

// A 100x100 view on 300x300 content, running so that its schedules tick.
CCScrollView* makeView()
{
    // With a 100-point view on 300 points of content, the offset on each axis ranges from 100 −
    // 300 = −200 up to 0.
    CCScrollView* v = CCScrollView::create(CCSize(100, 100));
    v->setContentSize(CCSize(300, 300));
    v->onEnter();
    return v;
}

TEST(ScrollView, DefaultsAndLimits)
{
    CCScrollView* v = makeView();
    EXPECT_TRUE(v->isBounceable());
    EXPECT_TRUE(v->m_bOverScroll);
    EXPECT_TRUE(v->isClippingToBounds());
    EXPECT_EQ(kCCScrollViewDirectionBoth, v->getDirection());
    ASSERT_NE(nullptr, v->getContainer());
    EXPECT_EQ(v, v->getContainer()->getParent());
    EXPECT_FLOAT_EQ(-200.0f, v->minContainerOffset().x);
    EXPECT_FLOAT_EQ(-200.0f, v->minContainerOffset().y);
    EXPECT_FLOAT_EQ(0.0f, v->maxContainerOffset().x);
    v->onExit();
}

TEST(ScrollView, UnanimatedOffsetClampsUnlessBounceableWithOverScroll)
{
    struct Case {
        bool bounceable;
        bool overScroll;
        CCPoint asked;
        CCPoint expected;
    };
    // Offsets are clamped to [−200, 0] unless bounceable and m_bOverScroll are both set: (50, 60)
    // becomes (0, 0) and (−500, 70) becomes (−200, 0), while an offset already in range, as in the
    // last case, is kept.
    const Case cases[] = {
        {true, true, CCPoint(50, 60), CCPoint(50, 60)},
        {true, true, CCPoint(-500, -20), CCPoint(-500, -20)},
        {true, false, CCPoint(50, 60), CCPoint(0, 0)},
        {true, false, CCPoint(-500, -20), CCPoint(-200, -20)},
        {false, true, CCPoint(-500, 70), CCPoint(-200, 0)},
        {false, false, CCPoint(-50, -70), CCPoint(-50, -70)},
    };
    for (const Case& c : cases) {
        CCScrollView* v = makeView();
        v->setBounceable(c.bounceable);
        v->m_bOverScroll = c.overScroll;
        v->setContentOffset(c.asked, false);
        EXPECT_FLOAT_EQ(c.expected.x, v->getContentOffset().x);
        EXPECT_FLOAT_EQ(c.expected.y, v->getContentOffset().y);
        v->onExit();
    }
}

TEST(ScrollView, AnimatedOffsetMovesOverTheSchedule)
{
    CCScrollView* v = makeView();
    Watcher w;
    v->setDelegate(&w);
    // The move runs over 0.5 seconds on the view's schedule; 15 steps are a quarter second, so the
    // view is part-way there, and 45 steps in all pass the end.
    v->setContentOffsetInDuration(CCPoint(-100, -50), 0.5f);
    EXPECT_FLOAT_EQ(0.0f, v->getContentOffset().x) << "nothing moves before the scheduler runs";
    exttest::step(15); // a quarter second
    EXPECT_GT(v->getContentOffset().x, -100.0f);
    EXPECT_LT(v->getContentOffset().x, 0.0f);
    exttest::step(30);
    EXPECT_FLOAT_EQ(-100.0f, v->getContentOffset().x);
    EXPECT_FLOAT_EQ(-50.0f, v->getContentOffset().y);
    // More than two callbacks shows the delegate is told on the ticks of the animation, not just
    // once.
    EXPECT_GT(w.scrolled, 2);

    // Unscheduling before any step means the new animated move never advances, so the offset stays
    // at −100.
    v->setContentOffset(CCPoint(-10, -10), true);
    v->unscheduleAllSelectors(); // stops the animation where it is
    exttest::step(30);
    EXPECT_FLOAT_EQ(-100.0f, v->getContentOffset().x);
    v->onExit();
}

TEST(ScrollView, DragFollowsTheFingerInItsDirectionAndDecelerates)
{
    CCScrollView* v = makeView();
    // The finger moves from (50, 50) to (40, 30): the −10 sideways change is dropped and the −20
    // vertical change moves the offset to −20.
    v->setDirection(kCCScrollViewDirectionVertical);
    CCTouch* t = exttest::touchAt(50, 50);
    ASSERT_TRUE(v->ccTouchBegan(t, nullptr));
    exttest::moveTouch(t, 40, 30);
    v->ccTouchMoved(t, nullptr);
    EXPECT_FLOAT_EQ(0.0f, v->getContentOffset().x) << "vertical view ignores sideways motion";
    EXPECT_FLOAT_EQ(-20.0f, v->getContentOffset().y);
    EXPECT_TRUE(v->isTouchMoved());
    v->ccTouchEnded(t, nullptr);
    EXPECT_FALSE(v->isDragging());
    // After release the remaining speed keeps the offset moving down; after 600 steps the bounce
    // has brought it back into [−200, 0].
    exttest::step(5);
    EXPECT_LT(v->getContentOffset().y, -20.0f) << "keeps gliding after the release";
    exttest::step(600);
    EXPECT_GE(v->getContentOffset().y, -200.0f);
    EXPECT_LE(v->getContentOffset().y, 0.0f) << "settles inside the content";
    t->release();
    v->onExit();
}

TEST(ScrollView, OverScrollOffKeepsDragsInsideTheContent)
{
    CCScrollView* v = makeView();
    // With over-scroll off, the +40 drag on each axis would give (40, 40), past the maximum of 0,
    // so both axes stop at 0.
    v->m_bOverScroll = false;
    CCTouch* t = exttest::touchAt(50, 50);
    ASSERT_TRUE(v->ccTouchBegan(t, nullptr));
    exttest::moveTouch(t, 90, 90); // would pull the content past its start
    v->ccTouchMoved(t, nullptr);
    EXPECT_FLOAT_EQ(0.0f, v->getContentOffset().x);
    EXPECT_FLOAT_EQ(0.0f, v->getContentOffset().y);
    v->ccTouchEnded(t, nullptr);
    t->release();
    v->onExit();
}

// A drag whose view is hidden, or leaves the scene, before the finger lifts must not leave
// the view refusing every later touch.
TEST(ScrollView, DragCutShortByHidingOrLeavingLeavesTheViewUsable)
{
    CCScrollView* v = makeView();
    CCTouch* t = exttest::touchAt(50, 50);
    CCTouch* next = exttest::touchAt(50, 50, 2);
    // Round 0 hides the view and ends the touch while hidden; round 1 takes the view off the scene
    // and back without ever ending the touch. In both, no touch may stay held and a new touch with
    // id 2 must be claimed.
    for (int leave = 0; leave < 2; ++leave) {
        ASSERT_TRUE(v->ccTouchBegan(t, nullptr));
        exttest::moveTouch(t, 50, 30);
        v->ccTouchMoved(t, nullptr);
        if (leave) {
            v->onExit();
            v->onEnter();
        } else {
            v->setVisible(false);
            v->ccTouchEnded(t, nullptr);
            v->setVisible(true);
        }
        EXPECT_EQ(0u, v->getHeldTouchCount()) << (leave ? "left the scene" : "hidden");
        EXPECT_TRUE(v->ccTouchBegan(next, nullptr)) << (leave ? "left the scene" : "hidden");
        v->ccTouchEnded(next, nullptr);
        // Puts the first touch back at its start so the next round begins from the same point.
        exttest::moveTouch(t, 50, 50);
    }
    next->release();
    t->release();
    v->onExit();
}

TEST(ScrollView, ClaimsOnlyTouchesInsideItsView)
{
    CCNode* parent = CCNode::create();
    CCScrollView* v = makeView();
    parent->addChild(v);
    // At (200, 300) the 100-point view covers x 200 to 300 and y 300 to 400, so (50, 50) is
    // outside and (250, 350) inside; once hidden it claims nothing.
    v->setPosition(CCPoint(200, 300));
    CCTouch* outside = exttest::touchAt(50, 50);
    EXPECT_FALSE(v->ccTouchBegan(outside, nullptr));
    CCTouch* inside = exttest::touchAt(250, 350);
    EXPECT_TRUE(v->ccTouchBegan(inside, nullptr));
    v->ccTouchEnded(inside, nullptr);
    v->setVisible(false);
    EXPECT_FALSE(v->ccTouchBegan(inside, nullptr));
    outside->release();
    inside->release();
    v->onExit();
}

TEST(ScrollView, ViewRectFollowsParentsScale)
{
    CCNode* parent = CCNode::create();
    parent->setScale(2.0f);
    CCScrollView* v = CCScrollView::create(CCSize(100, 50));
    parent->addChild(v);
    v->setPosition(CCPoint(10, 20));
    // getViewRect is in world space: the position (10, 20) and the size 100 × 50 are both doubled
    // by the parent's scale of 2.
    CCRect r = v->getViewRect();
    EXPECT_FLOAT_EQ(20.0f, r.origin.x);
    EXPECT_FLOAT_EQ(40.0f, r.origin.y);
    EXPECT_FLOAT_EQ(200.0f, r.size.width);
    EXPECT_FLOAT_EQ(100.0f, r.size.height);
}

} // namespace
