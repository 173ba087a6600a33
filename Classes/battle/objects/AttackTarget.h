/*
 * Declares the base of every hittable battle object: pure virtual position and healing hooks that
 * subclasses provide, overridable reactions to hurt, buffs and movement with empty defaults, and
 * static queries over the shared registry. Each instance takes a unique id at construction and
 * leaves the registry on destruction; copying is disabled, so each id belongs to exactly one
 * registered object.
 */
#ifndef __ATTACK_TARGET_H__
#define __ATTACK_TARGET_H__

#include "cocos2d.h"
#include "CarmpType.h"
#include "INS_Rect.h"

#include <string>
#include <vector>

// Everything of a battle that can be hit. Registered by id on construction;
// battle objects refer to each other by these ids only, so a destroyed
// target is simply not found.
class AttackTarget
{
public:
    // Target selection kinds of skills.
    enum SelectKind
    {
        // Returns the caller alone, without testing camp or area.
        kSelectSelf = 1,
        kSelectFriendsNoSelf = 2,
        kSelectFriends = 3,
        kSelectHostile = 4,
        kSelectHostileAndSelf = 5,
        // The two all kinds match any camp; NoSelf leaves the caller out.
        kSelectAllNoSelf = 6,
        kSelectAll = 7,
    };

    AttackTarget();
    virtual ~AttackTarget();

    virtual void onHurt(int damage, unsigned long long attackerId, bool rebound);
    virtual void addHP(int value) = 0;
    virtual cocos2d::CCPoint getPositionPoint() = 0;
    virtual cocos2d::CCPoint getHurtPoint() = 0;
    virtual cocos2d::CCPoint getShootTargetPoint();
    virtual void playHPNumAnim(int value, cocos2d::CCPoint point, bool heal);
    virtual void addBuff(unsigned long long fromId, int duration, int source, bool dot, int type, int value,
                         bool maxFlag);
    virtual void onBuffEffect(unsigned long long fromId, int buffKey, int type);
    virtual void fightFly();
    virtual void flash(cocos2d::CCPoint target, float duration);

    unsigned long long getAttackTargetID() const { return m_attackTargetId; }
    CarmpType getCarmpType() const { return m_carmpType; }
    void setCarmpType(CarmpType type) { m_carmpType = type; }
    bool isDead() const { return m_dead; }
    void setDead(bool dead) { m_dead = dead; }
    void setRepulsion(bool repulsion) { m_repulsion = repulsion; }
    bool hasRepulsion() const { return m_repulsion; }

    std::vector<unsigned long long> getAttackTargetIDListInRange(int kind, cocos2d::CCPoint centre, int radius,
                                                                 int maxCount);
    std::vector<unsigned long long> getAttackTargetIDListInRect(int kind, zuz1000::INS_Rect rect, int maxCount);
    AttackTarget* getNearestHostileTarget();

    static AttackTarget* getAttackTargetByID(unsigned long long id);
    static bool checkAttackTarget(unsigned long long id);
    static std::vector<unsigned long long> getFriendlyAttackTargetIDList(CarmpType camp);
    static std::vector<unsigned long long> getHostileAttackTargetIDList(CarmpType camp);

    // The rising number's text and bitmap font.
    static std::string getHPNumText(int value, bool heal);
    static const char* getHPNumFont(bool heal);

private:
    AttackTarget(const AttackTarget&) = delete;
    AttackTarget& operator=(const AttackTarget&) = delete;

    // Shared walk of the range and rect queries; accept tests a target's position.
    template <typename Accept>
    std::vector<unsigned long long> selectTargets(int kind, int maxCount, Accept accept);

    // Unique and never 0, taken from s_attackTargetID.
    unsigned long long m_attackTargetId;
    CarmpType m_carmpType;
    // Set by subclasses; getNearestHostileTarget skips dead targets, the area queries do not.
    bool m_dead;
    bool m_repulsion;

    static unsigned long long s_attackTargetID;
    // Every constructed, not yet destroyed target in construction order; raw pointers, not owned.
    static std::vector<AttackTarget*> s_attackTargetList;
};

#endif
