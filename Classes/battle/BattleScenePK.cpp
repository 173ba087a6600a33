// The battle scene's hero-against-hero kinds: both lines of heroes, the first
// step towards each other, the range checks and move planning, the survivor
// rule, and the opponent's heroes sent down the monster road.
#include "BattleScene.h"
#include "BattleUI.h"
#include "Cards.h"
#include "GlobalFunc.h"
#include "Grid.h"
#include "GridManager.h"
#include "INS_Timer.h"
#include "MainCharacter.h"
#include "MapDataManager.h"
#include "Monster.h"
#include "MonsterManager.h"
#include "PVPUserManager.h"
#include "SceneSpriteManager.h"
#include "Table_Manager.h"
#include "ToolsFun.h"
#include "Warrior.h"
#include "WarriorManager.h"
#include "propertymanager.h"

#include <algorithm>
#include <climits>

USING_NS_CC;
using zuz1000::INS_Timer;

namespace
{
// Values above INT_MAX become INT_MAX; for example, 3000000000 becomes 2147483647.
int clampToInt(unsigned long long value)
{
    return static_cast<int>(std::min<unsigned long long>(value, INT_MAX));
}

// onComplete chooses between the completion handler and the per-tick handler. The id is written
// into the caller's member before the timer starts, so later checkTimer and removeTimerByID calls
// on that member reach this timer.
INS_Timer* startBattleTimer(CCObject* target, int interval, int repeat, zuz1000::SEL_TimerHandler handler,
                            bool onComplete, unsigned long long& id)
{
    INS_Timer* timer = INS_Timer::createBattleTimer(interval, repeat);
    if (onComplete)
        timer->setOnTimerCompleteHandle(target, handler);
    else
        timer->setOnTimerHandle(target, handler);
    id = timer->getTimerID();
    timer->start();
    return timer;
}
}

// ---- set-up ----

void BattleScene::createPVPPKEnemyData()
{
    // Builds the queue that onBornPVPMonster later spawns from. Each card becomes a monster with
    // life equal to its defence times the factor of its level's row, a fixed speed of 60, a life
    // damage of 3 and birth key "2_0". Resetting bornPVPMonsterIndex makes spawning start from the
    // first entry.
    Table_Manager* tables = Table_Manager::sharedDirector();
    Table_roleExp* mine = tables->getTable_roleExp(static_cast<int>(MainCharacter::instance()->getlevel()));
    if (battleUser == nullptr || mine == nullptr)
        return;
    // The map comes from the player's own level row, not from the opponent's.
    fubenID = mine->pvpMapId;
    pkUserID = battleUser->userID;
    pvpEnemyHeroDataList.clear();
    bornPVPMonsterIndex = 0;
    for (const msg::pvp_hero_info* record : battleUser->getBattleCardsData())
    {
        Table_heroInfo* hero = propertymanager::instance()->getbase(record->dwbaseid());
        if (hero == nullptr)
        {
            // A skipped hero leaves no gap: the queue holds only heroes whose rows were found.
            CCLog("[BattleScene::createPVPPKEnemyData]opponent's hero %u has no row; left out", record->dwbaseid());
            continue;
        }
        Table_roleExp* level = tables->getTable_roleExp(static_cast<int>(record->level()));
        if (level == nullptr)
        {
            CCLog("[BattleScene::createPVPPKEnemyData]opponent's hero %u has level %u without a row; left out",
                  record->dwbaseid(), record->level());
            continue;
        }
        PVPEnemyHeroData data;
        data.hp = pvpMonsterHP(record->defence(), level->pvpEnemyFactor);
        data.speed = 60;
        data.lifeDamage = 3;
        // For example, monsterAssetId 12 gives "monster_12.xml".
        data.assetsName = "monster_" + std::to_string(hero->monsterAssetId) + ".xml";
        data.birthKey = "2_0";
        pvpEnemyHeroDataList.push_back(data);
    }
}

unsigned long long BattleScene::pvpMonsterHP(unsigned long long defence, int factor)
{
    // In 64 bits; a negative factor gives no life rather than a wrapped one.
    if (factor <= 0 || defence == 0)
        return 0;
    const unsigned long long f = static_cast<unsigned long long>(factor);
    // The product saturates instead of wrapping; for example, defence 500 and factor 3 give 1500.
    if (defence > ULLONG_MAX / f)
        return ULLONG_MAX;
    return defence * f;
}

void BattleScene::initPVPData()
{
}

// The hero is recorded against its grid key, then added to the scene and placed on the grid facing
// the given way. It starts unable to fight, and only onFindWarriorAttackTarget turns that on once
// a hostile is in range.
void BattleScene::placePKWarrior(Warrior* hero, Grid* grid, int direction)
{
    warriorLocateGridMap[grid->getKey()] = hero->getAttackTargetID();
    SceneSpriteManager::sharedDirector()->addSceneObject(hero);
    hero->startAttack();
    hero->setWarriorDirection(static_cast<MoveDirection>(direction));
    hero->playStandAnimation();
    hero->locateToGrid(grid);
    hero->setCanFight(false);
}

void BattleScene::addPKMyBattleWarrior()
{
    TDMapData* map = MapDataManager::sharedDirector()->getCurrentMapData();
    if (map == nullptr)
        return;
    const std::vector<Grid*> cells = map->getPKMyHeroGridList();
    if (cells.empty())
        CCLog("[BattleScene::addPKMyBattleWarrior]map %s has no cells for the player's heroes",
              map->getSourceName().c_str());
    const std::vector<HeroCard*> lineup = MainCharacter::instance()->getBattleCardsData();
    pkMyHeroNum = 0;
    // Whether quality circles show depends on the number of cells, not on the number of heroes.
    const bool circles = isShowQualityCircle(static_cast<int>(cells.size()));
    // Cells and cards are paired by index. The loop stops at the shorter list or at the first null
    // cell, so cells after a null one stay empty.
    for (size_t i = 0; i < cells.size() && i < lineup.size(); ++i)
    {
        if (cells[i] == nullptr)
            break;
        Warrior* hero = WarriorManager::sharedDirector()->createWarrior(lineup[i], battleType, CarmpType_Player, circles);
        // A hero that fails to build gives up its cell; the next card does not move into it.
        if (hero == nullptr)
            continue;
        placePKWarrior(hero, cells[i], MoveDirection_Up);
        // The player's heroes take their PK range from their table row; enemy heroes get theirs
        // through the createWarrior arguments.
        if (Table_heroInfo* row = hero->getTableInfo())
            hero->setAttackArea(row->pkAttackRange);
        hero->setOnWarriorDead(this, warrior_dead_selector(BattleScene::onPKWarriorDead));
        // Counts only the heroes actually placed.
        ++pkMyHeroNum;
    }
}

void BattleScene::addPVPPKEnemyBattleWarrior()
{
    TDMapData* map = MapDataManager::sharedDirector()->getCurrentMapData();
    if (battleUser == nullptr || map == nullptr)
        return;
    const std::vector<Grid*> cells = map->getPKEnemyHeroGridList();
    if (cells.empty())
        CCLog("[BattleScene::addPVPPKEnemyBattleWarrior]map %s has no cells for the opponent's heroes",
              map->getSourceName().c_str());
    const std::vector<const msg::pvp_hero_info*> records = battleUser->getBattleCardsData();
    for (size_t i = 0; i < cells.size() && i < records.size(); ++i)
    {
        if (cells[i] == nullptr)
            break;
        const msg::pvp_hero_info* record = records[i];
        Table_heroInfo* h = Table_Manager::sharedDirector()->getTable_heroInfo(static_cast<int>(record->dwbaseid()));
        if (h == nullptr)
        {
            CCLog("[BattleScene::addPVPPKEnemyBattleWarrior]opponent's hero %u has no row; left out", record->dwbaseid());
            continue;
        }
        // The server record supplies attack and defence, each clamped to int. The hero row
        // supplies the attack interval, PK range and move area.
        Warrior* hero = WarriorManager::sharedDirector()->createWarrior(
            h->attackInterval, h->pkAttackRange, clampToInt(record->attack()), clampToInt(record->defence()),
            h->moveArea, static_cast<int>(record->dwbaseid()), battleType, CarmpType_Default, false);
        if (hero == nullptr)
            continue;
        placePKWarrior(hero, cells[i], MoveDirection_Down);
        hero->setOnWarriorDead(this, warrior_dead_selector(BattleScene::onPKWarriorDead));
    }
}

void BattleScene::addPVEPKEnemyBattleWarrior()
{
    TDMapData* map = MapDataManager::sharedDirector()->getCurrentMapData();
    Table_Manager* tables = Table_Manager::sharedDirector();
    Table_questMapConfig* stage = tables->getTable_questMapConfig(fubenID);
    if (map == nullptr || stage == nullptr)
        return;
    const std::vector<Grid*> cells = map->getPKEnemyHeroGridList();
    if (cells.empty())
        CCLog("[BattleScene::addPVEPKEnemyBattleWarrior]map %s has no cells for the enemy heroes",
              map->getSourceName().c_str());
    std::vector<int> ids;
    // For example, a waveList of "101_102_103" gives three enemies, placed on the first three
    // cells in that order.
    splitStr(stage->waveList, "_", ids);
    for (size_t i = 0; i < cells.size() && i < ids.size(); ++i)
    {
        if (cells[i] == nullptr)
            break;
        Table_pkmonsterInfo* p = tables->getTable_pkmonsterInfo(ids[i]);
        Table_heroInfo* h = p != nullptr ? tables->getTable_heroInfo(p->heroId) : nullptr;
        if (h == nullptr)
        {
            CCLog("[BattleScene::addPVEPKEnemyBattleWarrior]stage %d: enemy %d has no row or hero; left out", fubenID,
                  ids[i]);
            continue;
        }
        // Attack and life come from the pkmonster row; timing, range and move area come from its
        // hero row.
        Warrior* hero = WarriorManager::sharedDirector()->createWarrior(
            h->attackInterval, h->pkAttackRange, p->attack, p->life, h->moveArea, p->heroId, battleType,
            CarmpType_Default, false);
        if (hero == nullptr)
            continue;
        placePKWarrior(hero, cells[i], MoveDirection_Down);
        hero->setOnWarriorDead(this, warrior_dead_selector(BattleScene::onPKWarriorDead));
    }
}

// ---- start and first step ----

void BattleScene::startPKBattle()
{
    // Calling again while the start timer is still pending does nothing, so the battle cannot be
    // started twice.
    if (INS_Timer::checkTimer(pkStartTimerID))
        return;
    startBattleTimer(this, 180, 1, timer_selector(BattleScene::onDelayStartPKBattle), true, pkStartTimerID);
}

void BattleScene::onDelayStartPKBattle(unsigned long long timerID)
{
    // The one-shot timer is removed first; then every hero takes its first step, and a poll waits
    // for all of them to arrive.
    INS_Timer::removeTimerByID(timerID);
    movePKWarriorToNearestGrid();
    checkPKWarriorMoveToNearestGridOK();
}

// Player-camp heroes step one row up (+1), and hostile heroes one row down (-1). For example, a
// hero on (3,5) walks to (3,6) if that grid exists. Occupancy is not checked. Nothing moves unless
// both sides have someone.
void BattleScene::movePKWarriorToNearestGrid()
{
    const CarmpType mine = CarmpType_Player;
    const std::vector<unsigned long long> friends = AttackTarget::getFriendlyAttackTargetIDList(mine);
    const std::vector<unsigned long long> hostiles = AttackTarget::getHostileAttackTargetIDList(mine);
    if (friends.empty() || hostiles.empty())
        return;
    GridManager* grids = GridManager::sharedDirector();
    auto step = [grids](const std::vector<unsigned long long>& ids, int rows) {
        for (unsigned long long id : ids)
        {
            Warrior* hero = Warrior::getWarriorByAttackTargetID(id);
            Grid* cell = hero != nullptr ? hero->getCurrentGrid() : nullptr;
            if (cell == nullptr)
                continue;
            const int c = cell->getColIndex(), r = cell->getRowIndex();
            // A target outside the grid makes no walk.
            if (grids->getGridAt(c, r + rows) == nullptr)
                continue;
            hero->startMove({ASPoint(c, r), ASPoint(c, r + rows)}, true);
        }
    };
    step(friends, 1);
    step(hostiles, -1);
}

void BattleScene::checkPKWarriorMoveToNearestGridOK()
{
    // The flag and any earlier poll timer are cleared, so only one poll watches the first step.
    isStartFindTarget = false;
    INS_Timer::removeTimerByID(pkFirstStepTimerID);
    startBattleTimer(this, 4, 0, timer_selector(BattleScene::onCheckPKWarriorMoveToNearestGridOK), false,
                     pkFirstStepTimerID);
}

// Keeps polling while any hero is still moving. Once all stand still, the poll removes itself, and
// the flag makes sure fighting and the survivor check start only once.
void BattleScene::onCheckPKWarriorMoveToNearestGridOK(unsigned long long timerID)
{
    for (unsigned long long id : WarriorManager::sharedDirector()->getWarriorIDList())
    {
        Warrior* hero = Warrior::getWarriorByAttackTargetID(id);
        if (hero != nullptr && hero->isMoving())
            return;
    }
    INS_Timer::removeTimerByID(timerID);
    if (isStartFindTarget)
        return;
    startFindWarriorAttackTarget();
    checkSurplusPKWarrior();
    isStartFindTarget = true;
}

// ---- fighting ----

void BattleScene::startFindWarriorAttackTarget()
{
    // Two independent timers run: a range check every 1 interval and move planning every 4. Each
    // is started only if it is not already running.
    if (!INS_Timer::checkTimer(findAttackTargetTimerID))
        startBattleTimer(this, 1, 0, timer_selector(BattleScene::onFindWarriorAttackTarget), false,
                         findAttackTargetTimerID);
    if (!INS_Timer::checkTimer(findMoveTargetTimerID))
        startBattleTimer(this, 4, 0, timer_selector(BattleScene::onFindWarriorMoveToTarget), false,
                         findMoveTargetTimerID);
}

// Skips heroes that are flinging or flashing. A hero entering range is stopped and set standing
// once, on the switch to fighting. A hero out of range loses canFight, which lets
// onFindWarriorMoveToTarget plan a road for it.
void BattleScene::onFindWarriorAttackTarget(unsigned long long)
{
    for (unsigned long long id : WarriorManager::sharedDirector()->getWarriorIDList())
    {
        Warrior* hero = Warrior::getWarriorByAttackTargetID(id);
        if (hero == nullptr || hero->isFling() || hero->isFlash())
            continue;
        AttackTarget* target = hero->getNearestHostileTarget();
        if (target == nullptr)
            continue;
        const float distance = getTowPointDistance(hero->getPositionPoint(), target->getPositionPoint());
        if (distance <= static_cast<float>(hero->getAttackRange()))
        {
            if (!hero->canFight())
            {
                hero->playStandAnimation();
                hero->stopMove();
                hero->setCanFight(true);
            }
        }
        else
        {
            hero->setCanFight(false);
        }
    }
}

void BattleScene::onFindWarriorMoveToTarget(unsigned long long)
{
    // Plans one hero per tick, in turn, refilling the queue from the manager when it runs dry;
    // with six heroes, each is planned once every six ticks. Ids of heroes that have since died
    // are skipped by the null check.
    if (pkMoveWarriorIDList.empty())
        pkMoveWarriorIDList = WarriorManager::sharedDirector()->getWarriorIDList();
    if (pkMoveWarriorIDList.empty())
        return;
    const unsigned long long id = pkMoveWarriorIDList.front();
    pkMoveWarriorIDList.erase(pkMoveWarriorIDList.begin());
    Warrior* hero = Warrior::getWarriorByAttackTargetID(id);
    if (hero == nullptr || hero->isFling() || hero->isFlash() || hero->canFight())
        return;
    Grid* cell = hero->getCurrentGrid();
    if (cell == nullptr)
        return;
    const std::vector<ASPoint> road = getPKMoveRoadList(cell, getCanAttackGridList(hero));
    // With no reachable cell, a walking hero is halted and set standing rather than left on an old
    // road.
    if (road.empty())
    {
        if (hero->isMoving())
        {
            hero->stopMove();
            hero->playStandAnimation();
        }
        return;
    }
    hero->setCanFight(false);
    hero->startMove(road, true);
    hero->setPauseMove(false);
}

// Collects every grid whose centre lies within the hero's own attack range of at least one hostile
// warrior, sorted nearest to the hero first. Only warriors count as hostiles here. Cells held by
// warriors of the hero's own camp, itself included, are then dropped; cells held by hostiles stay.
std::vector<PKMoveGridData> BattleScene::getCanAttackGridList(Warrior* hero)
{
    std::vector<PKMoveGridData> cells;
    if (hero == nullptr)
        return cells;
    const CarmpType camp = hero->getCarmpType();
    std::vector<AttackTarget*> hostiles;
    for (unsigned long long id : AttackTarget::getHostileAttackTargetIDList(camp))
    {
        if (Warrior* other = Warrior::getWarriorByAttackTargetID(id))
            hostiles.push_back(other);
    }
    GridManager* grids = GridManager::sharedDirector();
    const float range = static_cast<float>(hero->getAttackRange());
    const CCPoint position = hero->getPositionPoint();
    for (Grid* cell : grids->getGridList())
    {
        if (cell == nullptr)
            continue;
        const CCPoint centre = grids->getGridPosition(cell->getColIndex(), cell->getRowIndex());
        for (AttackTarget* hostile : hostiles)
        {
            if (getTowPointDistance(centre, hostile->getPositionPoint()) <= range)
            {
                PKMoveGridData data;
                data.grid = cell;
                data.distance = getTowPointDistance(centre, position);
                cells.push_back(data);
                // Stops at the first hostile in reach, so each cell is listed once.
                break;
            }
        }
    }
    sortPKMoveGridDataList(cells);
    WarriorManager* heroes = WarriorManager::sharedDirector();
    // Removal comes after sorting, and remove_if keeps the relative order, so the list stays
    // nearest first.
    cells.erase(std::remove_if(cells.begin(), cells.end(),
                               [heroes, camp](const PKMoveGridData& data) {
                                   Warrior* other =
                                       Warrior::getWarriorByAttackTargetID(heroes->findWarriorIDByGrid(data.grid));
                                   return other != nullptr && other->getCarmpType() == camp;
                               }),
                cells.end());
    return cells;
}

void BattleScene::sortPKMoveGridDataList(std::vector<PKMoveGridData>& cells)
{
    // Equal distances keep grid order, so a battle repeats.
    std::stable_sort(cells.begin(), cells.end(),
                     [](const PKMoveGridData& a, const PKMoveGridData& b) { return a.distance < b.distance; });
}

// Tries the candidates nearest first, each with a fresh finder whose start and goal are exempt
// from blocking. The first path with at least two points wins; a one-point path, which means the
// hero is already there, is skipped. Returns empty when no candidate is reachable.
std::vector<ASPoint> BattleScene::getPKMoveRoadList(Grid* from, const std::vector<PKMoveGridData>& cells)
{
    std::vector<ASPoint> road;
    if (from == nullptr)
        return road;
    for (const PKMoveGridData& data : cells)
    {
        if (data.grid == nullptr)
            continue;
        AStarPathFinder finder;
        finder.setBlockHandler(this, gridblock_selector(BattleScene::isPKWarriorMoveBlock));
        finder.addNotBlackGridKey(from->getKey());
        finder.addNotBlackGridKey(data.grid->getKey());
        if (!finder.find(from->getColIndex(), from->getRowIndex(), data.grid->getColIndex(), data.grid->getRowIndex()))
            continue;
        finder.getPathList(road);
        if (road.size() >= 2)
            return road;
        road.clear();
    }
    return road;
}

bool BattleScene::isPKWarriorMoveBlock(int column, int row)
{
    TDMapData* map = MapDataManager::sharedDirector()->getCurrentMapData();
    Grid* cell = GridManager::sharedDirector()->getGridAt(column, row);
    if (map == nullptr || cell == nullptr)
        return true;
    // Cells that are off the map, blocked, birth or end cells, or held by a live attack target all
    // block the path.
    const int type = map->getGridType(cell->getKey());
    if (type == TDMapData::kCellBlock || type == TDMapData::kCellBirth || type == TDMapData::kCellEnd)
        return true;
    return AttackTarget::checkAttackTarget(WarriorManager::sharedDirector()->findWarriorIDByGrid(cell));
}

// ---- end ----

void BattleScene::checkSurplusPKWarrior()
{
    // Starts the survivor poll only once, at an interval of 60.
    if (INS_Timer::checkTimer(surplusPKWarriorTimerID))
        return;
    startBattleTimer(this, 60, 0, timer_selector(BattleScene::onCheckSurplusPKWarriorTimer), false,
                     surplusPKWarriorTimerID);
}

void BattleScene::onCheckSurplusPKWarriorTimer(unsigned long long)
{
    const CarmpType mine = static_cast<CarmpType>(myCarmpType);
    // The win is checked first, so a field left with no one on either side counts as a win.
    if (AttackTarget::getHostileAttackTargetIDList(mine).empty())
        onBattleEnd(true, false);
    else if (AttackTarget::getFriendlyAttackTargetIDList(mine).empty())
        onBattleEnd(false, false);
}

// Gives the kill to the killer if it still exists and counts the death for its camp. In
// hero-against-hero kinds, an enemy death also refreshes the UI and rolls a drop; goodSpater looks
// the victim up by id, so the dead warrior must still be findable at this point.
void BattleScene::onPKWarriorDead(unsigned long long deadID, unsigned long long killerID)
{
    Warrior* dead = Warrior::getWarriorByAttackTargetID(deadID);
    if (dead == nullptr)
        return;
    if (Attacker* killer = Attacker::getAttackerByID(killerID))
        killer->addKillNum();
    if (dead->getCarmpType() == myCarmpType)
        ++pkMyDeadNum;
    if (dead->getCarmpType() == CarmpType_Default)
    {
        ++pkEnemyDeadNum;
        if (BattleKind::isHeroAgainstHero(battleType))
        {
            setUIData();
            goodSpater(deadID);
        }
    }
}

// ---- the opponent's heroes as monsters ----

void BattleScene::startBornPVPMonster()
{
    // Starts the spawning timer only once, at an interval of 200.
    if (INS_Timer::checkTimer(bornPVPMonsterTimerID))
        return;
    startBattleTimer(this, 200, 0, timer_selector(BattleScene::onBornPVPMonster), false, bornPVPMonsterTimerID);
}

void BattleScene::onBornPVPMonster(unsigned long long timerID)
{
    TDMapData* map = MapDataManager::sharedDirector()->getCurrentMapData();
    // A tick from a timer that has already been removed, or one with no map, spawns nothing.
    if (!INS_Timer::checkTimer(timerID) || map == nullptr)
        return;
    // Past the end of the queue, every further tick reports that spawning is complete.
    if (bornPVPMonsterIndex >= pvpEnemyHeroDataList.size())
    {
        onBornMonsterComplete();
        return;
    }
    // The entry is copied and the index advanced before creation, so a monster that fails to build
    // is not retried.
    const PVPEnemyHeroData data = pvpEnemyHeroDataList[bornPVPMonsterIndex++];
    Monster* monster =
        MonsterManager::sharedDirector()->createMonster(data.hp, data.speed, data.lifeDamage, data.assetsName, false);
    if (monster == nullptr)
        return;
    SceneSpriteManager::sharedDirector()->addSceneObject(monster);
    sendMonsterOnRoad(monster, data.birthKey, map);
}
