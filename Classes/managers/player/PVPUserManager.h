// PvP opponents as the battle reads them. For now the records and the
// look-ups; the camp-war lists and the reply handlers come with the PvP screens.
#ifndef PLAYER_PVPUSERMANAGER_H
#define PLAYER_PVPUSERMANAGER_H

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "Singleton.h"
#include "message.pb.h"

// Another player to be fought: who it is and its heroes in line-up order.
class BaseUser {
public:
    uint32_t userID = 0;
    std::string name;
    uint32_t level = 0;
    uint32_t gold = 0;
    uint32_t yesterdayRank = 0;
    uint32_t fightsToday = 0;
    uint32_t robotID = 0;

    // A full copy under the hero's qwthisid (an earlier one is overwritten).
    void add_card(const msg::pvp_hero_info& hero, int);
    void set_battlecards(const std::vector<uint64_t>& ids);
    // The stored cards of the line-up, in its order; ids of 0 or without a
    // card left out.
    std::vector<const msg::pvp_hero_info*> getBattleCardsData() const;

private:
    std::map<uint64_t, msg::pvp_hero_info> m_cards;
    std::vector<uint64_t> m_battlecards;
};

class PVPUserManager : public Dod::Singleton<PVPUserManager> {
public:
    virtual ~PVPUserManager() {}

    // False for null; replaces the pointer kept under the same id (not freed).
    bool addUser(BaseUser* user);
    BaseUser* getUser(unsigned id) const;
    msg::reward_data* getPVPRewardData() { return &m_rewardData; }

private:
    std::unordered_map<uint32_t, BaseUser*> m_users;
    msg::reward_data m_rewardData;
};

#endif
