#include "SkillManager.h"
#include "HeroSkillScripts.h"
#include "SkillRegistry.h"
#include "SkillScript.h"
#include "Table_Manager.h"

#include <algorithm>
#include <sstream>
#include <unordered_map>

USING_NS_CC;

namespace
{
typedef SkillScript* (*ScriptFactory)();

template <typename T>
SkillScript* makeScript()
{
    return new T();
}

struct RegistryEntry
{
    ScriptFactory factory;
    const char* className;
};

// Read once from the registry's list of classes and their keys.
const std::unordered_map<std::string, RegistryEntry>& registry()
{
    static const std::unordered_map<std::string, RegistryEntry> s_registry = [] {
        std::unordered_map<std::string, RegistryEntry> map;
        auto add = [&map](const char* keys, ScriptFactory factory, const char* name) {
            std::istringstream in(keys);
            std::string key;
            while (in >> key)
            {
                if (!map.emplace(key, RegistryEntry{factory, name}).second)
                    CCLog("[SkillManager]key %s is registered twice; the first class holds", key.c_str());
            }
        };
#define KAV_ADD_SKILL_CLASS(Name, keys) add(keys, &makeScript<Name>, #Name);
        KAV_SKILL_SCRIPT_REGISTRY(KAV_ADD_SKILL_CLASS)
#undef KAV_ADD_SKILL_CLASS
        return map;
    }();
    return s_registry;
}
}

SkillManager* SkillManager::sharedDirector()
{
    static SkillManager* s_instance = new SkillManager();
    return s_instance;
}

namespace
{
// Held scripts below this count are never looked through.
const unsigned int kFirstSweep = 64;
}

SkillManager::SkillManager() : m_scripts(CCArray::create()), m_sweepAt(kFirstSweep)
{
    m_scripts->retain();
}

std::string SkillManager::makeSkillKey(int assetsId, int slot)
{
    return std::to_string(assetsId) + "_" + std::to_string(slot);
}

SkillScript* SkillManager::createSkillScript(int assetsId, int slot)
{
    const auto& map = registry();
    auto it = map.find(makeSkillKey(assetsId, slot));
    if (it == map.end())
        return new WarriorNormalAttackSkill();
    return it->second.factory();
}

std::vector<std::pair<std::string, std::string>> SkillManager::getRegistryEntries()
{
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& entry : registry())
        entries.emplace_back(entry.first, entry.second.className);
    return entries;
}

bool SkillManager::excuteSkill(int assetsId, Table_skillData* skill, int slot, unsigned long long attackerId,
                               unsigned long long targetId, bool isDeadSkill)
{
    if (skill == nullptr)
        return false;
    ++m_requests;
    return excuteSkill(createSkillScript(assetsId, slot), skill, assetsId, attackerId, targetId, isDeadSkill);
}

bool SkillManager::excuteSkill(SkillScript* script, Table_skillData* skill, int assetsId,
                               unsigned long long attackerId, unsigned long long targetId, bool isDeadSkill)
{
    if (script == nullptr)
        return false;
    // Every attack starts a script: the ended ones go once the held ones have
    // doubled, so a long battle holds about what is still at work.
    if (m_scripts->count() >= m_sweepAt)
    {
        releaseEndedScripts();
        m_sweepAt = std::max(kFirstSweep, 2 * m_scripts->count());
    }
    script->autorelease();
    script->setIsDeadSkill(isDeadSkill);
    script->initSkill(skill, assetsId);
    const bool result = script->excute(attackerId, targetId);
    m_scripts->addObject(script);
    return result;
}

unsigned int SkillManager::releaseEndedScripts()
{
    CCArray* kept = CCArray::createWithCapacity(m_scripts->count());
    unsigned int released = 0;
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_scripts, object)
    {
        SkillScript* script = static_cast<SkillScript*>(object);
        // A script in this frame's pool, or held by a bullet, counts more than once.
        if (script->isSingleReference() && script->hasEnded())
        {
            // Freed at the end of the frame: one of its callers may still be on the way out.
            script->retain();
            script->autorelease();
            ++released;
        }
        else
        {
            kept->addObject(script);
        }
    }
    if (released > 0)
    {
        m_scripts->removeAllObjects();
        m_scripts->addObjectsFromArray(kept);
    }
    return released;
}

bool SkillManager::excuteAuraSkill(Table_skillData* skill, int assetsId, unsigned long long attackerId,
                                   unsigned long long targetId)
{
    if (skill == nullptr)
        return false;
    ++m_requests;
    WarriorSkillScript* script = new WarriorSkillScript();
    const bool result = excuteSkill(script, skill, assetsId, attackerId, targetId, false);
    script->effect();
    return result;
}

bool SkillManager::excuteReleaseSkill(Table_skillData* skill, int assetsId, unsigned long long attackerId,
                                      unsigned long long targetId)
{
    return excuteAuraSkill(skill, assetsId, attackerId, targetId);
}

void SkillManager::removeAllSkillScript()
{
    // Each script leaves the registry and drops its timers now, even one that
    // a bullet in flight still holds.
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_scripts, object)
    {
        if (SkillScript* script = dynamic_cast<SkillScript*>(object))
            script->dispose();
    }
    m_scripts->removeAllObjects();
    m_sweepAt = kFirstSweep;
}
