/*
 * Implements a battle hero that picks and fires skills on a timer, takes and reflects damage,
 * reacts to buffs and walks grid paths. startAttack creates a battle timer whose ticks drive
 * onAttackTimer. That method finds the nearest target in range, picks a skill slot through
 * hitSkill and hands the skill to SkillManager; hurt is the entry point for the warrior's outgoing
 * damage. Incoming damage goes through onHurt, which may reflect part of it. On death the warrior
 * either waits for a death skill to end in onSkillEnd or is removed at once. Movement is delegated
 * to a MoveDriver looked up by id, and stun, knock-up and dash all share m_attackSuspended and the
 * driver pause flag.
 */
#include "Warrior.h"
#include "AnimateActionManager.h"
#include "BattleProperty.h"
#include "BuffManager.h"
#include "EffectNodes.h"
#include "GlobalFunc.h"
#include "Grid.h"
#include "GridManager.h"
#include "INS_AnimationAssets.h"
#include "INS_CompositeAnimation.h"
#include "INS_Animation.h"
#include "INS_Timer.h"
#include "MonsterManager.h"
#include "MoveDriver.h"
#include "RandomUtil.h"
#include "SceneSpriteManager.h"
#include "SkillManager.h"
#include "Table_Manager.h"
#include "WarriorManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

USING_NS_CC;
using zuz1000::INS_Timer;

namespace
{
// Narrows a 64-bit result to int by saturating instead of wrapping, e.g. 3,000,000,000 becomes
// INT_MAX; used wherever sums or products of ints could overflow.
int clampInt(long long value)
{
    return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, value)));
}

// The same saturation for doubles: NaN, the only value not equal to itself, maps to 0, and any
// in-range value is truncated toward zero by the cast.
int clampDouble(double value)
{
    if (!(value == value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

// Child tags under which addEffectForHero finds its two quality circles again, so each circle is
// created only once.
const int kQualityCircleBack = 1000;
const int kQualityCircleFront = 2000;
}

// Follows the cocos2d factory pattern: the warrior comes back autoreleased, so the caller must
// retain it or add it to a parent before the autorelease pool drains.
Warrior* Warrior::createWarrior(int attackInterval, int range, int attack, int defence, int moveArea, int heroId,
                                BattleType type, CarmpType camp, bool showQualityCircle)
{
    Warrior* hero = new Warrior(attackInterval, range, attack, defence, moveArea, heroId, type, camp, showQualityCircle);
    hero->autorelease();
    return hero;
}

Warrior::Warrior(int attackInterval, int range, int attack, int defence, int moveArea, int heroId, BattleType type,
                 CarmpType camp, bool showQualityCircle)
    : m_heroCardId(0), m_moveDriverId(0), m_handlerTarget(nullptr), m_pvpCharge1(0), m_pvpCharge2(0),
      m_pvpCharge3(0), m_maxHP(0), m_hp(0), m_hurtPercent(0), m_baseMoveSpeed(100), m_moveSpeed(100),
      m_flying(false), m_flashing(false), m_showQualityCircle(showQualityCircle), m_deathSkillRunning(false),
      m_attackTimes(0), m_maxBaseAttack(attack), m_onMoveEnd(nullptr), m_onDead(nullptr), m_onFlashEnd(nullptr),
      m_battleType(type), m_bigSkill(nullptr), m_heroRow(nullptr), m_heroId(heroId), m_assetsId(0),
      m_attackInterval(attackInterval), m_baseAttackInterval(attackInterval), m_attackRange(range),
      m_attackValue(attack), m_baseAttackValue(attack), m_defence(defence), m_pauseMove(false),
      m_haloBuffCount(0), m_reboundPercent(0), m_moveArea(moveArea), m_canMove(true), m_lastAttackTick(0),
      m_direction(MoveDirection_Down), m_attackSuspended(false), m_canFight(true), m_inSkill(false),
      m_canSkill(true), m_alwaysFightSkill(false), m_attackTimerId(0)
{
    init();
    // The camp is set before initSkill runs because initSkill reads the camp's skill-rate bonus
    // through getCarmpType.
    setCarmpType(camp);
    m_heroRow = Table_Manager::sharedDirector()->getTable_heroInfo(heroId);
    // 30 HP per point of defence, in 64 bits; a negative defence gives none.
    m_maxHP = m_hp = static_cast<unsigned long long>(std::max(0, defence)) * 30ULL;
    // Without a hero row the four rate and skill slots are still filled, with zero rates and null
    // skills, so indexing slots 0 to 3 stays in bounds; m_assetsId and m_bigSkill stay 0 and null.
    if (m_heroRow == nullptr)
    {
        CCLog("[Warrior::Warrior]hero %d has no row", heroId);
        m_skillRates.assign(4, 0);
        m_skills.assign(4, nullptr);
        return;
    }
    m_assetsId = m_heroRow->battleAssetId;
    initSkill();
}

// Removes the attack timer and deletes any move driver by id, so neither is left holding this
// warrior as its handler.
Warrior::~Warrior()
{
    INS_Timer::removeTimerByID(m_attackTimerId);
    delete MoveDriver::getMoveDriverByID(m_moveDriverId);
    m_moveDriverId = 0;
}

// Every positive table rate gets the camp's skill-rate bonus added, e.g. rate 20 with bonus 5
// gives 25, while zero or negative rates are kept unchanged. Slot 1 becomes the big skill whose
// use shows the speech banner, and all three PVP charge meters start at the row's
// skillChargeStart.
void Warrior::initSkill()
{
    const int bonus = BattleProperty::getInstance()->getPropert(getCarmpType(), BattleProperty::kSkillRate);
    const int rates[4] = {m_heroRow->skill1Rate, m_heroRow->skill2Rate, m_heroRow->skill3Rate, m_heroRow->skill4Rate};
    const int ids[4] = {m_heroRow->skill1Id, m_heroRow->skill2Id, m_heroRow->skill3Id, m_heroRow->skill4Id};
    Table_Manager* tables = Table_Manager::sharedDirector();
    for (int i = 0; i < 4; ++i)
    {
        m_skillRates.push_back(rates[i] > 0 ? clampInt(static_cast<long long>(rates[i]) + bonus) : rates[i]);
        m_skills.push_back(tables->getTable_skillData(ids[i]));
    }
    m_bigSkill = m_skills[1];
    m_pvpCharge1 = m_pvpCharge2 = m_pvpCharge3 = m_heroRow->skillChargeStart;
}

// Uses dynamic_cast, so an id that belongs to a non-warrior target gives null.
Warrior* Warrior::getWarriorByAttackTargetID(unsigned long long id)
{
    return dynamic_cast<Warrior*>(AttackTarget::getAttackTargetByID(id));
}

// ---- attack loop ----

void Warrior::startAttack()
{
    // Needs this warrior registered as an attack target and no live attack timer, so repeated
    // calls never start a second attack loop.
    if (!AttackTarget::checkAttackTarget(getAttackTargetID()) || INS_Timer::checkTimer(m_attackTimerId))
        return;
    INS_Timer* timer = INS_Timer::createBattleTimer(1, 0);
    m_attackTimerId = timer->getTimerID();
    timer->setOnTimerHandle(this, timer_selector(Warrior::onAttackTimer));
    timer->start();
}

void Warrior::stopAttack()
{
    INS_Timer::removeTimerByID(m_attackTimerId);
    m_attackTimerId = 0;
}

// Runs on each attack-timer tick. m_lastAttackTick holds the tick of the last attack or the point
// where the wait restarted, and an attack fires once tick minus m_lastAttackTick reaches
// m_attackInterval. For example, with interval 30 and last tick 100, ticks 101 to 129 return and
// tick 130 attacks.
void Warrior::onAttackTimer(unsigned long long timerId)
{
    INS_Timer* timer = INS_Timer::getTimerByID(timerId);
    if (isDead() || timer == nullptr)
        return;
    const int tick = timer->getTick();
    // While stunned, knocked up or dashing, the counter follows the tick, so a full interval must
    // pass after the effect ends before the next attack.
    if (m_attackSuspended)
    {
        m_lastAttackTick = tick;
        return;
    }
    // With fighting switched off the counter drops to 0, so the first tick at or past
    // m_attackInterval after fighting resumes attacks at once.
    if (!m_canFight)
    {
        m_lastAttackTick = 0;
        return;
    }
    // During a skill or a running (not system-paused) move the wait restarts, as it does under
    // suspension.
    if (m_inSkill || isMoving())
    {
        m_lastAttackTick = tick;
        return;
    }
    if (tick - m_lastAttackTick < m_attackInterval)
        return;
    const unsigned long long targetId = getCanAttackTargetID();
    // With no target in range the counter is reset to 0, so an enemy that walks into range is
    // attacked on the next tick.
    if (AttackTarget::getAttackTargetByID(targetId) == nullptr)
    {
        m_lastAttackTick = 0;
        return;
    }
    m_lastAttackTick = tick;
    int slot = 0;
    Table_skillData* skill = nullptr;
    // If the chosen slot's skill row is missing, skill stays null and this tick's attack is
    // skipped, although the interval has already restarted.
    hitSkill(slot, skill);
    if (skill == nullptr)
        return;
    // The source is this warrior's id and the target is the one found above; the final argument is
    // false here, while excuteDieSkill passes true.
    SkillManager::sharedDirector()->excuteSkill(m_assetsId, skill, slot, getAttackTargetID(), targetId, false);
    if (slot == 1)
        showBigSkillSpeakImage(m_bigSkill);
}

// Searches from the warrior's gravity point within m_attackRange: hostile warriors in
// hero-against-hero battles, monsters otherwise. Each search runs first with the flag true and, if
// that finds nothing (id 0), again with the flag false.
unsigned long long Warrior::getCanAttackTargetID()
{
    const CCPoint point = getGravityPoint(true);
    if (BattleKind::isHeroAgainstHero(m_battleType))
    {
        WarriorManager* heroes = WarriorManager::sharedDirector();
        unsigned long long id = heroes->getInRangeNearestHostileWarriorID(getCarmpType(), point, m_attackRange, true);
        return id != 0 ? id : heroes->getInRangeNearestHostileWarriorID(getCarmpType(), point, m_attackRange, false);
    }
    MonsterManager* monsters = MonsterManager::sharedDirector();
    unsigned long long id = monsters->getInRangeNearestMonsterID(point, m_attackRange, true);
    return id != 0 ? id : monsters->getInRangeNearestMonsterID(point, m_attackRange, false);
}

void Warrior::hitSkill(int& slot, Table_skillData*& skill)
{
    if (isPVPBattle(m_battleType))
        hitPVPSkill(slot, skill);
    else
        hitPVESkill(slot, skill);
}

// A single random draw is walked through the rates from slot 3 down, each band inclusive. With r3
// 5, r2 10 and r1 20: d 3 gives slot 3; d 12 becomes 7 and gives slot 2; d 30 becomes 25, then 15,
// and gives slot 1; d 40 falls through to slot 0, the normal attack. Slot 0's own rate is never
// read.
void Warrior::hitPVESkill(int& slot, Table_skillData*& skill)
{
    slot = 0;
    if (m_canSkill)
    {
        const int r1 = m_skillRates[1], r2 = m_skillRates[2], r3 = m_skillRates[3];
        long long d = RandomUtil::sharedDirector()->getRandomValue();
        if (d >= 0 && d <= r3)
            slot = 3;
        else if ((d -= r3) >= 0 && d <= r2)
            slot = 2;
        else if ((d -= r2) >= 0 && d <= r1)
            slot = 1;
        // When skills are forced, a normal-attack result becomes the big skill in slot 1; with
        // m_canSkill false the result is always slot 0.
        if (m_alwaysFightSkill && slot == 0)
            slot = 1;
    }
    skill = m_skills[static_cast<size_t>(slot)];
}

// Uses deterministic charge meters instead of a roll. Per attack, meter 3 gains r3, meter 2 gains
// r2 + r3 and meter 1 gains r1 + r2 + r3. A slot fires when its meter would reach 100, checking
// higher slots first; firing resets only that meter and leaves the lower meters unchanged for that
// attack. Starting at 0 with rates 20, 10 and 5, meter 1 goes 35, 70, then reaches 105 and fires
// slot 1 on the third attack.
void Warrior::hitPVPSkill(int& slot, Table_skillData*& skill)
{
    slot = 0;
    if (m_canSkill)
    {
        // The rates are widened to long long so the sums below cannot overflow before clampInt
        // narrows the stored meters.
        const long long r1 = m_skillRates[1], r2 = m_skillRates[2], r3 = m_skillRates[3];
        if (m_pvpCharge3 + r3 >= 100)
        {
            m_pvpCharge3 = 0;
            slot = 3;
        }
        else
        {
            m_pvpCharge3 = clampInt(m_pvpCharge3 + r3);
            if (m_pvpCharge2 + r2 + r3 >= 100)
            {
                m_pvpCharge2 = 0;
                slot = 2;
            }
            else
            {
                m_pvpCharge2 = clampInt(m_pvpCharge2 + r2 + r3);
                if (m_pvpCharge1 + r1 + r2 + r3 >= 100)
                {
                    m_pvpCharge1 = 0;
                    slot = 1;
                }
                else
                {
                    m_pvpCharge1 = clampInt(m_pvpCharge1 + r1 + r2 + r3);
                }
            }
        }
        if (m_alwaysFightSkill && slot == 0)
            slot = 1;
    }
    skill = m_skills[static_cast<size_t>(slot)];
}

// ---- damage ----

int Warrior::computeHurt(int base, int percent, int attack, int bonus)
{
    // For example, base 10, percent 150, attack 200 and bonus 20 give 10 + 150 × 200 / 100 = 310,
    // then 310 × 120 / 100 = 372; each integer division truncates.
    const long long d = clampInt(static_cast<long long>(base) + static_cast<long long>(percent) * attack / 100);
    return clampInt(d * (100 + static_cast<long long>(bonus)) / 100);
}

// Returns without counting when the target id no longer resolves. Otherwise it counts the hit in
// m_attackTimes, adds the camp's attack-percent bonus and passes this warrior as the attacker with
// rebound false.
void Warrior::hurt(unsigned long long targetId, int base, int percent)
{
    AttackTarget* target = AttackTarget::getAttackTargetByID(targetId);
    if (target == nullptr)
        return;
    ++m_attackTimes;
    const int bonus = BattleProperty::getInstance()->getPropert(getCarmpType(), BattleProperty::kAttackPercent);
    target->onHurt(computeHurt(base, percent, m_attackValue, bonus), getAttackTargetID(), false);
}

// A direct hit is scaled by m_hurtPercent, e.g. 372 at 50 becomes 372 × 150 / 100 = 558; reflected
// hits skip this scaling. Every hit takes at least 1 HP, even when the damage is zero or negative.
void Warrior::onHurt(int damage, unsigned long long attackerId, bool rebound)
{
    if (isDead())
        return;
    long long taken = damage;
    if (!rebound)
        taken = taken * (static_cast<long long>(m_hurtPercent) + 100) / 100;
    const int d = std::max(1, clampInt(taken));
    const unsigned long long loss = static_cast<unsigned long long>(d);
    // HP is unsigned, so the loss is floored at 0 instead of wrapping around.
    m_hp = m_hp < loss ? 0 : m_hp - loss;
    // A reflected hit can never kill: it always leaves at least 1 HP.
    if (rebound && m_hp == 0)
        m_hp = 1;
    if (getObjectAnimation() != nullptr)
        getObjectAnimation()->startTintAction(0.25f, 255, 0, 0);
    playHPNumAnim(d, getHeadPoint(true), false);
    // Only direct hits reflect, and the reflected hit is sent with rebound true, so two warriors
    // that both have rebound never bounce a hit back and forth.
    if (!rebound && m_reboundPercent >= 1)
    {
        Attacker* attacker = Attacker::getAttackerByID(attackerId);
        if (attacker != nullptr)
        {
            // Kept as the game has it: (100 + p) % of the hit goes back.
            const int back = clampDouble(std::trunc(d * ((m_reboundPercent + 100) * 0.01)));
            attacker->onHurt(back, getAttackTargetID(), true);
        }
    }
    if (m_hp > 0)
    {
        updateSceneObjectHPUI(m_hp, m_maxHP);
        return;
    }
    // The id is taken before onDead because the dead handler runs there; if the id is no longer a
    // registered target afterwards, nothing more runs here.
    const unsigned long long id = getAttackTargetID();
    onDead(attackerId);
    if (!AttackTarget::checkAttackTarget(id))
        return;
    // While a death skill runs, the warrior stays on the map with an empty HP bar until
    // onSkillEnd(true) removes it; without one it is removed at once.
    m_deathSkillRunning = excuteDieSkill();
    if (m_deathSkillRunning)
    {
        updateSceneObjectHPUI(0, m_maxHP);
        showDeadSkillEffect();
    }
    else
    {
        WarriorManager::sharedDirector()->removeWarrior(id);
    }
}

// The warrior is marked dead before the handler runs, so onHurt and onAttackTimer ignore it from
// then on.
void Warrior::onDead(unsigned long long killerId)
{
    setDead(true);
    if (m_handlerTarget != nullptr && m_onDead != nullptr)
        (m_handlerTarget->*m_onDead)(getAttackTargetID(), killerId);
}

// Returns false when there is no hero row, the deathSkillId is zero or the skill row is missing.
// It first tries the skill with slot argument 100 aimed at the warrior itself. If SkillManager
// refuses, it retries with slot 0 at the nearest target in range. The result tells onHurt whether
// removal must wait.
bool Warrior::excuteDieSkill()
{
    if (m_heroRow == nullptr || m_heroRow->deathSkillId == 0)
        return false;
    Table_skillData* skill = Table_Manager::sharedDirector()->getTable_skillData(m_heroRow->deathSkillId);
    if (skill == nullptr)
        return false;
    SkillManager* skills = SkillManager::sharedDirector();
    if (skills->excuteSkill(m_assetsId, skill, 100, getAttackTargetID(), getAttackTargetID(), true))
        return true;
    return skills->excuteSkill(m_assetsId, skill, 0, getAttackTargetID(), getCanAttackTargetID(), true);
}

void Warrior::onSkillBegin()
{
    m_inSkill = true;
}

// Clears the skill flag that holds back the attack loop and returns to standing. Only the end of
// the death skill, after a death that started one, removes the warrior.
void Warrior::onSkillEnd(bool isDeadSkill)
{
    m_inSkill = false;
    playStandAnimation();
    if (m_deathSkillRunning && isDeadSkill)
        WarriorManager::sharedDirector()->removeWarrior(getAttackTargetID());
}

// Runs the row's aura skill, if there is one, with this warrior as both source and target.
void Warrior::excuteAuraskill()
{
    if (m_heroRow == nullptr || m_heroRow->auraSkillId == 0)
        return;
    Table_skillData* skill = Table_Manager::sharedDirector()->getTable_skillData(m_heroRow->auraSkillId);
    if (skill != nullptr)
        SkillManager::sharedDirector()->excuteAuraSkill(skill, m_assetsId, getAttackTargetID(), getAttackTargetID());
}

// Ignored in battles where isTDBattle holds and for values below 1. HP is capped at m_maxHP, but
// the number shown is the full value that was asked for.
void Warrior::addHP(int value)
{
    if (isTDBattle(m_battleType) || value < 1)
        return;
    const unsigned long long added = m_hp + static_cast<unsigned long long>(value);
    m_hp = std::min(added, m_maxHP);
    playHPNumAnim(value, getHeadPoint(true), true);
    updateSceneObjectHPUI(m_hp, m_maxHP);
}

// Targeting uses the gravity point, while hits and projectiles aim at the centre point.
CCPoint Warrior::getPositionPoint()
{
    return getGravityPoint(true);
}

CCPoint Warrior::getHurtPoint()
{
    return getCenterPoint(true);
}

CCPoint Warrior::getShootTargetPoint()
{
    return getCenterPoint(true);
}

// ---- buffs ----

bool Warrior::speedInterval(int baseInterval, int factor, int& interval)
{
    // 1000 / baseInterval is integer division, so attacks per second are truncated before the
    // factor applies. Base 500 with factor 150 gives 2 × 1.5 = 3 and an interval of 333; base 300
    // gives 3 × 1.5 = 4.5 and 222. Bases above 1000 would give 0 and are refused, as are bases of
    // 0 or below.
    if (baseInterval <= 0 || baseInterval > 1000)
        return false;
    const double perSecond = (1000 / baseInterval) * factor * 0.01;
    // A factor of 0 or below, i.e. a combined buff of -100 or less, is refused and the old
    // interval is kept.
    if (!(perSecond > 0.0))
        return false;
    interval = clampDouble(std::trunc(1000.0 / perSecond));
    return interval >= 1;
}

// Does the same in integers: base 500 with value 50 gives (150 × 2) / 100 = 3 and an interval of
// 1000 / 3 = 333. A value that makes the divisor 0 or less, such as -100, is refused.
bool Warrior::attackSpeedInterval(int baseInterval, int value, int& interval)
{
    if (baseInterval <= 0 || baseInterval > 1000)
        return false;
    const long long divisor = (static_cast<long long>(value) + 100) * (1000 / baseInterval) / 100;
    if (divisor <= 0)
        return false;
    interval = static_cast<int>(1000 / divisor);
    return interval >= 1;
}

// The animation frame rate follows attack speed: 25 at the base interval, scaled by base over
// current, e.g. base 500 with interval 333 gives 37.
void Warrior::applyAnimFrameRate()
{
    if (m_attackInterval <= 0)
        return;
    setObjectAnimFrameRate(clampInt(static_cast<long long>(m_baseAttackInterval) * 25 / m_attackInterval));
}

// Rebuilds one stat from BuffManager's combined value for the buff type that changed. Each stat is
// recomputed from its base value, so repeated notifications do not compound. kMoveSpeed and
// kAttackSpeed both write m_attackInterval from the base, so whichever was notified last wins.
void Warrior::onBuffEffect(unsigned long long fromId, int buffKey, int type)
{
    BuffManager* buffs = BuffManager::sharedDirector();
    const unsigned long long id = getAttackTargetID();
    switch (type)
    {
    // Any stun value of 1 or more pauses the driver and suspends attacks. Each such notification
    // also increments m_haloBuffCount, which is never decreased here.
    case BattleBuff::kStun:
        if (buffs->getBuffEffectValue(id, type) >= 1)
        {
            setPauseMove(true);
            m_attackSuspended = true;
            ++m_haloBuffCount;
        }
        else
        {
            setPauseMove(false);
            m_attackSuspended = false;
        }
        break;
    case BattleBuff::kMoveSpeed:
    {
        // e is 100 plus the buff, so a +30 buff turns a base speed of 100 into 130 and also
        // shortens attacks through speedInterval with the same factor.
        const int e = clampInt(static_cast<long long>(buffs->getBuffEffectValue(id, type)) + 100);
        setPKMoveSpeed(clampDouble(std::trunc(m_baseMoveSpeed * static_cast<double>(e) * 0.01)));
        int interval = 0;
        if (speedInterval(m_baseAttackInterval, e, interval))
        {
            m_attackInterval = interval;
            applyAnimFrameRate();
        }
        else
        {
            CCLog("[Warrior::onBuffEffect]attack interval %d at speed %d%% kept", m_attackInterval, e);
        }
        break;
    }
    // Read by onHurt, for direct hits only.
    case BattleBuff::kHurt: m_hurtPercent = buffs->getBuffEffectValue(id, type); break;
    case BattleBuff::kAttack:
        // Base attack is scaled by (100 + buff) percent, e.g. base 200 with +25 gives 250.
        m_attackValue = clampDouble(
            std::trunc(m_baseAttackValue * (static_cast<double>(buffs->getBuffEffectValue(id, type)) + 100) * 0.01));
        break;
    case BattleBuff::kDamageOverTime:
    {
        // Each tick is dealt by the buff's source as an ordinary hurt, with base 0 and the buff
        // value as percent. It therefore scales with that attacker's attack and camp bonus. The
        // tick is skipped when either the buff or its source is gone.
        BattleBuff* buff = buffs->getBuff(id, buffKey);
        Attacker* attacker = Attacker::getAttackerByID(fromId);
        if (buff != nullptr && attacker != nullptr)
            attacker->hurt(id, 0, buff->value);
        break;
    }
    // Read by onHurt.
    case BattleBuff::kRebound: m_reboundPercent = buffs->getBuffEffectValue(id, type); break;
    case BattleBuff::kRepulsion: setRepulsion(buffs->getBuffEffectValue(id, type) >= 1); break;
    case BattleBuff::kAttackSpeed:
    {
        int interval = 0;
        if (attackSpeedInterval(m_baseAttackInterval, buffs->getBuffEffectValue(id, type), interval))
        {
            m_attackInterval = interval;
            applyAnimFrameRate();
        }
        else
        {
            CCLog("[Warrior::onBuffEffect]attack interval %d kept under an attack-speed buff", m_attackInterval);
        }
        break;
    }
    default: break;
    }
}

// ---- movement ----

void Warrior::setPKMoveSpeed(int speed)
{
    // Speed is floored at 10 and pushed to any live driver. The frame rate follows speed over base
    // times 25, e.g. 130 over 100 gives 32; a base of 0 skips this so there is no division by
    // zero.
    m_moveSpeed = std::max(10, speed);
    if (MoveDriver* driver = MoveDriver::getMoveDriverByID(m_moveDriverId))
        driver->setMoveSpeed(m_moveSpeed);
    if (m_baseMoveSpeed == 0)
        return;
    setObjectAnimFrameRate(clampInt(static_cast<long long>(m_moveSpeed) * 25 / m_baseMoveSpeed));
}

void Warrior::startMove(std::vector<ASPoint> path, bool flag)
{
    // Paths of fewer than two points are ignored. A driver is created only when none exists, and
    // only then is the move animation restarted; an existing driver simply receives the new path.
    if (!AttackTarget::checkAttackTarget(getAttackTargetID()) || path.size() < 2)
        return;
    MoveDriver* driver = MoveDriver::getMoveDriverByID(m_moveDriverId);
    if (driver == nullptr)
    {
        driver = new MoveDriver(this);
        m_moveDriverId = driver->getMoveDriverID();
        resetAniamtionFrame();
        playMoveAnimation();
    }
    driver->setOnMoveHandle(move_selector(Warrior::onMove));
    driver->setOnMoveEndHandle(move_selector(Warrior::onMoveEnd));
    // The driver is looked up again by id after startMove rather than reused through the pointer,
    // so the pause state is applied only if the driver still exists.
    const unsigned long long driverId = m_moveDriverId;
    driver->startMove(path, m_moveSpeed, getPositionX(), getPositionY(), flag);
    // Carries m_pauseMove over to the driver, so a move requested while paused keeps that state.
    if (MoveDriver* still = MoveDriver::getMoveDriverByID(driverId))
        still->setPauseMove(m_pauseMove);
}

// Per-step callback: places the node at the driver's current target point and turns the warrior to
// the driver's direction.
void Warrior::onMove(unsigned long long driverId)
{
    MoveDriver* driver = MoveDriver::getMoveDriverByID(driverId);
    if (driver == nullptr || !AttackTarget::checkAttackTarget(getAttackTargetID()))
        return;
    locateToPoint(driver->getMoveTargetPoint());
    m_direction = static_cast<MoveDirection>(driver->getMoveDirection());
    playMoveAnimation();
}

// Snaps the warrior to the grid cell under the final target point and deletes the driver. Only
// then does it call the move-end handler, so the handler can start a new move.
void Warrior::onMoveEnd(unsigned long long driverId)
{
    playStandAnimation();
    MoveDriver* driver = MoveDriver::getMoveDriverByID(driverId);
    if (driver != nullptr)
    {
        const CCPoint target = driver->getMoveTargetPoint();
        locateToGrid(GridManager::sharedDirector()->getGrid(target.x, target.y));
    }
    stopMove();
    if (m_handlerTarget != nullptr && m_onMoveEnd != nullptr)
        (m_handlerTarget->*m_onMoveEnd)(getAttackTargetID());
}

void Warrior::stopMove()
{
    delete MoveDriver::getMoveDriverByID(m_moveDriverId);
    m_moveDriverId = 0;
}

// A driver paused by the system (stun, knock-up, dash) does not count as moving, so it does not
// hold back attacks by itself.
bool Warrior::isMoving() const
{
    MoveDriver* driver = MoveDriver::getMoveDriverByID(m_moveDriverId);
    return driver != nullptr && !driver->isSystemPauseMove();
}

// The flag is stored as well as forwarded, so a driver created later by startMove picks it up.
void Warrior::setPauseMove(bool pause)
{
    m_pauseMove = pause;
    if (MoveDriver* driver = MoveDriver::getMoveDriverByID(m_moveDriverId))
        driver->setSystemPauseMove(pause);
}

// ---- facing and animations ----

void Warrior::modifyWarriorDirection(CCPoint target)
{
    // When both differences are 0 the facing is unchanged; y grows upwards, so dy < 0 means facing
    // down.
    const CCPoint from = getGravityPoint(true);
    const float dx = target.x - from.x;
    const float dy = target.y - from.y;
    if (dx < 0 && dy < 0)
        m_direction = MoveDirection_DownLeft;
    else if (dx == 0 && dy < 0)
        m_direction = MoveDirection_Down;
    else if (dx > 0 && dy < 0)
        m_direction = MoveDirection_DownRight;
    else if (dx > 0 && dy == 0)
        m_direction = MoveDirection_Right;
    else if (dx > 0 && dy > 0)
        m_direction = MoveDirection_UpRight;
    else if (dx == 0 && dy > 0)
        m_direction = MoveDirection_Up;
    else if (dx < 0 && dy > 0)
        m_direction = MoveDirection_UpLeft;
    else if (dx < 0 && dy == 0)
        m_direction = MoveDirection_Left;
}

// While knocked up, every animation request is dropped. After each change the quality circles are
// checked and the HP bar is redrawn.
void Warrior::playAnimation(const std::string& name, int flipType)
{
    if (m_flying)
        return;
    SceneObject::playAnimation(name, flipType);
    addEffectForHero();
    updateSceneObjectHPUI(m_hp, m_maxHP);
}

void Warrior::playDirectionalAnimation(const char* prefix)
{
    // Up-facing parts for directions 1 to 3 and 8, down-facing for 4 to 7;
    // 1, 6, 7 and 8 mirrored.
    const bool top = m_direction <= MoveDirection_UpRight || m_direction == MoveDirection_Left;
    const bool mirrored = m_direction == MoveDirection_UpLeft || m_direction >= MoveDirection_Down;
    const std::string part = std::string(prefix) + (top ? "_t" : "_b");
    // A missing part returns silently; otherwise the frame is reset so the animation starts from
    // its first frame.
    if (!hasAniamtion(part))
        return;
    if (zuz1000::INS_Animation* animation = getAnimation(part))
        animation->resetFrame();
    playAnimation(part, mirrored ? 1 : 0);
}

void Warrior::playAttackAnimation()
{
    playDirectionalAnimation("attack");
}

void Warrior::playStandAnimation()
{
    playDirectionalAnimation("stand");
}

void Warrior::playSkillAnimation()
{
    playDirectionalAnimation("skill");
}

void Warrior::playSecondSkillAnimation()
{
    playDirectionalAnimation("skill2");
}

// Only Up and Down have their own parts; every other facing uses move_br. Flip 1 applies to
// UpLeft, Down, DownLeft and Left, as in playDirectionalAnimation.
void Warrior::playMoveAnimation()
{
    const char* part = "move_br";
    if (m_direction == MoveDirection_Up)
        part = "move_t";
    else if (m_direction == MoveDirection_Down)
        part = "move_b";
    const bool mirrored = m_direction == MoveDirection_UpLeft || m_direction >= MoveDirection_Down;
    if (!hasAniamtion(part))
        return;
    if (zuz1000::INS_Animation* animation = getAnimation(part))
        animation->resetFrame();
    playAnimation(part, mirrored ? 1 : 0);
}

void Warrior::playNormalAttackAnim(CCPoint targetPoint)
{
    modifyWarriorDirection(targetPoint);
    playAttackAnimation();
}

// A which of 1 means the first skill part; any other value means the second. Only the up-facing
// part is checked, so a down-facing direction with no _b part plays nothing. The attack animation
// is used when the skill part is missing.
void Warrior::playSkillAnim(CCPoint targetPoint, int which)
{
    modifyWarriorDirection(targetPoint);
    if (which == 1)
    {
        if (hasAniamtion("skill_t"))
            playSkillAnimation();
        else
            playAttackAnimation();
    }
    else if (hasAniamtion("skill2_t"))
    {
        playSecondSkillAnimation();
    }
    else
    {
        playAttackAnimation();
    }
}

// Scales the attack frame by current over base interval so it keeps pace with attack-speed buffs,
// e.g. frame 10, interval 333 and base 500 give 6. Returns 0 without a current animation.
int Warrior::getAttackFrameTick()
{
    zuz1000::INS_CompositeAnimation* composite = getObjectAnimation();
    zuz1000::INS_Animation* current = composite != nullptr ? composite->getCurrentAnimation() : nullptr;
    if (current == nullptr || m_baseAttackInterval == 0)
        return 0;
    // The player's number of the frame (from 1; half the frames when unnamed).
    const int index = current->getFrameIndexByName("frame_attack");
    return clampInt(static_cast<long long>(index) * m_attackInterval / m_baseAttackInterval);
}

// Applies the same interval scaling to the full length of the current animation.
int Warrior::getAnimTotalFrameTick()
{
    zuz1000::INS_CompositeAnimation* composite = getObjectAnimation();
    zuz1000::INS_Animation* current = composite != nullptr ? composite->getCurrentAnimation() : nullptr;
    if (current == nullptr || m_baseAttackInterval == 0)
        return 0;
    return clampInt(static_cast<long long>(current->getTotalFrame()) * m_attackInterval / m_baseAttackInterval);
}

// ---- effects ----

void Warrior::addEffectForHero()
{
    // Circles are drawn only when requested, when the hero row has quality 5 and when an object
    // animation exists.
    if (!m_showQualityCircle || m_heroRow == nullptr || m_heroRow->quality != 5 || getObjectAnimation() == nullptr)
        return;
    const int z = getObjectAnimation()->getZOrder();
    const CCPoint foot = getGravityPoint(false);
    struct Circle
    {
        int tag;
        const char* file;
        int z;
    } circles[] = {{kQualityCircleBack, "ccb/dituqizhi_a2.ccbi", z - 1}, {kQualityCircleFront, "ccb/5xingyingxiong_1b.ccbi", z + 1}};
    // The back circle sits one z below the animation and the front circle one above. Each is
    // created once and found by tag afterwards, and it is moved to the foot point on every call. A
    // failed creation is skipped and retried on the next call.
    for (const Circle& c : circles)
    {
        CCNode* node = getChildByTag(c.tag);
        if (node == nullptr)
        {
            SoulLevelUp* effect = AnimateActionManager::instance()->createAniNode<SoulLevelUp>(c.file);
            if (effect == nullptr)
                continue;
            effect->autoRemove = false;
            effect->setTag(c.tag);
            addChild(effect, c.z);
            node = effect;
        }
        node->setPosition(foot);
    }
}

void Warrior::showBigSkillSpeakImage(Table_skillData* skill)
{
    // Nothing is shown without a speech image name or a hero row. The banner's two file paths come
    // from the skill's image and the hero's portraitId, it starts at the head point, and the
    // charge effect plays as well.
    if (skill == nullptr || skill->speechImage.empty() || m_heroRow == nullptr)
        return;
    const std::string title = "skilleffect/" + skill->speechImage + ".pvr.ccz";
    const std::string portrait = "skilleffect/hero_" + std::to_string(m_heroRow->portraitId) + ".pvr.ccz";
    SceneMoveHorizontalAnimation* banner = SceneMoveHorizontalAnimation::create(title, portrait);
    banner->setPosition(getHeadPoint(true));
    banner->play(0.25f, 1.55f);
    SceneSpriteManager::sharedDirector()->addAboveObject(banner);
    showSkillChargeEffect();
}

void Warrior::showSkillChargeEffect()
{
    zuz1000::INS_AnimationAssets* assets = zuz1000::INS_AnimationAssetsCache::sharedDirector()->getAnimationAssets(
        "sceneObject", "comic_skillcharge_effect.xml", "comic_skillcharge_effect");
    SceneSpriteManager::sharedDirector()->playAnimationAboveObject(assets, 1, getCenterPoint(true), 0.0f);
}

// ---- knock-up and dash ----

void Warrior::fightFly()
{
    // A second knock-up while flying is ignored. Movement and attacks pause while the animation
    // child rises 100 points in 0.5 s with ease-out and returns along the reversed action. Only
    // the animation child moves, so the warrior's map position is unchanged; onFlyEnd then lifts
    // the pause.
    if (m_flying || getObjectAnimation() == nullptr)
        return;
    m_flying = true;
    setPauseMove(true);
    m_attackSuspended = true;
    CCActionInterval* up = CCEaseSineOut::create(CCMoveBy::create(0.5f, CCPoint(0.0f, 100.0f)));
    getObjectAnimation()->runAction(CCSequence::create(
        up, up->reverse(), CCCallFuncND::create(this, callfuncND_selector(Warrior::onFlyEnd), nullptr), nullptr));
}

void Warrior::onFlyEnd(CCNode*, void*)
{
    m_flying = false;
    setPauseMove(false);
    m_attackSuspended = false;
}

void Warrior::flash(CCPoint target, float duration)
{
    // A flash while another is running, or to a point with no grid cell, is ignored. The
    // destination cell is claimed for this warrior even when it is already standing there, and in
    // that case nothing else happens.
    Grid* cell = GridManager::sharedDirector()->getGrid(target.x, target.y);
    if (m_flashing || cell == nullptr)
        return;
    cell->setWarriorID(getAttackTargetID());
    if (target.equals(getPosition()))
        return;
    // Movement and attacks pause while the node slides to the target over duration with
    // afterimages; onFlashEnd undoes all of this.
    m_flashing = true;
    setPauseMove(true);
    m_attackSuspended = true;
    runAction(CCSequence::create(CCMoveTo::create(duration, target),
                                 CCCallFuncND::create(this, callfuncND_selector(Warrior::onFlashEnd), nullptr), nullptr));
    modifyWarriorDirection(target);
    playMoveAnimation();
    setVisitAfterimage(true);
}

void Warrior::onFlashEnd(CCNode*, void*)
{
    m_flashing = false;
    setPauseMove(false);
    m_attackSuspended = false;
    playStandAnimation();
    setVisitAfterimage(false);
    // Once arrived, clears the warrior id on whichever cell is now current, then notifies the
    // handler.
    if (Grid* cell = getCurrentGrid())
        cell->setWarriorID(0);
    if (m_handlerTarget != nullptr && m_onFlashEnd != nullptr)
        (m_handlerTarget->*m_onFlashEnd)(getAttackTargetID());
}

// ---- handlers ----

void Warrior::setOnWarriorMoveEnd(CCObject* target, SEL_WarriorHandler handler)
{
    // m_handlerTarget is shared, so each of the three setters replaces the target for all three
    // callbacks; every handler must be a method of that one object.
    m_handlerTarget = target;
    m_onMoveEnd = handler;
}

void Warrior::setOnWarriorDead(CCObject* target, SEL_WarriorDeadHandler handler)
{
    m_handlerTarget = target;
    m_onDead = handler;
}

void Warrior::setOnWarriorFlashEnd(CCObject* target, SEL_WarriorHandler handler)
{
    m_handlerTarget = target;
    m_onFlashEnd = handler;
}
