/*
 * Base skill script and its Warrior subclass. Each script takes a fresh id and registers in a
 * static map, so timer and bullet callbacks can ask whether it still exists. initSkill parses the
 * skill row's effect text into target groups. excute records the attacker and target ids and calls
 * onExcute, and effect runs doEffect once per group. Every timer is made through createSkillTimer
 * and recorded, so dispose can remove them all and hasEnded can report when none is alive.
 * WarriorSkillScript adds the hero's animations, timed call sequences and the effect types:
 * damage, buffs, heal, knock-up, flash, and sub-skill release through SkillManager under a depth
 * cap.
 */
#include "SkillScript.h"
#include "Attacker.h"
#include "BGMManager.h"
#include "GlobalFunc.h"
#include "Grid.h"
#include "GridManager.h"
#include "INS_AnimationAssets.h"
#include "INS_Timer.h"
#include "INS_TimerManager.h"
#include "SceneSpriteManager.h"
#include "SkillManager.h"
#include "Table_Manager.h"
#include "ToolsFun.h"
#include "Warrior.h"
#include "WarriorManager.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

USING_NS_CC;
using zuz1000::INS_Timer;

// Ids are pre-incremented in the constructor, so the first script gets 1.
unsigned long long SkillScript::s_skillScriptID = 0;
std::map<unsigned long long, SkillScript*> SkillScript::s_skillScriptMap;

namespace
{
// atoi's reading, held to the int range instead of overflowing.
int readNumber(const std::string& text)
{
    // strtoll saturates on overflow and the result is then clamped. For example, "99999999999"
    // reads as INT_MAX, and text with no leading digits reads as 0.
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, value)));
}

// Up to four numbers joined by "-"; fields not present read as 0.
void readFields(const std::string& text, int* fields, bool& shortText)
{
    // shortText is only ever set, never cleared, so one short field marks the whole text. For
    // example, "1-2" fills {1, 2, 0, 0} and sets it; pieces past the fourth are ignored.
    std::vector<std::string> pieces;
    splitStr(text, "-", pieces);
    if (pieces.size() < 4)
        shortText = true;
    for (size_t i = 0; i < 4; ++i)
        fields[i] = i < pieces.size() ? readNumber(pieces[i]) : 0;
}

// -INT_MIN does not fit in an int, so it maps to INT_MAX.
int negated(int value)
{
    return value == INT_MIN ? INT_MAX : -value;
}

int clampToInt(long long value)
{
    return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, value)));
}

// Released sub-skills may release skills again; data that releases a skill
// from itself would never end.
const int kMaxReleaseDepth = 8;
// How many releaseSkill loops are on the stack right now, across all scripts.
int s_releaseDepth = 0;
}

// ---- effect text ----

std::vector<SkillEffectData> SkillScript::parseEffectData(const std::string& text)
{
    // Groups are separated by "." and each group is "target:effects". The target is
    // centerType-rangeID-targetType-targetNum, and effects are separated by ";", each written as
    // type-param1-param2-param3. For example, "1-3-4-5:1-100-0-0;2-10-0-3" gives one group around
    // the target with range 3 and two effects. A group without ":" is still kept, with no effects,
    // and is reported once per text.
    std::vector<SkillEffectData> groups;
    std::vector<std::string> pieces;
    splitStr(text, ".", pieces);
    bool shortText = false;
    for (const std::string& piece : pieces)
    {
        if (piece.empty())
            continue;
        std::vector<std::string> halves;
        splitStr(piece, ":", halves);
        SkillEffectData group;
        int t[4];
        readFields(halves[0], t, shortText);
        group.target.centerType = t[0];
        group.target.rangeID = t[1];
        group.target.targetType = t[2];
        group.target.targetNum = t[3];
        if (halves.size() < 2)
            shortText = true;
        else
        {
            std::vector<std::string> effects;
            splitStr(halves[1], ";", effects);
            for (const std::string& one : effects)
            {
                if (one.empty())
                    continue;
                int e[4];
                readFields(one, e, shortText);
                SkillEffect effect;
                effect.effectType = e[0];
                effect.param1 = e[1];
                effect.param2 = e[2];
                effect.param3 = e[3];
                group.effects.push_back(effect);
            }
        }
        groups.push_back(group);
    }
    if (shortText)
        CCLog("[SkillScript::parseEffectData]effect text \"%s\" is short; missing fields read as 0", text.c_str());
    return groups;
}

// ---- SkillScript ----

SkillScript::SkillScript()
    : skillRow(nullptr), skillId(0), assetsId(0), scriptId(++s_skillScriptID), continueTimerId(0), attackerId(0),
      targetId(0), isDeadSkill(false), m_registered(true)
{
    // Registered from birth; checkSkillScript stays true until dispose.
    s_skillScriptMap[scriptId] = this;
}

SkillScript::~SkillScript()
{
    dispose();
}

// Can run more than once. The id list is emptied before the timers are removed, so a later call,
// such as the destructor after removeAllSkillScript, finds nothing left to remove.
void SkillScript::dispose()
{
    if (m_registered)
    {
        s_skillScriptMap.erase(scriptId);
        m_registered = false;
    }
    std::vector<unsigned long long> ids;
    ids.swap(timerIds);
    for (unsigned long long id : ids)
        INS_Timer::removeTimerByID(id);
}

// An empty list counts as ended; otherwise it is ended only when checkTimer finds none of the
// recorded timers alive.
bool SkillScript::hasEnded() const
{
    for (unsigned long long id : timerIds)
    {
        if (INS_Timer::checkTimer(id))
            return false;
    }
    return true;
}

bool SkillScript::checkSkillScript(unsigned long long id)
{
    return s_skillScriptMap.find(id) != s_skillScriptMap.end();
}

// Effects are parsed only when the row's id is found in the skill table. A null row leaves skillId
// 0 and no groups, so effect then does nothing.
void SkillScript::initSkill(Table_skillData* row, int assets)
{
    skillRow = row;
    skillId = row != nullptr ? row->id : 0;
    assetsId = assets;
    effectData.clear();
    if (row == nullptr || Table_Manager::sharedDirector()->getTable_skillData(skillId) == nullptr)
        return;
    effectData = parseEffectData(row->effects);
}

// The ids are stored even on failure; the call fails when either id no longer resolves.
bool SkillScript::excute(unsigned long long attacker, unsigned long long target)
{
    attackerId = attacker;
    targetId = target;
    if (Attacker::getAttackerByID(attackerId) == nullptr || AttackTarget::getAttackTargetByID(targetId) == nullptr)
        return false;
    return onExcute();
}

bool SkillScript::onExcute()
{
    return true;
}

void SkillScript::beginSkill()
{
}

void SkillScript::endSkill()
{
}

void SkillScript::doEffect(SkillEffectData&)
{
}

void SkillScript::effect()
{
    if (!checkSkillScript(scriptId))
        return;
    // A hit may end the battle, which lets the scripts go: keep this one
    // until its groups are done.
    retain();
    for (SkillEffectData& group : effectData)
    {
        if (!checkSkillScript(scriptId))
            break;
        doEffect(group);
    }
    release();
}

// Only one length timer runs at a time. While it is alive a second call does nothing, beginSkill
// included. When it completes, endSkill runs.
void SkillScript::startSkill(int frames)
{
    if (INS_Timer::checkTimer(continueTimerId))
        return;
    INS_Timer* timer = createSkillTimer(frames, 1);
    continueTimerId = timer->getTimerID();
    timer->setOnTimerCompleteHandle(this, timer_selector(SkillScript::onSkillContinueTimerComplete));
    timer->setFrameRate(25);
    timer->start();
    beginSkill();
}

// Ids are only appended here and are cleared only by dispose, so timers that finished stay listed
// and hasEnded has to check each one.
INS_Timer* SkillScript::createSkillTimer(int interval, int repeat)
{
    INS_Timer* timer = INS_Timer::createBattleTimer(interval, repeat);
    timerIds.push_back(timer->getTimerID());
    return timer;
}

// endSkill runs before the timer goes, so the hero is told the skill is over while this script's
// state is still intact.
void SkillScript::onSkillContinueTimerComplete(unsigned long long)
{
    endSkill();
    INS_Timer::removeTimerByID(continueTimerId);
}

Attacker* SkillScript::getAttacker() const
{
    return Attacker::getAttackerByID(attackerId);
}

AttackTarget* SkillScript::getAttackTarget() const
{
    return AttackTarget::getAttackTargetByID(targetId);
}

// A centre type of 0 means the attacker itself, seen as a target, and 1 means the attack target.
// Any other value gives null, so that group hits nothing.
AttackTarget* SkillScript::getSkillCenterTarget(int centerType) const
{
    if (centerType == 0)
        return AttackTarget::getAttackTargetByID(attackerId);
    if (centerType == 1)
        return getAttackTarget();
    return nullptr;
}

// Range shape 0 picks a single object: target types 1–3 pick the attacker and 4–5 pick the attack
// target. Shape 1 asks for up to targetNum ids within the range's size around the centre, and
// shapes 2 and 3 use a rectangle. A missing attacker, centre or range row yields an empty list.
std::vector<unsigned long long> SkillScript::getSkillTargetObjectIDList(const SkillTarget& target) const
{
    std::vector<unsigned long long> ids;
    Attacker* attacker = getAttacker();
    if (attacker == nullptr)
        return ids;
    AttackTarget* centre = getSkillCenterTarget(target.centerType);
    if (centre == nullptr)
        return ids;
    Table_skillRangeData* range = Table_Manager::sharedDirector()->getTable_skillRangeData(target.rangeID);
    if (range == nullptr)
        return ids;
    switch (range->shape)
    {
    case 0:
        if (target.targetType >= 1 && target.targetType <= 3)
            ids.push_back(attackerId);
        else if (target.targetType == 4 || target.targetType == 5)
            ids.push_back(targetId);
        break;
    case 1:
        ids = attacker->getAttackTargetIDListInRange(target.targetType, centre->getPositionPoint(), range->size,
                                                     target.targetNum);
        break;
    case 2:
    case 3:
    {
        const zuz1000::INS_Rect rect =
            getSkillRectByTargetTop(centre->getPositionPoint(), range->getRectWidth(), range->getRectLength());
        ids = attacker->getAttackTargetIDListInRect(target.targetType, rect, target.targetNum);
        break;
    }
    default: break;
    }
    return ids;
}

// The rectangle starts at start and runs length units in the attacker-to-target direction. For
// example, an attacker at (0,0) and a target at (30,40) give a distance of 50; with length 100 the
// steps are 60 and 80, so the end is start+(60,80). The offsets are truncated to integers. Points
// less than 1 apart, or a NaN distance, give an empty rectangle.
zuz1000::INS_Rect SkillScript::getSkillRectByTargetTop(CCPoint start, int width, int length) const
{
    Attacker* attacker = getAttacker();
    AttackTarget* target = getAttackTarget();
    if (attacker == nullptr || target == nullptr)
        return zuz1000::INS_Rect();
    const CCPoint a = attacker->getPositionPoint();
    const CCPoint t = target->getPositionPoint();
    const float dx = a.x - t.x;
    const float dy = a.y - t.y;
    const double distance = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
    if (!(distance >= 1.0) || distance > static_cast<double>(INT_MAX))
        return zuz1000::INS_Rect();
    const long long c = static_cast<long long>(distance);
    const long long ix = static_cast<long long>(dx);
    const long long iy = static_cast<long long>(dy);
    const long long stepX = static_cast<long long>(length) * std::llabs(ix) / c;
    const long long stepY = static_cast<long long>(length) * std::llabs(iy) / c;
    CCPoint end = start;
    end.x += static_cast<float>(ix <= 0 ? stepX : -stepX);
    end.y += static_cast<float>(iy <= 0 ? stepY : -stepY);
    return zuz1000::INS_Rect::create(start, end, static_cast<float>(width));
}

// The largest reach among all groups' range rows; 0 when no row is found.
int SkillScript::getSkillTargetMaxRange() const
{
    int best = 0;
    for (const SkillEffectData& group : effectData)
    {
        Table_skillRangeData* range = Table_Manager::sharedDirector()->getTable_skillRangeData(group.target.rangeID);
        if (range != nullptr)
            best = std::max(best, range->getReach());
    }
    return best;
}

void SkillScript::playSkillSound()
{
    if (isSoundOn())
        BGMManager::playEffectFile("sound/attack_firebolt.mp3");
}

// ---- WarriorSkillScript ----

WarriorSkillScript::WarriorSkillScript()
{
}

WarriorSkillScript::~WarriorSkillScript()
{
    // The call records are owned by this map and freed only here.
    for (auto& entry : callSkillMap)
        delete entry.second;
    callSkillMap.clear();
}

// Null when the attacker id does not belong to a Warrior.
Warrior* WarriorSkillScript::getAttackerWarrior() const
{
    return Warrior::getWarriorByAttackTargetID(attackerId);
}

void WarriorSkillScript::beginSkill()
{
    if (Warrior* hero = getAttackerWarrior())
        hero->onSkillBegin();
}

void WarriorSkillScript::endSkill()
{
    if (Warrior* hero = getAttackerWarrior())
        hero->onSkillEnd(isDeadSkill);
}

void WarriorSkillScript::onPlaySkillEffectAnim(CCPoint)
{
}

void WarriorSkillScript::onCallSkill(CCPoint)
{
}

void WarriorSkillScript::playWarriorSkillAnim(int index)
{
    Attacker* attacker = getAttacker();
    AttackTarget* target = getAttackTarget();
    if (attacker != nullptr && target != nullptr)
        attacker->playSkillAnim(target->getPositionPoint(), index);
}

void WarriorSkillScript::playWarriorAttackAnim()
{
    Attacker* attacker = getAttacker();
    AttackTarget* target = getAttackTarget();
    if (attacker != nullptr && target != nullptr)
        attacker->playNormalAttackAnim(target->getPositionPoint());
}

// Looked up in the "warriors" collection under the hero's assets name; null without a hero, in
// which case the play helpers below show nothing.
zuz1000::INS_AnimationAssets* WarriorSkillScript::getWarriorAnimatinAssets(const std::string& name) const
{
    Warrior* hero = getAttackerWarrior();
    if (hero == nullptr)
        return nullptr;
    return zuz1000::INS_AnimationAssetsCache::sharedDirector()->getAnimationAssets("warriors", hero->getAssetsName(),
                                                                                    name);
}

void WarriorSkillScript::playWarriorSkillEffectAnimAbove(const std::string& name, CCPoint point, float rotation)
{
    if (zuz1000::INS_AnimationAssets* assets = getWarriorAnimatinAssets(name))
        SceneSpriteManager::sharedDirector()->playAnimationAboveObject(assets, 1, point, rotation);
}

void WarriorSkillScript::playWarriorSkillEffectAnimplUnder(const std::string& name, CCPoint point)
{
    if (zuz1000::INS_AnimationAssets* assets = getWarriorAnimatinAssets(name))
        SceneSpriteManager::sharedDirector()->playAnimationUnderObject(assets, 1, point, 0.0f);
}

// ---- call sequences ----

void WarriorSkillScript::cycleCallSkill(int count, int interval, CCPoint point, bool delayFirst)
{
    // For example, a count of 3 without delayFirst makes one call now and starts a timer that
    // repeats twice. With delayFirst, all three calls come from the timer. The point is stored in
    // one field, so starting a new cycle moves any cycle still running.
    if (count < 1)
        return;
    callSkillPoint = point;
    if (!delayFirst)
    {
        onCallSkill(callSkillPoint);
        --count;
    }
    if (count < 1)
        return;
    INS_Timer* timer = createSkillTimer(interval, count);
    timer->setOnTimerHandle(this, timer_selector(WarriorSkillScript::onCycleCallSkillTimer));
    timer->setOnTimerCompleteHandle(this, timer_selector(WarriorSkillScript::onCycleCallSkillTimerComplete));
    timer->start();
}

void WarriorSkillScript::callSkillOnTarget(int count, int interval, bool delayFirst)
{
    if (AttackTarget* target = getAttackTarget())
        cycleCallSkill(count, interval, target->getHurtPoint(), delayFirst);
}

void WarriorSkillScript::callSkillOnAttacker(int count, int interval, bool delayFirst)
{
    if (AttackTarget* attacker = AttackTarget::getAttackTargetByID(attackerId))
        cycleCallSkill(count, interval, attacker->getHurtPoint(), delayFirst);
}

void WarriorSkillScript::onCycleCallSkillTimer(unsigned long long)
{
    onCallSkill(callSkillPoint);
}

void WarriorSkillScript::onCycleCallSkillTimerComplete(unsigned long long timerId)
{
    INS_Timer::removeTimerByID(timerId);
}

// ---- effect types ----

void WarriorSkillScript::doEffect(SkillEffectData& group)
{
    // The target ids are gathered once per group, before any of its effects. Each effect looks its
    // ids up again, and the group stops at the first effect that returns false.
    if (getAttacker() == nullptr)
        return;
    const std::vector<unsigned long long> ids = getSkillTargetObjectIDList(group.target);
    for (SkillEffect& effect : group.effects)
    {
        if (!applyEffect(group, effect, ids))
            break;
    }
}

// Seconds are turned into frames at the system frame rate; for example, a rate of 30 and 3 seconds
// gives 90. The product is clamped to int.
void WarriorSkillScript::addBuffToTargets(const std::vector<unsigned long long>& ids, int seconds, bool dot,
                                          int type, int value, bool isMax)
{
    const int duration =
        clampToInt(static_cast<long long>(zuz1000::INS_TimerManager::getSystemFrameRate()) * seconds);
    for (unsigned long long id : ids)
    {
        if (AttackTarget* target = AttackTarget::getAttackTargetByID(id))
            target->addBuff(attackerId, duration, assetsId, dot, type, value, isMax);
    }
}

// Effect types with no case do nothing. Only type 31 without an attack target returns false, which
// ends the rest of the group.
bool WarriorSkillScript::applyEffect(SkillEffectData& group, SkillEffect& effect,
                                     const std::vector<unsigned long long>& ids)
{
    const int p1 = effect.param1;
    const int p3 = effect.param3;
    switch (effect.effectType)
    {
    case 1:
        // Played once per effect, even when no ids were found.
        BGMManager::instance()->playSkillAttackEffectMusic(skillId);
        for (unsigned long long id : ids)
        {
            AttackTarget* target = AttackTarget::getAttackTargetByID(id);
            Attacker* attacker = getAttacker();
            if (target == nullptr || attacker == nullptr)
                continue;
            // Read before the hit, so the animation uses the point the target had when it was
            // struck.
            const CCPoint hurtPoint = target->getHurtPoint();
            attacker->hurt(id, effect.param2, p1);
            onPlaySkillEffectAnim(hurtPoint);
        }
        break;
    case 2: addBuffToTargets(ids, p3, false, 4, p1, false); break;
    case 7:
    case 8: addBuffToTargets(ids, p3, false, 2, p1, false); break;
    case 9: addBuffToTargets(ids, p3, false, 2, p1, true); break;
    case 16:
        for (unsigned long long id : ids)
        {
            if (AttackTarget* target = AttackTarget::getAttackTargetByID(id))
                target->fightFly();
        }
        break;
    case 17: addBuffToTargets(ids, p3, false, 1, 1, false); break;
    case 20: addBuffToTargets(ids, p3, false, 2, negated(p1), false); break;
    case 25: addBuffToTargets(ids, p3, false, 3, p1, false); break;
    // Releases the skill in param2 now, then p3-1 more times every 60 frames, for p3 releases in
    // all. For example, p3 = 3 gives one release now and two by timer.
    case 31:
    {
        AttackTarget* target = getAttackTarget();
        if (target == nullptr)
            return false;
        skillEffectPoint = target->getHurtPoint();
        BGMManager::instance()->playSkillAttackEffectMusic(skillId);
        releaseSkill(&group.target, &effect);
        // The repeat timer is started only if the first release left this script registered.
        if (p3 >= 2 && checkSkillScript(scriptId))
        {
            INS_Timer* timer = createSkillTimer(60, p3 - 1);
            // The record points into effectData and is keyed by the new timer's id; any older
            // record under that id is freed first.
            SkillTargetAndEffect*& record = callSkillMap[timer->getTimerID()];
            delete record;
            record = new SkillTargetAndEffect(&group.target, &effect);
            timer->setOnTimerHandle(this, timer_selector(WarriorSkillScript::onCallSkillTimer));
            timer->setOnTimerCompleteHandle(this, timer_selector(WarriorSkillScript::onCallSkillTimerComplete));
            timer->start();
        }
        break;
    }
    case 35:
    {
        Warrior* hero = getAttackerWarrior();
        if (hero == nullptr)
            break;
        // p1 is a percentage of the hero's attack value; for example, an attack of 250 with p1 40
        // heals 100. The result is truncated and then clamped to int.
        const double amount = std::trunc(static_cast<double>(hero->getAttackValue()) * p1 * 0.01);
        const int heal = amount >= INT_MAX ? INT_MAX : (amount <= INT_MIN ? INT_MIN : static_cast<int>(amount));
        for (unsigned long long id : ids)
        {
            if (AttackTarget* target = AttackTarget::getAttackTargetByID(id))
                target->addHP(heal);
        }
        break;
    }
    case 36: addBuffToTargets(ids, p3, false, 3, negated(p1), false); break;
    case 37: addBuffToTargets(ids, p3, false, 4, negated(p1), false); break;
    case 38: addBuffToTargets(ids, p3, true, 5, p1, false); break;
    case 39: addBuffToTargets(ids, p3, false, 6, p1, false); break;
    case 40:
    {
        Warrior* hero = getAttackerWarrior();
        if (hero != nullptr)
            hero->flash(getFlashPosition(hero, ids), 0.5f);
        break;
    }
    case 41: addBuffToTargets(ids, p3, false, 7, 1, false); break;
    default: break;
    }
    return true;
}

// Each released run goes through excuteAuraSkill, which applies its effects at once and may reach
// this function again. The depth counter is raised around the loop, so nesting stops after 8
// levels. A released id missing from the table makes each run return false.
void WarriorSkillScript::releaseSkill(SkillTarget* target, SkillEffect* effect)
{
    if (target == nullptr || effect == nullptr || getAttacker() == nullptr)
        return;
    if (s_releaseDepth >= kMaxReleaseDepth)
    {
        CCLog("[WarriorSkillScript::releaseSkill]skill %d releases skill %d more than %d levels deep; not released",
              skillId, effect->param2, kMaxReleaseDepth);
        return;
    }
    onPlaySkillEffectAnim(skillEffectPoint);
    const std::vector<unsigned long long> ids = getSkillTargetObjectIDList(*target);
    BGMManager::instance()->playSkillAttackEffectMusic(skillId);
    Table_skillData* released = Table_Manager::sharedDirector()->getTable_skillData(effect->param2);
    ++s_releaseDepth;
    for (unsigned long long id : ids)
        SkillManager::sharedDirector()->excuteReleaseSkill(released, assetsId, attackerId, id);
    --s_releaseDepth;
}

void WarriorSkillScript::onCallSkillTimer(unsigned long long timerId)
{
    // Skips ticks from a timer that has already been removed.
    if (!INS_Timer::checkTimer(timerId))
        return;
    auto it = callSkillMap.find(timerId);
    if (it != callSkillMap.end())
        releaseSkill(it->second->target, it->second->effect);
}

void WarriorSkillScript::onCallSkillTimerComplete(unsigned long long timerId)
{
    INS_Timer::removeTimerByID(timerId);
}

// Finds the listed Warrior farthest from the hero, then the free grid cell that is at least as far
// from the hero's cell as that Warrior's cell, and closest to it. For example, with the hero at
// (0,0) and the farthest Warrior at (3,0), the reach is 9: (2,0) at 4 is skipped, while (3,1) at
// 10 and 1 from the target can be kept. Distances are squared cell distances, ties keep the
// earliest cell in the list, and any missing grid falls back to the hero's own position.
CCPoint WarriorSkillScript::getFlashPosition(Warrior* hero, const std::vector<unsigned long long>& ids) const
{
    CCPoint result = hero != nullptr ? hero->getPosition() : CCPointZero;
    Grid* mine = hero != nullptr ? hero->getCurrentGrid() : nullptr;
    if (mine == nullptr)
        return result;
    Warrior* farthest = nullptr;
    float farthestDistance = 0.0f;
    for (unsigned long long id : ids)
    {
        Warrior* other = Warrior::getWarriorByAttackTargetID(id);
        if (other == nullptr)
            continue;
        const float d = getTowPointDistance(other->getPosition(), hero->getPosition());
        if (farthest == nullptr || d > farthestDistance)
        {
            farthest = other;
            farthestDistance = d;
        }
    }
    Grid* theirs = farthest != nullptr ? farthest->getCurrentGrid() : nullptr;
    if (theirs == nullptr)
        return result;
    const int mc = mine->getColIndex(), mr = mine->getRowIndex();
    const int tc = theirs->getColIndex(), tr = theirs->getRowIndex();
    auto squared = [](int a, int b) { return static_cast<float>(a) * a + static_cast<float>(b) * b; };
    const float reach = squared(tc - mc, tr - mr);
    Grid* kept = nullptr;
    float keptDistance = 0.0f;
    WarriorManager* heroes = WarriorManager::sharedDirector();
    for (Grid* cell : GridManager::sharedDirector()->getGridList())
    {
        if (cell == nullptr)
            continue;
        if (AttackTarget::checkAttackTarget(heroes->findWarriorIDByGrid(cell)))
            continue;
        if (Warrior::getWarriorByAttackTargetID(cell->getWarriorID()) != nullptr)
            continue;
        const int c = cell->getColIndex(), r = cell->getRowIndex();
        if (squared(c - mc, r - mr) < reach)
            continue;
        const float d = squared(tc - c, tr - r);
        if (kept == nullptr || d < keptDistance)
        {
            kept = cell;
            keptDistance = d;
        }
    }
    if (kept != nullptr)
        result = GridManager::sharedDirector()->getGridPosition(kept->getColIndex(), kept->getRowIndex());
    return result;
}
