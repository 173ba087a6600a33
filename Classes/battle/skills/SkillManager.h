#ifndef __SKILL_MANAGER_H__
#define __SKILL_MANAGER_H__

#include "cocos2d.h"

#include <string>
#include <utility>
#include <vector>

class SkillScript;
class Table_skillData;

// The entry point that turns a hero's attack into a running skill script:
// the registry names the script class by hero and slot (the normal melee
// attack for everything it does not name). A script started is kept while it
// still has work (a timer of its own, or a bullet in flight that holds it);
// the ended ones are let go as new ones start, and the rest when the battle
// stops.
class SkillManager : public cocos2d::CCObject
{
public:
    static SkillManager* sharedDirector();

    bool excuteSkill(int assetsId, Table_skillData* skill, int slot, unsigned long long attackerId,
                     unsigned long long targetId, bool isDeadSkill);
    bool excuteSkill(SkillScript* script, Table_skillData* skill, int assetsId, unsigned long long attackerId,
                     unsigned long long targetId, bool isDeadSkill);
    bool excuteAuraSkill(Table_skillData* skill, int assetsId, unsigned long long attackerId,
                         unsigned long long targetId);
    bool excuteReleaseSkill(Table_skillData* skill, int assetsId, unsigned long long attackerId,
                            unsigned long long targetId);
    void removeAllSkillScript();
    // Lets go of every script that has ended (no timer of its own left) and
    // that nothing but this manager holds; they are freed at the end of the
    // frame. The number let go.
    unsigned int releaseEndedScripts();

    // A new script of the class the registry names for "assetsId_slot".
    static SkillScript* createSkillScript(int assetsId, int slot);
    static std::string makeSkillKey(int assetsId, int slot);
    // The registry's keys, in no particular order, with their class names.
    static std::vector<std::pair<std::string, std::string>> getRegistryEntries();

    cocos2d::CCArray* getRunningScripts() const { return m_scripts; }
    unsigned int getRunningScriptCount() const { return m_scripts->count(); }
    // Requests seen since the process started (for tests and the runner).
    int getRequestCount() const { return m_requests; }

private:
    SkillManager();

    cocos2d::CCArray* m_scripts;
    int m_requests = 0;
    // The ended scripts are looked for once the held ones reach this count.
    unsigned int m_sweepAt;
};

#endif
