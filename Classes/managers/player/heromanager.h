// The battle line-up by slot, rebuilt only when its set of heroes changes,
// and two hero look-ups.
#ifndef PLAYER_HEROMANAGER_H
#define PLAYER_HEROMANAGER_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Singleton.h"

class Table_heroInfo;

class heromanager : public Dod::Singleton<heromanager> {
public:
    struct stCardInfo {
        uint32_t baseid = 0;
        uint64_t thisid = 0;
    };
    // The first position of the line-up is slot 7.
    enum { FIRST_SLOT = 7 };

    std::map<int, stCardInfo>& get_battle_cards() { return battleCards; }
    // Whether ids name another set of heroes than the stored line-up.
    bool need_refresh(const std::vector<uint64_t>& ids) const;
    // Slot 7 + i takes the hero at position i when it is in the bag.
    void refresh_battle_cards(const std::vector<uint64_t>& ids);

    Table_heroInfo* getdata(uint32_t baseId) const;
    // The number after the only "+" of a hero name; 0 otherwise.
    static int getHeroQualityLevel(const std::string& name);

private:
    std::map<int, stCardInfo> battleCards;
};

#endif
