// The loopback gateway's task claims: the bounty task list (10182) and a bounty claim (10184,
// answered by the new list 10183), a daily task claim (10196, answered by 10195 with the task at
// its hidden state), the login day at entry (10013) and the login gift granted once a day (10014).
#include "PlayerGateway.h"

#include <cstdio>

#include "ActivityCmd.h"
#include "PlayerCmd.h"
#include "PvpCmd.h"

namespace kavtest {

namespace {

// A claimed daily task: its row's hidden state in the sample tables.
const uint32_t kDailyTaskClaimed = 2;
// A claimed bounty task: no longer done-and-unclaimed.
const uint32_t kBountyTaskClaimed = 2;

} // namespace

void PlayerGateway::routeTasks()
{
    const auto route = [this](uint16_t id, std::function<void(int, const Bytes&)> handler) {
        m_gateway.server().route(uint8_t(id & 0xFF), uint8_t(id >> 8),
                                 [handler](TestServer&, int conn, const Bytes& cmd) { handler(conn, cmd); });
    };
    const auto taskList = [this](int conn) {
        Bytes cmd;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            cmd = messageCmd<Cmd::stRetTaskInfo>(m_player.events().tasks());
        }
        send(conn, cmd);
    };
    route(Cmd::stReqTaskInfo::cmd_id, [taskList](int conn, const Bytes&) { taskList(conn); });
    route(Cmd::stGetTaskRewardCmd::cmd_id, [this, taskList](int conn, const Bytes& cmd) {
        Cmd::stGetTaskRewardCmd claim;
        if (!readCmd(cmd, claim))
            return;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            for (msg::user_task_info& t : *m_player.mutable_events()->mutable_tasks()->mutable_tasklist())
                if (t.taskid() == claim.taskId && t.type() == 1 && t.finished() == 1)
                    t.set_finished(kBountyTaskClaimed);
        }
        taskList(conn);
    });
    route(Cmd::stGetDailyTaskReward::cmd_id, [this](int conn, const Bytes& cmd) {
        Cmd::stGetDailyTaskReward claim;
        if (!readCmd(cmd, claim))
            return;
        Bytes reply;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            msg::daily_task_info_list* list = m_player.mutable_events()->mutable_daily_tasks();
            for (msg::daily_task_info& t : *list->mutable_tasklist())
                if (t.taskid() == claim.taskId && t.finished() == 1)
                    t.set_finished(kDailyTaskClaimed);
            reply = messageCmd<Cmd::stRetDailyTaskInfo>(*list);
        }
        send(conn, reply);
    });
}

void PlayerGateway::pushLoginDays(int conn)
{
    Cmd::stRetUserLoginDays days = Cmd::makeCmd<Cmd::stRetUserLoginDays>();
    {
        std::lock_guard<std::mutex> lock(m_lock);
        days.days = m_player.events().login_day();
    }
    send(conn, days);
}

void PlayerGateway::onLoginGift(int conn, const Bytes&)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        kavfixture::Events* e = m_player.mutable_events();
        if (e->login_gift_taken()) {
            std::fprintf(stderr, "[gateway] login gift already granted today\n");
            return;
        }
        e->set_login_gift_taken(true);
    }
    send(conn, Cmd::makeCmd<Cmd::stGetLoginGiftInfo>());
}

} // namespace kavtest
