#ifndef __MOVE_DRIVER_H__
#define __MOVE_DRIVER_H__

#include "cocos2d.h"
#include "AStarPathFinder.h"

#include <vector>

class Grid;

typedef void (cocos2d::CCObject::*SEL_MoveHandler)(unsigned long long driverId);
#define move_selector(_SEL) (SEL_MoveHandler)(&_SEL)

// Moves one object from cell centre to cell centre along a path, a fixed
// number of pixels per tick of its own frame timer. It only computes the
// position and direction; the owner places its node in the move callback.
class MoveDriver : public cocos2d::CCObject
{
public:
    // Directions of travel, y growing upwards.
    enum Direction
    {
        kDirUpLeft = 1,
        kDirUp = 2,
        kDirUpRight = 3,
        kDirRight = 4,
        kDirDownRight = 5,
        kDirDown = 6,
        kDirDownLeft = 7,
        kDirLeft = 8,
    };

    explicit MoveDriver(cocos2d::CCObject* owner);
    virtual ~MoveDriver();

    static bool checkMoveDriver(unsigned long long id);
    static MoveDriver* getMoveDriverByID(unsigned long long id);

    void setOnMoveHandle(SEL_MoveHandler handler) { m_onMove = handler; }
    void setOnMoveEndHandle(SEL_MoveHandler handler) { m_onMoveEnd = handler; }

    // path in walking order; speed in pixels per second of logic time.
    void startMove(const std::vector<ASPoint>& path, int speed, float x, float y, bool battleTimer);
    // path in reverse walking order (the last element is the first cell).
    void startMove(const std::vector<Grid*>& path, int speed, float x, float y, bool battleTimer);
    void setMoveSpeed(int speed);

    void setPauseMove(bool pause) { m_pause = pause; }
    void setSystemPauseMove(bool pause) { m_systemPause = pause; }
    bool isSystemPauseMove() const { return m_systemPause; }
    bool isMoveEnd() const { return m_ended; }

    cocos2d::CCPoint getMoveTargetPoint() const { return cocos2d::CCPoint(m_x, m_y); }
    int getMoveDirection() const { return m_direction; }
    unsigned long long getMoveDriverID() const { return m_driverId; }
    unsigned long long getTimerID() const { return m_timerId; }
    float getSpeedPerTick() const { return m_speed; }

    static cocos2d::CCPoint getGridLocatePoint(Grid* cell);
    float getRoadDistanceFromEnd() const;
    // Cells after the next one, in walking order.
    std::vector<Grid*> getNotMoveRoadGridList() const;

    void onTimerHandler(unsigned long long timerId);

private:
    void startMoveTimer(bool battleTimer);
    void moveToGrid();
    void reachTarget();
    void modifyMoveDirection();
    void onMove();
    void onMoveEnd();
    void callHandler(SEL_MoveHandler handler);

    unsigned long long m_driverId;
    SEL_MoveHandler m_onMove;
    SEL_MoveHandler m_onMoveEnd;
    cocos2d::CCObject* m_owner;
    unsigned long long m_timerId;
    std::vector<Grid*> m_path;
    Grid* m_current;
    bool m_timerStarted;
    float m_speed;
    int m_nextIndex;
    bool m_pause;
    bool m_systemPause;
    int m_direction;
    float m_x;
    float m_y;
    float m_targetX;
    float m_targetY;
    float m_startX;
    float m_startY;
    float m_extentX;
    float m_extentY;
    float m_length;
    float m_travelledX;
    float m_travelledY;
    bool m_ended;
    unsigned long long m_startCount;  // moves started, to tell a restart inside a handler

    static unsigned long long s_driverID;
    static std::vector<MoveDriver*> s_driverList;
};

#endif
