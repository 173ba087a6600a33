/*
 * Tests INS_ActionAnimation, a node that plays a frame timeline loaded from an XML fixture, with
 * its frames and sprite sheet held in INS_ActionAnimationAssets. Playback moves forward on the
 * logic updates driven by AnimTest's updates(). Entering a frame places that frame's named objects
 * as children, either colour layers or sprites, reusing nodes by name, and then calls the
 * enter-frame handlers. The end of the last pass calls the end handler and can detach the node.
 * Broken and missing files must load with no negative frame count and play without crashing.
 */
#include "AnimTestSupport.h"
#include "INS_ActionAnimation.h"

#include <string>
#include <vector>

using namespace cocos2d;
using namespace zuz1000;
using animtest::fixtures;

namespace
{

// A listener that records the animation's state at the moment each callback fires, so the tests
// can check what was already placed.
class FrameListener : public CCObject
{
public:
    std::vector<int> frames;  // the animation's frame index at each call
    std::vector<bool> attached;
    std::vector<std::string> log;
    std::string name;
    // Lets a test drop the animation's last reference from inside its own end handler.
    bool releaseOnEnd = false;

    void onFrame(CCObject* sender)
    {
        INS_ActionAnimation* animation = static_cast<INS_ActionAnimation*>(sender);
        frames.push_back(animation->getCurrentFrame());
        CCNode* red = animation->getObjectNode("red");
        // Records red's x when the handler runs, which shows the frame's objects were placed
        // before handlers were called.
        log.push_back(name + (red ? ":red@" + std::to_string((int)red->getPositionX()) : ":nored"));
    }
    void onEnd(CCObject* sender)
    {
        INS_ActionAnimation* animation = static_cast<INS_ActionAnimation*>(sender);
        // Records whether the animation still had a parent when the end handler ran.
        attached.push_back(animation->getParent() != nullptr);
        if (releaseOnEnd)
            animation->release();
    }
};

class ActionAnimationTest : public animtest::AnimTest
{
protected:
    INS_ActionAnimation* load() { return INS_ActionAnimation::createWithAssetsUrl(fixtures(), "action.xml"); }
    // Logic updates until the animation has entered one more frame (at most limit).
    static int untilNextFrame(INS_ActionAnimation* a, int limit = 10)
    {
        // Returns how many updates it took for the frame index to change or for playback to stop:
        // 5 right after play, then 3 each time. Returns -1 if nothing happened within limit.
        // Counting the stop keeps a finished animation from running to the limit.
        const int before = a->getCurrentFrame();
        for (int i = 1; i <= limit; ++i)
        {
            updates(1);
            if (a->getCurrentFrame() != before || !a->isPlaying())
                return i;
        }
        return -1;
    }
};

TEST_F(ActionAnimationTest, LoadsFramesAndSheet)
{
    INS_ActionAnimation* a = load();
    INS_ActionAnimationAssets* assets = a->getAssets();
    EXPECT_EQ(20, a->getTotalFrames());
    EXPECT_TRUE(a->getContentSize().equals(CCSize(320, 240)));
    ASSERT_NE(nullptr, assets->getFrame(0));
    EXPECT_EQ("start", assets->getFrame(0)->getLabel());
    EXPECT_EQ(3u, assets->getFrame(0)->getObjects()->count());
    // The animation has 20 frames, yet frame 5 has no entry of its own; only key frames are
    // stored.
    EXPECT_EQ(nullptr, assets->getFrame(5));
    EXPECT_NE(nullptr, assets->getSpriteFrame("red"));
    EXPECT_EQ(nullptr, assets->getSpriteFrame("nowhere"));
    EXPECT_TRUE(animtest::logHas("sprite frame nowhere names no loaded image"));
    EXPECT_EQ(24, a->getAdvanceThreshold());
}

// The first frame is entered on the fifth logic update after play, then on every third.
TEST_F(ActionAnimationTest, EntersAFrameEveryThirdUpdate)
{
    INS_ActionAnimation* a = load();
    a->play();
    EXPECT_EQ(0, a->getCurrentFrame());
    EXPECT_EQ(5, untilNextFrame(a));
    EXPECT_EQ(1, a->getCurrentFrame());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(3, untilNextFrame(a));
    EXPECT_EQ(6, a->getCurrentFrame());
}

TEST_F(ActionAnimationTest, ObjectsPersistByNameUntilTheNextKeyFrame)
{
    INS_ActionAnimation* a = load();
    a->play();
    untilNextFrame(a);  // frame 0 entered
    CCNode* box = a->getObjectNode("box");
    CCNode* red = a->getObjectNode("red");
    ASSERT_NE(nullptr, box);
    ASSERT_NE(nullptr, red);
    ASSERT_NE(nullptr, a->getObjectNode("gone"));
    EXPECT_EQ(3u, a->getChildrenCount());

    // Colour object: an opaque blue rectangle of w x h, placed from the window's top.
    CCLayerColor* layer = dynamic_cast<CCLayerColor*>(box);
    ASSERT_NE(nullptr, layer);
    EXPECT_EQ(0, layer->getColor().r);
    EXPECT_EQ(255, layer->getColor().b);
    EXPECT_EQ(255, layer->getOpacity());
    EXPECT_TRUE(layer->getContentSize().equals(CCSize(30, 50)));
    const float winHeight = CCDirector::sharedDirector()->getWinSize().height;
    // The y is measured from the top: a window height less y 100 and height 50 gives winHeight -
    // 150.
    EXPECT_TRUE(box->getPosition().equals(CCPoint(10, winHeight - 100 - 50)));
    // Image object: sprite frame by name, anchor (0, 0), scale, rotation, opacity.
    CCSprite* sprite = dynamic_cast<CCSprite*>(red);
    ASSERT_NE(nullptr, sprite);
    EXPECT_TRUE(sprite->getAnchorPoint().equals(CCPointZero));
    EXPECT_FLOAT_EQ(2.0f, sprite->getScaleY());
    EXPECT_FLOAT_EQ(45.0f, sprite->getRotation());
    EXPECT_EQ(127, sprite->getOpacity());
    EXPECT_EQ(0, box->getZOrder());
    EXPECT_EQ(1, red->getZOrder());

    // Frames 1 to 9 hold no key frame, so the box keeps both its node and its position.
    for (int i = 0; i < 9; ++i)
        untilNextFrame(a);  // frames 1..9 change nothing
    EXPECT_EQ(box, a->getObjectNode("box"));
    EXPECT_TRUE(box->getPosition().equals(CCPoint(10, winHeight - 150)));

    untilNextFrame(a);  // frame 10
    EXPECT_EQ(box, a->getObjectNode("box"));  // kept, moved
    EXPECT_TRUE(box->getPosition().equals(CCPoint(20, winHeight - 250)));
    EXPECT_EQ(red, a->getObjectNode("red"));
    // The same name twice in a frame: one node; the later entry decides.
    EXPECT_TRUE(red->getPosition().equals(CCPoint(5, winHeight - 6 - 16)));
    EXPECT_EQ(2, red->getZOrder());
    // "gone" was present in frame 0 but not in frame 10, so its node is taken away.
    EXPECT_EQ(nullptr, a->getObjectNode("gone"));
    EXPECT_EQ(a, red->getParent());
    // An image without a sprite frame keeps its place with an empty sprite.
    ASSERT_NE(nullptr, a->getObjectNode("ghost"));
    EXPECT_TRUE(animtest::logHas("no sprite frame named ghost"));
    EXPECT_EQ(3u, a->getChildrenCount());

    // Frame 15 lists no objects, so every child is removed.
    for (int i = 0; i < 5; ++i)
        untilNextFrame(a);  // frame 15: no objects at all
    EXPECT_EQ(0u, a->getChildrenCount());
    EXPECT_EQ(nullptr, a->getObjectNode("box"));
}

TEST_F(ActionAnimationTest, FrameListenersAfterPlacingOnEveryPass)
{
    INS_ActionAnimation* a = load();
    FrameListener listener;
    listener.name = "f10";
    a->addEnterFrameHandle(10, &listener, callfuncO_selector(FrameListener::onFrame));
    // A handler with a null target is registered at frame 16; the run must simply go on past it.
    a->addEnterFrameHandle(16, nullptr, callfuncO_selector(FrameListener::onFrame));
    FrameListener replaced;
    // A second registration on frame 10 replaces the first, and registering listener again makes
    // it the one called; replaced never hears anything.
    a->addEnterFrameHandle(10, &replaced, callfuncO_selector(FrameListener::onFrame));
    a->addEnterFrameHandle(10, &listener, callfuncO_selector(FrameListener::onFrame));
    a->play();
    // 5 updates to enter the first frame, then 3 for each of the 40 frames in two passes, so frame
    // 10 is entered once per pass, twice in all.
    updates(5 + 3 * 40);  // two passes of 20 frames
    ASSERT_EQ(2u, listener.frames.size());
    // Called with the frame entered (the index not yet advanced) and its objects placed.
    EXPECT_EQ(10, listener.frames[0]);
    EXPECT_EQ("f10:red@5", listener.log[0]);
    EXPECT_TRUE(replaced.frames.empty());
}

TEST_F(ActionAnimationTest, LastPassCallsTheHandlerThenRemoves)
{
    CCNode* parent = CCNode::create();
    INS_ActionAnimation* a = load();
    parent->addChild(a);
    FrameListener listener;
    a->setPlayEndHandler(&listener, callfuncO_selector(FrameListener::onEnd));
    a->setLoop(1);
    a->setPlayEndRemove(true);
    a->play();
    // 5 + 3 × 18 updates reach frame 18. The pass ends on the next frame, so the handler has not
    // run yet.
    updates(5 + 3 * 18);  // frame 18 entered; frame 19 ends the pass
    EXPECT_TRUE(a->isPlaying());
    EXPECT_TRUE(listener.attached.empty());
    updates(3);
    ASSERT_EQ(1u, listener.attached.size());
    // The handler ran while the animation was still attached; the removal happens afterwards, and
    // the frame index goes back to 0.
    EXPECT_TRUE(listener.attached[0]);
    EXPECT_EQ(nullptr, a->getParent());
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(0, a->getCurrentFrame());
}

TEST_F(ActionAnimationTest, ReleasedFromItsOwnEndHandler)
{
    INS_ActionAnimation* a = load();
    a->retain();
    // After the retain, popping and pushing the pool drains the autorelease, so the retain is the
    // only reference left. The handler's release then frees the animation in the middle of its own
    // update.
    CCPoolManager::sharedPoolManager()->pop();
    CCPoolManager::sharedPoolManager()->push();
    FrameListener listener;
    listener.releaseOnEnd = true;
    a->setPlayEndHandler(&listener, callfuncO_selector(FrameListener::onEnd));
    a->setLoop(1);
    const size_t timers = INS_Timer::getTimerList().size();
    a->play();
    updates(5 + 3 * 20);
    EXPECT_EQ(1u, listener.attached.size());
    // The timer list ends at the size it had before play, so the released animation's timer is
    // gone.
    EXPECT_EQ(timers, INS_Timer::getTimerList().size());
}

TEST_F(ActionAnimationTest, BrokenFilesGiveNoFrames)
{
    struct Case
    {
        const char* text;
        const char* log;
    };
    // Each broken text must log its reason and still give a frame count that is not negative.
    const Case cases[] = {
        {"<a/>", "has no timeline"},
        {"<a><t totalFrames='-3'><f i='0'/></t></a>", "negative frame count"},
        {"<a><t totalFrames='2'/><s image='none.png'><x textureID='1' name='n'/></s></a>", "names no loaded image"},
    };
    for (const Case& c : cases)
    {
        animtest::clearLog();
        INS_ActionAnimationAssets* assets =
            INS_ActionAnimationAssets::createWithData(fixtures(), "case", c.text, strlen(c.text));
        EXPECT_GE(assets->getTotalFrames(), 0) << c.text;
        EXPECT_TRUE(animtest::logHas(c.log)) << c.text;
    }
    // A missing file plays nothing and ends its passes without a crash.
    INS_ActionAnimation* none = INS_ActionAnimation::createWithAssetsUrl(fixtures(), "none.xml");
    // One pass over a file that did not load ends within 10 updates and leaves no children.
    none->setLoop(1);
    none->play();
    updates(10);
    EXPECT_FALSE(none->isPlaying());
    EXPECT_EQ(0u, none->getChildrenCount());
}

}
