/*
 * Tests the engine's actions on one CCNodeRGBA that ActionTest retains and puts on stage in SetUp,
 * and takes down again in TearDown. Most tests queue actions with runAction and advance time with
 * tick, whose first step only starts an action's clock, then read the node's position, scale,
 * rotation, colour or opacity. Others call startWithTarget and update directly to pin an exact
 * normalized time. runToEnd steps until no action is left, so the expected values are end states.
 * Shake is an action defined by the program, and Remover supplies callbacks that remove their own
 * target.
 */
#include "core_test_util.h"

#include <limits>

USING_NS_CC;

namespace {

// Fixture whose node is shared by every step of a test, so each case resets the properties it
// checks before running.
class ActionTest : public CoreTest
{
protected:
    // The node is retained so it outlives autorelease pool drains between ticks, and entered so
    // that actions given to runAction are scheduled.
    void SetUp() override
    {
        node = CCNodeRGBA::create();
        node->retain();
        node->onEnter();
    }
    // Undoes SetUp in reverse order: onExit, then cleanup stops the node's remaining actions, then
    // the reference from SetUp is dropped, and the base TearDown runs last.
    void TearDown() override
    {
        node->onExit();
        node->cleanup();
        node->release();
        CoreTest::TearDown();
    }
    // Steps until the node has no running action (at most maxTicks); returns the ticks used.
    int runToEnd(float dt, int maxTicks = 1000)
    {
        int n = 0;
        // maxTicks caps endless actions such as a repeat forever. The count returned is every tick
        // taken here; for a 1 s move at 0.25 s steps that has already been ticked three times, it
        // is 2.
        while (node->numberOfRunningActions() > 0 && n < maxTicks) {
            tick(1, dt);
            ++n;
        }
        return n;
    }
    // Retained and entered in SetUp and released in TearDown, so it stays valid for the whole
    // test.
    CCNodeRGBA* node = nullptr;
};

TEST_F(ActionTest, ToAndByReachTheirEnds)
{
    struct Case {
        const char* name;
        std::function<CCAction*()> make;
        std::function<void(CCNodeRGBA*)> prepare;
        std::function<void(CCNodeRGBA*)> check;
    };
    // Each row builds a fresh action, sets the start it needs and checks the end state. MoveBy
    // (10,20) from (1,1) ends at (11,21), and ScaleBy 2 from 1.5 ends at 3. RotateTo 350 from 10
    // turns the short way, by -20, to end at -10. TintBy -300,0,+10 from (100,100,250) clamps to
    // (0,100,255) instead of wrapping.
    const Case cases[] = {
        {"MoveTo", [] { return CCMoveTo::create(1, ccp(10, 20)); }, [](CCNodeRGBA* n) { n->setPosition(ccp(1, 1)); },
         [](CCNodeRGBA* n) { EXPECT_NEAR(10, n->getPositionX(), 1e-4); EXPECT_NEAR(20, n->getPositionY(), 1e-4); }},
        {"MoveBy", [] { return CCMoveBy::create(1, ccp(10, 20)); }, [](CCNodeRGBA* n) { n->setPosition(ccp(1, 1)); },
         [](CCNodeRGBA* n) { EXPECT_NEAR(11, n->getPositionX(), 1e-4); EXPECT_NEAR(21, n->getPositionY(), 1e-4); }},
        {"ScaleTo", [] { return CCScaleTo::create(0.5f, 2, 3); }, [](CCNodeRGBA* n) { n->setScale(1); },
         [](CCNodeRGBA* n) { EXPECT_NEAR(2, n->getScaleX(), 1e-5); EXPECT_NEAR(3, n->getScaleY(), 1e-5); }},
        {"ScaleBy", [] { return CCScaleBy::create(0.5f, 2); }, [](CCNodeRGBA* n) { n->setScale(1.5f); },
         [](CCNodeRGBA* n) { EXPECT_NEAR(3, n->getScaleX(), 1e-5); }},
        {"RotateTo shortest way", [] { return CCRotateTo::create(1, 350); }, [](CCNodeRGBA* n) { n->setRotation(10); },
         [](CCNodeRGBA* n) { EXPECT_NEAR(-10, n->getRotation(), 1e-3); }},
        {"RotateBy", [] { return CCRotateBy::create(1, 720); }, [](CCNodeRGBA* n) { n->setRotation(10); },
         [](CCNodeRGBA* n) { EXPECT_NEAR(730, n->getRotation(), 1e-3); }},
        {"FadeTo", [] { return CCFadeTo::create(1, 40); }, [](CCNodeRGBA* n) { n->setOpacity(200); },
         [](CCNodeRGBA* n) { EXPECT_EQ(40, n->getOpacity()); }},
        {"FadeIn", [] { return CCFadeIn::create(1); }, [](CCNodeRGBA* n) { n->setOpacity(0); },
         [](CCNodeRGBA* n) { EXPECT_EQ(255, n->getOpacity()); }},
        {"FadeOut", [] { return CCFadeOut::create(1); }, [](CCNodeRGBA* n) { n->setOpacity(255); },
         [](CCNodeRGBA* n) { EXPECT_EQ(0, n->getOpacity()); }},
        {"TintTo", [] { return CCTintTo::create(1, 255, 0, 0); }, [](CCNodeRGBA* n) { n->setColor(ccWHITE); },
         [](CCNodeRGBA* n) { EXPECT_TRUE(ccc3BEqual(ccRED, n->getColor())); }},
        {"TintBy clamps", [] { return CCTintBy::create(1, -300, 0, 10); }, [](CCNodeRGBA* n) { n->setColor(ccc3(100, 100, 250)); },
         [](CCNodeRGBA* n) { EXPECT_TRUE(ccc3BEqual(ccc3(0, 100, 255), n->getColor())); }},
        {"JumpTo lands", [] { return CCJumpTo::create(1, ccp(50, 0), 30, 3); }, [](CCNodeRGBA* n) { n->setPosition(CCPointZero); },
         [](CCNodeRGBA* n) { EXPECT_NEAR(50, n->getPositionX(), 1e-3); EXPECT_NEAR(0, n->getPositionY(), 1e-3); }},
        {"BezierTo", [] { ccBezierConfig c; c.controlPoint_1 = ccp(0, 100); c.controlPoint_2 = ccp(100, 100); c.endPosition = ccp(100, 0); return CCBezierTo::create(1, c); },
         [](CCNodeRGBA* n) { n->setPosition(CCPointZero); },
         [](CCNodeRGBA* n) { EXPECT_NEAR(100, n->getPositionX(), 1e-3); EXPECT_NEAR(0, n->getPositionY(), 1e-3); }},
        {"Blink restores visibility", [] { return CCBlink::create(1, 5); }, [](CCNodeRGBA* n) { n->setVisible(true); },
         [](CCNodeRGBA* n) { EXPECT_TRUE(n->isVisible()); }},
        {"Hide", [] { return CCHide::create(); }, [](CCNodeRGBA* n) { n->setVisible(true); },
         [](CCNodeRGBA* n) { EXPECT_FALSE(n->isVisible()); }},
        {"Place", [] { return CCPlace::create(ccp(-4, 9)); }, [](CCNodeRGBA* n) { n->setPosition(CCPointZero); },
         [](CCNodeRGBA* n) { EXPECT_TRUE(n->getPosition().equals(ccp(-4, 9))); }},
    };
    // Cases share the node, so properties left by an earlier case carry over and only what prepare
    // sets is known. Steps of 0.1 s run each action past its duration before check.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare(node);
        node->runAction(c.make());
        runToEnd(0.1f);
        EXPECT_EQ(0u, node->numberOfRunningActions());
        c.check(node);
    }
}

TEST_F(ActionTest, ColourAndOpacityClampWhenEasingOvershoots)
{
    // Elastic and back easings hand update() times outside 0..1 (and a broken
    // curve NaN); the byte written is the nearest end, never a wrapped value.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // time is handed straight to update, bypassing the scheduler, so values outside 0..1 reach the
    // action unchanged. For example, FadeTo 255 from 0 at -0.25 would compute -63.75 and must
    // write 0. FadeIn at 1.5 must write 255, not a wrapped byte.
    struct Case {
        const char* name;
        std::function<CCActionInterval*()> make;
        GLubyte fromOpacity;
        ccColor3B fromColor;
        float time;
        GLubyte opacity;
        ccColor3B color;
    } cases[] = {
        {"FadeTo transparent, past the end", [] { return CCFadeTo::create(1, 0); }, 255, ccWHITE, 1.25f, 0, ccWHITE},
        {"FadeTo opaque, past the end", [] { return CCFadeTo::create(1, 255); }, 0, ccWHITE, 1.25f, 255, ccWHITE},
        {"FadeTo opaque, before the start", [] { return CCFadeTo::create(1, 255); }, 0, ccWHITE, -0.25f, 0, ccWHITE},
        {"FadeIn before the start", [] { return CCFadeIn::create(1); }, 0, ccWHITE, -0.25f, 0, ccWHITE},
        {"FadeIn past the end", [] { return CCFadeIn::create(1); }, 0, ccWHITE, 1.5f, 255, ccWHITE},
        {"FadeOut past the end", [] { return CCFadeOut::create(1); }, 255, ccWHITE, 1.25f, 0, ccWHITE},
        {"FadeOut at NaN", [] { return CCFadeOut::create(1); }, 255, ccWHITE, nan, 0, ccWHITE},
        {"TintTo black, past the end", [] { return CCTintTo::create(1, 0, 0, 0); }, 255, ccWHITE, 1.25f, 255, ccBLACK},
        {"TintTo white, before the start", [] { return CCTintTo::create(1, 255, 255, 255); }, 255, ccBLACK, -0.5f, 255, ccBLACK},
        {"TintBy at NaN", [] { return CCTintBy::create(1, -10, 10, 0); }, 255, ccWHITE, nan, 255, ccBLACK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node->setOpacity(c.fromOpacity);
        node->setColor(c.fromColor);
        // The action is created autoreleased and never given to runAction, so it is started by
        // hand and goes away with the pool.
        CCActionInterval* action = c.make();
        action->startWithTarget(node);
        action->update(c.time);
        EXPECT_EQ(c.opacity, node->getOpacity());
        EXPECT_TRUE(ccc3BEqual(c.color, node->getColor())) << int(node->getColor().r);
    }
}

TEST_F(ActionTest, IntervalProgressWithFixedStep)
{
    node->setPosition(CCPointZero);
    node->runAction(CCMoveBy::create(1, ccp(100, 0)));
    tick(1, 0.25f); // first step only starts the clock
    EXPECT_NEAR(0, node->getPositionX(), 1e-4);
    // After three ticks of 0.25 s the elapsed time is 0.5 s, because the first tick only started
    // the clock, so x is 0.5 * 100 = 50.
    tick(2, 0.25f);
    EXPECT_NEAR(50, node->getPositionX(), 1e-4);
    EXPECT_EQ(3, runToEnd(0.25f) + 1); // two more steps to 1.0, then removed
}

TEST_F(ActionTest, SequenceSpawnRepeat)
{
    node->setPosition(CCPointZero);
    node->runAction(CCSequence::create(CCMoveBy::create(1, ccp(10, 0)), CCDelayTime::create(0.5f),
                                       CCMoveBy::create(1, ccp(0, 10)), nullptr));
    // The first tick starts the clock and ten more make exactly 1 s. The first move is then done
    // at x 10, while the delay has just begun and y is still 0.
    tick(1, 0.1f);
    tick(10, 0.1f);
    EXPECT_NEAR(10, node->getPositionX(), 1e-3);
    EXPECT_NEAR(0, node->getPositionY(), 1e-3);
    // What remains is the 0.5 s delay and the second move of 1 s, ending at (10, 10).
    runToEnd(0.1f);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(ccp(10, 10), 1e-3f));

    // Spawn pads the shorter action and runs both to the end.
    node->setPosition(CCPointZero);
    node->setScale(1);
    // A spawn lasts as long as its longest part, here 2 s, and the 1 s scale is padded to match.
    CCSpawn* spawn = CCSpawn::create(CCMoveBy::create(2, ccp(20, 0)), CCScaleTo::create(1, 3), nullptr);
    EXPECT_FLOAT_EQ(2, spawn->getDuration());
    node->runAction(spawn);
    // One starting tick plus ten of 0.1 s makes 1 s. The scale has reached 3, while the 2 s move
    // is halfway, at x 10.
    tick(11, 0.1f);
    EXPECT_NEAR(3, node->getScaleX(), 1e-4);
    EXPECT_NEAR(10, node->getPositionX(), 1e-3);
    runToEnd(0.1f);
    EXPECT_NEAR(20, node->getPositionX(), 1e-3);

    // Repeat: three moves add up, even with one big step.
    node->setPosition(CCPointZero);
    node->runAction(CCRepeat::create(CCMoveBy::create(1, ccp(5, 0)), 3));
    tick(1, 0.1f);
    // One 10 s step is longer than the three 1 s repetitions together. The repeat therefore
    // finishes within that step, and all three moves add up to 3 * 5 = 15.
    tick(1, 10.0f);
    EXPECT_EQ(0u, node->numberOfRunningActions());
    EXPECT_NEAR(15, node->getPositionX(), 1e-3);
}

TEST_F(ActionTest, RepeatOfAnInstantRunsExactlyNTimes)
{
    // Counts the calls of hit; it derives from CCObject so that CCCallFunc can take it as a target
    // with a selector.
    struct Counter : public CCObject
    {
        int n = 0;
        void hit() { ++n; }
    };
    // Created with new, so the test holds one reference and releases it after the check. An
    // instant inside a repeat of 4 must fire exactly 4 times.
    Counter* counter = new Counter();
    node->runAction(CCRepeat::create(CCCallFunc::create(counter, callfunc_selector(Counter::hit)), 4));
    runToEnd(0.1f);
    EXPECT_EQ(4, counter->n);
    counter->release();
}

// Reversing a reversed instant action gives a real interval action that still runs it, so
// interval holders (repeat forever) may take it.
TEST_F(ActionTest, ReverseOfAReversedInstantIsAnInterval)
{
    CCActionInterval* back = CCReverseTime::create(CCPlace::create(CCPoint(5, 6)))->reverse();
    ASSERT_NE(nullptr, back);
    // Casting through CCObject makes dynamic_cast check the object's runtime type. A cast from the
    // declared CCActionInterval* type would succeed without any check.
    ASSERT_NE(nullptr, dynamic_cast<CCActionInterval*>(static_cast<CCObject*>(back)));
    node->setPosition(CCPointZero);
    node->runAction(back);
    runToEnd(0.1f);
    EXPECT_FLOAT_EQ(5, node->getPositionX());
    EXPECT_FLOAT_EQ(6, node->getPositionY());
}

// A move, a curve and a jump on one node at once: each adds its own change.
TEST_F(ActionTest, SimultaneousMovesAddUp)
{
    // Each action adds its own change to the start (1,1). The move adds 10 in x, the curve ends at
    // its endPosition for +20 in y, and the jump adds 5 to both. The end is (1+10+5, 1+20+5) =
    // (16, 26).
    node->setPosition(CCPoint(1, 1));
    ccBezierConfig c;
    c.controlPoint_1 = CCPoint(0, 40);
    c.controlPoint_2 = CCPoint(0, 40);
    c.endPosition = CCPoint(0, 20);
    node->runAction(CCMoveBy::create(1, CCPoint(10, 0)));
    node->runAction(CCBezierBy::create(1, c));
    node->runAction(CCJumpBy::create(1, CCPoint(5, 5), 30, 2));
    runToEnd(0.1f);
    EXPECT_NEAR(16, node->getPositionX(), 1e-3);
    EXPECT_NEAR(26, node->getPositionY(), 1e-3);
}

TEST_F(ActionTest, RepeatForeverKeepsOvershoot)
{
    // Rotation is not wrapped when the repeat restarts. Fifteen ticks of 0.1 s after the starting
    // tick make 1.5 s, or 540 degrees, and fmodf brings that to 180.
    node->setRotation(0);
    CCAction* forever = node->runAction(CCRepeatForever::create(CCRotateBy::create(1, 360)));
    tick(1, 0.1f);
    tick(15, 0.1f); // 1.5 turns
    EXPECT_NEAR(180, fmodf(node->getRotation(), 360), 1e-2);
    EXPECT_FALSE(forever->isDone());
    // A forever action never reports done, so only stopAction removes it.
    node->stopAction(forever);
    EXPECT_EQ(0u, node->numberOfRunningActions());
}

TEST_F(ActionTest, EasesMapEndpointsExactly)
{
    typedef std::function<CCActionInterval*(CCActionInterval*)> Make;
    const std::pair<const char*, Make> eases[] = {
        {"In", [](CCActionInterval* a) { return CCEaseIn::create(a, 5); }},
        {"Out", [](CCActionInterval* a) { return CCEaseOut::create(a, 2); }},
        {"InOut", [](CCActionInterval* a) { return CCEaseInOut::create(a, 2); }},
        {"ElasticIn", [](CCActionInterval* a) { return CCEaseElasticIn::create(a); }},
        {"ElasticOut", [](CCActionInterval* a) { return CCEaseElasticOut::create(a); }},
        {"ElasticInOut", [](CCActionInterval* a) { return CCEaseElasticInOut::create(a, 0.3f); }},
        {"ExponentialIn", [](CCActionInterval* a) { return CCEaseExponentialIn::create(a); }},
        {"ExponentialOut", [](CCActionInterval* a) { return CCEaseExponentialOut::create(a); }},
        {"ExponentialInOut", [](CCActionInterval* a) { return CCEaseExponentialInOut::create(a); }},
        {"SineIn", [](CCActionInterval* a) { return CCEaseSineIn::create(a); }},
        {"SineOut", [](CCActionInterval* a) { return CCEaseSineOut::create(a); }},
        {"SineInOut", [](CCActionInterval* a) { return CCEaseSineInOut::create(a); }},
        {"BackIn", [](CCActionInterval* a) { return CCEaseBackIn::create(a); }},
        {"BackOut", [](CCActionInterval* a) { return CCEaseBackOut::create(a); }},
        {"BackInOut", [](CCActionInterval* a) { return CCEaseBackInOut::create(a); }},
        {"BounceIn", [](CCActionInterval* a) { return CCEaseBounceIn::create(a); }},
        {"BounceOut", [](CCActionInterval* a) { return CCEaseBounceOut::create(a); }},
        {"BounceInOut", [](CCActionInterval* a) { return CCEaseBounceInOut::create(a); }},
    };
    for (const auto& e : eases) {
        SCOPED_TRACE(e.first);
        // A unit move shows the eased progress as the x position.
        node->setPosition(CCPointZero);
        // Each ease wraps a fresh unit MoveBy and is driven by hand at t = 0 and t = 1. These must
        // give exactly 0 and 1, even for elastic, back and bounce curves that overshoot between
        // the ends.
        CCActionInterval* ease = e.second(CCMoveBy::create(1, ccp(1, 0)));
        ASSERT_NE(nullptr, ease);
        ease->startWithTarget(node);
        ease->update(0);
        EXPECT_FLOAT_EQ(0, node->getPositionX());
        ease->update(1);
        EXPECT_FLOAT_EQ(1, node->getPositionX());
        // Ends the hand-driven run before a copy is started on the same node.
        ease->stop();
        // A copy eases the same way.
        CCActionInterval* copy = static_cast<CCActionInterval*>(ease->copy());
        node->setPosition(CCPointZero);
        copy->startWithTarget(node);
        copy->update(1);
        EXPECT_FLOAT_EQ(1, node->getPositionX());
        copy->release();
        EXPECT_NE(nullptr, ease->reverse());
    }
}

// A program-side action: shakes the node around where it started, restores it on stop.
class Shake : public CCActionInterval
{
public:
    static Shake* create(float d, float strength)
    {
        // Follows the engine's create pattern: new, then init, then autorelease, so the caller
        // holds no reference.
        Shake* s = new Shake();
        s->initWithDuration(d, strength);
        s->autorelease();
        return s;
    }
    bool initWithDuration(float d, float strength)
    {
        CCActionInterval::initWithDuration(d);
        m_strength = strength;
        return true;
    }
    void startWithTarget(CCNode* t) override
    {
        CCActionInterval::startWithTarget(t);
        // The origin is taken when the action starts, not when it is created, so a copy or reverse
        // run later shakes around the position it finds.
        m_origin = t->getPosition();
    }
    void update(float t) override
    {
        // The offset shrinks linearly with t. With strength 8, t = 0 gives +8 in x, t = 0.5 gives
        // +4, and t = 1 gives the origin.
        m_pTarget->setPosition(m_origin + ccp(m_strength * (1 - t), 0));
        ++updates;
    }
    void stop() override
    {
        // Restores the origin even when stopped early, before the base stop lets go of the target.
        m_pTarget->setPosition(m_origin);
        CCActionInterval::stop();
    }
    CCObject* copyWithZone(CCZone* pZone) override
    {
        CCZone* pNewZone = nullptr;
        Shake* pCopy = nullptr;
        // A subclass copying through this method passes its own object in the zone, which is then
        // filled in here. Otherwise a new Shake and a zone for this call alone are made, and that
        // zone is deleted before returning.
        if (pZone && pZone->m_pCopyObject) {
            pCopy = (Shake*)pZone->m_pCopyObject;
        } else {
            pCopy = new Shake();
            pZone = pNewZone = new CCZone(pCopy);
        }
        CCActionInterval::copyWithZone(pZone);
        pCopy->initWithDuration(m_fDuration, m_strength);
        CC_SAFE_DELETE(pNewZone);
        return pCopy;
    }
    // Shakes to the other side with the same duration; create autoreleases it.
    CCActionInterval* reverse() override { return create(m_fDuration, -m_strength); }
    float m_strength = 0;
    CCPoint m_origin;
    // Counts update calls, so a test can see that the override ran rather than the base version.
    int updates = 0;
};

TEST_F(ActionTest, SubclassedActionRunsThroughItsOverrides)
{
    node->setPosition(ccp(5, 5));
    Shake* s = Shake::create(0.5f, 8);
    Shake* c = static_cast<Shake*>(s->copy());
    // copy hands back a reference the caller owns; autorelease passes it to the pool like the
    // created actions.
    c->autorelease();
    EXPECT_FLOAT_EQ(0.5f, c->getDuration());
    EXPECT_FLOAT_EQ(8, c->m_strength);
    node->runAction(CCSequence::create(c, static_cast<CCFiniteTimeAction*>(c->reverse()), nullptr));
    // After the starting tick and one tick of 0.1 s the copy is at t = 0.2, so x is 5 + 8 * 0.8 =
    // 11.4.
    tick(2, 0.1f);
    EXPECT_GT(node->getPositionX(), 5.0f);
    runToEnd(0.1f);
    // Both halves end at t = 1 on their origin, so the node is back at (5, 5).
    EXPECT_TRUE(node->getPosition().equals(ccp(5, 5)));
    EXPECT_GT(c->updates, 2);
}

class Remover : public CCObject
{
public:
    void removeIt(CCNode* n)
    {
        ++calls;
        // Removing with cleanup also stops the node's actions, including the sequence that is
        // calling this.
        n->removeFromParentAndCleanup(true);
    }
    void after() { ++afterCalls; }
    int calls = 0;
    int afterCalls = 0;
};

TEST_F(ActionTest, SequenceWhoseCallbackRemovesItsOwnTarget)
{
    struct Case { const char* name; bool bigStep; bool removeSelfAction; };
    // Each case removes the child from inside its own sequence: in many small steps, in one step
    // that runs past every part, or through CCRemoveSelf instead of a callback.
    const Case cases[] = {{"small steps", false, false}, {"one big step", true, false}, {"CCRemoveSelf", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Remover* remover = new Remover();
        CCNode* parent = CCNode::create();
        parent->retain();
        parent->onEnter();
        CCNode* child = CCNode::create();
        parent->addChild(child); // the parent holds the only reference
        CCFiniteTimeAction* kill = c.removeSelfAction
                                       ? (CCFiniteTimeAction*)CCRemoveSelf::create()
                                       : (CCFiniteTimeAction*)CCCallFuncN::create(remover, callfuncN_selector(Remover::removeIt));
        child->runAction(CCSequence::create(CCMoveBy::create(0.2f, ccp(1, 0)), kill,
                                            CCCallFunc::create(remover, callfunc_selector(Remover::after)), nullptr));
        child->runAction(CCRotateBy::create(5, 90)); // a sibling action removed with it
        // The 5 s step covers the move, the removal and the after callback within one scheduler
        // update.
        if (c.bigStep) {
            tick(1, 0.1f);
            tick(1, 5.0f);
        } else {
            tick(10, 0.1f);
        }
        // Every case expects the child gone from the parent; the call count is checked only where
        // Remover did the removing.
        EXPECT_EQ(0u, parent->getChildrenCount());
        if (!c.removeSelfAction) {
            EXPECT_EQ(1, remover->calls);
        }
        // The child dies at the end of the frame, after the action manager let go of it.
        CCPoolManager::sharedPoolManager()->pop();
        // Runs the scheduler again after the pool pop has freed the child.
        tick(3, 0.1f);
        // Takes down the parent and drops the remover, so that each case starts from fresh
        // objects.
        parent->onExit();
        parent->release();
        remover->release();
    }
}

TEST_F(ActionTest, TaggedActionsAndStop)
{
    CCAction* a = CCMoveBy::create(1, ccp(1, 1));
    // The tag is set before runAction, and getActionByTag and stopActionByTag find this action
    // among the node's two.
    a->setTag(0xCCCB0001);
    node->runAction(a);
    node->runAction(CCDelayTime::create(1));
    EXPECT_EQ(a, node->getActionByTag(0xCCCB0001));
    EXPECT_EQ(2u, node->numberOfRunningActions());
    // Stopping by tag leaves the delay running; stopAllActions then removes it.
    node->stopActionByTag(0xCCCB0001);
    EXPECT_EQ(nullptr, node->getActionByTag(0xCCCB0001));
    node->stopAllActions();
    EXPECT_EQ(0u, node->numberOfRunningActions());
}

TEST_F(ActionTest, TimeScaleScalesActions)
{
    CCScheduler* s = CCDirector::sharedDirector()->getScheduler();
    node->setPosition(CCPointZero);
    node->runAction(CCMoveBy::create(1, ccp(100, 0)));
    // With time scale 2 each 0.1 s tick counts as 0.2 s. After the starting tick, two ticks make
    // 0.4 s, so x is 0.4 * 100 = 40.
    s->setTimeScale(2);
    tick(1, 0.1f);
    tick(2, 0.1f);
    // The scheduler is shared, so the scale is reset before anything else runs on it.
    s->setTimeScale(1);
    EXPECT_NEAR(40, node->getPositionX(), 1e-3);
}

}
