#ifndef __SKILL_MANAGER_H__
#define __SKILL_MANAGER_H__

#include "cocos2d.h"

class Table_skillData;

// The entry point that turns a hero's attack into a running skill script.
// The scripts, their registry and the normal attacks come with the skills
// (issue 30); until then nothing is started and every request answers false.
class SkillManager : public cocos2d::CCObject
{
public:
    static SkillManager* sharedDirector();

    bool excuteSkill(int assetsId, Table_skillData* skill, int slot, unsigned long long attackerId,
                     unsigned long long targetId, bool isDeadSkill);
    bool excuteAuraSkill(Table_skillData* skill, int assetsId, unsigned long long attackerId,
                         unsigned long long targetId);
    bool excuteReleaseSkill(Table_skillData* skill, int assetsId, unsigned long long attackerId,
                            unsigned long long targetId);
    void removeAllSkillScript();

    // Requests seen since the process started (for tests and the runner).
    int getRequestCount() const { return m_requests; }

private:
    SkillManager() {}
    int m_requests = 0;
};

#endif
