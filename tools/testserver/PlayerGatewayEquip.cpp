// The gateway's side of the equipment screen: composing an item from its formula (10135,
// also the guild's equipment synthesis), the base-id form of equipping (10100) and a
// campaign reward holding the item the player went for.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

#include "PlayerCmd.h"
#include "PlayerGateway.h"

namespace kavtest {

namespace {

// One requirement of a recipe as parsed from its materials string: which holding it draws on
// (kind), the base id, and how many are needed.
struct Need {
    uint32_t kind;
    uint32_t id;
    uint32_t count;
};

// "kind_id_count" entries joined by ":"; an entry of another shape is left out.
std::vector<Need> needsOf(const std::string& materials)
{
    std::vector<Need> needs;
    std::stringstream entries(materials);
    std::string entry;
    while (std::getline(entries, entry, ':')) {
        unsigned kind = 0, id = 0, count = 0;
        char rest = 0;
        // sscanf returns 3 only when all three numbers parse and nothing follows them. For
        // example, "2_850_3" is kept, "2_850_3x" fills rest and returns 4, and "2_850" returns 2,
        // so both are dropped. An empty materials string yields no entries and an empty list.
        if (sscanf(entry.c_str(), "%u_%u_%u%c", &kind, &id, &count, &rest) == 3)
            needs.push_back({kind, id, count});
    }
    return needs;
}

// onCompose counts only material kinds 2 (prop stacks) and 3 (unequipped items). A need of any
// other kind finds nothing held, so it passes only when its count is 0.
enum { KIND_PROP = 2, KIND_EQUIP = 3, REASON_STACK = 5, REASON_COMPOSE = 12, REASON_CAMPAIGN = 14 };

// New ids are one past the highest item instance id, so items 5 and 9 give 10 and an empty bag
// gives 1; props are not looked at.
uint64_t nextItemId(const kavfixture::SamplePlayer& player)
{
    uint64_t highest = 0;
    for (const msg::iteminfo& i : player.items().item())
        highest = std::max<uint64_t>(highest, i.qwthisid());
    return highest + 1;
}

// Builds a fresh item at type 1, level 1, count 1 with heroid left unset, so equipment searches
// that require heroid 0 treat it as unequipped.
msg::iteminfo newItem(uint64_t thisid, uint32_t baseid)
{
    msg::iteminfo item;
    item.set_qwthisid(thisid);
    item.set_dwbaseid(baseid);
    item.set_type(1);
    item.set_level(1);
    item.set_num(1);
    return item;
}

} // namespace

// Only the fields present in equip_screen replace the top-level ones, and line_up is replaced only
// when non-empty. The section is cleared from the result so no nested copy is carried on.
kavfixture::SamplePlayer PlayerGateway::equipScreenPlayer(const kavfixture::SamplePlayer& player)
{
    kavfixture::SamplePlayer out = player;
    out.clear_equip_screen();
    if (!player.has_equip_screen())
        return out;
    const kavfixture::SamplePlayer& section = player.equip_screen();
    if (section.has_level())
        out.set_level(section.level());
    if (section.has_money())
        out.set_money(section.money());
    if (section.has_heroes())
        *out.mutable_heroes() = section.heroes();
    if (section.has_items())
        *out.mutable_items() = section.items();
    if (section.has_props())
        *out.mutable_props() = section.props();
    if (section.line_up_size() > 0)
        *out.mutable_line_up() = section.line_up();
    return out;
}

void PlayerGateway::routeEquip()
{
    on(Cmd::stReqComposeEquipCmd::cmd_id, &PlayerGateway::onCompose);
}

// The id is first matched as an instance id, with slot taken from the item's type (type 0 counts
// as 1). Failing that, its low 32 bits are matched against base ids of unequipped items, with slot
// taken from the request. Returns nullptr when both searches fail.
msg::iteminfo* PlayerGateway::itemToTake(uint64_t itemId, uint16_t requestSlot, uint16_t& slot)
{
    auto* items = m_player.mutable_items()->mutable_item();
    for (msg::iteminfo& item : *items)
        if (item.qwthisid() == itemId) {
            slot = uint16_t(item.type() ? item.type() : 1);
            return &item;
        }
    // The equipment screen's form: the base id, sign-widened, then the slot.
    const uint32_t baseid = uint32_t(itemId);
    for (msg::iteminfo& item : *items)
        if (item.dwbaseid() == baseid && item.heroid() == 0) {
            slot = requestSlot;
            return &item;
        }
    return nullptr;
}

void PlayerGateway::onCompose(int conn, const Bytes& cmd)
{
    Cmd::stReqComposeEquipCmd req;
    if (!readCmd(cmd, req))
        return;
    std::vector<uint64_t> usedItems;
    std::vector<msg::iteminfo> stacks;
    msg::pack_item product;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // The first recipe whose product is the asked base id is used; with none, enough starts
        // false and the compose fails without touching the bag.
        const kavfixture::Recipe* recipe = nullptr;
        for (const kavfixture::Recipe& r : m_player.recipes())
            if (r.product() == req.baseid) {
                recipe = &r;
                break;
            }
        bool enough = recipe != nullptr;
        const std::vector<Need> needs = recipe ? needsOf(recipe->materials()) : std::vector<Need>();
        auto* items = m_player.mutable_items()->mutable_item();
        auto* props = m_player.mutable_props()->mutable_item();
        // The holdings first: nothing is taken unless everything is there.
        for (const Need& n : needs) {
            if (!enough)
                break;
            uint64_t held = 0;
            if (n.kind == KIND_PROP) {
                for (const msg::iteminfo& p : *props)
                    if (p.dwbaseid() == n.id)
                        held += p.num();
            } else if (n.kind == KIND_EQUIP) {
                for (const msg::iteminfo& i : *items)
                    if (i.dwbaseid() == n.id && i.heroid() == 0)
                        ++held;
            }
            // Props are summed across stacks, so a need of 3 is met by stacks of 2 and 2.
            // Equipment counts one per unequipped item of that base.
            enough = held >= n.count;
        }
        if (enough) {
            for (const Need& n : needs) {
                uint32_t left = n.count;
                if (n.kind == KIND_PROP) {
                    for (msg::iteminfo& p : *props) {
                        if (p.dwbaseid() != n.id || left == 0)
                            continue;
                        // Takes from stacks in list order: needing 3 from stacks of 2 and 2 leaves
                        // 0 and 1. Each touched stack is copied into stacks for the client after
                        // its change.
                        const uint32_t taken = std::min(left, p.num());
                        p.set_num(p.num() - taken);
                        left -= taken;
                        stacks.push_back(p);
                    }
                    // Walks backwards so a deletion does not shift indexes still to be visited;
                    // only emptied stacks of this id are removed, after their zero-count copy was
                    // recorded.
                    for (int i = props->size() - 1; i >= 0; --i)
                        if (props->Get(i).num() == 0 && props->Get(i).dwbaseid() == n.id)
                            props->DeleteSubrange(i, 1);
                } else if (n.kind == KIND_EQUIP) {
                    // Removes unequipped items of this base from the end of the list, recording
                    // each instance id for the removal message.
                    for (int i = items->size() - 1; i >= 0 && left > 0; --i) {
                        if (items->Get(i).dwbaseid() != n.id || items->Get(i).heroid() != 0)
                            continue;
                        usedItems.push_back(items->Get(i).qwthisid());
                        items->DeleteSubrange(i, 1);
                        --left;
                    }
                }
            }
            const msg::iteminfo made = newItem(nextItemId(m_player), req.baseid);
            *items->Add() = made;
            *product.add_item() = made;
        }
    }
    // An empty product means a missing recipe or short materials; the client gets an empty compose
    // command back and nothing was changed.
    if (product.item_size() == 0) {
        send(conn, Cmd::makeCmd<Cmd::stReqComposeEquipCmd>());
        return;
    }
    // Client updates go out after the lock is released, in a fixed order: equipment removed, prop
    // stacks changed, then the new item gained.
    if (!usedItems.empty())
        send(conn, removed(0, Cmd::OBJECT_EQUIP, usedItems));
    for (const msg::iteminfo& stack : stacks)
        sendPropStack(conn, stack, REASON_STACK);
    send(conn, gained(REASON_COMPOSE, Cmd::OBJECT_EQUIP, product));
}

// Adds one new unequipped item of the given base to the bag and reports it as a gain with the
// campaign reason.
void PlayerGateway::pushCampaignReward(int conn, uint32_t baseid)
{
    msg::pack_item pack;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const msg::iteminfo item = newItem(nextItemId(m_player), baseid);
        *m_player.mutable_items()->add_item() = item;
        *pack.add_item() = item;
    }
    send(conn, gained(REASON_CAMPAIGN, Cmd::OBJECT_EQUIP, pack));
}

} // namespace kavtest
