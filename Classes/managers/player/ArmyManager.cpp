/*
 * Keeps the guild records and finds the player in them by comparing each record's 32-bit id with
 * the player's character id. The house index is cached until a new house list or leaving the guild
 * resets it.
 */
#include "ArmyManager.h"

#include "MainCharacter.h"

bool ArmyManager::isSelf(uint32_t charid)
{
    // The record's id is widened to 64 bits, so only a character id below 2^32 can match.
    return MainCharacter::instance()->getBaseInfo()->getCharid() == uint64_t(charid);
}

void ArmyManager::setMemberHouseList(const corps::RetCorpsMembers& list)
{
    memberHouseList.CopyFrom(list);
    houseIndex = -1;
}

void ArmyManager::leaveGuild()
{
    houseIndex = -1;
}

// The first pass orders by level, highest first; then n passes move masters and deputies forward
// one place at a time until each stands before the lower ranks.
void ArmyManager::sortOpMemberList()
{
    auto* users = opMemberList.mutable_user_list();
    const int n = users->size();
    for (int i = 0; i < n; ++i) {
        for (int j = i; j < n; ++j) {
            if (users->Get(i).level() < users->Get(j).level())
                users->SwapElements(i, j);
        }
    }
    // A master moves past anyone, a deputy past plain members only, so each
    // group keeps its level order.
    for (int pass = 0; pass < n; ++pass) {
        for (int j = 1; j < n; ++j) {
            const uint32_t here = users->Get(j).position();
            if (here == corps::POSITION_MASTER ||
                (here == corps::POSITION_DEPUTY_MASTER && users->Get(j - 1).position() == corps::POSITION_NONE))
                users->SwapElements(j - 1, j);
        }
    }
}

int ArmyManager::getSelfIndexOfOpMemberList() const
{
    for (int i = 0; i < opMemberList.user_list_size(); ++i) {
        if (isSelf(opMemberList.user_list(i).charid()))
            return i;
    }
    return -1;
}

int ArmyManager::getHouseIndex()
{
    // -1 also stands for no match, so a player absent from the list is searched for again on each
    // call.
    if (houseIndex != -1)
        return houseIndex;
    for (int i = 0; i < memberHouseList.list_size(); ++i) {
        if (isSelf(memberHouseList.list(i).charid()))
            houseIndex = i; // the last match wins
    }
    return houseIndex;
}
