// Test support: drops every manager that holds the player's state, so the next test
// starts from a fresh player.
#ifndef KAV_TESTS_SUPPORT_PLAYER_STATE_RESET_H
#define KAV_TESTS_SUPPORT_PLAYER_STATE_RESET_H

#include "FubenEndUIManager.h"
#include "FubenManager.h"
#include "MailManager.h"
#include "MainCharacter.h"
#include "OthersManager.h"
#include "RewardManager.h"
#include "TaskManager.h"
#include "heromanager.h"
#include "propertymanager.h"

namespace kavtest {

inline void resetPlayerState()
{
    MainCharacter::destroyInstance();
    heromanager::destroyInstance();
    propertymanager::destroyInstance();
    FubenManager::destroyInstance();
    OthersManager::destroyInstance();
    TaskManager::destroyInstance();
    MailManager::destroyInstance();
    RewardManager::destroyInstance();
    FubenEndUIManager::destroyInstance();
}

} // namespace kavtest

#endif
