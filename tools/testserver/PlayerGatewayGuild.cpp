// The guild rules the gateway holds as a server would, the same the client checks before it
// asks: at most three guilds applied to or joined, a new guild's name of 1 to 12 GBK bytes and
// its million coins, a house upgrade's coins, materials and time from the house levels, and
// the speed-ups' prices.
#include "PlayerGateway.h"

#include <algorithm>
#include <map>
#include <utility>

#include "PlayerCmd.h"
#include "TableUtil.h"
#include "ToolsFun.h"

namespace kavtest {

namespace {

const int kMaxApplications = 3;
const size_t kMaxNameBytes = 12;
const uint32_t kCreationCoins = 1000000;
const uint8_t kReasonStack = 5; // a stack's new count, shown as no gain

const kavfixture::HouseLevel* houseLevelRow(const kavfixture::Guild& g, uint32_t level)
{
    for (const kavfixture::HouseLevel& row : g.house_levels()) {
        if (row.level() == level)
            return &row;
    }
    return nullptr;
}

bool inLineUp(const kavfixture::SamplePlayer& p, uint64_t hero)
{
    return std::find(p.line_up().begin(), p.line_up().end(), hero) != p.line_up().end();
}

// The heroes (not in the line-up) or unworn items of a base id that a payment may take.
template <class List, class Free>
std::vector<int> takeable(const List& list, uint32_t base, Free free)
{
    std::vector<int> at;
    for (int i = 0; i < list.size(); ++i) {
        if (list.Get(i).dwbaseid() == base && free(list.Get(i)))
            at.push_back(i);
    }
    return at;
}

// Takes need of them (the last first), their this-ids to taken.
template <class List, class Free>
void takeFrom(List& list, uint32_t base, size_t need, Free free, std::vector<uint64_t>& taken)
{
    std::vector<int> at = takeable(list, base, free);
    at.resize(std::min(need, at.size()));
    for (auto i = at.rbegin(); i != at.rend(); ++i) {
        taken.push_back(list.Get(*i).qwthisid());
        list.DeleteSubrange(*i, 1);
    }
}

} // namespace

bool PlayerGateway::mayApply(const kavfixture::Guild& g)
{
    const auto held = std::count_if(g.guilds().begin(), g.guilds().end(), [](const corps::CorpsInfo& i) {
        return i.join_status() == corps::Join_ING || i.join_status() == corps::Join_IN;
    });
    return g.joined() == 0 && held < kMaxApplications;
}

bool PlayerGateway::payCreation(const std::string& name, GuildPayment& paid)
{
    const size_t bytes = gbkByteLength(name);
    if (m_player.guild().joined() != 0 || bytes < 1 || bytes > kMaxNameBytes || m_player.money() < kCreationCoins)
        return false;
    m_player.set_money(m_player.money() - kCreationCoins);
    paid.money = true;
    refreshUserInfo();
    return true;
}

uint32_t PlayerGateway::houseUpgradeSeconds(const kavfixture::Guild& g, uint32_t level)
{
    const kavfixture::HouseLevel* row = houseLevelRow(g, level);
    return row ? row->minutes() * 60u : 0u;
}

bool PlayerGateway::payHouseUpgrade(uint32_t level, GuildPayment& paid)
{
    const kavfixture::HouseLevel* row = houseLevelRow(m_player.guild(), level);
    if (row == nullptr || m_player.money() < row->coins())
        return false;
    // A material named twice needs both counts.
    std::map<std::pair<int, uint32_t>, size_t> needs;
    for (const kavtables::RewardItem& m : kavtables::parseRewardItems(row->materials()))
        needs[{m.type, uint32_t(m.id)}] += size_t(std::max(m.count, 0));
    const auto freeHero = [this](const msg::heroinfo& h) { return !inLineUp(m_player, h.qwthisid()); };
    const auto freeItem = [](const msg::iteminfo& i) { return i.heroid() == 0; };
    // Everything is checked before anything is taken.
    for (const auto& n : needs) {
        const uint32_t id = n.first.second;
        size_t held = 0;
        if (n.first.first == 1)
            held = takeable(m_player.heroes().card(), id, freeHero).size();
        else if (n.first.first == 3)
            held = takeable(m_player.items().item(), id, freeItem).size();
        else if (n.first.first == 4)
            held = propCount(m_player, id);
        if (held < n.second)
            return false;
    }
    m_player.set_money(m_player.money() - row->coins());
    paid.money = true;
    for (const auto& n : needs) {
        const uint32_t id = n.first.second;
        if (n.second == 0)
            continue;
        if (n.first.first == 4)
            paid.stacks.push_back(addProp(m_player, id, -int64_t(n.second)));
        else if (n.first.first == 1)
            takeFrom(*m_player.mutable_heroes()->mutable_card(), id, n.second, freeHero, paid.heroes);
        else if (n.first.first == 3)
            takeFrom(*m_player.mutable_items()->mutable_item(), id, n.second, freeItem, paid.items);
    }
    refreshUserInfo();
    return true;
}

bool PlayerGateway::paySpeedup(uint32_t type, GuildPayment& paid)
{
    static const uint32_t prices[] = {100000, 20, 300};
    if (type < 1 || type > 3)
        return false;
    const uint32_t price = prices[type - 1];
    if (type == 1) {
        if (m_player.money() < price)
            return false;
        m_player.set_money(m_player.money() - price);
        paid.money = true;
    } else {
        if (m_player.gold() < price)
            return false;
        m_player.set_gold(m_player.gold() - price);
        paid.gold = true;
    }
    refreshUserInfo();
    return true;
}

void PlayerGateway::sendGuildPayment(int conn, const GuildPayment& paid)
{
    uint32_t money = 0;
    uint32_t gold = 0;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        money = m_player.money();
        gold = m_player.gold();
    }
    if (paid.money)
        pushMoney(conn, money, 0);
    if (paid.gold)
        pushGold(conn, gold, 0);
    for (const msg::iteminfo& stack : paid.stacks)
        sendPropStack(conn, stack, kReasonStack);
    if (!paid.heroes.empty())
        send(conn, removed(0, Cmd::OBJECT_HERO, paid.heroes));
    if (!paid.items.empty())
        send(conn, removed(0, Cmd::OBJECT_EQUIP, paid.items));
}

} // namespace kavtest
