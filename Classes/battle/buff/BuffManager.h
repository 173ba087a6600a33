#ifndef __BUFF_MANAGER_H__
#define __BUFF_MANAGER_H__

#include "cocos2d.h"

// Active buffs of every attack target. Only the entry points the attack
// targets call exist so far: buffs are added and run by the buff system.
class BuffManager : public cocos2d::CCObject
{
public:
    static BuffManager* sharedDirector();

    void addBuff(unsigned long long attackerId, unsigned long long targetId, int duration, int source, bool isDot,
                 int type, int value, bool isMax);
    // Drops every buff of a target (called when the target is destroyed).
    void removeObjectAllBuff(unsigned long long targetId);

private:
    BuffManager();
};

#endif
