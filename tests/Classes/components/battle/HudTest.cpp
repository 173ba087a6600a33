// The battle's display on its layouts: what each operation shows and hides, the
// figures it writes, the bars it turns into progress bars and the pause figure.
#include "BattleScreenFixture.h"
#include "BattleUI.h"
#include "EffectNodes.h"
#include "INS_Animation.h"
#include "UI_battle.h"
#include "UI_battle_begin.h"
#include "UI_battle_pause.h"
#include "UI_battle_small.h"

using namespace battletest;
using namespace cocos2d;

namespace {

// Builds the real battle display on the test scene and checks its layouts directly, with no battle
// running.
class HudTest : public BattleScreenTest {
protected:
    void SetUp() override
    {
        BattleScreenTest::SetUp();
        hud = BattleUI::create();
        // create() autoreleases; this retain keeps the display alive until TearDown, which
        // releases it only after removing it from the scene.
        hud->retain();
        scene->scene()->addChild(hud);
        hud->initUI();
        // A missing layout stops the SetUp here, before any test touches it.
        ASSERT_NE(nullptr, hud->getBattleLayout());
        ASSERT_NE(nullptr, hud->getBeginLayout());
    }
    void TearDown() override
    {
        hud->removeFromParent();
        hud->release();
        BattleScreenTest::TearDown();
    }
    // A button missing from the layout reads the same as a hidden one.
    bool shown(const char* button) const
    {
        CCNode* b = hud->getBattleLayout()->getChildButtonByName(button);
        return b != nullptr && b->isVisible();
    }
    // Reads an image label of the battle layout by name.
    std::string text(const char* label) const
    {
        return hud->getBattleLayout()->getChildImageLabelByName(label)->getString();
    }
    BattleUI* hud = nullptr;
};

TEST_F(HudTest, BuiltHiddenWithItsBarsMadeProgressBars)
{
    EXPECT_FALSE(hud->getBattleLayout()->isVisible());
    // The battle layout is built invisible and does not take touches.
    EXPECT_FALSE(hud->getBattleLayout()->isTouchable());
    EXPECT_FALSE(hud->getBeginLayout()->isVisible());
    EXPECT_FALSE(hud->getHeadCDLayout()->isVisible());
    // The head bar is parented to the sprite manager's above-object layer, not to the display.
    EXPECT_EQ(SceneSpriteManager::sharedDirector()->getAboveObjectLayer(), hud->getHeadCDLayout()->getParent());
    EXPECT_FALSE(shown("btn_closeauto"));
    EXPECT_EQ("", text("txt_time"));
    ASSERT_NE(nullptr, hud->getMoveStepBar());
    EXPECT_EQ(hud->getBattleLayout()->getMc_move()->getChildContainerByName("mc_movebar"),
              hud->getMoveStepBar()->getParent());
    // The move bar is replaced by a radial progress timer inside mc_movebar.
    EXPECT_EQ(kCCProgressTimerTypeRadial, hud->getMoveStepBar()->getType());
    ASSERT_NE(nullptr, hud->getHeadCDBar());
    hud->updateMoveStepAddCD(40);
    EXPECT_FLOAT_EQ(40, hud->getMoveStepBar()->getPercentage());
    // The head bar follows only while it is shown.
    hud->updateWarriorHeadCD(30);
    // While the head bar is hidden an update is ignored and it stays at 0.
    EXPECT_FLOAT_EQ(0, hud->getHeadCDBar()->getPercentage());
    hud->showWarriorHeadCD(CCPoint(300, 400));
    hud->updateWarriorHeadCD(30);
    EXPECT_FLOAT_EQ(30, hud->getHeadCDBar()->getPercentage());
    const CCSize size = hud->getHeadCDLayout()->getContentSize();
    // Shown at (300, 400), the head bar is centred across the point and its bottom sits one height
    // above it: x = 300 - w/2, y = 400 + h.
    EXPECT_FLOAT_EQ(300 - size.width / 2, hud->getHeadCDLayout()->getPositionX());
    EXPECT_FLOAT_EQ(400 + size.height, hud->getHeadCDLayout()->getPositionY());
    hud->hideWarriorHeadCD();
    EXPECT_FALSE(hud->getHeadCDLayout()->isVisible());
}

TEST_F(HudTest, OneSpeedButtonAndOnePlayButtonShowAtATime)
{
    struct Case {
        int speed;
        bool x1, x2, x3;
    };
    // Speeds 1 to 3 each show exactly one of the three speed buttons.
    for (const Case& c : {Case{1, true, false, false}, Case{2, false, true, false}, Case{3, false, false, true}}) {
        SCOPED_TRACE(c.speed);
        hud->updateBattleSpeed(c.speed);
        EXPECT_EQ(c.x1, shown("btn_x1"));
        EXPECT_EQ(c.x2, shown("btn_x2"));
        EXPECT_EQ(c.x3, shown("btn_x3"));
    }
    // Play status true shows go, false shows stop; never both.
    hud->updateBattlePlayStatus(true);
    EXPECT_TRUE(shown("btn_go"));
    EXPECT_FALSE(shown("btn_stop"));
    hud->updateBattlePlayStatus(false);
    EXPECT_FALSE(shown("btn_go"));
    EXPECT_TRUE(shown("btn_stop"));
}

TEST_F(HudTest, TheBeginScreenInItsTwoForms)
{
    UI_battle_begin* begin = hud->getBeginLayout();
    struct Case {
        bool edit;
        bool black, tips, adjust, start2, start;
    };
    // Begin shows the dimmer, adjust and start; edit shows the tips and start2 instead.
    for (const Case& c : {Case{false, true, false, true, false, true}, Case{true, false, true, false, true, false}}) {
        SCOPED_TRACE(c.edit);
        c.edit ? hud->showBattleEdit() : hud->showBattleBegin();
        EXPECT_TRUE(begin->isVisible());
        EXPECT_EQ(c.black, begin->getMc_img_black20()->isVisible());
        EXPECT_EQ(c.tips, begin->getMc_tips()->isVisible());
        EXPECT_EQ(c.adjust, begin->getBtn_tiaozheng()->isVisible());
        EXPECT_EQ(c.start2, begin->getBtn_start2()->isVisible());
        EXPECT_EQ(c.start, begin->getBtn_start()->isVisible());
    }
    hud->hideAutoBattleUI();
    EXPECT_FALSE(begin->getBtn_auto()->isVisible());
    hud->showAutoBattleUI();
    EXPECT_TRUE(begin->getBtn_auto()->isVisible());
    hud->playBattleTouchBeginEffect();
    ASSERT_NE(nullptr, hud->getTouchBeginEffect());
    // The start effect is parented to the begin layout at its gravity point.
    EXPECT_EQ(begin, hud->getTouchBeginEffect()->getParent());
    EXPECT_TRUE(hud->getTouchBeginEffect()->getPosition().equals(begin->getMc_gravityPoint()->getPosition()));
    hud->removeBattleStarEffect();
    EXPECT_EQ(nullptr, hud->getTouchBeginEffect());
    hud->hideBattleBeginUI();
    EXPECT_FALSE(begin->isVisible());
    hud->showBattleUI();
    EXPECT_TRUE(hud->getBattleLayout()->isVisible());
}

// The start effect removes itself once played; editing or auto placement removes it again later.
TEST_F(HudTest, TheStartEffectPlayedToItsEndIsStillRemovedSafely)
{
    hud->playBattleTouchBeginEffect();
    BattleTouchBeginNode* effect = hud->getTouchBeginEffect();
    ASSERT_NE(nullptr, effect);
    effect->retain(); // the test's own hold, so that a node let go is still there to look at
    // Plays out the effect's "play" sequence as if it had reached its end.
    effect->completedAnimationSequenceNamed("play");
    // Draining the autorelease pool makes any release the end queued take effect before the checks
    // below.
    CCPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(nullptr, effect->getParent()) << "an effect that is no loop leaves when it ends";
    ASSERT_EQ(effect, hud->getTouchBeginEffect());
    // The display keeps its own reference, so the pointer it returns stays valid after the node
    // has left its parent.
    EXPECT_GT(effect->retainCount(), 1u) << "the display still holds the effect it points to";
    effect->release();
    // Removing an effect that has already left its parent must still clear the pointer without
    // harm.
    hud->removeBattleStarEffect();
    EXPECT_EQ(nullptr, hud->getTouchBeginEffect());
    hud->playBattleTouchBeginEffect();
    EXPECT_NE(nullptr, hud->getTouchBeginEffect()->getParent()) << "a new effect for the next invitation";
}

TEST_F(HudTest, FiguresAreWrittenInDecimalAndAnEmptyRaceTimeAtZero)
{
    hud->updateWaveInfo(3, 10);
    EXPECT_EQ("3/10", text("txt_waveInfo"));
    hud->updatePickUpTreasureBox(4);
    hud->updatePickUpGold(120);
    EXPECT_EQ("4", text("txt_drop_item"));
    EXPECT_EQ("120", text("txt_drop_gold"));
    hud->updateRaceTimeDown(45);
    EXPECT_EQ("45", text("txt_time"));
    // A race time of 0 writes an empty label instead of "0".
    hud->updateRaceTimeDown(0);
    EXPECT_EQ("", text("txt_time"));
    hud->updateMoveStep(7);
    EXPECT_EQ(std::string("7"), hud->getBattleLayout()->getMc_move()->getChildLabelByName("txt_movetimes")->getString());
    hud->hideMoveCDUI();
    EXPECT_FALSE(hud->getBattleLayout()->getMc_move()->isVisible());
    hud->setOpponentName(true, "对手甲");
    EXPECT_TRUE(hud->getBattleLayout()->getMc_name()->isVisible());
    EXPECT_EQ(std::string("对手甲"), hud->getBattleLayout()->getMc_name()->getTxt_name_0()->getString());
    hud->setSkipButton(true, CCPoint(50, 143));
    // The skip button is placed exactly at the point it is given.
    EXPECT_TRUE(hud->getBattleLayout()->getBtn_skip()->getPosition().equals(CCPoint(50, 143)));
    // The drops fly to the counters' places.
    EXPECT_TRUE(hud->getRewardItemPosition().equals(hud->getBattleLayout()->getMc_reward_item()->getPosition()));
}

TEST_F(HudTest, TheSecondPausePlaysTheSameFigureAgain)
{
    hud->showBattlePause();
    UI_battle_pause* pause = hud->getPauseLayout();
    ASSERT_NE(nullptr, pause);
    zuz1000::INS_Animation* figure = hud->getPauseAnim();
    ASSERT_NE(nullptr, figure);
    EXPECT_EQ(pause, figure->getParent());
    EXPECT_TRUE(figure->isPlaying());
    const CCPoint own = figure->getPointByName("mc_gravityPoint");
    // The figure is placed so its own gravity point lines up with the layout's: x = layout point x
    // - figure point x.
    EXPECT_FLOAT_EQ(pause->getMc_gravityPoint()->getPositionX() - own.x, figure->getPositionX());
    hud->hideBattlePause();
    EXPECT_FALSE(pause->isVisible());
    EXPECT_FALSE(figure->isPlaying());
    // The second show reuses the same layout and figure and restarts the play.
    hud->showBattlePause();
    EXPECT_EQ(pause, hud->getPauseLayout());
    EXPECT_EQ(figure, hud->getPauseAnim());
    EXPECT_TRUE(figure->isPlaying());
    EXPECT_TRUE(pause->isVisible());
}

} // namespace
