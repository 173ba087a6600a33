// The gateway's answers to the hero requests (equipping, soul-up and
// develop, heroes ever got, star-up, setting runes), to draws, the sunshine
// shop, meals, the login gift and the battle-fail help.
#include <algorithm>
#include <cstring>
#include <ctime>

#include "DialogCmd.h"
#include "HeroCmd.h"
#include "PlayerCmd.h"
#include "PlayerGateway.h"
#include "PvpCmd.h"
#include "ShopCmd.h"

namespace kavtest {

namespace {

typedef std::vector<unsigned char> Bytes;

// Returns a pointer to the first entry whose qwthisid equals id, or nullptr when none does. The
// return type follows the list's element type, so a mutable list gives a mutable pointer.
template <class List>
auto findById(List& list, uint64_t id) -> decltype(&*list.begin())
{
    for (auto& entry : list)
        if (entry.qwthisid() == id)
            return &entry;
    return nullptr;
}

// Meals are served 12:00-13:59 and 18:00-19:59; one per serving.
bool mealHour(const struct tm& t)
{
    return t.tm_hour == 12 || t.tm_hour == 13 || t.tm_hour == 18 || t.tm_hour == 19;
}

// Stamina added by each meal taken; it is also the gain reported in the strength push.
enum { MEAL_STAMINA = 60 };

} // namespace

// Puts the item on the hero as the client's mirror does: off its former
// wearer, into its slot (what the slot held leaves the hero).
void PlayerGateway::onTakeItem(int conn, const Bytes& cmd)
{
    Cmd::stReqHeroTakeItem req;
    if (!readCmd(cmd, req))
        return;
    Cmd::stRetHeroTakeItem ret = Cmd::makeCmd<Cmd::stRetHeroTakeItem>();
    ret.heroId = req.heroId;
    ret.itemId = req.itemId;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        auto* heroes = m_player.mutable_heroes()->mutable_card();
        auto* items = m_player.mutable_items()->mutable_item();
        msg::heroinfo* hero = findById(*heroes, req.heroId);
        // The slot starts at 1 and is passed to itemToTake along with the ids. The value it holds
        // afterwards is the slot the item goes into and the level sent back.
        uint16_t slot = 1;
        msg::iteminfo* item = itemToTake(req.itemId, req.zero, slot);
        // Without both the hero and the item nothing changes, result is never set to 1, and the
        // request's ids are echoed.
        if (hero && item) {
            // The reply carries the found item's own id, which may differ from the requested one.
            ret.itemId = item->qwthisid();
            const uint64_t itemId = item->qwthisid();
            const uint64_t former = item->heroid();
            // If the item's former wearer is found, every equip entry of this item is removed from
            // it. Walking backwards keeps the indices valid while deleting.
            if (msg::heroinfo* old = former ? findById(*heroes, former) : nullptr) {
                auto* equips = old->mutable_equip();
                for (int i = equips->size() - 1; i >= 0; --i)
                    if (equips->Get(i).thisid() == itemId)
                        equips->DeleteSubrange(i, 1);
            }
            auto* equips = hero->mutable_equip();
            // Drops every entry in the target slot, and any entry of this same item, so the hero
            // ends with exactly one entry for the slot.
            for (int i = equips->size() - 1; i >= 0; --i) {
                const msg::Equip& e = equips->Get(i);
                if (e.level() != slot && e.thisid() != itemId)
                    continue;
                // An item pushed out of the slot is freed only while it still names this hero as
                // its wearer.
                if (msg::iteminfo* displaced = e.thisid() != itemId ? findById(*items, e.thisid()) : nullptr)
                    if (displaced->heroid() == req.heroId)
                        displaced->set_heroid(0);
                equips->DeleteSubrange(i, 1);
            }
            msg::Equip* worn = hero->add_equip();
            worn->set_thisid(item->qwthisid());
            worn->set_baseid(item->dwbaseid());
            worn->set_level(slot);
            // The move is complete only once both sides agree: the hero's equip list and the
            // item's heroid.
            item->set_heroid(req.heroId);
            ret.result = 1;
            ret.formerHeroId = former;
            ret.level = slot;
        }
    }
    send(conn, ret);
}

void PlayerGateway::onSoulup(int conn, const Bytes& cmd)
{
    Cmd::stReqHeroSoulupCmd req;
    // Parsed only so that a malformed command gets no reply; soul-up changes nothing.
    if (!readCmd(cmd, req))
        return;
    Cmd::stRetHeroSoulOrDevelopCmd ret = Cmd::makeCmd<Cmd::stRetHeroSoulOrDevelopCmd>();
    ret.kind = Cmd::SOUL_UP;
    send(conn, ret);
}

void PlayerGateway::onDevelop(int conn, const Bytes& cmd)
{
    Cmd::stReqHeroDevelopCmd req;
    if (!readCmd(cmd, req))
        return;
    Cmd::stRetHeroSoulOrDevelopCmd ret = Cmd::makeCmd<Cmd::stRetHeroSoulOrDevelopCmd>();
    // developKind picks the kind reported; no hero is changed.
    ret.kind = developKind();
    send(conn, ret);
}

void PlayerGateway::onHeroRecord(int conn, const Bytes&)
{
    pushHeroRecord(conn);
}

void PlayerGateway::pushHeroRecord(int conn)
{
    msg::comm_dword_vec got;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        got.mutable_dwvec()->CopyFrom(m_player.heroes_got());
    }
    const std::string body = got.SerializeAsString();
    Cmd::stRetHeroRecordInfo head = Cmd::makeCmd<Cmd::stRetHeroRecordInfo>();
    // The size field is 16 bits, so a body over 65535 bytes is cut to its first 65535 bytes.
    head.size = uint16_t(std::min<size_t>(body.size(), 0xFFFF));
    Bytes b(sizeof head + head.size);
    std::memcpy(b.data(), &head, sizeof head);
    std::memcpy(b.data() + sizeof head, body.data(), head.size);
    send(conn, b);
}

void PlayerGateway::onUpgradeStar(int conn, const Bytes& cmd)
{
    Cmd::stReqHeroUpgradeStar req;
    if (!readCmd(cmd, req))
        return;
    // Star-up is answered with a default result once the request parses, and no hero changes.
    send(conn, Cmd::makeCmd<Cmd::stRetHeroUpgradeStarResult>());
}

void PlayerGateway::sendReward(int conn, const kavfixture::RewardReply& reply)
{
    Cmd::stRetRandomCardByUseProp head = Cmd::makeCmd<Cmd::stRetRandomCardByUseProp>();
    head.kind = uint8_t(reply.kind());
    send(conn, messageCmd(head, reply.reward()));
}

void PlayerGateway::onSunshine(int conn, const Bytes& cmd)
{
    Cmd::stReqOpenSunShine req;
    if (!readCmd(cmd, req))
        return;
    // A refresh of tier 1 or 2 is paid first; one the player cannot pay changes nothing.
    if (req.open == 1 && (req.kind == 1 || req.kind == 2) && !refreshSunshine(conn, req.kind)) {
        // A refused paid refresh gets the failure command and no list.
        send(conn, Cmd::makeCmd<Cmd::stCommOperationFail>());
        return;
    }
    sendSunshineList(conn);
}

namespace {

// One meal a window: the local day and the half (lunch 0, evening 1) of a time in a window.
long long mealWindow(time_t t)
{
    struct tm local;
    localtime_r(&t, &local);
    // Gives a key unique per local day and half. Because 400 exceeds any tm_yday, no two years
    // overlap. For example, day 10 of 2024 in the evening gives ((2024*400)+10)*2+1 = 1619221.
    return ((local.tm_year + 1900LL) * 400 + local.tm_yday) * 2 + (local.tm_hour >= 18 ? 1 : 0);
}

} // namespace

void PlayerGateway::onMeal(int conn, const Bytes&)
{
    Cmd::stRetCharge ret = Cmd::makeCmd<Cmd::stRetCharge>();
    uint32_t strength = 0;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Uses the gateway's clock when one is set, otherwise the system time.
        const time_t now = m_clock ? m_clock() : time(nullptr);
        struct tm local;
        localtime_r(&now, &local);
        // The hour is checked before the once-per-window rule, so outside meal hours the refusal
        // is always MEAL_REFUSED_2.
        if (!mealHour(local)) {
            ret.result = Cmd::MEAL_REFUSED_2;
        } else if (m_player.meal_time() != 0 && mealWindow(time_t(m_player.meal_time())) == mealWindow(now)) {
            // A meal_time of 0 means no meal has been taken yet. Otherwise, a meal already taken
            // in the same day and half is refused.
            ret.result = Cmd::MEAL_REFUSED_1;
        } else {
            ret.result = Cmd::MEAL_TAKEN;
            m_player.set_meal_time(uint32_t(now));
            m_player.set_strength(m_player.strength() + MEAL_STAMINA);
            // The total is read under the lock, so the push reports it as it was right after the
            // meal.
            strength = m_player.strength();
            refreshUserInfo();
        }
    }
    send(conn, ret);
    // The strength push follows the charge reply, and only for a meal taken.
    if (ret.result == Cmd::MEAL_TAKEN)
        pushStrength(conn, strength, MEAL_STAMINA);
}

} // namespace kavtest
