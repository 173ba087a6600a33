// The exchange shops' server side: the sunshine shop's refresh (an emblem, else 20 or 200
// diamonds, then the tier's next goods) and purchases (the good marked bought, its price
// taken in stones, coins or diamonds), and the bun shop's refresh (free, else paid, then the
// tab's next offers) and exchange (the things handed in removed, then the amount paid as
// 10109 of type 7, base or base + bonus by the fixture's sequence).
#include "PlayerGateway.h"

#include <algorithm>

#include "ActivityCmd.h"
#include "DialogCmd.h"
#include "OtherCmd.h"
#include "PlayerCmd.h"
#include "ShopCmd.h"

namespace kavtest {

namespace {

// REASON_BAG goes with every prop-stack update here. kStone is the prop spent for currency 1
// purchases, and kEmblem is the prop a tier-1 refresh uses before diamonds.
enum : uint8_t { REASON_BAG = 5 };
const uint32_t kStone = 850;
const uint32_t kEmblem = 851;

// Goods of one tier from the next list take the place of that tier's goods; the old ones
// become the next list's, so that refreshes alternate.
void swapTier(msg::pack_sunshine_item& now, msg::pack_sunshine_item& next, uint32_t tier)
{
    // If now holds tier-1 A and tier-2 B, and next holds tier-1 C, a tier-1 swap leaves now as [B,
    // C] with C unbought and next as [A]. A keeps whatever is_buy it had.
    msg::pack_sunshine_item keptNow, keptNext;
    for (const msg::sunshine_item& g : now.sunshine_item_list())
        *(g.type() == tier ? keptNext : keptNow).add_sunshine_item_list() = g;
    for (const msg::sunshine_item& g : next.sunshine_item_list()) {
        if (g.type() == tier) {
            msg::sunshine_item* fresh = keptNow.add_sunshine_item_list();
            *fresh = g;
            fresh->set_is_buy(0);
        } else {
            *keptNext.add_sunshine_item_list() = g;
        }
    }
    now.Swap(&keptNow);
    next.Swap(&keptNext);
}

} // namespace

// Tier 1 spends one emblem when any is held. Otherwise tier 2 costs 200 and every other tier 20
// from the gold field. When gold is short it returns false inside the lock, before anything
// changes or is swapped.
bool PlayerGateway::refreshSunshine(int conn, uint32_t tier)
{
    msg::iteminfo emblem;
    bool usedEmblem = false;
    uint32_t diamonds = 0;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (tier == 1 && propCount(m_player, kEmblem) >= 1) {
            emblem = addProp(m_player, kEmblem, -1);
            usedEmblem = true;
        } else {
            const uint32_t price = tier == 2 ? 200 : 20;
            if (m_player.gold() < price)
                return false;
            // diamonds keeps the new gold total for pushGold, which is sent with a change of 0
            // after the lock is released.
            m_player.set_gold(diamonds = m_player.gold() - price);
        }
        swapTier(*m_player.mutable_sunshine(), *m_player.mutable_sunshine_next(), tier);
        refreshUserInfo();
    }
    if (usedEmblem)
        sendPropStack(conn, emblem, REASON_BAG);
    else
        pushGold(conn, diamonds, 0);
    return true;
}

void PlayerGateway::onSunshineBuy(int conn, const Bytes& cmd)
{
    Cmd::stReqBuySunShineItem req;
    if (!readCmd(cmd, req))
        return;
    uint32_t currency = 0, total = 0;
    msg::iteminfo stones;
    bool bought = false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // The index counts the goods of the asked tier, in the list's order.
        msg::sunshine_item* good = nullptr;
        uint32_t seen = 0;
        for (msg::sunshine_item& g : *m_player.mutable_sunshine()->mutable_sunshine_item_list()) {
            if (g.type() != req.kind)
                continue;
            // req.value is zero-based among goods of type req.kind only, so value 1 picks the
            // second good of that tier even if goods of other tiers lie between.
            if (seen++ == req.value) {
                good = &g;
                break;
            }
        }
        uint32_t price = 0;
        // The last price entry matching the good wins. With no entry, currency stays 0 and the
        // check below rejects the purchase.
        for (const kavfixture::SunshinePrice& p : m_player.sunshine_prices())
            if (good && p.id() == good->sunshine_id()) {
                currency = p.currency();
                price = p.price();
            }
        // The good must also carry the sunshine id the client named and be unbought. A shortfall
        // in the chosen currency leaves bought false and nothing spent.
        if (good && good->sunshine_id() == req.entry && good->is_buy() == 0 && currency >= 1 && currency <= 3) {
            if (currency == 1 && propCount(m_player, kStone) >= price) {
                stones = addProp(m_player, kStone, -int64_t(price));
                bought = true;
            } else if (currency == 2 && m_player.money() >= price) {
                m_player.set_money(total = m_player.money() - price);
                bought = true;
            } else if (currency == 3 && m_player.gold() >= price) {
                m_player.set_gold(total = m_player.gold() - price);
                bought = true;
            }
        }
        if (bought) {
            good->set_is_buy(1);
            refreshUserInfo();
        }
    }
    if (!bought) {
        send(conn, Cmd::makeCmd<Cmd::stCommOperationFail>());
        return;
    }
    // The update matches what was paid: the stone stack, the new coin total, or the new diamond
    // total.
    if (currency == 1)
        sendPropStack(conn, stones, REASON_BAG);
    else if (currency == 2)
        pushMoney(conn, total, 0);
    else
        pushGold(conn, total, 0);
    // The whole list is resent so the client sees the good's is_buy now set.
    sendSunshineList(conn);
}

void PlayerGateway::sendSunshineList(int conn)
{
    // The end time and goods are copied under the lock and sent after it is released.
    Cmd::stRetSunShineItem head = Cmd::makeCmd<Cmd::stRetSunShineItem>();
    msg::pack_sunshine_item items;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        head.endTime = m_player.sunshine_end();
        items = m_player.sunshine();
    }
    send(conn, messageCmd(head, items));
}

bool PlayerGateway::refreshBunShop(int conn, uint8_t tabType)
{
    uint32_t diamonds = 0;
    bool paid = false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        kavfixture::Events* e = m_player.mutable_events();
        // At least four values are kept. Index 0 counts free refreshes left and index 1 counts
        // paid refreshes so far.
        while (e->bun_shop_values_size() < 4)
            e->add_bun_shop_values(0);
        if (e->bun_shop_values(0) > 0) {
            e->set_bun_shop_values(0, e->bun_shop_values(0) - 1);
        } else {
            const uint32_t n = e->bun_shop_values(1) + 1;
            // The nth paid refresh costs 20n up to the fourth (20, 40, 60, 80) and 100 from the
            // fifth on. Short gold returns false before the count is raised.
            const uint32_t price = n <= 4 ? 20 * n : 100;
            if (m_player.gold() < price)
                return false;
            m_player.set_gold(diamonds = m_player.gold() - price);
            e->set_bun_shop_values(1, n);
            paid = true;
            refreshUserInfo();
        }
        // tabType is 1-based. A tab missing from either list swaps nothing, though the free or
        // paid refresh has already been counted.
        const int tab = int(tabType) - 1;
        msg::pack_baozipu* now = e->mutable_bun_shop();
        msg::pack_baozipu* next = e->mutable_bun_shop_next();
        if (tab >= 0 && tab < now->list_size() && tab < next->list_size())
            now->mutable_list(tab)->Swap(next->mutable_list(tab));
    }
    if (paid)
        pushGold(conn, diamonds, 0);
    return true;
}

void PlayerGateway::exchangeAtBunShop(int conn, const Cmd::stReqBaoZiPuExchange& req)
{
    std::vector<uint64_t> heroes, items;
    msg::iteminfo prop;
    bool tookProp = false;
    uint32_t amount = 0, currency = 0, total = 0;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        kavfixture::Events* e = m_player.mutable_events();
        const int tab = int(req.selector) - 1;
        // selector is a 1-based tab and cell a 0-based slot. Out-of-range input returns with no
        // answer and no change.
        if (tab < 0 || tab >= e->bun_shop().list_size() || req.cell >= uint32_t(e->bun_shop().list(tab).prop_list_size()))
            return;
        const uint32_t id = e->bun_shop().list(tab).prop_list(int(req.cell)).table_id();
        const kavfixture::BunOffer* offer = nullptr;
        // The last offer whose id matches the slot's table id is used.
        for (const kavfixture::BunOffer& o : e->bun_offers())
            if (o.id() == id)
                offer = &o;
        if (!offer)
            return;
        // An offer count of 0 is treated as 1.
        const uint32_t need = std::max<uint32_t>(1, offer->count());
        const auto& lineUp = m_player.line_up();
        // Kind 1 takes heroes not in the line-up, kind 3 takes unequipped items, and kind 2 takes
        // props. Anything is removed only once the full count has been found, and any other kind
        // returns unchanged.
        if (offer->kind() == 1) {
            for (const msg::heroinfo& h : m_player.heroes().card())
                if (h.dwbaseid() == offer->thing() && heroes.size() < need &&
                    std::find(lineUp.begin(), lineUp.end(), h.qwthisid()) == lineUp.end())
                    heroes.push_back(h.qwthisid());
            if (heroes.size() < need)
                return;
            auto* cards = m_player.mutable_heroes()->mutable_card();
            cards->erase(std::remove_if(cards->begin(), cards->end(),
                                        [&heroes](const msg::heroinfo& h) {
                                            return std::find(heroes.begin(), heroes.end(), h.qwthisid()) != heroes.end();
                                        }),
                         cards->end());
        } else if (offer->kind() == 3) {
            for (const msg::iteminfo& i : m_player.items().item())
                if (i.dwbaseid() == offer->thing() && i.heroid() == 0 && items.size() < need)
                    items.push_back(i.qwthisid());
            if (items.size() < need)
                return;
            auto* list = m_player.mutable_items()->mutable_item();
            list->erase(std::remove_if(list->begin(), list->end(),
                                       [&items](const msg::iteminfo& i) {
                                           return std::find(items.begin(), items.end(), i.qwthisid()) != items.end();
                                       }),
                        list->end());
        } else if (offer->kind() == 2) {
            if (propCount(m_player, offer->thing()) < need)
                return;
            prop = addProp(m_player, offer->thing(), -int64_t(need));
            tookProp = true;
        } else {
            return;
        }
        const uint32_t turn = e->bun_exchanges();
        e->set_bun_exchanges(turn + 1);
        // The bonus sequence is indexed by the exchange count before it was raised. With [0, 1],
        // exchanges 0, 2, 4 pay base only and 1, 3, 5 pay base + bonus. An empty sequence never
        // gives a bonus.
        const bool bonus = e->bun_bonus_size() > 0 && e->bun_bonus(int(turn % uint32_t(e->bun_bonus_size())));
        amount = offer->base() + (bonus ? offer->bonus() : 0);
        currency = offer->currency();
        // Currency 1 pays into money; any other currency value pays into gold.
        if (currency == 1)
            m_player.set_money(total = m_player.money() + amount);
        else
            m_player.set_gold(total = m_player.gold() + amount);
        refreshUserInfo();
    }
    if (!heroes.empty())
        send(conn, removed(0, Cmd::OBJECT_HERO, heroes));
    if (!items.empty())
        send(conn, removed(0, Cmd::OBJECT_EQUIP, items));
    if (tookProp)
        sendPropStack(conn, prop, REASON_BAG);
    if (currency == 1)
        pushMoney(conn, total, amount);
    else
        pushGold(conn, total, amount);
    // The reward dialog always shows the amount as gold, whichever field it was paid into.
    Cmd::stRetRandomCardByUseProp head = Cmd::makeCmd<Cmd::stRetRandomCardByUseProp>();
    head.kind = Cmd::REWARD_BUN_SHOP;
    msg::reward_data reward;
    reward.set_gold(amount);
    send(conn, messageCmd(head, reward));
}

void PlayerGateway::pushBunShopEnd(int conn)
{
    // Sends activity 14 with state 0. The time comes from m_clock when one is set, else the system
    // clock.
    Cmd::stGeneralActivityOnOff end = Cmd::makeCmd<Cmd::stGeneralActivityOnOff>();
    end.activityId = 14;
    end.state = 0;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const time_t now = m_clock ? m_clock() : time(nullptr);
        // Over already: a start a little before now and no length, so that a client whose
        // clock trails the server's by a second sees it over too.
        end.values[0] = uint32_t(now) - 10;
    }
    send(conn, end);
}

} // namespace kavtest
