/*
 * Runs the game connection. Construction registers the command handlers, gives GameTime its send
 * path and its way to release a pending reply, and gives UpdateNode a per-frame pump. Received
 * commands go to the login-server parser during that phase; otherwise time commands are handled
 * first, then the id dispatcher, with 10001 handed on to the message dispatcher by type name.
 * Requests made while the link is down are kept in an offline queue, and each queues a reconnect
 * task: to the gateway once it is known, else to the login server. send_cache_cmd replays them
 * after login. The disconnect callbacks move GameState and queue the next login step. A counter of
 * awaited replies, raised per request and lowered per received command, decides when the loading
 * screen shows.
 */
#include "CmdHandler.h"

#include <chrono>
#include <thread>
#include <vector>

#include "CCLog.h"
#include "CmdDesc.h"
#include "CmdReader.h"
#include "CommandTime.h"
#include "GameTime.h"
#include "PlayerCmd.h"
#include "SubCmdHandler.h"
#include "UpdateNode.h"
#include "WorkerThread.h"
#include "config.h"

using cocos2d::CCLog;

namespace {

// Names under which the connection jobs are handed to runTask.
const char* const kFlTask = "connect_to_flserver";
const char* const kGatewayTask = "connect_to_gateway";

// A function-local static is built on first use, so setReplyRegistrar can fill it before any
// handler exists, whatever the order of static initialisation.
CmdHandler::Registrar& replyRegistrar()
{
    static CmdHandler::Registrar registrar;
    return registrar;
}

} // namespace

void CmdHandler::setReplyRegistrar(Registrar registrar)
{
    replyRegistrar() = std::move(registrar);
}

CmdHandler::CmdHandler()
{
    // The singleton base has registered this object; the handler classes'
    // init() below find it through CmdHandler::instance().
    CmdHandlerMgr::instance()->initAll();

    // Only these three ids are handled here; initAll above registers the rest through the handler
    // classes.
    m_cmdDispatcher.func_reg(this, &CmdHandler::on_stProtoMessage);
    m_cmdDispatcher.func_reg(this, &CmdHandler::on_stServerReturnLoginFailedCmd);
    m_cmdDispatcher.func_reg(this, &CmdHandler::on_stProtoMessage_Lua);
    // Empty unless setReplyRegistrar was called earlier; it adds reply handlers to this object.
    if (replyRegistrar())
        replyRegistrar()(*this);

    // GameTime answers timer commands through sendcmd and releases an awaited reply through
    // takeCmdCounter, so both depend on this object staying alive.
    GameTime::instance()->setReplySink(
        [this](const void* cmd, int length) { return sendcmd(cmd, length); },
        [this]() { takeCmdCounter(); });
    UpdateNode::setPump([this]() { pump(); });
}

CmdHandler::~CmdHandler()
{
    // Nothing may call into this object once its parts start going.
    stop_threads();
    // Only one connection exists at a time; destroyInstance() clears the
    // singleton pointer before it deletes, so the pointer cannot tell.
    UpdateNode::setPump(nullptr);
    // Cleared so GameTime cannot call into an object that is going away.
    GameTime::instance()->setReplySink(nullptr, nullptr);
}

time_t CmdHandler::now() const
{
    // m_clock replaces the wall clock when set, which lets the loss pauses be driven by another
    // time source.
    return m_clock ? m_clock() : time(nullptr);
}

void CmdHandler::runTask(const std::string& name, const Task& task)
{
    // m_runTask replaces the worker thread when set; the task then runs wherever that hook runs
    // it.
    if (m_runTask)
        m_runTask(name, task);
    else
        Dod::WorkerThread::instance()->exec(name, task);
}

int CmdHandler::reconnDisconnInterval()
{
    return static_cast<int>(config::dod().reconn.disconn_interval);
}

int CmdHandler::reconnInterval()
{
    return static_cast<int>(config::dod().reconn.interval);
}

int CmdHandler::reconnMaxCount()
{
    return static_cast<int>(config::dod().reconn.maxcount);
}

void CmdHandler::pump()
{
    // A pending state change is applied before the received commands are handed on and a loss is
    // reported; the update comes last.
    apply_state_request();
    socket_proc();
    update();
}

// ---------------------------------------------------------------- receiving

bool CmdHandler::cmd_msg_parse(Cmd::NullCmd* cmd, unsigned int length)
{
    if (!cmd || length == 0)
        return false;
    // In the login-server phase the base parser takes everything, and the reply counter is not
    // touched.
    if (GameState::instance()->getState() == GameState::STATE_FLSERVER)
        return FlCmdHandler::cmd_msg_parse(cmd, length);
    // Every game-phase command releases one awaited reply, even one dropped as too short, and time
    // commands too.
    takeCmdCounter();
    if (length < sizeof(Cmd::NullCmd)) {
        CCLog("[CmdHandler::cmd_msg_parse]command of %u bytes dropped", length);
        return false;
    }

    if (cmd->byCmd() == Cmd::TIME_USERCMD) {
        if (cmd->byParam() == Cmd::GAMETIME_SECOND_USERCMD_PARA) {
            // The per-second time command is only logged and consumed.
            CCLog("收到时间消息 %d", cmd->byParam());
            return true;
        }
        // Other time parameters fall through to the id dispatcher.
        if (cmd->byParam() == Cmd::GAMETIME_TIMER_USERCMD_PARA)
            return GameTime::instance()->handleTimeCmd(cmd, length);
    }

    const std::string name = Cmd::getCmdInfo(cmd, length);
    bool handled;
    {
        CommandTime timer(50, name.c_str(), cmd->byCmd(), cmd->byParam(),
                          static_cast<int16_t>(cmd->cmdid));
        // The result says whether any registered handler took the command. It decides only which
        // of the two logs below is written.
        handled = m_cmdDispatcher.dispatch(cmd, length, nullptr);
    }
    if (handled) {
        CCLog("end msgParese: : server message: %u,%s cmd:%d,para:%d", cmd->cmdid, name.c_str(),
              cmd->byCmd(), cmd->byParam());
        return true;
    }
    CCLog("can not find msgParese: : server message: %u,%s cmd:%d,para:%d", cmd->cmdid,
          name.c_str(), cmd->byCmd(), cmd->byParam());
    return false;
}

bool CmdHandler::on_stProtoMessage(const Cmd::stProtoMessage* cmd, unsigned int length)
{
    std::string typeName;
    const unsigned char* data = nullptr;
    unsigned int size = 0;
    if (!Cmd::getProtoMessage(cmd, length, typeName, &data, &size)) {
        CCLog("[CmdHandler::on_stProtoMessage]command 10001 of %u bytes: its name or byte count "
              "leaves the command, dropped",
              length);
        return false;
    }
    // The payload, without the head, goes to whatever handler is registered for the type name.
    return m_msgDispatcher.dispatch(typeName, data, size, nullptr);
}

bool CmdHandler::on_stProtoMessage_Lua(const Cmd::stProtoMessage_Lua* /*cmd*/, unsigned int /*length*/)
{
    // Accepted and ignored, so it counts as handled and is not logged as unknown.
    return true;
}

bool CmdHandler::on_stServerReturnLoginFailedCmd(const Cmd::stServerReturnLoginFailedCmd* cmd,
                                                 unsigned int length)
{
    CmdReader r(cmd, length);
    // The reason is used only after logFailure confirms the read stayed inside the command.
    const unsigned reason = r.u8();
    if (!r.logFailure("[CmdHandler::on_stServerReturnLoginFailedCmd]"))
        return false;
    CCLog("网关登陆失败 %d", reason);
    ConnectionHooks::text(getLoginFailedText(reason));
    return true;
}

// ------------------------------------------------------------------ sending

bool CmdHandler::sendcmd(const void* cmd, int length)
{
    // Null, shorter than a header, or over the transport's maximum: refused before anything is
    // counted.
    if (!cmd || length < static_cast<int>(sizeof(Cmd::NullCmd)) ||
        length > static_cast<int>(Dod::MAX_CMD_SIZE)) {
        CCLog("[CmdHandler::sendcmd]request of %d bytes refused", length);
        return false;
    }
    addCmdCounter();
    // Shows the loading screen while replies are awaited, except when the user status is 1.
    if (getCmdCounter() >= 1 && ConnectionHooks::userStatus() != 1)
        ConnectionHooks::loadingShow();

    if (connected()) {
        // Connected but not yet in game: refused, and not kept either. The login steps send
        // through the transport directly.
        if (GameState::instance()->getState() != GameState::STATE_GAME)
            return false;
        // Stamped on a copy: the caller's command stays as it was.
        std::vector<unsigned char> stamped(static_cast<const unsigned char*>(cmd),
                                           static_cast<const unsigned char*>(cmd) + length);
        const uint32_t stamp = GameTime::instance()->getTimestamp();
        // The timestamp overwrites bytes 2 to 5 of the copy, the four bytes right after the id.
        std::memcpy(stamped.data() + 2, &stamp, sizeof(stamp));
        if (Dod::TCPSocket::sendcmd(stamped.data(), length))
            return true;
        // A failed send on a live link is not kept.
        if (connected())
            return false;
        // The link went between the check and the send: kept like any request
        // made while down, or it would be lost without a word.
    }

    uint16_t id;
    std::memcpy(&id, cmd, sizeof(id));
    // stCommOperationFail (10108) is never kept offline.
    if (id != Cmd::stCommOperationFail::cmd_id) {
        if (!m_offline.push(cmd, static_cast<size_t>(length))) {
            CCLog("[CmdHandler::sendcmd]no memory to keep request %u while offline: it is lost", id);
            // Never sent, never answered: not awaited either.
            takeCmdCounter();
        } else if (m_offline.overflowSize() == 1) {
            CCLog("[CmdHandler::sendcmd]%d requests kept while offline: request %u and the later ones wait "
                  "for a second replay",
                  int(OfflineCmdQueue::kRing), id);
        }
    }
    // Each request kept offline also queues a reconnect. The result is false because nothing was
    // sent.
    if (isGatewayKnown()) {
        queueGatewayConnect();
    } else {
        // An unknown gateway sends the login back to the beginning: a reset state, then the login
        // server.
        GameState::instance()->setState(GameState::STATE_NONE);
        queueFlServerConnect();
    }
    return false;
}

bool CmdHandler::send_protomsg(const google::protobuf::Message& message)
{
    const size_t size = message.ByteSizeLong();
    const std::string typeName = message.GetTypeName();
    // The cap keeps the head and the payload inside one command.
    if (size > MAX_PROTO_SIZE) {
        CCLog("[CmdHandler::send_protomsg]%s of %zu bytes does not fit one command, not sent",
              typeName.c_str(), size);
        return false;
    }
    // Zero-filled, so the name field is terminated and the unused bytes go out as zero.
    std::vector<unsigned char> buffer(sizeof(Cmd::stProtoMessage) + size, 0);
    Cmd::stProtoMessage* cmd = reinterpret_cast<Cmd::stProtoMessage*>(buffer.data());
    cmd->cmdid = Cmd::stProtoMessage::cmd_id;
    // An empty message has nothing to serialize; it goes out with a size of 0.
    if (size && !message.SerializeToArray(buffer.data() + sizeof(Cmd::stProtoMessage),
                                          static_cast<int>(size))) {
        CCLog("[CmdHandler::send_protomsg]%s does not serialize, not sent", typeName.c_str());
        return false;
    }
    // At most 32 characters, so a terminator always follows.
    std::memcpy(cmd->name, typeName.data(), std::min(typeName.size(), sizeof(cmd->name) - 1));
    cmd->size = static_cast<uint32_t>(size);
    // Goes through sendcmd, so it is stamped, counted and kept offline like any other request.
    return sendcmd(buffer.data(), static_cast<int>(buffer.size()));
}

void CmdHandler::send_cache_cmd()
{
    // Every copy leaves the count of awaited replies; sendcmd counts again
    // the ones it sends or keeps.
    for (size_t i = m_offlineUnawaited; i < m_offline.size(); ++i)
        takeCmdCounter();
    // The ring is taken before the rest; both leave the queue empty.
    const std::vector<OfflineCmdQueue::Command> ring = m_offline.takeRing();
    const std::vector<OfflineCmdQueue::Command> later = m_offline.takeAll();
    m_offlineUnawaited = 0;
    if (!ring.empty())
        CCLog("[CmdHandler::send_cache_cmd]sending %zu requests kept while offline", ring.size());
    for (const OfflineCmdQueue::Command& cmd : ring)
        sendcmd(cmd.data(), static_cast<int>(cmd.size()));
    // Behind anything a send kept again, in their order.
    for (const OfflineCmdQueue::Command& cmd : later) {
        // These were not sent, so sendcmd never counted them again; m_offlineUnawaited records how
        // many must not be released on the next replay or drop.
        if (m_offline.push(cmd.data(), cmd.size()))
            ++m_offlineUnawaited;
        else
            CCLog("[CmdHandler::send_cache_cmd]no memory to keep a request: it is lost");
    }
    if (!later.empty())
        CCLog("[CmdHandler::send_cache_cmd]%zu requests stay queued for the next replay", later.size());
}

void CmdHandler::drop_cache_cmd()
{
    // Released with the same rule as send_cache_cmd, so kept requests that were never counted are
    // not released.
    for (size_t i = m_offlineUnawaited; i < m_offline.size(); ++i)
        takeCmdCounter();
    const size_t count = m_offline.size();
    m_offline.clear();
    m_offlineUnawaited = 0;
    if (count)
        CCLog("[CmdHandler::drop_cache_cmd]%zu requests kept while offline dropped", count);
}

// ------------------------------------------------------------------- logins

void CmdHandler::queueFlServerConnect()
{
    // The servers, identity and mode are copied on the calling thread, so the task does not read
    // them later from another thread.
    const std::vector<Server> servers = loginServers();
    const LoginIdentity identity = ConnectionHooks::identity();
    const int mode = m_loginMode;
    runTask(kFlTask, [this, servers, identity, mode]() {
        return connect_to_flserver(servers, identity, mode);
    });
}

void CmdHandler::queueGatewayConnect()
{
    const LoginIdentity identity = ConnectionHooks::identity();
    const int mode = m_loginMode;
    // The clock offset is captured at queue time and used for the login timestamps.
    const int32_t offset = GameTime::instance()->getOffset();
    runTask(kGatewayTask, [this, identity, mode, offset]() {
        return login_gateway(identity.deviceId, identity, mode, offset);
    });
}

bool CmdHandler::login_gateway(const std::string& name, const LoginIdentity& identity,
                               int loginMode, int32_t clockOffset)
{
    const long long pause = reconnDisconnInterval();
    // Refused within the pause after the last loss. With a pause of 5 and a loss at 100, a run at
    // 105 is refused and one at 106 goes on.
    if (static_cast<long long>(now()) - static_cast<long long>(m_lastLossTime.load()) <= pause)
        return false;

    const GatewayInfo gateway = getGatewayInfo();
    const int attempts = reconnMaxCount();
    const int interval = reconnInterval();
    bool linked = false;
    // At most reconnMaxCount connects, with a sleep after each failure. A count of zero or less
    // skips straight to gateway_unreachable.
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (!connect(gateway.address.c_str(), gateway.port)) {
            CCLog("连接网关失败,等待%d秒后重新连接.....", interval);
            if (interval > 0) {
                // m_sleep replaces the thread sleep when set.
                if (m_sleep)
                    m_sleep(static_cast<unsigned>(interval));
                else
                    std::this_thread::sleep_for(std::chrono::seconds(interval));
            }
            continue;
        }
        // Gateway state before any login traffic, so disconnect callbacks during the login take
        // the gateway branch.
        set_state(GameState::STATE_GATEWAY);
        CCLog("网关连接..... ip:%s,port:%d", gateway.address.c_str(), gateway.port);
        // The version and login commands below are enciphered under this key.
        init_enc_key();
        // Server-side time: a clock of 1000 with an offset of 30 stamps 970.
        const uint32_t stamp = static_cast<uint32_t>(static_cast<long long>(now()) - clockOffset);

        Cmd::stUserVerifyVerCmd version = Cmd::makeCmd<Cmd::stUserVerifyVerCmd>();
        version.timestamp = stamp;
        version.version = Cmd::CLIENT_VERSION;
        Dod::TCPSocket::sendcmd(&version, sizeof(version));
        takeCmdCounter();

        Cmd::stIphoneLoginUserCmd login = Cmd::makeCmd<Cmd::stIphoneLoginUserCmd>();
        login.timestamp = stamp;
        login.loginIdB = gateway.loginIdB;
        // An account login sends the stored user name and password; otherwise the device name goes
        // with the placeholder password.
        if (loginMode == LOGIN_ACCOUNT) {
            login.loginIdA = gateway.loginIdA;
            login.accountLogin = 1;
            Cmd::copyText(login.name, identity.userName.c_str());
            Cmd::copyText(login.password, identity.password.c_str());
        } else {
            Cmd::copyText(login.name, name.c_str());
            Cmd::copyText(login.password, getPlaceholderPassword().c_str());
        }
        // The session key takes over once the login command is enciphered under the connect
        // key, before it leaves, in the send thread: a gateway's answer, however quick, is
        // never read under the old key.
        sendcmdThenRekey(&login, sizeof(login), [this](CEncrypt&) { set_enc_key(); });
        takeCmdCounter();
        linked = true;
        break;
    }
    // Reached only when every attempt failed to connect.
    if (!linked)
        gateway_unreachable();
    // The wait window is closed whether or not the link came up. True is returned for any run past
    // the pause check.
    close_netwait_win();
    return true;
}

void CmdHandler::thirdPlatConnect()
{
    // Puts the last loss just beyond the pause, so the next gateway login is not refused: at 200
    // with a pause of 5 it becomes 194, and 200 - 194 = 6 > 5.
    m_lastLossTime.store(now() - reconnDisconnInterval() - 1);
    ConnectionHooks::loadingShow();
    GameState::instance()->setState(GameState::STATE_NONE);
    queueFlServerConnect();
}

bool CmdHandler::on_local_disconnect()
{
    GameState* state = GameState::instance();
    // Each state decides what a locally closed link leads to; other states are left as they are.
    switch (state->getState()) {
    case GameState::STATE_FLSERVER:
        CCLog("FL验证失败，收到FL返回的失败消息，本地主动断开");
        state->setState(GameState::STATE_NONE);
        break;
    case GameState::STATE_FLDONE:
        CCLog("FL验证成功，已经获取到网关信息，现在连接网关");
        // The login server's work is done, so closing it leads on to the gateway.
        queueGatewayConnect();
        break;
    case GameState::STATE_GATEWAY:
        CCLog("连接网关，登陆验证时,本地断开连接");
        state->setState(GameState::STATE_FLDONE);
        // Recorded so the next gateway login waits out the pause.
        m_lastLossTime.store(now());
        break;
    case GameState::STATE_GAME:
        CCLog("游戏状态下,本地断开连接");
        state->setState(GameState::STATE_FLDONE);
        m_lastLossTime.store(now());
        break;
    default:
        break;
    }
    return true;
}

bool CmdHandler::on_remote_disconnect()
{
    GameState* state = GameState::instance();
    // A remote close: each state decides how far back the login goes.
    switch (state->getState()) {
    case GameState::STATE_FLSERVER:
        CCLog("连接FL时登陆失败被断开");
        state->setState(GameState::STATE_NONE);
        break;
    case GameState::STATE_FLDONE:
        CCLog("FL验证成功，已经获取到网关信息，现在连接网关");
        ConnectionHooks::loadingShow();
        queueGatewayConnect();
        break;
    case GameState::STATE_GATEWAY:
        CCLog("连接网关时，登陆验证失败，被远程断开");
        state->setState(GameState::STATE_NONE);
        // A gateway that refuses the login sends everything back to the login server.
        queueFlServerConnect();
        break;
    case GameState::STATE_GAME:
        CCLog("游戏状态下,被网关远程断开,正在重连网关");
        state->setState(GameState::STATE_FLDONE);
        // Marked as a reconnect and recorded as a loss before the gateway connect is queued.
        state->setReconnecting(true);
        m_lastLossTime.store(now());
        queueGatewayConnect();
        break;
    default:
        break;
    }
    return true;
}
