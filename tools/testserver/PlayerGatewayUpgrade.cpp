// The gateway's side of the hero quality upgrade (10110), the rune change (10192) and the rune
// star-up (10193): the costs and materials leave the player, the hero or rune changes, then the
// answer.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "HeroCmd.h"
#include "PlayerCmd.h"
#include "PlayerGateway.h"

namespace kavtest {

namespace {

// Raw command bytes, as the requests are read and the replies are built in this file.
typedef std::vector<unsigned char> Bytes;

// KIND_PROP is the kind field that propNeed matches in the material text. The REASON values are
// handed to gained() and sendPropStack(). MAX_RUNE_STAR caps a rune's star-up, and RUNE_SLOTS
// bounds the slot a rune change may name.
enum { KIND_HERO = 1, KIND_PROP = 2, REASON_QUIET = 3, REASON_STACK = 5, MAX_RUNE_STAR = 10, RUNE_SLOTS = 4 };

// A linear search of the player's bag by instance id. The pointer it returns points into the
// repeated field, so it is only good until that field gains or loses an entry.
msg::iteminfo* propById(kavfixture::SamplePlayer& p, uint64_t id)
{
    for (msg::iteminfo& prop : *p.mutable_props()->mutable_item()) {
        if (prop.qwthisid() == id)
            return &prop;
    }
    return nullptr;
}

// Takes off every worn rune that drop() picks; the heroes changed are added to changed (once
// each), the runes taken off to freed.
template <class Drop>
void takeOffRunes(kavfixture::SamplePlayer& p, Drop drop, msg::pack_hero& changed, std::vector<uint64_t>& freed)
{
    // Every hero is scanned, not just one, because a rune being moved may be worn by a different
    // hero than the one that receives it.
    for (msg::heroinfo& hero : *p.mutable_heroes()->mutable_card()) {
        auto* worn = hero.mutable_fuwen();
        bool any = false;
        // Walking backwards means DeleteSubrange only shifts entries that have already been
        // visited, so no worn rune is skipped.
        for (int i = worn->size() - 1; i >= 0; --i) {
            if (!drop(hero, worn->Get(i)))
                continue;
            freed.push_back(worn->Get(i).thisid());
            worn->DeleteSubrange(i, 1);
            any = true;
        }
        // The copy is taken after all of this hero's removals, so it shows the hero with the runes
        // already gone.
        if (any)
            *changed.add_card() = hero;
    }
}

// Keeps one card per hero in changed: an entry with the same instance id is overwritten, and
// otherwise the hero is appended. This replaces a copy made earlier by takeOffRunes that predates
// the newly set rune.
void replaceCard(msg::pack_hero& changed, const msg::heroinfo& hero)
{
    for (msg::heroinfo& c : *changed.mutable_card()) {
        if (c.qwthisid() == hero.qwthisid()) {
            c = hero;
            return;
        }
    }
    *changed.add_card() = hero;
}

// The count a prop material needs: the first "2_<baseid>_<count>" entry of the text.
uint32_t propNeed(const std::string& materials, uint32_t baseid)
{
    // The text is a ':'-separated list of kind_id_count entries. For example, "1_7_1:2_5001_3"
    // with baseid 5001 gives 3.
    std::stringstream entries(materials);
    std::string entry;
    while (std::getline(entries, entry, ':')) {
        unsigned kind = 0, id = 0, count = 0;
        char rest = 0;
        // Exactly three conversions means nothing follows the count. "2_5001_3x" fills rest as
        // well, so sscanf returns 4 and the entry is skipped.
        if (sscanf(entry.c_str(), "%u_%u_%u%c", &kind, &id, &count, &rest) == 3 && kind == KIND_PROP && id == baseid)
            return count;
    }
    // A prop that the text does not list costs one unit.
    return 1;
}

} // namespace

void PlayerGateway::onUpgradeQuality(int conn, const Bytes& cmd)
{
    Cmd::stReqHeroUpgradeQuality req;
    if (!readCmd(cmd, req))
        return;
    // Copied out of the packed request (a reference to the packed field is misaligned).
    uint64_t materials[4];
    // Four material instance ids are read; an id of 0 leaves that slot unused.
    std::memcpy(materials, cmd.data() + 14, sizeof materials); // after the head and the hero id
    const uint64_t heroId = req.heroId;
    std::vector<uint64_t> gone;
    std::vector<msg::iteminfo> stacks;
    msg::pack_hero upgraded;
    uint32_t money = 0;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        auto* heroes = m_player.mutable_heroes()->mutable_card();
        auto* props = m_player.mutable_props()->mutable_item();
        auto hero = std::find_if(heroes->begin(), heroes->end(),
                                 [heroId](const msg::heroinfo& h) { return h.qwthisid() == heroId; });
        // The table row is chosen by the hero's base id. If several rows share that base id, the
        // last one wins.
        const kavfixture::QualityUpgrade* row = nullptr;
        if (hero != heroes->end())
            for (const kavfixture::QualityUpgrade& u : m_player.quality_upgrades())
                if (u.hero() == hero->dwbaseid())
                    row = &u;
        // If the hero is missing, no row matches, or the money falls short, nothing changes and
        // upgraded stays empty, which leads to the failure reply.
        if (row != nullptr && m_player.money() >= row->cost()) {
            m_player.set_money(m_player.money() - row->cost());
            money = m_player.money();
            // The hero takes the row's next base id, and the copy for the reply is taken right
            // after that.
            hero->set_dwbaseid(row->next());
            *upgraded.add_card() = *hero;
            for (uint64_t id : materials) {
                // Empty slots and the upgraded hero itself are never consumed.
                if (id == 0 || id == heroId)
                    continue;
                // A material id is tried as a hero first, then as a bag prop. Ids found in neither
                // are ignored.
                auto h = std::find_if(heroes->begin(), heroes->end(),
                                      [id](const msg::heroinfo& c) { return c.qwthisid() == id; });
                if (h != heroes->end()) {
                    heroes->erase(h);
                    gone.push_back(id);
                    continue;
                }
                auto p = std::find_if(props->begin(), props->end(),
                                      [id](const msg::iteminfo& s) { return s.qwthisid() == id; });
                if (p == props->end())
                    continue;
                // Example: a stack of 5 with a need of 3 leaves 2. A stack of 2 with a need of 3
                // drops to 0, and its entry is then removed from the bag.
                const uint32_t need = propNeed(row->materials(), p->dwbaseid());
                p->set_num(p->num() > need ? p->num() - need : 0);
                // The stack is copied before any erase, so the client is also told about stacks
                // that reached zero.
                stacks.push_back(*p);
                if (p->num() == 0)
                    props->erase(p);
            }
            // Called while m_lock is still held, after the money and hero changes.
            refreshUserInfo();
        }
    }
    // An empty upgraded list is the only sign of a rejected request.
    if (upgraded.card_size() == 0) {
        send(conn, Cmd::makeCmd<Cmd::stCommOperationFail>());
        return;
    }
    // Reply order: money, consumed heroes, prop stacks, the upgraded hero, then the answer
    // carrying the hero id.
    pushMoney(conn, money, 0);
    if (!gone.empty())
        send(conn, removed(0, Cmd::OBJECT_HERO, gone));
    for (const msg::iteminfo& stack : stacks)
        sendPropStack(conn, stack, REASON_STACK);
    send(conn, gained(REASON_QUIET, Cmd::OBJECT_HERO, upgraded));
    Cmd::stRetHeroUpgradeQuality ret = Cmd::makeCmd<Cmd::stRetHeroUpgradeQuality>();
    ret.heroId = heroId;
    send(conn, ret);
}

// A rune set into a slot of a hero (rune 0 empties the slot): it leaves the hero wearing it,
// the rune in the slot goes back to the bag. The heroes and runes changed go out quietly
// before the answer, which redraws the hero screen.
void PlayerGateway::onRuneChange(int conn, const Bytes& cmd)
{
    Cmd::stHeroTakeFuwenStone req;
    if (!readCmd(cmd, req))
        return;
    const uint64_t heroId = req.heroId, runeId = req.runeId;
    const uint32_t slot = req.slot;
    msg::pack_hero changed;
    msg::pack_item runes;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        auto* cards = m_player.mutable_heroes()->mutable_card();
        auto hero = std::find_if(cards->begin(), cards->end(),
                                 [heroId](const msg::heroinfo& h) { return h.qwthisid() == heroId; });
        // A nonzero rune id must name a prop in the bag, or the whole request fails.
        msg::iteminfo* rune = runeId != 0 ? propById(m_player, runeId) : nullptr;
        if (hero != cards->end() && slot < RUNE_SLOTS && (runeId == 0 || rune)) {
            std::vector<uint64_t> freed;
            takeOffRunes(
                m_player,
                [&](const msg::heroinfo& h, const msg::Fuwen& f) {
                    // Two kinds of rune are dropped: the chosen rune wherever it is worn, so it
                    // leaves any hero; and whatever the target hero wears in that slot, so the
                    // slot is free.
                    return (runeId != 0 && f.thisid() == runeId) || (h.qwthisid() == heroId && f.pos() == slot);
                },
                changed, freed);
            // The new rune is added after the removals, so a hero that already wore it in another
            // slot ends up with a single entry at the new slot.
            if (rune) {
                msg::Fuwen* set = hero->add_fuwen();
                set->set_thisid(runeId);
                set->set_pos(slot);
                set->set_baseid(rune->dwbaseid());
                replaceCard(changed, *hero);
            } else if (changed.card_size() == 0) {
                *changed.add_card() = *hero;
            }
            for (uint64_t id : freed) {
                // Freed runes return to the bag with heroid 0. The chosen rune is skipped here
                // because it is listed once below, already bound to its new hero.
                if (msg::iteminfo* p = propById(m_player, id)) {
                    p->set_heroid(0);
                    if (id != runeId)
                        *runes.add_item() = *p;
                }
            }
            if (rune) {
                rune->set_heroid(heroId);
                *runes.add_item() = *rune;
            }
        }
    }
    // Fails only when the hero is missing, the slot is not below RUNE_SLOTS, or a nonzero rune id
    // is not in the bag.
    if (changed.card_size() == 0) {
        send(conn, Cmd::makeCmd<Cmd::stCommOperationFail>());
        return;
    }
    send(conn, gained(REASON_QUIET, Cmd::OBJECT_HERO, changed));
    if (runes.item_size() > 0)
        send(conn, gained(REASON_STACK, Cmd::OBJECT_PROP, runes));
    Cmd::stRetOperationFuwen ret = Cmd::makeCmd<Cmd::stRetOperationFuwen>();
    ret.operation = Cmd::FUWEN_CHANGED;
    send(conn, ret);
}

void PlayerGateway::onRuneStarUp(int conn, const Bytes& cmd)
{
    Cmd::stUpgradeFuwenStar req;
    if (!readCmd(cmd, req))
        return;
    std::vector<uint64_t> used;
    // The material ids follow the fixed request as 8-byte values. Reading stops at req.count or at
    // the end of the bytes, whichever comes first. For example, a count of 3 with 16 trailing
    // bytes reads 2 ids.
    for (size_t i = 0; i < req.count && sizeof req + (i + 1) * 8 <= cmd.size(); ++i) {
        uint64_t id;
        std::memcpy(&id, cmd.data() + sizeof req + i * 8, 8);
        used.push_back(id);
    }
    const uint64_t runeId = req.runeId;
    std::vector<uint64_t> gone;
    msg::pack_item raised;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        auto* props = m_player.mutable_props()->mutable_item();
        auto rune = std::find_if(props->begin(), props->end(),
                                 [runeId](const msg::iteminfo& p) { return p.qwthisid() == runeId; });
        if (rune != props->end()) {
            // At MAX_RUNE_STAR the star stays at 10, but the materials are still consumed.
            rune->set_star(std::min<uint32_t>(rune->star() + 1, MAX_RUNE_STAR));
            *raised.add_item() = *rune;
            for (int i = props->size() - 1; i >= 0; --i) {
                const uint64_t id = props->Get(i).qwthisid();
                // The rune being raised is never consumed, even when its own id is among the
                // materials. An id listed twice still removes only the one prop that carries it.
                if (id != runeId && std::find(used.begin(), used.end(), id) != used.end()) {
                    gone.push_back(id);
                    props->DeleteSubrange(i, 1);
                }
            }
        }
    }
    // Only a rune id missing from the bag fails. An empty material list still raises the star.
    if (raised.item_size() == 0) {
        send(conn, Cmd::makeCmd<Cmd::stCommOperationFail>());
        return;
    }
    // The raised rune goes out before the removals and the answer.
    send(conn, gained(REASON_STACK, Cmd::OBJECT_PROP, raised));
    if (!gone.empty())
        send(conn, removed(0, Cmd::OBJECT_PROP, gone));
    Cmd::stRetOperationFuwen ret = Cmd::makeCmd<Cmd::stRetOperationFuwen>();
    ret.operation = Cmd::FUWEN_STAR_UP;
    send(conn, ret);
}

} // namespace kavtest
