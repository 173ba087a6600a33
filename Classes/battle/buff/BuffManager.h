#ifndef __BUFF_MANAGER_H__
#define __BUFF_MANAGER_H__

#include "cocos2d.h"

#include <map>
#include <string>
#include <vector>

// One active buff of an attack target.
struct BattleBuff
{
    enum Type
    {
        kStun = 1,
        kMoveSpeed = 2,
        kHurt = 3,
        kAttack = 4,
        kDamageOverTime = 5,
        kRebound = 6,
        kRepulsion = 7,
        kAttackSpeed = 101,
    };

    int key;    // source x 100 + type: one hero's buffs of one type share it
    int type;
    int value;  // mostly a percentage
    bool isMax; // joins the combined value by the larger-wins rule
};

// Every active buff of every attack target, one battle timer per buff. The
// targets re-read the combined value of a type whenever it changes.
class BuffManager : public cocos2d::CCObject
{
public:
    static BuffManager* sharedDirector();

    // duration in frames of the system frame rate; source: the hero's assets id.
    void addBuff(unsigned long long attackerId, unsigned long long targetId, int duration, int source, bool isDot,
                 int type, int value, bool isMax);
    void onDotBuffTimer(unsigned long long timerId);
    void onBuffTimerComplete(unsigned long long timerId);
    // The first buff of the target with that key.
    void removeBuff(unsigned long long targetId, int key);
    // Drops every buff of a target (called when the target is destroyed).
    void removeObjectAllBuff(unsigned long long targetId);
    int getBuffEffectValue(unsigned long long targetId, int type) const;
    BattleBuff* getBuff(unsigned long long targetId, int key);

    // The key of a buff: source x 100 + type, in 64 bits held to the 32-bit range.
    static int makeKey(int source, int type);
    // "target_key_type_attacker", and back; false for a malformed text.
    static std::string makeTimerText(unsigned long long targetId, int key, int type, unsigned long long attackerId);
    static bool parseTimerText(const std::string& text, unsigned long long& targetId, int& key, int& type,
                               unsigned long long& attackerId);
    // A stun's length on a hero that was stunned n times: x 0.8 per stun, at least 1.
    static int shortenStun(int duration, int haloCount);
    // The combined value of values in order (isMax per record), keys already de-duplicated.
    static int combine(const std::vector<BattleBuff>& buffs);

    size_t getTargetCount() const { return m_buffs.size(); }

private:
    BuffManager();

    std::map<unsigned long long, std::vector<BattleBuff>> m_buffs;
};

#endif
