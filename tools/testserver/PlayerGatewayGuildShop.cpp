// The guild exchange's side of the gateway: the goods list in the exchange table's order, and a
// purchase checked against the offer's guild and house levels, its stock and the contribution left.
#include "PlayerGateway.h"

#include <algorithm>

namespace kavtest {

namespace {

// The level of the player's own house on the home map, 0 without one.
uint32_t ownHouseLevel(const kavfixture::SamplePlayer& p)
{
    for (const corps::CorpsMember& house : p.guild().houses()) {
        if (house.charid() != 0 && house.charid() == uint32_t(p.charid()))
            return house.house_level();
    }
    return 0;
}

uint32_t joinedLevel(const kavfixture::Guild& g)
{
    for (const corps::CorpsInfo& info : g.guilds()) {
        if (g.joined() != 0 && info.id() == g.joined())
            return info.level();
    }
    return 0;
}

corps::CorpsGood* goodOf(kavfixture::Guild& g, uint64_t id)
{
    auto* goods = g.mutable_goods();
    auto it = std::find_if(goods->begin(), goods->end(), [id](const corps::CorpsGood& c) { return c.id() == id; });
    return it == goods->end() ? nullptr : &*it;
}

} // namespace

void PlayerGateway::routeGuildShop()
{
    m_gateway.routeProto("corps.ReqCorpsGoodList", [this](int conn, const std::string&) {
        corps::RetCorpsGoodList reply;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            kavfixture::Guild& g = *m_player.mutable_guild();
            reply.set_remain_tribute(g.tribute());
            if (g.good_rules_size() == 0)
                *reply.mutable_list() = g.goods();
            // One entry per offer row, in its order, keyed by the row (stock 0 when the fixture has none).
            for (const kavfixture::GuildGoodRule& rule : g.good_rules()) {
                corps::CorpsGood* entry = reply.add_list();
                entry->set_id(rule.key());
                if (const corps::CorpsGood* stock = goodOf(g, rule.key()))
                    entry->set_remain_count(stock->remain_count());
            }
        }
        m_gateway.sendProto(conn, reply);
    });
    m_gateway.routeProto("corps.ReqGetCorpsGood", [this](int conn, const std::string& body) {
        corps::ReqGetCorpsGood req;
        if (!req.ParseFromString(body))
            return;
        corps::RetGetCorpsGood reply;
        reply.set_id(req.id());
        {
            std::lock_guard<std::mutex> lock(m_lock);
            kavfixture::Guild& g = *m_player.mutable_guild();
            const auto& rules = g.good_rules();
            auto rule = std::find_if(rules.begin(), rules.end(),
                                     [&req](const kavfixture::GuildGoodRule& r) { return r.key() == req.id(); });
            corps::CorpsGood* good = goodOf(g, req.id());
            if (rule != rules.end() && good && good->remain_count() > 0 && g.tribute() >= rule->price() &&
                joinedLevel(g) >= rule->guild_level() && ownHouseLevel(m_player) >= rule->house_level()) {
                good->set_remain_count(good->remain_count() - 1);
                g.set_tribute(g.tribute() - rule->price());
                reply.set_result(1);
                reply.set_remain_count(good->remain_count());
                reply.set_remain_tribute(g.tribute());
            }
        }
        m_gateway.sendProto(conn, reply);
    });
}

} // namespace kavtest
