/*
 * Drives a position along a path of cells one tick at a time and reports it to an owner through
 * member-function callbacks. A static registry of live drivers, keyed by ids that start at 1, lets
 * the code check after each callback whether the driver still exists. startMove picks the first
 * segment and starts a per-driver timer; each tick moveToGrid takes the next cell from the back of
 * the reversed path and steps toward its centre. reachTarget snaps onto the centre and fires the
 * move callback, then the end callback on the last cell.
 */
#include "MoveDriver.h"
#include "Grid.h"
#include "GridManager.h"
#include "INS_Timer.h"
#include "ToolsFun.h"

#include <algorithm>
#include <cmath>

// Pre-incremented in the constructor, so the first driver gets 1 and an id of 0 is never live.
unsigned long long MoveDriver::s_driverID = 0;
// Every constructed driver until its destructor runs; lookups scan it by id.
std::vector<MoveDriver*> MoveDriver::s_driverList;

namespace
{
// One tick's step along an axis, cut so the walked distance never passes the extent.
float clampedStep(float step, float extent, float& travelled)
{
    if (travelled + step > extent)
    {
        // Assigning the extent exactly, rather than adding, lets moveToGrid detect arrival with
        // ==; e.g. extent 10, travelled 8, step 3 returns 2.
        step = extent - travelled;
        travelled = extent;
    }
    else
    {
        travelled += step;
    }
    return step;
}
}

MoveDriver::MoveDriver(cocos2d::CCObject* owner)
    : m_driverId(++s_driverID), m_onMove(nullptr), m_onMoveEnd(nullptr), m_owner(owner), m_timerId(0),
      m_current(nullptr), m_timerStarted(false), m_speed(0.0f), m_nextIndex(-1), m_pause(false),
      m_systemPause(false), m_direction(kDirDown), m_x(0.0f), m_y(0.0f), m_targetX(0.0f), m_targetY(0.0f),
      m_startX(0.0f), m_startY(0.0f), m_extentX(0.0f), m_extentY(0.0f), m_length(0.0f), m_travelledX(0.0f),
      m_travelledY(0.0f), m_ended(false), m_startCount(0)
{
    s_driverList.push_back(this);
}

MoveDriver::~MoveDriver()
{
    // Unregistering makes checkMoveDriver fail for this id, which is how reachTarget and
    // callHandler notice a driver deleted inside a handler.
    auto it = std::find_if(s_driverList.begin(), s_driverList.end(),
                           [this](const MoveDriver* d) { return d->m_driverId == m_driverId; });
    if (it != s_driverList.end())
        s_driverList.erase(it);
    m_path.clear();
    zuz1000::INS_Timer::removeTimerByID(m_timerId);
}

bool MoveDriver::checkMoveDriver(unsigned long long id)
{
    return getMoveDriverByID(id) != nullptr;
}

MoveDriver* MoveDriver::getMoveDriverByID(unsigned long long id)
{
    if (id == 0)
        return nullptr;
    for (MoveDriver* driver : s_driverList)
    {
        if (driver->m_driverId == id)
            return driver;
    }
    return nullptr;
}

void MoveDriver::startMove(const std::vector<ASPoint>& path, int speed, float x, float y, bool battleTimer)
{
    std::vector<Grid*> cells;
    GridManager* grid = GridManager::sharedDirector();
    // Walking the points backwards builds the reversed order the Grid overload expects; points
    // with no cell are dropped.
    for (auto it = path.rbegin(); it != path.rend(); ++it)
    {
        Grid* cell = grid->getGridAt(it->x, it->y);
        if (cell != nullptr)
            cells.push_back(cell);
    }
    startMove(cells, speed, x, y, battleTimer);
}

void MoveDriver::startMove(const std::vector<Grid*>& path, int speed, float x, float y, bool battleTimer)
{
    std::vector<Grid*> cells;
    for (Grid* cell : path)
    {
        if (cell != nullptr)
            cells.push_back(cell);
    }
    // With fewer than two usable cells nothing is reset, so a move already running carries on.
    if (cells.size() < 2)
        return;
    // Bumped before any callback so reachTarget can tell that a handler restarted the move.
    ++m_startCount;
    m_path = cells;
    // Pixels per tick: 120 gives 2; a negative speed becomes 0.
    m_speed = std::max(0.0f, static_cast<float>(speed) / 60.0f);

    const int count = static_cast<int>(m_path.size());
    m_nextIndex = count - 1;
    cocos2d::CCPoint a = getGridLocatePoint(m_path[count - 1]);
    cocos2d::CCPoint b = getGridLocatePoint(m_path[count - 2]);
    // Already on the way from the first cell to the second: head straight on.
    cocos2d::CCPoint here(x, y);
    // True when here lies on the segment from a to b, within 0.1: with a=(0,0), b=(40,0) and
    // here=(10,0), 10+30-0.1 = 39.9 < 40. Standing exactly on a also passes (0+40-0.1).
    if (getTowPointDistance(a, here) + getTowPointDistance(here, b) - 0.1f < getTowPointDistance(a, b))
        m_nextIndex = count - 2;

    m_extentX = m_extentY = 0.0f;
    m_travelledX = m_travelledY = 0.0f;
    m_length = 0.0f;
    m_current = nullptr;
    m_startX = m_x = x;
    m_startY = m_y = y;
    m_ended = false;
    cocos2d::CCPoint target = getGridLocatePoint(m_path[m_nextIndex]);
    m_targetX = target.x;
    m_targetY = target.y;
    modifyMoveDirection();

    startMoveTimer(battleTimer);
    // Reports the starting position at once, before the first tick.
    onMove();
}

void MoveDriver::setMoveSpeed(int speed)
{
    m_speed = static_cast<float>(speed) / 60.0f;
}

void MoveDriver::startMoveTimer(bool battleTimer)
{
    // A running timer is kept, so a restarted move keeps its timer kind whatever battleTimer says.
    if (zuz1000::INS_Timer::checkTimer(m_timerId))
        return;
    zuz1000::INS_Timer* timer =
        battleTimer ? zuz1000::INS_Timer::createBattleTimer(1, 0) : zuz1000::INS_Timer::createTimer(1, 0);
    timer->setOnTimerHandle(this, timer_selector(MoveDriver::onTimerHandler));
    m_timerId = timer->getTimerID();
    timer->start();
    m_timerStarted = true;
}

void MoveDriver::onTimerHandler(unsigned long long timerId)
{
    moveToGrid();
}

void MoveDriver::moveToGrid()
{
    if (m_ended || m_systemPause || m_pause)
        return;
    if (m_current == nullptr)
    {
        if (m_nextIndex < 0 || m_nextIndex >= static_cast<int>(m_path.size()))
        {
            // Nothing left to walk to (the last segment was dropped).
            m_ended = true;
            onMoveEnd();
            return;
        }
        // The index drops when a segment is picked, so while walking to the last cell it is
        // already -1.
        m_current = m_path[m_nextIndex];
        --m_nextIndex;
        cocos2d::CCPoint target = getGridLocatePoint(m_current);
        m_targetX = target.x;
        m_targetY = target.y;
        m_travelledX = m_travelledY = 0.0f;
        // Extents are measured from the start position or the last centre reached.
        m_extentX = fabsf(m_targetX - m_startX);
        m_extentY = fabsf(m_targetY - m_startY);
        m_length = sqrtf(m_extentX * m_extentX + m_extentY * m_extentY);
    }
    if (m_length == 0.0f)
    {
        // Already on this cell's centre: nothing to walk (and nothing to
        // divide by). The last cell ends the move here.
        if (m_nextIndex < 0)
            reachTarget();
        else
            m_current = nullptr;
        return;
    }

    // The speed is split across the axes in proportion: extents 30 and 40, length 50, speed 5 give
    // 3 and 4 a tick. An axis with extent 0 steps 0 and already counts as arrived.
    float sx = clampedStep(m_speed * m_extentX / m_length, m_extentX, m_travelledX);
    m_x += (m_targetX - m_startX > 0.0f) ? sx : -sx;
    float sy = clampedStep(m_speed * m_extentY / m_length, m_extentY, m_travelledY);
    m_y += (m_targetY - m_startY > 0.0f) ? sy : -sy;

    if (m_travelledX == m_extentX && m_travelledY == m_extentY)
    {
        reachTarget();
        return;
    }
    modifyMoveDirection();
    onMove();
}

void MoveDriver::reachTarget()
{
    m_x = m_targetX;
    m_y = m_targetY;
    modifyMoveDirection();
    // Saved before the callback: the id goes to checkMoveDriver, which reads only the static list,
    // and m_startCount is read only once that check has passed.
    const unsigned long long id = m_driverId;
    const unsigned long long start = m_startCount;
    onMove();
    // The move handler may have deleted this driver or started a new move on
    // it: then the new state stays as it is and no end follows.
    if (!checkMoveDriver(id) || m_startCount != start)
        return;
    // The next segment is picked on the next tick.
    m_current = nullptr;
    m_startX = m_targetX;
    m_startY = m_targetY;
    if (m_nextIndex < 0)
    {
        m_ended = true;
        onMoveEnd();
    }
}

void MoveDriver::modifyMoveDirection()
{
    // When start and target are equal no branch matches and the previous direction stays.
    const float sx = m_startX;
    const float sy = m_startY;
    const float tx = m_targetX;
    const float ty = m_targetY;
    if (tx < sx && ty > sy)
        m_direction = kDirUpLeft;
    else if (tx == sx && ty > sy)
        m_direction = kDirUp;
    else if (tx > sx && ty > sy)
        m_direction = kDirUpRight;
    else if (tx > sx && ty == sy)
        m_direction = kDirRight;
    else if (tx > sx && ty < sy)
        m_direction = kDirDownRight;
    else if (tx == sx && ty < sy)
        m_direction = kDirDown;
    else if (tx < sx && ty < sy)
        m_direction = kDirDownLeft;
    else if (tx < sx && ty == sy)
        m_direction = kDirLeft;
}

void MoveDriver::callHandler(SEL_MoveHandler handler)
{
    // Skipped for a driver no longer registered, and when no owner or handler is set.
    if (!checkMoveDriver(m_driverId) || m_owner == nullptr || handler == nullptr)
        return;
    (m_owner->*handler)(m_driverId);
}

void MoveDriver::onMove()
{
    callHandler(m_onMove);
}

void MoveDriver::onMoveEnd()
{
    callHandler(m_onMoveEnd);
}

cocos2d::CCPoint MoveDriver::getGridLocatePoint(Grid* cell)
{
    if (cell == nullptr)
        return cocos2d::CCPoint(0.0f, 0.0f);
    return GridManager::sharedDirector()->getGridPosition(cell->getColIndex(), cell->getRowIndex());
}

float MoveDriver::getRoadDistanceFromEnd() const
{
    // Each cell not yet started counts as one cell diagonal: cells 30 by 40 (diagonal 50), 10 left
    // on the segment and next index 2 give 10 + 2 x 50 = 110.
    const float restY = m_extentY - m_travelledY;
    const float restX = m_extentX - m_travelledX;
    const float w = static_cast<float>(Grid::getGridWidth());
    const float h = static_cast<float>(Grid::getGridHeight());
    // On the last segment the next index is -1 and takes one diagonal off.
    return sqrtf(restY * restY + restX * restX) + static_cast<float>(m_nextIndex) * sqrtf(w * w + h * h);
}

std::vector<Grid*> MoveDriver::getNotMoveRoadGridList() const
{
    std::vector<Grid*> cells;
    // Indices below the next one, read from top-1 down to 0, are the cells after it in walking
    // order; a next index of 0 or -1 gives an empty list.
    const int top = std::min(m_nextIndex, static_cast<int>(m_path.size()));
    for (int i = top - 1; i >= 0; --i)
        cells.push_back(m_path[i]);
    return cells;
}
