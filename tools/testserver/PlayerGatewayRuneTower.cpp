// The new tower's side of the sample player's gateway: a small model of the daily climb. The
// state request (10155) answers the climb state and the shop's exchange counts (the entry's
// shop reads them), and resets the day while resets remain; a
// floor's stage entry is accepted and its won end report moves to the floor's bonus; the
// bonus stage's entry offers three state bonuses; buying one spends the stars and opens the
// next floor. The ranking (10159) and the exchange shop (10161) answer from the fixture, the
// exchange lowering the feathers; a visit request (10197) is checked and answered with the
// sample's visit.
#include "PlayerGateway.h"

#include <algorithm>
#include <cstdio>

#include "DialogCmd.h"
#include "FubenCmd.h"
#include "PlayerCmd.h"

namespace kavtest {

namespace {

typedef std::vector<unsigned char> Bytes;

const uint32_t kRuneFeather = 854;
const uint32_t kFloorWon = 3;    // status: the floor's bonus is next
const uint32_t kBonusOffered = 2; // status: a state bonus is to be chosen
const uint32_t kFloorNext = 1;   // status: the floor curlevel is next

// The star price of a bonus tier, as the client shows it.
uint32_t priceOf(uint32_t tier)
{
    return tier == 1 ? 30 : tier == 2 ? 15 : tier == 3 ? 3 : 0;
}

// The floor whose stage (bonus = false) or bonus stage is this id; -1 for none.
int floorOf(const kavfixture::Campaign& c, uint32_t stage, bool bonus)
{
    for (int i = bonus ? 1 : 0; i < c.rune_floors_size(); i += 2) {
        if (c.rune_floors(i) == stage)
            return i / 2;
    }
    return -1;
}

} // namespace

void PlayerGateway::routeRuneTower()
{
    on(Cmd::stReqNewFubenInfo::cmd_id, &PlayerGateway::onRuneTowerState);
    on(Cmd::stReqSelectAttrAdd::cmd_id, &PlayerGateway::onRuneBonusChoice);
    on(Cmd::stReqNewFuwenRankInfo::cmd_id, &PlayerGateway::onRuneRankList);
    on(Cmd::stNewFuwenExchangeCmd::cmd_id, &PlayerGateway::onRuneExchange);
    on(Cmd::stReqObserveOtherUserInfo::cmd_id, &PlayerGateway::onObserve);
}

void PlayerGateway::onRuneTowerState(int conn, const Bytes& cmd)
{
    Cmd::stReqNewFubenInfo req;
    if (!readCmd(cmd, req))
        return;
    if (req.reset == 1) {
        std::lock_guard<std::mutex> lock(m_lock);
        kavfixture::Campaign* c = m_player.mutable_campaign();
        msg::new_fuwen_data* t = c->mutable_rune_tower();
        if (t->resetnum() < c->rune_resets()) {
            t->set_resetnum(t->resetnum() + 1);
            t->set_curlevel(0);
            t->set_status(kFloorNext);
            t->set_cursection(0);
            t->set_totalstone(0);
            t->clear_select();
        }
    }
    pushRuneTower(conn);
    pushRuneExchange(conn);
}

// Under m_lock: the stage entry of a floor (accepted) or of a bonus stage (its offers).
bool PlayerGateway::runeTowerEntry(uint32_t stage)
{
    kavfixture::Campaign* c = m_player.mutable_campaign();
    msg::new_fuwen_data* t = c->mutable_rune_tower();
    if (floorOf(*c, stage, false) >= 0) {
        t->set_cursection(c->rune_section());
        return false;
    }
    const int floor = floorOf(*c, stage, true);
    if (floor < 0 || t->status() != kFloorWon || int(t->curlevel()) != floor + 1)
        return false;
    t->set_status(kBonusOffered);
    *t->mutable_select() = c->rune_offers();
    return true;
}

// Under m_lock: a floor's end report; a win (stars above 0) moves to the floor's bonus.
bool PlayerGateway::runeTowerEnd(uint32_t stage, uint32_t stars)
{
    kavfixture::Campaign* c = m_player.mutable_campaign();
    msg::new_fuwen_data* t = c->mutable_rune_tower();
    const int floor = floorOf(*c, stage, false);
    if (floor < 0)
        return false;
    if (stars > 0 && t->status() == kFloorNext && int(t->curlevel()) == floor) {
        t->set_status(kFloorWon);
        t->set_curlevel(t->curlevel() + 1);
        t->set_totalstone(t->totalstone() + stars * c->rune_stars_per_star());
        if (t->curstep() == 0)
            t->set_curstep(1);
    }
    return true;
}

void PlayerGateway::onRuneBonusChoice(int conn, const Bytes& cmd)
{
    Cmd::stReqSelectAttrAdd req;
    if (!readCmd(cmd, req))
        return;
    const uint32_t choice = req.choice;
    uint32_t value = 0;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        kavfixture::Campaign* c = m_player.mutable_campaign();
        msg::new_fuwen_data* t = c->mutable_rune_tower();
        const msg::tower_select_add& s = t->select();
        const uint32_t offer = choice == 1 ? s.randfir() : choice == 2 ? s.randsec() : choice == 3 ? s.randthi() : 0;
        const uint32_t kind = offer / 10, tier = offer % 10;
        const uint32_t price = priceOf(tier);
        if (t->status() != kBonusOffered || offer == 0 || t->totalstone() < price) {
            std::fprintf(stderr, "[PlayerGateway::onRuneBonusChoice]choice %u refused\n", choice);
        } else {
            const int at = int(3 * (kind - 1) + tier - 1);
            value = kind >= 1 && tier >= 1 && tier <= 3 && at < c->rune_bonus_values_size() ? c->rune_bonus_values(at) : 0;
            msg::tower_add_cell* add = t->mutable_addattr();
            switch (kind) {
            case 1: add->set_attadd(add->attadd() + value); break;
            case 2: add->set_defsub(add->defsub() + value); break;
            case 3: add->set_skillrate(add->skillrate() + value); break;
            case 4: add->set_hpnum(add->hpnum() + value); break;
            case 5: add->set_movenum(add->movenum() + value); break;
            default: break;
            }
            t->set_totalstone(t->totalstone() - price);
            t->set_status(kFloorNext);
            t->clear_select();
        }
    }
    pushAttrAdd(conn, value);
    pushRuneTower(conn);
}

void PlayerGateway::onRuneRankList(int conn, const Bytes& cmd)
{
    Cmd::stReqNewFuwenRankInfo req;
    if (!readCmd(cmd, req))
        return;
    uint32_t yesterday = 0;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        yesterday = m_player.campaign().rune_yesterday();
    }
    pushRuneRanking(conn, uint16_t(std::min<uint32_t>(yesterday, 0xFFFF)));
}

void PlayerGateway::onRuneExchange(int conn, const Bytes& cmd)
{
    Cmd::stNewFuwenExchangeCmd req;
    if (!readCmd(cmd, req))
        return;
    const uint32_t key = req.entry;
    msg::iteminfo feathers;
    bool paid = false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        kavfixture::Campaign* c = m_player.mutable_campaign();
        const auto& goods = c->rune_goods();
        auto offer = std::find_if(goods.begin(), goods.end(), [key](const kavfixture::RuneGoods& g) { return g.key() == key; });
        auto* props = m_player.mutable_props()->mutable_item();
        auto stack = std::find_if(props->begin(), props->end(),
                                  [](const msg::iteminfo& i) { return i.dwbaseid() == kRuneFeather; });
        auto* counts = c->mutable_rune_exchange()->mutable_data_list();
        auto count = offer == goods.end() ? counts->end()
                                          : std::find_if(counts->begin(), counts->end(), [&offer](const msg::pvp_exchange& e) {
                                                return e.baseid() == offer->goods();
                                            });
        const uint32_t done = count == counts->end() ? 0 : count->time();
        if (offer == goods.end() || stack == props->end() || stack->num() < offer->price() || done >= offer->limit()) {
            std::fprintf(stderr, "[PlayerGateway::onRuneExchange]exchange of row %u refused\n", key);
        } else {
            stack->set_num(stack->num() - offer->price());
            feathers = *stack;
            if (stack->num() == 0)
                props->erase(stack);
            if (count == counts->end()) {
                msg::pvp_exchange* e = c->mutable_rune_exchange()->add_data_list();
                e->set_baseid(offer->goods());
                e->set_time(1);
            } else {
                count->set_time(done + 1);
            }
            paid = true;
        }
    }
    if (paid)
        sendPropStack(conn, feathers, 5); // the bag's reason
    pushRuneExchange(conn);
}

// Checked here; the visited heroes (10198) are the sample's visit.
void PlayerGateway::onObserve(int conn, const Bytes& cmd)
{
    Cmd::stReqObserveOtherUserInfo req;
    // The wire pads a command to a multiple of four bytes: only a short one is refused.
    if (!readCmd(cmd, req)) {
        std::fprintf(stderr, "[PlayerGateway::onObserve]a visit request of %zu bytes\n", cmd.size());
        return;
    }
    const uint64_t id = req.charid;
    if (id >= 0x80000000ull) {
        std::fprintf(stderr, "[PlayerGateway::onObserve]character id %llu is out of range\n", (unsigned long long)id);
        return;
    }
    pushVisit(conn, id);
}

} // namespace kavtest
