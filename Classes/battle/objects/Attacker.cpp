/*
 * Default attacker hooks and a kill counter starting at 0.
 */
#include "Attacker.h"

Attacker::Attacker() : m_killNum(0)
{
}

Attacker::~Attacker()
{
}

void Attacker::playNormalAttackAnim(cocos2d::CCPoint targetPoint)
{
}

void Attacker::playSkillAnim(cocos2d::CCPoint targetPoint, int which)
{
}

int Attacker::getKillNum()
{
    return m_killNum;
}

void Attacker::addKillNum()
{
    ++m_killNum;
}

void Attacker::onKill()
{
}

Attacker* Attacker::getAttackerByID(unsigned long long id)
{
    // Null as well for a registered target that is not an Attacker.
    return dynamic_cast<Attacker*>(AttackTarget::getAttackTargetByID(id));
}
