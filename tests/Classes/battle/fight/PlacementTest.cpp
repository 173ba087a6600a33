// Hero placement and moves on small maps: the first placement, dragging and swapping before
// the start, move and blocked cells beside a corridor, the reminders, the move steps, the
// automatic placement and its cost command, the boss camera, and the monster roads around
// the heroes with the road hint of a retried stage.
#include "BattleUI.h"
#include "Cards.h"
#include "FightSupport.h"
#include "MapDataManager.h"
#include "MoveDriver.h"

using namespace fighttest;

namespace {

class PlacementTest : public FightFixture {
protected:
    static Grid* cell(int column, int row) { return GridManager::sharedDirector()->getGridAt(column, row); }
    // A tap ending on a cell's centre.
    static void tap(BattleScene* scene, int column, int row)
    {
        scene->onTouchEndBattleScene(cellOnScreen(scene, column, row));
    }
    static Warrior* heroOn(int column, int row)
    {
        return Warrior::getWarriorByAttackTargetID(WarriorManager::sharedDirector()->findWarriorIDByGrid(cell(column, row)));
    }
    static bool has(const std::vector<Grid*>& cells, int column, int row)
    {
        return std::find(cells.begin(), cells.end(), cell(column, row)) != cells.end();
    }
    BattleScene* fight(int stage)
    {
        BattleScene* s = enter(stage);
        if (s != nullptr)
            s->startBattle();
        return s;
    }
};

TEST_F(PlacementTest, TheLineUpStandsOnTheStandCellsRightmostTopmostFirst)
{
    lineup({200, 200, 200, 200, 200, 200});
    BattleScene* scene = enter(40);
    ASSERT_NE(nullptr, scene);
    // Five stand cells: the sixth hero is not created.
    const std::vector<unsigned long long> ids = WarriorManager::sharedDirector()->getWarriorIDList();
    ASSERT_EQ(5u, ids.size());
    const int expected[][2] = {{4, 6}, {4, 2}, {1, 1}, {0, 6}, {0, 2}};
    for (size_t i = 0; i < ids.size(); ++i) {
        Warrior* hero = Warrior::getWarriorByAttackTargetID(ids[i]);
        EXPECT_EQ(cell(expected[i][0], expected[i][1]), hero->getCurrentGrid()) << i;
        EXPECT_EQ(ids[i], scene->getWarriorLocateGridMap().at(hero->getCurrentGrid()->getKey()));
        EXPECT_EQ(static_cast<unsigned long long>(i + 1), hero->getHeroCardThisID());
    }
}

TEST_F(PlacementTest, QualityCirclesUnlessFourTopHeroesStand)
{
    struct Case {
        std::vector<int> heroes;
        int cells;
        bool circles;
    } cases[] = {
        {{205, 205, 205, 205}, 5, false}, {{205, 205, 205, 200, 205}, 5, false}, {{205, 205, 205, 200}, 5, true},
        {{205, 205, 205}, 5, true},       {{205, 205, 205, 205}, 3, true},      {{200, 205, 205, 205, 205}, 4, true},
    };
    lineup({});
    BattleScene* scene = enter(40);
    ASSERT_NE(nullptr, scene);
    for (const Case& c : cases) {
        lineup(c.heroes);
        EXPECT_EQ(c.circles, scene->isShowQualityCircle(c.cells)) << c.heroes.size() << " " << c.cells;
    }
}

TEST_F(PlacementTest, DraggingOntoAnotherStandCellSwapsTheTwo)
{
    lineup({200, 200});
    BattleScene* scene = enter(40);
    ASSERT_NE(nullptr, scene);
    Warrior* first = heroOn(4, 6);
    Warrior* second = heroOn(4, 2);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    scene->editBattle();
    EXPECT_EQ(BattleScene::kStateEditing, scene->getBattleState());
    ASSERT_NE(nullptr, scene->getStandGridMarkNode());
    EXPECT_EQ(5, countChildren(scene->getStandGridMarkNode()));
    scene->onTouchBeganBattleScene(cellOnScreen(scene, 4, 6));
    EXPECT_EQ(first->getAttackTargetID(), scene->getEditWarriorID());
    ASSERT_NE(nullptr, scene->getEditWarriorAnim());
    scene->onTouchMoveBattleScene(cocos2d::CCPoint(100, 100));
    tap(scene, 4, 2);
    EXPECT_EQ(cell(4, 2), first->getCurrentGrid());
    EXPECT_EQ(cell(4, 6), second->getCurrentGrid());
    EXPECT_EQ(first->getAttackTargetID(), scene->getWarriorLocateGridMap().at(cell(4, 2)->getKey()));
    EXPECT_EQ(second->getAttackTargetID(), scene->getWarriorLocateGridMap().at(cell(4, 6)->getKey()));
    EXPECT_EQ(0u, scene->getEditWarriorID());
    EXPECT_EQ(nullptr, scene->getEditWarriorAnim());
    // Onto a cell that is not a stand cell: both stay.
    scene->onTouchBeganBattleScene(cellOnScreen(scene, 4, 2));
    tap(scene, 3, 3);
    EXPECT_EQ(cell(4, 2), first->getCurrentGrid());
    // The start takes the marks and the dragged image away.
    scene->startBattle();
    EXPECT_EQ(nullptr, scene->getStandGridMarkNode());
}

TEST_F(PlacementTest, MoveCellsLeaveTheCorridorToTheMonsters)
{
    lineup({200, 200, 200, 200, 200});
    BattleScene* scene = fight(40);
    ASSERT_NE(nullptr, scene);
    Warrior* mover = heroOn(0, 2);
    ASSERT_NE(nullptr, mover);
    tap(scene, 0, 2);
    EXPECT_EQ(mover->getAttackTargetID(), scene->getSelectWarriorID());
    const std::vector<Grid*>& moves = scene->getWarriorMoveGridList();
    const std::vector<Grid*>& blocked = scene->getWarriorBlockGridList();
    // The only gap of the wall, and the road cells leading to it, would cut the road.
    EXPECT_TRUE(has(blocked, 2, 4));
    EXPECT_FALSE(has(moves, 2, 4));
    EXPECT_TRUE(has(moves, 1, 2));
    EXPECT_TRUE(has(moves, 0, 3));
    // Not offered: obstacles, the birth cell and the base, other heroes' cells, cells beyond the
    // move area.
    for (auto c : {std::make_pair(0, 4), std::make_pair(2, 8), std::make_pair(2, 0), std::make_pair(0, 6),
                   std::make_pair(4, 6), std::make_pair(4, 8)})
        EXPECT_FALSE(has(moves, c.first, c.second) || has(blocked, c.first, c.second)) << c.first << "_" << c.second;
    EXPECT_EQ(static_cast<int>(moves.size() + blocked.size()), countChildren(scene->getMoveGridMarkNode()));
    // The blocked cell: reminder 135, no walk, the selection and the marks go.
    tap(scene, 2, 4);
    EXPECT_EQ(std::vector<std::string>{"reminder 135"}, toasts());
    EXPECT_FALSE(mover->isMoving());
    EXPECT_EQ(0u, scene->getSelectWarriorID());
    EXPECT_EQ(0, countChildren(scene->getMoveGridMarkNode()));
    // A move cell: the walk starts, the target is held at once, one move step is spent.
    const int steps = scene->getMoveSteps();
    tap(scene, 0, 2);
    tap(scene, 0, 3);
    EXPECT_TRUE(mover->isMoving());
    EXPECT_EQ(steps - 1, scene->getMoveSteps());
    EXPECT_EQ(mover->getAttackTargetID(), scene->getWarriorLocateGridMap().at(cell(0, 3)->getKey()));
    EXPECT_EQ(0u, scene->getWarriorLocateGridMap().count(cell(0, 2)->getKey()));
    tick(200);
    EXPECT_EQ(cell(0, 3), mover->getCurrentGrid());
}

TEST_F(PlacementTest, SelectionRulesAndTheReminders)
{
    lineup({200, 200});
    BattleScene* scene = fight(40);
    ASSERT_NE(nullptr, scene);
    Warrior* a = heroOn(4, 6);
    Warrior* b = heroOn(4, 2);
    tap(scene, 4, 6);
    ASSERT_EQ(a->getAttackTargetID(), scene->getSelectWarriorID());
    const int marks = countChildren(scene->getMoveGridMarkNode());
    EXPECT_GT(marks, 0);
    // Its own cell again: nothing changes.
    tap(scene, 4, 6);
    EXPECT_EQ(a->getAttackTargetID(), scene->getSelectWarriorID());
    EXPECT_EQ(marks, countChildren(scene->getMoveGridMarkNode()));
    // Another hero: it is selected instead.
    tap(scene, 4, 2);
    EXPECT_EQ(b->getAttackTargetID(), scene->getSelectWarriorID());
    // An empty cell that is neither kind: the selection and its marks go.
    tap(scene, 0, 8);
    EXPECT_EQ(0u, scene->getSelectWarriorID());
    EXPECT_EQ(0, countChildren(scene->getMoveGridMarkNode()));
    EXPECT_EQ(nullptr, scene->getAttackRangeSprite());
    // No move step left: the range, reminder 134 and the head countdown; not selected.
    scene->setMoveSteps(0);
    tap(scene, 4, 6);
    EXPECT_EQ(0u, scene->getSelectWarriorID());
    EXPECT_EQ(std::vector<std::string>{"reminder 134"}, toasts());
    ASSERT_NE(nullptr, scene->getAttackRangeSprite());
    EXPECT_TRUE(scene->getBattleUI()->getState().headCDShown);
    // Moves not allowed yet: only the range.
    scene->setMoveSteps(5);
    scene->setCanMoveWarrior(false);
    tap(scene, 4, 2);
    EXPECT_EQ(0u, scene->getSelectWarriorID());
    EXPECT_EQ(1u, toasts().size());
}

TEST_F(PlacementTest, AMoveStepEveryFifteenSecondsUpToNinetyNine)
{
    lineup({200});
    BattleScene* scene = fight(40);
    ASSERT_NE(nullptr, scene);
    const int start = scene->getMoveSteps();
    tick(900);  // the timer's first run never fires
    EXPECT_EQ(start, scene->getMoveSteps());
    EXPECT_EQ(899, scene->getMoveStepAddFrame());
    EXPECT_NEAR(899.0f / 9.0f, scene->getBattleUI()->getState().moveStepCD, 1e-3);
    tick(1);
    EXPECT_EQ(std::min(start + 1, 99), scene->getMoveSteps());
    EXPECT_EQ(0, scene->getMoveStepAddFrame());
    scene->setMoveSteps(1000);
    tick(900);
    EXPECT_EQ(99, scene->getMoveSteps());
    tick(900);
    EXPECT_EQ(99, scene->getMoveSteps());
}

TEST_F(PlacementTest, AutomaticPlacementOnceWithItsCostCommand)
{
    lineup({200, 200, 200, 200});
    BattleScene* scene = enter(40);
    ASSERT_NE(nullptr, scene);
    ASSERT_EQ(3u, scene->getAutoBattleGridList().size());
    const std::vector<unsigned char> cost = BattleScene::packAutoBattleCost();
    EXPECT_EQ((std::vector<unsigned char>{0xA8, 0x27, 0, 0, 0, 0, 2, 1, 10, 0}), cost);
    scene->autoBattle();
    EXPECT_TRUE(sent().empty());
    cocos2d::CCNotificationCenter::sharedNotificationCenter()->postNotification("onConfirmAutoBattle");
    EXPECT_TRUE(scene->getIsAutoBattle());
    EXPECT_EQ(BattleScene::kStateEditing, scene->getBattleState());
    ASSERT_EQ(1u, sent().size());
    EXPECT_EQ(cost, sent()[0]);
    // The first three heroes on the automatic cells (file keys 0_2, 4_2, 3_3), the fourth stays.
    const std::vector<unsigned long long> ids = WarriorManager::sharedDirector()->getWarriorIDList();
    const int expected[][2] = {{0, 6}, {4, 6}, {3, 5}};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(cell(expected[i][0], expected[i][1]), Warrior::getWarriorByAttackTargetID(ids[i])->getCurrentGrid());
    EXPECT_EQ(3u, scene->getWarriorLocateGridMap().size());
    EXPECT_EQ(3, countChildren(scene->getStandGridMarkNode()));
    // Again: reminder 136, and a repeated confirmation charges nothing.
    scene->autoBattle();
    EXPECT_EQ(std::vector<std::string>{"reminder 136"}, toasts());
    cocos2d::CCNotificationCenter::sharedNotificationCenter()->postNotification("onConfirmAutoBattle");
    EXPECT_EQ(1u, sent().size());
}

TEST_F(PlacementTest, TheBossCameraCentresTheBossWithinTheScaledScene)
{
    lineup({});
    BattleScene* scene = enter(40);
    ASSERT_NE(nullptr, scene);
    const cocos2d::CCSize size = scene->getContentSize();
    const float w = size.width, h = size.height;
    struct Case {
        float x, y;
        float ex, ey;
    } cases[] = {
        {10, 10, 0, 0},                                        // near the corner: no move
        {w / 2, h / 2, -(w * 0.75f - w / 2), -(h * 0.75f - h / 2)},  // the middle
        {w - 5, h - 5, -(w * 1.5f - w), -(h * 1.5f - h)},    // held to the far edges
    };
    for (const Case& c : cases) {
        scene->setBossEffectPoint(cocos2d::CCPoint(c.x, c.y));
        const cocos2d::CCPoint p = scene->getMoveToPosition(1.5f);
        EXPECT_NEAR(c.ex, p.x, 1e-3) << c.x;
        EXPECT_NEAR(c.ey, p.y, 1e-3) << c.y;
    }
    EXPECT_TRUE(scene->getMoveToPosition(0.8f).equals(cocos2d::CCPointZero));
    // Zooming in pauses the battle until the camera is there.
    scene->startBattle();
    Monster* boss = monster(2, 5);
    camerParameter zoom;
    zoom.scale = 1.5f;
    zoom.duration = 0.5f;
    zoom.monsterID = boss->getAttackTargetID();
    scene->changeCamera(&zoom);
    EXPECT_TRUE(zuz1000::INS_TimerManager::isTimerPause(zuz1000::INS_Timer::kTypeBattle));
    step(60);
    EXPECT_FLOAT_EQ(1.5f, scene->getScale());
    EXPECT_FALSE(zuz1000::INS_TimerManager::isTimerPause(zuz1000::INS_Timer::kTypeBattle));
}

// ---- monster roads ----

TEST_F(PlacementTest, AFreedCellCountsAsFreeAndACellToBeTakenAsTaken)
{
    lineup({});
    BattleScene* scene = fight(41);  // two gaps in the wall
    ASSERT_NE(nullptr, scene);
    Warrior* onGap = hero(1, 4);
    scene->modifyWarriorLocateGridMap(onGap->getAttackTargetID(), nullptr, cell(1, 4));
    // Leaving one gap for the other keeps a road through the first.
    EXPECT_FALSE(scene->isWarriorBlockMonsterBornRoad(cell(1, 4), cell(3, 4)));
    // A second hero taking the other gap would close both.
    EXPECT_TRUE(scene->isWarriorBlockMonsterBornRoad(cell(0, 0), cell(3, 4)));
    EXPECT_FALSE(scene->isWarriorBlockMonsterBornRoad(cell(0, 0), cell(0, 0)));
    // A walking monster above the wall: the same; one on the base is not asked.
    Monster* walker = monster(2, 6);
    monster(2, 0);
    EXPECT_TRUE(scene->isWarriorBlockMonsterRoad(cell(0, 0), cell(3, 4)));
    walker->removeFromParent();
    step(1);
    EXPECT_FALSE(scene->isWarriorBlockMonsterRoad(cell(0, 0), cell(3, 4)));
    // The births' roads go round the heroes: through the free gap.
    scene->modifyStartPointRoadPath();
    const std::vector<ASPoint>& road = MapDataManager::sharedDirector()->getCurrentMapData()->getRoadPath("2_0")->getList();
    EXPECT_NE(road.end(), std::find(road.begin(), road.end(), ASPoint(3, 4)));
    EXPECT_EQ(road.end(), std::find(road.begin(), road.end(), ASPoint(1, 4)));
}

TEST_F(PlacementTest, AWalledBirthRefusesEveryMove)
{
    lineup({200});
    BattleScene* scene = fight(42);
    ASSERT_NE(nullptr, scene);
    tap(scene, 4, 6);
    EXPECT_TRUE(scene->getWarriorMoveGridList().empty());
    EXPECT_FALSE(scene->getWarriorBlockGridList().empty());
    EXPECT_EQ(0, countChildren(scene->getMoveGridMarkNode()));
}

TEST_F(PlacementTest, TheRoadHintShowsOnlyOnARetryOfTheLastLostStage)
{
    lineup({});
    for (int lastLost : {0, 40}) {
        MainCharacter::instance()->lastLostFubenID = lastLost;
        BattleScene* scene = enter(40);
        ASSERT_NE(nullptr, scene);
        const std::vector<ASPoint>& road =
            MapDataManager::sharedDirector()->getCurrentMapData()->getRoadPath("2_0")->getList();
        scene->showMonsterMoveGridMark(road);
        EXPECT_EQ(lastLost == 40 ? static_cast<int>(road.size()) : 0, countChildren(scene->getRoadMarkNode()));
        scene->showMonsterMoveGridMark({});
        EXPECT_EQ(lastLost == 40 ? static_cast<int>(road.size()) : 0, countChildren(scene->getRoadMarkNode()));
        BattleModule::endBattle();
        step(30);
    }
    MainCharacter::instance()->lastLostFubenID = 0;
}

TEST_F(PlacementTest, AfterAMoveTheBirthRoadAndWalkingMonstersGoRoundTheHero)
{
    lineup({200});
    BattleScene* scene = fight(40);
    ASSERT_NE(nullptr, scene);
    Monster* walker = monster(2, 7);
    walker->startMove({ASPoint(2, 7), ASPoint(2, 6), ASPoint(2, 5), ASPoint(2, 4), ASPoint(2, 3), ASPoint(2, 2),
                       ASPoint(2, 1), ASPoint(2, 0)});
    // A hero walks onto the straight road below the gap.
    Warrior* mover = heroOn(4, 6);
    scene->modifyWarriorLocateGridMap(mover->getAttackTargetID(), mover->getCurrentGrid(), cell(2, 2));
    mover->locateToGrid(cell(2, 2));
    scene->onWarriorMoveEnd(mover->getAttackTargetID());
    const std::vector<ASPoint>& road = MapDataManager::sharedDirector()->getCurrentMapData()->getRoadPath("2_0")->getList();
    ASSERT_FALSE(road.empty());
    EXPECT_EQ(road.end(), std::find(road.begin(), road.end(), ASPoint(2, 2)));
    EXPECT_EQ(ASPoint(2, 8), road.front());
    EXPECT_EQ(ASPoint(2, 0), road.back());
    // The walking monster took a new road too, round the hero.
    const std::vector<Grid*> ahead = walker->getMonsterNotMoveGridList();
    EXPECT_FALSE(ahead.empty());
    EXPECT_EQ(ahead.end(), std::find(ahead.begin(), ahead.end(), cell(2, 2)));
}

} // namespace
