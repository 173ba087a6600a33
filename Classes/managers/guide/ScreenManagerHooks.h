#ifndef KAV_SCREENMANAGERHOOKS_H
#define KAV_SCREENMANAGERHOOKS_H

// Connects the screen manager to the guide (told of shows and hides) and to the player's
// pay-result flag. Called once at start-up.
void installScreenManagerHooks();

#endif
