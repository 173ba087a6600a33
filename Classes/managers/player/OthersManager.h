// Events and daily tasks. For now only what the game entry sets.
#ifndef PLAYER_OTHERSMANAGER_H
#define PLAYER_OTHERSMANAGER_H

#include <cstdint>

#include "Singleton.h"

class OthersManager : public Dod::Singleton<OthersManager> {
public:
    // Eaten when the meal time is set and at most 7,199 seconds old.
    void setIsEatedByTime(unsigned long long time);
    bool isEated() const { return m_eated != 0; }

private:
    uint8_t m_eated = 0;
};

#endif
