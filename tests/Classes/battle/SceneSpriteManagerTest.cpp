/*
 * Tests the depth comparator sortBaseObjectLess and the SceneSpriteManager singleton. Pair cases
 * and a randomized strict-weak-order check pin down the comparator's band rule. The fixture pushes
 * an autorelease pool, starts the timer manager at 60, keeps a retained parent node and sets the
 * grid height to 40. TearDown disposes the manager first, then undoes each of these steps, so
 * singleton state does not carry over between tests. SortPoint is a BaseObject whose sort point
 * the test sets directly, which lets the timer test move an object between two sorts.
 */
#include "BaseObject.h"
#include "Grid.h"
#include "INS_Animation.h"
#include "INS_AnimationAssets.h"
#include "INS_Timer.h"
#include "INS_TimerManager.h"
#include "SceneSpriteManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using namespace cocos2d;

namespace
{

// The parameters run type, x, y, key, while the aggregate's fields are type, key, x, y. The key
// defaults to 1, so the pairs differ in type or position unless a case gives keys.
BattleSortObject obj(int type, float x, float y, int key = 1)
{
    return BattleSortObject{type, key, x, y};
}

// One row of the table: a label, the two objects, the band height passed to the comparator and its
// expected result for (a, b).
struct PairCase
{
    const char* what;
    BattleSortObject a;
    BattleSortObject b;
    float band;
    bool aBehind;  // sortBaseObjectLess(a, b)
};

TEST(SortBaseObjectLess, PairsOfObjects)
{
    const PairCase cases[] = {
        // Cells 40 high (band 20): a hero a little higher than a decoration is in front of it...
        {"hero over decoration, same band", obj(1, 0, 310), obj(0, 0, 300), 20, false},
        {"decoration under hero, same band", obj(0, 0, 300), obj(1, 0, 310), 20, true},
        // ...but a band higher it is behind.
        {"hero a band above decoration", obj(1, 0, 310), obj(0, 0, 280), 20, true},
        {"higher monster behind", obj(2, 0, 330), obj(2, 0, 300), 20, true},
        {"lower monster in front", obj(2, 0, 300), obj(2, 0, 330), 20, false},
        {"markers count as figures", obj(4, 0, 305), obj(0, 0, 302), 20, false},
        {"type 3 counts as a figure", obj(3, 0, 305), obj(7, 0, 302), 20, false},
        {"type 5 is a decoration", obj(5, 0, 305), obj(1, 0, 302), 20, true},
        {"same height: larger x behind", obj(0, 50, 300), obj(0, 10, 300), 20, true},
        {"same height: smaller x in front", obj(0, 10, 300), obj(0, 50, 300), 20, false},
        {"same point: smaller key first", obj(1, 5, 5, 1), obj(1, 5, 5, 2), 20, true},
        {"same point: larger key second", obj(1, 5, 5, 2), obj(1, 5, 5, 1), 20, false},
        {"itself", obj(1, 5, 5, 1), obj(1, 5, 5, 1), 20, false},
        // The band edge decides: 295 and 310 straddle 300 although they are 15 apart.
        {"straddling a band edge", obj(1, 0, 310), obj(0, 0, 295), 20, true},
        {"negative heights: -1 and -19 share a band", obj(0, 0, -1), obj(1, 0, -19), 20, true},
        {"negative heights: 1 and -1 do not", obj(0, 0, 1), obj(1, 0, -1), 20, true},
        {"negative heights: lower band in front", obj(1, 0, -1), obj(0, 0, 1), 20, false},
        {"no band: one band for all", obj(1, 0, 900), obj(0, 0, 0), 0, false},
    };
    // The label is streamed into each failure, so a failing row identifies itself.
    for (const PairCase& c : cases)
        EXPECT_EQ(c.aBehind, sortBaseObjectLess(c.a, c.b, c.band)) << c.what;
}

// With no band argument the comparator uses half the grid height. With height 40 the band is 20,
// so these pairs behave like the band-20 rows above. After the height is set to 0, the hero at 310
// is no longer behind the decoration at 280, which is how two objects in one band compare.
TEST(SortBaseObjectLess, DefaultBandIsHalfTheGridHeight)
{
    Grid::setGridHeight(40);
    EXPECT_FALSE(sortBaseObjectLess(obj(1, 0, 310), obj(0, 0, 300)));
    EXPECT_TRUE(sortBaseObjectLess(obj(1, 0, 310), obj(0, 0, 280)));
    Grid::setGridHeight(0);
    EXPECT_FALSE(sortBaseObjectLess(obj(1, 0, 310), obj(0, 0, 280)));  // band 53
}

// Irreflexive, asymmetric, transitive, and incomparability transitive, on random
// sets that crowd many objects into few bands and heights.
TEST(SortBaseObjectLess, IsAStrictWeakOrder)
{
    // The fixed seed makes the sets repeatable. The rounds alternate between band 20 and band 53.
    std::mt19937 rng(17);
    for (int round = 0; round < 40; ++round)
    {
        const float band = round % 2 == 0 ? 20.0f : 53.0f;
        std::vector<BattleSortObject> set;
        for (int i = 0; i < 24; ++i)
            set.push_back(BattleSortObject{(int)(rng() % 6), (int)(rng() % 4) + 1, (float)(rng() % 5) * 7.5f,
                                           (float)(rng() % 12) * 9.0f - 30.0f});
        auto less = [band](const BattleSortObject& a, const BattleSortObject& b) {
            return sortBaseObjectLess(a, b, band);
        };
        // Two objects are equivalent when neither sorts before the other; std::sort needs this
        // relation to be transitive as well.
        auto equiv = [&](const BattleSortObject& a, const BattleSortObject& b) { return !less(a, b) && !less(b, a); };
        for (const auto& a : set)
        {
            ASSERT_FALSE(less(a, a));
            for (const auto& b : set)
            {
                ASSERT_FALSE(less(a, b) && less(b, a));
                for (const auto& c : set)
                {
                    // Every ordered triple is checked, which gives 24 × 24 × 24 = 13824 per round.
                    if (less(a, b) && less(b, c))
                    {
                        ASSERT_TRUE(less(a, c));
                    }
                    if (equiv(a, b) && equiv(b, c))
                    {
                        ASSERT_TRUE(equiv(a, c));
                    }
                }
            }
        }
    }
}

// make returns an autoreleased object. The pool pushed in SetUp reclaims it unless a layer still
// holds it.
class SortPoint : public BaseObject
{
public:
    static SortPoint* make(int type, float x, float y)
    {
        SortPoint* o = new SortPoint();
        o->init();
        o->autorelease();
        o->setObjectType(type);
        o->point = CCPoint(x, y);
        return o;
    }
    // Returning the stored point lets a test move the object simply by assigning to point.
    virtual CCPoint getSortPoint() { return point; }
    CCPoint point;
};

class SceneSpriteManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Autoreleased objects created during a test are released at the matching pop at the end
        // of TearDown.
        CCPoolManager::sharedPoolManager()->push();
        zuz1000::INS_TimerManager::initTimer(60);
        parent = CCNode::create();
        // Retained so that the parent outlives the pool pop; the release in TearDown hands it back
        // to the pool, which frees it.
        parent->retain();
        Grid::setGridHeight(40);
    }
    void TearDown() override
    {
        // Dispose runs before the parent is released, so the layers are detached while the parent
        // still exists.
        manager()->dispose();
        parent->release();
        Grid::setGridHeight(0);
        zuz1000::INS_TimerManager::removeTimers(zuz1000::INS_Timer::kTypeNormal);
        zuz1000::INS_AnimationAssetsCache::sharedDirector()->removeAssets("hero.xml");
        CCPoolManager::sharedPoolManager()->pop();
    }
    // The manager is a process-wide singleton, so every test ends with dispose to leave it
    // uninitialised.
    static SceneSpriteManager* manager() { return SceneSpriteManager::sharedDirector(); }
    CCNode* parent = nullptr;
};

// Before init there are no layers, so adding objects and backgrounds and running the sort all
// leave the node without a parent.
TEST_F(SceneSpriteManagerTest, NothingBeforeInit)
{
    CCNode* node = CCNode::create();
    manager()->addSceneObject(node);
    manager()->addBackground(node);
    manager()->onSortSceneObjectTimer(0.5f);
    EXPECT_EQ(nullptr, node->getParent());
    EXPECT_EQ(nullptr, manager()->getSceneObjectLayer());
}

TEST_F(SceneSpriteManagerTest, FourLayersInDrawingOrder)
{
    manager()->init(parent);
    // Children keep the order in which they were added, so the indices give the drawing order from
    // background to the layer above the objects.
    ASSERT_EQ(4u, parent->getChildrenCount());
    CCArray* layers = parent->getChildren();
    EXPECT_EQ(manager()->getBackgroundLayer(), layers->objectAtIndex(0));
    EXPECT_EQ(manager()->getUnderObjectLayer(), layers->objectAtIndex(1));
    EXPECT_EQ(manager()->getSceneObjectLayer(), layers->objectAtIndex(2));
    EXPECT_EQ(manager()->getAboveObjectLayer(), layers->objectAtIndex(3));
    CCNode* node = CCNode::create();
    manager()->addAboveObject(node);
    // A null node must be accepted without effect.
    manager()->addAboveObject(nullptr);
    EXPECT_EQ(manager()->getAboveObjectLayer(), node->getParent());

    // A second init starts over; dispose takes the layers and what is on them.
    CCNode* oldLayer = manager()->getAboveObjectLayer();
    // Re-initialising detaches the old layers and creates new ones, so the parent still has
    // exactly four children.
    manager()->init(parent);
    EXPECT_EQ(4u, parent->getChildrenCount());
    EXPECT_EQ(nullptr, oldLayer->getParent());
    EXPECT_NE(oldLayer, manager()->getAboveObjectLayer());
    manager()->dispose();
    EXPECT_EQ(0u, parent->getChildrenCount());
    EXPECT_EQ(nullptr, manager()->getBackgroundLayer());
}

TEST_F(SceneSpriteManagerTest, TheTimerSortsBattleObjectsOnly)
{
    manager()->init(parent);
    SortPoint* deco = SortPoint::make(0, 0, 300);
    SortPoint* hero = SortPoint::make(1, 0, 310);
    SortPoint* far = SortPoint::make(2, 0, 600);
    SortPoint* right = SortPoint::make(0, 90, 300);
    CCNode* plain = CCNode::create();
    manager()->addSceneObject(hero);
    manager()->addSceneObject(plain);
    manager()->addSceneObject(deco);
    manager()->addSceneObject(far);
    manager()->addSceneObject(right);
    // This plain node is not a battle object, so the sort must leave its z-order at -7.
    plain->setZOrder(-7);

    // Sorted on the engine's scheduler every half second.
    CCScheduler* scheduler = CCDirector::sharedDirector()->getScheduler();
    // The first update only starts timing. At 0.3 s the half-second sort has not run, so the hero
    // keeps its z-order of 0. At 0.6 s it has run. Higher y draws first: far at 600 gets 1. Equal
    // heights put the larger x behind: right at x 90 gets 2 before deco at x 10. The hero at 310
    // shares band 15 (300 / 20 and 310 / 20 both floor to 15) with the decoration, so it is in
    // front with 4.
    scheduler->update(0.0f);
    scheduler->update(0.3f);
    EXPECT_EQ(0, hero->getZOrder());
    scheduler->update(0.3f);
    EXPECT_EQ(1, far->getZOrder());
    EXPECT_EQ(2, right->getZOrder());
    EXPECT_EQ(3, deco->getZOrder());
    EXPECT_EQ(4, hero->getZOrder());
    EXPECT_EQ(-7, plain->getZOrder());

    // Moving an object changes its place at the next sort.
    far->point = CCPoint(0, 0);
    // Calling the handler directly sorts at once. Far now has the lowest y, so it draws last with
    // 4 and pushes the hero to 3.
    manager()->onSortSceneObjectTimer(0.5f);
    EXPECT_EQ(4, far->getZOrder());
    EXPECT_EQ(3, hero->getZOrder());

    manager()->dispose();
    // After dispose, a scheduler update must neither sort nor touch the removed layers.
    scheduler->update(1.0f);  // no sort without layers
}

TEST_F(SceneSpriteManagerTest, OneShotAnimationsOnTheEffectLayers)
{
    using namespace zuz1000;
    manager()->init(parent);
    INS_AnimationAssets* assets = INS_AnimationAssetsCache::sharedDirector()->getAnimationAssets(
        std::string(KAV_TEST_FIXTURES) + "/anim", "hero.xml", "stand_b");
    ASSERT_NE(nullptr, assets);
    manager()->playAnimationAboveObject(assets, 1, CCPoint(100, 200), 90.0f);
    // With null assets nothing is added, so the layer under the objects stays empty.
    manager()->playAnimationUnderObject(nullptr, 1, CCPoint(0, 0), 0.0f);
    manager()->playSceneAnimation(assets, 1, CCPoint(0, 0), nullptr, 0.0f);
    CCNode* above = manager()->getAboveObjectLayer();
    ASSERT_EQ(1u, above->getChildrenCount());
    EXPECT_EQ(0u, manager()->getUnderObjectLayer()->getChildrenCount());
    INS_Animation* played = dynamic_cast<INS_Animation*>(above->getChildren()->objectAtIndex(0));
    ASSERT_NE(nullptr, played);
    EXPECT_TRUE(played->isPlaying());
    EXPECT_FLOAT_EQ(90.0f, played->getRotation());
    // Its gravity point (20, 10) in a 100 x 60 frame is (-30, 20) from the centre.
    EXPECT_TRUE(played->getPosition().equals(CCPoint(130, 180)));
    // Twenty timer updates run the one-shot animation to its end, and it removes itself from the
    // layer.
    for (int i = 0; i < 20; ++i)
        INS_TimerManager::getInstance()->update();
    EXPECT_EQ(0u, above->getChildrenCount());
}

}
