#ifndef NETWORK_GAMESTATE_H
#define NETWORK_GAMESTATE_H

#include <cstdint>

#include "Singleton.h"

// The login phase of the whole connection, with the reconnecting and timed-out
// flags. Main thread only: the worker thread asks for a phase through
// FlCmdHandler::set_state, applied by the next frame.
class GameState : public Dod::Singleton<GameState> {
public:
    enum State : int32_t {
        STATE_NONE = 0,      // idle: the next connection goes to a login server
        STATE_FLSERVER = 1,  // talking to a login server
        STATE_FLDONE = 2,    // a gateway is known (or the gateway link was lost)
        STATE_GATEWAY = 3,   // gateway login sent, waiting for the user info
        STATE_UNUSED = 4,    // never set
        STATE_GAME = 5,      // in game
    };

    GameState() = default;
    ~GameState() override = default;

    State getState() const { return m_state; }
    void setState(State state);

    bool isReconnecting() const { return m_reconnecting != 0; }
    void setReconnecting(bool on) { m_reconnecting = on ? 1 : 0; }

    bool isTimeout() const { return m_timeout != 0; }
    // Stores the flag and has a shown "ui_loading" redraw at once: its
    // failure text and retry button, or its waiting text.
    void setTimeout(bool timedOut);

    static const char* stateName(State state);

private:
    State m_state = STATE_NONE;
    uint8_t m_reconnecting = 0;
    uint8_t m_timeout = 0;
};

#endif
