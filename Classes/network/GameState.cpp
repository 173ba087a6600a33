/*
 * Keeps the login phase, logging each change, and stores the timed-out flag, redrawing the loading
 * view when it is shown.
 */
#include "GameState.h"

#include "CCLog.h"
#include "ConnectionHooks.h"

void GameState::setState(State state)
{
    // Setting the same phase again logs nothing but still stores it.
    if (state != m_state)
        cocos2d::CCLog("[GameState::setState]%s -> %s", stateName(m_state), stateName(state));
    m_state = state;
}

void GameState::setTimeout(bool timedOut)
{
    m_timeout = timedOut ? 1 : 0;
    if (ConnectionHooks::loadingShown())
        ConnectionHooks::loadingRefresh();
}

const char* GameState::stateName(State state)
{
    switch (state) {
    case STATE_NONE: return "idle";
    case STATE_FLSERVER: return "login server";
    case STATE_FLDONE: return "gateway known";
    case STATE_GATEWAY: return "gateway login";
    case STATE_UNUSED: return "unused";
    case STATE_GAME: return "in game";
    }
    // Reached only for a value outside the enum, such as a cast integer.
    return "unknown";
}
