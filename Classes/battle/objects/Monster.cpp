/*
 * Runs one enemy monster. It is built with HP scaled by the enemy property and walks its road
 * through a MoveDriver it owns by ID. It takes hits and buff effects, and reports the end of its
 * walk and its death through member-function handlers. The driver calls back onMove and onMoveEnd
 * with its own ID, and each callback checks again that the driver and this target still exist
 * before acting. A boss outside the rune tower never reaches the dead handler from onHurt:
 * reaching zero HP posts up to two "onMonsterHurt" camera notices, the second from a later hit or
 * a 4-second timeout. Pause flags are kept here so that a new driver starts in the same pause
 * state.
 */
#include "Monster.h"
#include "Attacker.h"
#include "BattleModule.h"
#include "BattleProperty.h"
#include "BattleScene.h"
#include "BuffManager.h"
#include "INS_CompositeAnimation.h"
#include "MoveDriver.h"

#include <algorithm>
#include <climits>

USING_NS_CC;

// Autoreleased: the caller must retain it or add it to a parent before the pool drains.
Monster* Monster::createMonster(unsigned long long hp, int speed, int lifeDamage, bool boss)
{
    Monster* monster = new Monster(hp, speed, lifeDamage, boss);
    monster->autorelease();
    return monster;
}

Monster::Monster(unsigned long long hp, int speed, int lifeDamage, bool boss)
    : m_maxHP(0), m_hp(0), m_moveSpeed(speed), m_baseMoveSpeed(speed), m_hurtPercent(0), m_boss(boss),
      m_lifeDamage(lifeDamage), m_flying(false), m_pauseMove(false), m_systemPauseMove(false),
      m_handlerTarget(nullptr), m_onMoveEnd(nullptr), m_onDead(nullptr), m_moveDriverId(0), m_camerArmed(true),
      m_camerFinal(false), m_runeTower(false), m_camerNotices(0)
{
    init();
    setCarmpType(CarmpType_Enemy);
    // HP and maximum start equal, so no HP bar is made until the first hit changes HP (see
    // updateSceneObjectHPUI).
    m_maxHP = m_hp =
        BattleProperty::scaleHP(hp, BattleProperty::getInstance()->getPropert(CarmpType_Enemy, BattleProperty::kMonsterHPPercent));
    BattleModule* module = BattleModule::getBattleModule();
    // Read once here. The flag decides whether the boss camera sequence applies, and it is false
    // when there is no battle module or scene.
    m_runeTower = module != nullptr && module->getBattleScene() != nullptr && module->getBattleScene()->isFuWenType();
}

Monster::~Monster()
{
    // The camera timeout is unscheduled so it cannot fire on a freed monster. Deleting a null
    // lookup result does nothing.
    unscheduleAllSelectors();
    delete MoveDriver::getMoveDriverByID(m_moveDriverId);
    m_moveDriverId = 0;
}

Monster* Monster::getMonsterByAttackTargetID(unsigned long long id)
{
    // Null when the ID names no target, or names a target that is not a monster.
    return dynamic_cast<Monster*>(AttackTarget::getAttackTargetByID(id));
}

int Monster::scaleHurt(int damage, int hurtPercent)
{
    // Worked in 64 bits. Damage 200 at hurtPercent 50 gives 200*150 = 30000, so 300. Damage of
    // zero or below, or hurtPercent -100 or below, gives a product under 100 and a hit of 1.
    const long long p = static_cast<long long>(damage) * (static_cast<long long>(hurtPercent) + 100);
    if (p < 100)
        return 1;
    return static_cast<int>(std::min<long long>(p / 100, INT_MAX));
}

void Monster::onHurt(int damage, unsigned long long attackerId, bool rebound)
{
    const int d = scaleHurt(damage, m_hurtPercent);
    playHPNumAnim(d, getHeadPoint(true), false);
    const unsigned long long taken = static_cast<unsigned long long>(d);
    // HP floors at zero instead of wrapping the unsigned value.
    m_hp = m_hp < taken ? 0 : m_hp - taken;
    // First fatal hit on a boss outside the rune tower. The first camera notice (zoom 1.15, not
    // final) disarms this branch. The final notice follows after 4 seconds unless a later hit
    // sends it first. No tint and no dead handler here.
    if (m_hp == 0 && m_camerArmed && m_boss && !m_runeTower)
    {
        m_camerNotices = 0;
        postNotificationForCamer(1.15f, 0.6f, false);
        scheduleOnce(schedule_selector(Monster::onCamerTimeout), 4.0f);
        return;
    }
    if (getObjectAnimation() != nullptr)
        getObjectAnimation()->startTintAction(0.25f, 255, 0, 0);
    if (m_hp > 0)
    {
        updateSceneObjectHPUI(m_hp, m_maxHP);
        return;
    }
    // Later hits on that boss at zero HP only send the final notice if it is still pending. The
    // dead handler is not called for it.
    if (m_boss && !m_runeTower)
    {
        if (!m_camerFinal)
            postNotificationForCamer(1.0f, 0.6f, true);
        return;
    }
    // Reached when a hit leaves any other monster at zero HP. The handler gets this monster's ID
    // and the attacker's.
    if (m_handlerTarget != nullptr && m_onDead != nullptr)
        (m_handlerTarget->*m_onDead)(getAttackTargetID(), attackerId);
}

void Monster::addHP(int value)
{
}

CCPoint Monster::getPositionPoint()
{
    return getGravityPoint(true);
}

CCPoint Monster::getHurtPoint()
{
    return getCenterPoint(true);
}

CCPoint Monster::getShootTargetPoint()
{
    return getCenterPoint(true);
}

void Monster::postNotificationForCamer(float scale, float duration, bool final)
{
    // At most two notices per monster.
    if (m_camerNotices >= 2)
        return;
    // Whatever the caller asked for, the second notice is the final one at zoom 1.0. The pending
    // timeout is dropped so it does not fire later.
    if (m_camerNotices == 1)
    {
        unschedule(schedule_selector(Monster::onCamerTimeout));
        scale = 1.0f;
        duration = 0.6f;
        final = true;
    }
    ++m_camerNotices;
    // The parameter lives on the stack, so observers must copy what they need during the post.
    camerParameter parameter;
    parameter.scale = scale;
    parameter.duration = duration;
    parameter.monsterID = getAttackTargetID();
    if (final)
        m_camerFinal = true;
    else
        m_camerArmed = false;
    // The flags are set first: an observer may finish the boss at once.
    CCNotificationCenter::sharedNotificationCenter()->postNotification("onMonsterHurt", &parameter);
}

void Monster::onCamerTimeout(float)
{
    // Does nothing if a hit already sent the final notice, since that makes two notices.
    postNotificationForCamer(1.0f, 0.6f, true);
}

void Monster::startMove(const std::vector<ASPoint>& path)
{
    // Ignored for a removed target, and while this monster's driver still exists, so a second
    // start does not replace a running walk.
    if (!AttackTarget::checkAttackTarget(getAttackTargetID()) || MoveDriver::checkMoveDriver(m_moveDriverId))
        return;
    // The driver is owned through m_moveDriverId and deleted in stopMove or the destructor.
    MoveDriver* driver = new MoveDriver(this);
    m_moveDriverId = driver->getMoveDriverID();
    driver->setOnMoveHandle(move_selector(Monster::onMove));
    driver->setOnMoveEndHandle(move_selector(Monster::onMoveEnd));
    driver->startMove(path, m_moveSpeed, getPositionX(), getPositionY(), true);
    // The start's own move call may have ended this monster's walk.
    if (MoveDriver* still = MoveDriver::getMoveDriverByID(m_moveDriverId))
    {
        // Pause states recorded while an earlier driver existed carry over to this one.
        still->setSystemPauseMove(m_systemPauseMove);
        still->setPauseMove(m_pauseMove);
    }
}

void Monster::onMove(unsigned long long driverId)
{
    MoveDriver* driver = MoveDriver::getMoveDriverByID(driverId);
    if (driver == nullptr || !AttackTarget::checkAttackTarget(getAttackTargetID()))
        return;
    updateSceneObjectHPUI(m_hp, m_maxHP);
    locateToPoint(driver->getMoveTargetPoint());
    // Left, down-left and up-left reuse the "move_br" clip flipped (flip type 1). Up and down have
    // their own clips.
    switch (driver->getMoveDirection())
    {
    case MoveDriver::kDirUpLeft: playAnimation("move_br", 1); break;
    case MoveDriver::kDirUp: playAnimation("move_t", 0); break;
    case MoveDriver::kDirUpRight:
    case MoveDriver::kDirRight:
    case MoveDriver::kDirDownRight: playAnimation("move_br", 0); break;
    case MoveDriver::kDirDown: playAnimation("move_b", 0); break;
    case MoveDriver::kDirDownLeft:
    case MoveDriver::kDirLeft: playAnimation("move_br", 1); break;
    default: break;
    }
}

void Monster::onMoveEnd(unsigned long long driverId)
{
    // Skipped when the driver or this target no longer exists.
    if (!MoveDriver::checkMoveDriver(driverId) || !AttackTarget::checkAttackTarget(getAttackTargetID()))
        return;
    if (m_handlerTarget != nullptr && m_onMoveEnd != nullptr)
        (m_handlerTarget->*m_onMoveEnd)(getAttackTargetID());
}

void Monster::stopMove()
{
    delete MoveDriver::getMoveDriverByID(m_moveDriverId);
    m_moveDriverId = 0;
}

void Monster::setPauseMove(bool pause)
{
    // The flag is stored only while a driver exists. A call without a driver is neither applied
    // nor remembered for the next startMove.
    if (MoveDriver* driver = MoveDriver::getMoveDriverByID(m_moveDriverId))
    {
        m_pauseMove = pause;
        driver->setPauseMove(pause);
    }
}

void Monster::setSystemPauseMove(bool pause)
{
    if (MoveDriver* driver = MoveDriver::getMoveDriverByID(m_moveDriverId))
    {
        m_systemPauseMove = pause;
        driver->setSystemPauseMove(pause);
    }
}

void Monster::setMoveSpeed(int speed)
{
    // Floored at 10. The frame rate scales 25 fps by speed over base: base 40 and speed 60 give
    // 60*25/40 = 37 with integer division.
    m_moveSpeed = std::max(10, speed);
    if (MoveDriver* driver = MoveDriver::getMoveDriverByID(m_moveDriverId))
        driver->setMoveSpeed(m_moveSpeed);
    if (m_baseMoveSpeed == 0)
    {
        CCLog("[Monster::setMoveSpeed]base move speed 0, frame rate kept");
        return;
    }
    setObjectAnimFrameRate(static_cast<int>(static_cast<long long>(m_moveSpeed) * 25 / m_baseMoveSpeed));
}

void Monster::setOnMonsterMoveEndHandler(CCObject* target, SEL_MonsterMoveEndHandler handler)
{
    // Both handlers share one target, so setting either handler changes the object the other one
    // is called on.
    m_handlerTarget = target;
    m_onMoveEnd = handler;
}

void Monster::setOnMonsterDeadHandler(CCObject* target, SEL_MonsterDeadHandler handler)
{
    m_handlerTarget = target;
    m_onDead = handler;
}

float Monster::getRoadDistanceFromEnd() const
{
    MoveDriver* driver = MoveDriver::getMoveDriverByID(m_moveDriverId);
    // 0 when no driver exists.
    return driver != nullptr ? driver->getRoadDistanceFromEnd() : 0.0f;
}

std::vector<Grid*> Monster::getMonsterNotMoveGridList() const
{
    MoveDriver* driver = MoveDriver::getMoveDriverByID(m_moveDriverId);
    return driver != nullptr ? driver->getNotMoveRoadGridList() : std::vector<Grid*>();
}

void Monster::fightFly()
{
    // Ignored while already in the air or without an animation.
    if (m_flying || getObjectAnimation() == nullptr)
        return;
    m_flying = true;
    // Walking is held by the system pause during the hop. The hop runs on the animation node, so
    // the monster's position and road progress stay put.
    setSystemPauseMove(true);
    // Up 100 points over 0.5 s with ease-out, then the reverse back down, 1 s in all, then
    // onFlyEnd.
    CCActionInterval* up = CCEaseSineOut::create(CCMoveBy::create(0.5f, CCPoint(0.0f, 100.0f)));
    getObjectAnimation()->runAction(CCSequence::create(
        up, up->reverse(), CCCallFuncND::create(this, callfuncND_selector(Monster::onFlyEnd), nullptr), nullptr));
}

void Monster::onFlyEnd(CCNode*, void*)
{
    setSystemPauseMove(false);
    m_flying = false;
}

void Monster::onBuffEffect(unsigned long long fromId, int buffKey, int type)
{
    BuffManager* buffs = BuffManager::sharedDirector();
    const unsigned long long id = getAttackTargetID();
    switch (type)
    {
    // Stunned while the buff effect value is at least 1.
    case BattleBuff::kStun: setPauseMove(buffs->getBuffEffectValue(id, type) >= 1); break;
    case BattleBuff::kMoveSpeed:
    {
        // Speed is base speed times (100 + value) percent, clamped to int and then floored at 10
        // by setMoveSpeed. Base 80 with value -50 gives 40; value -100 gives 0 and so 10.
        const long long factor = static_cast<long long>(buffs->getBuffEffectValue(id, type)) + 100;
        setMoveSpeed(static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(
            INT_MAX, static_cast<long long>(m_baseMoveSpeed) * factor / 100))));
        break;
    }
    case BattleBuff::kHurt: m_hurtPercent = buffs->getBuffEffectValue(id, type); break;
    case BattleBuff::kDamageOverTime:
    {
        BattleBuff* buff = buffs->getBuff(id, buffKey);
        Attacker* attacker = Attacker::getAttackerByID(fromId);
        // The attacker at fromId deals the buff's value to this monster. Skipped if the buff or
        // the attacker is gone.
        if (buff != nullptr && attacker != nullptr)
            attacker->hurt(id, 0, buff->value);
        break;
    }
    case BattleBuff::kRepulsion: setRepulsion(buffs->getBuffEffectValue(id, type) >= 1); break;
    default: break;
    }
}
