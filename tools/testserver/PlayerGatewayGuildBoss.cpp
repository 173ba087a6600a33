// The world boss's side of the gateway: the boss (or, on request, when the next one comes) with
// its queued players, whose waits end some seconds after the request; a start queues the player
// for 30 seconds; a speed-up takes 5 energy and cuts 10 seconds of the wait; a refill fills the
// energy for diamonds while the day's refills last; each answered by the player's boss state. The
// fight entry (10088 on the boss's map) is refused before the wait has ended or under 10 energy.
#include "PlayerGateway.h"

#include <algorithm>

namespace kavtest {

namespace {

const uint32_t kWaitSeconds = 30;
const uint32_t kSpeedUpSeconds = 10;
const uint32_t kSpeedUpEnergy = 5;
const uint32_t kFightEnergy = 10;
const uint32_t kFullEnergy = 100;

// The gateway's clock (a test's, else the system's).
uint32_t nowOf(const std::function<time_t()>& clock)
{
    return uint32_t(clock ? clock() : time(nullptr));
}

} // namespace

uint32_t PlayerGateway::bossRefillCost(uint32_t bought)
{
    return std::min<uint32_t>(40 * (bought + 1), 300);
}

void PlayerGateway::routeWorldBoss()
{
    m_gateway.routeProto("boss.ReqWorldBossInfo", [this](int conn, const std::string&) {
        boss::RetWorldBossInfo reply;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            const kavfixture::Campaign& c = m_player.campaign();
            if (!c.has_world_boss())
                return;
            reply = c.world_boss();
            const uint32_t t = nowOf(m_clock);
            if (c.boss_next_in() != 0) {
                reply.set_nexttime(t + c.boss_next_in());
                reply.set_bosscurhp(0);
                reply.clear_waitlist();
            }
            // The fixture's waits count seconds from the request.
            for (boss::WaitTimeInfo& queued : *reply.mutable_waitlist())
                queued.set_waittime(t + queued.waittime());
        }
        m_gateway.sendProto(conn, reply);
    });
    m_gateway.routeProto("boss.ReqWorldBossBegin", [this](int conn, const std::string&) {
        boss::RetUserInfo reply;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            kavfixture::Campaign& c = *m_player.mutable_campaign();
            boss::UserInfo& u = *c.mutable_boss_user();
            const bool up = c.world_boss().bosscurhp() != 0 && c.boss_next_in() == 0;
            if (up && u.status() == boss::WORLD_BOSS_BEGIN) {
                u.set_status(boss::WORLD_BOSS_WAIT);
                u.set_waittime(nowOf(m_clock) + kWaitSeconds);
            }
            *reply.mutable_info() = u;
        }
        m_gateway.sendProto(conn, reply);
    });
    m_gateway.routeProto("boss.ReqSpeedUpOrBuy", [this](int conn, const std::string& body) {
        boss::ReqSpeedUpOrBuy req;
        if (!req.ParseFromString(body))
            return;
        boss::RetUserInfo reply;
        bool paid = false;
        uint32_t diamonds = 0;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            kavfixture::Campaign& c = *m_player.mutable_campaign();
            boss::UserInfo& u = *c.mutable_boss_user();
            if (req.type() == 0 && u.status() == boss::WORLD_BOSS_WAIT && u.enegy() >= kSpeedUpEnergy) {
                u.set_enegy(u.enegy() - kSpeedUpEnergy);
                const uint32_t t = nowOf(m_clock);
                u.set_waittime(u.waittime() > t + kSpeedUpSeconds ? u.waittime() - kSpeedUpSeconds : t);
            } else if (req.type() == 1 && u.buynum() < c.boss_refills() &&
                       m_player.gold() >= bossRefillCost(u.buynum())) {
                m_player.set_gold(diamonds = m_player.gold() - bossRefillCost(u.buynum()));
                u.set_buynum(u.buynum() + 1);
                u.set_enegy(kFullEnergy);
                paid = true;
                refreshUserInfo();
            }
            *reply.mutable_info() = u;
        }
        if (paid)
            pushGold(conn, diamonds, 0);
        m_gateway.sendProto(conn, reply);
    });
}

bool PlayerGateway::worldBossEntry(uint32_t stage)
{
    kavfixture::Campaign& c = *m_player.mutable_campaign();
    if (!c.has_world_boss() || stage != c.world_boss().mapid())
        return true;
    boss::UserInfo& u = *c.mutable_boss_user();
    const bool waited = u.status() == boss::WORLD_BOSS_BATTLE ||
                        (u.status() == boss::WORLD_BOSS_WAIT && u.waittime() <= nowOf(m_clock));
    if (!waited || u.enegy() < kFightEnergy)
        return false;
    u.set_enegy(u.enegy() - kFightEnergy);
    u.set_status(boss::WORLD_BOSS_BEGIN);
    u.set_waittime(0);
    return true;
}

} // namespace kavtest
