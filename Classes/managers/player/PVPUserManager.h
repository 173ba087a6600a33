// PvP opponents and the camp war as the screens and the battle read them:
// the plunder opponents by user id, the opponent of a camp-war or arena
// battle, both camps' players and scores, one camp's member list and the
// two counters of the camp-war screens. Main thread only.
#ifndef PLAYER_PVPUSERMANAGER_H
#define PLAYER_PVPUSERMANAGER_H

#include <cstdint>
#include <map>
#include <memory>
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

    // The heroes of a server list (msg::pvp_hero_info or msg::camp_match_hero)
    // added with their five fields, and the line-up made of their ids in the
    // list's order.
    template <class Heroes>
    void setHeroes(const Heroes& heroes)
    {
        std::vector<uint64_t> lineUp;
        for (const auto& hero : heroes) {
            msg::pvp_hero_info card;
            card.set_dwbaseid(hero.dwbaseid());
            card.set_qwthisid(hero.qwthisid());
            card.set_level(hero.level());
            card.set_defence(hero.defence());
            card.set_attack(hero.attack());
            add_card(card, 0);
            lineUp.push_back(hero.qwthisid());
        }
        set_battlecards(lineUp);
    }

private:
    std::map<uint64_t, msg::pvp_hero_info> m_cards;
    std::vector<uint64_t> m_battlecards;
};

class PVPUserManager : public Dod::Singleton<PVPUserManager> {
public:
    PVPUserManager() = default;
    virtual ~PVPUserManager() {}

    // Takes the record: false for null; a different record kept under the
    // same id is freed (handing in the kept one again changes nothing).
    bool addUser(BaseUser* user);
    BaseUser* getUser(unsigned id) const;

    // The camp-war or arena opponent of the battle about to start: made for
    // that battle alone, kept here until the next one replaces (and frees) it.
    BaseUser* keepBattleOpponent(std::unique_ptr<BaseUser> user);
    BaseUser* getBattleOpponent() const { return m_battleOpponent.get(); }

    msg::reward_data* getPVPRewardData() { return &m_rewardData; }
    msg::camp_info_user_list* getCampInfoList() { return &m_campInfoList; }
    msg::camp_info_user_list* getCampOneInfoList() { return &m_campOneInfoList; }
    msg::camp_info_user_list* getCampTwoInfoList() { return &m_campTwoInfoList; }
    // Empty until the first camp-war information, then camp 1's and camp 2's.
    std::vector<uint64_t>* getAllianceScore() { return &m_allianceScore; }

    uint32_t challengesLeft = 0;   // camp-war challenges left today
    uint32_t campMemberCount = 0;  // players of the asked-for camp this week

private:
    std::unordered_map<uint32_t, std::unique_ptr<BaseUser>> m_users;
    std::unique_ptr<BaseUser> m_battleOpponent;
    msg::reward_data m_rewardData;
    msg::camp_info_user_list m_campInfoList;
    msg::camp_info_user_list m_campOneInfoList;
    msg::camp_info_user_list m_campTwoInfoList;
    std::vector<uint64_t> m_allianceScore;
};

#endif
