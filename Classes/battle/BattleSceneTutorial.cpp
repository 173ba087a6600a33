// The tutorial battle (stage 9999): nine monsters dropped in a block, a hero
// flashing in, the boss, and the hero move taught once a monster has slipped
// past a hero; every step after the first runs at the end of a story dialog.
// Also the allied NPC hero a story dialog may add in any battle.
#include "BattleScene.h"
#include "AttackTarget.h"
#include "BattleDialogNotifyData.h"
#include "BattleUI.h"
#include "Grid.h"
#include "GridManager.h"
#include "GuideManager.h"
#include "INS_Timer.h"
#include "MapDataManager.h"
#include "Monster.h"
#include "MonsterManager.h"
#include "SceneSpriteManager.h"
#include "Table_Manager.h"
#include "Warrior.h"
#include "WarriorManager.h"
#include "propertymanager.h"

#include <climits>
#include <cstdio>
#include <sstream>

USING_NS_CC;
using zuz1000::INS_Timer;

namespace
{
// Nine grid keys, one monster per key; a key the grid does not have is skipped, so fewer than nine
// monsters may drop.
const char* const kMonsterCells = "1_5,2_5,3_5,1_6,2_6,3_6,1_7,2_7,3_7";
// The monster table row every drop monster is built from; without it nothing drops and no tutorial
// dialog opens.
const int kMonsterRow = 10;
const char* const kBossCell = "2_8";
const int kBossRow = 2;
// Comma-separated cells, each split on '_' into the two numbers of an ASPoint in the order
// written; an entry without exactly two parts is dropped from the road.
const char* const kBossRoad = "2_7,2_6,2_5,2_4,1_4,1_3,1_2,1_1,1_0,2_0";
// Read by shakeBattleSceneByText as duration,x,y,count.
const char* const kFlashShake = "1,30,30,5";
const char* const kBossShake = "3,30,30,5";
// Tick count of both one-shot delays: the one before dialog 52 and the one before the boss.
const int kDelayTicks = 360;
// Tick interval of the repeating check for a monster behind a hero.
const int kBackCheckTicks = 240;
// How far, in y, a hero's gravity point must lie above a monster's for hasMonsterBackWarrior to
// report it.
const float kBackDistance = 106.0f;

// Splits with std::getline: "a,,b" gives "a", "" and "b", a trailing separator adds no empty part,
// and empty text gives no parts.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, separator))
        parts.push_back(part);
    return parts;
}

float cellHeight()
{
    return static_cast<float>(Grid::getGridHeight());
}

// Starts a timer only when the one whose ID is held is no longer live, so repeated calls never
// stack timers; the new ID is written back through the reference so the caller can test and remove
// it later.
void keepOnce(BattleScene* scene, unsigned long long& timerID, int ticks, int repeats, zuz1000::SEL_TimerHandler handler)
{
    if (INS_Timer::checkTimer(timerID))
        return;
    INS_Timer* timer = INS_Timer::createBattleTimer(ticks, repeats);
    timer->setOnTimerHandle(scene, handler);
    timerID = timer->getTimerID();
    timer->start();
}
}

// Each case runs when its story dialog ends. Dialog 50 opens when the drop lands, 52 from the
// skill delay and 54 from the back check; any other ID does nothing here.
void BattleScene::runFirstBattleDialogStep(int dialogID)
{
    switch (dialogID)
    {
    case 50: moveFirstBattleMonsterToWarrior(); break;
    case 51:
        wakeUpFirstBattle();
        firstBattleWarriorDelayCallSkill();
        break;
    case 52:
        firstBattleWarriorCallSkill();
        firstBattleDelayAddBossMonster();
        break;
    case 53:
        moveFirstBattleBossMonster();
        checkSurplusMonster();
        startCheckMonsterBackWarriorTimer();
        break;
    case 54: firstBattleGuideWarriorMove(); break;
    default: break;
    }
}

// ---- 1. the drop ----

void BattleScene::addFirstBattleMonster()
{
    // A missing row returns before the counters are touched.
    Table_monsterInfo* row = Table_Manager::sharedDirector()->getTable_monsterInfo(kMonsterRow);
    if (row == nullptr)
    {
        CCLog("[BattleScene::addFirstBattleMonster]monster %d has no row, the tutorial does not start", kMonsterRow);
        return;
    }
    GridManager* grids = GridManager::sharedDirector();
    // Counts only the monsters actually created, so addFirstBattleMonsterOK waits for exactly
    // those landings.
    firstBattleMonsterNum = 0;
    // Each monster starts three cell heights above its cell centre and falls onto it over four
    // seconds; with cells 100 high it starts 300 above.
    const float drop = 3.0f * cellHeight();
    for (const std::string& key : split(kMonsterCells, ','))
    {
        Grid* cell = grids->getGridByKey(key);
        if (cell == nullptr)
            continue;
        Monster* monster = MonsterManager::sharedDirector()->createMonster(row);
        if (monster == nullptr)
            continue;
        ++firstBattleMonsterNum;
        // IDs are kept rather than pointers, so later steps look each monster up again and skip
        // those that are gone.
        firstBattleMonsterIDList.push_back(monster->getAttackTargetID());
        monster->setOnMonsterMoveEndHandler(this, monster_move_end_selector(BattleScene::onMonsterMoveEnd));
        monster->setOnMonsterDeadHandler(this, monster_dead_selector(BattleScene::onMonsterDead));
        // Dropping monsters sit on the above-object layer; moveFirstBattleMonsterToWarrior moves
        // them to the scene layer.
        SceneSpriteManager::sharedDirector()->addAboveObject(monster);
        const CCPoint centre = grids->getGridPosition(cell->getColIndex(), cell->getRowIndex());
        monster->locateToPoint(CCPoint(centre.x, centre.y + drop));
        monster->runAction(CCSequence::create(
            CCMoveBy::create(4.0f, CCPoint(0.0f, -drop)),
            CCCallFuncND::create(this, callfuncND_selector(BattleScene::addFirstBattleMonsterOK), nullptr), nullptr));
    }
}

void BattleScene::addFirstBattleMonsterOK(CCNode*, void*)
{
    // Dialog 50 opens on the last landing; if no monster was created no callback runs and the
    // dialog never opens.
    ++firstBattleMonsterOKNum;
    if (firstBattleMonsterOKNum == firstBattleMonsterNum)
        showBattleDialog(50);
}

// ---- 2. the monsters join the field, the hero flashes in ----

void BattleScene::moveFirstBattleMonsterToWarrior()
{
    SceneSpriteManager* layers = SceneSpriteManager::sharedDirector();
    for (unsigned long long id : firstBattleMonsterIDList)
    {
        // The target check comes first, so IDs of removed monsters are skipped rather than looked
        // up.
        Monster* monster = AttackTarget::checkAttackTarget(id) ? Monster::getMonsterByAttackTargetID(id) : nullptr;
        if (monster == nullptr)
            continue;
        // The retain keeps the monster alive between leaving the above-object layer and joining
        // the scene layer; cleanup false leaves its running actions in place.
        monster->retain();
        monster->removeFromParentAndCleanup(false);
        layers->addSceneObject(monster);
        monster->release();
        // The count callback runs through the action system rather than being called directly.
        monster->runAction(
            CCCallFuncND::create(this, callfuncND_selector(BattleScene::onFirstBattleMonsterMoveToWarrior), nullptr));
    }
    // The battle stays paused until the hero is woken by dialog 51.
    setBattlePauseStatus(true);
}

void BattleScene::onFirstBattleMonsterMoveToWarrior(CCNode*, void*)
{
    ++firstBattleMonsterMoveNum;
    // Only once every created monster has been counted does the tutorial hero flash in.
    if (firstBattleMonsterMoveNum == firstBattleMonsterNum)
        addFirstBattleWarrior();
}

void BattleScene::addFirstBattleWarrior()
{
    // Heroes are placed first; the tutorial hero is then held from fighting and skills until
    // dialogs 51 and 52.
    addTDBattleWarrior();
    Warrior* hero = WarriorManager::sharedDirector()->getFirstBattleWarrior();
    if (hero == nullptr)
    {
        CCLog("[BattleScene::addFirstBattleWarrior]no hero to flash in");
        return;
    }
    hero->setCanFight(false);
    hero->setCanSkill(false);
    hero->setOnWarriorFlashEnd(this, warrior_selector(BattleScene::onFlashFirstBattleWarriorEnd));
    const CCPoint place = hero->getPosition();
    // The hero is dropped to y 0 and flashed back to its placed position over two seconds; the
    // flash end shakes the scene.
    hero->setPosition(CCPoint(place.x, 0.0f));
    hero->flash(place, 2.0f);
}

void BattleScene::onFlashFirstBattleWarriorEnd(unsigned long long)
{
    shakeBattleSceneByText(kFlashShake, kShakeFirst);
}

void BattleScene::shakeBattleSceneByText(const std::string& text, BattleSceneShakeType type)
{
    float duration = 0.0f, x = 0.0f, y = 0.0f;
    int count = 0;
    // All four fields must parse or no shake happens: "1,30,30,5" gives duration 1, x 30, y 30 and
    // count 5.
    if (std::sscanf(text.c_str(), "%f,%f,%f,%d", &duration, &x, &y, &count) != 4)
    {
        CCLog("[BattleScene::shakeBattleScene]shake \"%s\" is not duration,x,y,count", text.c_str());
        return;
    }
    shakeBattleScene(duration, x, y, count, type);
}

// ---- 3. the hero fights, then its skill ----

void BattleScene::wakeUpFirstBattle()
{
    if (Warrior* hero = WarriorManager::sharedDirector()->getFirstBattleWarrior())
        hero->setCanFight(true);
    // Runs whether or not the tutorial hero exists.
    modifyMonsterRoadPath();
}

void BattleScene::firstBattleWarriorDelayCallSkill()
{
    // One-shot; when it fires, dialog 52 opens.
    keepOnce(this, firstBattleSkillTimerID, kDelayTicks, 1,
             timer_selector(BattleScene::firstBattleWarriorDelayCallSkillComplete));
}

void BattleScene::firstBattleWarriorDelayCallSkillComplete(unsigned long long)
{
    // The ID is zeroed so a later keepOnce on it starts a fresh timer.
    INS_Timer::removeTimerByID(firstBattleSkillTimerID);
    firstBattleSkillTimerID = 0;
    showBattleDialog(52);
}

void BattleScene::firstBattleWarriorCallSkill()
{
    if (Warrior* hero = WarriorManager::sharedDirector()->getFirstBattleWarrior())
    {
        hero->setCanSkill(true);
        // The hero keeps fighting with its skill until the boss lands, where
        // onAddFirstBattleBossMonsterOK turns this off.
        hero->setAllwaysFightSkill(true);
    }
}

// ---- 4. the boss ----

void BattleScene::firstBattleDelayAddBossMonster()
{
    // Dialog 52 starts the same one-shot delay, this time ending in the boss drop.
    keepOnce(this, firstBattleBossTimerID, kDelayTicks, 1,
             timer_selector(BattleScene::firstBattleDelayAddBossMonsterComplete));
}

void BattleScene::firstBattleDelayAddBossMonsterComplete(unsigned long long)
{
    INS_Timer::removeTimerByID(firstBattleBossTimerID);
    firstBattleBossTimerID = 0;
    addFirstBattleBossMonster();
}

void BattleScene::addFirstBattleBossMonster()
{
    Table_monsterInfo* row = Table_Manager::sharedDirector()->getTable_monsterInfo(kBossRow);
    Grid* cell = GridManager::sharedDirector()->getGridByKey(kBossCell);
    if (row == nullptr || cell == nullptr)
    {
        CCLog("[BattleScene::addFirstBattleBossMonster]no boss row %d or cell %s", kBossRow, kBossCell);
        return;
    }
    Monster* boss = MonsterManager::sharedDirector()->createMonster(row);
    if (boss == nullptr)
        return;
    // Kept for moveFirstBattleBossMonster, which dialog 53 runs.
    firstBattleBossID = boss->getAttackTargetID();
    boss->setOnMonsterMoveEndHandler(this, monster_move_end_selector(BattleScene::onMonsterMoveEnd));
    boss->setOnMonsterDeadHandler(this, monster_dead_selector(BattleScene::onMonsterDead));
    // Unlike the drop monsters, the boss goes straight onto the scene layer.
    SceneSpriteManager::sharedDirector()->addSceneObject(boss);
    const CCPoint centre = GridManager::sharedDirector()->getGridPosition(cell->getColIndex(), cell->getRowIndex());
    // Starts one cell height above its cell centre and eases down three cell heights in one
    // second, ending two cells below the centre; with cells 100 high it goes from centre+100 to
    // centre-200.
    boss->locateToPoint(CCPoint(centre.x, centre.y + cellHeight()));
    boss->runAction(CCSequence::create(
        CCEaseIn::create(CCMoveBy::create(1.0f, CCPoint(0.0f, -3.0f * cellHeight())), 5.0f),
        CCCallFuncND::create(this, callfuncND_selector(BattleScene::onAddFirstBattleBossMonsterOK), nullptr), nullptr));
}

void BattleScene::onAddFirstBattleBossMonsterOK(CCNode*, void*)
{
    shakeBattleSceneByText(kBossShake, kShakeSecond);
    if (Warrior* hero = WarriorManager::sharedDirector()->getFirstBattleWarrior())
        hero->setAllwaysFightSkill(false);
}

// ---- 5. the boss walks; wait for a monster behind a hero ----

std::vector<ASPoint> BattleScene::getFirstBattleBossMonsterRoadList()
{
    // No map loaded gives an empty road.
    std::vector<ASPoint> road;
    if (MapDataManager::sharedDirector()->getCurrentMapData() == nullptr)
        return road;
    for (const std::string& point : split(kBossRoad, ','))
    {
        const std::vector<std::string> xy = split(point, '_');
        if (xy.size() == 2)
            road.push_back(ASPoint(std::atoi(xy[0].c_str()), std::atoi(xy[1].c_str())));
    }
    return road;
}

void BattleScene::moveFirstBattleBossMonster()
{
    // The boss may have died before dialog 53 ends.
    if (!AttackTarget::checkAttackTarget(firstBattleBossID))
        return;
    if (Monster* boss = Monster::getMonsterByAttackTargetID(firstBattleBossID))
        boss->startMove(getFirstBattleBossMonsterRoadList());
}

void BattleScene::startCheckMonsterBackWarriorTimer()
{
    // Repeats until a monster is found behind a hero; the handler removes it then.
    keepOnce(this, monsterBackWarriorTimerID, kBackCheckTicks, 0,
             timer_selector(BattleScene::onCheckMonsterBackWarriorTimer));
}

void BattleScene::onCheckMonsterBackWarriorTimer(unsigned long long)
{
    // While no monster is behind a hero the timer keeps running.
    if (!hasMonsterBackWarrior(kBackDistance))
        return;
    INS_Timer::removeTimerByID(monsterBackWarriorTimerID);
    monsterBackWarriorTimerID = 0;
    showBattleDialog(54);
}

// Compares only y, across every monster and hero pair: a hero at y 400 and a monster at y 290
// differ by 110, which reaches 106, so the result is true.
bool BattleScene::hasMonsterBackWarrior(float distance)
{
    const std::vector<unsigned long long> monsters = MonsterManager::sharedDirector()->getMonsterIDList();
    const std::vector<unsigned long long> heroes = WarriorManager::sharedDirector()->getWarriorIDList();
    for (unsigned long long monsterID : monsters)
    {
        Monster* monster = Monster::getMonsterByAttackTargetID(monsterID);
        if (monster == nullptr)
            continue;
        const float monsterY = monster->getGravityPoint(true).y;
        for (unsigned long long heroID : heroes)
        {
            Warrior* hero = Warrior::getWarriorByAttackTargetID(heroID);
            if (hero != nullptr && hero->getGravityPoint(true).y - monsterY >= distance)
                return true;
        }
    }
    return false;
}

// ---- 6. the hero move is taught ----

void BattleScene::firstBattleGuideWarriorMove()
{
    // The battle pauses while the guide teaches the move, and heroes may be dragged from now on.
    setBattlePauseStatus(true);
    canMoveWarrior = true;
    GuideManager::instance()->triggerBattleBegin(fubenID);
    allWarriorPlayStandAnim();
}

// ---- the NPC hero ----

void BattleScene::onAddNPCWarrior(CCObject* data)
{
    BattleDialogNotifyData* notice = dynamic_cast<BattleDialogNotifyData*>(data);
    // Data that is not a BattleDialogNotifyData is ignored.
    if (notice == nullptr)
        return;
    const int heroID = notice->npcID;
    // The notice is released once its ID has been read, so this handler consumes its reference.
    notice->release();
    addNPCWarrior(heroID);
}

Grid* BattleScene::getNPCWarriorGrid()
{
    GridManager* grids = GridManager::sharedDirector();
    const GridMap roads = getAllRoadGridMap();
    const GridMap heroes = getAllWarriorGridMap();
    const GridMap obstacles = getAllObstaclesGridMap();
    // Each row from 1 upward is searched middle column first, then left, then right; with 7
    // columns the order is 3, 2, 4. The first cell that is no road, hero or obstacle and has no
    // nonzero reservation is returned; null cells are skipped.
    const int mid = grids->getColNum() / 2;
    for (int row = 1; row < grids->getRowNum(); ++row)
    {
        for (int column : {mid, mid - 1, mid + 1})
        {
            Grid* cell = grids->getGridAt(column, row);
            if (cell == nullptr)
                continue;
            const std::string key = cell->getKey();
            if (roads.count(key) != 0 || heroes.count(key) != 0 || obstacles.count(key) != 0)
                continue;
            auto placed = warriorLocateGridMap.find(key);
            if (placed != warriorLocateGridMap.end() && placed->second != 0)
                continue;
            return cell;
        }
    }
    return nullptr;
}

void BattleScene::addNPCWarrior(int heroID)
{
    Grid* target = getNPCWarriorGrid();
    if (target == nullptr)
    {
        CCLog("[BattleScene::addNPCWarrior]no free cell for hero %d", heroID);
        return;
    }
    Table_heroInfo* row = Table_Manager::sharedDirector()->getTable_heroInfo(heroID);
    if (row == nullptr)
    {
        CCLog("[BattleScene::addNPCWarrior]hero %d has no row", heroID);
        return;
    }
    std::vector<ASPoint> path;
    // The walk runs up the target column from row 0 to the target row: target row 3 gives (c,0),
    // (c,1), (c,2), (c,3).
    for (int r = 0; r <= target->getRowIndex(); ++r)
        path.push_back(ASPoint(target->getColIndex(), r));
    // The search starts at row 1, so the path holds at least two points.
    if (path.size() < 2)
        return;
    // The property is clamped to INT_MAX before conversion, so a large unsigned value cannot turn
    // negative.
    const int attack = static_cast<int>(
        std::min<uint32_t>(propertymanager::instance()->getAttByBaseid(static_cast<uint32_t>(heroID), 1), INT_MAX));
    Warrior* hero = WarriorManager::sharedDirector()->createWarrior(
        row->attackInterval, row->attackRange, attack, 0, row->moveArea, heroID, battleType, CarmpType_Player, true);
    if (hero == nullptr)
        return;
    SceneSpriteManager::sharedDirector()->addSceneObject(hero);
    hero->startAttack();
    hero->setOnWarriorMoveEnd(this, warrior_selector(BattleScene::onNPCWarriorMoveEnd));
    // The hero starts at row 0 of its column facing up.
    hero->locateToGrid(GridManager::sharedDirector()->getGridAt(target->getColIndex(), 0));
    hero->setWarriorDirection(MoveDirection_Up);
    hero->playMoveAnimation();
    hero->startMove(path, true);
    // Sorting is off and z order 100 while it walks; onNPCWarriorMoveEnd turns sorting back on.
    hero->setCanSort(false);
    hero->setZOrder(100);
    // The cell is reserved for this hero so the next NPC search passes over it.
    warriorLocateGridMap[target->getKey()] = hero->getAttackTargetID();
}

void BattleScene::onNPCWarriorMoveEnd(unsigned long long warriorID)
{
    if (Warrior* hero = Warrior::getWarriorByAttackTargetID(warriorID))
        hero->setCanSort(true);
}
