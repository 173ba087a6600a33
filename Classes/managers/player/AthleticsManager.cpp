/*
 * Starts the arena battle against the challenged opponent. It first refuses when the opponent has
 * no heroes or a battle is running. Otherwise it builds a BaseUser from the held record and moves
 * it into PVPUserManager. It then hides every screen and starts the battle through BattleHooks on
 * the arena map.
 */
#include "AthleticsManager.h"

#include <memory>

#include "BattleHooks.h"
#include "ConnectionHooks.h"
#include "PVPUserManager.h"
#include "UIManager.h"

namespace {

enum { REMINDER_NO_HEROES = 14, REMINDER_IN_BATTLE = 15, ARENA_MAP = 10000, ARENA_BATTLE = 9 };

} // namespace

AthleticsManager::AthleticsManager() : m_exchange(Cmd::makeCmd<Cmd::stClickExchange>()) {}

void AthleticsManager::startAthleticBattle()
{
    if (m_challenged.heroinfos_size() == 0) {
        ConnectionHooks::reminder(REMINDER_NO_HEROES);
        return;
    }
    if (!BattleHooks::isBattleFree()) {
        ConnectionHooks::reminder(REMINDER_IN_BATTLE);
        return;
    }
    // The user is owned here only until it is moved into keepBattleOpponent; the battle gets the
    // pointer that call returns.
    std::unique_ptr<BaseUser> user(new BaseUser());
    // Arena ids are 64-bit; the opponent goes by their low half.
    user->userID = uint32_t(m_challenged.charid());
    user->name = m_challenged.name();
    user->level = m_challenged.level();
    user->setHeroes(m_challenged.heroinfos());
    BaseUser* opponent = PVPUserManager::instance()->keepBattleOpponent(std::move(user));
    UIManager::sharedDirector()->hideAllComponent();
    BattleHooks::startBattle(ARENA_MAP, opponent, ARENA_BATTLE);
}
