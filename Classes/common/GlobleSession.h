#ifndef KAV_GLOBLESESSION_H
#define KAV_GLOBLESESSION_H

#include <cstdint>

// The global flags record: one static instance, read and written on the main thread.
class GlobleSession {
public:
    // The record itself (never allocates).
    static GlobleSession* instance();

    bool isInGame = false;            // the main screens were entered (never cleared)
    uint8_t isAnnounceShown = 0;      // the web notice was handled in this run
    int32_t screenType = 1;           // 1 = 640x960, 2 = 640x1136 (set once at launch)
    int32_t battleSpeed = 1;          // the last battle speed chosen (1 or 2)
    bool isChannelLoginActive = false; // the store channel's login is under way
    bool isVideoPlaying = false;      // a full-screen movie plays
    float bigMapScaleX = 1.0f;        // world-map background scale
    float bigMapScaleY = 1.0f;
    uint8_t isCreatingRole = 0;       // the character-creation form was submitted
    bool loginDataLoaded = false;     // the login press loaded the tables since the last channel result

    // Back to the start values (tests).
    void reset() { *this = GlobleSession(); }
};

#endif
