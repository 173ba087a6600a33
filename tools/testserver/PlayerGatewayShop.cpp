// The shop's side of the gateway: draws (10103) paid in summon props, coins or diamonds
// with the free single draws, shop purchases (10105) within the day's limit, restoring
// props (10107), and the recharges the desktop store completes.
#include "PlayerGateway.h"

#include <algorithm>

#include "DialogCmd.h"
#include "PlayerCmd.h"
#include "ShopCmd.h"

namespace kavtest {

namespace {

enum : uint32_t {
    SUMMON_PROP = 852,
    COIN_FREE_AFTER = 82800,
    DIAMOND_FREE_AFTER = 169200,
    REASON_BAG = 5,
    REASON_BOUGHT = 6,
};

// The draw's price in coins (kind 2) or diamonds (3, 4); 0 for a free single draw.
uint32_t drawPrice(uint32_t kind, uint32_t count, bool free)
{
    // Both a count of 10 and any larger count are priced as a ten-draw, and a ten-draw is never
    // free. onDraw only ever passes 1 or 10.
    const bool ten = count >= 10;
    switch (kind) {
    // Coins: 300000 for ten, otherwise 30000, or 0 when the single draw is free.
    case 2: return ten ? 300000 : free ? 0 : 30000;
    // Diamonds for kind 3: 2700 for ten, otherwise 300, or 0 when free.
    case 3: return ten ? 2700 : free ? 0 : 300;
    // Kind 4 ignores the free flag, so its single draw always costs 150.
    case 4: return ten ? 1350 : 150;
    default: return 0;
    }
}

// Joins draw_counters[low] (low half) and draw_counters[low + 1] (high half) into one 64-bit
// value. Missing words read as 0, so a short or empty counter list gives 0.
uint64_t word64(const kavfixture::SamplePlayer& p, int low)
{
    // The conditional's operands meet as uint64_t, so the 0 branch is also 64-bit and the shift by
    // 32 on the next line does not overflow.
    auto at = [&p](int i) { return i < p.draw_counters_size() ? uint64_t(p.draw_counters(i)) : 0; };
    return at(low) | at(low + 1) << 32;
}

// Writes the 64-bit value back as two 32-bit words at low and low + 1.
void setWord64(kavfixture::SamplePlayer& p, int low, uint64_t value)
{
    // Pads the list to ten words first, so that set_draw_counters never indexes past the end for
    // any low up to 8.
    while (p.draw_counters_size() < 10)
        p.add_draw_counters(0);
    p.set_draw_counters(low, uint32_t(value));
    p.set_draw_counters(low + 1, uint32_t(value >> 32));
}

} // namespace

// Applies a signed change to a prop's stack and returns the stack as it stands afterwards. A stack
// that reaches 0 is erased from the bag, but the returned copy keeps num 0 so that sendPropStack
// can announce the removal.
msg::iteminfo PlayerGateway::addProp(kavfixture::SamplePlayer& p, uint32_t prop, int64_t count)
{
    auto* props = p.mutable_props()->mutable_item();
    auto it = std::find_if(props->begin(), props->end(), [prop](const msg::iteminfo& i) { return i.dwbaseid() == prop; });
    // A prop not yet held gets a new stack whose qwthisid is its base id. A negative change to an
    // absent prop creates the stack, clamps it to 0, and erases it again below.
    if (it == props->end()) {
        msg::iteminfo* added = props->Add();
        added->set_dwbaseid(prop);
        added->set_qwthisid(prop);
        // The iterator is taken again after Add, because the end iterator found above does not
        // point at the new element.
        it = props->end() - 1;
    }
    // Clamps at 0 instead of wrapping. For example, num 5 with count -8 gives 0, and num 5 with
    // count 3 gives 8.
    it->set_num(uint32_t(std::max<int64_t>(0, int64_t(it->num()) + count)));
    msg::iteminfo now = *it;
    // The copy is taken before erase, which would invalidate it.
    if (now.num() == 0)
        props->erase(it);
    return now;
}

// Reads the first stack with this base id, or 0 when none is held.
uint32_t PlayerGateway::propCount(const kavfixture::SamplePlayer& p, uint32_t prop)
{
    for (const msg::iteminfo& i : p.props().item())
        if (i.dwbaseid() == prop)
            return i.num();
    return 0;
}

// An emptied stack is sent as a removal by its qwthisid with reason 0. Any other stack is sent as
// a gain under the caller's reason.
void PlayerGateway::sendPropStack(int conn, const msg::iteminfo& stack, uint8_t reason)
{
    if (stack.num() == 0) {
        send(conn, removed(0, Cmd::OBJECT_PROP, {stack.qwthisid()}));
        return;
    }
    msg::pack_item pack;
    *pack.add_item() = stack;
    send(conn, gained(reason, Cmd::OBJECT_PROP, pack));
}

void PlayerGateway::onDraw(int conn, const Bytes& cmd)
{
    Cmd::stReqRandomBuyHero req;
    if (!readCmd(cmd, req))
        return;
    // Any requested count below 10, including 0, is treated as a single draw.
    const uint32_t kind = req.kind, count = req.count >= 10 ? 10 : 1;
    kavfixture::RewardReply reward;
    Cmd::stReturnCounterData counters = Cmd::makeCmd<Cmd::stReturnCounterData>();
    std::vector<msg::iteminfo> stacks;
    bool refused = false;
    uint32_t coins = 0, diamonds = 0, coinsPaid = 0, diamondsPaid = 0;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // An injected clock takes precedence over wall time, so the free-draw windows can be
        // driven by the tests.
        const uint64_t now = uint64_t(m_clock ? m_clock() : time(nullptr));
        if (kind == 1) {
            refused = propCount(m_player, SUMMON_PROP) < count;
            if (!refused)
                stacks.push_back(addProp(m_player, SUMMON_PROP, -int64_t(count)));
        } else if (kind >= 2 && kind <= 4) {
            // Coin draws keep the time of their last free draw in words 2–3, diamond draws in
            // words 5–6. With no stored time the word reads 0, so the first single draw is free
            // whenever now exceeds the window.
            const int freeWord = kind == 2 ? 2 : 5;
            const uint64_t after = kind == 2 ? COIN_FREE_AFTER : DIAMOND_FREE_AFTER;
            // The draw is free only for a single coin or kind-3 draw, and only once more than the
            // window's seconds have passed since the last free one. For example, with last = 1000,
            // a kind-3 draw at now = 170201 is free (difference 169201 > 169200), while one at now
            // = 170200 is not.
            const bool free = kind != 4 && count == 1 && now - word64(m_player, freeWord) > after;
            const uint32_t price = drawPrice(kind, count, free);
            if (kind == 2) {
                refused = m_player.money() < price;
                if (!refused) {
                    m_player.set_money(m_player.money() - price);
                    coinsPaid = price;
                }
            } else {
                refused = m_player.gold() < price;
                if (!refused) {
                    m_player.set_gold(m_player.gold() - price);
                    diamondsPaid = price;
                }
            }
            // The free timestamp moves only when the free draw actually went through.
            if (!refused && free)
                setWord64(m_player, freeWord, now);
            if (!refused && (kind == 3 || kind == 4)) {
                const int counter = kind == 3 ? 7 : 8;
                // Writing words 7–8 back with their own values forces the ten-word padding, so the
                // indexed read and write on the next line are in range.
                setWord64(m_player, 7, word64(m_player, 7)); // the counters exist
                m_player.set_draw_counters(counter, m_player.draw_counters(counter) + count);
            }
        }
        // Other kinds take nothing: the draw is answered as it stands.
        if (!refused) {
            // The fixture's fixed reward for the count is granted as-is; nothing in it depends on
            // the kind paid.
            reward = count >= 10 ? m_player.ten_draws() : m_player.draw();
            // The props the reward gives go into the bag.
            for (const msg::comm_item_data& item : reward.reward().comm_list())
                if (item.itemtype() != 1)
                    stacks.push_back(addProp(m_player, item.itemid(), item.itemnum()));
            for (const msg::reward_material& item : reward.reward().material_list())
                stacks.push_back(addProp(m_player, item.baseid(), item.num()));
            // Copies up to ten counter words into the reply's fixed array; positions beyond the
            // stored list keep makeCmd's values.
            for (int i = 0; i < 10 && i < m_player.draw_counters_size(); ++i)
                counters.words[i] = m_player.draw_counters(i);
            coins = m_player.money();
            diamonds = m_player.gold();
            // A draw of the card-drawing event (kind 7) counts for its ranking.
            if (req.reserved == 7) {
                msg::retCardDrawing* card = m_player.mutable_events()->mutable_card_drawing();
                card->set_myscore(card->myscore() + m_player.events().card_draw_points());
            }
            refreshUserInfo();
        }
    }
    // A refusal leaves the player unchanged and answers only with the common failure command.
    if (refused) {
        send(conn, Cmd::makeCmd<Cmd::stCommOperationFail>());
        return;
    }
    send(conn, Cmd::makeCmd<Cmd::stRetRandomBuyHero>());
    send(conn, counters);
    if (coinsPaid)
        pushMoney(conn, coins, 0);
    if (diamondsPaid)
        pushGold(conn, diamonds, 0);
    for (const msg::iteminfo& stack : stacks)
        sendPropStack(conn, stack, REASON_BAG);
    sendReward(conn, reward);
}

// Buys an offer by id. The first offer whose id matches, with a count in 1..10000, decides the
// outcome; a failed check on it stops the search with the purchase refused.
void PlayerGateway::onShopBuy(int conn, const Bytes& cmd)
{
    Cmd::stReqRandomBuyCard req;
    if (!readCmd(cmd, req))
        return;
    bool refused = true;
    msg::iteminfo stack;
    msg::shop_buy_limit limits;
    uint32_t total = 0, currency = 0;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        for (const kavfixture::ShopOffer& offer : m_player.shop_offers()) {
            if (offer.id() != req.offerId || req.count == 0 || req.count > 10000)
                continue;
            msg::buy_limit_cell* bought = nullptr;
            for (msg::buy_limit_cell& cell : *m_player.mutable_buy_limits()->mutable_buylimit())
                if (cell.itemid() == offer.item())
                    bought = &cell;
            // A cell found for the item supplies the count bought so far; with several cells for
            // one item, the last one is used.
            const uint32_t before = bought != nullptr ? bought->limitnum() : 0;
            // The price is multiplied in 64 bits so that a large count cannot wrap before the
            // balance check. For example, price 50 × count 3 = 150.
            const uint64_t price = uint64_t(offer.price()) * req.count;
            const uint32_t held = offer.currency() == 1 ? m_player.money() : m_player.gold();
            // A limit of 0 means the offer has no daily limit. Otherwise, for example, 8 already
            // bought plus 3 requested against a limit of 10 is refused.
            if ((offer.limit() != 0 && before + req.count > offer.limit()) || price > held)
                break;
            if (offer.currency() == 1)
                m_player.set_money(held - uint32_t(price));
            else
                m_player.set_gold(held - uint32_t(price));
            if (bought == nullptr) {
                bought = m_player.mutable_buy_limits()->add_buylimit();
                bought->set_itemid(offer.item());
            }
            bought->set_limitnum(before + req.count);
            // Each purchase unit adds the offer's count to the bag, so 5 per unit × 3 units adds
            // 15.
            stack = addProp(m_player, offer.item(), int64_t(offer.count()) * req.count);
            limits = m_player.buy_limits();
            total = offer.currency() == 1 ? m_player.money() : m_player.gold();
            currency = offer.currency();
            refused = false;
            refreshUserInfo();
            break;
        }
    }
    if (refused) {
        send(conn, Cmd::makeCmd<Cmd::stCommOperationFail>());
        return;
    }
    if (currency == 1)
        pushMoney(conn, total, 0);
    else
        pushGold(conn, total, 0);
    sendPropStack(conn, stack, REASON_BOUGHT);
    send(conn, messageCmd<Cmd::stRetShopBuyLimitInfo>(limits));
}

// When several effects name the prop, the last one wins. A prop with no effect, or with a stat
// outside 1–4, returns false; nothing is changed or sent in that case, and the stat is not
// refreshed.
bool PlayerGateway::useRestoringProp(int conn, uint32_t prop)
{
    uint32_t stat = 0, total = 0, amount = 0;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        for (const kavfixture::PropEffect& e : m_player.prop_effects())
            if (e.prop() == prop) {
                stat = e.stat();
                amount = e.amount();
            }
        switch (stat) {
        case 1: m_player.set_strength(total = m_player.strength() + amount); break;
        case 2: m_player.set_money(total = m_player.money() + amount); break;
        case 3: m_player.set_gold(total = m_player.gold() + amount); break;
        case 4: m_player.set_energy(total = m_player.energy() + amount); break;
        default: return false;
        }
        refreshUserInfo();
    }
    // Only stats 1–4 reach this point, so the default branch is stat 4. Strength and energy deltas
    // are narrowed to 16 bits.
    switch (stat) {
    case 1: pushStrength(conn, total, uint16_t(amount)); break;
    case 2: pushMoney(conn, total, amount); break;
    case 3: pushGold(conn, total, amount); break;
    default: pushEnergy(conn, total, uint16_t(amount)); break;
    }
    return true;
}

// Credits the last charge offer whose product id matches: its diamonds, its price added to the
// recharge total, and a month bag when it grants card days. The result is pushed to every
// logged-in connection. An unknown product returns false and changes nothing.
bool PlayerGateway::creditCharge(const std::string& productId)
{
    kavfixture::ChargeOffer offer;
    bool found = false;
    uint32_t diamonds = 0;
    msg::vip_get_step recharge;
    msg::month_consume month;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        for (const kavfixture::ChargeOffer& c : m_player.charges())
            if (c.product_id() == productId) {
                offer = c;
                found = true;
            }
        if (!found)
            return false;
        m_player.set_gold(diamonds = m_player.gold() + offer.diamonds());
        m_player.mutable_recharge()->set_charge_num(m_player.recharge().charge_num() + offer.price());
        recharge = m_player.recharge();
        if (offer.card_days() != 0) {
            const uint32_t now = uint32_t(m_clock ? m_clock() : time(nullptr));
            msg::month_consume* bag = m_player.mutable_month_bag();
            bag->set_bagid(offer.id());
            bag->set_starttime(now);
            // The card runs for whole days from now. For example, 30 days gives an end time of now
            // + 2592000.
            bag->set_endtime(now + offer.card_days() * 86400);
            bag->set_gettimes(0);
            msg::giftbag_buyinfo* bought = bag->add_bagbuyinfo();
            bought->set_bagid(offer.id());
            bought->set_count(1);
            month = *bag;
        }
        refreshUserInfo();
    }
    // The sends happen after the lock is released, from the snapshots taken under it.
    for (int conn : m_gateway.loggedIn()) {
        pushGold(conn, diamonds, offer.diamonds());
        send(conn, messageCmd<Cmd::stRetChargeInfoCmd>(recharge));
        if (offer.card_days() != 0) {
            Cmd::stRetMonthBagInfo head = Cmd::makeCmd<Cmd::stRetMonthBagInfo>();
            head.status = Cmd::MONTH_BAG_BOUGHT;
            send(conn, messageCmd(head, month));
        }
    }
    return true;
}

} // namespace kavtest
