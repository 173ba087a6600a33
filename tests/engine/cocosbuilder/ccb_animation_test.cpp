// Timelines stepped with a fixed dt: keyframe values, easing, completion, chaining,
// callbacks, the extension hook for custom properties, and the bundle's effect files.
#include "ccb_test_util.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>

using namespace ccbtest;

namespace {

// Fixed frame step of 0.05 s: 20 steps cover one second of timeline.
const float kDt = 0.05f;

// Builds one keyframe; easing defaults to 1, and the tests pass 0 where a value must hold and then
// jump at the next keyframe.
json kf(float t, json v, int easing = 1)
{
    return json{{"time", t}, {"easing", easing}, {"value", v}};
}

json prop(const char* name, const char* type, json keyframes)
{
    return json{{"name", name}, {"type", type}, {"keyframes", keyframes}};
}

// chained defaults to -1, which the tests use for a sequence that starts nothing after it ends;
// passing a name or id chains to that sequence.
json seq(int id, const char* name, float duration, json chained = -1, json callbacks = json::array())
{
    return json{{"id", id}, {"name", name}, {"duration", duration}, {"chained", chained}, {"callbacks", callbacks}};
}

// Records completed sequence names in order; onDone runs after the name is stored, so a test can
// react from inside the completion call.
class Recorder : public CCObject, public CCBAnimationManagerDelegate
{
public:
    void completedAnimationSequenceNamed(const char* name) override
    {
        done.push_back(name);
        if (onDone) onDone(name);
    }
    std::vector<std::string> done;
    std::function<void(const char*)> onDone;
};

// Root node that resolves timeline callbacks; playEnd stores the time the test has advanced so
// far, so the test can check when the callback fired.
class CallbackRoot : public CCNode, public CCBSelectorResolver
{
public:
    static CallbackRoot* create()
    {
        CallbackRoot* r = new CallbackRoot();
        r->init();
        r->autorelease();
        return r;
    }
    SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject*, const char*) override { return nullptr; }
    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject*, const char*) override { return nullptr; }
    SEL_CallFuncN onResolveCCBCCCallFuncSelector(CCObject* target, const char* name) override
    {
        // Only "playend" aimed at this node resolves; any other name or target gets null, which
        // leaves the "unknown" callback unresolved.
        return target == this && strcmp(name, "playend") == 0 ? callfuncN_selector(CallbackRoot::playEnd) : nullptr;
    }
    void playEnd(CCNode*) { calls.push_back(elapsed); }
    float elapsed = 0;
    std::vector<float> calls;
};

class CallbackRootLoader : public CCNodeLoader
{
public:
    static CallbackRootLoader* loader()
    {
        CallbackRootLoader* l = new CallbackRootLoader();
        l->autorelease();
        return l;
    }

protected:
    // Makes the reader build a CallbackRoot for a node whose class is registered under this
    // loader.
    CCNode* createCCNode(CCNode*, CCBReader*) override { return CallbackRoot::create(); }
};

class CcbAnimationTest : public CcbTest
{
protected:
    void TearDown() override
    {
        // The extension delegate is a static pointer shared by every manager, and one test points
        // it at a stack object, so it must be cleared before the next test runs.
        CCBAnimationManager::m_pAnimateExtendDelegate = nullptr;
        CcbTest::TearDown();
    }
};

TEST_F(CcbAnimationTest, KeyframesReachTheirValuesAndTheDelegateHearsOnce)
{
    json layer = {{"class", "CCLayerColor"},
                  {"properties",
                   {{{"name", "tag"}, {"type", "Integer"}, {"value", 2}},
                    {{"name", "visible"}, {"type", "Check"}, {"value", true}}}},
                  {"animated",
                   {{{"sequence", 0},
                     {"properties",
                      {prop("position", "Position", {kf(0, {0, 0}), kf(1, {100, 50})}),
                       prop("scale", "ScaleLock", {kf(0, {1, 1}), kf(1, {2, 3})}),
                       prop("rotation", "Degrees", {kf(0, 0), kf(1, 720)}),
                       prop("opacity", "Byte", {kf(0, 0), kf(1, 255)}),
                       prop("color", "Color3", {kf(0, {0, 0, 0}), kf(1, {255, 128, 0})}),
                       prop("visible", "Check", {kf(0, false, 0), kf(0.5, true)})}}}}}};
    json sprite = {{"class", "CCSprite"},
                   {"properties", {{{"name", "tag"}, {"type", "Integer"}, {"value", 3}}}},
                   {"animated",
                    {{{"sequence", 0},
                      {"properties",
                       {prop("displayFrame", "SpriteFrame", {kf(0, {"", ""}), kf(0.5, {"", "dot.png"})}),
                        prop("rotationX", "Degrees", {kf(0, 0), kf(1, 30)})}}}}}};
    json root = {{"class", "CCNode"}, {"children", {layer, sprite}}};
    // No autoplay sequence is passed, so nothing runs until the test starts Timeline1 (the running
    // name is still null after enter).
    CCNode* n = load(docWith(root, {seq(0, "Timeline1", 1.0f)}), nullptr, CCSize(480, 320), nullptr, nullptr, nullptr,
                     imageDir());
    ASSERT_NE(n, nullptr);
    CCLayerColor* l = dynamic_cast<CCLayerColor*>(n->getChildByTag(2));
    CCSprite* s = dynamic_cast<CCSprite*>(n->getChildByTag(3));
    ASSERT_TRUE(l && s);

    Recorder* rec = new Recorder();
    m_manager->setDelegate(rec);
    rec->release(); // the manager keeps it
    enter(n);
    EXPECT_EQ(m_manager->getRunningSequenceName(), nullptr);
    m_manager->runAnimationsForSequenceNamed("Timeline1");
    EXPECT_STREQ(m_manager->getRunningSequenceName(), "Timeline1");
    // First keyframes apply at once.
    EXPECT_FALSE(l->isVisible());
    EXPECT_EQ(l->getOpacity(), 0);

    // 6 steps of 0.05 s is 0.3 s into the 1 s timeline: x is strictly between 0 and 100, and the
    // visibility and sprite-frame keyframes at 0.5 are not reached yet.
    step(6, kDt); // about a quarter in
    float x = l->getPositionX();
    EXPECT_GT(x, 0);
    EXPECT_LT(x, 100);
    EXPECT_FALSE(l->isVisible()); // instant easing holds the old value until its keyframe
    EXPECT_EQ(s->getTexture(), nullptr);

    // 30 more steps bring the total to 1.8 s, past the end, so every property must sit exactly on
    // its last keyframe.
    step(30, kDt);
    EXPECT_FLOAT_EQ(l->getPositionX(), 100);
    EXPECT_FLOAT_EQ(l->getPositionY(), 50);
    EXPECT_FLOAT_EQ(l->getScaleX(), 2);
    EXPECT_FLOAT_EQ(l->getScaleY(), 3);
    EXPECT_FLOAT_EQ(l->getRotation(), 720); // two whole turns, not the short way
    EXPECT_FLOAT_EQ(s->getRotationX(), 30);
    EXPECT_FLOAT_EQ(s->getRotationY(), 0);
    EXPECT_EQ(l->getOpacity(), 255);
    EXPECT_TRUE(ccc3BEqual(l->getColor(), ccc3(255, 128, 0)));
    EXPECT_TRUE(l->isVisible());
    ASSERT_NE(s->getTexture(), nullptr);
    // The second displayFrame keyframe loads dot.png from imageDir(), an 8-pixel-wide image.
    EXPECT_EQ(s->getTexture()->getPixelsWide(), 8u);

    EXPECT_EQ(rec->done, (std::vector<std::string>{"Timeline1"}));
    EXPECT_EQ(m_manager->getRunningSequenceName(), nullptr);
    // Another 2 s after completion shows the delegate was told only once and the timeline did not
    // restart.
    step(40, kDt);
    EXPECT_EQ(rec->done.size(), 1u);
}

TEST_F(CcbAnimationTest, EasedSegmentsStillEndOnTheirKeyframe)
{
    // Every easing type: the value at the segment's end is the keyframe's.
    for (int easing = 0; easing <= 13; ++easing) {
        SCOPED_TRACE(easing);
        json k0 = kf(0, {0, 0}, easing);
        // Easing types 2 to 4 get an option of 2.0 and types 5 to 7 get 0.3; the other types take
        // no option.
        if (easing >= 2 && easing <= 7) k0["easingOpt"] = easing <= 4 ? 2.0 : 0.3;
        json root = {{"class", "CCNode"},
                     {"animated", {{{"sequence", 0}, {"properties", {prop("position", "Position", {k0, kf(0.5, {40, -20})})}}}}}};
        // The final argument 0 autoplays sequence 0, and 20 steps (1 s) run well past its 0.5 s
        // end.
        CCNode* n = load(docWith(root, {seq(0, "s", 0.5f)}, 0));
        ASSERT_NE(n, nullptr);
        enter(n);
        step(20, kDt);
        EXPECT_NEAR(n->getPositionX(), 40, 1e-3);
        EXPECT_NEAR(n->getPositionY(), -20, 1e-3);
    }
}

TEST_F(CcbAnimationTest, PositionKeyframesUseTheFilesPositionType)
{
    // Percent of the parent's 200 x 100, as the file's own position says.
    json child = {{"class", "CCNode"},
                  {"properties",
                   {{{"name", "position"}, {"type", "Position"}, {"value", {10, 10, 4}}},
                    {{"name", "tag"}, {"type", "Integer"}, {"value", 2}}}},
                  {"animated", {{{"sequence", 0}, {"properties", {prop("position", "Position", {kf(0, {0, 0}), kf(0.5, {50, 25})})}}}}}};
    json root = {{"class", "CCNode"},
                 {"properties", {{{"name", "contentSize"}, {"type", "Size"}, {"value", {200, 100, 0}}}}},
                 {"children", {child}}};
    // The child's file position {10, 10} in percent of the parent's 200 x 100 gives x = 20; the
    // keyframe {50, 25} gives 50% of 200 = 100 and 25% of 100 = 25.
    CCNode* n = load(docWith(root, {seq(0, "s", 0.5f)}));
    ASSERT_NE(n, nullptr);
    CCNode* c = n->getChildByTag(2);
    EXPECT_FLOAT_EQ(c->getPositionX(), 20);
    enter(n);
    m_manager->runAnimationsForSequenceNamed("s");
    step(20, kDt);
    EXPECT_FLOAT_EQ(c->getPositionX(), 100);
    EXPECT_FLOAT_EQ(c->getPositionY(), 25);
}

TEST_F(CcbAnimationTest, ChainedSequencesFollowUnlessTheDelegateStartsAnother)
{
    json root = {{"class", "CCNode"},
                 {"animated",
                  {{{"sequence", "intro"}, {"properties", {prop("rotation", "Degrees", {kf(0, 0), kf(0.5, 90)})}}},
                   {{"sequence", "loop"}, {"properties", {prop("rotation", "Degrees", {kf(0, 90), kf(0.5, 180)})}}},
                   // A braced list of one json is a copy of it for clang, an array for GCC:
                   // name the array.
                   {{"sequence", "other"}, {"properties", {prop("rotation", "Degrees", json::array({kf(0, -5)}))}}}}}};
    // intro chains to loop, loop chains to itself, and other has no chain; "intro" is the sequence
    // autoplayed on load.
    json seqs = {seq(0, "intro", 0.5f, "loop"), seq(1, "loop", 0.5f, "loop"), seq(2, "other", 0.5f)};
    CCNode* n = load(docWith(root, seqs, "intro"));
    ASSERT_NE(n, nullptr);
    Recorder* rec = new Recorder();
    m_manager->setDelegate(rec);
    rec->release();
    EXPECT_STREQ(m_manager->getRunningSequenceName(), "intro"); // autoplay started on load
    enter(n);

    // 13 steps is 0.65 s, past intro's 0.5 s, so intro has completed once and loop has taken over.
    step(13, kDt); // intro ends
    EXPECT_EQ(rec->done, (std::vector<std::string>{"intro"}));
    EXPECT_STREQ(m_manager->getRunningSequenceName(), "loop");
    // 24 more steps (1.2 s) cover at least two further ends of the 0.5 s loop, each followed by
    // loop again.
    step(24, kDt); // the loop chains to itself
    ASSERT_GE(rec->done.size(), 3u);
    EXPECT_EQ(rec->done[1], "loop");
    EXPECT_EQ(rec->done[2], "loop");
    EXPECT_STREQ(m_manager->getRunningSequenceName(), "loop");

    // A delegate that starts another sequence wins over the chain.
    rec->onDone = [this](const char*) { m_manager->runAnimationsForSequenceNamed("other"); };
    step(12, kDt);
    rec->onDone = nullptr;
    EXPECT_STREQ(m_manager->getRunningSequenceName(), "other");
    step(2, kDt);
    // other has a single keyframe at time 0, so the rotation is already -5 after two steps.
    EXPECT_FLOAT_EQ(n->getRotation(), -5);
}

TEST_F(CcbAnimationTest, StartingASequenceDropsTheRunningOneAndResetsItsProperties)
{
    json root = {{"class", "CCLayerColor"},
                 {"properties", {{{"name", "opacity"}, {"type", "Byte"}, {"value", 77}}}},
                 {"animated",
                  {{{"sequence", "a"}, {"properties", {prop("opacity", "Byte", {kf(0, 0), kf(1, 255)})}}},
                   {{"sequence", "b"}, {"properties", {prop("rotation", "Degrees", {kf(0, 0), kf(0.5, 30)})}}}}}};
    CCNode* n = load(docWith(root, {seq(0, "a", 1.0f), seq(1, "b", 0.5f)}));
    ASSERT_NE(n, nullptr);
    Recorder* rec = new Recorder();
    m_manager->setDelegate(rec);
    rec->release();
    enter(n);
    m_manager->runAnimationsForSequenceNamed("a");
    // 5 steps put "a" 0.25 s in, with opacity partway up from 0, before "b" replaces it.
    step(5, kDt);
    m_manager->runAnimationsForSequenceNamed("b");
    // "b" does not animate the opacity: it goes back to the file's value.
    EXPECT_EQ(dynamic_cast<CCLayerColor*>(n)->getOpacity(), 77);
    step(40, kDt);
    // "a" was dropped before its end, so only "b" reaches the delegate, even after 2 s.
    EXPECT_EQ(rec->done, (std::vector<std::string>{"b"}));
    EXPECT_EQ(dynamic_cast<CCLayerColor*>(n)->getOpacity(), 77);

    m_manager->runAnimationsForSequenceNamed("no such sequence"); // logged, nothing runs
    EXPECT_EQ(m_manager->getRunningSequenceName(), nullptr);
    EXPECT_TRUE(logHas("no such sequence"));
}

TEST_F(CcbAnimationTest, TimelineCallbacksAndSoundsRunAtTheirTime)
{
    m_lib->registerCCNodeLoader("CallbackRoot", CallbackRootLoader::loader());
    // Both callbacks target 1; "playend" at 0.3 s resolves to CallbackRoot::playEnd, while
    // "unknown" at 0.4 s resolves to nothing.
    json cbs = {{{"time", 0.3}, {"name", "playend"}, {"target", 1}}, {{"time", 0.4}, {"name", "unknown"}, {"target", 1}}};
    json s = seq(0, "s", 0.5f, -1, cbs);
    s["sounds"] = {{{"time", 0.2}, {"file", "sound/ccb_none.mp3"}, {"pitch", 1}, {"pan", 0}, {"gain", 0.5}}};
    CCNode* n = load(docWith({{"class", "CallbackRoot"}}, s, 0));
    CallbackRoot* r = dynamic_cast<CallbackRoot*>(n);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(logHas("unknown")); // not resolved: logged at load
    enter(r);
    // elapsed is advanced after each single step, so it lags the timeline by up to one step when
    // the callback fires; hence the 2 * kDt tolerance.
    for (int i = 0; i < 20; ++i) {
        step(1, kDt);
        r->elapsed += kDt;
    }
    ASSERT_EQ(r->calls.size(), 1u);
    EXPECT_NEAR(r->calls[0], 0.3f, 2 * kDt);
    EXPECT_TRUE(logHas("ccb_none.mp3")); // the sound keyframe asked the audio engine for its file
}

// Stands in for the program's hook: records what the manager hands over.
class ExtendRecorder : public CCAnimateExtendDelegate
{
public:
    // Records the property name and the value's red component, or "?" when the value is not a
    // CCBValue.
    void setAnimatedProperty(const char* name, CCNode*, CCObject* value, float) override
    {
        CCBValue* v = dynamic_cast<CCBValue*>(value);
        sets.push_back(std::string(name) + "=" + (v ? std::to_string(v->getColor3().r) : "?"));
    }
    CCActionInterval* getAction(CCBKeyframe* prev, CCBKeyframe* kf, const char* name, CCNode*) override
    {
        CCBValue* v = dynamic_cast<CCBValue*>(kf->getValue());
        actions.push_back(std::string(name) + " " + std::to_string(prev ? prev->getTime() : 0) + "->" +
                          std::to_string(kf->getTime()) + " r" + (v ? std::to_string(v->getColor3().r) : "?"));
        // Returns a delay the length of the segment so the timeline keeps its timing; the segment
        // from 0.25 to 0.5 gives a 0.25 s delay.
        return CCDelayTime::create(kf->getTime() - (prev ? prev->getTime() : 0));
    }
    std::vector<std::string> sets, actions;
};

TEST_F(CcbAnimationTest, CustomPropertiesGoThroughTheExtensionHook)
{
    json root = {{"class", "CCNode"},
                 {"animated",
                  {{{"sequence", 0},
                    {"properties",
                     {prop("lightColor", "Color3", {kf(0, {10, 0, 0}), kf(0.25, {20, 0, 0}), kf(0.5, {30, 0, 0})})}}}}}};
    json doc = docWith(root, {seq(0, "s", 0.5f)});

    ExtendRecorder hook;
    // The hook is a stack object; TearDown resets the static pointer before the hook goes out of
    // scope.
    CCBAnimationManager::m_pAnimateExtendDelegate = &hook;
    CCNode* n = load(doc, nullptr);
    ASSERT_NE(n, nullptr);
    enter(n);
    m_manager->runAnimationsForSequenceNamed("s");
    // The first keyframe's value is set directly once (red 10), and each later keyframe is
    // requested as an action over its own segment.
    EXPECT_EQ(hook.sets, (std::vector<std::string>{"lightColor=10"}));
    EXPECT_EQ(hook.actions, (std::vector<std::string>{"lightColor 0.000000->0.250000 r20", "lightColor 0.250000->0.500000 r30"}));

    // Without a hook the name is logged and the rest of the timeline still runs.
    CCBAnimationManager::m_pAnimateExtendDelegate = nullptr;
    // Clearing the log means logHas sees only lines written while the sequence is started again.
    logLines().clear();
    m_manager->runAnimationsForSequenceNamed("s");
    EXPECT_TRUE(logHas("CCBReader: Failed to create animation for property: lightColor"));
    Recorder* rec = new Recorder();
    m_manager->setDelegate(rec);
    rec->release();
    // The delegate is attached after the start and still hears the single end, since 15 steps
    // (0.75 s) pass the 0.5 s duration.
    step(15, kDt);
    EXPECT_EQ(rec->done.size(), 1u);
}

TEST_F(CcbAnimationTest, DelegateMayDropTheNodeWhenItEnds)
{
    json root = {{"class", "CCNode"},
                 {"animated", {{{"sequence", 0}, {"properties", {prop("rotation", "Degrees", {kf(0, 0), kf(0.2, 10)})}}}}}};
    // The chained id 0 makes the 0.2 s sequence restart itself whenever it ends, so a completion
    // comes round again and again.
    CCNode* n = load(docWith(root, {seq(0, "Default Timeline", 0.2f, 0)}, 0)); // loops on itself
    ASSERT_NE(n, nullptr);
    CCNode* parent = CCNode::create();
    parent->addChild(n);
    enter(parent);
    Recorder* rec = new Recorder();
    m_manager->setDelegate(rec);
    rec->release();
    // Like an effect node that removes itself: the parent held the only reference.
    rec->onDone = [n](const char*) { n->removeFromParent(); };
    step(12, kDt);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    // Popping the autorelease pool releases the objects it holds before the timeline is stepped
    // further.
    CCPoolManager::sharedPoolManager()->pop();
    step(12, kDt); // nothing left running
}

// Keyframe times and numbers far outside what a timeline holds (an opacity of 3e9 written as
// degrees would overflow where it becomes a byte) are logged and left out; the others play.
TEST_F(CcbAnimationTest, KeyframesFarOutOfRangeAreIgnoredWithALogLine)
{
    const float nan = std::nanf("");
    json eased = kf(0, 10, 2);
    // An easing option of 1e30 on the first keyframe, with easing type 2.
    eased["easingOpt"] = 1e30;
    const struct {
        const char* what;
        json property; // its second keyframe is the bad one
        std::function<float(CCNode*)> read;
        // For the easing case the bad number sits on the first keyframe, and the node is expected
        // to end on the second keyframe's 90.
        float first; // what the node shows: the first keyframe's value, the bad one left out
    } cases[] = {
        {"opacity as degrees", prop("opacity", "Degrees", {kf(0, 10), kf(0.5, 3e9)}),
         [](CCNode* n) { return (float)dynamic_cast<CCLayerColor*>(n)->getOpacity(); }, 10},
        {"rotation not a number", prop("rotation", "Degrees", {kf(0, 10), kf(0.5, nan)}),
         [](CCNode* n) { return n->getRotation(); }, 10},
        {"position far away", prop("position", "Position", {kf(0, {10, 0}), kf(0.5, {1e20, 0})}),
         [](CCNode* n) { return n->getPositionX(); }, 10},
        {"time far away", prop("rotation", "Degrees", {kf(0, 10), kf(1e30f, 90)}),
         [](CCNode* n) { return n->getRotation(); }, 10},
        {"easing rate far away", prop("rotation", "Degrees", {eased, kf(0.5, 90)}),
         [](CCNode* n) { return n->getRotation(); }, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        logLines().clear();
        json root = {{"class", "CCLayerColor"}, {"animated", {{{"sequence", 0}, {"properties", {c.property}}}}}};
        CCNode* n = load(docWith(root, {seq(0, "s", 0.5f)}, 0));
        ASSERT_NE(n, nullptr);
        // Each bad keyframe must produce a log line naming the file and saying it was ignored,
        // while loading still succeeds.
        EXPECT_TRUE(logHas("test.ccbi: keyframe", "out of range, ignored"));
        enter(n);
        // 20 steps (1 s) run past the 0.5 s sequence, so the node shows whatever the remaining
        // keyframes leave it at.
        step(20, kDt);
        EXPECT_FLOAT_EQ(c.read(n), c.first);
    }

    // The fuzzer's find: a copy of the loading effect whose keyframes hold such numbers.
    std::ifstream in(KAV_TEST_FIXTURES + "/fuzz/fuzz_ccbi/found-keyframe-overflow.ccbi", std::ios::binary);
    std::vector<uint8_t> found((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(found.empty());
    logLines().clear();
    CCNode* n = loadBytes(found);
    ASSERT_NE(n, nullptr);
    EXPECT_TRUE(logHas("out of range, ignored"));
    enter(n);
    // 8 steps of 0.125 s play one second of the fuzzed file; the test only requires that this
    // completes.
    step(8, 0.125f);
}

// The bundle's effect files: every timeline the program asks for is there and ends.
TEST_F(CcbAnimationTest, BundleEffectsPlayTheirTimelines)
{
    // Registers the plain node loader under "SoulLevelUp" so a node of that class in the bundle
    // file loads as a CCNode.
    m_lib->registerCCNodeLoader("SoulLevelUp", CCNodeLoader::loader());
    std::string dir = std::string(KAV_SOURCE_DIR) + "/Resources/";

    CCBReader* reader = new CCBReader(m_lib);
    CCNode* loading = reader->readNodeGraphFromFile((dir + "ccb/loading2_1.ccbi").c_str());
    CCBAnimationManager* am = reader->getAnimationManager();
    // The reader is released right away while the test keeps using its animation manager, so the
    // manager has to outlive the reader.
    reader->release();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(am->getRunningSequenceName(), nullptr); // the preloader starts Timeline1 itself
    Recorder* rec = new Recorder();
    am->setDelegate(rec);
    rec->release();
    enter(loading);
    std::vector<std::string> expected;
    // Timeline1 to Timeline7 each run in turn for 20 steps (1 s) and must each complete within
    // that time, in that order.
    for (int i = 1; i <= 7; ++i) {
        std::string name = "Timeline" + std::to_string(i);
        am->runAnimationsForSequenceNamed(name.c_str());
        step(20, kDt);
        expected.push_back(name);
    }
    EXPECT_GE(am->getSequenceId("Default Timeline"), 0);
    EXPECT_EQ(rec->done, expected);
    // After Timeline7 all seven segments are lit.
    int lit = 0;
    CCArray* children = loading->getChildren();
    for (unsigned int i = 0; i < children->count(); ++i) {
        CCLayerColor* seg = dynamic_cast<CCLayerColor*>(children->objectAtIndex(i));
        // A segment counts as lit when it is a CCLayerColor that is visible, fully opaque and 48
        // wide.
        if (seg && seg->isVisible() && seg->getOpacity() == 255 && seg->getContentSize().width == 48) ++lit;
    }
    EXPECT_EQ(lit, 7);

    CCBReader* r2 = new CCBReader(m_lib);
    CCNode* flag = r2->readNodeGraphFromFile((dir + "ccb/dituqizi_a.ccbi").c_str());
    CCBAnimationManager* am2 = r2->getAnimationManager();
    r2->release();
    ASSERT_NE(flag, nullptr);
    EXPECT_STREQ(am2->getRunningSequenceName(), "Default Timeline"); // one-shot, autoplayed
    enter(flag);
    // After 16 steps (0.8 s) the autoplayed one-shot has ended and chained into "loop".
    step(16, kDt);
    EXPECT_STREQ(am2->getRunningSequenceName(), "loop");
    // 60 more steps (3 s) still find "loop" running, since it keeps restarting.
    step(60, kDt);
    EXPECT_STREQ(am2->getRunningSequenceName(), "loop");
}

} // namespace
