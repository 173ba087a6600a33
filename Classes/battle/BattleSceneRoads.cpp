// The battle scene's monster roads: block tests, the A* road to the base,
// the tests that keep every birth point and walking monster a road, the road
// updates after hero moves and the road hint of a retried stage.
#include "BattleScene.h"
#include "Grid.h"
#include "GridManager.h"
#include "MainCharacter.h"
#include "MapDataManager.h"
#include "Monster.h"
#include "MonsterManager.h"
#include "SceneSpriteManager.h"
#include "Warrior.h"
#include "WarriorManager.h"

// Decides where monsters can walk. isMonsterMoveBlock is the monsters' A* block test, blocking
// walls and the cells recorded in warriorLocateGridMap for present heroes. findMonsterRoad
// searches from a cell to the map's end point, passing one cell to addNotBlackGridKey and one to
// addBlackGridKey. The hero-move code calls the two isWarriorBlock tests with a hero's current and
// target cell to ask whether any birth point or walking monster would lose its road. After a move,
// modifyStartPointRoadPath and modifyMonsterRoadPath commit the new roads, and the getAll maps
// collect cells by key.
USING_NS_CC;

namespace
{
bool presentHero(unsigned long long id)
{
    // A map entry for a hero that is gone does not block.
    return Warrior::getWarriorByAttackTargetID(id) != nullptr;
}

// The cell of a present monster that still walks: none for a gone monster, one
// between cells without a cell, or one standing on the base.
Grid* walkingMonsterCell(unsigned long long id, TDMapData* map)
{
    Monster* monster = Monster::getMonsterByAttackTargetID(id);
    Grid* cell = monster != nullptr ? monster->getCurrentGrid() : nullptr;
    if (cell == nullptr)
        return nullptr;
    // Only a map with an end point has a base cell to exclude.
    if (map != nullptr && map->hasEndPoint() && cell->getColIndex() == map->getEndPoint().x &&
        cell->getRowIndex() == map->getEndPoint().y)
        return nullptr;
    return cell;
}
}

bool BattleScene::isMonsterMoveBlock(int column, int row)
{
    GridManager* grids = GridManager::sharedDirector();
    // Cells outside the grid, and any missing cell or map, count as blocked, so the search never
    // leaves the board.
    if (column < 0 || row < 0 || column >= grids->getColNum() || row >= grids->getRowNum())
        return true;
    Grid* cell = grids->getGridAt(column, row);
    TDMapData* map = MapDataManager::sharedDirector()->getCurrentMapData();
    if (cell == nullptr || map == nullptr)
        return true;
    const std::string key = cell->getKey();
    // Unlike isWarriorMoveBlock, this test leaves birth and end cells open, so roads can start on
    // a birth cell and reach the base.
    if (map->getGridType(key) == TDMapData::kCellBlock)
        return true;
    auto it = warriorLocateGridMap.find(key);
    return it != warriorLocateGridMap.end() && presentHero(it->second);
}

bool BattleScene::isWarriorMoveBlock(int column, int row)
{
    TDMapData* map = MapDataManager::sharedDirector()->getCurrentMapData();
    Grid* cell = GridManager::sharedDirector()->getGridAt(column, row);
    // A missing map or cell blocks the hero.
    if (map == nullptr || cell == nullptr)
        return true;
    const std::string key = cell->getKey();
    const int type = map->getGridType(key);
    if (type == TDMapData::kCellBlock || type == TDMapData::kCellBirth || type == TDMapData::kCellEnd)
        return true;
    auto it = warriorLocateGridMap.find(key);
    return it != warriorLocateGridMap.end() && presentHero(it->second);
}

std::vector<ASPoint> BattleScene::findMonsterRoad(Grid* from, Grid* freeGrid, Grid* closedGrid)
{
    std::vector<ASPoint> road;
    TDMapData* map = MapDataManager::sharedDirector()->getCurrentMapData();
    // An empty road means there was no start cell, no map, no end point or no path found, and
    // callers read an empty road as blocked.
    if (from == nullptr || map == nullptr || !map->hasEndPoint())
        return road;
    const ASPoint& end = map->getEndPoint();
    AStarPathFinder finder;
    finder.setBlockHandler(this, gridblock_selector(BattleScene::isMonsterMoveBlock));
    // The isWarriorBlock tests pass the hero's current cell as freeGrid and its target as
    // closedGrid, so the search judges the board as it would be after the move.
    if (freeGrid != nullptr)
        finder.addNotBlackGridKey(freeGrid->getKey());
    if (closedGrid != nullptr)
        finder.addBlackGridKey(closedGrid->getKey());
    if (finder.find(from->getColIndex(), from->getRowIndex(), end.x, end.y))
        finder.getPathList(road);
    return road;
}

bool BattleScene::isWarriorBlockMonsterBornRoad(Grid* from, Grid* to)
{
    TDMapData* map = MapDataManager::sharedDirector()->getCurrentMapData();
    // Without a map, every move counts as blocking.
    if (map == nullptr)
        return true;
    GridManager* grids = GridManager::sharedDirector();
    for (const ASPoint& birth : map->getStartPointList())
    {
        // One birth point without a road is enough to block. A birth point off the grid also gives
        // an empty road, and so it blocks every move.
        if (findMonsterRoad(grids->getGridAt(birth.x, birth.y), from, to).empty())
            return true;
    }
    return false;
}

bool BattleScene::isWarriorBlockMonsterRoad(Grid* from, Grid* to)
{
    TDMapData* map = MapDataManager::sharedDirector()->getCurrentMapData();
    const std::vector<unsigned long long> ids = MonsterManager::sharedDirector()->getMonsterIDList();
    for (unsigned long long id : ids)
    {
        // Monsters between cells or on the base are not checked, so they cannot block a move.
        Grid* cell = walkingMonsterCell(id, map);
        if (cell != nullptr && findMonsterRoad(cell, from, to).empty())
            return true;
    }
    return false;
}

void BattleScene::modifyStartPointRoadPath()
{
    TDMapData* map = MapDataManager::sharedDirector()->getCurrentMapData();
    if (map == nullptr)
        return;
    GridManager* grids = GridManager::sharedDirector();
    for (const ASPoint& birth : map->getStartPointList())
    {
        Grid* cell = grids->getGridAt(birth.x, birth.y);
        const std::vector<ASPoint> road = findMonsterRoad(cell, nullptr, nullptr);
        // Roads are stored by birth cell key, and a birth point with no road keeps its previous
        // road.
        if (!road.empty())
            map->modifyRoadPath(cell->getKey(), road);
    }
}

void BattleScene::modifyMonsterRoadPath()
{
    TDMapData* map = MapDataManager::sharedDirector()->getCurrentMapData();
    std::vector<ASPoint> last;
    const std::vector<unsigned long long> ids = MonsterManager::sharedDirector()->getMonsterIDList();
    for (unsigned long long id : ids)
    {
        Grid* cell = walkingMonsterCell(id, map);
        if (cell == nullptr)
            continue;
        std::vector<ASPoint> road = findMonsterRoad(cell, nullptr, nullptr);
        // The first walking monster with no road stops the loop, leaving it and every later
        // monster on their current moves.
        if (road.empty())
            break;
        Monster* monster = Monster::getMonsterByAttackTargetID(id);
        // The old move is stopped before the new road starts, and the last road handed out is kept
        // for the hint.
        monster->stopMove();
        monster->startMove(road);
        last.swap(road);
    }
    showMonsterMoveGridMark(last);
}

void BattleScene::showMonsterMoveGridMark(const std::vector<ASPoint>& road)
{
    // The road hint is drawn only on the stage last lost, and it replaces the previous hint.
    if (road.empty() || roadMarkNode == nullptr || fubenID != MainCharacter::instance()->lastLostFubenID)
        return;
    roadMarkNode->removeAllChildren();
    GridManager* grids = GridManager::sharedDirector();
    for (const ASPoint& point : road)
        playDituTishiDianEffect(grids->getGridPosition(point.x, point.y));
}

void BattleScene::playDituTishiDianEffect(CCPoint centre)
{
    if (roadMarkNode == nullptr)
        return;
    if (CCSprite* mark = CCSprite::create("sceneAssets/img_battle_roadpoint.rgba.jpg"))
    {
        mark->setPosition(centre);
        roadMarkNode->addChild(mark);
    }
}

BattleScene::GridMap BattleScene::getAllRoadGridMap()
{
    GridMap cells;
    const std::vector<unsigned long long> ids = MonsterManager::sharedDirector()->getMonsterIDList();
    for (unsigned long long id : ids)
    {
        // The result is a union keyed by cell key, so a cell found several times appears once. It
        // holds each monster's getMonsterNotMoveGridList cells, then the cells of every stored
        // road.
        if (Monster* monster = Monster::getMonsterByAttackTargetID(id))
        {
            for (Grid* cell : monster->getMonsterNotMoveGridList())
            {
                if (cell != nullptr)
                    cells[cell->getKey()] = cell;
            }
        }
    }
    TDMapData* map = MapDataManager::sharedDirector()->getCurrentMapData();
    if (map == nullptr)
        return cells;
    GridManager* grids = GridManager::sharedDirector();
    for (const auto& road : map->getAllRoadPath())
    {
        // Null road entries are skipped.
        if (road.second == nullptr)
            continue;
        for (const ASPoint& point : road.second->getList())
        {
            if (Grid* cell = grids->getGridAt(point.x, point.y))
                cells[cell->getKey()] = cell;
        }
    }
    return cells;
}

BattleScene::GridMap BattleScene::getAllWarriorGridMap()
{
    GridMap cells;
    for (unsigned long long id : WarriorManager::sharedDirector()->getWarriorIDList())
    {
        Warrior* hero = Warrior::getWarriorByAttackTargetID(id);
        // Heroes without a cell are left out.
        if (Grid* cell = hero != nullptr ? hero->getCurrentGrid() : nullptr)
            cells[cell->getKey()] = cell;
    }
    return cells;
}

BattleScene::GridMap BattleScene::getAllObstaclesGridMap()
{
    GridMap cells;
    TDMapData* map = MapDataManager::sharedDirector()->getCurrentMapData();
    if (map == nullptr)
        return cells;
    for (const auto& entry : map->getGridTypeMap())
    {
        // Only wall cells are collected, each looked up by its key.
        if (entry.second != TDMapData::kCellBlock)
            continue;
        if (Grid* cell = GridManager::sharedDirector()->getGridByKey(entry.first))
            cells[cell->getKey()] = cell;
    }
    return cells;
}
