// The player's base values as the server last sent them.
#ifndef PLAYER_PLAYERBASEINFO_H
#define PLAYER_PLAYERBASEINFO_H

#include <cstdint>
#include <string>

// Stamina and energy regenerate one point per this many seconds.
enum { REGEN_SECONDS = 300 };

class PlayerBaseInfo {
public:
    // Fields 1 to 16 in record order; posts "onUpdatePlayerInfo", then takes
    // both time marks from the server clock (observers still see the old ones).
    void modify(uint64_t charid, uint32_t level, uint64_t exp, uint32_t money, uint32_t gold,
                uint32_t unknown32, uint32_t strength, uint32_t maxStrength, uint32_t elapse,
                uint32_t energy, uint32_t maxEnergy, uint32_t energyElapse, uint8_t unknown8,
                uint32_t exploit, uint32_t campID, const std::string& name);
    // Stored capped (strengthCap / energyCap); post "onUpdatePlayerInfo".
    void modifyStrength(uint32_t value);
    void modifyEnergy(uint32_t value);

    // Up to level 15 a value stops at its maximum; from 16 on at 300.
    uint32_t strengthCap() const;
    uint32_t energyCap() const;

    uint64_t getCharid() const { return charid; }
    uint32_t getLevel() const { return level; }
    uint64_t getExp() const { return exp; }
    uint32_t getMoney() const { return money; }
    uint32_t getGold() const { return gold; }
    uint32_t getStrength() const { return strength; }
    uint32_t getMaxStrength() const { return maxStrength; }
    uint32_t getElapse() const { return elapse; }
    uint32_t getEnergy() const { return energy; }
    uint32_t getMaxEnergy() const { return maxEnergy; }
    uint32_t getDeergyElapse() const { return energyElapse; }
    uint32_t getExploit() const { return exploit; }
    uint32_t getCampID() const { return campID; }
    std::string getName() const { return name; }

    // Plain fields: the setters of MainCharacter and the settings screen's
    // regeneration count-down write them directly.
    uint64_t charid = 0;
    uint32_t level = 0;
    uint64_t exp = 0;
    uint32_t money = 0;
    uint32_t gold = 0;
    uint32_t unknown32 = 0; // sent by the game entry, read by nobody
    uint32_t strength = 0;
    uint32_t maxStrength = 0;
    uint32_t elapse = 0;     // seconds run towards the next stamina point at strengthTime
    uint32_t energy = 0;
    uint32_t maxEnergy = 0;
    uint32_t energyElapse = 0;
    uint8_t unknown8 = 0;    // sent by the game entry, read by nobody
    uint32_t exploit = 0;
    uint32_t campID = 0;
    std::string name;
    uint32_t strengthTime = 0; // server time at which elapse holds
    uint32_t energyTime = 0;
};

// Posts "onUpdatePlayerInfo" with no object.
void postPlayerInfoChanged();

#endif
