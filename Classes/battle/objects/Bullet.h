#ifndef __BULLET_H__
#define __BULLET_H__

#include "cocos2d.h"

namespace zuz1000
{
class INS_AnimationAssets;
}

typedef void (cocos2d::CCObject::*SEL_BulletHandler)();
#define bullet_selector(_SEL) (SEL_BulletHandler)(&_SEL)

// A projectile moved by a bullet timer (paused with the battle). Its place is
// worked out from the start point and the timer's tick, not accumulated, so a
// bullet that missed updates resumes on the same path.
class Bullet : public cocos2d::CCNode
{
public:
    Bullet();
    virtual ~Bullet();

    void createAnimation(zuz1000::INS_AnimationAssets* assets);
    void startMoving();
    void onMove(unsigned long long timerId);
    virtual void moving(int tick);
    void modifyBulletRotation(float dx, float dy);
    // Stops the flight and takes the bullet off its parent. The timer goes at
    // once: several logic updates run before the frame ends and frees it.
    void removeBullet();
    // The rotation in degrees for a flight whose start minus target is (dx, dy).
    static float bulletRotation(float dx, float dy);

    unsigned long long getBulletTimerID() const { return bulletTimerId; }
    float getBulletX() const { return x; }
    float getBulletY() const { return y; }
    float getCoveredX() const { return coveredX; }
    float getCoveredY() const { return coveredY; }
    int getSpeed() const { return speed; }

protected:
    unsigned long long bulletTimerId;
    cocos2d::CCPoint startPoint;
    cocos2d::CCPoint targetPoint;
    float coveredX;
    float coveredY;
    int startTick;
    int speed;
    float x;
    float y;
};

// Homes in on a target's shoot point and reports its arrival; removed without
// a report when the target is gone. Keeps its handler's target alive.
class TrackingBullet : public Bullet
{
public:
    static TrackingBullet* create();
    TrackingBullet();
    virtual ~TrackingBullet();

    void shootObject(cocos2d::CCPoint start, unsigned long long targetId);
    void setBulletToObjectHandler(cocos2d::CCObject* target, SEL_BulletHandler handler);
    void onMoveToTarget();
    virtual void moving(int tick) override;

    unsigned long long getTargetID() const { return m_targetId; }

private:
    unsigned long long m_targetId;
    cocos2d::CCObject* m_handlerTarget;
    SEL_BulletHandler m_handler;
};

// Flies straight past a point until it has travelled its distance; the
// scripts that fire it test their hits themselves.
class LineBullet : public Bullet
{
public:
    static LineBullet* create();
    LineBullet();

    void shoot(cocos2d::CCPoint start, cocos2d::CCPoint toward, float maxDistance);
    virtual void moving(int tick) override;

    float getTravelled() const { return m_travelled; }

private:
    float m_maxDistance;
    float m_travelled;
    cocos2d::CCPoint m_toward;
};

#endif
