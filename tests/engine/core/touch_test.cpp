/*
 * Tests how the touch dispatcher orders targeted and standard delegates, how claims and swallowing
 * stop a touch, and how frame pixels turn into design points. Recorder is a targeted delegate that
 * logs each phase it gets and returns its fixed claim flag from began. SetRecorder logs how many
 * touches each set call carries. TouchTest sets a 320x480 frame with a 640x960 design size. Its
 * tap helper feeds one touch id through begin, move and end on the view, and TearDown removes
 * every delegate and resets the shared touch state before releasing the delegates the test made.
 */
#include "core_test_util.h"

USING_NS_CC;

namespace {

class Recorder : public CCObject, public CCTargetedTouchDelegate
{
public:
    Recorder(std::vector<std::string>* log, const std::string& name, bool claim)
        : m_log(log), m_name(name), m_claim(claim) {}
    // Whatever began returns decides whether this delegate gets the moved, ended and cancelled
    // phases for that touch.
    bool ccTouchBegan(CCTouch* t, CCEvent*) override
    {
        m_log->push_back(m_name + ":began");
        lastLocation = t->getLocation();
        // The delegate removes itself while the dispatcher is still inside the began pass.
        if (removeOnBegan) CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
        return m_claim;
    }
    void ccTouchMoved(CCTouch*, CCEvent*) override { m_log->push_back(m_name + ":moved"); }
    void ccTouchEnded(CCTouch*, CCEvent*) override { m_log->push_back(m_name + ":ended"); }
    void ccTouchCancelled(CCTouch*, CCEvent*) override { m_log->push_back(m_name + ":cancelled"); }
    std::vector<std::string>* m_log;
    std::string m_name;
    bool m_claim;
    bool removeOnBegan = false;
    CCPoint lastLocation;
};

class SetRecorder : public CCObject, public CCStandardTouchDelegate
{
public:
    explicit SetRecorder(std::vector<std::string>* log) : m_log(log) {}
    // The count is put in the log line, so a test can check that one set holds exactly the one
    // touch.
    void ccTouchesBegan(CCSet* s, CCEvent*) override { m_log->push_back("std:began" + std::to_string(s->count())); }
    void ccTouchesEnded(CCSet* s, CCEvent*) override { m_log->push_back("std:ended" + std::to_string(s->count())); }
    std::vector<std::string>* m_log;
};

class TouchTest : public CoreTest
{
protected:
    void SetUp() override
    {
        view.setFrameSize(320, 480);
        // ShowAll with a frame half the design size on both axes gives a scale of 0.5.
        view.setDesignResolutionSize(640, 960, kResolutionShowAll);
        dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
    }
    void TearDown() override
    {
        dispatcher->removeAllDelegates();
        // Touch ids are tracked in shared state; resetting it keeps a touch still open in one test
        // from leaking into the next.
        CCEGLViewProtocol::resetTouches();
        for (CCObject* o : owned) o->release();
        CoreTest::TearDown();
    }
    Recorder* add(const std::string& name, int priority, bool claim, bool swallow)
    {
        Recorder* r = new Recorder(&log, name, claim);
        owned.push_back(r);
        // swallow is passed straight to the dispatcher; claim only decides what ccTouchBegan
        // returns.
        dispatcher->addTargetedDelegate(r, priority, swallow);
        return r;
    }
    void tap(float x, float y, int id = 1)
    {
        int ids[] = {id};
        float xs[] = {x}, ys[] = {y};
        view.handleTouchesBegin(1, ids, xs, ys);
        view.handleTouchesMove(1, ids, xs, ys);
        view.handleTouchesEnd(1, ids, xs, ys);
    }
    CCEGLViewProtocol view;
    CCTouchDispatcher* dispatcher = nullptr;
    std::vector<std::string> log;
    std::vector<CCObject*> owned;
};

// Lower priority numbers go first. idle and scroll1 share priority 1, and idle, added later, goes
// first. idle does not claim, so it gets only began, while every claimer gets all three phases
// because none of them swallows.
TEST_F(TouchTest, NonSwallowingClaimersAllGetTheTouchInPriorityOrder)
{
    add("button2", 2, true, false);
    add("layer0", 0, true, false);
    add("scroll1", 1, true, false);
    add("idle", 1, false, false);
    tap(10, 10);
    EXPECT_EQ((std::vector<std::string>{"layer0:began", "idle:began", "scroll1:began", "button2:began",
                                        "layer0:moved", "scroll1:moved", "button2:moved",
                                        "layer0:ended", "scroll1:ended", "button2:ended"}),
              log);
}

// swallow is the first to both claim and swallow, so late and the standard delegate never see the
// touch.
TEST_F(TouchTest, SwallowingClaimerHidesTheTouchFromLaterDelegates)
{
    add("first", 0, false, true); // swallows but does not claim: passes on
    add("swallow", 1, true, true);
    add("late", 2, true, false);
    SetRecorder* std = new SetRecorder(&log);
    owned.push_back(std);
    dispatcher->addStandardDelegate(std, 0);
    tap(10, 10);
    EXPECT_EQ((std::vector<std::string>{"first:began", "swallow:began", "swallow:moved", "swallow:ended"}), log);
}

// At equal priority the newer delegate goes first. Nothing swallows, so the standard delegate gets
// the touch after all the targeted ones, as a set of one.
TEST_F(TouchTest, EqualPrioritiesNewestFirstAndStandardGetsUnswallowed)
{
    add("older", 0, true, false);
    add("newer", 0, true, false);
    SetRecorder* std = new SetRecorder(&log);
    owned.push_back(std);
    dispatcher->addStandardDelegate(std, 0);
    int ids[] = {1};
    float xs[] = {1}, ys[] = {1};
    view.handleTouchesBegin(1, ids, xs, ys);
    view.handleTouchesEnd(1, ids, xs, ys);
    // There is no move here, so each delegate logs only began and ended.
    EXPECT_EQ((std::vector<std::string>{"newer:began", "older:began", "std:began1", "newer:ended", "older:ended", "std:ended1"}), log);
}

TEST_F(TouchTest, DelegateRemovingItselfGetsNoMorePhases)
{
    Recorder* r = add("leaver", 0, true, false);
    r->removeOnBegan = true;
    add("stayer", 1, true, false);
    tap(5, 5);
    EXPECT_EQ((std::vector<std::string>{"leaver:began", "stayer:began", "stayer:moved", "stayer:ended"}), log);
    // The removal made during began holds after the tap, so leaver gets no moved or ended.
    EXPECT_FALSE(dispatcher->isDelegateRegistered(r));
}

TEST_F(TouchTest, FramePixelsBecomeDesignPointsInGLCoordinates)
{
    Recorder* r = add("r", 0, true, false);
    // 100 / 0.5 = 200 and 200 / 0.5 = 400 in design points, then y is flipped from the top: 960 -
    // 400 = 560.
    tap(100, 200); // scale 0.5: view point (200, 400), GL y = 960 - 400
    EXPECT_NEAR(200, r->lastLocation.x, 1e-4);
    EXPECT_NEAR(560, r->lastLocation.y, 1e-4);
}

TEST_F(TouchTest, LayerRegistersWhileRunningWithItsOwnPriority)
{
    class TouchLayer : public CCLayer
    {
    public:
        void registerWithTouchDispatcher() override
        {
            // Registered with priority 0 and no swallowing.
            CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, 0, false);
        }
        bool ccTouchBegan(CCTouch*, CCEvent*) override { ++began; return true; }
        void ccTouchEnded(CCTouch*, CCEvent*) override { ++ended; }
        int began = 0, ended = 0;
    };
    TouchLayer* layer = new TouchLayer();
    layer->init();
    layer->setTouchEnabled(true);
    tap(1, 1);
    // setTouchEnabled on a layer that is not running registers nothing.
    EXPECT_EQ(0, layer->began); // not running yet
    layer->onEnter();
    tap(1, 1);
    layer->onExit();
    tap(1, 1);
    // Only the tap between onEnter and onExit counted, so onExit unregisters the layer.
    EXPECT_EQ(1, layer->began);
    EXPECT_EQ(1, layer->ended);
    layer->release();
}

}
