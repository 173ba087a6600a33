#ifndef __HERO_SKILL_SCRIPTS_H__
#define __HERO_SKILL_SCRIPTS_H__

#include "INS_Timer.h"
#include "SkillScript.h"

// How one script class plays a skill: what the hero plays, how long the skill
// keeps it busy, what happens at the hit frame and which animations show.
// What the skill does to its targets comes from its effect data.
struct HeroSkillSpec
{
    enum Animation
    {
        kAttack,
        kSkill1,
        kSkill2,
    };
    enum Hit
    {
        kEffectsAtOnce,    // no hit timer: a fixed duration, effects at once
        kEffects,          // effects at the hit
        kEffectsStanding,  // effects at the hit unless the hero walks
        kAngledShot,       // a turned projectile at the shoot point, effects 8 frames later
        kTrackingShot,     // a tracking bullet, effects on arrival
        kCallOnTarget,     // one call at the target: projectile, effects 15 system frames later
        kCallOnAttacker,   // the same at the hero itself
        kTurnedShot,       // a turned projectile at the centre, effects 5 frames later
        kLineShot,         // a straight bullet and the effects with the shot
        kDelayedHurt,      // effects 5 frames after the hit
        kCallUnder,        // projectile under the objects at the target, effects 15 system frames later
        kTripleCall,       // three calls a second apart, effects once at the hit
    };

    Animation animation;
    int fixedFrames;        // the skill's length at 25 per second; 0: animation lengths
    int animationLengths;   // how many lengths of the played animation
    Hit hit;
    const char* projectile;
    const char* arrivalAnimation;  // a tracking shot's explosion at its target
    const char* hitAnimation;      // shown at each damaged target; null: none
};

// The script classes of the registry: class, base, then the fields of its
// HeroSkillSpec. The normal attacks are played the same way.
#define KAV_HERO_SKILL_SCRIPTS(X)                                                                                    \
    X(WarriorNormalAttackSkill, HeroSkillScript, kAttack, 0, 1, kEffects, nullptr, nullptr, "explode")               \
    X(WarriorNormalBulletSkill, HeroSkillScript, kAttack, 0, 1, kTrackingShot, "bullet", nullptr, "explode")         \
    X(WarriorSkill_10001_2, HeroSkillScript, kAttack, 0, 1, kAngledShot, "skill_bullet", nullptr, "explode")        \
    X(WarriorSkill_10002_2, HeroSkillScript, kSkill1, 50, 0, kEffectsAtOnce, nullptr, nullptr, "skill_explode")     \
    X(WarriorSkill_10003_2, HeroSkillScript, kAttack, 0, 1, kTrackingShot, "skill_bullet", "skill_explode", nullptr) \
    X(WarriorSkill_10004_2, HeroSkillScript, kAttack, 0, 1, kCallOnTarget, "skill_bullet", nullptr, "skill_explode") \
    X(WarriorSkill_10005_2, HeroSkillScript, kSkill1, 0, 2, kEffectsStanding, nullptr, nullptr, nullptr)            \
    X(WarriorSkill_10006_2, HeroSkillScript, kAttack, 0, 1, kTurnedShot, "skill_bullet", nullptr, "skill_explode")   \
    X(WarriorSkill_10007_2, HeroSkillScript, kSkill1, 0, 1, kLineShot, "skill_bullet", nullptr, "skill_explode")     \
    X(WarriorSkill_10010_2, HeroSkillScript, kSkill1, 0, 1, kDelayedHurt, nullptr, nullptr, nullptr)                \
    X(WarriorSkill_10015_2, HeroSkillScript, kSkill1, 0, 1, kEffects, nullptr, nullptr, "skill_explode")            \
    X(WarriorSkill_10017_1, HeroSkillScript, kSkill1, 25, 0, kEffectsAtOnce, nullptr, nullptr, "skill_explode")     \
    X(WarriorSkill_10027_2, WarriorSkill_10004_2, kAttack, 0, 1, kCallUnder, "skill_bullet", nullptr,               \
      "skill_explode")                                                                                              \
    X(WarriorSkill_10029_2, HeroSkillScript, kSkill2, 0, 1, kEffects, nullptr, nullptr, "explode")                  \
    X(WarriorSkill_10033_1, HeroSkillScript, kSkill1, 0, 1, kEffects, nullptr, nullptr, "explode")                  \
    X(WarriorSkill_10036_1, HeroSkillScript, kSkill1, 150, 0, kEffectsAtOnce, nullptr, nullptr, "skill_explode")    \
    X(WarriorSkill_10038_0, HeroSkillScript, kAttack, 0, 1, kLineShot, "bullet", nullptr, "explode")                \
    X(WarriorSkill_10042_1, HeroSkillScript, kAttack, 0, 3, kTripleCall, "skill_bullet", nullptr, "skill_explode")  \
    X(WarriorSkill_10046_1, HeroSkillScript, kAttack, 0, 1, kCallOnAttacker, "skill_bullet", nullptr,               \
      "skill_explode")                                                                                              \
    X(WarriorSkill_10046_2, HeroSkillScript, kSkill1, 0, 1, kCallOnTarget, "skill2_bullet", nullptr,                \
      "skill_explode")                                                                                              \
    X(WarriorSkill_10056_1, HeroSkillScript, kSkill1, 75, 0, kEffectsAtOnce, nullptr, nullptr, "skill_explode")

// Plays a skill as its HeroSkillSpec says; the named classes below differ
// only by their spec.
class HeroSkillScript : public WarriorSkillScript
{
public:
    explicit HeroSkillScript(const HeroSkillSpec& spec);

    virtual bool onExcute() override;
    virtual void onPlaySkillEffectAnim(cocos2d::CCPoint point) override;
    virtual void onCallSkill(cocos2d::CCPoint point) override;

    void onAttackTimerComplete(unsigned long long timerId);
    void onTimerOnHurtHandler(unsigned long long timerId);
    void onHurtTimer(unsigned long long timerId);
    void skillHurtTimerComplete(unsigned long long timerId);
    void onBulletToObject();

    const HeroSkillSpec& getSpec() const { return m_spec; }
    // The angle of a turned projectile from a point towards the target.
    static float projectileAngle(cocos2d::CCPoint from, cocos2d::CCPoint target);

private:
    void playAnimation();
    int animationLength(Warrior* hero) const;
    void startHitTimer(Warrior* hero);
    // Starts a timer of frames at 25 per second that applies the effects
    // when it completes.
    void startHurtTimer(int frames, zuz1000::SEL_TimerHandler handler);
    void shootTrackingBullet(Warrior* hero);
    void shootLineBullet(Warrior* hero, AttackTarget* target);

    const HeroSkillSpec& m_spec;
};

#define KAV_DECLARE_HERO_SKILL_SCRIPT(Name, Base, ...)                                  \
    class Name : public Base                                                          \
    {                                                                                 \
    public:                                                                           \
        static const HeroSkillSpec kSpec;                                             \
        Name() : Base(kSpec) {}                                                       \
        virtual const char* getScriptClassName() const override { return #Name; }     \
                                                                                      \
    protected:                                                                        \
        explicit Name(const HeroSkillSpec& spec) : Base(spec) {}                      \
    };
KAV_HERO_SKILL_SCRIPTS(KAV_DECLARE_HERO_SKILL_SCRIPT)
#undef KAV_DECLARE_HERO_SKILL_SCRIPT

#endif
