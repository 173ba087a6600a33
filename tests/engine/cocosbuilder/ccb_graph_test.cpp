// Node graph: children, member variables, selectors, the loaded listener, loader library,
// nested documents and reading through the file utilities.
#include "ccb_test_util.h"

#include <unistd.h>

#include <fstream>

using namespace ccbtest;

namespace {

// A root class that takes its own member variables and selectors, like the effect nodes.
class SmartRoot : public CCNode, public CCBMemberVariableAssigner, public CCBSelectorResolver, public CCNodeLoaderListener
{
public:
    // Follows the engine's create pattern: construct, init, then autorelease. The returned node is
    // owned by whoever retains it next, here the graph the reader builds.
    static SmartRoot* create()
    {
        SmartRoot* r = new SmartRoot();
        r->init();
        r->autorelease();
        return r;
    }
    // Claims only the "defaultNode" member aimed at this very object. For any other target or name
    // it returns false and stores nothing.
    bool onAssignCCBMemberVariable(CCObject* target, const char* name, CCNode* node) override
    {
        if (target != this || strcmp(name, "defaultNode") != 0) return false;
        defaultNode = node;
        return true;
    }
    // No menu item selectors are offered, so every such name resolves to null.
    SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject*, const char*) override { return nullptr; }
    // Resolves only "onPress" on this object. Any other name or target yields null, which the
    // unresolved-selector test relies on.
    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* target, const char* name) override
    {
        return target == this && strcmp(name, "onPress") == 0 ? cccontrol_selector(SmartRoot::onPress) : nullptr;
    }
    // Counts calls and snapshots the child count at the moment of the call, which shows whether
    // children were attached before the callback fired.
    void onNodeLoaded(CCNode* node, CCNodeLoader*) override
    {
        ++loaded;
        childrenWhenLoaded = node->getChildrenCount();
    }
    // ORs the event bits in, so separate events accumulate rather than overwrite each other.
    void onPress(CCObject*, CCControlEvent ev) { pressedEvents |= ev; }

    // Filled by onAssignCCBMemberVariable; stays null if the reader never hands the member to this
    // object.
    CCNode* defaultNode = nullptr;
    // Number of onNodeLoaded calls this node received; the graph test expects exactly one.
    int loaded = 0;
    unsigned int childrenWhenLoaded = 0;
    // Bit mask of the control events seen by onPress, starting empty.
    CCControlEvent pressedEvents = 0;
};

// Lets a document naming the class "SmartRoot" build a SmartRoot once this loader is registered
// under that name.
class SmartRootLoader : public CCNodeLoader
{
public:
    static SmartRootLoader* loader()
    {
        SmartRootLoader* l = new SmartRootLoader();
        l->autorelease();
        return l;
    }

protected:
    // Ignores the parent and the reader and always builds a fresh SmartRoot.
    CCNode* createCCNode(CCNode*, CCBReader*) override { return SmartRoot::create(); }
};

// The owner side: assigner and listener given to the reader.
class Owner : public CCObject, public CCBMemberVariableAssigner, public CCNodeLoaderListener
{
public:
    // Accepts every member it is offered and records whether it was aimed at this owner, its name
    // and the node's tag, e.g. "owner:leafOfOwner@4".
    bool onAssignCCBMemberVariable(CCObject* target, const char* name, CCNode* node) override
    {
        assigned.push_back(std::string(target == this ? "owner:" : "other:") + name + "@" + std::to_string(node->getTag()));
        return true;
    }
    // Appends tags in callback order, which lets the test check that children report before their
    // parents.
    void onNodeLoaded(CCNode* node, CCNodeLoader*) override { loadedTags.push_back(node->getTag()); }
    std::vector<std::string> assigned;
    std::vector<int> loadedTags;
};

// json update replaces top-level keys, so an extra "properties" list replaces the tag property
// entirely. Callers that pass properties must repeat the tag themselves, as the button below does.
json tagged(const char* cls, int tag, json extra = json::object())
{
    json n = {{"class", cls}, {"properties", {{{"name", "tag"}, {"type", "Integer"}, {"value", tag}}}}};
    n.update(extra);
    return n;
}

class CcbGraphTest : public CcbTest
{
};

TEST_F(CcbGraphTest, MembersSelectorsAndListenersReachTheirTargets)
{
    // Must come before the load, or the "SmartRoot" class in the document would have no loader.
    m_lib->registerCCNodeLoader("SmartRoot", SmartRootLoader::loader());
    // The properties list repeats tag 2 because tagged's update drops its own list. The title is
    // read back below for CCControlStateNormal.
    json button = tagged("CCControlButton", 2,
                         {{"member", {{"target", 1}, {"name", "defaultNode"}}},
                          {"properties",
                           {{{"name", "tag"}, {"type", "Integer"}, {"value", 2}},
                            {{"name", "ccControl"}, {"type", "BlockCCControl"}, {"value", {"onPress", 1, 32}}},
                            {{"name", "title|1"}, {"type", "String"}, {"value", "OK"}}}}});
    // Member target 2 reaches the owner, as the "owner:" prefix asserted below shows; target 1 on
    // the button reaches the root.
    json leaf = tagged("CCSprite", 4, {{"member", {{"target", 2}, {"name", "leafOfOwner"}}}});
    json holder = tagged("CCNode", 3, {{"children", {leaf}}});
    // The child order, button then holder, fixes the callback order 2, 4, 3 checked below.
    json root = tagged("SmartRoot", 1, {{"children", {button, holder}}});

    // Lives on the stack for the whole test, so it outlives every callback made during the load.
    Owner owner;
    CCNode* n = load(docWith(root), &owner, CCSize(480, 320), &owner, nullptr, &owner);
    // Non-null only if SmartRootLoader built the root, which proves the registration took effect.
    SmartRoot* r = dynamic_cast<SmartRoot*>(n);
    ASSERT_NE(r, nullptr);

    CCControlButton* b = dynamic_cast<CCControlButton*>(r->getChildByTag(2));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(r->defaultNode, b); // the root took its own member
    EXPECT_STREQ(b->getTitleForState(CCControlStateNormal)->getCString(), "OK");
    // Fires the handler resolved through the root; onPress stores the event bits in pressedEvents.
    b->sendActionsForControlEvents(CCControlEventTouchUpInside);
    EXPECT_EQ(r->pressedEvents, (CCControlEvent)CCControlEventTouchUpInside);

    // Owner members go to the owner; the reader's assigner is the fallback.
    EXPECT_EQ(owner.assigned, (std::vector<std::string>{"owner:leafOfOwner@4"}));
    // The root listens itself; every other node reaches the reader's listener once its
    // children are in, children first.
    EXPECT_EQ(r->loaded, 1);
    EXPECT_EQ(r->childrenWhenLoaded, 2u);
    // Trace: the button (2) has no children and reports first. The holder's leaf (4) reports
    // before the holder (3). The root (1) is absent because its own onNodeLoaded handled it.
    EXPECT_EQ(owner.loadedTags, (std::vector<int>{2, 4, 3}));
}

TEST_F(CcbGraphTest, UnresolvedSelectorIsLoggedAndTheFileStillLoads)
{
    // The selector's target 2 is the owner, and Owner resolves no selectors, so "nobody" finds no
    // handler anywhere.
    json button = tagged("CCControlButton", 2,
                         {{"properties", {{{"name", "ccControl"}, {"type", "BlockCCControl"}, {"value", {"nobody", 2, 32}}}}}});
    Owner owner;
    CCNode* n = load(docWith(tagged("CCNode", 1, {{"children", {button}}})), &owner);
    ASSERT_NE(n, nullptr);
    // The log line names the selector that could not be resolved.
    EXPECT_TRUE(logHas("nobody"));
}

TEST_F(CcbGraphTest, LibraryRegistersReplacesAndUnregisters)
{
    // A new library starts empty and has no loaders until registerDefaultCCNodeLoaders is called.
    CCNodeLoaderLibrary* lib = CCNodeLoaderLibrary::library();
    EXPECT_EQ(lib->getCCNodeLoader("CCSprite"), nullptr);
    lib->registerDefaultCCNodeLoaders();
    for (const char* name : {"CCNode", "CCLayer", "CCLayerColor", "CCSprite", "CCLabelTTF", "CCLabelBMFont",
                             "CCScale9Sprite", "CCControlButton", "CCParticleSystemQuad"})
        EXPECT_NE(lib->getCCNodeLoader(name), nullptr) << name;

    // loader() returns an autoreleased object; its current retain count is the baseline for the
    // checks below.
    CCNodeLoader* mine = CCNodeLoader::loader();
    unsigned int refs = mine->retainCount();
    lib->registerCCNodeLoader("CCSprite", mine);
    EXPECT_EQ(lib->getCCNodeLoader("CCSprite"), mine);
    // Registering retains the loader exactly once.
    EXPECT_EQ(mine->retainCount(), refs + 1);
    lib->unregisterCCNodeLoader("CCSprite");
    EXPECT_EQ(lib->getCCNodeLoader("CCSprite"), nullptr);
    // Unregistering releases exactly that one reference, and the lookup returns null rather than
    // the default loader it replaced.
    EXPECT_EQ(mine->retainCount(), refs);
    lib->unregisterCCNodeLoader("never-there"); // harmless
}

// mkdtemp fills in the XXXXXX in place. The trailing slash lets file names be appended directly
// and the result serve as the reader's root path.
std::string tempDir()
{
    char tmpl[] = "/tmp/ccbgraphXXXXXX";
    return std::string(mkdtemp(tmpl)) + "/";
}

// Binary mode keeps the bytes unchanged on every platform.
void writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write((const char*)bytes.data(), (std::streamsize)bytes.size());
}

TEST_F(CcbGraphTest, ReadsFromFilesAndNestsDocuments)
{
    std::string dir = tempDir();
    // The inner document: its own timeline, autoplayed.
    json innerRoot = tagged("CCLayerColor", 50,
                            {{"animated",
                              {{{"sequence", 0},
                                {"properties",
                                 {{{"name", "opacity"},
                                   {"type", "Byte"},
                                   {"keyframes", {{{"time", 0}, {"value", 0}}, {{"time", 0.5}, {"value", 200}}}}}}}}}}});
    // The trailing 0 picks sequence 0 as the autoplay timeline.
    writeFile(dir + "inner.ccbi",
              writeDoc(docWith(innerRoot, {{{"id", 0}, {"name", "Default Timeline"}, {"duration", 0.5}}}, 0)));
    // The holder's tag and position end up on the nested root, as the checks on tag 9 and Y 34
    // below show.
    json holder = tagged("CCBFile", 9,
                         {{"properties",
                           {{{"name", "tag"}, {"type", "Integer"}, {"value", 9}},
                            {{"name", "position"}, {"type", "Position"}, {"value", {12, 34, 0}}},
                            {{"name", "ccbFile"}, {"type", "CCBFile"}, {"value", "inner.ccbi"}}}}});
    writeFile(dir + "outer.ccbi", writeDoc(docWith(tagged("CCNode", 1, {{"children", {holder}}}))));

    CCBReader* reader = new CCBReader(m_lib);
    // The root path lets the holder's bare "inner.ccbi" resolve inside the temporary folder.
    reader->setCCBRootPath(dir.c_str());
    CCNode* n = reader->readNodeGraphFromFile((dir + "outer").c_str()); // ".ccbi" is added
    reader->release();
    ASSERT_NE(n, nullptr);
    CCLayerColor* inner = dynamic_cast<CCLayerColor*>(n->getChildByTag(9));
    ASSERT_NE(inner, nullptr); // the nested root took the holder's place and tag
    EXPECT_FLOAT_EQ(inner->getPositionY(), 34);
    enter(n);
    // 40 steps of 0.05 s make 2 s, well past the 0.5 s timeline, so opacity must sit on the last
    // keyframe, 200.
    step(40, 0.05f);
    EXPECT_EQ(inner->getOpacity(), 200); // the nested document's autoplay ran

    // A nested document as the root: it takes over the holder's timelines too.
    json rootHolder = {{"class", "CCBFile"},
                       {"properties", {{{"name", "ccbFile"}, {"type", "CCBFile"}, {"value", "inner.ccbi"}}}},
                       {"animated",
                        {{{"sequence", 0},
                          {"properties",
                           {{{"name", "rotation"},
                             {"type", "Degrees"},
                             {"keyframes", {{{"time", 0}, {"value", 0}}, {{"time", 0.5}, {"value", 90}}}}}}}}}}};
    // No autoplay argument is given here, so "spin" runs only when asked for below.
    writeFile(dir + "rootholder.ccbi", writeDoc(docWith(rootHolder, {{{"id", 0}, {"name", "spin"}, {"duration", 0.5}}})));
    CCBReader* r1 = new CCBReader(m_lib);
    r1->setCCBRootPath(dir.c_str());
    CCNode* spun = r1->readNodeGraphFromFile((dir + "rootholder.ccbi").c_str());
    // Taken before the reader is released. The check below shows the manager's root is the nested
    // layer, not the holder.
    CCBAnimationManager* am = r1->getAnimationManager();
    r1->release();
    ASSERT_NE(dynamic_cast<CCLayerColor*>(spun), nullptr);
    EXPECT_EQ(am->getRootNode(), spun);
    enter(spun);
    am->runAnimationsForSequenceNamed("spin");
    // 20 steps of 0.05 s make 1 s, past the 0.5 s duration, so rotation ends at the final
    // keyframe, 90.
    step(20, 0.05f);
    EXPECT_FLOAT_EQ(spun->getRotation(), 90);

    // A document holding itself (three times here) is not read again: its holders stay
    // empty rather than the reads multiplying at every level.
    auto selfHolder = [](int tag) {
        return tagged("CCBFile", tag, {{"properties", {{{"name", "tag"}, {"type", "Integer"}, {"value", tag}},
                                                       {{"name", "ccbFile"}, {"type", "CCBFile"}, {"value", "self.ccbi"}}}}});
    };
    writeFile(dir + "self.ccbi",
              writeDoc(docWith(tagged("CCNode", 1, {{"children", {selfHolder(2), selfHolder(3), selfHolder(4)}}}))));
    CCBReader* r2 = new CCBReader(m_lib);
    r2->setCCBRootPath(dir.c_str());
    CCNode* self = r2->readNodeGraphFromFile((dir + "self.ccbi").c_str());
    r2->release();
    ASSERT_NE(self, nullptr);
    // All three holders remain as children even though none of them was filled.
    ASSERT_EQ(self->getChildrenCount(), 3u);
    for (int tag = 2; tag <= 4; ++tag) {
        ASSERT_NE(self->getChildByTag(tag), nullptr);
        EXPECT_EQ(self->getChildByTag(tag)->getChildrenCount(), 0u) << tag;
    }
    EXPECT_TRUE(logHas("includes itself"));

    // A chain of distinct documents deeper than the nesting limit stops there.
    const int chain = 12;
    for (int i = 0; i < chain; ++i) {
        json next = tagged("CCBFile", 5, {{"properties", {{{"name", "ccbFile"}, {"type", "CCBFile"},
                                                           {"value", "chain" + std::to_string(i + 1) + ".ccbi"}}}}});
        writeFile(dir + "chain" + std::to_string(i) + ".ccbi", writeDoc(docWith(next)));
    }
    CCBReader* r3 = new CCBReader(m_lib);
    r3->setCCBRootPath(dir.c_str());
    EXPECT_NE(r3->readNodeGraphFromFile((dir + "chain0.ccbi").c_str()), nullptr); // the innermost holder stays empty
    r3->release();
    EXPECT_TRUE(logHas("nested too deep"));
}

// No root path is set and the file does not exist. The reader must return null and log the name it
// tried.
TEST_F(CcbGraphTest, MissingFileGivesNullAndNamesIt)
{
    CCBReader* reader = new CCBReader(m_lib);
    EXPECT_EQ(reader->readNodeGraphFromFile("ccb/none_such.ccbi"), nullptr);
    reader->release();
    EXPECT_TRUE(logHas("none_such.ccbi"));
}

} // namespace
