/*
 * Stands in for the game's gateway on a local port, serving the login, the protobuf requests and
 * two battle reports. TestServer carries the connections and calls the handlers that the
 * constructor registers per command id, on its own thread. A login switches the connection to the
 * session key at once, then replies after replyDelayMs through Later's thread. That reply is a
 * refusal or the user info plus the time command, and waitLogin hands the connection to the test.
 * Protobuf requests go to a registered handler or to a reply table, and fight-data and
 * placement-cost commands are decoded, logged and counted. Options and the atomic counters sit
 * outside m_lock, which guards all the other state.
 */
#include "Gateway.h"

#include "BattleCmd.h"

#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <thread>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/text_format.h>

#include "CmdDesc.h"
#include "LoginCmd.h"
#include "message.pb.h"
#include "ServerOptions.h"

namespace kavtest {

// Runs actions after a delay on its own thread (the server's handlers must
// not sleep: they run on the thread of every socket).
struct Gateway::Later {
    // A steady clock, so a change of the wall clock neither fires nor holds back a pending action.
    typedef std::chrono::steady_clock Clock;

    // The thread is declared last, so the mutex, condition, queue and flag already exist when
    // run() first touches them.
    Later() : thread([this] { run(); }) {}
    // Setting the flag under the lock means run() cannot check it and then wait past the
    // notification. The join waits for an action already running, and actions not yet due are
    // dropped with the map.
    ~Later()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        cond.notify_all();
        thread.join();
    }
    // Queues an action ms milliseconds from now, for example 200 for the default replyDelayMs. The
    // notification makes run() recompute its wait in case this action is now the earliest.
    void after(unsigned ms, std::function<void()> action)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            due.emplace(Clock::now() + std::chrono::milliseconds(ms), std::move(action));
        }
        cond.notify_all();
    }
    // Runs each due action in time order, sleeping until the earliest one is due or the queue
    // changes.
    void run()
    {
        std::unique_lock<std::mutex> lock(mutex);
        while (!stopping) {
            if (due.empty()) {
                cond.wait(lock);
                continue;
            }
            // The map is ordered by time, so begin() is the earliest action.
            auto first = due.begin();
            if (Clock::now() < first->first) {
                // After any wakeup the loop checks everything again. This covers spurious wakeups,
                // an earlier action that was just added, and stopping.
                cond.wait_until(lock, first->first);
                continue;
            }
            // The action is moved out and erased before the lock is dropped. The action then runs
            // unlocked, so it may call after() again and the destructor can set the flag
            // meanwhile.
            std::function<void()> action = std::move(first->second);
            due.erase(first);
            lock.unlock();
            action();
            lock.lock();
        }
    }

    std::mutex mutex;
    std::condition_variable cond;
    // Equal times stay in insertion order, since a multimap inserts at the end of an equal range.
    std::multimap<Clock::time_point, std::function<void()>> due;
    bool stopping = false;
    std::thread thread;
};

namespace {

// Builds a zero-filled 10001 command: the id at byte 0, the type name at byte 6, the body length
// at byte 39 and the body after the fixed part. For a 7-byte name and a 12-byte body, the vector
// is sizeof(Cmd::stProtoMessage)+12 bytes, the name fills bytes 6-12 and the length field holds
// 12.
std::vector<unsigned char> protoCommand(const std::string& typeName, const std::string& body)
{
    std::vector<unsigned char> cmd(sizeof(Cmd::stProtoMessage) + body.size(), 0);
    const uint16_t id = Cmd::stProtoMessage::cmd_id;
    std::memcpy(cmd.data(), &id, sizeof(id));
    // Names longer than 32 bytes are cut to 32, and shorter ones are followed by the buffer's zero
    // bytes.
    std::memcpy(cmd.data() + 6, typeName.data(), std::min<size_t>(typeName.size(), 32));
    const uint32_t n = static_cast<uint32_t>(body.size());
    std::memcpy(cmd.data() + 39, &n, sizeof(n));
    std::memcpy(cmd.data() + sizeof(Cmd::stProtoMessage), body.data(), body.size());
    return cmd;
}

} // namespace

// Every field is written with memcpy in host byte order into a 100-byte zeroed buffer, so any
// offset left unwritten reads as zero. The name is copied with its terminating NUL.
std::vector<unsigned char> Gateway::defaultUserInfo()
{
    // 10009: character id, name, level and a little of everything.
    std::vector<unsigned char> cmd(100, 0);
    auto put32 = [&cmd](size_t at, uint32_t v) { std::memcpy(cmd.data() + at, &v, sizeof(v)); };
    const uint16_t id = 10009;
    std::memcpy(cmd.data(), &id, sizeof(id));
    const uint64_t charid = 1;
    std::memcpy(cmd.data() + 6, &charid, sizeof(charid));
    const char name[] = "测试玩家";
    std::memcpy(cmd.data() + 14, name, sizeof(name));
    put32(46, 1);   // level
    put32(54, 1000); // coins
    put32(58, 100);  // diamonds
    put32(66, 60);   // stamina
    put32(70, 60);
    put32(74, 30);   // energy
    put32(78, 30);
    cmd[95] = 1;     // camp
    return cmd;
}

// Delegates with default Options.
Gateway::Gateway() : Gateway(Options())
{
}

// Each route takes the command id split into its low and high byte. For 10185 that is 0xC9 (201)
// and 0x27 (39), since 39*256+201 = 10185. The handlers capture this, so they must not run after
// destruction, which stop() ensures.
Gateway::Gateway(const Options& options)
    : m_options(options), m_server(serverOptions(options)), m_later(new Later()),
      m_userInfo(defaultUserInfo())
{
    const uint16_t login = Cmd::stIphoneLoginUserCmd::cmd_id;
    m_server.route(login & 0xFF, login >> 8,
                   [this](TestServer& server, int conn, const std::vector<unsigned char>& cmd) {
                       onLogin(server, conn, cmd);
                   });
    const uint16_t proto = Cmd::stProtoMessage::cmd_id;
    m_server.route(proto & 0xFF, proto >> 8,
                   [this](TestServer& server, int conn, const std::vector<unsigned char>& cmd) {
                       onProto(server, conn, cmd);
                   });
    const uint16_t fightData = 10185;
    m_server.route(fightData & 0xFF, fightData >> 8,
                   [this](TestServer& server, int conn, const std::vector<unsigned char>& cmd) {
                       onFightData(server, conn, cmd);
                   });
    const uint16_t cost = Cmd::stCommRemoveGold::cmd_id;
    m_server.route(cost & 0xFF, cost >> 8,
                   [this](TestServer& server, int conn, const std::vector<unsigned char>& cmd) {
                       onPlacementCost(server, conn, cmd);
                   });
}

Gateway::~Gateway()
{
    stop();
}

void Gateway::stop()
{
    // No handler runs once the server has stopped; then the delayed actions go.
    m_server.stop();
    m_later.reset();
}

// Setters swap a callback or table entry under m_lock. The handlers copy that value under the lock
// and call it unlocked.
void Gateway::setProtoObserver(ProtoObserver observer)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_protoObserver = std::move(observer);
}

void Gateway::setLoginObserver(LoginObserver observer)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_loginObserver = std::move(observer);
}

void Gateway::setUserInfo(std::vector<unsigned char> command)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_userInfo = std::move(command);
}

// A second handler for the same type replaces the first, and a handler takes precedence over any
// reply set by answerProto.
void Gateway::routeProto(const std::string& requestType, ProtoHandler handler)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_protoHandlers[requestType] = std::move(handler);
}

void Gateway::sendProto(int conn, const google::protobuf::Message& message)
{
    const std::vector<unsigned char> cmd = protoCommand(message.GetTypeName(), message.SerializeAsString());
    m_server.sendCommand(conn, cmd.data(), cmd.size());
}

// The reply is serialized now, so changing the message afterwards does not change what is sent. A
// later call for the same request type replaces the entry.
void Gateway::answerProto(const std::string& requestType, const google::protobuf::Message& reply)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_protoReplies[requestType] = std::make_pair(reply.GetTypeName(), reply.SerializeAsString());
}

// Lines are applied in order until the first bad one. Earlier lines stay in the table, and a
// repeated request type keeps its last reply. The reply type must be a generated message known to
// the binary's descriptor pool.
bool Gateway::loadProtoReplies(const std::string& path, std::string* error)
{
    using namespace google::protobuf;
    std::ifstream in(path);
    if (!in) {
        if (error)
            *error = "cannot read " + path;
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::istringstream fields(line);
        std::string request, replyType;
        // Blank lines fail the first extraction and are skipped, as are lines whose first word
        // starts with '#'.
        if (!(fields >> request) || request[0] == '#')
            continue;
        fields >> replyType;
        std::string body;
        // The rest of the line, leading space included, is the text-format body, and an empty body
        // gives a message with default fields.
        std::getline(fields, body);
        const Descriptor* type = DescriptorPool::generated_pool()->FindMessageTypeByName(replyType);
        const Message* prototype = type ? MessageFactory::generated_factory()->GetPrototype(type) : nullptr;
        std::unique_ptr<Message> reply(prototype ? prototype->New() : nullptr);
        // A missing or unknown reply type gives no prototype, and a body that does not parse is
        // rejected the same way, with the file line number in the error.
        if (!reply || !TextFormat::ParseFromString(body, reply.get())) {
            if (error)
                *error = path + ":" + std::to_string(number) + ": bad reply \"" + replyType + "\"";
            return false;
        }
        answerProto(request, *reply);
    }
    return true;
}

// Runs on the server thread and decides the outcome now, while the reply itself waits on Later's
// thread. The reason is captured by value so the delayed action does not read m_refusal again.
void Gateway::onLogin(TestServer& server, int conn, const std::vector<unsigned char>& cmd)
{
    Cmd::stIphoneLoginUserCmd login;
    std::memset(&login, 0, sizeof(login));
    // A short command is copied into a zeroed struct, so the fields it lacks read as zero. It is
    // still refused below unless a refusal reason is already set.
    std::memcpy(&login, cmd.data(), std::min(cmd.size(), sizeof(login)));
    uint8_t reason = m_refusal.load();
    if (!reason && (cmd.size() < sizeof(login) ||
                    (m_options.loginIdB && login.loginIdB != m_options.loginIdB)))
        reason = 21; // login id unknown
    // From the next byte on, both directions use the session key, whatever
    // the answer.
    const std::array<uint8_t, 8>& key = m_options.sessionKey;
    // The key is set before anything is queued, so both the refusal and the user info go out
    // encrypted.
    server.setKey(conn, key.data(), key[2], key[2]);
    m_later->after(m_options.replyDelayMs, [this, conn, reason] {
        if (reason) {
            Cmd::stServerReturnLoginFailedCmd refusal = Cmd::makeCmd<Cmd::stServerReturnLoginFailedCmd>();
            refusal.reason = reason;
            m_server.sendCommand(conn, &refusal, sizeof(refusal));
            m_server.closeConnection(conn);
            return;
        }
        std::vector<unsigned char> info;
        {
            // Counted as logged in before the client can see it is: a test that
            // acts on the link once the client is in the game finds it here.
            std::lock_guard<std::mutex> lock(m_lock);
            info = m_userInfo;
            m_loggedIn.insert(conn);
        }
        // When the user info cannot be sent, nothing else goes out: no time command, no observer
        // call, no count and no waitLogin wakeup. The connection stays in m_loggedIn, and
        // loggedIn() filters it by isOpen.
        if (!m_server.sendCommand(conn, info.data(), info.size()))
            return;
        sendTime(conn);
        // The observer is copied under the lock and called without it, so it may call this class's
        // setters without deadlocking on the non-recursive mutex.
        LoginObserver entered;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            entered = m_loginObserver;
        }
        if (entered)
            entered(conn);
        // The count rises before the connection is queued and waiters are woken, so a test woken
        // by waitLogin already sees it in logins().
        ++m_logins;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_newLogins.push_back(conn);
        }
        m_cond.notify_all();
    });
}

// A command that getProtoMessage rejects is dropped without telling the observer. Otherwise the
// observer sees the whole command, and then a handler or the reply table answers.
void Gateway::onProto(TestServer& server, int conn, const std::vector<unsigned char>& cmd)
{
    std::string typeName;
    const unsigned char* data = nullptr;
    unsigned int size = 0;
    if (!Cmd::getProtoMessage(reinterpret_cast<const Cmd::NullCmd*>(cmd.data()),
                              static_cast<unsigned>(cmd.size()), typeName, &data, &size))
        return;
    std::pair<std::string, std::string> reply;
    ProtoObserver observer;
    ProtoHandler handler;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        observer = m_protoObserver;
        auto it = m_protoHandlers.find(typeName);
        if (it != m_protoHandlers.end())
            handler = it->second;
    }
    // The observer runs first, so it is told even of requests that get no answer.
    if (observer)
        observer(conn, typeName, cmd);
    // A handler receives only the message bytes, and the reply table is not consulted.
    if (handler) {
        handler(conn, std::string(reinterpret_cast<const char*>(data), size));
        return;
    }
    {
        // The reply is copied under the lock and the command is built after it is released. A type
        // with no entry gets no answer.
        std::lock_guard<std::mutex> lock(m_lock);
        auto it = m_protoReplies.find(typeName);
        if (it == m_protoReplies.end())
            return;
        reply = it->second;
    }
    const std::vector<unsigned char> answer = protoCommand(reply.first, reply.second);
    server.sendCommand(conn, answer.data(), answer.size());
}

// The 10-byte header is the 2-byte id, 4 bytes before the length, and the 4-byte length read in
// host order. Bytes past the length are ignored.
bool Gateway::decodeFightData(const std::vector<unsigned char>& cmd, std::string& text)
{
    // Command id, time stamp, a 32-bit length n, then n bytes of the message
    // (the cipher may pad a few zero bytes behind).
    if (cmd.size() < 10) {
        text = "shorter than its header";
        return false;
    }
    uint32_t length = 0;
    std::memcpy(&length, cmd.data() + 6, 4);
    // The size check above keeps cmd.size()-10 from wrapping. With a 30-byte command, a length of
    // 20 is accepted and 21 is rejected.
    if (length > 65521 || length > cmd.size() - 10) {
        text = "length field " + std::to_string(length) + " past the " + std::to_string(cmd.size()) + " bytes";
        return false;
    }
    msg::check_fight_data_list list;
    // Hero entries are written as id/max attack/attack count, for example "speedup 1 time 30
    // heroes 5/120/3".
    if (!list.ParseFromArray(cmd.data() + 10, static_cast<int>(length))) {
        text = "not a fight-data list";
        return false;
    }
    std::ostringstream out;
    out << "speedup " << list.speedup_times() << " time " << list.fight_time() << " heroes";
    for (const msg::check_fight_data& hero : list.fight_data_list())
        out << " " << hero.hero_thisid() << "/" << hero.max_attack() << "/" << hero.attack_times();
    text = out.str();
    return true;
}

// Bad commands are counted and logged but do not replace the last good text.
void Gateway::onFightData(TestServer& server, int conn, const std::vector<unsigned char>& cmd)
{
    std::string text;
    if (!decodeFightData(cmd, text)) {
        ++m_badFightChecks;
        server.log("connection %d: fight data dropped: %s", conn, text.c_str());
        return;
    }
    server.log("connection %d: fight data: %s", conn, text.c_str());
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_lastFightData = text;
    }
    // The count rises after the text is stored, so a test that sees the count rise also finds that
    // command's text.
    ++m_fightChecks;
}

// Only the first sizeof(Cmd::stCommRemoveGold) bytes are read, so trailing bytes do not matter.
bool Gateway::decodePlacementCost(const std::vector<unsigned char>& cmd, std::string& text)
{
    // The cipher may pad a few zero bytes behind the ten.
    if (cmd.size() < sizeof(Cmd::stCommRemoveGold)) {
        text = "shorter than its " + std::to_string(sizeof(Cmd::stCommRemoveGold)) + " bytes";
        return false;
    }
    Cmd::stCommRemoveGold cost;
    std::memcpy(&cost, cmd.data(), sizeof cost);
    std::ostringstream out;
    out << "kind " << unsigned(cost.kind) << " flag " << unsigned(cost.flag) << " diamonds " << cost.gold;
    text = out.str();
    return true;
}

// The text and the observer are taken under one lock. The observer then runs unlocked with the
// fields copied again from the command.
void Gateway::onPlacementCost(TestServer& server, int conn, const std::vector<unsigned char>& cmd)
{
    std::string text;
    if (!decodePlacementCost(cmd, text)) {
        server.log("connection %d: placement cost dropped: %s", conn, text.c_str());
        return;
    }
    server.log("connection %d: placement cost: %s", conn, text.c_str());
    PlacementCostObserver observer;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_lastPlacementCost = text;
        observer = m_placementCostObserver;
    }
    if (observer) {
        Cmd::stCommRemoveGold cost;
        std::memcpy(&cost, cmd.data(), sizeof cost);
        observer(conn, cost.kind, cost.gold);
    }
    // The count rises after the observer returns, so a test polling the count sees the observer's
    // effect already done.
    ++m_placementCosts;
}

void Gateway::setPlacementCostObserver(PlacementCostObserver observer)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_placementCostObserver = std::move(observer);
}

std::string Gateway::lastPlacementCost()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_lastPlacementCost;
}

std::string Gateway::lastFightData()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_lastFightData;
}

// Can also be called by a test on any open connection. The time comes from options.serverTime when
// it is non-zero, otherwise from setClock's clock, otherwise from time(nullptr), cut to 32 bits.
void Gateway::sendTime(int conn)
{
    Cmd::stGameTimeTimerUserCmd time;
    std::memset(&time, 0, sizeof(time));
    // The command id is the category in the low byte and the parameter in the high byte.
    time.cmdid = static_cast<uint16_t>(Cmd::TIME_USERCMD | Cmd::GAMETIME_TIMER_USERCMD_PARA << 8);
    std::function<time_t()> clock;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        clock = m_clock;
    }
    time.qwGameTime = m_options.serverTime ? m_options.serverTime
                                           : static_cast<uint32_t>(clock ? clock() : ::time(nullptr));
    m_server.sendCommand(conn, &time, sizeof(time));
}

void Gateway::setClock(std::function<time_t()> clock)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_clock = std::move(clock);
}

// Logins that completed before the call are already queued, so the predicate returns at once for
// them. Each completed login is handed out once, oldest first. On timeout with an empty queue the
// result is -1.
int Gateway::waitLogin(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_lock);
    if (!m_cond.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return !m_newLogins.empty(); }))
        return -1;
    const int conn = m_newLogins.front();
    m_newLogins.pop_front();
    return conn;
}

// Nothing here removes entries from m_loggedIn, so connections closed since their login are
// filtered out by isOpen. isOpen is asked outside m_lock. The result is in ascending order because
// it comes from a std::set.
std::vector<int> Gateway::loggedIn()
{
    std::vector<int> conns;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        conns.assign(m_loggedIn.begin(), m_loggedIn.end());
    }
    std::vector<int> open;
    for (int conn : conns)
        if (m_server.isOpen(conn))
            open.push_back(conn);
    return open;
}

// Acts on a snapshot, so a login completing meanwhile is left alone.
void Gateway::dropAll()
{
    for (int conn : loggedIn())
        m_server.closeConnection(conn);
}

// Stalls or resumes every connection in the same snapshot as dropAll.
void Gateway::stallAll(bool stalled)
{
    for (int conn : loggedIn())
        m_server.stall(conn, stalled);
}

} // namespace kavtest
