/*
 * Keeps PvP opponents' hero copies and line-ups, and owns the opponent records. addUser and
 * keepBattleOpponent take ownership through unique_ptr, so a replaced record is freed.
 */
#include "PVPUserManager.h"

void BaseUser::add_card(const msg::pvp_hero_info& hero, int)
{
    m_cards[hero.qwthisid()] = hero;
}

void BaseUser::set_battlecards(const std::vector<uint64_t>& ids)
{
    // Skips the copy when a caller hands back the stored line-up itself.
    if (&ids != &m_battlecards)
        m_battlecards = ids;
}

std::vector<const msg::pvp_hero_info*> BaseUser::getBattleCardsData() const
{
    std::vector<const msg::pvp_hero_info*> cards;
    for (uint64_t id : m_battlecards) {
        if (id == 0)
            continue;
        auto it = m_cards.find(id);
        if (it != m_cards.end())
            cards.push_back(&it->second);
    }
    return cards;
}

bool PVPUserManager::addUser(BaseUser* user)
{
    if (user == nullptr)
        return false;
    std::unique_ptr<BaseUser>& slot = m_users[user->userID];
    // Resetting with the record the slot already holds would free it.
    if (slot.get() != user)
        slot.reset(user);
    return true;
}

BaseUser* PVPUserManager::getUser(unsigned id) const
{
    auto it = m_users.find(id);
    return it == m_users.end() ? nullptr : it->second.get();
}

BaseUser* PVPUserManager::keepBattleOpponent(std::unique_ptr<BaseUser> user)
{
    m_battleOpponent = std::move(user);
    return m_battleOpponent.get();
}
