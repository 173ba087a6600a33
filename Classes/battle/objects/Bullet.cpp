/*
 * Moves bullet nodes in whole-unit steps driven by a per-bullet timer. startMoving creates the
 * timer, whose ticks reach the subclass's moving through onMove; a tracking bullet chases the
 * current shoot point of a target id and fires a callback on arrival, while a line bullet flies
 * past its aim point until it has travelled a set distance. Both derive progress from coverAt, so
 * each tick recomputes the total cover since the start and moves by the difference from the last
 * cover.
 */
#include "Bullet.h"
#include "AttackTarget.h"
#include "INS_Animation.h"
#include "INS_Timer.h"

#include <cmath>

USING_NS_CC;
using zuz1000::INS_Timer;

namespace
{
// trunc(|d| x step / len + 1.0): the cover along one axis after step points
// of flight along a path of length len.
double coverAt(float d, long long step, double len)
{
    // Example: |d| 30, len 50, step 9 gives trunc(5.4 + 1) = 6; at step 0 the cover is already 1.
    return std::trunc(std::fabs(static_cast<double>(d)) * step / len + 1.0);
}
}

// ---- Bullet ----

Bullet::Bullet()
    : bulletTimerId(0), coveredX(0.0f), coveredY(0.0f), startTick(0), speed(9), x(0.0f), y(0.0f)
{
    init();
}

Bullet::~Bullet()
{
    // The timer holds this bullet as its handler, so it is removed before the bullet goes.
    INS_Timer::removeTimerByID(bulletTimerId);
}

void Bullet::createAnimation(zuz1000::INS_AnimationAssets* assets)
{
    if (assets == nullptr)
        return;
    zuz1000::INS_Animation* animation = zuz1000::INS_Animation::createWithAssets(assets);
    if (animation == nullptr)
        return;
    addChild(animation);
    animation->play();
    const CCPoint gravity = animation->getPointByName("mc_gravityPoint");
    animation->setPosition(CCPoint(-gravity.x, -gravity.y));
}

void Bullet::startMoving()
{
    // A bullet keeps at most one timer; a second shot reuses the one still registered.
    if (INS_Timer::checkTimer(bulletTimerId))
        return;
    INS_Timer* timer = INS_Timer::createBulletTimer(1, 0);
    bulletTimerId = timer->getTimerID();
    timer->setOnTimerHandle(this, timer_selector(Bullet::onMove));
    timer->start();
}

void Bullet::onMove(unsigned long long timerId)
{
    if (INS_Timer* timer = INS_Timer::getTimerByID(timerId))
        moving(timer->getTick());
}

void Bullet::moving(int)
{
}

void Bullet::removeBullet()
{
    INS_Timer::removeTimerByID(bulletTimerId);
    bulletTimerId = 0;
    removeFromParent();
}

float Bullet::bulletRotation(float dx, float dy)
{
    const float product = static_cast<float>(std::atan2(dy, dx)) * 180.0f;
    // Degrees, negated and turned by 180 because dx and dy point from the target back to the
    // start: flying right (dx -10, dy 0) gives 0, flying up (dx 0, dy -10) gives 270.
    float rotation = static_cast<float>(product / -3.141592653) + 180.0f;
    if (rotation < 0.0f)
        rotation += 360.0f;
    return rotation;
}

void Bullet::modifyBulletRotation(float dx, float dy)
{
    setRotation(bulletRotation(dx, dy));
}

// ---- TrackingBullet ----

TrackingBullet* TrackingBullet::create()
{
    TrackingBullet* bullet = new TrackingBullet();
    bullet->autorelease();
    return bullet;
}

TrackingBullet::TrackingBullet() : m_targetId(0), m_handlerTarget(nullptr), m_handler(nullptr)
{
}

TrackingBullet::~TrackingBullet()
{
    CC_SAFE_RELEASE(m_handlerTarget);
}

void TrackingBullet::shootObject(CCPoint start, unsigned long long targetId)
{
    if (!AttackTarget::checkAttackTarget(targetId))
        return;
    m_targetId = targetId;
    startTick = 0;
    startPoint = start;
    x = start.x;
    y = start.y;
    setPosition(CCPoint(x, y));
    startMoving();
    moving(0);
}

void TrackingBullet::setBulletToObjectHandler(CCObject* target, SEL_BulletHandler handler)
{
    // The handler's object (a skill script) must outlive the flight.
    CC_SAFE_RETAIN(target);
    // Retaining the new object before releasing the old keeps it alive when the same object is set
    // twice.
    CC_SAFE_RELEASE(m_handlerTarget);
    m_handlerTarget = target;
    m_handler = handler;
}

void TrackingBullet::onMoveToTarget()
{
    if (m_handlerTarget != nullptr && m_handler != nullptr)
        (m_handlerTarget->*m_handler)();
}

void TrackingBullet::moving(int tick)
{
    AttackTarget* target = AttackTarget::getAttackTargetByID(m_targetId);
    if (target == nullptr)
    {
        removeBullet();
        return;
    }
    // The target point is read every tick while startPoint stays fixed, so the path bends as the
    // target moves.
    targetPoint = target->getShootTargetPoint();
    const float dx = startPoint.x - targetPoint.x;
    const float dy = startPoint.y - targetPoint.y;
    const long long step = (static_cast<long long>(tick) - startTick) * speed;
    const double len = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
    const float ax = std::fabs(dx);
    const float ay = std::fabs(dy);
    float newX = ax;
    float newY = ay;
    // A target on the start point (no length to divide by) is reached at once.
    if (len > 0.0)
    {
        const double cx = coverAt(dx, step, len);
        const double cy = coverAt(dy, step, len);
        // Capping cover at the axis length makes the arrival test below exact.
        newX = cx < ax ? static_cast<float>(cx) : ax;
        newY = cy < ay ? static_cast<float>(cy) : ay;
    }
    const float changeX = std::trunc(newX - coveredX);
    const float changeY = std::trunc(newY - coveredY);
    // dx is start minus target, so a positive dx means the target lies toward smaller x.
    x = dx > 0 ? x - changeX : x + changeX;
    y = dy > 0 ? y - changeY : y + changeY;
    coveredX = newX;
    coveredY = newY;
    setPosition(CCPoint(x, y));
    modifyBulletRotation(dx, dy);
    if (coveredX == ax && coveredY == ay)
    {
        // The handler and the removal may free this bullet.
        retain();
        onMoveToTarget();
        removeBullet();
        release();
    }
}

// ---- LineBullet ----

LineBullet* LineBullet::create()
{
    LineBullet* bullet = new LineBullet();
    bullet->autorelease();
    return bullet;
}

LineBullet::LineBullet() : m_maxDistance(0.0f), m_travelled(0.0f)
{
}

void LineBullet::shoot(CCPoint start, CCPoint toward, float maxDistance)
{
    startPoint = start;
    m_toward = toward;
    m_maxDistance = maxDistance;
    speed = 10;
    startTick = 0;
    x = start.x;
    y = start.y;
    setPosition(CCPoint(x, y));
    startMoving();
    moving(0);
}

void LineBullet::moving(int tick)
{
    const float dx = startPoint.x - m_toward.x;
    const float dy = startPoint.y - m_toward.y;
    const long long step = (static_cast<long long>(tick) - startTick) * speed;
    const double len = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
    if (!(len > 0.0))
    {
        // Aimed at its own start: no direction to fly in.
        removeBullet();
        return;
    }
    const double cx = coverAt(dx, step, len);
    const double cy = coverAt(dy, step, len);
    float changeX = static_cast<float>(std::trunc(cx - coveredX));
    float changeY = static_cast<float>(std::trunc(cy - coveredY));
    coveredX = static_cast<float>(cx);
    coveredY = static_cast<float>(cy);
    // Cover is not capped here, so the bullet carries on past m_toward; the sign flip turns the
    // change toward m_toward for the subtraction below.
    if (dx <= 0)
        changeX = -changeX;
    if (dy <= 0)
        changeY = -changeY;
    const long long squares = static_cast<long long>(changeX) * static_cast<long long>(changeX) +
                              static_cast<long long>(changeY) * static_cast<long long>(changeY);
    // Distance is summed from the whole-unit steps actually taken, not from the ideal path, so it
    // matches the drawn movement.
    m_travelled += std::sqrt(static_cast<float>(squares));
    x -= changeX;
    y -= changeY;
    setPosition(CCPoint(x, y));
    modifyBulletRotation(dx, dy);
    // The bullet ends only by distance; it tests no target on the way.
    if (m_travelled >= m_maxDistance)
        removeBullet();
}
