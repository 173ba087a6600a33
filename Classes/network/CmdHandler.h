#ifndef NETWORK_CMDHANDLER_H
#define NETWORK_CMDHANDLER_H

#include <atomic>
#include <ctime>
#include <functional>
#include <string>

#include <google/protobuf/message.h>

#include "Dispatcher.h"
#include "FlCmdHandler.h"
#include "HeroCmd.h"
#include "MailCmd.h"
#include "NoticeCmd.h"
#include "OfflineCmdQueue.h"
#include "PlayerCmd.h"
#include "ShopCmd.h"
#include "Singleton.h"

// The connection singleton every part of the game talks to the server
// through: sending (stamped, counted, kept offline while the link is down),
// the gateway login, the reactions to a lost link (the whole reconnection
// logic), and the dispatch of every received command to its handler.
//
// Start-up: enrol the handler classes in CmdHandlerMgr and install the
// reply registrar first, then create the singleton (CmdHandler::instance()).
class CmdHandler : public FlCmdHandler, public Dod::Singleton<CmdHandler> {
public:
    typedef std::function<bool()> Task;
    typedef std::function<void(const std::string& name, const Task& task)> TaskRunner;
    typedef std::function<void(CmdHandler&)> Registrar;

    enum : int { LOGIN_DEVICE = 0, LOGIN_ACCOUNT = 1 };
    enum : int { MAX_PROTO_SIZE = 65531 - 43 };

    CmdHandler();
    ~CmdHandler() override;

    // Installed by the library above the screens before the singleton is
    // created: registers CmdHandler's own reply handlers that refresh
    // screens, after 10001, 10010 and 10002.
    static void setReplyRegistrar(Registrar registrar);

    Dod::Dispatcher<>& cmd_dispatcher() { return m_cmdDispatcher; }
    Dod::ProtoDispatcher<>& msg_dispatcher() { return m_msgDispatcher; }

    // --- Receiving (main thread) ---
    bool cmd_msg_parse(Cmd::NullCmd* cmd, unsigned int length) override;
    bool on_stProtoMessage(const Cmd::stProtoMessage* cmd, unsigned int length);
    bool on_stProtoMessage_Lua(const Cmd::stProtoMessage_Lua* cmd, unsigned int length);
    bool on_stServerReturnLoginFailedCmd(const Cmd::stServerReturnLoginFailedCmd* cmd,
                                         unsigned int length);

    // --- Own replies that write the player state and refresh screens ---
    // Defined with the handler classes (Classes/cmdhandler) and registered
    // by the reply registrar; each reads its command within its length.
    // Heroes, runes and the line-up:
    bool on_stReturnAllMemberUserCmd(const Cmd::stReturnAllMemberUserCmd* cmd, unsigned int length);
    bool on_stReturnSettingResultUserCmd(const Cmd::stReturnSettingResultUserCmd* cmd, unsigned int length);
    bool on_stSettingMemberCardUserCmd(const Cmd::stSettingMemberCardUserCmd* cmd, unsigned int length);
    bool on_stRetHeroTakeItem(const Cmd::stRetHeroTakeItem* cmd, unsigned int length);
    bool on_stRetHeroUpgradeQuality(const Cmd::stRetHeroUpgradeQuality* cmd, unsigned int length);
    bool on_stRetHeroSoulOrDevelopCmd(const Cmd::stRetHeroSoulOrDevelopCmd* cmd, unsigned int length);
    bool on_stRetHeroRecordInfo(const Cmd::stRetHeroRecordInfo* cmd, unsigned int length);
    bool on_stRetHeroUpgradeStarResult(const Cmd::stRetHeroUpgradeStarResult* cmd, unsigned int length);
    bool on_stRetOperationFuwen(const Cmd::stRetOperationFuwen* cmd, unsigned int length);
    // Shop, draws, recharge and the meal:
    bool on_stRetRandomBuyHero(const Cmd::stRetRandomBuyHero* cmd, unsigned int length);
    bool on_stReturnCounterData(const Cmd::stReturnCounterData* cmd, unsigned int length);
    bool on_stRetSunShineItem(const Cmd::stRetSunShineItem* cmd, unsigned int length);
    bool on_stRetShopBuyLimitInfo(const Cmd::stRetShopBuyLimitInfo* cmd, unsigned int length);
    bool on_stRetRandomCardByUseProp(const Cmd::stRetRandomCardByUseProp* cmd, unsigned int length);
    bool on_stRetChargeInfoCmd(const Cmd::stRetChargeInfoCmd* cmd, unsigned int length);
    bool on_stRetMonthBagInfo(const Cmd::stRetMonthBagInfo* cmd, unsigned int length);
    bool on_stRetCharge(const Cmd::stRetCharge* cmd, unsigned int length);
    // The charge-info replies handled in this run (a login does not reset it).
    static uint64_t& chargeInfoReplies();
    // Mail, notices and bare answers:
    bool on_stAddMail(const Cmd::stAddMail* cmd, unsigned int length);
    bool on_stReturnMailOperationCmd(const Cmd::stReturnMailOperationCmd* cmd, unsigned int length);
    bool on_stNotifyNewMail(const Cmd::stNotifyNewMail* cmd, unsigned int length);
    bool on_stMessNotify(const Cmd::stMessNotify* cmd, unsigned int length);
    bool on_stRetAnnouncementCmd(const Cmd::stRetAnnouncementCmd* cmd, unsigned int length);
    bool on_stCommOperationFail(const Cmd::stCommOperationFail* cmd, unsigned int length);

    // --- Sending (main thread) ---
    // Counts the request, raises "ui_loading" outside a battle; in game
    // stamps and sends it (true); while down, or when the link goes during
    // the send, keeps a copy (not of 10108) and starts a reconnect (false);
    // connected in another phase drops it (false).
    bool sendcmd(const void* cmd, int length) override;
    // One protobuf message as command 10001; false when it cannot be sent
    // (too big, or sendcmd's false).
    bool send_protomsg(const google::protobuf::Message& message);
    // Sends the offline copies in the ring, oldest first (after a reconnecting
    // gateway login); those in the overflow stay queued for the next replay,
    // no longer awaited meanwhile.
    void send_cache_cmd();
    // Frees every offline copy without sending it (after a fresh login).
    void drop_cache_cmd();
    OfflineCmdQueue& getCmdQueue() { return m_offline; }

    // --- Logins ---
    // The login screen's button: a fresh login through the login servers.
    void thirdPlatConnect();
    // Queue the worker tasks "connect_to_flserver" / "connect_to_gateway",
    // with the identity read now from the player state.
    void queueFlServerConnect();
    void queueGatewayConnect();
    // Worker: the gateway login; false while the pause after a loss runs.
    bool login_gateway(const std::string& name, const LoginIdentity& identity, int loginMode,
                       int32_t clockOffset);

    bool on_local_disconnect() override;
    bool on_remote_disconnect() override;

    int getLoginMode() const { return m_loginMode; }
    void setLoginMode(int mode) { m_loginMode = mode; }
    time_t getLastLossTime() const { return m_lastLossTime.load(); }

    // One frame of the connection: received commands, a pending loss, then
    // the phase requests and the watchdog. The message pump runs it.
    void pump();

    // For tests and tools: where worker tasks go (the worker thread unless
    // set), the local clock, and the worker's sleep between gateway connects.
    void setTaskRunner(TaskRunner runner) { m_runTask = std::move(runner); }
    void setClock(std::function<time_t()> clock) { m_clock = std::move(clock); }
    void setSleeper(std::function<void(unsigned seconds)> sleeper) { m_sleep = std::move(sleeper); }

    // The three reconnect settings, read at each use.
    static int reconnDisconnInterval();
    static int reconnInterval();
    static int reconnMaxCount();

private:
    time_t now() const;
    void runTask(const std::string& name, const Task& task);

    Dod::Dispatcher<> m_cmdDispatcher{"cmd_handler"};
    Dod::ProtoDispatcher<> m_msgDispatcher{"protomsg_handler"};
    OfflineCmdQueue m_offline;
    // Copies of m_offline that the count of awaited replies leaves out: those
    // a replay left queued.
    size_t m_offlineUnawaited = 0;
    int m_loginMode = LOGIN_DEVICE;
    std::atomic<time_t> m_lastLossTime{0};
    TaskRunner m_runTask;
    std::function<time_t()> m_clock;
    std::function<void(unsigned)> m_sleep;
};

#endif
