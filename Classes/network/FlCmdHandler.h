#ifndef NETWORK_FLCMDHANDLER_H
#define NETWORK_FLCMDHANDLER_H

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ClientSocket.h"
#include "ConnectionHooks.h"
#include "GameState.h"
#include "LoginCmd.h"
#include "Mutex.h"
#include "CCObject.h"

// The login-server half of the connection: the connect task, the three
// login-server requests and their replies, the cipher keys of both phases,
// and the per-frame update that applies the worker thread's requests and
// gives up on a wait after 500 frames.
class FlCmdHandler : public ClientSocket, public cocos2d::CCObject {
public:
    enum : int { WATCHDOG_FRAMES = 500 };
    enum { REMINDER_TIMEOUT = 42 };

    // A login server of the configuration, in file order.
    struct Server {
        std::string address;
        unsigned short port;
    };

    FlCmdHandler();
    ~FlCmdHandler() override;

    // Connect key in force, both masks 0xFFFFFFFF.
    void init_enc_key();
    // The login server's session key in force, both masks its third byte.
    void set_enc_key();

    // Worker task "connect_to_flserver": tries each server once, in order;
    // on the first connect sends the version and the login of the mode.
    // Always true (never repeated).
    bool connect_to_flserver(const std::vector<Server>& servers, const LoginIdentity& identity,
                             int loginMode);
    bool send_uuid_login_to_fl(const char* account, const char* password, unsigned short value,
                               unsigned short zone);
    bool send_user_login_to_fl(const LoginIdentity& identity);
    bool send_version_to_fl();

    // Main thread: the login server's replies (phase 1).
    bool cmd_msg_parse(Cmd::NullCmd* cmd, unsigned int length) override;

    // Main thread, every frame after the received commands.
    void update();
    // Main thread: puts a phase the worker thread asked for in force. Run
    // before a frame's received commands too, so that a reply arriving in
    // the frame of its request is read in the phase the request set.
    void apply_state_request();
    using cocos2d::CCObject::update;

    // Worker thread: requests, applied by the next update().
    void set_state(GameState::State phase);
    void close_netwait_win();
    void set_disconnect_request();
    // A gateway task ended without a link: the next update() offers the retry.
    void gateway_unreachable();
    // Main thread.
    void set_disconnect_timeout(bool timedOut);

    // OK of the version-error box: opens the channel's download link.
    void onMessageBoxClickOK();

    // Awaited replies. Never below 0.
    int getCmdCounter() const { return cmdCounter.load(); }
    void setCmdCounter(int count) { cmdCounter.store(count < 0 ? 0 : count); }
    void addCmdCounter() { ++cmdCounter; }
    // Takes 1 off when it is at least 1.
    void takeCmdCounter();

    int getWatchdogFrames() const { return m_watchdogFrames; }
    // Frames a wait may last before the watchdog gives up (WATCHDOG_FRAMES). Tests that pump the
    // connection against servers on a loaded machine allow as long as their own bound.
    void setWatchdogLimit(int frames) { m_watchdogLimit = frames < 1 ? 1 : frames; }

    // The gateway named by the last success reply.
    struct GatewayInfo {
        uint32_t loginIdA = 0;
        uint32_t loginIdB = 0;   // not 0: a gateway is known
        std::string address;
        unsigned short port = 0;
        unsigned char sessionKey[8] = {0};
    };
    GatewayInfo getGatewayInfo();
    bool isGatewayKnown();

    // The login servers of the configuration.
    static std::vector<Server> loginServers();
    // The refusal text of a reason; a reason past the table gives the
    // text of reason 0.
    static const char* getLoginFailedText(unsigned reason);
    // The password field of the account login and of the device-id gateway
    // login: a setting, "908172" unless changed.
    static void setPlaceholderPassword(const std::string& password);
    static std::string getPlaceholderPassword();
    // Reads the connect key and the placeholder password from the user
    // settings ("net_connect_key", "net_login_password"), keeping the
    // defaults when they are not set.
    static void loadSettings();

protected:
    // Requests sent and not yet answered; changed by the main and the
    // worker thread.
    std::atomic<int> cmdCounter{0};

private:
    bool on_gateway_info(const Cmd::NullCmd* cmd, unsigned int length);
    bool on_login_failed(const Cmd::NullCmd* cmd, unsigned int length);

    int m_watchdogFrames = 0;
    int m_watchdogLimit = WATCHDOG_FRAMES;
    Dod::Mutex m_requestLock;
    GameState::State m_requestedState = GameState::STATE_NONE;
    uint8_t m_stateRequested = 0;
    uint8_t m_closeWaitRequested = 0;
    uint8_t m_disconnectRequested = 0;
    uint8_t m_gatewayUnreachable = 0;
    GatewayInfo m_gateway; // under m_requestLock: written on the main thread, read by the worker
};

#endif
