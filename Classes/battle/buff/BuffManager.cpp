/*
 * Holds the active buffs of each attack target id and runs each buff's lifetime on a battle timer
 * whose string parameter carries target, key, type and attacker. The timer callbacks parse that
 * text back, drop the record when a non-dot buff's timer completes and call the target's
 * onBuffEffect, which can then read the merged value from getBuffEffectValue. Targets are looked
 * up by id each time, so a destroyed one is simply skipped.
 */
#include "BuffManager.h"
#include "AttackTarget.h"
#include "BattleText.h"
#include "INS_Timer.h"
#include "INS_TimerManager.h"
#include "Warrior.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

using zuz1000::INS_Timer;

BuffManager* BuffManager::sharedDirector()
{
    // Created on first call and never deleted.
    static BuffManager* s_instance = new BuffManager();
    return s_instance;
}

BuffManager::BuffManager()
{
}

int BuffManager::makeKey(int source, int type)
{
    // Example: source 12, type 3 gives 1203; the product is formed in 64 bits and clamped so a
    // huge source cannot wrap.
    const long long key = static_cast<long long>(source) * 100 + type;
    return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, key)));
}

std::string BuffManager::makeTimerText(unsigned long long targetId, int key, int type, unsigned long long attackerId)
{
    return std::to_string(targetId) + "_" + std::to_string(key) + "_" + std::to_string(type) + "_" +
           std::to_string(attackerId);
}

bool BuffManager::parseTimerText(const std::string& text, unsigned long long& targetId, int& key, int& type,
                                 unsigned long long& attackerId)
{
    std::vector<std::string> pieces;
    BattleText::split(text, "_", pieces);
    // Exactly four pieces are required; a field that is not a number still reads as 0, since
    // strtoull and atoi report no error.
    if (pieces.size() != 4)
        return false;
    targetId = std::strtoull(pieces[0].c_str(), nullptr, 10);
    key = std::atoi(pieces[1].c_str());
    type = std::atoi(pieces[2].c_str());
    attackerId = std::strtoull(pieces[3].c_str(), nullptr, 10);
    return true;
}

int BuffManager::shortenStun(int duration, int haloCount)
{
    int length = duration;
    // Each step keeps 80 percent, truncated, and the loop stops once the length is 1: duration 100
    // with two halos gives 100, 80, 64.
    for (int i = 0; i < haloCount && length > 1; ++i)
        length = static_cast<int>(length * 0.8);
    return std::max(1, length);
}

void BuffManager::addBuff(unsigned long long attackerId, unsigned long long targetId, int duration, int source,
                          bool isDot, int type, int value, bool isMax)
{
    AttackTarget* target = AttackTarget::getAttackTargetByID(targetId);
    if (target == nullptr)
        return;
    const int key = makeKey(source, type);
    // A record is pushed on every call, even when its key is already present; getBuffEffectValue
    // counts such repeats once.
    m_buffs[targetId].push_back(BattleBuff{key, type, value, isMax});
    const std::string text = makeTimerText(targetId, key, type, attackerId);
    if (isDot)
    {
        const int rate = zuz1000::INS_TimerManager::getSystemFrameRate();
        // A dot buff ticks every rate frames, duration / rate times and at least once: duration 90
        // at rate 30 gives three ticks, each reaching onBuffEffect through onDotBuffTimer.
        const int count = std::max(1, duration / rate);
        INS_Timer* timer = INS_Timer::createBattleTimer(rate, count);
        timer->setStringParam(text);
        timer->setOnTimerHandle(this, timer_selector(BuffManager::onDotBuffTimer));
        timer->start();
        return;
    }
    int length = duration;
    if (type == BattleBuff::kStun)
    {
        // Only a target that is also a Warrior gets a shorter stun, scaled by its halo buff count.
        if (Warrior* hero = Warrior::getWarriorByAttackTargetID(targetId))
            length = shortenStun(duration, hero->getHaloBuffCount());
    }
    length = std::max(1, length);
    INS_Timer* timer = INS_Timer::createBattleTimer(length, 1);
    timer->setStringParam(text);
    timer->setOnTimerCompleteHandle(this, timer_selector(BuffManager::onBuffTimerComplete));
    timer->start();
    // Notified at once so the new value takes effect; the completion handler notifies again after
    // removing the record.
    target->onBuffEffect(attackerId, key, type);
}

void BuffManager::onDotBuffTimer(unsigned long long timerId)
{
    INS_Timer* timer = INS_Timer::getTimerByID(timerId);
    unsigned long long targetId = 0, attackerId = 0;
    int key = 0, type = 0;
    if (timer == nullptr || !parseTimerText(timer->getStringParam(), targetId, key, type, attackerId))
        return;
    if (AttackTarget* target = AttackTarget::getAttackTargetByID(targetId))
        target->onBuffEffect(attackerId, key, type);
}

void BuffManager::onBuffTimerComplete(unsigned long long timerId)
{
    INS_Timer* timer = INS_Timer::getTimerByID(timerId);
    if (timer == nullptr)
        return;
    // The text is copied before the timer is removed, since the removal may free the timer that
    // holds it.
    const std::string text = timer->getStringParam();
    INS_Timer::removeTimerByID(timerId);
    unsigned long long targetId = 0, attackerId = 0;
    int key = 0, type = 0;
    if (!parseTimerText(text, targetId, key, type, attackerId))
        return;
    // The record goes before the notification so the target re-reads the combined value without
    // this buff.
    removeBuff(targetId, key);
    if (AttackTarget* target = AttackTarget::getAttackTargetByID(targetId))
        target->onBuffEffect(attackerId, key, type);
}

void BuffManager::removeBuff(unsigned long long targetId, int key)
{
    auto entry = m_buffs.find(targetId);
    if (entry == m_buffs.end())
        return;
    std::vector<BattleBuff>& list = entry->second;
    // Only the first match is erased, so each finished timer takes away one of several records
    // sharing a key.
    auto it = std::find_if(list.begin(), list.end(), [key](const BattleBuff& b) { return b.key == key; });
    if (it != list.end())
        list.erase(it);
}

void BuffManager::removeObjectAllBuff(unsigned long long targetId)
{
    m_buffs.erase(targetId);
}

int BuffManager::combine(const std::vector<BattleBuff>& buffs)
{
    int result = 0;
    for (const BattleBuff& buff : buffs)
    {
        // The first nonzero value is taken as is. A later larger-wins value keeps the maximum; any
        // other adds its share of what is left below 100: 20 then 50 gives 20 + 50 x 80 / 100 =
        // 60.
        if (result == 0)
            result = buff.value;
        else if (buff.isMax)
            result = std::max(result, buff.value);
        else
        {
            // In 64 bits: large values must not overflow the product; the
            // division truncates toward zero as in 32 bits.
            const long long r = result + static_cast<long long>(buff.value) * (100 - static_cast<long long>(result)) / 100;
            result = static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, r)));
        }
    }
    return result;
}

int BuffManager::getBuffEffectValue(unsigned long long targetId, int type) const
{
    auto entry = m_buffs.find(targetId);
    if (entry == m_buffs.end())
        return 0;
    std::vector<int> seen;
    std::vector<BattleBuff> counted;
    for (const BattleBuff& buff : entry->second)
    {
        // Only the first record of each key of the type counts, so repeats of one hero's buff of a
        // type do not stack.
        if (buff.type != type || std::find(seen.begin(), seen.end(), buff.key) != seen.end())
            continue;
        seen.push_back(buff.key);
        counted.push_back(buff);
    }
    return combine(counted);
}

// The pointer aims into the target's vector and stays good only until that target's list next
// gains or loses a record.
BattleBuff* BuffManager::getBuff(unsigned long long targetId, int key)
{
    auto entry = m_buffs.find(targetId);
    if (entry == m_buffs.end())
        return nullptr;
    for (BattleBuff& buff : entry->second)
    {
        if (buff.key == key)
            return &buff;
    }
    return nullptr;
}
