// The gateway's answers of the growth screens: decomposing heroes (10071), and whether a
// develop comes back critical.
#include <algorithm>
#include <cstring>

#include "HeroCmd.h"
#include "PlayerCmd.h"
#include "PlayerGateway.h"

namespace kavtest {

void PlayerGateway::routeGrowth()
{
    // Binds the batch hero-sell command to onHeroSell.
    on(Cmd::stBatchSellHeroCardCmd::cmd_id, &PlayerGateway::onHeroSell);
}

// Read by developKind under the same lock, so a change here decides the kind of every later
// develop answer.
void PlayerGateway::setDevelopCritical(bool critical)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_developCritical = critical;
}

uint8_t PlayerGateway::developKind()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_developCritical ? Cmd::DEVELOP_CRITICAL : Cmd::DEVELOP;
}

// The growth_screens section is laid over the top level as if it were a hero screen, through
// heroScreenPlayer. Its money, if present, then replaces the result's.
kavfixture::SamplePlayer PlayerGateway::growthPlayer(const kavfixture::SamplePlayer& player)
{
    kavfixture::SamplePlayer withSection = player;
    withSection.clear_growth_screens();
    if (!player.has_growth_screens())
        return withSection;
    *withSection.mutable_hero_screen() = player.growth_screens();
    kavfixture::SamplePlayer out = heroScreenPlayer(withSection);
    if (player.growth_screens().has_money())
        out.set_money(player.growth_screens().money());
    return out;
}

// The heroes leave the bag; the answer names those that were there (operation 1: a
// decompose, which brings the sunshine shop back).
void PlayerGateway::onHeroSell(int conn, const Bytes& cmd)
{
    Cmd::stBatchSellHeroCardCmd head;
    if (!readCmd(cmd, head))
        return;
    std::vector<uint64_t> ids;
    // The ids follow the header as 8-byte values. Reading stops at head.count or at the end of
    // cmd, whichever comes first, so a short command yields fewer ids. memcpy avoids unaligned
    // reads.
    for (size_t i = 0; i < head.count && sizeof(head) + (i + 1) * 8 <= cmd.size(); ++i) {
        uint64_t id;
        std::memcpy(&id, cmd.data() + sizeof(head) + i * 8, 8);
        ids.push_back(id);
    }
    std::vector<uint64_t> gone;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        auto* heroes = m_player.mutable_heroes()->mutable_card();
        // Ids not in the bag, or repeated after their first removal, are skipped, so gone lists
        // each hero actually removed once.
        for (uint64_t id : ids) {
            auto it = std::find_if(heroes->begin(), heroes->end(),
                                   [id](const msg::heroinfo& h) { return h.qwthisid() == id; });
            if (it == heroes->end())
                continue;
            heroes->erase(it);
            gone.push_back(id);
        }
    }
    // The answer is sent even when gone is empty.
    send(conn, removed(1, Cmd::OBJECT_HERO, gone));
}

} // namespace kavtest
