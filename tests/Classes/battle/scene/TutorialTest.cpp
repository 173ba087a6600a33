// The tutorial battle (stage 9999) driven by its dialog ends: the drop of nine monsters,
// the hero flashing in, the two 360-tick waits, the boss landing, the monster-behind-hero
// check and the hero move; the allied NPC hero's cell; no end report from the tutorial.
#include "BattleTestSupport.h"
#include "BattleUI.h"
#include "Grid.h"
#include "GridManager.h"
#include "Monster.h"
#include "SceneSpriteManager.h"
#include "Warrior.h"

using namespace battletest;

namespace {

class TutorialTest : public BattleFixture {
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        msg::pack_hero bag;
        for (int i = 0; i < 2; ++i) {
            msg::heroinfo* card = bag.add_card();
            card->set_dwbaseid(100);
            card->set_qwthisid(i + 1);
            card->set_level(10);
        }
        MainCharacter::instance()->set_bagcards(bag, 0);
        MainCharacter::instance()->set_battlecards({1, 2});
        // The fixture's row 10 runs across the map in a frame; the script wants walkers.
        monster = Table_Manager::sharedDirector()->getTable_monsterInfo(10);
        ASSERT_NE(nullptr, monster);
        savedSpeed = monster->moveSpeed;
        monster->moveSpeed = 30;
    }
    void TearDown() override
    {
        if (monster != nullptr)
            monster->moveSpeed = savedSpeed;
        BattleFixture::TearDown();
    }
    BattleScene* start()
    {
        BattleScene* battle = enter(9999);
        if (battle != nullptr)
            battle->readyToBattle();
        return battle;
    }
    static void endDialog(int id)
    {
        cocos2d::CCNotificationCenter::sharedNotificationCenter()->postNotification(
            "onBattleDialogEnd", BattleDialogNotifyData::create(id));
    }
    static int lastDialog()
    {
        const Shown* s = lastShown("ui_battleDialog");
        return s != nullptr ? s->intParam : 0;
    }
    static bool battlePaused() { return zuz1000::INS_TimerManager::isTimerPause(zuz1000::INS_Timer::kTypeBattle); }
    // Frames until the dialog shows (or the limit); the frames taken.
    static int framesUntilDialog(int id, int limit)
    {
        for (int i = 0; i < limit; ++i) {
            if (lastDialog() == id)
                return i;
            step(1);
        }
        return limit;
    }
    // Runs the script from the start up to dialog 51 shown.
    BattleScene* runToDialog51()
    {
        BattleScene* battle = start();
        if (battle == nullptr || framesUntilDialog(50, 400) == 400)
            return nullptr;
        endDialog(50);
        return framesUntilDialog(51, 400) == 400 ? nullptr : battle;
    }

    Table_monsterInfo* monster = nullptr;
    int savedSpeed = 0;
};

TEST_F(TutorialTest, NineMonstersLandTogetherAfterFourSecondsAndOnlyThenDialog50)
{
    BattleScene* battle = start();
    ASSERT_NE(nullptr, battle);
    EXPECT_EQ(BattleScene::kStateFighting, battle->getBattleState());
    EXPECT_FALSE(battle->canMoveWarriors());
    EXPECT_TRUE(WarriorManager::sharedDirector()->getWarriorIDList().empty()); // no heroes before the drop
    ASSERT_EQ(9, battle->getFirstBattleMonsterNum());
    EXPECT_EQ(9u, battle->getFirstBattleMonsterIDList().size());
    cocos2d::CCNode* above = SceneSpriteManager::sharedDirector()->getAboveObjectLayer();
    for (unsigned long long id : battle->getFirstBattleMonsterIDList())
        EXPECT_EQ(above, Monster::getMonsterByAttackTargetID(id)->getParent());
    // Speed 1 runs the engine's clock at twice real time: four seconds are 120 frames.
    step(115);
    EXPECT_EQ(0, countShown("ui_battleDialog"));
    EXPECT_LT(battle->getFirstBattleMonsterOKNum(), 9);
    step(10);
    EXPECT_EQ(9, battle->getFirstBattleMonsterOKNum());
    EXPECT_EQ(1, countShown("ui_battleDialog"));
    EXPECT_EQ(50, lastDialog());
    // Landed on the cells' centres: (1, 5) is the first.
    GridManager* grids = GridManager::sharedDirector();
    Monster* first = Monster::getMonsterByAttackTargetID(battle->getFirstBattleMonsterIDList().front());
    EXPECT_NEAR(grids->getGridPosition(1, 5).y, first->getPositionY(), 0.5f);
}

TEST_F(TutorialTest, Dialog50BringsTheMonstersDownAndTheHeroFlashesInToDialog51)
{
    BattleScene* battle = start();
    ASSERT_NE(nullptr, battle);
    ASSERT_LT(framesUntilDialog(50, 400), 400);
    endDialog(50);
    cocos2d::CCNode* objects = SceneSpriteManager::sharedDirector()->getSceneObjectLayer();
    for (unsigned long long id : battle->getFirstBattleMonsterIDList())
        EXPECT_EQ(objects, Monster::getMonsterByAttackTargetID(id)->getParent());
    EXPECT_TRUE(battlePaused());
    step(2);
    EXPECT_EQ(9, battle->getFirstBattleMonsterMoveNum());
    ASSERT_EQ(2u, WarriorManager::sharedDirector()->getWarriorIDList().size());
    Warrior* hero = WarriorManager::sharedDirector()->getFirstBattleWarrior();
    ASSERT_NE(nullptr, hero);
    EXPECT_FALSE(hero->canFight());
    EXPECT_TRUE(hero->isFlash());
    EXPECT_LT(hero->getPositionY(), 106.0f); // from the bottom edge
    // Two seconds of flash, then the one-second shake, then dialog 51 (at twice real time).
    const int frames = framesUntilDialog(51, 400);
    EXPECT_GE(frames, 85);
    EXPECT_LE(frames, 95);
    EXPECT_FALSE(hero->isFlash());
    EXPECT_TRUE(battlePaused());
}

TEST_F(TutorialTest, Dialog52Comes360TicksAfterDialog51NotCountingPausedTime)
{
    BattleScene* battle = runToDialog51();
    ASSERT_NE(nullptr, battle);
    endDialog(51);
    EXPECT_TRUE(WarriorManager::sharedDirector()->getFirstBattleWarrior()->canFight());
    tick(200);
    battle->setBattlePause(true);
    tick(500);
    EXPECT_EQ(51, lastDialog());
    battle->setBattlePause(false);
    // A timer's first run marks its start: it fires on its 361st run.
    tick(160);
    EXPECT_EQ(51, lastDialog());
    tick(1);
    EXPECT_EQ(52, lastDialog());
    EXPECT_TRUE(battlePaused());
}

TEST_F(TutorialTest, TheBossLandsOnCell2_6ThenTheShakeThenDialog53)
{
    BattleScene* battle = runToDialog51();
    ASSERT_NE(nullptr, battle);
    endDialog(51);
    tick(361);
    ASSERT_EQ(52, lastDialog());
    endDialog(52);
    tick(360);
    EXPECT_EQ(0u, battle->getFirstBattleBossID());
    tick(1);
    ASSERT_NE(0u, battle->getFirstBattleBossID());
    Monster* boss = Monster::getMonsterByAttackTargetID(battle->getFirstBattleBossID());
    ASSERT_NE(nullptr, boss);
    EXPECT_TRUE(boss->isBoss());
    GridManager* grids = GridManager::sharedDirector();
    EXPECT_NEAR(grids->getGridPosition(2, 8).y + 106.0f, boss->getPositionY(), 0.5f);
    step(31); // one second at twice real time
    EXPECT_NEAR(grids->getGridPosition(2, 6).y, boss->getPositionY(), 0.5f);
    EXPECT_EQ(52, lastDialog());
    const int frames = framesUntilDialog(53, 400); // the three-second shake
    EXPECT_GE(frames, 85);
    EXPECT_LE(frames, 95);
}

TEST_F(TutorialTest, Dialog54AtTheFirstCheckWithAMonsterACellBelowAHeroThenTheMoveIsTaught)
{
    BattleScene* battle = runToDialog51();
    ASSERT_NE(nullptr, battle);
    endDialog(51);
    tick(361);
    endDialog(52);
    tick(361);
    ASSERT_LT(framesUntilDialog(53, 400), 400);
    endDialog(53);
    EXPECT_NE(0u, battle->getMonsterBackWarriorTimerID());
    EXPECT_NE(0u, battle->getSurplusMonsterTimerID());
    // Checked every 240 ticks: the dialog comes on a multiple of 240 once a monster is past.
    int ticks = 0;
    while (lastDialog() != 54 && ticks < 240 * 40) {
        tick(1);
        ++ticks;
        if (battle->getBattleState() == BattleScene::kStateStopped)
            break;
    }
    ASSERT_EQ(54, lastDialog());
    EXPECT_EQ(1, ticks % 240) << ticks;
    EXPECT_TRUE(battle->hasMonsterBackWarrior(106.0f));
    EXPECT_EQ(0u, battle->getMonsterBackWarriorTimerID());
    EXPECT_FALSE(battle->canMoveWarriors());
    endDialog(54);
    EXPECT_TRUE(battlePaused());
    EXPECT_TRUE(battle->canMoveWarriors());
    EXPECT_TRUE(sent().empty()); // the tutorial sends no fight-data check

    // The taught move walks while the battle is held; its end lets the battle go on.
    Warrior* hero = WarriorManager::sharedDirector()->getFirstBattleWarrior();
    ASSERT_NE(nullptr, hero);
    Grid* from = hero->getCurrentGrid();
    ASSERT_NE(nullptr, from);
    battle->onTouchEndBattleScene(cellOnScreen(battle, from->getColIndex(), from->getRowIndex()));
    EXPECT_TRUE(battle->isFirstBattleWarriorTouched());
    ASSERT_FALSE(battle->getWarriorMoveGridList().empty());
    Grid* to = battle->getWarriorMoveGridList().front();
    battle->onTouchEndBattleScene(cellOnScreen(battle, to->getColIndex(), to->getRowIndex()));
    ASSERT_TRUE(hero->isMoving());
    for (int i = 0; i < 600 && hero->isMoving(); ++i)
        step(1);
    EXPECT_FALSE(hero->isMoving());
    EXPECT_EQ(to, hero->getCurrentGrid());
    EXPECT_FALSE(battlePaused());
}

TEST_F(TutorialTest, TheNPCHeroTakesTheMiddleColumnFirstThenItsNeighboursOffTheRoads)
{
    // The tutorial map: (2, 1) is off every road; (1, 1) is on the monster road.
    BattleScene* battle = start();
    ASSERT_NE(nullptr, battle);
    auto post = [](int hero) {
        cocos2d::CCNotificationCenter::sharedNotificationCenter()->postNotification(
            "onAddNPCWarrior", BattleDialogNotifyData::create(0, "", hero));
    };
    post(101);
    post(101);
    const auto& placed = battle->getWarriorLocateGridMap();
    ASSERT_EQ(1u, placed.count("2_1"));
    ASSERT_EQ(1u, placed.count("3_1"));
    Warrior* npc = Warrior::getWarriorByAttackTargetID(placed.at("2_1"));
    ASSERT_NE(nullptr, npc);
    EXPECT_EQ(CarmpType_Player, npc->getCarmpType());
    EXPECT_EQ(MoveDirection_Up, npc->getWarriorDirection());
    EXPECT_FALSE(npc->isCanSort());
    EXPECT_EQ(100, npc->getZOrder());
    GridManager* grids = GridManager::sharedDirector();
    EXPECT_NEAR(grids->getGridPosition(2, 0).y, npc->getPositionY(), 0.5f);
    for (int i = 0; i < 600 && npc->isMoving(); ++i)
        tick(1);
    EXPECT_FALSE(npc->isMoving());
    EXPECT_TRUE(npc->isCanSort());
    EXPECT_NEAR(grids->getGridPosition(2, 1).y, npc->getPositionY(), 0.5f);
    // A hero without a row: logged, nobody added.
    const size_t heroes = WarriorManager::sharedDirector()->getWarriorIDList().size();
    post(4040);
    EXPECT_EQ(heroes, WarriorManager::sharedDirector()->getWarriorIDList().size());
    EXPECT_EQ(1, log.countContaining("hero 4040 has no row"));
}

TEST_F(TutorialTest, OnAMapWithARoadUpTheMiddleTheNPCHeroTakesColumnOneOfRowOne)
{
    BattleScene* battle = enter(1); // the "td" map: column 2 is the road
    ASSERT_NE(nullptr, battle);
    EXPECT_EQ(GridManager::sharedDirector()->getGridAt(1, 1), battle->getNPCWarriorGrid());
}

} // namespace
