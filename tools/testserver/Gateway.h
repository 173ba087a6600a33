#ifndef KAV_TESTSERVER_GATEWAY_H
#define KAV_TESTSERVER_GATEWAY_H

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "TestServer.h"

namespace google {
namespace protobuf {
class Message;
}
} // namespace google

// A gateway on 127.0.0.1: takes the version check (10003) and the login
// (10006), switches the connection to the session key the login server
// handed out, then sends the time command and the user info (10009). It
// answers protobuf requests (10001) from a table of replies and keeps every
// other command for the test (server().receiveCommand()).
namespace kavtest {

class Gateway {
public:
    struct Options {
        std::string name = "gateway";
        std::string connectKey = "kkkkkkkk";
        bool keepReceived = true;
        bool log = true;
        // Must match the login server's.
        std::array<uint8_t, 8> sessionKey{{'s', 'e', 's', 's', 'i', 'o', 'n', '!'}};
        // Not 0: a login naming another login id B is refused.
        uint32_t loginIdB = 0;
        // The client puts the session key in force only once its login has
        // left; a gateway that answered at once could beat it.
        unsigned replyDelayMs = 200;
        // Server time of the time command; 0: the local clock.
        uint32_t serverTime = 0;
    };

    Gateway();
    explicit Gateway(const Options& options);
    ~Gateway();

    bool start(unsigned short port = 0) { return m_server.start(port); }
    void stop();
    unsigned short port() const { return m_server.port(); }
    TestServer& server() { return m_server; }

    // Not 0: every login is refused with this reason (10010), then closed.
    void setRefusal(uint8_t reason) { m_refusal = reason; }
    // The whole 10009 command a login gets (a default player unless set).
    void setUserInfo(std::vector<unsigned char> command);
    // Command 10001 carrying a message of requestType is answered with reply.
    void answerProto(const std::string& requestType, const google::protobuf::Message& reply);
    // Server thread: told of every protobuf request (10001) with its type name, answered or not.
    typedef std::function<void(int conn, const std::string& type, const std::vector<unsigned char>& cmd)> ProtoObserver;
    void setProtoObserver(ProtoObserver observer);
    // Server side: told of each completed login, right after the user info
    // and the time command went out (what a game sends at entry follows).
    typedef std::function<void(int conn)> LoginObserver;
    void setLoginObserver(LoginObserver observer);
    // Server thread: a protobuf request of that type goes to its handler
    // (with the message's bytes) instead of the reply table.
    typedef std::function<void(int conn, const std::string& body)> ProtoHandler;
    void routeProto(const std::string& requestType, ProtoHandler handler);
    // Sends one message in command 10001.
    void sendProto(int conn, const google::protobuf::Message& message);
    // Reads a table of protobuf replies: one per line, "request-type
    // reply-type text-format-body"; '#' starts a comment line.
    bool loadProtoReplies(const std::string& path, std::string* error);

    // The next connection whose login completed (user info sent); -1 after
    // timeoutMs.
    int waitLogin(int timeoutMs);
    int logins() const { return m_logins; }
    std::vector<int> loggedIn();
    // Fault hooks: drop or stall every logged-in connection.
    void dropAll();
    void stallAll(bool stalled);
    void sendTime(int conn);
    // Where the time command reads the server time when the options fix none.
    void setClock(std::function<time_t()> clock);

    static std::vector<unsigned char> defaultUserInfo();

    // The battle's fight-data checks (10185, no reply): each is checked
    // against its length field and logged decoded; the last good one is kept.
    int fightDataChecks() const { return m_fightChecks; }
    int badFightDataChecks() const { return m_badFightChecks; }
    std::string lastFightData();
    // The decoded text of a 10185 command, or false with the reason.
    static bool decodeFightData(const std::vector<unsigned char>& cmd, std::string& text);
    // The automatic placement's cost (10152, no reply), logged decoded beside them.
    int placementCosts() const { return m_placementCosts; }
    // Server thread: told of each well-formed placement cost after it is logged (the player's
    // side takes the diamonds).
    typedef std::function<void(int conn, uint8_t kind, uint16_t amount)> PlacementCostObserver;
    void setPlacementCostObserver(PlacementCostObserver observer);
    std::string lastPlacementCost();
    static bool decodePlacementCost(const std::vector<unsigned char>& cmd, std::string& text);

private:
    struct Later;

    void onLogin(TestServer& server, int conn, const std::vector<unsigned char>& cmd);
    void onProto(TestServer& server, int conn, const std::vector<unsigned char>& cmd);
    void onFightData(TestServer& server, int conn, const std::vector<unsigned char>& cmd);
    void onPlacementCost(TestServer& server, int conn, const std::vector<unsigned char>& cmd);

    Options m_options;
    TestServer m_server;
    std::unique_ptr<Later> m_later;
    std::atomic<uint8_t> m_refusal{0};
    std::atomic<int> m_logins{0};
    std::atomic<int> m_fightChecks{0};
    std::atomic<int> m_badFightChecks{0};
    std::atomic<int> m_placementCosts{0};

    std::mutex m_lock; // everything below
    std::condition_variable m_cond;
    std::vector<unsigned char> m_userInfo;
    std::map<std::string, std::pair<std::string, std::string>> m_protoReplies; // type -> reply
    ProtoObserver m_protoObserver;
    LoginObserver m_loginObserver;
    PlacementCostObserver m_placementCostObserver;
    std::map<std::string, ProtoHandler> m_protoHandlers;
    std::deque<int> m_newLogins;
    std::set<int> m_loggedIn;
    std::string m_lastFightData;
    std::string m_lastPlacementCost;
    std::function<time_t()> m_clock;
};

} // namespace kavtest

#endif
