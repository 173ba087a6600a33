// Combat values of the player's heroes, worked out from the tables and the
// hero bag on every call, and the union-skill bonuses of the line-up.
#ifndef PLAYER_PROPERTYMANAGER_H
#define PLAYER_PROPERTYMANAGER_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Singleton.h"
#include "message.pb.h"

class HeroCard;
class Table_heroInfo;
class Table_soulupData;

class propertymanager : public Dod::Singleton<propertymanager> {
public:
    Table_heroInfo* getbase(uint32_t baseid) const;
    Table_heroInfo* getWarriorTableInfo(uint64_t thisid) const;
    uint32_t getWarriorSpeed(uint64_t thisid) const;
    uint32_t getWarriorRange(uint64_t thisid) const;
    uint32_t getWarriorMoveArea(uint64_t thisid) const;

    uint32_t getWarriorBaseAttack(uint64_t thisid) const;
    uint32_t getAttByThisid(uint64_t thisid) const;
    uint32_t getDefByThisid(uint64_t thisid) const;
    // A hero kind at a level, for heroes the player does not own.
    uint32_t getAttByBaseid(uint32_t baseid, uint32_t level) const;
    uint32_t getDefByBaseid(uint32_t baseid, uint32_t level) const;

    // A rune's flat value; its per-mille bonus goes into bonus.
    uint32_t getFuwenAttByThisid(uint64_t runeThisid, uint32_t& bonus) const;
    uint32_t getFuwenDefByThisid(uint64_t runeThisid, uint32_t& bonus) const;
    uint32_t getFuwenAttByBaseid(uint32_t baseid, uint32_t star, uint32_t& bonus) const;
    uint32_t getFuwenDefByBaseid(uint32_t baseid, uint32_t star, uint32_t& bonus) const;

    uint32_t getTeamPower() const;
    uint32_t getTotalAtt() const;
    uint32_t getTotalDef() const;

    const Table_soulupData* getSoulupData(uint32_t quality, uint32_t soulLevel) const;
    int getBattleNum(int level) const;
    int getUserLevel(int count) const;

    // ---- union skills ----
    void computeAllWarriorUnionSkillAddProperty();
    void computeWarriorUnionSkillAddProperty(uint64_t thisid);
    bool isUnionSkillActivity(uint64_t thisid, uint32_t unionskillId) const;
    bool isUnionSkillActivity(const msg::heroinfo& hero, uint32_t unionskillId) const;
    bool isMeetUnionSkillConditions(const std::string& conditions, const msg::heroinfo& hero) const;
    void settlementWarriorUnionSkillEffectValue(const std::string& effects, uint64_t thisid);
    void addAllWarriorUnionSkillAttackAddValue(uint32_t value);
    void addAllWarriorUnionSkillDefenseAddValue(uint32_t value);
    std::vector<const msg::heroinfo*> getHeroInfoListByConditionsRange(int range,
                                                                       const msg::heroinfo& hero) const;
    static bool findWarriorByUnionID(const std::vector<const msg::heroinfo*>& list, int unionId);
    bool findWarriorItemByItemID(const msg::heroinfo& hero, uint32_t itemBaseid) const;
    static bool findWarriorByCareer(const std::vector<const msg::heroinfo*>& list, int career, int count);
    static bool findWarriorBySex(const std::vector<const msg::heroinfo*>& list, int sex, int count);
    static bool findWarriorByQuality(const std::vector<const msg::heroinfo*>& list, int quality, int count);
    bool findWarriorItemByItemQuality(const msg::heroinfo& hero, int which, int quality) const;

    // Union-skill percentages of a hero; 0 without an entry.
    uint32_t getAttackBonus(uint64_t thisid) const;
    uint32_t getDefenseBonus(uint64_t thisid) const;

private:
    // Level, soul and star terms of the defence, before runes and bonuses.
    bool baseDefence(const msg::heroinfo& hero, uint32_t& base) const;
    uint32_t sumOverLineUp(bool attack, bool defence) const;
    static void addToLineUp(std::map<uint64_t, uint32_t>& bonus, uint32_t value);
    uint32_t soulAndStar(const Table_heroInfo& row, const msg::heroinfo& hero, bool attack) const;

    std::map<uint64_t, uint32_t> m_attackBonus;
    std::map<uint64_t, uint32_t> m_defenseBonus;
};

#endif
