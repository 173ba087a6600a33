/*
 * Declares the battle hero Warrior, the eight-way MoveDirection used for facing and animation
 * choice, and the member-pointer callback types with their selector macros for move-end, flash-end
 * and death. Warrior derives from both SceneObject and Attacker and overrides their hit, heal,
 * buff, knock-up, dash and animation virtuals. The remaining members are the attack loop,
 * movement, effects and accessors over the private state that the attack timer, buffs and damage
 * update.
 */
#ifndef __WARRIOR_H__
#define __WARRIOR_H__

#include "AStarPathFinder.h"
#include "Attacker.h"
#include "BattleType.h"
#include "SceneObject.h"

#include <string>
#include <vector>

class Table_heroInfo;
class Table_skillData;

// The eight facing directions, clockwise from up-left; y grows upwards.
enum MoveDirection
{
    MoveDirection_UpLeft = 1,
    MoveDirection_Up = 2,
    MoveDirection_UpRight = 3,
    MoveDirection_Right = 4,
    MoveDirection_DownRight = 5,
    MoveDirection_Down = 6,
    MoveDirection_DownLeft = 7,
    MoveDirection_Left = 8,
};

// These are member-function pointers on CCObject, so the target passed with a handler must be an
// object of the class that declares that method.
typedef void (cocos2d::CCObject::*SEL_WarriorHandler)(unsigned long long warriorId);
typedef void (cocos2d::CCObject::*SEL_WarriorDeadHandler)(unsigned long long warriorId, unsigned long long killerId);
// Cast a member-function address to the handler types, in the style of cocos2d's own selector
// macros, so methods of CCObject subclasses can be registered.
#define warrior_selector(_SEL) (SEL_WarriorHandler)(&_SEL)
#define warrior_dead_selector(_SEL) (SEL_WarriorDeadHandler)(&_SEL)

// A hero on the battle map: attacks by itself once its attack timer runs,
// hands every attack to a skill script, takes hits, walks grid paths.
class Warrior : public SceneObject, public Attacker
{
public:
    static Warrior* createWarrior(int attackInterval, int range, int attack, int defence, int moveArea, int heroId,
                                  BattleType type, CarmpType camp, bool showQualityCircle);
    Warrior(int attackInterval, int range, int attack, int defence, int moveArea, int heroId, BattleType type,
            CarmpType camp, bool showQualityCircle);
    virtual ~Warrior();

    static Warrior* getWarriorByAttackTargetID(unsigned long long id);

    // AttackTarget
    virtual void onHurt(int damage, unsigned long long attackerId, bool rebound) override;
    virtual void addHP(int value) override;
    virtual cocos2d::CCPoint getPositionPoint() override;
    virtual cocos2d::CCPoint getHurtPoint() override;
    virtual cocos2d::CCPoint getShootTargetPoint() override;
    virtual void onBuffEffect(unsigned long long fromId, int buffKey, int type) override;
    virtual void fightFly() override;
    virtual void flash(cocos2d::CCPoint target, float duration) override;
    // Attacker
    virtual void hurt(unsigned long long targetId, int base, int percent) override;
    virtual void playNormalAttackAnim(cocos2d::CCPoint targetPoint) override;
    virtual void playSkillAnim(cocos2d::CCPoint targetPoint, int which) override;

    // Bracket a running skill; while m_inSkill is set the attack loop keeps restarting its wait.
    virtual void onSkillBegin();
    virtual void onSkillEnd(bool isDeadSkill);

    // Does nothing if the warrior is not a registered target or an attack timer already exists.
    void startAttack();
    void stopAttack();
    void onAttackTimer(unsigned long long timerId);
    unsigned long long getCanAttackTargetID();
    void hitSkill(int& slot, Table_skillData*& skill);
    void hitPVESkill(int& slot, Table_skillData*& skill);
    void hitPVPSkill(int& slot, Table_skillData*& skill);

    void excuteAuraskill();
    bool excuteDieSkill();
    void onDead(unsigned long long killerId);

    // The path is taken by value and must hold at least two points to start a move.
    void startMove(std::vector<ASPoint> path, bool flag);
    void onMove(unsigned long long driverId);
    void onMoveEnd(unsigned long long driverId);
    void stopMove();
    bool isMoving() const;
    void setPauseMove(bool pause);
    void setPKMoveSpeed(int speed);

    void modifyWarriorDirection(cocos2d::CCPoint target);
    void setWarriorDirection(MoveDirection direction) { m_direction = direction; }
    MoveDirection getWarriorDirection() const { return m_direction; }
    virtual void playAnimation(const std::string& name, int flipType) override;
    void playAttackAnimation();
    void playStandAnimation();
    void playSkillAnimation();
    void playSecondSkillAnimation();
    void playMoveAnimation();

    int getAttackFrameTick();
    int getAnimTotalFrameTick();

    void showBigSkillSpeakImage(Table_skillData* skill);
    void showSkillChargeEffect();
    void addEffectForHero();

    void onFlyEnd(cocos2d::CCNode* node, void* data);
    void onFlashEnd(cocos2d::CCNode* node, void* data);

    void setOnWarriorMoveEnd(cocos2d::CCObject* target, SEL_WarriorHandler handler);
    void setOnWarriorDead(cocos2d::CCObject* target, SEL_WarriorDeadHandler handler);
    void setOnWarriorFlashEnd(cocos2d::CCObject* target, SEL_WarriorHandler handler);

    int getMoveArea() const { return m_moveArea; }
    int getAttackRange() const { return m_attackRange; }
    void setAttackArea(int range) { m_attackRange = range; }
    int getAttackValue() const { return m_attackValue; }
    Table_heroInfo* getTableInfo() const { return m_heroRow; }
    int getAssetsID() const { return m_assetsId; }
    const std::string& getAssetsName() const { return m_assetsName; }
    void setAssetsName(const std::string& name) { m_assetsName = name; }
    unsigned long long getHeroCardThisID() const { return m_heroCardId; }
    void setHeroCardThisID(unsigned long long id) { m_heroCardId = id; }
    int getAttackTimes() const { return m_attackTimes; }
    int getMaxBaseAttackValue() const { return m_maxBaseAttack; }
    int getHaloBuffCount() const { return m_haloBuffCount; }
    bool canMove() const { return m_canMove; }
    bool canFight() const { return m_canFight; }
    void setCanFight(bool fight) { m_canFight = fight; }
    void setCanSkill(bool skill) { m_canSkill = skill; }
    void setAllwaysFightSkill(bool always) { m_alwaysFightSkill = always; }
    bool isFling() const { return m_flying; }
    bool isFlash() const { return m_flashing; }

    unsigned long long getHP() const { return m_hp; }
    unsigned long long getMaxHP() const { return m_maxHP; }
    int getAttackInterval() const { return m_attackInterval; }
    int getBaseAttackInterval() const { return m_baseAttackInterval; }
    int getMoveSpeed() const { return m_moveSpeed; }
    int getHurtPercent() const { return m_hurtPercent; }
    int getReboundPercent() const { return m_reboundPercent; }
    bool isAttackSuspended() const { return m_attackSuspended; }
    bool isInSkill() const { return m_inSkill; }
    int getLastAttackTick() const { return m_lastAttackTick; }
    const std::vector<int>& getSkillRates() const { return m_skillRates; }
    // Copies out the three PVP charge meters, which are kept within int range by clampInt.
    void getPVPCharges(int& c1, int& c2, int& c3) const
    {
        c1 = m_pvpCharge1;
        c2 = m_pvpCharge2;
        c3 = m_pvpCharge3;
    }
    unsigned long long getAttackTimerID() const { return m_attackTimerId; }
    unsigned long long getMoveDriverID() const { return m_moveDriverId; }
    BattleType getBattleType() const { return m_battleType; }

    // The hit a hero deals: (base + percent x attack / 100) x (100 + bonus) / 100,
    // in 64 bits held to the 32-bit range.
    static int computeHurt(int base, int percent, int attack, int bonus);
    // Attack interval under a speed factor e (100 + combined speed buff); false
    // when the interval cannot be worked out (value kept).
    static bool speedInterval(int baseInterval, int factor, int& interval);
    // Attack interval under an attack-speed buff v.
    static bool attackSpeedInterval(int baseInterval, int value, int& interval);

private:
    void initSkill();
    void applyAnimFrameRate();
    void playDirectionalAnimation(const char* prefix);

    unsigned long long m_heroCardId;
    // Id of the current MoveDriver, or 0 when there is none; stopMove and the destructor delete
    // the driver.
    unsigned long long m_moveDriverId;
    // Single callback target shared by the move-end, dead and flash-end handlers.
    cocos2d::CCObject* m_handlerTarget;
    // PVP charge meter for slot 1; it fires at 100 and then resets to 0, as do the meters for
    // slots 2 and 3.
    int m_pvpCharge1;
    int m_pvpCharge2;
    int m_pvpCharge3;
    unsigned long long m_maxHP;
    // Current HP, kept between 0 and m_maxHP: addHP caps it and onHurt floors it.
    unsigned long long m_hp;
    // Percent added to direct incoming hits; set from the hurt buff.
    int m_hurtPercent;
    int m_baseMoveSpeed;
    int m_moveSpeed;
    bool m_flying;
    bool m_flashing;
    bool m_showQualityCircle;
    // True while a death skill is running, so removal waits for onSkillEnd.
    bool m_deathSkillRunning;
    // Counts calls to hurt whose target id still resolved.
    int m_attackTimes;
    // Attack value at construction; it never changes in this code.
    int m_maxBaseAttack;
    SEL_WarriorHandler m_onMoveEnd;
    SEL_WarriorDeadHandler m_onDead;
    SEL_WarriorHandler m_onFlashEnd;
    BattleType m_battleType;
    // Four rates indexed by slot; slot 0's rate is never read by either selection rule.
    std::vector<int> m_skillRates;
    std::vector<Table_skillData*> m_skills;
    // The skill in slot 1, shown with a speech banner when it fires from the attack loop.
    Table_skillData* m_bigSkill;
    Table_heroInfo* m_heroRow;
    [[maybe_unused]] int m_heroId;
    int m_assetsId;
    // Current attack interval in timer ticks, rebuilt from m_baseAttackInterval by speed buffs.
    int m_attackInterval;
    int m_baseAttackInterval;
    int m_attackRange;
    int m_attackValue;
    int m_baseAttackValue;
    [[maybe_unused]] int m_defence;
    bool m_pauseMove;
    // Incremented on each active stun notification.
    int m_haloBuffCount;
    int m_reboundPercent;
    std::string m_assetsName;
    int m_moveArea;
    bool m_canMove;
    // Tick of the last attack or of the last restart of the wait; 0 makes the next eligible tick
    // attack.
    int m_lastAttackTick;
    MoveDirection m_direction;
    // True while stunned, knocked up or dashing; the attack loop then only moves its counter.
    bool m_attackSuspended;
    bool m_canFight;
    bool m_inSkill;
    bool m_canSkill;
    bool m_alwaysFightSkill;
    // Id of the battle timer that drives onAttackTimer, or 0 after stopAttack.
    unsigned long long m_attackTimerId;
};

#endif
