// Battle end reports: every one is logged decoded and kept; a lost stage's
// report (10124 step 1) is answered with the help popup's mode (10125). The
// automatic placement's cost takes the player's diamonds.
#include <cinttypes>
#include <cstdio>

#include "FubenCmd.h"
#include "PlayerGateway.h"
#include "PvpCmd.h"

namespace kavtest {

namespace {

// Gives the describe switch below a short name for the static readCmd.
template <class T>
bool read(const std::vector<unsigned char>& cmd, T& out)
{
    return PlayerGateway::readCmd(cmd, out);
}

} // namespace

// Stage ends and lost-stage reports also reach onEndReport, through onStageEnd and onBattleFail.
void PlayerGateway::routeBattle()
{
    on(Cmd::stReqPvpEnd::cmd_id, &PlayerGateway::onEndReport);
    on(Cmd::stReqWarEnd::cmd_id, &PlayerGateway::onEndReport);
    on(Cmd::stRetCompeteResult::cmd_id, &PlayerGateway::onEndReport);
}

// Only kind 2 is charged, and it is charged against the gold field, which holds diamonds. For
// example, 50 with an amount of 30 leaves 20, which is then pushed. Any other kind, or too small a
// balance, is only logged, and the client gets no answer.
void PlayerGateway::onPlacementCost(int conn, uint8_t kind, uint16_t amount)
{
    enum : uint8_t { COST_DIAMONDS = 2 };
    uint32_t diamonds = 0;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (kind != COST_DIAMONDS || m_player.gold() < amount) {
            m_gateway.server().log("connection %d: placement cost of kind %u, %u, not taken from %u diamonds", conn,
                                   unsigned(kind), unsigned(amount), m_player.gold());
            return;
        }
        m_player.set_gold(m_player.gold() - amount);
        diamonds = m_player.gold();
        refreshUserInfo();
    }
    // Pushed outside the lock with the balance copied inside it.
    pushGold(conn, diamonds, 0);
}

// Read by onBattleFail for every step other than 2.
void PlayerGateway::setFailMode(uint8_t mode)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_failMode = mode;
}

// Returns a copy, so callers can inspect it while reports keep arriving.
std::vector<std::string> PlayerGateway::endReports()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_endReports;
}

std::string PlayerGateway::describeEndReport(const std::vector<unsigned char>& cmd)
{
    // The command id is the first two bytes, low byte first: 0x6A then 0x27 gives 10090. Fewer
    // than two bytes gives 0, which falls to the default case.
    const unsigned id = cmd.size() >= 2 ? unsigned(cmd[0]) | unsigned(cmd[1]) << 8 : 0;
    // Stays empty for an unknown id or a failed read, and onEndReport treats empty as unusable.
    char line[160] = "";
    switch (id) {
    case Cmd::stSendFubenResult::cmd_id: {
        Cmd::stSendFubenResult r;
        if (read(cmd, r))
            snprintf(line, sizeof line, "stage end 10090: stage %u win %u flag %u star %u bonus %u", r.fubenid,
                     r.win, r.flag, r.star, r.bonus);
        break;
    }
    case Cmd::stReqPvpEnd::cmd_id: {
        Cmd::stReqPvpEnd r;
        if (read(cmd, r))
            snprintf(line, sizeof line, "plunder end 10115: opponent %u robot %u stars %u", r.userId, r.robotId,
                     r.starLevel);
        break;
    }
    case Cmd::stReqBattleFailCmd::cmd_id: {
        Cmd::stReqBattleFailCmd r;
        if (read(cmd, r))
            snprintf(line, sizeof line, "stage lost 10124: step %u stage %u", r.step, r.stageId);
        break;
    }
    case Cmd::stReqWarEnd::cmd_id: {
        Cmd::stReqWarEnd r;
        if (read(cmd, r))
            snprintf(line, sizeof line, "camp-war end 10146: opponent %u stars %u", r.userId, r.starLevel);
        break;
    }
    case Cmd::stRetCompeteResult::cmd_id: {
        Cmd::stRetCompeteResult r;
        if (read(cmd, r))
            snprintf(line, sizeof line, "arena end 10165: opponent %" PRIu64 " stars %u", uint64_t(r.charId),
                     r.starLevel);
        break;
    }
    default: break;
    }
    return line;
}

void PlayerGateway::onEndReport(int conn, const Bytes& cmd)
{
    const std::string line = describeEndReport(cmd);
    // Also reached for a known id whose body fails to read, and for any id with no case, not only
    // for short input.
    if (line.empty()) {
        m_gateway.server().log("connection %d: a short end report of %zu bytes", conn, cmd.size());
        return;
    }
    m_gateway.server().log("connection %d: %s", conn, line.c_str());
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Kept in arrival order, under the lock that endReports reads with.
        m_endReports.push_back(line);
    }
    // Called for every described report, including the stage ends and lost-stage reports passed in
    // by the other handlers.
    answerPvpEnd(conn, cmd);
}

// Logs and keeps the report first. The reply is sent only if the body reads as a lost-stage
// command.
void PlayerGateway::onBattleFail(int conn, const Bytes& cmd)
{
    onEndReport(conn, cmd);
    Cmd::stReqBattleFailCmd req;
    if (!readCmd(cmd, req))
        return;
    // A lost stage offers the popup in the set mode (the box by default);
    // taking the box shows the heroes (2).
    Cmd::stRetBattleFailCmd ret = Cmd::makeCmd<Cmd::stRetBattleFailCmd>();
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Step 2 always answers mode 2. Any other step uses the mode last given to setFailMode.
        ret.mode = req.step == 2 ? 2 : m_failMode;
    }
    send(conn, ret);
}

} // namespace kavtest
