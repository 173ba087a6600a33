/*
 * Captures the requests a test expects the client to send, without answering them. A packed
 * command is kept when its first two bytes, read low byte first, form an id in commandIds(); a
 * protobuf request is kept when its type name is in messageTypes(). Both gateway observers feed
 * record(), which prints a line, optionally appends a hex line to a file, stores the entry and
 * wakes waiters. take() blocks until a matching entry arrives or the timeout passes, then removes
 * that entry, so each request can be taken once.
 */
#include "RequestLog.h"

#include <algorithm>
#include <chrono>
#include <functional>

#include "Gateway.h"

namespace kavtest {

namespace {
// Two lowercase hex digits per byte, high nibble first. For example, bytes 0x1f 0xa0 give "1fa0".
std::string hex(const std::vector<unsigned char>& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}
} // namespace

const std::vector<uint16_t>& RequestLog::commandIds()
{
    // Built once on the first call. The command observer searches it linearly for each incoming
    // command.
    static const std::vector<uint16_t> ids = {10088, 10092, 10103, 10105, 10112, 10120, 10121,
                                              10123, 10140, 10144, 10153, 10161, 10166, 10199,
                                              // the world map and the events hub
                                              10096, 10155, 10168, 10173, 10179, 10182,
                                              // the hero picker
                                              10032,
                                              // mail, friends and chat
                                              10064, 10065, 10074, 10076, 10078, 10081, 10083, 10180,
                                              // the stage list and the old tower
                                              10090, 10133, 10138,
                                              // the equipment and rune screens
                                              10100, 10135, 10192, 10193,
                                              // the growth screens
                                              10070, 10071, 10150, 10188,
                                              // the hero list
                                              10186,
                                              // the PvP screens
                                              10116, 10118, 10126, 10142, 10147, 10162, 10163, 10197,
                                              // the daily task hub, bounty tasks, sign-in and login gift
                                              10014, 10176, 10177, 10184, 10196,
                                              // the hero quality upgrade
                                              10110,
                                              // the new tower's bonus choice and ranking
                                              10157, 10159,
                                              // the bun shop's exchange
                                              10201,
                                              // star gifts, meals and the list events
                                              10098, 10174};
    return ids;
}

const std::vector<std::string>& RequestLog::messageTypes()
{
    // Matched exactly against the type name the gateway passes to the proto observer.
    static const std::vector<std::string> types = {"corps.ReqChooseHouse", "corps.ReqGetCorpsGood",
                                                   "corps.ReqJoinCorps", "boss.ReqSpeedUpOrBuy",
                                                   "corps.ReqHouseSpeedup", "boss.ReqWorldBossInfo",
                                                   // the list events
                                                   "massive.ReqDiamondConsumeInfo", "massive.ReqGetConsumeReward",
                                                   "massive.ReqMobaiNiubility"};
    return types;
}

RequestLog::RequestLog(Gateway& gateway) : m_gateway(gateway)
{
    // Observed, not routed: the features' own routes answer some of them.
    gateway.server().setObserver([this](TestServer&, int, const std::vector<unsigned char>& cmd) {
        // Low byte first. For example, bytes 0x9a 0x27 give 0x279a, which is 10138 and is in the
        // list. Commands shorter than two bytes get id 0 and are never kept.
        const uint16_t id = cmd.size() >= 2 ? uint16_t(cmd[0] | cmd[1] << 8) : 0;
        const std::vector<uint16_t>& ids = commandIds();
        if (std::find(ids.begin(), ids.end(), id) == ids.end())
            return;
        Entry e;
        e.id = id;
        e.bytes = cmd;
        record(std::move(e));
    });
    gateway.setProtoObserver([this](int, const std::string& type, const std::vector<unsigned char>& cmd) {
        const std::vector<std::string>& types = messageTypes();
        if (std::find(types.begin(), types.end(), type) == types.end())
            return;
        Entry e;
        // Protobuf entries carry this fixed id along with their type name. take(uint16_t) requires
        // an empty type, so it never returns them.
        e.id = 10001;
        e.type = type;
        e.bytes = cmd;
        record(std::move(e));
    });
}

RequestLog::~RequestLog()
{
    // Both observers are cleared before the file is closed, so a late callback cannot record into
    // an object being destroyed.
    m_gateway.setProtoObserver(nullptr);
    m_gateway.server().setObserver(nullptr);
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_file)
        fclose(m_file);
}

bool RequestLog::writeTo(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_lock);
    // A second call closes the previous file. If fopen then fails, lines are no longer written
    // anywhere.
    if (m_file)
        fclose(m_file);
    // Append mode, so lines from earlier runs to the same path are kept.
    m_file = fopen(path.c_str(), "a");
    return m_file != nullptr;
}

void RequestLog::record(Entry entry)
{
    const std::string name = entry.type.empty() ? std::to_string(entry.id) : entry.type;
    // Printed before taking m_lock, so stderr output does not hold up takers.
    fprintf(stderr, "[gateway] confirmed request %s, %zu bytes\n", name.c_str(), entry.bytes.size());
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_file) {
        fprintf(m_file, "%s %s\n", name.c_str(), hex(entry.bytes).c_str());
        // Each line is flushed right away, so the file is complete even if the process stops
        // abruptly.
        fflush(m_file);
    }
    m_entries.push_back(std::move(entry));
    // Every waiter wakes and re-runs its own predicate, because each take() looks for a different
    // id or type.
    m_cond.notify_all();
}

bool RequestLog::takeIf(const std::function<bool(const Entry&)>& match, Entry& out, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_lock);
    auto found = m_entries.end();
    // The predicate is checked before any waiting and after each wakeup. It stores the first match
    // in arrival order.
    const bool ok = m_cond.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        found = std::find_if(m_entries.begin(), m_entries.end(), match);
        return found != m_entries.end();
    });
    // On timeout the entries are left untouched.
    if (!ok)
        return false;
    out = *found;
    m_entries.erase(found);
    return true;
}

bool RequestLog::take(uint16_t id, Entry& out, int timeoutMs)
{
    return takeIf([id](const Entry& e) { return e.type.empty() && e.id == id; }, out, timeoutMs);
}

bool RequestLog::take(const std::string& type, Entry& out, int timeoutMs)
{
    return takeIf([&type](const Entry& e) { return e.type == type; }, out, timeoutMs);
}

size_t RequestLog::size()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_entries.size();
}

} // namespace kavtest
