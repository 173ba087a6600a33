/*
 * Answers queries about the cached bounty task list, looking tasks up by id in taskList and
 * joining them with the task and quest-map tables. Left attempts, linked screens and stage checks
 * come from table rows, while finished state and level filtering come from the server's list.
 */
#include "TaskManager.h"

#include <cstdlib>

#include "MainCharacter.h"
#include "TableUtil.h"
#include "Table_Manager.h"

namespace {

// Returns the first matching task. The id is compared as unsigned, so a negative id never matches
// a real task.
const msg::user_task_info* findTask(const msg::user_task_info_list& list, int taskId)
{
    for (const msg::user_task_info& task : list.tasklist()) {
        if (task.taskid() == uint32_t(taskId))
            return &task;
    }
    return nullptr;
}

enum { TASK_COMMON = 1, LINK_SCREEN = 1001 };

} // namespace

uint8_t TaskManager::getTaskState(int taskId) const
{
    const msg::user_task_info* task = findTask(taskList, taskId);
    // Casting to uint8_t keeps only the low byte; for example, a finished value of 257 reads as 1.
    return task ? uint8_t(task->finished()) : 0;
}

int TaskManager::getTaskLeftTimes(int taskId) const
{
    Table_Manager* tables = Table_Manager::sharedDirector();
    // Listed tasks that have no table row or map row are passed over. For example, 5 daily
    // attempts and 7 plays give -2.
    for (const msg::user_task_info& task : taskList.tasklist()) {
        if (task.taskid() != uint32_t(taskId))
            continue;
        const Table_taskInfo* row = tables->getTable_taskInfo(taskId);
        const Table_questMapConfig* map = row ? tables->getTable_questMapConfig(row->stageId) : nullptr;
        if (map)
            return map->dailyAttempts - int(task.daytimes());
    }
    return 0;
}

std::string TaskManager::getTaskUI(int taskId)
{
    const Table_taskInfo* row = Table_Manager::sharedDirector()->getTable_taskInfo(taskId);
    std::string screen;
    if (!row || row->taskType != TASK_COMMON)
        return screen;
    // Options look like "1001:ui_a|7:x|1001:ui_b". Each "1001" entry overwrites the previous one,
    // so this example gives "ui_b". Entries without a colon are ignored.
    for (const std::string& link : kavtables::splitTexts(row->options, "|")) {
        const std::vector<std::string> parts = kavtables::splitTexts(link, ":");
        if (parts.size() >= 2 && std::atoi(parts[0].c_str()) == LINK_SCREEN)
            screen = parts[1];
    }
    return screen;
}

bool TaskManager::hasFinishedCommTask() const
{
    for (const msg::user_task_info& task : taskList.tasklist()) {
        if (task.type() == TASK_COMMON && task.finished() == 1)
            return true;
    }
    return false;
}

bool TaskManager::checkTaskFubenID(int fubenId)
{
    // Scans the whole task table, not the player's list, so a stage counts even when no current
    // task uses it.
    for (const Table_taskInfo* row : Table_Manager::sharedDirector()->getTable_taskInfoList()) {
        if (row && row->stageId == fubenId)
            return true;
    }
    return false;
}

void TaskManager::setShowTask(msg::user_task_info_list& out) const
{
    const uint32_t level = MainCharacter::instance()->getlevel();
    for (const msg::user_task_info& task : taskList.tasklist()) {
        // A task whose level equals the player's level is included. The list in out is appended
        // to, not cleared.
        if (task.level() <= level)
            *out.add_tasklist() = task;
    }
}
