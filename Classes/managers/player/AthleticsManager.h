// The arena as the screens and the battle read it: the opponents offered,
// the ranking, the player's rank, the challenged opponent's rank, the rune
// crystals, the last exchange answer, and the challenged opponent with its
// heroes, from which the arena battle starts. Main thread only.
#ifndef PLAYER_ATHLETICSMANAGER_H
#define PLAYER_ATHLETICSMANAGER_H

#include <cstdint>

#include "DialogCmd.h"
#include "Singleton.h"
#include "message.pb.h"

class AthleticsManager : public Dod::Singleton<AthleticsManager> {
public:
    AthleticsManager();
    virtual ~AthleticsManager() {}

    msg::CompeterHeroInfo* getPalerHeroInfoList() { return &m_challenged; }
    msg::CompeterPlayerInfo* getAthleticPlayerInfoList() { return &m_opponents; }
    msg::CompeterPlayerInfo* getRankPlayerInfoList() { return &m_ranking; }
    // The last exchange answer's offer id and the byte after it.
    Cmd::stClickExchange* getExchangeInfo() { return &m_exchange; }

    // The arena battle against the challenged opponent (map 10000, kind 9),
    // the opponent's heroes in the order the server sent them. Refused with
    // reminder 14 when it has no hero, 15 while a battle runs.
    void startAthleticBattle();

    uint32_t myRank = 0;         // the player's arena rank
    uint32_t challengedRank = 0; // the rank of the opponent challenged
    uint32_t runeCrystals = 0;   // the arena's exchange currency

private:
    msg::CompeterHeroInfo m_challenged;
    msg::CompeterPlayerInfo m_opponents;
    msg::CompeterPlayerInfo m_ranking;
    Cmd::stClickExchange m_exchange;
};

#endif
