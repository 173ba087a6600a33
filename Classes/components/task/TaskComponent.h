// The bounty tasks ("ui_task"). For now only what the command handlers call.
#ifndef KAV_TASKCOMPONENT_H
#define KAV_TASKCOMPONENT_H

#include "PlayerStateViews.h"
#include "RowlessListComponent.h"

class TaskComponent : public RowlessListComponent, public TaskCountDownView {
public:
    // The task list from the task state.
    virtual void updateTaskInfo() {}
    void taskColdDown() override {}
};

#endif
