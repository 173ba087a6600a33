// The bounty tasks as the server last sent them, and what the task, main and
// battle result screens ask of them. Main thread only.
#ifndef PLAYER_TASKMANAGER_H
#define PLAYER_TASKMANAGER_H

#include <string>

#include "Singleton.h"
#include "message.pb.h"

class TaskManager : public Dod::Singleton<TaskManager> {
public:
    void setTaskInfo(const msg::user_task_info_list& list) { taskList.CopyFrom(list); }
    // The low byte of the task's finished value; 0 when not listed.
    uint8_t getTaskState(int taskId) const;
    // Plays left today on the task's map (may be negative); 0 when unknown.
    int getTaskLeftTimes(int taskId) const;
    // The screen a common task links to (the last "1001:" entry); empty
    // otherwise.
    static std::string getTaskUI(int taskId);
    bool hasFinishedCommTask() const;
    // Whether some task's map is this stage.
    static bool checkTaskFubenID(int fubenId);
    // Appends the tasks the player's level shows.
    void setShowTask(msg::user_task_info_list& out) const;

    msg::user_task_info_list taskList;
};

#endif
