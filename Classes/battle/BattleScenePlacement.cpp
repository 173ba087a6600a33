// The battle scene's hero placement: the first placement on the stand cells,
// dragging before the start, moves during the battle with their move steps,
// the paid automatic placement and the boss camera.
#include "BattleScene.h"
#include "BattleCmd.h"
#include "BattleModule.h"
#include "BattleUI.h"
#include "Cards.h"
#include "GlobalFunc.h"
#include "Grid.h"
#include "GridManager.h"
#include "GuideManager.h"
#include "INS_AnimationAssets.h"
#include "INS_CompositeAnimation.h"
#include "INS_TableView.h"
#include "INS_Timer.h"
#include "INS_TimerManager.h"
#include "MainCharacter.h"
#include "MapDataManager.h"
#include "Monster.h"
#include "SceneObject.h"
#include "SceneSpriteManager.h"
#include "ScrollMessageManager.h"
#include "Table_Manager.h"
#include "ToolsFun.h"
#include "UIComponentPara.h"
#include "UIManager.h"
#include "Warrior.h"
#include "WarriorManager.h"

#include <algorithm>
#include <cstring>

// Places the player's heroes on the grid and moves them, with warriorLocateGridMap (cell key to
// hero ID) as the record that the placement, the touch handlers and the road tests all read.
// Before the fight, touches go through prepareEditMoveWarrior and editMoveWarrior, which drag a
// ghost animation and swap heroes between stand cells. During the fight, prepareMoveWarrior
// selects a hero and marks the cells it can reach, and moveWarrior walks it by A* and spends a
// move step. A battle timer refills move steps, a paid confirmation relocates the heroes onto the
// stage's automatic cells, and changeCamera zooms onto a boss and back.
USING_NS_CC;
using zuz1000::INS_Timer;

namespace
{
const int kTutorialStage = 9999;
const int kReminderCannotMove = 132;
const int kReminderNoMoveStep = 134;
const int kReminderBlocksRoad = 135;
const int kReminderAutoChosen = 136;
// Upper bound for moveSteps, applied when the refill timer adds a step.
const int kMaxMoveSteps = 99;

bool contains(const std::vector<Grid*>& cells, const Grid* cell)
{
    return cell != nullptr && std::find(cells.begin(), cells.end(), cell) != cells.end();
}

CCPoint cellCentre(const Grid* cell)
{
    return GridManager::sharedDirector()->getGridPosition(cell->getColIndex(), cell->getRowIndex());
}

// One image on the centre of each cell, on node.
void markCells(CCNode* node, const std::vector<Grid*>& cells, const char* image)
{
    // Null entries are skipped and a failed sprite load leaves that cell unmarked, so the node can
    // hold fewer marks than the list has cells.
    for (Grid* cell : cells)
    {
        if (cell == nullptr)
            continue;
        if (CCSprite* mark = CCSprite::create(image))
        {
            mark->setPosition(cellCentre(cell));
            node->addChild(mark);
        }
    }
}
}

// ---- first placement ----

void BattleScene::addWarrior()
{
    // Hero-against-hero battles fill both sides, taking the enemy from the server when
    // BattleKind::hasServerOpponent says so; every other battle kind places only the player's
    // lineup.
    if (BattleKind::isHeroAgainstHero(battleType))
    {
        addPKMyBattleWarrior();
        if (BattleKind::hasServerOpponent(battleType))
            addPVPPKEnemyBattleWarrior();
        else
            addPVEPKEnemyBattleWarrior();
        return;
    }
    addTDBattleWarrior();
}

void BattleScene::addTDBattleWarrior()
{
    std::vector<Grid*> cells = getWarriorEditGridList();
    if (cells.empty())
        return;
    // Sorting fixes which cell each lineup slot gets: lineup[i] goes to the i-th sorted cell, so
    // with 5 cells and 3 cards only the first 3 cells are used.
    GridManager::sortGridList(cells);
    const std::vector<HeroCard*> lineup = MainCharacter::instance()->getBattleCardsData();
    const bool circles = isShowQualityCircle(static_cast<int>(cells.size()));
    for (size_t i = 0; i < cells.size() && i < lineup.size(); ++i)
    {
        // A null cell ends the placement, and the rest of the lineup stays unplaced.
        if (cells[i] == nullptr)
            break;
        Warrior* hero = WarriorManager::sharedDirector()->createWarrior(lineup[i], battleType, CarmpType_Player, circles);
        // A hero that fails to be created leaves its paired cell empty, and the next hero still
        // takes the next cell.
        if (hero == nullptr)
            continue;
        // The cell is recorded by key before the hero is located, since the block tests and move
        // lists read this map rather than the hero's position.
        warriorLocateGridMap[cells[i]->getKey()] = hero->getAttackTargetID();
        SceneSpriteManager::sharedDirector()->addSceneObject(hero);
        hero->startAttack();
        hero->locateToGrid(cells[i]);
    }
}

// Circles stay on unless at least 4 of the heroes that actually get a cell have a quality-5 table
// row; with fewer than 4 heroes or fewer than 4 cells they are always shown. Example: 6 cards and
// 5 cells, where four of the first five are quality 5, gives best = 4 and returns false.
bool BattleScene::isShowQualityCircle(int cells)
{
    const std::vector<HeroCard*> lineup = MainCharacter::instance()->getBattleCardsData();
    if (lineup.size() < 4 || cells < 4)
        return true;
    const size_t n = std::min(lineup.size(), static_cast<size_t>(cells));
    int best = 0;
    for (size_t i = 0; i < n; ++i)
    {
        // Null cards and cards without a table row do not count.
        if (lineup[i] == nullptr)
            continue;
        Table_heroInfo* row = Table_Manager::sharedDirector()->getTable_heroInfo(static_cast<int>(lineup[i]->info.dwbaseid()));
        if (row != nullptr && row->quality == 5)
            ++best;
    }
    return best < 4;
}

std::vector<Grid*> BattleScene::getWarriorEditGridList()
{
    // Hero-against-hero battles use the map's PK cells, and after an automatic placement the
    // stage's auto cells replace the normal stand cells. A missing map gives an empty list, which
    // makes the callers do nothing.
    TDMapData* map = MapDataManager::sharedDirector()->getCurrentMapData();
    if (BattleKind::isHeroAgainstHero(battleType))
        return map != nullptr ? map->getPKMyHeroGridList() : std::vector<Grid*>();
    if (isAutoBattle)
        return autoBattleGridList;
    return map != nullptr ? map->getWarriorGridList() : std::vector<Grid*>();
}

void BattleScene::showWarriorDefaultStandGrid()
{
    const std::vector<Grid*> cells = getWarriorEditGridList();
    if (cells.empty())
        return;
    // An existing node is only shown again and its marks are not rebuilt, so a caller that changes
    // the cell list must remove the node first, as confirmShowAutoBattleGrid does.
    if (standGridMarkNode != nullptr)
    {
        standGridMarkNode->setVisible(true);
        return;
    }
    standGridMarkNode = CCNode::create();
    SceneSpriteManager::sharedDirector()->addUnderObject(standGridMarkNode);
    markCells(standGridMarkNode, cells, "sceneAssets/img_move.rgba.jpg");
}

// ---- touches ----

Grid* BattleScene::getTouchGrid(CCPoint location)
{
    // The screen location is converted to map coordinates before the grid lookup.
    const CCPoint p = sceneToMap(location);
    return GridManager::sharedDirector()->getGrid(p.x, p.y);
}

bool BattleScene::onTouchBeganBattleScene(CCPoint location)
{
    // A reward pickup and the start of a drag can both happen on the same touch, and the handler
    // always claims the touch.
    if (isIncludedBySprite(location))
        pickupReward(0);
    if (battleState == kStateEditing)
        prepareEditMoveWarrior(getTouchGrid(location));
    return true;
}

bool BattleScene::onTouchMoveBattleScene(CCPoint location)
{
    if (battleState == kStateEditing && editWarriorAnim != nullptr)
    {
        // Only the ghost animation follows the finger; the hero and the cell map stay unchanged
        // until the touch ends.
        editWarriorAnim->locatePosition(sceneToMap(location));
    }
    return true;
}

bool BattleScene::onTouchEndBattleScene(CCPoint location)
{
    Grid* cell = getTouchGrid(location);
    if (battleState == kStateEditing)
    {
        editMoveWarrior(cell);
        return true;
    }
    if (battleState != kStateFighting)
        return true;
    const unsigned long long touched = WarriorManager::sharedDirector()->findWarriorIDByGrid(cell);
    const bool hasTouched = Warrior::getWarriorByAttackTargetID(touched) != nullptr;
    const bool hasSelected = Warrior::getWarriorByAttackTargetID(selectWarriorID) != nullptr;
    // Three cases while fighting. Touching another present hero while one is selected switches the
    // selection, clearing selectWarriorID first so prepareMoveWarrior does not read the touch as a
    // deselect. With nothing selected, the touch tries to select. Otherwise the touched cell,
    // empty or not, becomes the move target.
    if (hasTouched && hasSelected && touched != selectWarriorID)
    {
        selectWarriorID = 0;
        prepareMoveWarrior(cell);
    }
    else if (!hasSelected)
    {
        prepareMoveWarrior(cell);
    }
    else
    {
        moveWarrior(cell);
    }
    return true;
}

// ---- dragging before the start ----

void BattleScene::prepareEditMoveWarrior(Grid* grid)
{
    // Only a present player hero starts a drag, and touching the hero already being dragged
    // changes nothing; the dimmed alpha marks the original while the ghost moves.
    const unsigned long long id = WarriorManager::sharedDirector()->findWarriorIDByGrid(grid);
    Warrior* hero = Warrior::getWarriorByAttackTargetID(id);
    if (hero == nullptr || hero->getCarmpType() != CarmpType_Player || id == editWarriorID)
        return;
    editWarriorID = id;
    if (hero->getObjectAnimation() != nullptr)
        hero->getObjectAnimation()->setAlpha(0.6f);
    addEditMoveWarriorAnim(hero);
}

void BattleScene::addEditMoveWarriorAnim(Warrior* hero)
{
    // Any earlier ghost is removed first, so at most one is on screen.
    if (editWarriorAnim != nullptr)
    {
        editWarriorAnim->removeFromParent();
        editWarriorAnim = nullptr;
    }
    if (hero == nullptr)
        return;
    // The ghost uses the hero's stand_b animation. If those assets are missing, no ghost is made
    // and the drop still works from editWarriorID alone.
    zuz1000::INS_AnimationAssets* assets =
        zuz1000::INS_AnimationAssetsCache::sharedDirector()->getAnimationAssets("warriors", hero->getAssetsName(), "stand_b");
    if (assets == nullptr)
        return;
    editWarriorAnim = SceneAnimation::createWithAnimationAssets(assets);
    SceneSpriteManager::sharedDirector()->addAboveObject(editWarriorAnim);
    // The ghost starts on the centre of the hero's cell; a hero without a cell leaves it at its
    // default position until the first move touch.
    if (Grid* cell = hero->getCurrentGrid())
        editWarriorAnim->locatePosition(cellCentre(cell));
    editWarriorAnim->play(0);
}

void BattleScene::editMoveWarrior(Grid* grid)
{
    // The ghost is removed and editWarriorID is cleared before any check, so every touch end
    // finishes the drag, even a rejected one.
    if (editWarriorAnim != nullptr)
    {
        editWarriorAnim->removeFromParent();
        editWarriorAnim = nullptr;
    }
    Warrior* hero = Warrior::getWarriorByAttackTargetID(editWarriorID);
    const unsigned long long heroID = editWarriorID;
    editWarriorID = 0;
    if (hero == nullptr || hero->getCarmpType() != CarmpType_Player)
        return;
    if (hero->getObjectAnimation() != nullptr)
        hero->getObjectAnimation()->setAlpha(1.0f);
    Grid* from = hero->getCurrentGrid();
    // A drop is kept only on a different cell from the edit list; otherwise the hero stays where
    // it was, with its alpha restored.
    if (grid == nullptr || grid == from || !contains(getWarriorEditGridList(), grid))
        return;
    // The occupant is taken before the hero is located on the cell, and is afterwards moved to the
    // hero's old cell. Dropping A on B's cell therefore swaps them, and the map entries follow.
    Warrior* other = Warrior::getWarriorByAttackTargetID(WarriorManager::sharedDirector()->findWarriorIDByGrid(grid));
    modifyWarriorLocateGridMap(heroID, from, grid);
    hero->locateToGrid(grid);
    if (other != nullptr && other != hero && from != nullptr)
    {
        warriorLocateGridMap[from->getKey()] = other->getAttackTargetID();
        other->locateToGrid(from);
    }
}

void BattleScene::editBattle()
{
    // The UI is switched to the editing view before the state changes, and the stand-cell marks
    // come back each time editing begins.
    if (battleUI != nullptr)
        battleUI->showBattleEdit();
    battleState = kStateEditing;
    showWarriorDefaultStandGrid();
    if (battleUI != nullptr)
        battleUI->removeBattleStarEffect();
}

// ---- moves during the battle ----

namespace
{
// Takes the pointer by reference so the member itself is nulled; showWarriorAttackRange relies on
// a null member before it draws a new range.
void removeNode(CCSprite*& sprite)
{
    if (sprite != nullptr)
    {
        sprite->removeFromParent();
        sprite = nullptr;
    }
}
}

void BattleScene::prepareMoveWarrior(Grid* grid)
{
    // Moves during the fight exist only in battles that are not hero against hero.
    if (battleState != kStateFighting || BattleKind::isHeroAgainstHero(battleType))
        return;
    // Every touch first clears the head cooldown, the old move marks and the attack range, so only
    // the latest selection is shown.
    if (battleUI != nullptr)
        battleUI->hideWarriorHeadCD();
    if (moveGridMarkNode != nullptr)
        moveGridMarkNode->removeAllChildren();
    removeNode(attackRangeSprite);
    const unsigned long long touched = WarriorManager::sharedDirector()->findWarriorIDByGrid(grid);
    Warrior* hero = Warrior::getWarriorByAttackTargetID(touched);
    // IDs of heroes that are no longer present count as 0. When the touched and selected IDs then
    // match, the touch either hit the selected hero again or hit nothing with nothing selected,
    // and both cases just clear the selection.
    const unsigned long long heroID = hero != nullptr ? touched : 0;
    const unsigned long long selected = Warrior::getWarriorByAttackTargetID(selectWarriorID) != nullptr ? selectWarriorID : 0;
    if (heroID == selected)
    {
        selectWarriorID = 0;
        return;
    }
    // A walking hero cannot be picked again until it arrives.
    if (hero == nullptr || hero->isMoving())
        return;
    // The order of these checks decides the feedback. A hero that cannot move gets a reminder and
    // its range. A disabled move mode shows only the range. Running out of steps shows the range,
    // a reminder and the step cooldown over the hero, and leaves nothing selected.
    if (!hero->canMove())
    {
        ScrollMessageManager::sharedDirector()->showReminder(kReminderCannotMove);
        showWarriorAttackRange(heroID);
        return;
    }
    if (!canMoveWarrior)
    {
        showWarriorAttackRange(heroID);
        return;
    }
    if (moveSteps < 1)
    {
        showWarriorAttackRange(heroID);
        ScrollMessageManager::sharedDirector()->showReminder(kReminderNoMoveStep);
        if (battleUI != nullptr)
            battleUI->showWarriorHeadCD(hero->getCenterPoint(true));
        selectWarriorID = 0;
        return;
    }
    // The hero is selected only after every check passes, and its free and blocked cells are
    // computed now, so they reflect the roads at the moment of selection.
    selectWarriorID = heroID;
    getWarriorMoveGridList(heroID);
    showWarriorMoveGridMark();
    // In the tutorial stage, this flag later lets onWarriorMoveEnd resume the held timers.
    if (fubenID == kTutorialStage)
        firstBattleWarriorTouched = true;
    GuideManager::instance()->triggerBattleHeroTouch(fubenID);
}

void BattleScene::showWarriorAttackRange(unsigned long long warriorID)
{
    Warrior* hero = Warrior::getWarriorByAttackTargetID(warriorID);
    // Only one range image exists at a time; removeNode must clear it before another hero's range
    // can be drawn.
    if (hero == nullptr || attackRangeSprite != nullptr)
        return;
    CCSprite* range = CCSprite::create("sceneAssets/img_attackrange.rgba.jpg");
    if (range == nullptr)
        return;
    attackRangeSprite = range;
    SceneSpriteManager::sharedDirector()->addUnderObject(range);
    range->setPosition(hero->getGravityPoint(true));
    const CCSize size = range->getContentSize();
    // The image is scaled so its width and its height both equal twice the attack range: a range
    // of 150 on a 100-pixel-wide image gives a scale of 3. Zero-sized images are left unscaled to
    // avoid dividing by zero.
    const float diameter = 2.0f * static_cast<float>(hero->getAttackRange());
    if (size.width > 0.0f)
        range->setScaleX(diameter / size.width);
    if (size.height > 0.0f)
        range->setScaleY(diameter / size.height);
}

void BattleScene::getWarriorMoveGridList(unsigned long long warriorID)
{
    // Both lists are rebuilt from scratch. With no hero or no cell they stay empty, which later
    // makes moveWarrior ignore every target.
    warriorMoveGridList.clear();
    warriorBlockGridList.clear();
    Warrior* hero = Warrior::getWarriorByAttackTargetID(warriorID);
    Grid* from = hero != nullptr ? hero->getCurrentGrid() : nullptr;
    if (from == nullptr)
        return;
    // Cells within the move area are kept only if they connect to the hero's cell through other
    // such cells, so a cell that is near in distance but lies behind a wall is dropped.
    const std::vector<Grid*> reachable = findCanAccessGridList(from, getInWarriorMoveStepGridList(warriorID));
    for (Grid* cell : reachable)
    {
        // Cells recorded for a present hero are skipped; an entry for a hero that is gone does not
        // block.
        auto it = warriorLocateGridMap.find(cell->getKey());
        if (it != warriorLocateGridMap.end() && Warrior::getWarriorByAttackTargetID(it->second) != nullptr)
            continue;
        // Each remaining cell is tried as the hero's destination in the road search. If any birth
        // point or walking monster would lose its road to the base, the cell is drawn as blocked
        // instead of offered.
        if (isWarriorBlockMonsterBornRoad(from, cell) || isWarriorBlockMonsterRoad(from, cell))
            warriorBlockGridList.push_back(cell);
        else
            warriorMoveGridList.push_back(cell);
    }
}

std::vector<Grid*> BattleScene::getInWarriorMoveStepGridList(unsigned long long warriorID)
{
    std::vector<Grid*> cells;
    Warrior* hero = Warrior::getWarriorByAttackTargetID(warriorID);
    Grid* from = hero != nullptr ? hero->getCurrentGrid() : nullptr;
    TDMapData* map = MapDataManager::sharedDirector()->getCurrentMapData();
    if (from == nullptr || map == nullptr)
        return cells;
    // Distance is the column difference plus the row difference. From (3, 4) with a move area of
    // 2, the cell (5, 4) at distance 2 is kept and (5, 5) at distance 3 is not. The differences
    // are taken in long long.
    const long long area = hero->getMoveArea();
    WarriorManager* heroes = WarriorManager::sharedDirector();
    for (Grid* cell : GridManager::sharedDirector()->getGridList())
    {
        if (cell == nullptr)
            continue;
        const long long distance = std::llabs(static_cast<long long>(cell->getColIndex()) - from->getColIndex()) +
                                   std::llabs(static_cast<long long>(cell->getRowIndex()) - from->getRowIndex());
        if (distance > area)
            continue;
        const int type = map->getGridType(cell->getKey());
        // Heroes never stand on walls, birth cells or the base cell, which are the same cells that
        // isWarriorMoveBlock refuses.
        if (type == TDMapData::kCellBlock || type == TDMapData::kCellBirth || type == TDMapData::kCellEnd)
            continue;
        if (Warrior::getWarriorByAttackTargetID(heroes->findWarriorIDByGrid(cell)) != nullptr)
            continue;
        cells.push_back(cell);
    }
    return cells;
}

std::vector<Grid*> BattleScene::findCanAccessGridList(Grid* from, const std::vector<Grid*>& candidates)
{
    // The start cell is added so the flood can begin on it even if it was filtered out as
    // occupied. It is then removed from the result, so the hero's own cell is never offered.
    std::vector<Grid*> pool = candidates;
    pool.push_back(from);
    std::vector<Grid*> out;
    checkRoadGrid(from, pool, out);
    out.erase(std::remove(out.begin(), out.end(), from), out.end());
    return out;
}

void BattleScene::checkRoadGrid(Grid* grid, std::vector<Grid*>& pool, std::vector<Grid*>& out)
{
    // The flood visits cells in the order of a depth-first walk into (c, r - 1),
    // (c, r + 1), (c - 1, r), (c + 1, r); kept on a stack of its own, since a
    // large move area would recurse very deep.
    GridManager* grids = GridManager::sharedDirector();
    std::vector<Grid*> stack(1, grid);
    while (!stack.empty())
    {
        Grid* cell = stack.back();
        stack.pop_back();
        // A cell leaves the pool when visited, which both marks it as visited and confines the
        // flood to the candidates; null neighbours beyond the map edge are skipped here.
        auto it = cell != nullptr ? std::find(pool.begin(), pool.end(), cell) : pool.end();
        if (it == pool.end())
            continue;
        pool.erase(it);
        out.push_back(cell);
        const int c = cell->getColIndex(), r = cell->getRowIndex();
        stack.push_back(grids->getGridAt(c + 1, r));
        stack.push_back(grids->getGridAt(c - 1, r));
        stack.push_back(grids->getGridAt(c, r + 1));
        stack.push_back(grids->getGridAt(c, r - 1));
    }
}

void BattleScene::showWarriorMoveGridMark()
{
    // Blocked cells are drawn only when at least one free cell exists, and nothing is drawn
    // without the node.
    if (warriorMoveGridList.empty() || moveGridMarkNode == nullptr)
        return;
    moveGridMarkNode->removeAllChildren();
    markCells(moveGridMarkNode, warriorMoveGridList, "sceneAssets/img_move.rgba.jpg");
    markCells(moveGridMarkNode, warriorBlockGridList, "sceneAssets/img_move2.rgba.jpg");
}

void BattleScene::moveWarrior(Grid* grid)
{
    if (battleState != kStateFighting || BattleKind::isHeroAgainstHero(battleType) || grid == nullptr)
        return;
    Warrior* hero = Warrior::getWarriorByAttackTargetID(selectWarriorID);
    if (hero == nullptr || hero->isMoving() || hero->getCurrentGrid() == grid)
        return;
    // A free cell starts the walk, a blocked one only explains why it is refused, and any other
    // cell does nothing. The selection and marks are cleared in all three cases, so the next touch
    // starts fresh.
    if (contains(warriorMoveGridList, grid))
        startMoveWarrior(grid);
    else if (contains(warriorBlockGridList, grid))
        ScrollMessageManager::sharedDirector()->showReminder(kReminderBlocksRoad);
    selectWarriorID = 0;
    if (moveGridMarkNode != nullptr)
        moveGridMarkNode->removeAllChildren();
    removeNode(attackRangeSprite);
}

void BattleScene::startMoveWarrior(Grid* grid)
{
    // The checks are repeated because monsters have walked since the lists were built, so the road
    // test runs again against the current monster positions.
    if (battleState == kStateStopped || moveSteps < 1)
        return;
    Warrior* hero = Warrior::getWarriorByAttackTargetID(selectWarriorID);
    if (hero == nullptr || !hero->canMove() || hero->isMoving())
        return;
    Grid* from = hero->getCurrentGrid();
    if (from == nullptr || from == grid || !contains(warriorMoveGridList, grid) || isWarriorBlockMonsterRoad(from, grid))
        return;
    // The hero's own path uses isWarriorMoveBlock, so it routes around walls, birth cells, the
    // base and other heroes. If no path is found, no step is spent.
    AStarPathFinder finder;
    finder.setBlockHandler(this, gridblock_selector(BattleScene::isWarriorMoveBlock));
    finder.find(from->getColIndex(), from->getRowIndex(), grid->getColIndex(), grid->getRowIndex());
    std::vector<ASPoint> path;
    finder.getPathList(path);
    if (path.empty())
        return;
    // The map is updated before the walk begins, so during the walk the destination already blocks
    // monsters and other heroes, and the old cell is free.
    modifyWarriorLocateGridMap(hero->getAttackTargetID(), from, grid);
    hero->setOnWarriorMoveEnd(this, warrior_selector(BattleScene::onWarriorMoveEnd));
    // The tutorial's taught move is made while the battle is held, and its end
    // lets the battle go on: it cannot walk on the held battle timers.
    const bool held = fubenID == kTutorialStage && zuz1000::INS_TimerManager::isTimerPause(INS_Timer::kTypeBattle);
    hero->startMove(path, !held);
    // One step is spent for each started move, and the timer refills the steps.
    --moveSteps;
    if (battleUI != nullptr)
        battleUI->updateMoveStep(moveSteps);
}

void BattleScene::modifyWarriorLocateGridMap(unsigned long long warriorID, Grid* from, Grid* to)
{
    // Entries are kept by cell key: the old cell's entry is erased whichever hero it names, and
    // the new cell's entry is overwritten.
    if (from != nullptr)
        warriorLocateGridMap.erase(from->getKey());
    if (to != nullptr)
        warriorLocateGridMap[to->getKey()] = warriorID;
}

void BattleScene::onWarriorMoveEnd(unsigned long long)
{
    // After each arrival, the stored birth roads are recomputed and every walking monster is
    // rerouted around the hero's new position.
    modifyStartPointRoadPath();
    modifyMonsterRoadPath();
    if (fubenID == kTutorialStage && firstBattleWarriorTouched)
    {
        resumeBattleTimers();
    }
}

// ---- move steps ----

void BattleScene::startMoveStepAddTimer()
{
    // Only one refill timer runs; repeated calls keep the existing one.
    if (INS_Timer::checkTimer(moveStepAddTimerID))
        return;
    INS_Timer* timer = INS_Timer::createBattleTimer(1, 0);
    timer->setOnTimerHandle(this, timer_selector(BattleScene::onMoveStepAdd));
    moveStepAddTimerID = timer->getTimerID();
    timer->start();
}

void BattleScene::onMoveStepAdd(unsigned long long)
{
    // Steps refill by counting ticks. With an interval of 10, the tenth tick adds a step and
    // resets the count, and in between the bar shows frame / interval, so 4 of 10 gives 40
    // percent. With an interval of 0 or below, every tick adds a step and no percentage is
    // reported.
    ++moveStepAddFrame;
    if (moveStepAddFrame >= moveStepAddInterval)
    {
        moveStepAddFrame = 0;
        // The count is capped at kMaxMoveSteps, and the head cooldown is hidden because a step is
        // available again.
        moveSteps = std::min(moveSteps + 1, kMaxMoveSteps);
        if (battleUI != nullptr)
        {
            battleUI->updateMoveStep(moveSteps);
            battleUI->hideWarriorHeadCD();
        }
    }
    if (battleUI != nullptr && moveStepAddInterval > 0)
    {
        const float percent = static_cast<float>(moveStepAddFrame) / static_cast<float>(moveStepAddInterval) * 100.0f;
        battleUI->updateMoveStepAddCD(percent);
        battleUI->updateWarriorHeadCD(percent);
    }
}

void BattleScene::removeMoveStepAddTimer()
{
    INS_Timer::removeTimerByID(moveStepAddTimerID);
    // Zeroing the ID lets startMoveStepAddTimer create a new timer later.
    moveStepAddTimerID = 0;
}

// ---- automatic placement ----

void BattleScene::initAutoBattleGridList()
{
    autoBattleGridList.clear();
    Table_questMapConfig* stage = Table_Manager::sharedDirector()->getTable_questMapConfig(fubenID);
    if (stage == nullptr || stage->autoBattleGrids.empty())
        return;
    GridManager* grids = GridManager::sharedDirector();
    std::vector<std::string> keys;
    // The stage's cell list is a key string separated by ':'. Keys that do not name a cell after
    // transformGridType are dropped, and the list order is the order in which heroes are placed.
    splitStr(stage->autoBattleGrids, ":", keys);
    // Each key is a copy, so transformGridType works on it without changing the keys vector.
    for (std::string key : keys)
    {
        transformGridType(key, grids->getRowNum());
        if (Grid* cell = grids->getGridByKey(key))
            autoBattleGridList.push_back(cell);
    }
}

void BattleScene::autoBattle()
{
    // A second request only shows a reminder; the confirmation dialog is not shown again.
    if (isAutoBattle)
    {
        ScrollMessageManager::sharedDirector()->showReminder(kReminderAutoChosen);
        return;
    }
    UIComponentPara* para = new UIComponentPara();
    para->setIntParam(13);
    UIManager::sharedDirector()->showAlert("ui_choisebox", 1000, para);
}

void BattleScene::confirmShowAutoBattleGrid(CCObject*)
{
    // Once, and only before the fight: a repeated confirmation must not
    // charge the placement again.
    if (isAutoBattle || (battleState != kStateWaiting && battleState != kStateEditing))
        return;
    // isAutoBattle is set first because getWarriorEditGridList then returns the auto cells, both
    // for the marks and for later drags.
    isAutoBattle = true;
    showAutoBattleGrid();
    moveWarriorToAutoBattleGrid();
    // The old stand-cell node is removed so that showWarriorDefaultStandGrid rebuilds its marks on
    // the auto cells instead of showing the normal ones again.
    if (standGridMarkNode != nullptr)
    {
        standGridMarkNode->removeFromParent();
        standGridMarkNode = nullptr;
    }
    showWarriorDefaultStandGrid();
    // The cost is sent and editing is entered only after the heroes are already on their new
    // cells.
    sendAutoBattleCost();
    editBattle();
}

void BattleScene::showAutoBattleGrid()
{
    // Created once and left empty here; this only ensures the node exists.
    if (autoBattleGridNode != nullptr)
        return;
    autoBattleGridNode = CCNode::create();
    SceneSpriteManager::sharedDirector()->addUnderObject(autoBattleGridNode);
}

void BattleScene::moveWarriorToAutoBattleGrid()
{
    // The whole cell map is rebuilt, and present heroes take the auto cells in the manager's
    // order. The loop stops when the cells run out, so with 5 heroes and 3 cells only the first 3
    // present heroes are moved and recorded.
    warriorLocateGridMap.clear();
    size_t next = 0;
    for (unsigned long long id : WarriorManager::sharedDirector()->getWarriorIDList())
    {
        if (next >= autoBattleGridList.size())
            break;
        Warrior* hero = Warrior::getWarriorByAttackTargetID(id);
        if (hero == nullptr)
            continue;
        Grid* cell = autoBattleGridList[next++];
        warriorLocateGridMap[cell->getKey()] = id;
        hero->locateToGrid(cell);
    }
}

std::vector<unsigned char> BattleScene::packAutoBattleCost()
{
    Cmd::stCommRemoveGold cmd;
    // The command is zeroed first, so every field not set below, and any padding, is sent as zero
    // bytes; the whole struct is then copied byte for byte.
    std::memset(&cmd, 0, sizeof cmd);
    cmd.cmdid = Cmd::stCommRemoveGold::cmd_id;
    cmd.kind = 2;
    cmd.flag = 1;
    cmd.gold = 10;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&cmd);
    return std::vector<unsigned char>(bytes, bytes + sizeof cmd);
}

void BattleScene::sendAutoBattleCost()
{
    const std::vector<unsigned char> bytes = packAutoBattleCost();
    // The byte count comes from the packed vector, which is sizeof the command.
    sendCommand(bytes.data(), static_cast<int>(bytes.size()));
}

// ---- boss camera ----

void BattleScene::changeCamera(CCObject* data)
{
    // Only camerParameter data with a present monster is handled.
    camerParameter* parameter = dynamic_cast<camerParameter*>(data);
    if (parameter == nullptr)
        return;
    Monster* monster = Monster::getMonsterByAttackTargetID(parameter->monsterID);
    if (monster == nullptr)
        return;
    bossEffectPoint = monster->getCenterPoint(true);
    const float duration = parameter->duration;
    // A scale other than 1 zooms in on the boss: the battle is paused, the scene moves and scales
    // together over duration, and then speed is restored and the boss effect added. A scale of
    // exactly 1 plays the zoom-out, and a scale of 0 or below does nothing.
    if (parameter->scale > 0.0f && parameter->scale != 1.0f)
    {
        setBattlePauseStatus(true);
        runAction(CCSequence::create(
            CCSpawn::create(CCMoveTo::create(duration, getMoveToPosition(parameter->scale)),
                            CCScaleTo::create(duration, parameter->scale), nullptr),
            CCCallFunc::create(this, callfunc_selector(BattleScene::onCameraRestoreSpeed)),
            CCCallFunc::create(this, callfunc_selector(BattleScene::addBossBaoBeiJiBaiEffect)), nullptr));
    }
    else if (parameter->scale == 1.0f)
    {
        if (battleState == kStateStopped)
            stopBattle();
        // The boss is finished by the sequence, not inside its own hit.
        cameraBossIDs.push_back(parameter->monsterID);
        // The sequence slows the battle, waits 0.5 s, finishes the boss with the stored ID, waits
        // duration, eases back to the origin at scale 1 over duration, and restores the speed 2 s
        // later.
        runAction(CCSequence::create(
            CCCallFunc::create(this, callfunc_selector(BattleScene::onCameraLowSpeed)), CCDelayTime::create(0.5f),
            CCCallFuncND::create(this, callfuncND_selector(BattleScene::onCameraBossDeath), &cameraBossIDs.back()),
            CCDelayTime::create(duration),
            CCSpawn::create(CCMoveTo::create(duration, CCPointZero), CCScaleTo::create(duration, 1.0f), nullptr),
            CCDelayTime::create(2.0f), CCCallFunc::create(this, callfunc_selector(BattleScene::onCameraRestoreSpeed)),
            nullptr));
    }
}

void BattleScene::onCameraLowSpeed()
{
    lowBattleSpeed();
}

void BattleScene::onCameraRestoreSpeed()
{
    reStoreBattleSpeed();
}

void BattleScene::onCameraBossDeath(CCNode* node, void* monsterID)
{
    // The delayed boss death is skipped once the battle has stopped.
    if (battleState == kStateStopped)
        return;
    onBossMonsterDead(node, monsterID);
}

CCPoint BattleScene::getMoveToPosition(float scale)
{
    // Scales below 1 keep the scene at the origin.
    if (scale < 1.0f)
        return CCPointZero;
    const CCSize size = getContentSize();
    const float w = size.width, h = size.height;
    const float W = w * scale, H = h * scale;
    const CCPoint p(bossEffectPoint.x * scale, bossEffectPoint.y * scale);
    // On each axis, the scaled boss point is brought to the middle of the view, clamped so that no
    // gap shows at either edge. With width 960, scale 2 and boss x 600, the offset is 1200 - 480 =
    // 720, which is within 1920 - 960 = 960, so the scene moves to -720. A boss near the left edge
    // gives a negative offset, and the scene stays at 0.
    auto axis = [](float centre, float view, float scaled) {
        float x = centre - view / 2.0f;
        if (x <= 0.0f)
            return 0.0f;
        x = std::min(x, scaled - view);
        return -x;
    };
    return CCPoint(axis(p.x, w, W), axis(p.y, h, H));
}
