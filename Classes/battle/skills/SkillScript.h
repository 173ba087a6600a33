#ifndef __SKILL_SCRIPT_H__
#define __SKILL_SCRIPT_H__

#include "INS_Rect.h"
#include "cocos2d.h"

#include <map>
#include <string>
#include <vector>

class AttackTarget;
class Attacker;
class Table_skillData;
class Warrior;

namespace zuz1000
{
class INS_AnimationAssets;
class INS_Timer;
}

// Where a group of effects lands: centre (0 the attacker, 1 the attack
// target), the range row, which camp counts, and how many at most (0: all).
struct SkillTarget
{
    int centerType = 0;
    int rangeID = 0;
    int targetType = 0;
    int targetNum = 0;
};

// One effect of a group: its type and three parameters.
struct SkillEffect
{
    int effectType = 0;
    int param1 = 0;
    int param2 = 0;
    int param3 = 0;
};

struct SkillEffectData
{
    SkillTarget target;
    std::vector<SkillEffect> effects;
};

// Ties a repeating call timer to the group and effect that started it. Both
// point into the owning script's effect data.
class SkillTargetAndEffect
{
public:
    SkillTargetAndEffect(SkillTarget* t, SkillEffect* e) : target(t), effect(e) {}
    virtual ~SkillTargetAndEffect() {}

    SkillTarget* target;
    SkillEffect* effect;
};

// One use of one skill by one hero: the skill's effect groups, the attacker
// and target ids, and the timers of its own timing. Kept alive by the skill
// manager while it has work, at the longest until the battle stops.
class SkillScript : public cocos2d::CCObject
{
public:
    SkillScript();
    virtual ~SkillScript();

    // The effect text of a skill row: groups split on ".", a group is
    // "centre-range-type-count:effect;effect..." and an effect
    // "type-p1-p2-p3". Missing fields read as 0; a group without ":" has no
    // effects; empty pieces are skipped.
    static std::vector<SkillEffectData> parseEffectData(const std::string& text);

    void initSkill(Table_skillData* row, int assetsId);
    bool excute(unsigned long long attackerId, unsigned long long targetId);
    virtual bool onExcute();
    virtual void beginSkill();
    virtual void endSkill();
    virtual void doEffect(SkillEffectData& group);
    // The class name the skill registry knows the script by.
    virtual const char* getScriptClassName() const { return "SkillScript"; }

    void effect();
    void startSkill(int frames);
    zuz1000::INS_Timer* createSkillTimer(int interval, int repeat);
    void onSkillContinueTimerComplete(unsigned long long timerId);

    void setIsDeadSkill(bool dead) { isDeadSkill = dead; }
    bool getIsDeadSkill() const { return isDeadSkill; }
    Attacker* getAttacker() const;
    AttackTarget* getAttackTarget() const;
    AttackTarget* getSkillCenterTarget(int centerType) const;
    std::vector<unsigned long long> getSkillTargetObjectIDList(const SkillTarget& target) const;
    zuz1000::INS_Rect getSkillRectByTargetTop(cocos2d::CCPoint start, int width, int length) const;
    int getSkillTargetMaxRange() const;
    void playSkillSound();

    // No timer of its own is left: nothing will call it back but a bullet
    // in flight (which holds it).
    bool hasEnded() const;

    static bool checkSkillScript(unsigned long long scriptId);
    static size_t getSkillScriptCount() { return s_skillScriptMap.size(); }

    // Leaves the registry and removes the recorded timers now (the skill
    // manager does this when the battle stops: a bullet still in flight may
    // keep the object itself a little longer, and must then find it gone).
    void dispose();

    unsigned long long getScriptID() const { return scriptId; }
    int getSkillID() const { return skillId; }
    int getAssetsID() const { return assetsId; }
    unsigned long long getAttackerID() const { return attackerId; }
    unsigned long long getTargetID() const { return targetId; }
    unsigned long long getContinueTimerID() const { return continueTimerId; }
    Table_skillData* getSkillRow() const { return skillRow; }
    const std::vector<SkillEffectData>& getEffectData() const { return effectData; }
    const std::vector<unsigned long long>& getTimerIDs() const { return timerIds; }

protected:
    std::vector<unsigned long long> timerIds;
    std::vector<SkillEffectData> effectData;
    Table_skillData* skillRow;
    int skillId;
    int assetsId;
    unsigned long long scriptId;
    unsigned long long continueTimerId;
    unsigned long long attackerId;
    unsigned long long targetId;
    bool isDeadSkill;

private:
    bool m_registered;

    static unsigned long long s_skillScriptID;
    static std::map<unsigned long long, SkillScript*> s_skillScriptMap;
};

// What every hero skill needs: the effect types, the hero's animations,
// effect animations above or under the scene objects and repeated calls on
// a point. Played as it is for aura skills and released sub-skills.
class WarriorSkillScript : public SkillScript
{
public:
    WarriorSkillScript();
    virtual ~WarriorSkillScript();

    virtual void beginSkill() override;
    virtual void endSkill() override;
    virtual void doEffect(SkillEffectData& group) override;
    virtual void onPlaySkillEffectAnim(cocos2d::CCPoint point);
    virtual void onCallSkill(cocos2d::CCPoint point);
    virtual const char* getScriptClassName() const override { return "WarriorSkillScript"; }

    Warrior* getAttackerWarrior() const;
    void playWarriorSkillAnim(int index);
    void playWarriorAttackAnim();
    zuz1000::INS_AnimationAssets* getWarriorAnimatinAssets(const std::string& name) const;
    void playWarriorSkillEffectAnimAbove(const std::string& name, cocos2d::CCPoint point, float rotation = 0.0f);
    void playWarriorSkillEffectAnimplUnder(const std::string& name, cocos2d::CCPoint point);

    void cycleCallSkill(int count, int interval, cocos2d::CCPoint point, bool delayFirst);
    void callSkillOnTarget(int count, int interval, bool delayFirst);
    void callSkillOnAttacker(int count, int interval, bool delayFirst);
    void onCycleCallSkillTimer(unsigned long long timerId);
    void onCycleCallSkillTimerComplete(unsigned long long timerId);

    void releaseSkill(SkillTarget* target, SkillEffect* effect);
    void onCallSkillTimer(unsigned long long timerId);
    void onCallSkillTimerComplete(unsigned long long timerId);
    cocos2d::CCPoint getFlashPosition(Warrior* hero, const std::vector<unsigned long long>& ids) const;

    cocos2d::CCPoint getCallSkillPoint() const { return callSkillPoint; }
    cocos2d::CCPoint getSkillEffectPoint() const { return skillEffectPoint; }
    size_t getCallSkillCount() const { return callSkillMap.size(); }

protected:
    cocos2d::CCPoint callSkillPoint;
    cocos2d::CCPoint skillEffectPoint;
    std::map<unsigned long long, SkillTargetAndEffect*> callSkillMap;

private:
    // Returns false when a call skill found its attack target gone: the
    // rest of the group is skipped.
    bool applyEffect(SkillEffectData& group, SkillEffect& effect, const std::vector<unsigned long long>& ids);
    void addBuffToTargets(const std::vector<unsigned long long>& ids, int seconds, bool dot, int type, int value,
                          bool isMax);
};

#endif
