/*
 * Lets a running server be poked from outside: one thread reads newline-terminated commands from a
 * named pipe and hands each to apply(). apply() parses a verb and takes one of two paths. Push
 * verbs build a per-connection send action, which is then run for every open logged-in connection
 * at that moment. State verbs only change PlayerGateway for later answers and return without
 * sending. Errors go to the gateway server's log, and destruction stops the reader within one 200
 * ms poll.
 */
#include "GatewayControl.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <functional>
#include <sstream>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "CCMediaText.h"
#include "Gateway.h"
#include "PlayerGateway.h"

namespace kavtest {

GatewayControl::GatewayControl(Gateway& gateway, PlayerGateway& player) : m_gateway(gateway), m_player(player) {}

// When open() never succeeded there is no thread to join. Otherwise the join waits at most about
// one poll timeout, since run() checks m_stop after each 200 ms poll.
GatewayControl::~GatewayControl()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

// lstat does not follow links, so a symbolic link at the path counts as something other than a
// pipe and is refused. Any lstat failure leads to an mkfifo attempt with owner-only permissions.
bool GatewayControl::open(const std::string& path, std::string* error)
{
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) {
        if (mkfifo(path.c_str(), 0600) != 0) {
            if (error)
                *error = "cannot make " + path + ": " + strerror(errno);
            return false;
        }
    } else if (!S_ISFIFO(st.st_mode)) {
        if (error)
            *error = path + " is not a named pipe";
        return false;
    }
    // Read and write: the pipe never reads as closed between writers.
    const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    // On success the reader thread owns the descriptor and closes it when it ends.
    if (fd < 0) {
        if (error)
            *error = "cannot open " + path + ": " + strerror(errno);
        return false;
    }
    m_thread = std::thread([this, fd] { run(fd); });
    return true;
}

// Data is collected in pending until a newline arrives, so a command split over several writes or
// reads is still read whole.
void GatewayControl::run(int fd)
{
    std::string pending;
    char buffer[1024];
    while (!m_stop) {
        pollfd p{fd, POLLIN, 0};
        // Timeouts and poll errors both just loop back to check m_stop.
        if (poll(&p, 1, 200) <= 0)
            continue;
        // With a non-blocking descriptor, a read that finds nothing returns -1 and is skipped like
        // an empty read.
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0)
            continue;
        pending.append(buffer, size_t(n));
        // Lines longer than a command can be are dropped.
        if (pending.size() > 64 * 1024)
            pending.clear();
        // Each complete line is cut from the front and the rest, possibly a partial line, stays
        // buffered. The size check runs before this split, so clearing the buffer discards any
        // complete lines it held too.
        size_t end;
        while ((end = pending.find('\n')) != std::string::npos) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            std::string error;
            // Empty lines, for example from "\n\n", are skipped silently.
            if (!line.empty() && !apply(m_gateway, m_player, line, &error))
                m_gateway.server().log("control: %s", error.c_str());
        }
    }
    close(fd);
}

// Static, so tests can apply lines without a pipe. Push verbs send to whoever is logged in when
// the line is applied, and with no one logged in they send nothing yet still succeed.
bool GatewayControl::apply(Gateway& gateway, PlayerGateway& player, const std::string& line, std::string* error)
{
    std::istringstream in(line);
    std::string what;
    in >> what;
    // Every error message ends with the whole line, so the log shows what was rejected.
    auto fail = [error, &line](const char* why) {
        if (error)
            *error = std::string(why) + ": " + line;
        return false;
    };
    // Takes the rest of the line after skipping leading whitespace, or an empty string when
    // nothing is left.
    auto rest = [&in] {
        std::string text;
        std::getline(in >> std::ws, text);
        return text;
    };
    // What to send each client, read from the line first.
    std::function<void(int conn)> send;
    // The kind is required; the text may be empty.
    if (what == "notice") {
        int32_t kind = 0;
        if (!(in >> kind))
            return fail("notice wants a kind and a text");
        // The server's notices are markup; a plain text becomes one text element.
        std::string text = rest();
        // For example, "notice 2 hi & bye" sends "<text>" plus escapeText("hi & bye") plus
        // "</text>". An empty text is wrapped the same way.
        if (text.empty() || text[0] != '<')
            text = "<text>" + CCMediaText::escapeText(text) + "</text>";
        send = [&player, kind, text](int conn) { player.pushNotice(conn, kind, text); };
    } else if (what == "newmail") {
        // A missing or unreadable flag gives 1, and the value is cut to 16 bits when sent, so
        // 65537 becomes 1.
        unsigned flag = 1;
        if (!(in >> flag))
            flag = 1;
        send = [&player, flag](int conn) { player.pushNewMail(conn, uint16_t(flag)); };
    } else if (what == "mail") {
        // Type 0, types above 3 and a missing type are refused before anything is stored.
        unsigned type = 0;
        if (!(in >> type) || type == 0 || type > 3)
            return fail("mail wants a type 1-3 and a text");
        msg::mail_info mail;
        mail.set_type(type);
        mail.set_createtime(uint32_t(time(nullptr)));
        mail.set_fromname("系统");
        mail.set_text(rest());
        // Kept once, whoever is in: a later entry brings it too.
        mail = player.addMail(uint8_t(type), mail);
        // The copy that addMail returns is what each logged-in client receives.
        send = [&player, type, mail](int conn) { player.sendMail(conn, uint8_t(type), mail); };
    } else if (what == "exp") {
        uint32_t exp = 0;
        if (!(in >> exp))
            return fail("exp wants the player's experience");
        // The player state changes even when no one is logged in, and the level it returns goes
        // out with the experience.
        const uint32_t level = player.setExperience(exp);
        send = [&player, exp, level](int conn) { player.pushExpLevel(conn, exp, level); };
    } else if (what == "stage") {
        uint32_t stage = 0, status = 0;
        // Stage 0, a status above 3 or a missing field is refused, and player state is then left
        // unchanged.
        if (!(in >> stage >> status) || stage == 0 || status > 3)
            return fail("stage wants a stage id and a status 0-3");
        const msg::fubenInfo changed = player.setStageStatus(stage, status);
        send = [&player, changed](int conn) { player.pushStage(conn, changed); };
    } else if (what == "leader") {
        uint64_t hero = 0;
        if (!(in >> hero))
            return fail("leader wants a hero id");
        send = [&player, hero](int conn) { player.pushNewLeader(conn, hero); };
    } else if (what == "announcement") {
        send = [&player](int conn) { player.pushAnnouncement(conn); };
    } else if (what == "logindays") {
        send = [&player](int conn) { player.pushLoginDays(conn); };
    } else if (what == "pvpreward") {
        send = [&player](int conn) { player.pushPvpReward(conn); };
    } else if (what == "pvpexchange") {
        send = [&player](int conn) { player.pushPvpExchange(conn); };
    } else if (what == "chat") {
        send = [&player](int conn) { player.pushChat(conn); };
    } else if (what == "longchat") {
        send = [&player](int conn) { player.pushLongChat(conn); };
    } else if (what == "scroll") {
        send = [&player](int conn) { player.pushScrollNotice(conn); };
    } else if (what == "herorecord") {
        send = [&player](int conn) { player.pushHeroRecord(conn); };
    } else if (what == "visit") {
        send = [&player](int conn) { player.pushVisit(conn); };
    } else if (what == "discovery-ready") {
        uint32_t section = 0;
        if (!(in >> section) || section == 0)
            return fail("discovery-ready wants a chapter id");
        send = [&player, section](int conn) { player.pushDiscoveryReady(conn, section); };
    } else if (what == "sunshine") {
        send = [&player](int conn) { player.pushSunshine(conn); };
    } else if (what == "bun-end") {
        send = [&player](int conn) { player.pushBunShopEnd(conn); };
    } else if (what == "award") {
        send = [&player](int conn) { player.pushAwardCanGain(conn); };
    } else if (what == "card-on" || what == "card-off") {
        // Both verbs share one branch, and the verb itself picks the state.
        const bool open = what == "card-on";
        send = [&player, open](int conn) { player.pushCardDrawingSwitch(conn, open); };
    } else if (what == "charge") {
        // A recharge the account service completed: credited once, to the player.
        std::string product;
        // A missing product and a product creditCharge rejects give the same error. Nothing is
        // pushed from here.
        if (!(in >> product) || !player.creditCharge(product))
            return fail("unknown product");
        return true;
    } else if (what == "pvpranks") {
        // The plunder ranking's next answers: that many rows.
        int rows = -1;
        // PlayerGateway decides which counts are accepted, and the error message names 0-50.
        if (!(in >> rows) || !player.setPlunderRankRows(rows))
            return fail("pvpranks wants a row count 0-50");
        return true;
    } else if (what == "camp") {
        // The player's camp in the next answers (0: none yet, so the camp war offers the camps).
        unsigned camp = 3;
        // Values above 2 are rejected and player state is left unchanged.
        if (!(in >> camp) || camp > 2)
            return fail("camp wants 0, 1 or 2");
        player.setCampId(camp);
        return true;
    } else if (what == "events-end") {
        // The list events' next answers: an end that many seconds ahead.
        long long ahead = 0;
        // Any count is passed on, including zero or a negative one.
        if (!(in >> ahead))
            return fail("events-end wants a number of seconds");
        player.setEventEnds(ahead);
        return true;
    } else if (what == "critical-on" || what == "critical-off") {
        // Develops answer a critical result from now on (or no longer).
        player.setDevelopCritical(what == "critical-on");
        return true;
    } else {
        return fail("unknown command");
    }
    // Reached only by push verbs, because every state verb has already returned. The send action
    // runs once per connection in loggedIn()'s snapshot.
    for (int conn : gateway.loggedIn())
        send(conn);
    return true;
}

} // namespace kavtest
