/*
 * Runs a TestServer that checks the client's version command and answers both login commands
 * through onLogin. The reply is a refusal when one is set. Otherwise it is gateway info carrying
 * the address, port, login ids and session key, altered by the fault set. Refusal, fault and the
 * login count are atomics and the options sit behind m_lock, so a test thread can change them
 * while connections are served.
 */
#include "LoginServer.h"

#include <cstring>
#include <vector>

#include "LoginCmd.h"
#include "ServerOptions.h"

namespace kavtest {

LoginServer::LoginServer() : LoginServer(Options())
{
}

LoginServer::LoginServer(const Options& options)
    : m_options(options), m_server(serverOptions(options))
{
    // An accepted version gets no answer; only a mismatched or short one is answered, with a
    // refusal.
    m_server.route(Cmd::FL_USERCMD, Cmd::FL_VERSION_PARA,
                   [](TestServer& server, int conn, const std::vector<unsigned char>& cmd) {
                       Cmd::stFlVersionCmd version;
                       std::memset(&version, 0, sizeof(version));
                       // At most the struct's size is copied; a shorter command leaves the rest
                       // zeroed and then fails the size check below.
                       std::memcpy(&version, cmd.data(), std::min(cmd.size(), sizeof(version)));
                       // A command may arrive with the cipher's padding behind it.
                       if (cmd.size() >= sizeof(version) && version.version == Cmd::CLIENT_VERSION)
                           return;
                       Cmd::stFlLoginFailedCmd refusal = Cmd::makeCmd<Cmd::stFlLoginFailedCmd>();
                       refusal.reason = 1; // version error
                       server.sendCommand(conn, &refusal, sizeof(refusal));
                   });
    // Both login kinds get the same answer; their bodies are not read.
    auto login = [this](TestServer& server, int conn, const std::vector<unsigned char>&) {
        onLogin(server, conn);
    };
    m_server.route(Cmd::FL_USERCMD, Cmd::FL_UUID_LOGIN_PARA, login);
    m_server.route(Cmd::FL_USERCMD, Cmd::FL_USER_LOGIN_PARA, login);
}

void LoginServer::setGateway(const std::string& address, uint16_t port)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_options.gatewayAddress = address;
    m_options.gatewayPort = port;
}

void LoginServer::onLogin(TestServer& server, int conn)
{
    // Counted before the refusal check, so refused, dropped and stalled logins count too.
    ++m_logins;
    if (const uint8_t reason = m_refusal.load()) {
        Cmd::stFlLoginFailedCmd refusal = Cmd::makeCmd<Cmd::stFlLoginFailedCmd>();
        refusal.reason = reason;
        server.sendCommand(conn, &refusal, sizeof(refusal));
        return;
    }

    Options o;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Copied under the lock so a concurrent setGateway cannot change the address or port while
        // the reply is built.
        o = m_options;
    }
    Cmd::stFlGatewayInfoCmd info = Cmd::makeCmd<Cmd::stFlGatewayInfoCmd>();
    info.loginIdA = o.loginIdA;
    info.loginIdB = o.loginIdB;
    Cmd::copyText(info.pstrIP, o.gatewayAddress.c_str());
    info.wdPort = o.gatewayPort;
    // Noise around the key, so a wrong offset takes a wrong key.
    for (size_t i = 0; i < sizeof(info.keyArea); ++i)
        info.keyArea[i] = static_cast<unsigned char>(0xA0 + i);
    // Offsets above MAX_KEY_OFFSET fall back to 0; with the default 10, the 8 key bytes land in
    // keyArea[10] to keyArea[17].
    const uint8_t offset = o.keyOffset <= Cmd::stFlGatewayInfoCmd::MAX_KEY_OFFSET ? o.keyOffset : 0;
    std::memcpy(info.keyArea + offset, o.sessionKey.data(), o.sessionKey.size());
    info.keyOffset = offset;
    size_t length = sizeof(info);

    // The fault bends the finished reply: DROP and STALL send nothing, the others send it altered.
    switch (static_cast<Fault>(m_fault.load())) {
    case Fault::NONE: break;
    case Fault::DROP: server.closeConnection(conn); return;
    case Fault::STALL: server.stall(conn, true); return;
    case Fault::SHORT_REPLY: length = 60; break;
    case Fault::BAD_KEY_OFFSET: info.keyOffset = 200; break;
    case Fault::UNTERMINATED_ADDRESS: std::memset(info.pstrIP, '7', sizeof(info.pstrIP)); break;
    case Fault::NOT_IPV4: Cmd::copyText(info.pstrIP, "gateway.local"); break;
    }
    server.sendCommand(conn, &info, length);
}

} // namespace kavtest
