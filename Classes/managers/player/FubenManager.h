// The campaign manager. For now only what the player state and its handlers
// call; stages, sections and discoveries come with the campaign itself.
#ifndef PLAYER_FUBENMANAGER_H
#define PLAYER_FUBENMANAGER_H

#include <cstdint>

#include "Singleton.h"

class FubenManager : public Dod::Singleton<FubenManager> {
public:
    // Resets the per-login campaign data.
    void clearMemData() { ++m_clears; }
    unsigned getClearCount() const { return m_clears; }
    // Whether the hero is away on a discovery.
    bool isHeroInDiscovery(uint64_t) const { return false; }
    // Whether the last stage's rewards hold the equipment the player went for.
    bool isRetHeroComponent() const { return false; }

    uint8_t guildMaterialFlag = 0; // the stage was entered from the guild screens

private:
    unsigned m_clears = 0;
};

#endif
