// What the start-up installs into the lower libraries before the first singleton exists:
// the device identity, the main screens' entry, the screen manager's guide and payment
// hooks, the screen controllers, what the connection asks of the screens and the player
// state, and where the channel bridge hands its results.
#ifndef KAV_STARTUPHOOKS_H
#define KAV_STARTUPHOOKS_H

void installStartupHooks();
// The main screens as the game entry shows them: every screen hidden, then the world map
// (z -100), the player bar (0) and the button bar (99), each recorded.
void showMainScreens();
void installConnectionHooks();
void installChannelHooks();

#endif
