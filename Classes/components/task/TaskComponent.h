// The bounty tasks "ui_task": the tasks the server assigned, on the stage list's frame and
// rows. A done common task is claimed (10184) or, when not done, opens the screen it is done
// in; a battle task shows its attempts or its cool-down and starts its stage (10088).
#ifndef KAV_TASKCOMPONENT_H
#define KAV_TASKCOMPONENT_H

#include "PlayerStateViews.h"
#include "UITableViewComponent.h"
#include "message.pb.h"

class UI_fuben_normal;
class UI_fuben_cell;
namespace zuz1000 {
class INS_TableView;
}

class TaskComponent : public UITableViewComponent, public TaskCountDownView {
public:
    enum { kFocusTag = 2000, kReminderCoolDown = 129 };

    ~TaskComponent() override;

    void onCreationComplete() override;
    void onShow() override {}
    void onHide() override {}
    void update() override { updateTaskInfo(); }
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;

    // The task list from the task state, then the table reloaded.
    virtual void updateTaskInfo();
    void taskColdDown() override;

    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;
    cocos2d::CCSize tableCellSizeForIndex(cocos2d::extension::CCTableView* table, unsigned int index) override;
    cocos2d::extension::CCTableViewCell* createCellAt(cocos2d::extension::CCTableView* table,
                                                      unsigned int index) override;
    void updateCellAt(cocos2d::extension::CCTableViewCell* cell, unsigned int index, int flag) override;

    void setCellData(UI_fuben_cell* row, int index);
    void setRandomTaskInfo(UI_fuben_cell* row, const msg::user_task_info& task, int index, int exp, int coins);
    void playFocusAnimation(UI_fuben_cell* row, int index, bool remove);
    void triggerTask(int taskId);

    UI_fuben_normal* getLayout() const { return m_layout; }
    zuz1000::INS_TableView* getTable() const { return m_table; }
    const msg::user_task_info_list& getList() const { return m_list; }

private:
    // The task of the list with this id, or none.
    const msg::user_task_info* listed(int taskId) const;
    bool coolingDown(const msg::user_task_info& task) const;

    UI_fuben_normal* m_layout = nullptr;
    zuz1000::INS_TableView* m_table = nullptr;
    msg::user_task_info_list m_list;
};

#endif
