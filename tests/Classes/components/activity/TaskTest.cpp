// The bounty tasks: the level filter, the status texts and cool-down, each branch of a tap and
// a reused row losing its animation.
#include "EventScreenFixture.h"

#include <algorithm>

#include "INS_RowCell.h"
#include "INS_TableView.h"
#include "TaskComponent.h"
#include "TaskManager.h"
#include "UI_fuben_cell.h"
#include "UI_fuben_normal.h"
#include "config.h"

using namespace cocos2d;
using namespace zuz1000;
using eventtest::txt;
using eventtest::visible;

namespace {

class TaskTest : public eventtest::EventScreenTest {
protected:
    void SetUp() override
    {
        EventScreenTest::SetUp();
        config::massiveconfig().randtask.interval = 30;
        base()->level = 20;
        base()->strength = 50;
    }
    static void add(uint32_t id, uint32_t type, uint32_t finished, uint32_t daytimes, long long tasktime,
                    uint32_t level = 1)
    {
        msg::user_task_info* t = TaskManager::instance()->taskList.add_tasklist();
        t->set_taskid(id);
        t->set_type(type);
        t->set_finished(finished);
        t->set_daytimes(daytimes);
        t->set_tasktime(uint32_t(tasktime));
        t->set_level(level);
    }
    TaskComponent* showTasks()
    {
        ui()->show("ui_task", 0, nullptr, true);
        return screen<TaskComponent>("ui_task");
    }
    static UI_fuben_cell* row(TaskComponent* s, unsigned index)
    {
        extension::CCTableViewCell* cell = s->getTable()->cellAtIndex(index);
        return cell ? dynamic_cast<UI_fuben_cell*>(cell->getChildByTag(zuz1000::kRowCellTag)) : nullptr;
    }
    static std::string status(TaskComponent* s, unsigned index)
    {
        UI_fuben_cell* r = row(s, index);
        return r ? txt(r->getMc_fuben()->getMc_fubenbar()->getTxt_info()) : "<no row>";
    }
};

TEST_F(TaskTest, ListedByLevelWithTheirStatusTexts)
{
    add(1, 1, 0, 0, 0);
    add(2, 2, 0, 96, now - 60);  // in cool-down, 3 attempts left
    add(3, 3, 0, 0, now - 60);   // attempts made 0: never a count-down
    add(1, 1, 0, 0, 0, 21);      // above the player's level
    add(6, 2, 0, 99, now - 60);   // cool-down but no attempt left
    add(7, 2, 0, 96, now - 1800); // the cool-down just over
    TaskComponent* s = showTasks();
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(txt(s->getLayout()->getTxt_name()), "赏金任务");
    ASSERT_EQ(s->getList().tasklist_size(), 5);
    EXPECT_EQ(status(s, 0), "EXP＋50  金币＋500");
    EXPECT_EQ(status(s, 1), "00:29:00后可进入");
    EXPECT_EQ(status(s, 2), "今日剩余99次机会, 需2体力");
    EXPECT_EQ(status(s, 3), "今日剩余0次机会, 需2体力");
    EXPECT_EQ(status(s, 4), "今日剩余3次机会, 需2体力");
    EXPECT_FALSE(visible(row(s, 1)->getMc_discovery()));
    EXPECT_FALSE(visible(row(s, 1)->getMc_fuben()->getMc_starbar()));
    // The count-down advances with the one-second tick.
    now += 61;
    s->taskColdDown();
    EXPECT_EQ(status(s, 1), "00:27:59后可进入");
}

TEST_F(TaskTest, EachBranchOfATap)
{
    add(1, 1, 1, 0, 0);          // common, done
    add(4, 1, 0, 0, 0);          // common, no screen to open
    add(2, 2, 0, 96, now - 60);  // cooling down
    add(3, 3, 0, 99, 0);         // no attempts left
    add(5, 2, 0, 0, 0);          // no stage row
    add(6, 2, 0, 0, 0);          // may be fought
    TaskComponent* s = showTasks();
    struct Case {
        int task;
        unsigned strength;
        std::vector<std::string> events;
    } cases[] = {
        {1, 50, {"cmd 10184 01000000"}},
        {4, 50, {}},
        {2, 50, {"reminder 129"}},
        {3, 50, {}},
        {5, 50, {}},
        {6, 5, {"show ui_needalter"}},
        {6, 6, {"hide ui_task", "cmd 10088 660000000000000000"}},
        {77, 50, {}},
    };
    for (const Case& c : cases) {
        base()->strength = c.strength;
        takeEvents();
        s->triggerTask(c.task);
        std::vector<std::string> got = takeEvents();
        got.erase(std::remove_if(got.begin(), got.end(),
                                 [](const std::string& e) { return e.compare(0, 6, "param ") == 0; }),
                  got.end());
        EXPECT_EQ(got, c.events) << c.task << " at stamina " << c.strength;
    }
    // A common task not yet done opens the screen of its link and closes the list.
    TaskManager::instance()->taskList.mutable_tasklist(0)->set_finished(0);
    ui()->show("ui_task", 0, nullptr, true);
    takeEvents();
    s->triggerTask(1);
    std::vector<std::string> got = takeEvents();
    got.erase(std::remove_if(got.begin(), got.end(), [](const std::string& e) { return e.compare(0, 6, "param ") == 0; }),
              got.end());
    EXPECT_EQ(got, (std::vector<std::string>{"show ui_fuben_new", "hide ui_task"}));
}

TEST_F(TaskTest, AReusedRowLosesItsAnimation)
{
    add(1, 1, 1, 0, 0);
    add(4, 1, 0, 0, 0);
    TaskComponent* s = showTasks();
    UI_fuben_cell* r = row(s, 0);
    ASSERT_NE(nullptr, r);
    EXPECT_NE(nullptr, r->getChildByTag(TaskComponent::kFocusTag));
    EXPECT_EQ(status(s, 0), "已完成");
    EXPECT_TRUE(visible(r->getMc_fuben()->getMc_fuben_info()->getMc_fuben_canget()));
    EXPECT_FALSE(visible(r->getMc_fuben()->getMc_fuben_info()->getMc_fuben_new()));
    // The same row drawn for the other task.
    s->setCellData(r, 1);
    EXPECT_EQ(nullptr, r->getChildByTag(TaskComponent::kFocusTag));
    EXPECT_EQ(r->getUIIntData(), 4);
    // Its tap area reaches the task of the row.
    takeEvents();
    s->triggerTask(r->getUIIntData());
    EXPECT_TRUE(takeEvents().empty());
}

} // namespace
