/*
 * Builds effect nodes from .ccbi files that CcbWriter produces from JSON documents, then checks
 * how AnimateActionManager reads, registers and plays them. The fixture pushes an autorelease
 * pool, resets the manager, starts log capture and keeps a retained, entered stage node. `frames`
 * moves the shared scheduler by hand, so timelines advance only when a test calls it. The tests
 * cover the class registry, typed builds, loader registration, completion reports and
 * auto-removal, mapping of the extended particle and sprite properties, the engine's animation
 * hook and the global root node.
 */
#include "ActionExtention.h"
#include "AnimateActionManager.h"
#include "AnimateExtendDelegate.h"
#include "CCBPParticleSystemExt.h"
#include "CCSpriteExtend.h"
#include "CcbWriter.h"
#include "EffectNodes.h"
#include "GlobalAnimationManager.h"

#include "log_capture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace cocos2d;
using namespace cocos2d::extension;
using nlohmann::json;

namespace
{

// True when any captured log line contains `text`. It relies on a LogCapture being alive, either
// the fixture's or a local one.
bool logHas(const std::string& text)
{
    return kavtest::LogCapture::countContaining(text) > 0;
}

std::string tempDir()
{
    // Static, so every file of the run goes into one directory made on the first call. A later
    // file with the same name overwrites the earlier one, as the completion cases do with
    // "completion".
    static std::string dir;
    if (dir.empty())
    {
        char pattern[] = "/tmp/effectnodesXXXXXX";
        // mkdtemp fills in the XXXXXX of `pattern` in place and returns it. The trailing slash
        // lets file names be appended directly.
        dir = std::string(mkdtemp(pattern)) + "/";
    }
    return dir;
}

// Writes the document as a .ccbi file and gives its path.
std::string writeFile(const std::string& name, const json& doc)
{
    std::vector<uint8_t> bytes;
    std::string error;
    // EXPECT rather than ASSERT: a failed write is reported with the writer's error, but the path
    // is still returned, and the test then fails on the null node.
    EXPECT_TRUE(ccbwriter::writeDocument(doc, bytes, error)) << error;
    const std::string path = tempDir() + name + ".ccbi";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before any reader opens the path.
    std::ofstream(path, std::ios::binary).write((const char*)bytes.data(), (std::streamsize)bytes.size());
    return path;
}

json sequence(int id, const char* name, float duration)
{
    return json{{"id", id}, {"name", name}, {"duration", duration}};
}

// An effect file: a root of the class with the given children, one sequence played at once.
json effect(const char* cls, const char* sequenceName = "Default Timeline", json children = json::array())
{
    // The 0.2 s duration is what the tests' frames step past. Tests that need a longer timeline
    // change `duration` in the returned document.
    return json{{"sequences", json::array({sequence(0, sequenceName, 0.2f)})},
                {"autoPlay", 0},
                {"root", {{"class", cls}, {"children", children}}}};
}

// Records every completion report in arrival order, so a test can check both how many came and
// what each carried.
class Listener : public AnimateCompletedDelegate
{
public:
    struct Call
    {
        AnimateNode* node;
        std::string name;
        bool isList;
        bool isLoop;
    };
    std::vector<Call> calls;
    // The name is copied into a std::string, so the record keeps its own text after the call
    // returns.
    virtual void completedAnimationSequenceNamed(AnimateNode* node, const char* name, bool isList, bool isLoop)
    {
        calls.push_back(Call{node, name, isList, isLoop});
    }
};

// Makes nodes that tell which loader built them.
class MarkedLoader : public TypeLoader
{
public:
    // The mark is stored as the node's animate ID, so a test can tell which of two loaders under
    // one name built a node.
    explicit MarkedLoader(int mark) : m_mark(mark) {}
    virtual CCNode* createCCNode(CCNode*, CCBReader*)
    {
        AnimateNode* node = AnimateNode::create();
        node->setAnimateID(m_mark);
        return node;
    }
    virtual std::string getClassTypename() { return "Marked"; }

private:
    int m_mark;
};

// The pool is pushed first, so objects autoreleased during a test are freed by TearDown's pop. The
// stage is retained to survive that pop, and it is entered so that children added later run their
// timelines. TearDown undoes these steps in reverse.
class EffectNodeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CCPoolManager::sharedPoolManager()->push();
        AnimateActionManager::instance()->init();
        log.reset(new kavtest::LogCapture());
        stage = CCNode::create();
        stage->retain();
        stage->onEnter();
    }
    void TearDown() override
    {
        stage->onExit();
        stage->cleanup();
        stage->release();
        log.reset();
        CCPoolManager::sharedPoolManager()->pop();
    }
    static AnimateActionManager* manager() { return AnimateActionManager::instance(); }
    // Calls the scheduler directly with a fixed `dt` and no running director loop. Tests send a
    // zero-length frame first so newly added nodes start before time passes.
    static void frames(int count, float dt)
    {
        for (int i = 0; i < count; ++i)
            CCDirector::sharedDirector()->getScheduler()->update(dt);
    }
    CCNode* stage = nullptr;
    std::unique_ptr<kavtest::LogCapture> log;
};

TEST_F(EffectNodeTest, EveryClassAnswersToItsOwnNameOnly)
{
    std::vector<std::string> names{"AnimateNode"};
// The class-list macro is expanded once per effect class, pushing each class's type name. With
// "AnimateNode" added by hand, the list must hold 19 names.
#define KAV_NAME(Name) names.push_back(Name::msClassTypeName);
    KAV_EFFECT_NODE_CLASSES(KAV_NAME)
#undef KAV_NAME
    ASSERT_EQ(19u, names.size());
    for (const std::string& name : names)
    {
        EXPECT_TRUE(manager()->hasLoader(name)) << name;
        CCBAnimationManager* unused = nullptr;
        // A null file builds a bare node of the named class, with no timeline.
        AnimateNode* node = manager()->createAniNode(nullptr, name.c_str(), unused);
        ASSERT_NE(nullptr, node) << name;
        EXPECT_EQ(name, node->getTypeName());
        EXPECT_TRUE(node->_isKindOf(name));
        // `_isKindOf` matches only the node's own class name, so an effect subclass does not
        // answer to "AnimateNode".
        EXPECT_EQ(name == "AnimateNode", node->_isKindOf("AnimateNode")) << name;
        EXPECT_TRUE(node->autoRemove);
        EXPECT_EQ(0, node->getAnimateID());
    }
    BOSSBaoZha* boss = BOSSBaoZha::create();
    EXPECT_FALSE(boss->_isKindOf("AnimateNode"));
    EXPECT_TRUE(boss->_isKindOf("BOSSBaoZha"));
    // The template form follows the same rule: BOSSBaoZha is not reported as an AnimateNode.
    EXPECT_TRUE(boss->isKind<BOSSBaoZha>());
    EXPECT_FALSE(boss->isKind<AnimateNode>());
}

TEST_F(EffectNodeTest, TypedBuildChecksTheRootClass)
{
    const std::string soul = writeFile("soul", effect("SoulLevelUp"));
    // The typed build checks the file's root class against the template type, so reading the
    // SoulLevelUp file as GoldDropNode yields null.
    EXPECT_EQ(nullptr, manager()->createAniNode<GoldDropNode>(soul.c_str()));
    SoulLevelUp* node = manager()->createAniNode<SoulLevelUp>(soul.c_str());
    ASSERT_NE(nullptr, node);
    ASSERT_NE(nullptr, node->getAniManager());
    EXPECT_EQ(node, node->getAniManager()->getRootNode());

    CCBAnimationManager* timeline = nullptr;
    // An unknown class and a missing file both give null, and the out-parameter stays null.
    EXPECT_EQ(nullptr, manager()->createAniNode(soul.c_str(), "NoSuchNode", timeline));
    EXPECT_EQ(nullptr, manager()->createAniNode("/nonexistent/x.ccbi", "SoulLevelUp", timeline));
    EXPECT_EQ(nullptr, timeline);
    // The class's loader is there only for the read.
    EXPECT_EQ(nullptr, manager()->getLoaderLibrary()->getCCNodeLoader("SoulLevelUp"));
    // The loaders for the extended particle and sprite classes stay in the library after a read.
    EXPECT_NE(nullptr, manager()->getLoaderLibrary()->getCCNodeLoader("CCParticleSystemQuadExt"));
    EXPECT_NE(nullptr, manager()->getLoaderLibrary()->getCCNodeLoader("CCSpriteExtend"));
}

TEST_F(EffectNodeTest, OnlyTheRootsEffectClassCanBeRead)
{
    const std::string nested =
        writeFile("nested", effect("SoulLevelUp", "Default Timeline", json::array({{{"class", "GoldDropNode"}}})));
    // An effect class used as a child fails the whole read, while an ordinary cocos class as a
    // child is accepted.
    EXPECT_EQ(nullptr, manager()->createAniNode<SoulLevelUp>(nested.c_str()));
    const std::string plain =
        writeFile("plain", effect("SoulLevelUp", "Default Timeline", json::array({{{"class", "CCLayerColor"}}})));
    EXPECT_NE(nullptr, manager()->createAniNode<SoulLevelUp>(plain.c_str()));
}

TEST_F(EffectNodeTest, NullFileGivesABareNodeAndLeavesTheManager)
{
    // A non-null sentinel detects any write to the out-parameter. It is only compared and never
    // dereferenced.
    CCBAnimationManager* timeline = reinterpret_cast<CCBAnimationManager*>(0x1);
    AnimateNode* node = manager()->createAniNode(nullptr, "SoulLevelUp", timeline);
    ASSERT_NE(nullptr, node);
    EXPECT_TRUE(node->isKind<SoulLevelUp>());
    EXPECT_EQ(reinterpret_cast<CCBAnimationManager*>(0x1), timeline);
    EXPECT_EQ(nullptr, node->getAniManager());
    // With no animation manager the call is expected to do nothing, and it must not crash.
    node->runAnimate("Default Timeline");  // nothing without a manager
}

TEST_F(EffectNodeTest, RegisteringANameTwiceKeepsTheFirstLoader)
{
    MarkedLoader* first = new MarkedLoader(1);
    MarkedLoader* second = new MarkedLoader(2);
    manager()->registerLoader("Marked", first);
    // Both the duplicate name and the null-name registration are refused, and the null loader
    // under "Null" is not registered either.
    manager()->registerLoader("Marked", second);
    manager()->registerLoader(nullptr, second);
    manager()->registerLoader("Null", nullptr);
    EXPECT_FALSE(manager()->hasLoader("Null"));
    CCBAnimationManager* timeline = nullptr;
    AnimateNode* node = manager()->createAniNode(nullptr, "Marked", timeline);
    ASSERT_NE(nullptr, node);
    // ID 1 shows the first loader built the node.
    EXPECT_EQ(1, node->getAnimateID());
    // The manager took the first one's reference; the refused one is still ours.
    second->release();
}

// One completion scenario: the sequence to play, the node's autoRemove setting, the flags the
// listener must receive, and whether the node must have left the stage.
struct CompletionCase
{
    const char* sequence;
    bool autoRemove;
    bool isList;
    bool isLoop;
    bool removed;
};

TEST_F(EffectNodeTest, FinishedSequencesAreReportedAndOneShotsRemoved)
{
    // Only the one-shot sequence on a node with autoRemove set is expected to be removed. The
    // looping and list sequences, and the one-shot with autoRemove cleared, stay on the stage.
    const CompletionCase cases[] = {
        {"Default Timeline", true, false, false, true},
        {"idle_loop", true, false, true, false},
        {"card_list", true, true, false, false},
        {"Default Timeline", false, false, false, false},
    };
    for (const CompletionCase& c : cases)
    {
        // The same file name is reused, so each case overwrites the previous file.
        const std::string file = writeFile("completion", effect("BOSSBaoZha", c.sequence));
        BOSSBaoZha* node = manager()->createAniNode<BOSSBaoZha>(file.c_str());
        ASSERT_NE(nullptr, node) << c.sequence;
        Listener listener;
        node->setAniDelegate(&listener);
        node->autoRemove = c.autoRemove;
        stage->addChild(node);
        // After the start frame, five 0.1 s frames reach 0.5 s, past the 0.2 s duration. Exactly
        // one report is expected even for the looping sequence, which passes its length more than
        // once in that time.
        frames(1, 0.0f);
        frames(5, 0.1f);
        ASSERT_EQ(1u, listener.calls.size()) << c.sequence;
        EXPECT_EQ(node, listener.calls[0].node);
        EXPECT_EQ(c.sequence, listener.calls[0].name);
        EXPECT_EQ(c.isList, listener.calls[0].isList) << c.sequence;
        EXPECT_EQ(c.isLoop, listener.calls[0].isLoop) << c.sequence;
        EXPECT_EQ(c.removed, node->getParent() == nullptr) << c.sequence;
        // Clears the stage so the next case starts without the previous node.
        stage->removeAllChildren();
    }
}

// The test retains the timeline so it outlives the node. Once the node is freed, the timeline's
// delegate must be null.
TEST_F(EffectNodeTest, ANodeDestroyedBeforeItsManagerLeavesItWithoutListener)
{
    const std::string file = writeFile("orphan", effect("SoulLevelUp"));
    SoulLevelUp* node = manager()->createAniNode<SoulLevelUp>(file.c_str());
    ASSERT_NE(nullptr, node);
    CCBAnimationManager* timeline = node->getAniManager();
    timeline->retain();
    EXPECT_NE(nullptr, timeline->getDelegate());
    node->cleanup();  // its running timeline no longer holds it
    // Popping the pool frees the autoreleased node. The pool is pushed again so TearDown's pop
    // stays balanced.
    CCPoolManager::sharedPoolManager()->pop();  // the node goes
    CCPoolManager::sharedPoolManager()->push();
    EXPECT_EQ(nullptr, timeline->getDelegate());
    timeline->release();
}

TEST_F(EffectNodeTest, DefaultNodeAndTimelineCallbacks)
{
    // Both children are members of the root (target 1). Only the one named "defaultNode" is
    // expected to become the default node.
    json doc = effect("UpgradeFrontNode", "Default Timeline",
                      json::array({{{"class", "CCNode"}, {"member", {{"target", 1}, {"name", "defaultNode"}}}},
                                   {{"class", "CCNode"}, {"member", {{"target", 1}, {"name", "other"}}}}}));
    // A timeline callback at 0.1 s aimed at the root. UpgradeFrontNode resolves the name "Default
    // Timeline", so nothing about an unresolved callback is logged.
    doc["sequences"][0]["callbacks"] = json::array({{{"time", 0.1}, {"name", "Default Timeline"}, {"target", 1}}});
    UpgradeFrontNode* upgrade = manager()->createAniNode<UpgradeFrontNode>(writeFile("upgrade", doc).c_str());
    ASSERT_NE(nullptr, upgrade);
    ASSERT_NE(nullptr, upgrade->getDefaultNode());
    EXPECT_EQ(upgrade->getChildren()->objectAtIndex(0), upgrade->getDefaultNode());
    EXPECT_FALSE(logHas("not resolved"));

    // The same document is reused with another root class and callback name. BuyFrontNode still
    // builds, but it logs that "playend" was not resolved.
    doc["root"]["class"] = "BuyFrontNode";
    doc["sequences"][0]["callbacks"][0]["name"] = "playend";
    EXPECT_NE(nullptr, manager()->createAniNode<BuyFrontNode>(writeFile("buy", doc).c_str()));
    EXPECT_TRUE(logHas("timeline callback 'playend' not resolved"));
}

TEST_F(EffectNodeTest, TimelinesDriveTheExtendedProperties)
{
    json particles = {{"class", "CCParticleSystemQuadExt"},
                      {"properties", json::array({{{"name", "totalParticles"}, {"type", "Integer"}, {"value", 20}},
                                                  {{"name", "emissionRate"}, {"type", "Float"}, {"value", 10}},
                                                  {{"name", "duration"}, {"type", "Float"}, {"value", -1}}})},
                      {"animated", json::array({{{"sequence", 0},
                                                 {"properties", json::array({{{"name", "active"},
                                                                              {"type", "Check"},
                                                                              {"keyframes", json::array({
                                                                                  {{"time", 0}, {"value", true}},
                                                                                  {{"time", 0.1}, {"value", false}},
                                                                              })}}})}}})}};
    json sprite = {{"class", "CCSpriteExtend"},
                   {"animated", json::array({{{"sequence", 0},
                                              {"properties", json::array({
                                                                 {{"name", "colorLevel"},
                                                                  {"type", "Degrees"},
                                                                  {"keyframes", json::array({
                                                                      {{"time", 0}, {"easing", 1}, {"value", 0}},
                                                                      {{"time", 0.2}, {"easing", 1}, {"value", 0.5}},
                                                                  })}},
                                                                 {{"name", "lightColor"},
                                                                  {"type", "Color3"},
                                                                  {"keyframes", json::array({
                                                                      {{"time", 0}, {"easing", 1}, {"value", {0, 0, 0}}},
                                                                      {{"time", 0.2}, {"easing", 1}, {"value", {200, 100, 50}}},
                                                                  })}},
                                                                 {{"name", "wobble"},
                                                                  {"type", "Degrees"},
                                                                  {"keyframes", json::array({
                                                                      {{"time", 0}, {"value", 1}},
                                                                      {{"time", 0.1}, {"value", 2}},
                                                                  })}},
                                                             })}}})}};
    json doc = effect("SoulLevelUp", "Default Timeline", json::array({particles, sprite}));
    // The duration is raised to 0.3 s so the keyframes at 0.2 s are reached before the timeline
    // ends.
    doc["sequences"][0]["duration"] = 0.3;
    SoulLevelUp* node = manager()->createAniNode<SoulLevelUp>(writeFile("props", doc).c_str());
    ASSERT_NE(nullptr, node);
    // Keeps the node on the stage after its sequence ends, so its children can be inspected.
    node->autoRemove = false;
    CCBPParticleSystemExt* system = dynamic_cast<CCBPParticleSystemExt*>(node->getChildren()->objectAtIndex(0));
    CCSpriteExtend* lit = dynamic_cast<CCSpriteExtend*>(node->getChildren()->objectAtIndex(1));
    ASSERT_NE(nullptr, system);
    ASSERT_NE(nullptr, lit);
    stage->addChild(node);
    // Timeline trace: 0, then 0.05 (before the 0.1 keyframe, still active), then 0.15 (past it,
    // inactive), then 0.20 and 0.25 (past the 0.2 keyframes, so the eased values are at their
    // ends).
    frames(1, 0.0f);
    frames(1, 0.05f);
    EXPECT_TRUE(system->isActive());
    frames(1, 0.1f);
    EXPECT_FALSE(system->isActive());
    frames(1, 0.05f);
    frames(1, 0.05f);
    EXPECT_NEAR(0.5f, lit->getColorLevel(), 1e-4);
    EXPECT_EQ(200, lit->getLightColor().r);
    EXPECT_EQ(50, lit->getLightColor().b);
    // "wobble" has no animation support, so the reader logs a failure and the other properties
    // still play.
    EXPECT_TRUE(logHas("CCBReader: Failed to create animation for property: wobble"));
}

TEST_F(EffectNodeTest, LoadersMapTheExtendedProperties)
{
    auto prop = [](const char* name, const char* type, json value) {
        return json{{"name", name}, {"type", type}, {"value", value}};
    };
    // Each property is a name, a type and a value. FloatVar values are [value, variance] and
    // Color4FVar values are [color, variance].
    json particles = {{"class", "CCParticleSystemQuadExt"},
                      {"properties", json::array({
                                         prop("totalParticles", "Integer", 30),
                                         prop("splitX", "Integer", 4),
                                         prop("splitY", "Integer", 2),
                                         prop("splitY", "Integer", 0),
                                         prop("intervalTime", "Float", 0.25),
                                         prop("keyRatelife2", "Float", 0.5),
                                         prop("keyRatelife3", "Float", 1),
                                         prop("particleAnthorPoint", "Point", {1.5, -0.2}),
                                         prop("gravity", "Point", {3, 4}),
                                         prop("randomFrameMode", "Check", true),
                                         prop("useRectParticle", "Check", true),
                                         prop("rotationIsDir", "Check", true),
                                         prop("useParticleSpeedModel", "Check", true),
                                         prop("startSizeX", "FloatVar", {10, 2}),
                                         prop("endSizeY", "FloatVar", {6, 1}),
                                         prop("life3_Spin", "FloatVar", {5, 1}),
                                         prop("life4_Speed", "FloatVar", {7, 3}),
                                         prop("life", "FloatVar", {2, 0.5}),
                                         prop("life1_Color", "Color4FVar", {{1, 0.5, 0, 1}, {0, 0, 0.25, 0}}),
                                         prop("startColor", "Color4FVar", {{1, 1, 1, 1}, {0, 0, 0, 0}}),
                                         prop("emitterMode", "IntegerLabeled", 1),
                                     })}};
    json sprite = {{"class", "CCSpriteExtend"},
                   {"properties", json::array({prop("colorLevel", "Degrees", 0.5),
                                               prop("lightColor", "Color3", {255, 0, 150}),
                                               prop("rotation", "Degrees", 30)})}};
    json layer = {{"class", "CCLayerColor"}, {"properties", json::array({prop("color", "Color3", {1, 2, 3})})}};
    SoulLevelUp* node = manager()->createAniNode<SoulLevelUp>(
        writeFile("loaders", effect("SoulLevelUp", "Default Timeline", json::array({particles, sprite, layer}))).c_str());
    ASSERT_NE(nullptr, node);
    CCBPParticleSystemExt* p = dynamic_cast<CCBPParticleSystemExt*>(node->getChildren()->objectAtIndex(0));
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(30u, p->getTotalParticles());
    EXPECT_EQ(4, p->getSplitX());
    // A second splitY of 0 is refused and logged, so the earlier 2 stays. The frame count is then
    // 4 × 2 = 8.
    EXPECT_EQ(2, p->getSplitY());  // 0 refused
    EXPECT_TRUE(logHas("splitY 0 refused"));
    EXPECT_EQ(8, p->getFrameCount());
    EXPECT_FLOAT_EQ(0.25f, p->getIntervalTime());
    EXPECT_FLOAT_EQ(0.5f, p->getKeyRatelife2());
    EXPECT_TRUE(p->getLifeStage(1)->enabled);
    EXPECT_FALSE(p->getLifeStage(2)->enabled);
    // The anchor point is expected with each component limited to 0..1, so (1.5, -0.2) reads back
    // as (1, 0).
    EXPECT_TRUE(p->getParticleAnthorPoint().equals(CCPoint(1, 0)));
    EXPECT_TRUE(p->getGravity().equals(CCPoint(3, 4)));
    EXPECT_TRUE(p->getRandomFrameMode());
    EXPECT_TRUE(p->getUseRectParticle());
    EXPECT_TRUE(p->getRotationIsDir());
    EXPECT_TRUE(p->getUseParticleSpeedModel());
    EXPECT_FLOAT_EQ(10, p->getStartSizeX());
    EXPECT_FLOAT_EQ(2, p->getStartSizeXVar());
    EXPECT_FLOAT_EQ(6, p->getEndSizeY());
    EXPECT_FLOAT_EQ(5, p->getLife3_Spin());
    EXPECT_FLOAT_EQ(1, p->getLife3_SpinVar());
    EXPECT_FLOAT_EQ(3, p->getLife4_SpeedVar());
    EXPECT_FLOAT_EQ(2, p->getLife());
    EXPECT_FLOAT_EQ(0.5f, p->getLife1_Color().g);
    EXPECT_FLOAT_EQ(0.25f, p->getLife1_ColorVar().b);
    EXPECT_EQ(1, p->getEmitterMode());

    CCSpriteExtend* s = dynamic_cast<CCSpriteExtend*>(node->getChildren()->objectAtIndex(1));
    ASSERT_NE(nullptr, s);
    EXPECT_FLOAT_EQ(0.5f, s->getColorLevel());
    EXPECT_EQ(150, s->getLightColor().b);
    EXPECT_FLOAT_EQ(30, s->getRotation());
    // The plain layer child is checked only for its class.
    EXPECT_NE(nullptr, dynamic_cast<CCLayerColor*>(node->getChildren()->objectAtIndex(2)));
}

TEST(AnimateExtendDelegate, ActionsAndPropertiesByName)
{
    // This test runs outside the fixture, so it pushes and pops its own pool and keeps a local
    // LogCapture.
    CCPoolManager::sharedPoolManager()->push();
    kavtest::LogCapture log;
    AnimateExtendDelegate hook;
    CCBKeyframe* k0 = CCBKeyframe::create();
    k0->setTime(0.25f);
    CCBKeyframe* k1 = CCBKeyframe::create();
    k1->setTime(1.0f);
    k1->setValue(CCBValue::createBool(true));

    CCActionInterval* active = hook.getAction(k0, k1, "active", nullptr);
    ASSERT_NE(nullptr, dynamic_cast<CCSequence*>(active));
    // With both keyframes given, the action lasts 1.0 − 0.25 = 0.75 s.
    EXPECT_FLOAT_EQ(0.75f, active->getDuration());
    // With no start keyframe, the duration is the end keyframe's own time, 1.0 s.
    CCActionInterval* rotation = hook.getAction(nullptr, k1, "rotationIsDir", nullptr);
    ASSERT_NE(nullptr, dynamic_cast<CCParticleRotation*>(rotation));
    EXPECT_FLOAT_EQ(1.0f, rotation->getDuration());
    k1->setValue(CCBValue::createColor3(ccc3(1, 2, 3)));
    EXPECT_NE(nullptr, dynamic_cast<CCLightColorAction*>(hook.getAction(k0, k1, "lightColor", nullptr)));
    k1->setValue(CCBValue::createFloat(0.5f));
    EXPECT_NE(nullptr, dynamic_cast<CCColorLevelAction*>(hook.getAction(k0, k1, "colorLevel", nullptr)));
    // An unknown property gives no action and writes the reader's failure line to the log.
    EXPECT_EQ(nullptr, hook.getAction(k0, k1, "wobble", nullptr));
    EXPECT_TRUE(logHas("CCBReader: Failed to create animation for property: wobble"));

    // Set at once; a node of another class is left alone.
    CCBPParticleSystemExt* system = CCBPParticleSystemExt::create();
    hook.setAnimatedProperty("active", system, CCBValue::createBool(false), 0);
    EXPECT_FALSE(system->isActive());
    hook.setAnimatedProperty("rotationIsDir", system, CCBValue::createBool(true), 0);
    EXPECT_TRUE(system->getRotationIsDir());
    CCSpriteExtend* sprite = CCSpriteExtend::create();
    hook.setAnimatedProperty("colorLevel", sprite, CCBValue::createFloat(0.25f), 0);
    hook.setAnimatedProperty("lightColor", sprite, CCBValue::createColor3(ccc3(9, 8, 7)), 0);
    EXPECT_FLOAT_EQ(0.25f, sprite->getColorLevel());
    EXPECT_EQ(9, sprite->getLightColor().r);
    hook.setAnimatedProperty("colorLevel", system, CCBValue::createFloat(0.75f), 0);
    // An unknown name with a null value is only logged.
    hook.setAnimatedProperty("shine", sprite, nullptr, 0);
    EXPECT_TRUE(logHas("unsupported property name is shine"));
    CCPoolManager::sharedPoolManager()->pop();
}

TEST(AnimateExtendDelegate, InstallReplacesTheEnginesHook)
{
    // After install, the engine's static hook must be an AnimateExtendDelegate. A second install
    // must leave a hook in place.
    AnimateExtendDelegate::install();
    CCAnimateExtendDelegate* first = CCBAnimationManager::m_pAnimateExtendDelegate;
    ASSERT_NE(nullptr, dynamic_cast<AnimateExtendDelegate*>(first));
    AnimateExtendDelegate::install();
    EXPECT_NE(nullptr, CCBAnimationManager::m_pAnimateExtendDelegate);
}

TEST(GlobalAnimationManager, TheRootIsAddedOnce)
{
    CCNode* scene = CCNode::create();
    scene->retain();
    GlobalAnimationManager* global = GlobalAnimationManager::sharedDirector();
    EXPECT_EQ(global, GlobalAnimationManager::sharedDirector());
    // A null scene creates no root.
    global->init(nullptr);
    EXPECT_EQ(nullptr, global->getRootNode());
    global->init(scene);
    CCNode* root = global->getRootNode();
    ASSERT_NE(nullptr, root);
    EXPECT_EQ(scene, root->getParent());
    // A second init with the same scene keeps the same root and does not add it again, so the
    // scene still has one child.
    global->init(scene);
    EXPECT_EQ(root, global->getRootNode());
    EXPECT_EQ(1u, scene->getChildrenCount());
}


}
