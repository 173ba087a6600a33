#include "SkillManager.h"

SkillManager* SkillManager::sharedDirector()
{
    static SkillManager* s_instance = new SkillManager();
    return s_instance;
}

bool SkillManager::excuteSkill(int, Table_skillData* skill, int, unsigned long long, unsigned long long, bool)
{
    if (skill != nullptr)
        ++m_requests;
    return false;
}

bool SkillManager::excuteAuraSkill(Table_skillData* skill, int, unsigned long long, unsigned long long)
{
    if (skill != nullptr)
        ++m_requests;
    return false;
}

bool SkillManager::excuteReleaseSkill(Table_skillData* skill, int, unsigned long long, unsigned long long)
{
    if (skill != nullptr)
        ++m_requests;
    return false;
}

void SkillManager::removeAllSkillScript()
{
}
