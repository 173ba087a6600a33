// The bounty tasks. For now the list the server sends and the finished-task
// test the world map asks.
#ifndef PLAYER_TASKMANAGER_H
#define PLAYER_TASKMANAGER_H

#include "Singleton.h"
#include "message.pb.h"

class TaskManager : public Dod::Singleton<TaskManager> {
public:
    // Keeps a copy of the list.
    void setTaskInfo(const msg::user_task_info_list& list) { m_tasks = list; }
    const msg::user_task_info_list& getTaskInfo() const { return m_tasks; }
    // A bounty task (type 1) is finished and its reward not taken.
    bool hasFinishedCommTask() const
    {
        for (const msg::user_task_info& task : m_tasks.tasklist())
            if (task.type() == 1 && task.finished() == 1)
                return true;
        return false;
    }

private:
    msg::user_task_info_list m_tasks;
};

#endif
