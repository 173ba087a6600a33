// Definitions shared by every part of the game.
#ifndef KAV_COMMONDEFINE_H
#define KAV_COMMONDEFINE_H

// Local setting that switches sound on and off (default on).
#define SOUND_ON_OFF_KEY "sound_off_on"

// Local setting caching the device id.
#define UUID_KEY "ios_uuidKey"

#endif
