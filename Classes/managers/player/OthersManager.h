// Events and daily tasks. For now what the game entry, the events hub and
// the button bar use.
#ifndef PLAYER_OTHERSMANAGER_H
#define PLAYER_OTHERSMANAGER_H

#include <cstdint>
#include <map>

#include "Singleton.h"

class OthersManager : public Dod::Singleton<OthersManager> {
public:
    // Entries 1 to 99 of the events hub start visible.
    OthersManager();

    // Eaten when the meal time is set and at most 7,199 seconds old.
    void setIsEatedByTime(unsigned long long time);
    bool isEated() const { return m_eated != 0; }
    void setEated(bool eated) { m_eated = eated ? 1 : 0; }

    // Meal time: the hour of the server clock is 12, 13, 18 or 19.
    bool timeIsAble() const;

    // A sign-in reward is waiting.
    void setDailySignGet(bool pending) { m_dailySignGet = pending ? 1 : 0; }
    bool getDailySignGet() const { return m_dailySignGet != 0; }

    // Whether the events hub shows the entry of that position (keys from 1); unknown keys are hidden.
    bool isEntryVisible(int key) const;
    void setEntryVisible(int key, bool visible) { m_entryVisible[key] = visible; }

    // Kept for the hero screen across its hides; the button bar clears it before opening it.
    bool heroViewFlag = false;

private:
    uint8_t m_eated = 0;
    uint8_t m_dailySignGet = 0;
    std::map<int, bool> m_entryVisible;
};

#endif
