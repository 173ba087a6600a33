// The gateway's side of the bag and the VIP screen: fragments compounded and choose-one
// gifts opened (10107), VIP gifts claimed (10129). Box props are the prop grants of
// PlayerGateway.cpp.
#include "PlayerGateway.h"

#include <algorithm>

#include "PlayerCmd.h"
#include "ShopCmd.h"

namespace kavtest {

namespace {

// Reason code passed to both sendPropStack and gained for every grant made in this file.
enum : uint8_t { REASON_BAG = 5 };

// A this-id above every card of the player.
uint64_t newThisId(const kavfixture::SamplePlayer& p)
{
    // The floor of 1000 means a player with no cards or items gets 1001. Cards up to 1005 and
    // items up to 1200 give 1201. Cards and items share one id space.
    uint64_t top = 1000;
    for (const msg::heroinfo& h : p.heroes().card())
        top = std::max<uint64_t>(top, h.qwthisid());
    for (const msg::iteminfo& i : p.items().item())
        top = std::max<uint64_t>(top, i.qwthisid());
    return top + 1;
}

} // namespace

// Returns false only when prop matches neither a fragment nor a choice gift, so the caller can
// treat the prop some other way. Otherwise it returns true after sending either a failure command
// or the decreased stack and the new card or item. Both lists are scanned in full, so when prop
// matches more than one entry the last match decides refusal and grant.
bool PlayerGateway::useBagItem(int conn, uint32_t prop, uint16_t count)
{
    bool known = false;
    bool refused = false;
    msg::iteminfo stack;
    msg::pack_hero hero;
    msg::pack_item item;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        uint32_t makesType = 0;
        uint32_t makes = 0;
        uint32_t takes = 0;
        for (const kavfixture::BagFragment& f : m_player.fragments()) {
            if (f.prop() == prop) {
                known = true;
                // The client sends the compound's own count.
                refused = count != f.needs() || propCount(m_player, prop) < f.needs();
                makesType = f.makes_type();
                makes = f.makes();
                takes = f.needs();
            }
        }
        for (const kavfixture::ChoiceGift& g : m_player.choice_gifts()) {
            if (g.prop() == prop) {
                known = true;
                // For a choice gift, count carries the chosen base id, not a quantity. It must be
                // one of the gift's choices, and one gift must be held.
                refused = propCount(m_player, prop) < 1 ||
                          std::find(g.choices().begin(), g.choices().end(), uint32_t(count)) == g.choices().end();
                // Type 2 lands in the item branch below, because only type 1 makes a hero.
                makesType = 2;
                makes = count;
                takes = 1;
            }
        }
        if (!known)
            return false;
        if (!refused) {
            // The new id is found after the prop is taken, under the same lock, so two uses in a
            // row never share an id.
            stack = addProp(m_player, prop, -int64_t(takes));
            const uint64_t id = newThisId(m_player);
            if (makesType == 1) {
                msg::heroinfo* h = m_player.mutable_heroes()->add_card();
                h->set_qwthisid(id);
                h->set_dwbaseid(makes);
                h->set_level(1);
                *hero.add_card() = *h;
            } else {
                msg::iteminfo* i = m_player.mutable_items()->add_item();
                i->set_qwthisid(id);
                i->set_dwbaseid(makes);
                i->set_level(1);
                i->set_num(1);
                *item.add_item() = *i;
            }
        }
    }
    // Sends happen after the lock is released, using the copies made inside it.
    if (refused) {
        send(conn, Cmd::makeCmd<Cmd::stCommOperationFail>());
        return true;
    }
    sendPropStack(conn, stack, REASON_BAG);
    // A successful use fills exactly one of hero and item, so an empty hero pack means the item
    // kind.
    if (hero.card_size())
        send(conn, gained(REASON_BAG, Cmd::OBJECT_HERO, hero));
    else
        send(conn, gained(REASON_BAG, Cmd::OBJECT_EQUIP, item));
    return true;
}

// Grants the first gift whose level matches, but only if that level is not already in vip_getstep
// and charge_num times 10 reaches the threshold. For example, charge_num 30 gives 300, which
// passes a threshold of 300 but fails 301. Recording the level makes a repeated claim fail.
void PlayerGateway::onVipGift(int conn, const Bytes& cmd)
{
    Cmd::stReqGetChargeReward req;
    if (!readCmd(cmd, req))
        return;
    // Copied out of the packed request: a reference to the packed field is misaligned.
    const uint32_t level = req.level;
    kavfixture::RewardReply reply;
    msg::vip_get_step recharge;
    std::vector<msg::iteminfo> stacks;
    bool granted = false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const msg::vip_get_step& record = m_player.recharge();
        const bool claimed =
            std::find(record.vip_getstep().begin(), record.vip_getstep().end(), level) != record.vip_getstep().end();
        for (const kavfixture::VipGift& g : m_player.vip_gifts()) {
            if (g.level() != level || claimed || record.charge_num() * 10 < g.threshold())
                continue;
            granted = true;
            reply.set_kind(Cmd::REWARD_BOX);
            *reply.mutable_reward() = g.gift();
            m_player.mutable_recharge()->add_vip_getstep(level);
            // Each material yields its own stack, and each stack is sent separately after the lock
            // is released.
            for (const msg::reward_material& m : g.gift().material_list())
                stacks.push_back(addProp(m_player, m.baseid(), m.num()));
            break;
        }
        // The record is copied whether or not a gift was granted, but it is only sent after a
        // grant.
        recharge = m_player.recharge();
    }
    if (!granted) {
        send(conn, Cmd::makeCmd<Cmd::stCommOperationFail>());
        return;
    }
    for (const msg::iteminfo& stack : stacks)
        sendPropStack(conn, stack, REASON_BAG);
    // The record first, so that the reward's refresh of the VIP screen sees the gift taken.
    send(conn, messageCmd<Cmd::stRetChargeInfoCmd>(recharge));
    sendReward(conn, reply);
}

} // namespace kavtest
