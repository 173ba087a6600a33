#ifndef KAV_TESTSERVER_LOGINSERVER_H
#define KAV_TESTSERVER_LOGINSERVER_H

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "TestServer.h"

// A login server on 127.0.0.1: checks the client's version, answers a
// device-id or account login with the gateway to use and its session key,
// or with a refusal. Faults on request, for the client's tests.
namespace kavtest {

class LoginServer {
public:
    // What the next logins get instead of a proper answer.
    enum class Fault {
        NONE,
        DROP,                 // close the connection instead of answering
        STALL,                // stop reading and answering
        SHORT_REPLY,          // the gateway info cut before its key
        BAD_KEY_OFFSET,       // key offset outside the key area
        UNTERMINATED_ADDRESS, // address field without a terminator
        NOT_IPV4,             // a host name instead of a dotted address
    };

    struct Options {
        std::string name = "login";
        std::string connectKey = "kkkkkkkk";
        bool keepReceived = true; // for receiveCommand() of server()
        bool log = true;
        // The gateway a successful login names.
        std::string gatewayAddress = "127.0.0.1";
        uint16_t gatewayPort = 0;
        uint32_t loginIdA = 1001;
        uint32_t loginIdB = 2002;
        std::array<uint8_t, 8> sessionKey{{'s', 'e', 's', 's', 'i', 'o', 'n', '!'}};
        uint8_t keyOffset = 10;
    };

    LoginServer();
    explicit LoginServer(const Options& options);

    bool start(unsigned short port = 0) { return m_server.start(port); }
    void stop() { m_server.stop(); }
    unsigned short port() const { return m_server.port(); }
    TestServer& server() { return m_server; }

    // Not 0: every login is refused with this reason.
    void setRefusal(uint8_t reason) { m_refusal = reason; }
    void setFault(Fault fault) { m_fault = static_cast<int>(fault); }
    void setGateway(const std::string& address, uint16_t port);
    // Logins answered (either way) so far.
    int logins() const { return m_logins; }

private:
    void onLogin(TestServer& server, int conn);

    std::mutex m_lock; // m_options
    Options m_options;
    TestServer m_server;
    std::atomic<uint8_t> m_refusal{0};
    std::atomic<int> m_fault{0};
    std::atomic<int> m_logins{0};
};

} // namespace kavtest

#endif
