#ifndef KAV_SCREENCONTROLLERS_H
#define KAV_SCREENCONTROLLERS_H

// Installs every built screen controller into the screen factory. Called once at start-up,
// before the first show.
void registerScreenControllers();

#endif
