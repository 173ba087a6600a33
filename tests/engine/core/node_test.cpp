/*
 * Checks CCNode child ordering, parenting rules, coordinate transforms, matrix-stack balance,
 * lifecycle flags and the cascading of colour and opacity. Nodes come from create() and are freed
 * when CoreTest's TearDown drains the pool, so the tests need no explicit cleanup. tagsOf reads
 * the children array in its stored order, and the ordering tests compare against that order.
 */
#include "core_test_util.h"

USING_NS_CC;

namespace {

class NodeTest : public CoreTest
{
};

std::vector<int> tagsOf(CCNode* parent)
{
    std::vector<int> tags;
    CCObject* o = nullptr;
    CCARRAY_FOREACH(parent->getChildren(), o) tags.push_back(static_cast<CCNode*>(o)->getTag());
    return tags;
}

TEST_F(NodeTest, ChildOrderByZThenArrival)
{
    struct Step { int tag; int z; };
    // Lower z comes first, and ties keep the order of adding. So z -1 gives 2 then 6, z 0 gives 1,
    // 3 then 5, and z 5 gives 4.
    const Step adds[] = {{1, 0}, {2, -1}, {3, 0}, {4, 5}, {5, 0}, {6, -1}};
    CCNode* parent = CCNode::create();
    for (const Step& s : adds) parent->addChild(CCNode::create(), s.z, s.tag);
    EXPECT_EQ((std::vector<int>{2, 6, 1, 3, 5, 4}), tagsOf(parent));

    // Reordering to the same z moves the child after its equals.
    parent->reorderChild(parent->getChildByTag(1), 0);
    EXPECT_EQ((std::vector<int>{2, 6, 3, 5, 1, 4}), tagsOf(parent));
    // setZOrder re-sorts as well: tag 4 at -5 moves ahead of everything.
    parent->getChildByTag(4)->setZOrder(-5);
    EXPECT_EQ((std::vector<int>{4, 2, 6, 3, 5, 1}), tagsOf(parent));

    // Removal keeps the others in order, and a lookup of the removed tag then returns null.
    parent->removeChildByTag(6);
    EXPECT_EQ((std::vector<int>{4, 2, 3, 5, 1}), tagsOf(parent));
    EXPECT_EQ(nullptr, parent->getChildByTag(6));
}

TEST_F(NodeTest, AddingAChildTwiceOrToItselfIsRefused)
{
    CCNode* a = CCNode::create();
    CCNode* b = CCNode::create();
    CCNode* child = CCNode::create();
    a->addChild(child);
    // child already belongs to a, so b's add is refused. Adding a to itself and adding null are
    // refused too, which leaves a with one child.
    b->addChild(child);
    a->addChild(a);
    a->addChild(nullptr);
    EXPECT_EQ(a, child->getParent());
    EXPECT_EQ(0u, b->getChildrenCount());
    EXPECT_EQ(1u, a->getChildrenCount());
}

TEST_F(NodeTest, TreeSharedBetweenParentsBelongsToTheLastOne)
{
    // Animation players hand one node tree from sprite to sprite with setParent(NULL).
    CCNode* a = CCNode::create();
    CCNode* b = CCNode::create();
    // Both parents are made running, so a child added to them becomes running as well.
    a->onEnter();
    b->onEnter();
    CCNode* tree = CCNode::create();
    a->addChild(tree);
    // Clears only tree's parent pointer. a's children array still holds tree.
    tree->setParent(nullptr);
    b->addChild(tree);
    EXPECT_EQ(b, tree->getParent());
    a->removeAllChildrenWithCleanup(true); // drops the stale entry only
    EXPECT_EQ(b, tree->getParent());
    // tree is still running under b after a's stale entry is removed with cleanup.
    EXPECT_TRUE(tree->isRunning());
    EXPECT_EQ(0u, a->getChildrenCount());
    // A removal from the true parent clears the parent and stops tree running.
    b->removeChild(tree, true);
    EXPECT_EQ(nullptr, tree->getParent());
    EXPECT_FALSE(tree->isRunning());
    // Balances the manual onEnter calls.
    a->onExit();
    b->onExit();
}

TEST_F(NodeTest, ConvertSpacesRoundTrip)
{
    struct Case { float x, y, rot, sx, sy, ax, ay, w, h; bool ignoreAnchor; };
    // The cases mix rotations, unequal scales and off-centre anchors, and the last one ignores the
    // anchor for position. Each runs under a root that is moved and rotated.
    const Case cases[] = {
        {0, 0, 0, 1, 1, 0, 0, 10, 10, false},
        {100, 50, 90, 1, 1, 0.5f, 0.5f, 40, 20, false},
        {-30, 12, 33, 2, 0.5f, 0.25f, 0.75f, 64, 32, false},
        {7, 9, -120, 1.5f, 1.5f, 1, 0, 10, 30, true},
    };
    for (const Case& c : cases) {
        CCNode* root = CCNode::create();
        root->setPosition(ccp(15, -5));
        root->setRotation(10);
        CCNode* n = CCNode::create();
        n->setContentSize(CCSizeMake(c.w, c.h));
        n->setAnchorPoint(ccp(c.ax, c.ay));
        n->setPosition(ccp(c.x, c.y));
        n->setRotation(c.rot);
        n->setScaleX(c.sx);
        n->setScaleY(c.sy);
        n->ignoreAnchorPointForPosition(c.ignoreAnchor);
        root->addChild(n);
        // Two corners and a point outside the content. A round trip through world space must
        // return each of them within 1e-3.
        const CCPoint locals[] = {ccp(0, 0), ccp(c.w, c.h), ccp(3, -8)};
        for (const CCPoint& p : locals) {
            CCPoint back = n->convertToNodeSpace(n->convertToWorldSpace(p));
            EXPECT_NEAR(p.x, back.x, 1e-3) << "rot " << c.rot;
            EXPECT_NEAR(p.y, back.y, 1e-3) << "rot " << c.rot;
            // The AR variants measure from the anchor point, and they too must invert each other.
            CCPoint backAR = n->convertToNodeSpaceAR(n->convertToWorldSpaceAR(p));
            EXPECT_NEAR(p.x, backAR.x, 1e-3);
            EXPECT_NEAR(p.y, backAR.y, 1e-3);
        }
    }
}

TEST_F(NodeTest, TransformPlacesAnchorAtPositionAndRotatesClockwise)
{
    CCNode* n = CCNode::create();
    n->setContentSize(CCSizeMake(20, 10));
    n->setAnchorPoint(ccp(0.5f, 0.5f));
    n->setPosition(ccp(100, 100));
    // The anchor (0.5, 0.5) of a 20x10 node is local (10, 5), which lands at the position (100,
    // 100).
    CCPoint anchorWorld = n->convertToWorldSpace(ccp(10, 5));
    EXPECT_NEAR(100, anchorWorld.x, 1e-4);
    EXPECT_NEAR(100, anchorWorld.y, 1e-4);
    n->setRotation(90); // clockwise: local +x points down
    // After a 90-degree clockwise turn, the right-edge midpoint, 10 units along local +x from the
    // anchor, lands 10 below it at (100, 90).
    CCPoint right = n->convertToWorldSpace(ccp(20, 5));
    EXPECT_NEAR(100, right.x, 1e-3);
    EXPECT_NEAR(90, right.y, 1e-3);
    // The rotated box is 10 wide and 20 tall, centred on x 100, so its min x is 95.
    CCRect box = n->boundingBox();
    EXPECT_NEAR(95, box.getMinX(), 1e-3);
    EXPECT_NEAR(10, box.size.width, 1e-3);
    EXPECT_NEAR(20, box.size.height, 1e-3);
}

TEST_F(NodeTest, AdditionalTransformSurvivesOtherChanges)
{
    CCNode* n = CCNode::create();
    // A translation of 5 on x is combined with the node's own transform: position 10 plus 5 gives
    // world x 15.
    n->setAdditionalTransform(CCAffineTransformMake(1, 0, 0, 1, 5, 0));
    n->setPosition(ccp(10, 0));
    EXPECT_NEAR(15, n->convertToWorldSpace(CCPointZero).x, 1e-4);
    n->setScale(2); // must not drop the extra transform
    EXPECT_NEAR(15, n->convertToWorldSpace(CCPointZero).x, 1e-4);
}

TEST_F(NodeTest, RealContentSizeAndVisitBalanceTheMatrixStack)
{
    CCNode* n = CCNode::create();
    n->setContentSize(CCSizeMake(10, 20));
    n->setScaleX(2);
    n->setScaleY(0.5f);
    // The real content size is the content size scaled per axis: 10*2 = 20 and 20*0.5 = 10.
    EXPECT_TRUE(n->getRealContentSize().equals(CCSizeMake(20, 10)));
    n->addChild(CCNode::create(), -1);
    n->addChild(CCNode::create(), 1);
    // visit, with children on both sides of z 0, must pop every model-view matrix it pushes,
    // leaving the depth unchanged.
    unsigned int depth = kmGLStackDepth(KM_GL_MODELVIEW);
    n->visit();
    EXPECT_EQ(depth, kmGLStackDepth(KM_GL_MODELVIEW));
}

// Freeing the matrix stacks leaves one identity per stack with the model-view current.
TEST_F(NodeTest, MatrixStacksFreedStartAfresh)
{
    // Leaves a pushed and translated projection matrix behind, to show that kmGLFreeAll discards
    // it.
    kmGLMatrixMode(KM_GL_PROJECTION);
    kmGLPushMatrix();
    kmGLTranslatef(5, 0, 0);
    kmGLFreeAll();
    EXPECT_EQ(1u, kmGLStackDepth(KM_GL_PROJECTION));
    // No mode is set after the free, so these calls act on the model-view stack, which the free
    // leaves current.
    kmGLPushMatrix();
    kmGLTranslatef(3, 0, 0);
    EXPECT_EQ(2u, kmGLStackDepth(KM_GL_MODELVIEW));
    kmMat4 m;
    kmGLGetMatrix(KM_GL_MODELVIEW, &m);
    // mat[12] holds the x translation in the column-major 4x4 matrix.
    EXPECT_FLOAT_EQ(3.0f, m.mat[12]);
    kmGLPopMatrix();
    kmGLGetMatrix(KM_GL_PROJECTION, &m);
    // The projection matrix is identity again, with no leftover translation of 5.
    EXPECT_FLOAT_EQ(0.0f, m.mat[12]);
}

TEST_F(NodeTest, EnterExitCleanupAndRunningFlags)
{
    CCNode* parent = CCNode::create();
    RecorderNode* child = RecorderNode::create();
    // Scheduled before the child is running, so the timer starts out paused.
    child->schedule(schedule_selector(RecorderNode::onTick));
    parent->addChild(child);
    tick(3, 0.1f);
    EXPECT_TRUE(child->ticks.empty()); // not running: schedules paused
    parent->onEnter();
    EXPECT_TRUE(child->isRunning());
    tick(3, 0.1f);
    EXPECT_EQ(2u, child->ticks.size()); // first tick only starts the clock
    // Retained so that removeChild's release cannot free child before its flags are read.
    child->retain();
    // Cleanup set to true also unschedules the child's selectors, as the check below shows.
    parent->removeChild(child, true);
    EXPECT_FALSE(child->isRunning());
    EXPECT_FALSE(child->isScheduled(schedule_selector(RecorderNode::onTick)));
    child->release();
    // Balances the manual onEnter.
    parent->onExit();
}

// Nodes and layers pass colour and opacity down the same way: only through parents that
// cascade, each level scaling by the one above.
TEST_F(NodeTest, ColourAndOpacityCascadeThroughNodesAndLayers)
{
    CCNodeRGBA* root = CCNodeRGBA::create();
    CCLayerRGBA* layer = CCLayerRGBA::create();
    CCNodeRGBA* leaf = CCNodeRGBA::create();
    root->addChild(layer);
    layer->addChild(leaf);
    // These are the leaf's own values. With no cascading, each node displays its own values
    // unchanged.
    leaf->setOpacity(128);
    leaf->setColor(ccc3(255, 128, 0));

    // Nothing cascades yet: each shows its own values.
    root->setOpacity(128);
    EXPECT_EQ(128, leaf->getDisplayedOpacity());
    EXPECT_EQ(255, layer->getDisplayedOpacity());

    root->setCascadeOpacityEnabled(true);
    root->setCascadeColorEnabled(true);
    layer->setCascadeOpacityEnabled(true);
    layer->setCascadeColorEnabled(true);
    // Set again after cascading is enabled. The layer shows 128, and the leaf shows 128*128/255 ≈
    // 64 while its own opacity stays 128.
    root->setOpacity(128);
    EXPECT_EQ(128, layer->getDisplayedOpacity());
    EXPECT_EQ(64, leaf->getDisplayedOpacity());
    EXPECT_EQ(128, leaf->getOpacity());

    // Colours multiply per channel: (255, 128, 0) scaled by (128, 255, 255)/255 gives (128, 128,
    // 0).
    root->setColor(ccc3(128, 255, 255));
    ccColor3B shown = leaf->getDisplayedColor();
    EXPECT_EQ(128, shown.r);
    EXPECT_EQ(128, shown.g);
    EXPECT_EQ(0, shown.b);

    // A cascading child setting its own value still takes its parent's into account.
    leaf->setCascadeOpacityEnabled(true);
    // The leaf's own 255, scaled by the layer's displayed 128, displays 128.
    leaf->setOpacity(255);
    EXPECT_EQ(128, leaf->getDisplayedOpacity());
    // Once the layer stops cascading, the leaf displays its own 200.
    layer->setCascadeOpacityEnabled(false);
    leaf->setOpacity(200);
    EXPECT_EQ(200, leaf->getDisplayedOpacity());
}

} // namespace
