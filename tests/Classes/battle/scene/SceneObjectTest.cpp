// Scene objects: the HP bar and its colours, placement on the gravity point, the dash
// trail, scene images, the rising numbers.
#include "BattleTestSupport.h"
#include "AttackTarget.h"
#include "INS_AnimationAssets.h"
#include "INS_CompositeAnimation.h"
#include "INS_UIContainer.h"
#include "SceneObject.h"
#include "SceneSpriteManager.h"
#include "UI_battle_bloodbar.h"

using namespace battletest;

namespace {

// Each figure a test builds is added to the scene, so the removeAllChildren in TearDown takes
// every figure out before the next test.
class SceneObjectTest : public BattleFixture {
protected:
    // The figure is set up with init and then autoreleased, so the scene's addChild keeps it alive
    // until TearDown. It gets the "warriors"/"warrior_1.xml" animation and starts on "stand_b",
    // the part the gravity-point test measures from.
    SceneObject* figure()
    {
        SceneObject* object = new SceneObject();
        object->init();
        object->autorelease();
        object->createAnimation(
            zuz1000::INS_AnimationAssetsCache::sharedDirector()->createAnimationAssetsMap("warriors", "warrior_1.xml"));
        object->playAnimation("stand_b", 0);
        scene->scene()->addChild(object);
        return object;
    }
    void TearDown() override
    {
        // The figures are removed while the fixture's scene still exists, and only then does the
        // base TearDown run.
        scene->scene()->removeAllChildren();
        BattleFixture::TearDown();
    }
    // 0 green, 1 yellow, 2 red, -1 none or more than one shown.
    static int shownColour(SceneObject* object)
    {
        // This needs the HP bar to exist, so the tests check getHPBar for null before they call
        // it.
        zuz1000::INS_UIContainer* bar = object->getHPBar()->getChildContainerByName("mc_bloodbar");
        int shown = -1, count = 0;
        const char* names[] = {"mc_green", "mc_yellow", "mc_red"};
        for (int i = 0; i < 3; ++i) {
            if (bar->getChildContainerByName(names[i])->isVisible()) {
                shown = i;
                ++count;
            }
        }
        // Gives -1 unless exactly one layer shows. For example, green and red both visible gives
        // count 2 and so -1, which fails any test that expects a single colour.
        return count == 1 ? shown : -1;
    }
};

TEST_F(SceneObjectTest, TheBarShowsOnlyOnceHurtInTheColourOfTheRatioAsA32BitFloat)
{
    EXPECT_EQ(1, SceneObject::getHPBarColor(0.7f)); // 0.7f lies below 0.7
    EXPECT_EQ(1, SceneObject::getHPBarColor(0.3f)); // 0.3f lies above 0.3
    EXPECT_EQ(0, SceneObject::getHPBarColor(0.71f));
    EXPECT_EQ(2, SceneObject::getHPBarColor(0.29f));

    // Each case holds hit points, the maximum, the colour index expected (with -2 meaning no bar
    // at all) and the bar's x scale, which is hp/max. For example, {7, 10} gives 0.7.
    struct {
        unsigned long long hp, max;
        int colour;
        float scale;
    } cases[] = {{9, 10, 0, 0.9f}, {7, 10, 1, 0.7f}, {3, 10, 1, 0.3f}, {2, 10, 2, 0.2f}, {0, 10, 2, 0.0f}, {0, 0, -2, 0}};
    // A figure at full health gets no bar; only an update below the maximum creates one.
    SceneObject* unhurt = figure();
    unhurt->updateSceneObjectHPUI(10, 10);
    EXPECT_EQ(nullptr, unhurt->getHPBar());
    for (const auto& c : cases) {
        SceneObject* object = figure();
        object->updateSceneObjectHPUI(c.hp, c.max);
        // The {0, 0} case has a zero maximum, and for it no bar is expected.
        if (c.colour == -2) {
            EXPECT_EQ(nullptr, object->getHPBar());
            continue;
        }
        ASSERT_NE(nullptr, object->getHPBar());
        EXPECT_EQ(c.colour, shownColour(object)) << c.hp;
        // The scale of "mc_bloodbar" follows the ratio, so {2, 10} shows at 0.2.
        EXPECT_FLOAT_EQ(c.scale, object->getHPBar()->getChildContainerByName("mc_bloodbar")->getScaleX()) << c.hp;
    }
}

TEST_F(SceneObjectTest, ABarHealedBackToFullKeepsItsLastState)
{
    SceneObject* object = figure();
    object->updateSceneObjectHPUI(9, 10);
    // A full-health update after a hurt leaves the bar as it was: it stays green at 0.9 instead of
    // refilling to 1.0.
    object->updateSceneObjectHPUI(10, 10);
    EXPECT_EQ(0, shownColour(object));
    EXPECT_FLOAT_EQ(0.9f, object->getHPBar()->getChildContainerByName("mc_bloodbar")->getScaleX());
    object->updateSceneObjectHPUI(2, 10);
    // The same happens after red: going back to 10/10 keeps red and 0.2.
    object->updateSceneObjectHPUI(10, 10);
    EXPECT_EQ(2, shownColour(object));
    EXPECT_FLOAT_EQ(0.2f, object->getHPBar()->getChildContainerByName("mc_bloodbar")->getScaleX());
}

TEST_F(SceneObjectTest, TheGravityPointStaysOnThePlaceThroughAChangeOfPart)
{
    SceneObject* object = figure();
    // This is the scene point where the figure's gravity point is placed.
    const cocos2d::CCPoint p(212, 318);
    object->locateToPoint(p);
    EXPECT_TRUE(object->getGravityPoint(true).equals(p));
    object->playAnimation("stand_t", 0); // feet 10 points higher in its frame
    EXPECT_TRUE(object->getGravityPoint(true).equals(p));
    const cocos2d::CCPoint inScene = object->getGravityPoint(true);
    // This is the gravity point in the figure's own space; its difference from the scene-space
    // point is the node position.
    const cocos2d::CCPoint own = object->getGravityPoint(false);
    EXPECT_TRUE((inScene - own).equals(object->getPosition()));
    EXPECT_TRUE(object->getSortPoint().equals(p));
    // The head point is not the placed point, so it lies elsewhere on the figure than the gravity
    // point.
    EXPECT_FALSE(object->getHeadPoint(true).equals(p));
}

TEST_F(SceneObjectTest, TheTrailKeepsTheLastFiveAfterimagesAndGoesAtOnce)
{
    SceneObject* object = figure();
    // With the trail on, visits add afterimages, but 30 visits leave only 5, so the older ones are
    // dropped.
    object->setVisitAfterimage(true);
    for (int i = 0; i < 30; ++i)
        object->visit();
    EXPECT_EQ(5u, object->getAfterimages().size());
    // Drawing the trail restores the sprite it borrows.
    zuz1000::INS_CompositeAnimation* animation = object->getObjectAnimation();
    EXPECT_EQ(255, animation->getCurrentSprite()->getOpacity());
    // Turning the trail off empties all afterimages on the very next visit.
    object->setVisitAfterimage(false);
    object->visit();
    EXPECT_TRUE(object->getAfterimages().empty());
    // The dead-skill flag set here still holds after a visit.
    object->showDeadSkillEffect();
    object->visit();
    EXPECT_TRUE(object->isDeadSkillEffect());
}

TEST_F(SceneObjectTest, AnImageSortsByItsCentre)
{
    // A 100x60 image at (10, 20) sorts at (10+50, 20+30) = (60, 50), so its position is its
    // lower-left corner.
    SceneImageObject* image = SceneImageObject::createWithFileName("deco_100x60.png");
    image->setPosition(cocos2d::CCPoint(10, 20));
    EXPECT_TRUE(image->getSortPoint().equals(cocos2d::CCPoint(60, 50)));
    // A missing file still yields an object, of zero width; the test reads its size without a null
    // check.
    SceneImageObject* missing = SceneImageObject::createWithFileName("no_such.png");
    EXPECT_EQ(0.0f, missing->getContentSize().width);
}

TEST_F(SceneObjectTest, NumbersRiseAndGoAfterTheirTimeOnTheLayerAboveTheFighters)
{
    cocos2d::CCNode* map = cocos2d::CCNode::create();
    scene->scene()->addChild(map);
    // The manager is initialised on this node so that its layer above the objects exists for the
    // numbers.
    SceneSpriteManager::sharedDirector()->init(map);
    // The target overrides only these three members; playHPNumAnim comes from AttackTarget itself.
    struct Target : public AttackTarget {
        void addHP(int) override {}
        cocos2d::CCPoint getPositionPoint() override { return cocos2d::CCPointZero; }
        cocos2d::CCPoint getHurtPoint() override { return cocos2d::CCPointZero; }
    } target;
    cocos2d::CCNode* above = SceneSpriteManager::sharedDirector()->getAboveObjectLayer();
    // A hurt (false) shows "-125" and a heal (true) shows "+30", each in its own font, and both
    // land on the above layer in call order.
    target.playHPNumAnim(125, cocos2d::CCPoint(50, 60), false);
    target.playHPNumAnim(30, cocos2d::CCPoint(50, 60), true);
    ASSERT_EQ(2u, above->getChildrenCount());
    const char* texts[] = {"-125", "+30"};
    const char* fonts[] = {"fonts/monsterHPLoae.fnt", "fonts/monsterHPAdd.fnt"};
    for (unsigned i = 0; i < 2; ++i) {
        auto* rise = dynamic_cast<SceneMoveUpAnimation*>(above->getChildren()->objectAtIndex(i));
        ASSERT_NE(nullptr, rise);
        EXPECT_FLOAT_EQ(0.65f, rise->getScaleX());
        auto* label = dynamic_cast<cocos2d::CCLabelBMFont*>(rise->getChildren()->objectAtIndex(0));
        ASSERT_NE(nullptr, label);
        EXPECT_STREQ(texts[i], label->getString());
        EXPECT_STREQ(fonts[i], label->getFntFile());
    }
    step(78); // 1.3 s less the frame that starts the clock
    EXPECT_EQ(2u, above->getChildrenCount());
    // Both numbers are gone within the next two frames, so by frame 80.
    step(2);
    EXPECT_EQ(0u, above->getChildrenCount());

    // Twice the engine speed: gone in half the frames.
    cocos2d::CCDirector::sharedDirector()->getScheduler()->setTimeScale(2.0f);
    target.playHPNumAnim(1, cocos2d::CCPoint(0, 0), false);
    // At a time scale of 2.0, 41 frames are enough, about half of the 80 frames above.
    step(41);
    EXPECT_EQ(0u, above->getChildrenCount());
    // The scale is set back so later tests run at normal speed.
    cocos2d::CCDirector::sharedDirector()->getScheduler()->setTimeScale(1.0f);
    // This releases the manager that init bound to this test's node.
    SceneSpriteManager::sharedDirector()->dispose();
}

} // namespace
