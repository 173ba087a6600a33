#ifndef __MONSTER_H__
#define __MONSTER_H__

#include "AStarPathFinder.h"
#include "AttackTarget.h"
#include "SceneObject.h"

#include <string>
#include <vector>

class Grid;

typedef void (cocos2d::CCObject::*SEL_MonsterMoveEndHandler)(unsigned long long monsterId);
typedef void (cocos2d::CCObject::*SEL_MonsterDeadHandler)(unsigned long long monsterId, unsigned long long attackerId);
#define monster_move_end_selector(_SEL) (SEL_MonsterMoveEndHandler)(&_SEL)
#define monster_dead_selector(_SEL) (SEL_MonsterDeadHandler)(&_SEL)

// The object of "onMonsterHurt": where the boss camera goes and how far it
// zooms. Lives only while the notice is posted.
class camerParameter : public cocos2d::CCObject
{
public:
    float scale = 1.0f;
    float duration = 0.0f;
    unsigned long long monsterID = 0;
};

// A monster walking its road to the base. It cannot attack or be healed; a
// boss (outside the rune tower) asks for the camera twice before it dies.
class Monster : public SceneObject, public AttackTarget
{
public:
    static Monster* createMonster(unsigned long long hp, int speed, int lifeDamage, bool boss);
    Monster(unsigned long long hp, int speed, int lifeDamage, bool boss);
    virtual ~Monster();

    static Monster* getMonsterByAttackTargetID(unsigned long long id);

    virtual void onHurt(int damage, unsigned long long attackerId, bool rebound) override;
    virtual void addHP(int value) override;
    virtual cocos2d::CCPoint getPositionPoint() override;
    virtual cocos2d::CCPoint getHurtPoint() override;
    virtual cocos2d::CCPoint getShootTargetPoint() override;
    virtual void fightFly() override;
    virtual void onBuffEffect(unsigned long long fromId, int buffKey, int type) override;

    void startMove(const std::vector<ASPoint>& path);
    void onMove(unsigned long long driverId);
    void onMoveEnd(unsigned long long driverId);
    void stopMove();
    void setPauseMove(bool pause);
    void setSystemPauseMove(bool pause);
    void setMoveSpeed(int speed);

    void setOnMonsterMoveEndHandler(cocos2d::CCObject* target, SEL_MonsterMoveEndHandler handler);
    void setOnMonsterDeadHandler(cocos2d::CCObject* target, SEL_MonsterDeadHandler handler);

    void postNotificationForCamer(float scale, float duration, bool final);
    // The delayed second notice.
    void onCamerTimeout(float dt);

    float getRoadDistanceFromEnd() const;
    std::vector<Grid*> getMonsterNotMoveGridList() const;

    int getLifeDamage() const { return m_lifeDamage; }
    bool isBoss() const { return m_boss; }
    void setAssetsName(const std::string& name) { m_assetsName = name; }
    const std::string& getAssetsName() const { return m_assetsName; }
    bool canAddBossExplode() const { return m_boss && !m_runeTower; }
    void onFlyEnd(cocos2d::CCNode* node, void* data);

    unsigned long long getHP() const { return m_hp; }
    unsigned long long getMaxHP() const { return m_maxHP; }
    int getMoveSpeed() const { return m_moveSpeed; }
    int getBaseMoveSpeed() const { return m_baseMoveSpeed; }
    int getHurtPercent() const { return m_hurtPercent; }
    unsigned long long getMoveDriverID() const { return m_moveDriverId; }
    bool isFlying() const { return m_flying; }

    // The damage a hit takes after the hurt percent: at least 1, the product
    // in 64 bits held to the 32-bit range.
    static int scaleHurt(int damage, int hurtPercent);

private:
    unsigned long long m_maxHP;
    unsigned long long m_hp;
    int m_moveSpeed;
    int m_baseMoveSpeed;
    int m_hurtPercent;
    bool m_boss;
    int m_lifeDamage;
    bool m_flying;
    bool m_pauseMove;
    bool m_systemPauseMove;
    std::string m_assetsName;
    cocos2d::CCObject* m_handlerTarget;
    SEL_MonsterMoveEndHandler m_onMoveEnd;
    SEL_MonsterDeadHandler m_onDead;
    unsigned long long m_moveDriverId;
    bool m_camerArmed;
    bool m_camerFinal;
    bool m_runeTower;
    int m_camerNotices;
};

#endif
