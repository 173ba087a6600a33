#ifndef __ATTACKER_H__
#define __ATTACKER_H__

#include "AttackTarget.h"

// An attack target that deals damage and counts its kills (the heroes).
class Attacker : public AttackTarget
{
public:
    Attacker();
    virtual ~Attacker();

    virtual void hurt(unsigned long long targetId, int base, int percent) = 0;
    virtual void playNormalAttackAnim(cocos2d::CCPoint targetPoint);
    virtual void playSkillAnim(cocos2d::CCPoint targetPoint, int which);
    virtual int getKillNum();
    virtual void addKillNum();
    virtual void onKill();

    // Null when the id is not registered or its target cannot attack.
    static Attacker* getAttackerByID(unsigned long long id);

private:
    int m_killNum;
};

#endif
