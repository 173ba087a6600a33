/*
 * Runs the login-server phase of the connection: a worker task connects to the configured login
 * servers in order and sends the version and a login, and the main thread parses the server's
 * reply as either gateway details or a refusal. Worker-thread requests (phase change, closing the
 * waiting screen, disconnect, gateway unreachable) are only flags set under m_requestLock;
 * update() on the main thread takes and clears them each frame and acts on them outside the lock.
 * update() also drives the loading screen from the awaited-reply counter and gives up through a
 * frame-counting watchdog. The placeholder password is process-wide and guarded by its own mutex.
 */
#include "FlCmdHandler.h"

#include <arpa/inet.h>

#include <mutex>

#include "CCLog.h"
#include "CCUserDefault.h"
#include "CmdReader.h"
#include "config.h"
#include "gameconfig.h"

using cocos2d::CCLog;

namespace {

// Indexed by the one-byte refusal reason of the login server; the entry order is the reason code,
// so entries must not be reordered or removed.
const char* const kLoginFailedTexts[] = {
    "未知错误",
    "版本错误",
    "UUID登陆方式没有实现",
    "数据库出错",
    "帐号密码错误",
    "修改密码成功",
    "连接错误，请再次尝试",
    "ID被封",
    "网关服务器未开",
    "用户满",
    "账号已经存在",
    "注册账号成功",
    "角色名称重复",
    "用户档案不存在",
    "用户名重复",
    "连接超时",
    "计费失败",
    "图形验证码输入错误",
    "帐号被锁定",
    "帐号待激活",
    "新账号不允许登入旧的游戏区",
    "登录UUID错误",
    "角色已登录战区,不允许创建角色",
    "跨区登陆验证失败",
    "登录矩阵卡密码错误",
    "提示玩家需要输入矩阵卡密码",
    "提示玩家矩阵卡被锁（六个小时后解锁）",
    "与矩阵卡验证服务器失去连接,无法进行矩阵卡验证",
    "旧帐号不允许登陆新区",
    "图形验证连续错误3次,角色被锁定",
    "LOGIN_RETURN_PASSPOD_PASSWORDERROR",
    "LOGIN_RETURN_PASSPOD_DOWN",
    "服务器繁忙",
    "帐号被封停",
    "图形验证连续错误9次，角色被锁定",
};
static_assert(sizeof(kLoginFailedTexts) / sizeof(kLoginFailedTexts[0]) == 35, "35 refusal texts");

// Reasons that get their own handling in on_login_failed; every other reason only shows its table
// text.
enum { REASON_VERSION = 1, REASON_PASSWORD = 4 };

// The placeholder password is read on the worker thread by send_user_login_to_fl and written on
// the main thread by loadSettings, hence the lock.
std::mutex g_passwordLock;
std::string g_placeholderPassword = "908172";

// inet_pton returns 1 only for a numeric dotted address, so a host name or an empty string is
// rejected.
bool isDottedIPv4(const std::string& text)
{
    in_addr addr;
    return inet_pton(AF_INET, text.c_str(), &addr) == 1;
}

} // namespace

FlCmdHandler::FlCmdHandler()
{
    init_enc_key();
}

FlCmdHandler::~FlCmdHandler()
{
    // The socket threads call back into the derived hooks; stop them while
    // the whole object still stands.
    stop_threads();
}

void FlCmdHandler::init_enc_key()
{
    use_connect_key();
}

void FlCmdHandler::set_enc_key()
{
    // The key is copied out under the lock and installed after releasing it, so use_session_key
    // never runs while the request lock is held.
    unsigned char key[8];
    {
        Dod::Mutex_scope_lock lock(m_requestLock);
        std::memcpy(key, m_gateway.sessionKey, sizeof(key));
    }
    use_session_key(key);
}

void FlCmdHandler::takeCmdCounter()
{
    // compare_exchange_weak reloads count when it fails, so the loop retries against the current
    // value and stops once it drops below 1. For example, 2 becomes 1, while 0 stays 0 and never
    // goes negative.
    int count = cmdCounter.load();
    while (count >= 1 && !cmdCounter.compare_exchange_weak(count, count - 1)) {
    }
}

std::vector<FlCmdHandler::Server> FlCmdHandler::loginServers()
{
    std::vector<Server> servers;
    for (const config::dod_t::server_t& s : config::dod().plat_server) {
        // Ports outside 1..65535 are skipped, so the returned list may be shorter than the
        // configuration, or empty.
        const unsigned port = static_cast<unsigned>(s.port);
        if (port == 0 || port > 65535) {
            CCLog("[FlCmdHandler::loginServers]login server %s has no usable port \"%s\", skipped",
                  s.ip.c_str(), s.port.c_str());
            continue;
        }
        servers.push_back(Server{s.ip.getString(), static_cast<unsigned short>(port)});
    }
    return servers;
}

const char* FlCmdHandler::getLoginFailedText(unsigned reason)
{
    const unsigned count = sizeof(kLoginFailedTexts) / sizeof(kLoginFailedTexts[0]);
    // Any reason past the table falls back to entry 0; for example, reason 40 against 35 entries
    // gives the text of reason 0.
    return kLoginFailedTexts[reason < count ? reason : 0];
}

void FlCmdHandler::setPlaceholderPassword(const std::string& password)
{
    std::lock_guard<std::mutex> lock(g_passwordLock);
    g_placeholderPassword = password;
}

std::string FlCmdHandler::getPlaceholderPassword()
{
    std::lock_guard<std::mutex> lock(g_passwordLock);
    return g_placeholderPassword;
}

void FlCmdHandler::loadSettings()
{
    cocos2d::CCUserDefault* settings = cocos2d::CCUserDefault::sharedUserDefault();
    // The current values serve as defaults, so a key that is not set leaves the setting unchanged.
    setConnectKey(settings->getStringForKey("net_connect_key", getConnectKey()));
    setPlaceholderPassword(settings->getStringForKey("net_login_password", getPlaceholderPassword()));
}

bool FlCmdHandler::connect_to_flserver(const std::vector<Server>& servers,
                                       const LoginIdentity& identity, int loginMode)
{
    for (const Server& server : servers) {
        // A failed connect only raises a disconnect request and moves on to the next server. If
        // every server fails, no login is sent, yet the waiting screen is still closed and true is
        // returned.
        if (!connect(server.address.c_str(), server.port)) {
            CCLog("FLserver连接失败.....%s, %d", server.address.c_str(), server.port);
            set_disconnect_request();
            continue;
        }
        {
            // This link replaces the failed attempts: their disconnect
            // request must not close it.
            Dod::Mutex_scope_lock lock(m_requestLock);
            m_disconnectRequested = 0;
            m_requestedState = GameState::STATE_FLSERVER;
            m_stateRequested = 1;
        }
        init_enc_key();
        CCLog("FLserver连接..ip=%s, port=%u, zone=%d", server.address.c_str(), server.port,
              identity.zone);
        send_version_to_fl();
        // Mode 0 logs in by device id with login type 3, mode 1 by account; any other mode sends
        // only the version.
        if (loginMode == 0)
            send_uuid_login_to_fl(identity.deviceId.c_str(), identity.password.c_str(), 3,
                                  identity.zone);
        else if (loginMode == 1)
            send_user_login_to_fl(identity);
        break;
    }
    close_netwait_win();
    return true;
}

bool FlCmdHandler::send_version_to_fl()
{
    Cmd::stFlVersionCmd cmd = Cmd::makeCmd<Cmd::stFlVersionCmd>();
    cmd.version = Cmd::CLIENT_VERSION;
    return Dod::TCPSocket::sendcmd(&cmd, sizeof(cmd));
}

bool FlCmdHandler::send_uuid_login_to_fl(const char* account, const char* password,
                                         unsigned short value, unsigned short zone)
{
    Cmd::stFlUuidLoginCmd cmd = Cmd::makeCmd<Cmd::stFlUuidLoginCmd>();
    Cmd::copyText(cmd.uuid, account);
    Cmd::copyText(cmd.password, password);
    cmd.loginType = value;
    cmd.zone = zone;
    cmd.field163 = 2;
    // The password stays out of the log.
    CCLog("FLserver连接%s", account ? account : "");
    return Dod::TCPSocket::sendcmd(&cmd, sizeof(cmd));
}

bool FlCmdHandler::send_user_login_to_fl(const LoginIdentity& identity)
{
    Cmd::stFlUserLoginCmd cmd = Cmd::makeCmd<Cmd::stFlUserLoginCmd>();
    Cmd::copyText(cmd.account, identity.account.c_str());
    Cmd::copyText(cmd.password, getPlaceholderPassword().c_str());
    cmd.loginType = 3;
    cmd.zone = identity.zone;
    cmd.accid = identity.accid;
    Cmd::copyText(cmd.token, identity.token.c_str());
    // Only whether there is a token: the token itself stays out of the log.
    CCLog("token=%s", identity.token.empty() ? "(none)" : "(set)");
    return Dod::TCPSocket::sendcmd(&cmd, sizeof(cmd));
}

bool FlCmdHandler::cmd_msg_parse(Cmd::NullCmd* cmd, unsigned int length)
{
    // A null or empty reply is rejected before any field is read.
    if (!cmd || length == 0)
        return false;
    if (length < sizeof(cmd->cmdid)) {
        CCLog("[FlCmdHandler::cmd_msg_parse]reply of %u bytes dropped", length);
        return false;
    }
    CCLog("FLserver返回消息 byCmd:%d,byParam:%d", cmd->byCmd(), cmd->byParam());
    // Only the login-user command family is handled here; every other family returns false.
    if (cmd->byCmd() != Cmd::FL_USERCMD)
        return false;
    switch (cmd->byParam()) {
    case Cmd::FL_GATEWAY_INFO_PARA: return on_gateway_info(cmd, length);
    case Cmd::FL_LOGIN_FAILED_PARA: return on_login_failed(cmd, length);
    default: return false;
    }
}

bool FlCmdHandler::on_gateway_info(const Cmd::NullCmd* cmd, unsigned int length)
{
    CmdReader r(cmd, length);
    GatewayInfo info;
    const unsigned char* keyArea = nullptr;
    // Fields are read in wire order: both login ids, the zero-terminated address in a field of
    // pstrIP's size, the port, the key area, then a one-byte offset into that area.
    r.read(info.loginIdA).read(info.loginIdB);
    r.terminatedText(sizeof(Cmd::stFlGatewayInfoCmd::pstrIP), info.address);
    r.read(info.port).bytes(Cmd::stFlGatewayInfoCmd::KEY_AREA, keyArea);
    const uint8_t offset = r.u8();
    if (r.ok() && !isDottedIPv4(info.address))
        r.fail("gateway address \"" + info.address + "\" is not a dotted IPv4 address");
    // The offset is checked against MAX_KEY_OFFSET before the copy below uses it, so the eight key
    // bytes are taken starting inside the area just read.
    if (r.ok() && offset > Cmd::stFlGatewayInfoCmd::MAX_KEY_OFFSET)
        r.fail("key offset " + std::to_string(offset) + " leaves the key area");
    if (!r.logFailure("[FlCmdHandler::cmd_msg_parse]gateway info: "))
        return false;
    std::memcpy(info.sessionKey, keyArea + offset, sizeof(info.sessionKey));
    {
        Dod::Mutex_scope_lock lock(m_requestLock);
        // The gateway is published only after every check has passed, so a malformed reply leaves
        // an earlier gateway in place.
        m_gateway = info;
    }
    // Both are requests, applied by the next update(): first the finished phase, then closing the
    // login-server link.
    set_state(GameState::STATE_FLDONE);
    set_disconnect_request();
    CCLog("FLServer登陆成功, gateway info: ip:%s, port:%d", info.address.c_str(), info.port);
    return true;
}

bool FlCmdHandler::on_login_failed(const Cmd::NullCmd* cmd, unsigned int length)
{
    CmdReader r(cmd, length);
    const unsigned reason = r.u8();
    if (!r.logFailure("[FlCmdHandler::cmd_msg_parse]refusal: "))
        return false;
    const char* text = getLoginFailedText(reason);
    CCLog("FLServer登陆失败.....原因:%d,%s", reason, text);
    set_disconnect_request();
    // A version error offers a download through a message box whose OK runs onMessageBoxClickOK. A
    // password error returns to the login view. Any other reason only shows its text.
    if (reason == REASON_VERSION) {
        ConnectionHooks::loadingHide();
        ConnectionHooks::messageBox("版本错误_是否下载最新版本?", this,
                                    static_cast<cocos2d::SEL_CallFunc>(&FlCmdHandler::onMessageBoxClickOK));
    } else if (reason == REASON_PASSWORD) {
        ConnectionHooks::loadingHide();
        ConnectionHooks::loginView();
    } else {
        ConnectionHooks::text(text);
    }
    return true;
}

void FlCmdHandler::set_state(GameState::State phase)
{
    Dod::Mutex_scope_lock lock(m_requestLock);
    m_requestedState = phase;
    m_stateRequested = 1;
}

void FlCmdHandler::close_netwait_win()
{
    Dod::Mutex_scope_lock lock(m_requestLock);
    m_closeWaitRequested = 1;
}

void FlCmdHandler::set_disconnect_request()
{
    Dod::Mutex_scope_lock lock(m_requestLock);
    m_disconnectRequested = 1;
}

void FlCmdHandler::gateway_unreachable()
{
    Dod::Mutex_scope_lock lock(m_requestLock);
    m_gatewayUnreachable = 1;
}

void FlCmdHandler::set_disconnect_timeout(bool timedOut)
{
    // GameState is the main thread's; the loading screen's redraw runs
    // without the request lock, so nothing it calls can block on it.
    GameState::instance()->setTimeout(timedOut);
}

FlCmdHandler::GatewayInfo FlCmdHandler::getGatewayInfo()
{
    Dod::Mutex_scope_lock lock(m_requestLock);
    return m_gateway;
}

bool FlCmdHandler::isGatewayKnown()
{
    Dod::Mutex_scope_lock lock(m_requestLock);
    // loginIdB stays 0 until a gateway reply has been accepted.
    return m_gateway.loginIdB != 0;
}

void FlCmdHandler::apply_state_request()
{
    Dod::Mutex_scope_lock lock(m_requestLock);
    // The flag is cleared even when nothing was requested, so a request is applied at most once.
    if (m_stateRequested)
        GameState::instance()->setState(m_requestedState);
    m_stateRequested = 0;
}

void FlCmdHandler::update()
{
    GameState* state = GameState::instance();
    apply_state_request();
    bool disconnectRequested = false;
    bool gatewayUnreachable = false;
    {
        // All flags are taken and cleared in one locked step and acted on after release, because
        // the hooks and GameState calls below must not run under the request lock.
        Dod::Mutex_scope_lock lock(m_requestLock);
        m_closeWaitRequested = 0;
        disconnectRequested = m_disconnectRequested != 0;
        m_disconnectRequested = 0;
        gatewayUnreachable = m_gatewayUnreachable != 0;
        m_gatewayUnreachable = 0;
    }

    // This only acts after a successful login-server phase with no live link, which is the case
    // when a gateway task has run out of attempts.
    if (gatewayUnreachable && state->getState() == GameState::STATE_FLDONE && !connected()) {
        // Every attempt of the gateway task failed. With nothing awaited (a link lost in game)
        // no waiting screen runs out: the failed face with its retry is shown here.
        CCLog("[FlCmdHandler::update]gateway unreachable: the retry is offered");
        ConnectionHooks::loadingShow();
        set_disconnect_timeout(true);
    }

    if (state->getState() == GameState::STATE_GAME && getCmdCounter() == 0 &&
        !state->isTimeout() && ConnectionHooks::loadingShown()) {
        ConnectionHooks::loadingHide();
        close_netwait_win();
        set_disconnect_timeout(false);
    }

    if (getCmdCounter() >= 1)
        ConnectionHooks::loadingShow();

    // The watchdog counts frames only while the loading screen is up, no timeout is shown and no
    // payment result is pending; any other frame resets it. At the default limit of 500 the wait
    // ends here.
    if (ConnectionHooks::loadingShown() && !state->isTimeout() && ConnectionHooks::payResult() == 0)
        ++m_watchdogFrames;
    else
        m_watchdogFrames = 0;

    if (m_watchdogFrames >= m_watchdogLimit) {
        ConnectionHooks::reminder(REMINDER_TIMEOUT);
        // In game the state is marked as reconnecting first, so the check below keeps the
        // awaited-reply counter for the reconnect; outside the game the counter is cleared.
        if (state->getState() == GameState::STATE_GAME)
            state->setReconnecting(true);
        if (!state->isReconnecting())
            setCmdCounter(0);
        disconnect();
        CCLog("连接超时 cmdCounter:%d", getCmdCounter());
        if (ConnectionHooks::userStatus() == 1) {
            ConnectionHooks::battleEnd();
            ConnectionHooks::userStatus(0);
        }
        set_disconnect_timeout(true);
    }

    if (disconnectRequested) {
        close_netwait_win();
        disconnect();
        CCLog("flserver disconnect");
    }
}

void FlCmdHandler::onMessageBoxClickOK()
{
    // The link's name is the channel id with a fixed suffix; for example, channel "abc" looks up
    // "abc_ios_appdownload". A missing or empty link only logs.
    const std::string name = gameconfig::getInstance()->getChannelId() + "_ios" + "_appdownload";
    const auto& links = config::dod().url;
    auto it = links.find(config::var(name));
    if (it == links.end() || it->second.link.empty()) {
        CCLog("[FlCmdHandler::onMessageBoxClickOK]no download link \"%s\" configured", name.c_str());
        return;
    }
    ConnectionHooks::url(it->second.link.getString());
}
