/*
 * Tests MoveDriver as INS_TimerManager ticks drive it at 60 ticks per second over a 5x9 grid of
 * 106-px cells. Speeds are in pixels per second, so 120 moves 2 px a tick and 6360 moves one whole
 * cell. Walker owns a driver and records every move report, with its position and direction, plus
 * a count of end reports. Each test starts a move and then calls tick() to fire the timers. A
 * battle move runs on timer type 2, which the global pause of that type stops, and other moves run
 * on type 1.
 */
#include "Grid.h"
#include "GridManager.h"
#include "INS_Timer.h"
#include "INS_TimerManager.h"
#include "MoveDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using zuz1000::INS_Timer;
using zuz1000::INS_TimerManager;

namespace
{

// Receives the driver's callbacks and owns the driver, which it deletes when it is destroyed.
class Walker : public cocos2d::CCObject
{
public:
    MoveDriver* driver = nullptr;
    std::vector<cocos2d::CCPoint> moves;
    std::vector<int> directions;
    int ends = 0;
    bool deleteOnMove = false;
    // Called from the move handler: may restart the driver.
    std::function<void(MoveDriver*)> onMoveAction;

    // The handler gets only the driver's id, so it looks the driver up in the registry.
    void onMove(unsigned long long id)
    {
        MoveDriver* d = MoveDriver::getMoveDriverByID(id);
        ASSERT_NE(nullptr, d);
        moves.push_back(d->getMoveTargetPoint());
        directions.push_back(d->getMoveDirection());
        if (onMoveAction)
            onMoveAction(d);
        if (deleteOnMove)
        {
            // The driver is cleared so that the destructor does not delete it a second time.
            delete d;
            driver = nullptr;
        }
    }
    void onEnd(unsigned long long id) { ++ends; }

    MoveDriver* makeDriver()
    {
        driver = new MoveDriver(this);
        driver->setOnMoveHandle(move_selector(Walker::onMove));
        driver->setOnMoveEndHandle(move_selector(Walker::onEnd));
        return driver;
    }
    ~Walker() { delete driver; }
};

class MoveDriverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // All three timer types are unpaused, because the timer state is global across tests.
        INS_TimerManager::initTimer(60);
        for (int type = 1; type <= 3; ++type)
            INS_TimerManager::setPause(type, false);
        GridManager::sharedDirector()->init(5, 9);
        GridManager::sharedDirector()->setGridOffestY(0);
        // Cell size is static state; the diagonal test shrinks it, and TearDown restores it.
        Grid::setGridWidth(106);
        Grid::setGridHeight(106);
    }
    void TearDown() override
    {
        Grid::setGridWidth(106);
        Grid::setGridHeight(106);
    }
    static void tick(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            INS_TimerManager::getInstance()->update();
    }
    static cocos2d::CCPoint centre(int column, int row)
    {
        return GridManager::sharedDirector()->getGridPosition(column, row);
    }
};

TEST_F(MoveDriverTest, PathOfOneCellStartsNothing)
{
    Walker w;
    MoveDriver* d = w.makeDriver();
    d->startMove(std::vector<ASPoint>{ASPoint(1, 1)}, 120, 0, 0, true);
    // (9, 9) is off the 5x9 grid and is dropped, leaving a single cell, so no timer is made (id
    // 0).
    d->startMove(std::vector<ASPoint>{ASPoint(1, 1), ASPoint(9, 9)}, 120, 0, 0, true);  // one cell on the grid
    EXPECT_EQ(0u, d->getTimerID());
    tick(5);
    EXPECT_TRUE(w.moves.empty());
    EXPECT_EQ(0, w.ends);
}

TEST_F(MoveDriverTest, ReachesEachCentreExactlyAtSpeedOverSixtyPerTick)
{
    Walker w;
    MoveDriver* d = w.makeDriver();
    cocos2d::CCPoint a = centre(0, 0);
    d->startMove(std::vector<ASPoint>{ASPoint(0, 0), ASPoint(1, 0), ASPoint(1, 1)}, 120, a.x, a.y, true);
    ASSERT_TRUE(INS_Timer::checkTimer(d->getTimerID()));
    EXPECT_EQ(2, INS_Timer::getTimerByID(d->getTimerID())->getType());
    ASSERT_EQ(1u, w.moves.size());  // the start itself reports once
    EXPECT_EQ(MoveDriver::kDirRight, d->getMoveDirection());

    tick(1);  // the timer's first run only sets its mark
    // At 2 px a tick the 106-px cell takes 53 steps: 52 steps reach 104 px and the 53rd lands
    // exactly on the centre.
    for (int k = 1; k <= 52; ++k)
    {
        tick(1);
        ASSERT_EQ(static_cast<size_t>(k + 1), w.moves.size());
        EXPECT_FLOAT_EQ(a.x + 2.0f * k, w.moves.back().x);
        EXPECT_FLOAT_EQ(a.y, w.moves.back().y);
    }
    tick(1);  // the 53rd step lands on the centre of (1, 0)
    EXPECT_EQ(centre(1, 0).x, w.moves.back().x);
    EXPECT_EQ(centre(1, 0).y, w.moves.back().y);
    EXPECT_EQ(0, w.ends);

    // The second cell needs another 53 steps, after which the end is reported once.
    tick(53);  // up to (1, 1)
    EXPECT_EQ(centre(1, 1).x, w.moves.back().x);
    EXPECT_EQ(centre(1, 1).y, w.moves.back().y);
    EXPECT_EQ(MoveDriver::kDirUp, w.directions.back());
    EXPECT_EQ(1, w.ends);
    EXPECT_TRUE(d->isMoveEnd());

    // After the end the timer reports nothing more.
    size_t count = w.moves.size();
    tick(10);
    EXPECT_EQ(count, w.moves.size());
    EXPECT_EQ(1, w.ends);
}

TEST_F(MoveDriverTest, DiagonalSegmentAdvancesAlongTheLine)
{
    // A 3-by-4 cell makes the diagonal 5 px long, so at 1 px a tick each step adds 0.6 in x and
    // 0.8 in y.
    Grid::setGridWidth(3);
    Grid::setGridHeight(4);
    Walker w;
    MoveDriver* d = w.makeDriver();
    cocos2d::CCPoint a = centre(0, 0);
    // A move with false for its last argument runs on timer type 1.
    d->startMove(std::vector<ASPoint>{ASPoint(0, 0), ASPoint(1, 1)}, 60, a.x, a.y, false);
    EXPECT_EQ(1, INS_Timer::getTimerByID(d->getTimerID())->getType());
    tick(1);
    for (int k = 1; k <= 4; ++k)
    {
        tick(1);
        EXPECT_NEAR(a.x + 0.6f * k, w.moves.back().x, 1e-4f);
        EXPECT_NEAR(a.y + 0.8f * k, w.moves.back().y, 1e-4f);
        EXPECT_EQ(MoveDriver::kDirUpRight, w.directions.back());
    }
    EXPECT_EQ(0, w.ends);
    // The fifth step covers the full 5 px and lands on the centre of (1, 1).
    tick(1);
    EXPECT_EQ(centre(1, 1).x, w.moves.back().x);
    EXPECT_EQ(centre(1, 1).y, w.moves.back().y);
    EXPECT_EQ(1, w.ends);
}

TEST_F(MoveDriverTest, StartingPartWayHeadsForTheSecondCell)
{
    const struct
    {
        float fx, fy;          // start as a fraction between the centres of (2,5) and (2,4)
        float offX;            // sideways offset
        int firstTargetRow;
    } cases[] = {{0, 0, 0, 4}, {0, 0.5f, 0, 4}, {0, 0, 30, 5}, {0, -0.5f, 0, 5}};
    for (const auto& c : cases)
    {
        Walker w;
        MoveDriver* d = w.makeDriver();
        cocos2d::CCPoint a = centre(2, 5);
        cocos2d::CCPoint b = centre(2, 4);
        float x = a.x + c.offX;
        float y = a.y + (b.y - a.y) * c.fy;
        d->startMove(std::vector<ASPoint>{ASPoint(2, 5), ASPoint(2, 4), ASPoint(2, 3)}, 6360, x, y, true);
        tick(2);  // one step of 106 px, clamped at the first target
        EXPECT_EQ(centre(2, c.firstTargetRow).y, w.moves.back().y) << c.fy << " " << c.offX;
        EXPECT_EQ(centre(2, c.firstTargetRow).x, w.moves.back().x) << c.fy << " " << c.offX;
    }
}

TEST_F(MoveDriverTest, PausedDriversHoldStillAndResume)
{
    for (int which = 0; which < 2; ++which)
    {
        Walker w;
        MoveDriver* d = w.makeDriver();
        cocos2d::CCPoint a = centre(0, 0);
        d->startMove(std::vector<ASPoint>{ASPoint(0, 0), ASPoint(1, 0)}, 120, a.x, a.y, true);
        tick(3);
        cocos2d::CCPoint at = d->getMoveTargetPoint();
        size_t count = w.moves.size();
        if (which == 0)
            d->setPauseMove(true);
        else
            d->setSystemPauseMove(true);
        tick(20);
        EXPECT_EQ(count, w.moves.size());
        EXPECT_EQ(at.x, d->getMoveTargetPoint().x);
        // Both flags are cleared on every pass, so the driver resumes whichever one was set.
        d->setPauseMove(false);
        d->setSystemPauseMove(false);
        EXPECT_FALSE(d->isSystemPauseMove());
        tick(1);
        EXPECT_FLOAT_EQ(at.x + 2.0f, d->getMoveTargetPoint().x);
    }
}

TEST_F(MoveDriverTest, BattlePauseStopsBattleDrivers)
{
    Walker w;
    MoveDriver* d = w.makeDriver();
    cocos2d::CCPoint a = centre(0, 0);
    d->startMove(std::vector<ASPoint>{ASPoint(0, 0), ASPoint(1, 0)}, 120, a.x, a.y, true);
    tick(2);
    float x = d->getMoveTargetPoint().x;
    // Pausing type 2 freezes a driver whose move was started with true.
    INS_TimerManager::setPause(2, true);
    tick(10);
    EXPECT_EQ(x, d->getMoveTargetPoint().x);
    INS_TimerManager::setPause(2, false);
    tick(1);
    EXPECT_FLOAT_EQ(x + 2.0f, d->getMoveTargetPoint().x);
}

TEST_F(MoveDriverTest, ZeroOrNegativeSpeedStaysButReports)
{
    const int speeds[] = {0, -120};
    for (int speed : speeds)
    {
        Walker w;
        MoveDriver* d = w.makeDriver();
        cocos2d::CCPoint a = centre(0, 0);
        d->startMove(std::vector<ASPoint>{ASPoint(0, 0), ASPoint(1, 0)}, speed, a.x, a.y, true);
        // A zero or negative speed becomes 0 px per tick.
        EXPECT_EQ(0.0f, d->getSpeedPerTick());
        tick(11);
        // The driver keeps reporting the start position on every firing and never reports an end.
        EXPECT_EQ(11u, w.moves.size());  // start + 10 firings
        EXPECT_EQ(a.x, w.moves.back().x);
        EXPECT_EQ(0, w.ends);
    }
}

TEST_F(MoveDriverTest, RepeatedLastCellEndsTheMoveInsteadOfRunningOff)
{
    const std::vector<std::vector<ASPoint>> paths = {
        {ASPoint(1, 1), ASPoint(1, 1)},
        {ASPoint(0, 1), ASPoint(1, 1), ASPoint(1, 1)},
    };
    for (const auto& path : paths)
    {
        for (int speed : {120, 0})
        {
            Walker w;
            MoveDriver* d = w.makeDriver();
            cocos2d::CCPoint start = centre(path.front().x, path.front().y);
            // The start speed gets the move going, and setMoveSpeed then picks the speed under
            // test.
            d->startMove(path, 12000, start.x, start.y, true);
            d->setMoveSpeed(speed == 0 ? 0 : 12000);
            tick(10);
            // At speed 0 the two-cell path still ends at once, because its only segment has zero
            // length. The three-cell path stays on its first real segment.
            EXPECT_EQ(speed == 0 && path.size() == 3 ? 0 : 1, w.ends) << path.size() << " " << speed;
            for (const cocos2d::CCPoint& p : w.moves)
            {
                // The zero-length segment must never produce a non-finite position.
                EXPECT_TRUE(std::isfinite(p.x));
                EXPECT_TRUE(std::isfinite(p.y));
            }
        }
    }
}

TEST_F(MoveDriverTest, RemainingRoadAndCells)
{
    Walker w;
    MoveDriver* d = w.makeDriver();
    cocos2d::CCPoint a = centre(0, 0);
    std::vector<ASPoint> road{ASPoint(0, 0), ASPoint(0, 1), ASPoint(0, 2), ASPoint(0, 3)};
    d->startMove(road, 120, a.x, a.y, true);
    tick(2);  // heading for (0, 1), 2 px done
    // The target (0, 1) and the cell after it are not listed, which leaves only 0_3.
    std::vector<Grid*> left = d->getNotMoveRoadGridList();
    ASSERT_EQ(1u, left.size());
    EXPECT_EQ("0_3", left[0]->getKey());
    float diagonal = sqrtf(106.0f * 106.0f * 2.0f);
    // The test expects the 104 px left to (0, 1) plus one cell diagonal of about 149.9 px.
    EXPECT_NEAR(104.0f + diagonal, d->getRoadDistanceFromEnd(), 1e-3f);
    EXPECT_NEAR(149.9f, diagonal, 0.01f);
}

TEST_F(MoveDriverTest, RegistryAndDeletionStopEverything)
{
    Walker w;
    MoveDriver* d = w.makeDriver();
    unsigned long long id = d->getMoveDriverID();
    EXPECT_TRUE(MoveDriver::checkMoveDriver(id));
    EXPECT_EQ(d, MoveDriver::getMoveDriverByID(id));
    // Id 0 never names a driver.
    EXPECT_FALSE(MoveDriver::checkMoveDriver(0));
    cocos2d::CCPoint a = centre(0, 0);
    d->startMove(std::vector<ASPoint>{ASPoint(0, 0), ASPoint(1, 0)}, 120, a.x, a.y, true);
    unsigned long long timer = d->getTimerID();
    w.deleteOnMove = true;
    tick(3);  // the owner deletes the driver inside its move handler
    EXPECT_EQ(nullptr, w.driver);
    EXPECT_FALSE(MoveDriver::checkMoveDriver(id));
    EXPECT_FALSE(INS_Timer::checkTimer(timer));
    // The two reports are the start and the one step before the handler deleted the driver.
    EXPECT_EQ(2u, w.moves.size());

    Walker later;
    MoveDriver* next = later.makeDriver();
    // Ids keep growing and are not reused after a deletion.
    EXPECT_GT(next->getMoveDriverID(), id);
}

TEST_F(MoveDriverTest, ALaterMoveReusesTheTimer)
{
    Walker w;
    MoveDriver* d = w.makeDriver();
    cocos2d::CCPoint a = centre(0, 0);
    // At 6360 one step covers the whole 106-px cell.
    d->startMove(std::vector<ASPoint>{ASPoint(0, 0), ASPoint(1, 0)}, 6360, a.x, a.y, true);
    unsigned long long timer = d->getTimerID();
    tick(3);
    EXPECT_EQ(1, w.ends);
    cocos2d::CCPoint b = centre(1, 0);
    d->startMove(std::vector<ASPoint>{ASPoint(1, 0), ASPoint(1, 1)}, 6360, b.x, b.y, true);
    // The new move keeps the same timer, and its first tick already steps and ends the move.
    EXPECT_EQ(timer, d->getTimerID());
    tick(1);
    EXPECT_EQ(2, w.ends);
}

TEST_F(MoveDriverTest, OnTheLastSegmentTheRemainingRoadLosesOneDiagonal)
{
    Walker w;
    MoveDriver* d = w.makeDriver();
    cocos2d::CCPoint a = centre(0, 0);
    d->startMove(std::vector<ASPoint>{ASPoint(0, 0), ASPoint(0, 1)}, 120, a.x, a.y, true);
    tick(2);  // heading for (0, 1), the last cell: the next index is -1
    const float diagonal = sqrtf(106.0f * 106.0f * 2.0f);
    // Here the test expects the 104 px left minus one cell diagonal.
    EXPECT_NEAR(104.0f - diagonal, d->getRoadDistanceFromEnd(), 1e-3f);
}

TEST_F(MoveDriverTest, AMoveRestartedByTheHandlerOnReachingACellKeepsItsNewStateAndGetsNoEnd)
{
    Walker w;
    MoveDriver* d = w.makeDriver();
    cocos2d::CCPoint a = centre(0, 0);
    cocos2d::CCPoint b = centre(1, 0);
    d->startMove(std::vector<ASPoint>{ASPoint(0, 0), ASPoint(1, 0)}, 6360, a.x, a.y, true);
    bool restarted = false;
    w.onMoveAction = [&](MoveDriver* driver) {
        cocos2d::CCPoint p = driver->getMoveTargetPoint();
        if (!restarted && p.x == b.x && p.y == b.y)
        {
            restarted = true;
            // The restart reuses the same driver at 60 px per second, or 1 px a tick.
            driver->startMove(std::vector<ASPoint>{ASPoint(1, 0), ASPoint(1, 1), ASPoint(1, 2)}, 60, p.x, p.y, true);
        }
    };
    tick(2);  // reaches (1, 0), the last cell of the first move
    ASSERT_TRUE(restarted);
    // A move restarted in the handler on its last cell gets no end report for the first move.
    EXPECT_EQ(0, w.ends);
    EXPECT_FALSE(d->isMoveEnd());
    tick(3);  // the new move walks on from (1, 0) towards (1, 1)
    EXPECT_EQ(0, w.ends);
    EXPECT_EQ(b.x, w.moves.back().x);
    // The new move goes up towards (1, 1) while x stays on the column.
    EXPECT_GT(w.moves.back().y, b.y);
}

}
