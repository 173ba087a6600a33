/*
 * Builds each script class's fixed spec from the registry list, then plays a skill as that spec
 * says. onExcute plays the hero's animation, starts the skill-length timer through startSkill and
 * starts a one-shot hit timer at the hero's attack frame. When the hit timer completes,
 * onAttackTimerComplete picks the spec's hit kind: apply the effects now, fire a projectile, run a
 * call sequence, or start a short hurt timer whose handler applies them. Every timer comes from
 * createSkillTimer, so it is recorded with this script and dropped when the script is disposed.
 */
#include "HeroSkillScripts.h"
#include "AttackTarget.h"
#include "Bullet.h"
#include "INS_AnimationAssets.h"
#include "INS_Timer.h"
#include "SceneSpriteManager.h"
#include "Warrior.h"

#include <algorithm>
#include <climits>
#include <cmath>

USING_NS_CC;
using zuz1000::INS_Timer;

// Writes one kSpec definition per class in KAV_HERO_SKILL_SCRIPTS; the animation and hit names are
// qualified with HeroSkillSpec::, and Base is not used here.
#define KAV_DEFINE_HERO_SKILL_SPEC(Name, Base, animation, fixedFrames, lengths, hit, projectile, arrival, hitAnim) \
    const HeroSkillSpec Name::kSpec = {HeroSkillSpec::animation, fixedFrames, lengths, HeroSkillSpec::hit,         \
                                       projectile, arrival, hitAnim};
KAV_HERO_SKILL_SCRIPTS(KAV_DEFINE_HERO_SKILL_SPEC)
#undef KAV_DEFINE_HERO_SKILL_SPEC

namespace
{
const double kPi = 3.141592653;
// Frames at 25 per second after the hit before a turned shot or a delayed hurt lands.
const int kTurnedShotFrames = 5;
// Frames at 25 per second between an angled shot's projectile and its effects.
const int kAngledShotFrames = 8;
// System frames between a call's projectile and its effects.
const int kCallHurtFrames = 15;
}

HeroSkillScript::HeroSkillScript(const HeroSkillSpec& spec) : m_spec(spec)
{
}

// Gives degrees in [0, 360), measured clockwise from +x, with y pointing up. For example, from
// (0,0) the target (10,0) gives 0, the target (0,10) gives 270 and the target (0,-10) gives 90.
// The check below wraps the rare just-negative result that the truncated kPi can produce for a
// straight-right shot.
float HeroSkillScript::projectileAngle(CCPoint from, CCPoint target)
{
    float angle = static_cast<float>(180.0 - std::atan2(from.y - target.y, from.x - target.x) * 180.0 / kPi);
    if (angle < 0.0f)
        angle += 360.0f;
    return angle;
}

void HeroSkillScript::playAnimation()
{
    switch (m_spec.animation)
    {
    case HeroSkillSpec::kAttack: playWarriorAttackAnim(); break;
    case HeroSkillSpec::kSkill1: playWarriorSkillAnim(1); break;
    case HeroSkillSpec::kSkill2: playWarriorSkillAnim(2); break;
    }
}

// A fixed length wins; otherwise the current animation's total frame tick is multiplied by the
// spec's count. For example, a tick of 30 with 3 lengths gives 90 frames. The product is taken in
// long long and capped at INT_MAX.
int HeroSkillScript::animationLength(Warrior* hero) const
{
    if (m_spec.fixedFrames > 0)
        return m_spec.fixedFrames;
    const long long length = static_cast<long long>(hero->getAnimTotalFrameTick()) * m_spec.animationLengths;
    return static_cast<int>(std::min<long long>(INT_MAX, length));
}

// A single-repeat timer at 25 frames per second that completes at the hero's attack frame and
// leads into onAttackTimerComplete.
void HeroSkillScript::startHitTimer(Warrior* hero)
{
    INS_Timer* timer = createSkillTimer(hero->getAttackFrameTick(), 1);
    timer->setFrameRate(25);
    timer->setOnTimerCompleteHandle(this, timer_selector(HeroSkillScript::onAttackTimerComplete));
    timer->start();
}

void HeroSkillScript::startHurtTimer(int frames, zuz1000::SEL_TimerHandler handler)
{
    // Kept with the script's own timers, so that it never fires into a
    // script that is gone.
    INS_Timer* timer = createSkillTimer(frames, 1);
    timer->setFrameRate(25);
    timer->setOnTimerCompleteHandle(this, handler);
    timer->start();
}

// The instant kind needs no Warrior: it uses fixedFrames and applies the effects at once. For the
// other kinds, whether startSkill comes before or after playAnimation decides which animation
// animationLength measures.
bool HeroSkillScript::onExcute()
{
    if (m_spec.hit == HeroSkillSpec::kEffectsAtOnce)
    {
        playAnimation();
        startSkill(m_spec.fixedFrames);
        effect();
        return true;
    }
    Warrior* hero = getAttackerWarrior();
    // getAttackerWarrior is null when the attacker is not a Warrior, even though excute found the
    // attacker.
    if (hero == nullptr)
        return false;
    switch (m_spec.hit)
    {
    case HeroSkillSpec::kDelayedHurt:
        // The length is that of the animation the hero plays before this one.
        startSkill(animationLength(hero));
        if (getAttackTarget() == nullptr)
            return false;
        playAnimation();
        startHitTimer(hero);
        break;
    case HeroSkillSpec::kTurnedShot:
        playAnimation();
        startHitTimer(hero);
        startSkill(animationLength(hero));
        break;
    default:
        playAnimation();
        startSkill(animationLength(hero));
        startHitTimer(hero);
        break;
    }
    return true;
}

// The hit timer is one-shot, so it is removed here. Most kinds need the hero present and not
// walking at this moment.
void HeroSkillScript::onAttackTimerComplete(unsigned long long timerId)
{
    INS_Timer::removeTimerByID(timerId);
    Warrior* hero = getAttackerWarrior();
    const bool standing = hero != nullptr && !hero->isMoving();
    AttackTarget* target = getAttackTarget();
    switch (m_spec.hit)
    {
    case HeroSkillSpec::kEffects: effect(); break;
    case HeroSkillSpec::kEffectsStanding:
        if (standing)
            effect();
        break;
    case HeroSkillSpec::kAngledShot:
        if (standing && target != nullptr)
        {
            const CCPoint shoot = hero->getShootPoint(true);
            playWarriorSkillEffectAnimAbove(m_spec.projectile, shoot,
                                            projectileAngle(shoot, target->getPositionPoint()));
            startHurtTimer(kAngledShotFrames, timer_selector(HeroSkillScript::skillHurtTimerComplete));
        }
        break;
    case HeroSkillSpec::kTrackingShot:
        if (standing && AttackTarget::checkAttackTarget(targetId))
            shootTrackingBullet(hero);
        break;
    // With a count of 1 and no delay, cycleCallSkill makes its single call straight away and
    // starts no timer.
    case HeroSkillSpec::kCallOnTarget: callSkillOnTarget(1, 60, false); break;
    case HeroSkillSpec::kCallOnAttacker: callSkillOnAttacker(1, 60, false); break;
    case HeroSkillSpec::kTurnedShot:
        if (standing && target != nullptr)
        {
            const float angle = projectileAngle(hero->getGravityPoint(true), target->getPositionPoint());
            playWarriorSkillEffectAnimAbove(m_spec.projectile, hero->getCenterPoint(true), angle - 90.0f);
            playSkillSound();
            startHurtTimer(kTurnedShotFrames, timer_selector(HeroSkillScript::onHurtTimer));
        }
        break;
    case HeroSkillSpec::kLineShot:
        if (standing && target != nullptr)
        {
            shootLineBullet(hero, target);
            playSkillSound();
            effect();
        }
        break;
    case HeroSkillSpec::kDelayedHurt:
        if (standing)
            startHurtTimer(kTurnedShotFrames, timer_selector(HeroSkillScript::onHurtTimer));
        break;
    // Uses no hero: the projectile plays under the objects. The timer has no frame rate of its
    // own, so it counts system frames, and onTimerOnHurtHandler applies the effects.
    case HeroSkillSpec::kCallUnder:
        if (target != nullptr)
        {
            playWarriorSkillEffectAnimplUnder(m_spec.projectile, target->getHurtPoint());
            INS_Timer* timer = createSkillTimer(kCallHurtFrames, 1);
            timer->setOnTimerHandle(this, timer_selector(HeroSkillScript::onTimerOnHurtHandler));
            timer->start();
        }
        break;
    // The first of three calls happens now and two more follow by timer every 60 frames; the
    // effects are applied once, here.
    case HeroSkillSpec::kTripleCall:
        callSkillOnTarget(3, 60, false);
        effect();
        break;
    case HeroSkillSpec::kEffectsAtOnce: break;
    }
}

void HeroSkillScript::shootTrackingBullet(Warrior* hero)
{
    TrackingBullet* bullet = TrackingBullet::create();
    bullet->createAnimation(getWarriorAnimatinAssets(m_spec.projectile));
    // Handler and layer before the shot: a target on the start point is
    // reached by the shot's first step.
    bullet->setBulletToObjectHandler(this, bullet_selector(HeroSkillScript::onBulletToObject));
    SceneSpriteManager::sharedDirector()->addAboveObject(bullet);
    bullet->shootObject(hero->getShootPoint(true), targetId);
}

// Sets no arrival handler: the caller applies the effects along with the shot. The straight path
// is limited to the largest reach among this skill's range rows.
void HeroSkillScript::shootLineBullet(Warrior* hero, AttackTarget* target)
{
    LineBullet* bullet = LineBullet::create();
    bullet->createAnimation(getWarriorAnimatinAssets(m_spec.projectile));
    SceneSpriteManager::sharedDirector()->addAboveObject(bullet);
    bullet->shoot(hero->getShootPoint(true), target->getPositionPoint(),
                  static_cast<float>(getSkillTargetMaxRange()));
}

// Runs for each call of a cycleCallSkill sequence: the projectile shows at the call point, then 15
// system frames later the hurt handler runs.
void HeroSkillScript::onCallSkill(CCPoint point)
{
    playWarriorSkillEffectAnimAbove(m_spec.projectile, point);
    INS_Timer* timer = createSkillTimer(kCallHurtFrames, 1);
    timer->setOnTimerHandle(this, timer_selector(HeroSkillScript::onTimerOnHurtHandler));
    timer->start();
}

// This timer is one-shot, so it is removed before anything else.
void HeroSkillScript::onTimerOnHurtHandler(unsigned long long timerId)
{
    INS_Timer::removeTimerByID(timerId);
    // The three calls of a triple call only show their projectile.
    if (m_spec.hit != HeroSkillSpec::kTripleCall)
        effect();
}

void HeroSkillScript::onHurtTimer(unsigned long long)
{
    effect();
}

void HeroSkillScript::skillHurtTimerComplete(unsigned long long)
{
    effect();
}

// Called by a TrackingBullet when it reaches its target.
void HeroSkillScript::onBulletToObject()
{
    // Arrived after the battle let its scripts go: nothing to apply.
    if (!checkSkillScript(scriptId))
        return;
    if (m_spec.arrivalAnimation != nullptr)
    {
        if (AttackTarget* target = getAttackTarget())
            playWarriorSkillEffectAnimAbove(m_spec.arrivalAnimation, target->getHurtPoint());
    }
    effect();
}

// applyEffect calls this for each damaged target, and releaseSkill calls it at the released
// skill's point.
void HeroSkillScript::onPlaySkillEffectAnim(CCPoint point)
{
    if (m_spec.hitAnimation != nullptr)
        playWarriorSkillEffectAnimAbove(m_spec.hitAnimation, point);
}
