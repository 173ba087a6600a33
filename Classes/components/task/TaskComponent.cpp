/*
 * Shows the bounty tasks on the stage list's frame and rows. updateTaskInfo refills m_list from
 * TaskManager and reloads the table, whose callbacks size the table by m_list and fill each reused
 * row through setCellData. setCellData writes the title, name and reward, then setRandomTaskInfo
 * picks the status text and marks by task type, adding or removing the looping focus animation
 * kept under kFocusTag. taskColdDown refills the rows of battle tasks so their countdowns move. A
 * tap on a row's go button reads the task id stored on that row, and triggerTask claims the task,
 * opens a screen or enters the stage after checking attempts, cool-down and stamina.
 */
#include "TaskComponent.h"

#include "ActivityCmd.h"
#include "CmdHandler.h"
#include "FubenManager.h"
#include "GameTime.h"
#include "INS_Animation.h"
#include "INS_AnimationAssets.h"
#include "INS_RowCell.h"
#include "INS_UIWidgets.h"
#include "MainCharacter.h"
#include "ConnectionHooks.h"
#include "NodeSetters.h"
#include "TableRecords.h"
#include "Table_Manager.h"
#include "TaskManager.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_fuben_cell.h"
#include "UI_fuben_normal.h"
#include "config.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

// Title picture chosen by the table's task type; a type outside 1 to 3 gets an empty path, which
// is passed to loadRGBAJPG as it is.
const char* titleImage(int kind)
{
    switch (kind) {
    case 3: return "itemicon/img_fuben_jingying";
    case 2: return "itemicon/img_fuben_normal";
    case 1: return "itemicon/img_fuben_honghuang";
    default: return "";
    }
}

// Seconds after an attempt before the next one.
uint64_t coolDownSeconds()
{
    // The configured interval is in minutes, and zero or a negative value means no cool-down; for
    // example, 30 gives 1800 seconds.
    const int minutes = int(config::massiveconfig().randtask.interval);
    return minutes > 0 ? 60ull * uint64_t(minutes) : 0;
}

} // namespace

TaskComponent::~TaskComponent()
{
    // Releases the UI assets of the layout class when the component is destroyed.
    UI_fuben_normal::disposeUIAssets();
}

void TaskComponent::onCreationComplete()
{
    m_layout = UI_fuben_normal::create();
    // Without the layout or its touch area, nothing more is built and m_table stays null, which
    // updateTaskInfo and taskColdDown both check.
    if (!m_layout)
        return;
    addChild(m_layout);
    if (m_layout->getTxt_name())
        m_layout->getTxt_name()->setString("赏金任务");
    INS_UIContainer* area = m_layout->getMc_touch();
    if (!area)
        return;
    // The table takes the touch area's size and is shifted by (18, -20) inside the frame.
    m_table = addTable(area, area->getContentSize());
    m_table->setPosition(CCPoint(18, -20));
}

void TaskComponent::updateTaskInfo()
{
    // Cleared first, so the list holds only what setShowTask puts into it.
    m_list.Clear();
    TaskManager::instance()->setShowTask(m_list);
    if (m_table)
        m_table->reloadData();
}

unsigned int TaskComponent::numberOfCellsInTableView(extension::CCTableView*)
{
    return unsigned(m_list.tasklist_size());
}

CCSize TaskComponent::tableCellSizeForIndex(extension::CCTableView*, unsigned int)
{
    // Every row has the same fixed size of 610 by 150, whatever its index.
    return CCSize(610, 150);
}

extension::CCTableViewCell* TaskComponent::createCellAt(extension::CCTableView*, unsigned int)
{
    // Rows are built once with the discovery, info and star marks hidden, and updateCellAt fills
    // them for whatever index they are reused at; a failed create still goes to newRowCell.
    UI_fuben_cell* row = UI_fuben_cell::create();
    if (row) {
        setShown(row->getMc_discovery(), false);
        if (UI_fuben_cell_mc_fuben* stage = row->getMc_fuben()) {
            setShown(stage->getMc_fuben_info(), false);
            setShown(stage->getMc_starbar(), false);
        }
    }
    return newRowCell(row);
}

void TaskComponent::updateCellAt(extension::CCTableViewCell* cell, unsigned int index, int)
{
    // Only cells that hold a UI_fuben_cell are filled.
    if (UI_fuben_cell* row = rowIn<UI_fuben_cell>(cell))
        setCellData(row, int(index));
}

void TaskComponent::setCellData(UI_fuben_cell* row, int index)
{
    if (!row)
        return;
    // A reused row loses the animation of the task it showed before.
    row->removeChildByTag(kFocusTag);
    // An index outside the list leaves the row without its animation but otherwise as it was.
    if (index < 0 || index >= m_list.tasklist_size())
        return;
    const msg::user_task_info& task = m_list.tasklist(index);
    // The task id is the key into the task table; a missing table row is logged, and the row keeps
    // the texts it showed before.
    const Table_taskInfo* info = Table_Manager::sharedDirector()->getTable_taskInfo(int(task.taskid()));
    if (!info) {
        CCLog("[TaskComponent::setCellData]task %u has no table row", task.taskid());
        return;
    }
    // The id is stored on the row so that a tap on its go button can name the task.
    row->setUIIntData(int(task.taskid()));
    UI_fuben_cell_mc_fuben* stage = row->getMc_fuben();
    UI_fuben_cell_mc_fubenbar* bar = stage ? stage->getMc_fubenbar() : nullptr;
    if (bar) {
        if (bar->getLoader_fubentitle())
            bar->getLoader_fubentitle()->loadRGBAJPG(titleImage(info->taskType));
        if (bar->getTxt_name())
            bar->getTxt_name()->setString(info->name);
    }
    kavtables::RewardItem reward;
    UI_fuben_cell_mc_info* infoBox = stage ? stage->getMc_info() : nullptr;
    INS_UIContainer* rewardBox = infoBox ? infoBox->getMc_reward() : nullptr;
    INS_UIContainer* slot = rewardBox ? rewardBox->getChildContainerByName("mc_item_0") : nullptr;
    // Only the first reward slot is filled. A reward text that getRewardItem cannot read is
    // logged, and the slot keeps its old content.
    if (info->getRewardItem(reward)) {
        if (slot)
            UIDataManager::instance()->fillLoadContainer(slot, reward.type, reward.id, reward.count, IMG_SIZE_SMALL);
    } else {
        CCLog("[TaskComponent::setCellData]task %u: reward \"%s\" is not three numbers", task.taskid(),
              info->reward.c_str());
    }
    // The experience and coin rewards from the table are used only in the text of unfinished
    // common tasks.
    setRandomTaskInfo(row, task, index, info->expReward, info->coinReward);
}

bool TaskComponent::coolingDown(const msg::user_task_info& task) const
{
    // The task is cooling while its last attempt time plus the interval is still ahead and
    // daytimes is not 0. For example, with tasktime 1000, an interval of 1800 and now at 2000, end
    // is 2800, so it is cooling.
    const uint64_t end = uint64_t(task.tasktime()) + coolDownSeconds();
    return end > GameTime::instance()->getTimestamp() && task.daytimes() != 0;
}

void TaskComponent::setRandomTaskInfo(UI_fuben_cell* row, const msg::user_task_info& task, int index, int exp,
                                      int coins)
{
    UI_fuben_cell_mc_fuben* stage = row ? row->getMc_fuben() : nullptr;
    if (!stage)
        return;
    UI_fuben_cell_mc_fubenbar* bar = stage->getMc_fubenbar();
    INS_Label* text = bar ? bar->getTxt_info() : nullptr;
    UI_fuben_cell_mc_fuben_info* marks = stage->getMc_fuben_info();
    // Type 1 is a common task. When finished, it shows the done text, only the claimable mark and
    // the focus animation; when unfinished, it shows its rewards with no marks and no animation.
    if (task.type() == 1) {
        if (task.finished() == 1) {
            if (text)
                text->setString("已完成");
            setShown(marks, true);
            if (marks) {
                setShown(marks->getMc_fuben_canget(), true);
                setShown(marks->getMc_fuben_get(), false);
                setShown(marks->getMc_fuben_new(), false);
                setShown(marks->getMc_fuben_old(), false);
                setShown(marks->getMc_fuben_sao(), false);
            }
            playFocusAnimation(row, index, false);
        } else {
            if (text)
                text->setString("EXP＋" + std::to_string(exp) + "  金币＋" + std::to_string(coins));
            setShown(marks, false);
            playFocusAnimation(row, index, true);
        }
        return;
    }
    // All other types are battle tasks. The countdown shows only while the task is cooling with at
    // least one attempt left; otherwise the row shows the attempts left and the stamina cost.
    setShown(marks, false);
    const int left = TaskManager::instance()->getTaskLeftTimes(int(task.taskid()));
    const uint64_t end = uint64_t(task.tasktime()) + coolDownSeconds();
    const uint64_t now = GameTime::instance()->getTimestamp();
    // Without a text label there is nothing more to show.
    if (!text)
        return;
    if (end > now && left >= 1 && task.daytimes() != 0)
        text->setString(std::string(GameTime::getTimeCountDownString(end - now)) + "后可进入");
    else
        text->setString("今日剩余" + std::to_string(left) + "次机会, 需2体力");
}

void TaskComponent::playFocusAnimation(UI_fuben_cell* row, int, bool remove)
{
    // The index is not used. Any earlier effect under kFocusTag is removed first, so a row never
    // carries two.
    if (!row)
        return;
    row->removeChildByTag(kFocusTag);
    if (remove)
        return;
    INS_AnimationAssets* assets = INS_AnimationAssetsCache::sharedDirector()->getAnimationAssets(
        "sceneObject", "comic_button_effect.xml", "comic_button_effect");
    INS_Animation* effect = assets ? INS_Animation::createWithAssets(assets) : nullptr;
    if (!effect)
        return;
    effect->setAnchorPoint(CCPoint(0.5f, 0.5f));
    if (row->getMc_gravityPoint())
        effect->setPosition(row->getMc_gravityPoint()->getPosition());
    effect->setTag(kFocusTag);
    // Z-order -1 puts the effect behind the row's own children.
    row->addChild(effect, -1);
    effect->setLoop(0);
    effect->play();
}

void TaskComponent::taskColdDown()
{
    // Only battle rows (types 2 and 3) with a nonzero task id are refilled, since only their text
    // depends on the time.
    if (!m_table)
        return;
    for (int i = 0; i < m_list.tasklist_size(); ++i) {
        const msg::user_task_info& task = m_list.tasklist(i);
        if (task.taskid() == 0 || (task.type() != 2 && task.type() != 3))
            continue;
        // The row is taken from the table's cell at the task's own list index.
        if (UI_fuben_cell* row = rowIn<UI_fuben_cell>(m_table->cellAtIndex(unsigned(i))))
            setCellData(row, i);
    }
}

void TaskComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    const std::string name = element->getUIName();
    // The close button hides this screen. mc_go sits inside a row, and the task id stored on that
    // row picks the task.
    if (name == "btn_close") {
        UIManager::sharedDirector()->hide("ui_task");
    } else if (name == "mc_go") {
        if (UI_fuben_cell* row = dynamic_cast<UI_fuben_cell*>(element->getUIParent()))
            triggerTask(row->getUIIntData());
    }
}

const msg::user_task_info* TaskComponent::listed(int taskId) const
{
    // Linear scan, in which the first task with a matching id wins.
    for (const msg::user_task_info& task : m_list.tasklist())
        if (int(task.taskid()) == taskId)
            return &task;
    return nullptr;
}

void TaskComponent::triggerTask(int taskId)
{
    const Table_taskInfo* info = Table_Manager::sharedDirector()->getTable_taskInfo(taskId);
    if (!info)
        return;
    TaskManager* tasks = TaskManager::instance();
    UIManager* ui = UIManager::sharedDirector();
    // The table's task type decides the path. For type 1, state 1 sends a claim; any other state
    // opens the task's screen and hides this one if that screen has a name.
    if (info->taskType == 1) {
        if (tasks->getTaskState(taskId) == 1) {
            Cmd::stGetTaskRewardCmd cmd = Cmd::makeCmd<Cmd::stGetTaskRewardCmd>();
            cmd.taskId = uint32_t(taskId);
            CmdHandler::instance()->sendcmd(&cmd, sizeof cmd);
            return;
        }
        const std::string screen = TaskManager::getTaskUI(taskId);
        if (!screen.empty()) {
            ui->show(screen, 0, nullptr, true);
            ui->hide("ui_task");
        }
        return;
    }
    // With no attempts left, the tap does nothing.
    if (tasks->getTaskLeftTimes(taskId) < 1)
        return;
    // A task that is not in the list skips the cool-down check.
    if (const msg::user_task_info* task = listed(taskId)) {
        if (coolingDown(*task)) {
            ConnectionHooks::reminder(kReminderCoolDown);
            return;
        }
    }
    const Table_questMapConfig* stage = Table_Manager::sharedDirector()->getTable_questMapConfig(info->stageId);
    if (!stage)
        return;
    // A stamina cost of 0 never blocks. Otherwise strength must reach the cost; for example, a
    // cost of 2 with strength 1 shows the shortfall prompt.
    if (stage->staminaCost != 0 &&
        uint32_t(stage->staminaCost) > MainCharacter::instance()->getPlayerBaseInfo()->getStrength()) {
        UIDataManager::instance()->showNeedAlter(1);
        return;
    }
    // This screen is hidden before the request to enter the stage is sent.
    ui->hide("ui_task");
    FubenManager::instance()->reqEnterFuben(uint32_t(info->stageId), false, 0);
}
