/*
 * Builds the hub's list from OthersManager's shown daily tasks, sorted by daily_task_sort, as rows
 * stacked in a scroll view and rebuilt on every update. Each row keeps its task id as the cell's
 * int data, and a tap on its button looks the task up again in dailyTaskMap. A finished daily task
 * (kind 99, state 1) sends its claim. Any other row goes through showDailyTaskUI, which checks the
 * level gate, opens the screen its table row names and sends that event's info request. Taps that
 * end a drag are ignored, except on the close button.
 */
#include "DailyTaskComponent.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "ActivityCmd.h"
#include "CCScrollView.h"
#include "CmdHandler.h"
#include "DialogCmd.h"
#include "MainCharacter.h"
#include "NodeSetters.h"
#include "OthersManager.h"
#include "ConnectionHooks.h"
#include "TableRecords.h"
#include "UICompomentCreater.h"
#include "UIManager.h"
#include "UI_others_cell.h"
#include "UI_otherslist2.h"
#include "massive.pb.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

const int kDailyTask = 99;

// A whole decimal number; false for anything else (empty, signs only, trailing text).
bool parseInt(const std::string& text, long& out)
{
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0')
        return false;
    out = v;
    return true;
}

// Always returns at least one part, and empty parts are kept. "ui_x:5" gives {"ui_x", "5"}, "ui_x"
// gives {"ui_x"}, and "a::b" gives {"a", "", "b"}.
std::vector<std::string> split(const std::string& text, char sep)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(sep, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            break;
        start = at + 1;
    }
    return parts;
}

// Kinds 7, 8 and 13 to 17 need level kLevelGate before their screen opens.
bool gated(int kind)
{
    return kind == 7 || kind == 8 || (kind >= 13 && kind <= 17);
}

// Kinds without a case, 13 among them, send nothing.
void sendInfoRequest(int kind)
{
    CmdHandler* net = CmdHandler::instance();
    switch (kind) {
    case 7: {
        Cmd::stClickCardDrawing cmd = Cmd::makeCmd<Cmd::stClickCardDrawing>();
        net->sendcmd(&cmd, sizeof cmd);
        break;
    }
    case 8: {
        Cmd::stClickActivityButton cmd = Cmd::makeCmd<Cmd::stClickActivityButton>();
        net->sendcmd(&cmd, sizeof cmd);
        break;
    }
    case 11: {
        Cmd::stClickServerOpen cmd = Cmd::makeCmd<Cmd::stClickServerOpen>();
        net->sendcmd(&cmd, sizeof cmd);
        break;
    }
    case 12: {
        Cmd::stReqBaoZiPuOpen cmd = Cmd::makeCmd<Cmd::stReqBaoZiPuOpen>();
        net->sendcmd(&cmd, sizeof cmd);
        break;
    }
    case 14:
        net->send_protomsg(massive::ReqAngelDiamondInfo());
        break;
    case 15:
        net->send_protomsg(massive::ReqDiamondConsumeInfo());
        break;
    case 16:
        net->send_protomsg(massive::ReqMagicBoxInfo());
        break;
    case 17:
        net->send_protomsg(massive::ReqMobaiNiubility());
        break;
    default:
        break;
    }
}

} // namespace

bool daily_task_sort(const dailyTaskData* a, const dailyTaskData* b)
{
    OthersManager* others = OthersManager::instance();
    auto key = [others](const dailyTaskData* t) {
        // Rows for which getTaskShowOrder is nonzero sort by claimOrder, and the rest by
        // showOrder. Higher keys come first, and ties go to the lower id. Example: key 5 with id
        // 9, key 5 with id 4 and key 3 sort as id 4, id 9, then the key-3 row.
        return others->getTaskShowOrder(t) != 0 ? t->row->claimOrder : t->row->showOrder;
    };
    const int ka = key(a);
    const int kb = key(b);
    if (ka != kb)
        return ka > kb;
    return a->taskid < b->taskid;
}

DailyTaskComponent::~DailyTaskComponent()
{
    UI_otherslist2::disposeUIAssets();
}

void DailyTaskComponent::onCreationComplete()
{
    m_layout = UI_otherslist2::create();
    addChild(m_layout);
    m_scrollView =
        eventkit::addRowList(m_layout->getMc_touch(), m_layout, m_container, "DailyTaskComponent::onCreationComplete");
}

void DailyTaskComponent::update()
{
    if (!m_scrollView || !m_container)
        return;
    // The list is cleared and rebuilt from scratch each time, so no row survives between updates.
    eventkit::clearRows(m_scrollView, m_container);
    std::vector<dailyTaskData*> rows = OthersManager::instance()->getShowDailyTaskList();
    std::sort(rows.begin(), rows.end(), daily_task_sort);
    float height = 0;
    for (size_t k = 0; k < rows.size(); ++k) {
        UI_others_cell* cell = UI_others_cell::create();
        if (!cell)
            continue;
        m_container->addChild(cell);
        const float h = cell->getContentSize().height;
        // The height is set once, from the first created cell, so every row is placed as if it had
        // that height. Example: 3 rows of height 100 with a gap of 15 give 4*115+15 = 475, with
        // rows at y 350, 235 and 120.
        if (height == 0)
            height = float(rows.size() + 1) * (h + kRowGap) + kRowGap;
        cell->setPosition(CCPoint(kRowX, height - kTopGap - float(k + 1) * (h + kRowGap)));
        fillCellData(cell, rows[k]);
    }
    eventkit::fitRows(m_scrollView, m_container, m_layout ? m_layout->getMc_touch() : nullptr, height);
}

void DailyTaskComponent::fillCellData(UI_others_cell* cell, dailyTaskData* task)
{
    if (!cell || !task || !task->row)
        return;
    cell->setUIIntData(int(task->taskid));
    UI_others_cell_mc_others_cell* body = cell->getMc_others_cell();
    UI_others_cell_mc_bar* bar = body ? body->getMc_bar() : nullptr;
    if (!bar)
        return;
    const Table_dailytask* row = task->row;
    std::string title = row->name;
    int target = 0;
    // The counter suffix appears only when the row has a target, as in "Name (2/5)".
    if (row->getProgressTarget(target))
        title += " (" + std::to_string(task->finish_counter) + "/" + std::to_string(target) + ")";
    if (bar->getTxt_name())
        bar->getTxt_name()->setString(title);
    if (bar->getTxt_info())
        bar->getTxt_info()->setString(row->description);
    if (bar->getTxt_reward())
        bar->getTxt_reward()->setString(row->rewardText);
    if (bar->getLoader_img())
        bar->getLoader_img()->loadRGBAJPG("itemicon/" + row->icon);
    auto highlight = [bar, body] {
        setShown(bar->getMc_bar2(), true);
        setShown(bar->getMc_fubennormal(), false);
        setShown(body->getMc_fuben_info(), true);
    };
    // A finished daily task is highlighted, and an unfinished one loses its button.
    if (row->kind == kDailyTask) {
        if (task->state == 1)
            highlight();
        else
            setShown(bar->getMc_show(), false);
    }
    // A claimable task gets the claim label and the highlight. The info panel ends up shown only
    // in this case, whatever the daily-task branch above did.
    if (OthersManager::instance()->getTaskCanGet(task) != 0) {
        if (UI_others_cell_mc_show* button = bar->getMc_show())
            if (button->getTxt_button())
                button->getTxt_button()->setString("领取");
        highlight();
    } else {
        setShown(body->getMc_fuben_info(), false);
    }
}

void DailyTaskComponent::onTouchBeginCompoment(INS_UISprite*, CCTouch*, CCEvent*)
{
    m_drag.begin(m_scrollView);
}

void DailyTaskComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    const std::string name = element->getUIName();
    if (name == "btn_close") {
        UIManager::sharedDirector()->hide("ui_otherlist2");
        return;
    }
    // Close works even after a drag; any other tap that was part of a scroll is dropped.
    if (m_drag.dragged(m_scrollView))
        return;
    if (name == "mc_show") {
        // The row that holds the button.
        for (CCNode* node = element->getUINode(); node; node = node->getParent()) {
            if (UI_others_cell* cell = dynamic_cast<UI_others_cell*>(node)) {
                onClickCell(cell);
                return;
            }
        }
    }
}

void DailyTaskComponent::onClickCell(UI_others_cell* cell)
{
    if (!cell)
        return;
    const int id = cell->getUIIntData();
    OthersManager* others = OthersManager::instance();
    auto it = others->dailyTaskMap.find(uint32_t(id));
    // An id of 0, an unknown id, or a task without a table row does nothing.
    if (id == 0 || it == others->dailyTaskMap.end() || !it->second || !it->second->row)
        return;
    const dailyTaskData* task = it->second;
    // Only a finished daily task claims here; rows of other kinds go to showDailyTaskUI even when
    // labelled for claiming.
    if (task->row->kind == kDailyTask && task->state == 1) {
        Cmd::stGetDailyTaskReward cmd = Cmd::makeCmd<Cmd::stGetDailyTaskReward>();
        cmd.taskId = task->taskid;
        CmdHandler::instance()->sendcmd(&cmd, sizeof cmd);
        return;
    }
    showDailyTaskUI(id);
}

void DailyTaskComponent::showDailyTaskUI(int id)
{
    const Table_dailytask* row = id != 0 ? OthersManager::getDailyTaskBase(id) : nullptr;
    if (!row)
        return;
    // The gate stops both the screen jump and the info request.
    if (gated(row->kind) && MainCharacter::instance()->getlevel() < unsigned(kLevelGate)) {
        ConnectionHooks::reminder(kReminderLevel);
        return;
    }
    // gotoScreen is either "screen" or "screen:z". An empty value skips the jump, but the request
    // below is still sent.
    if (!row->gotoScreen.empty()) {
        const std::vector<std::string> parts = split(row->gotoScreen, ':');
        const std::string& screen = parts[0];
        if (!UICompomentCreater::findRow(screen)) {
            // As with no jump: the hub stays, the request still goes out.
            CCLog("[DailyTaskComponent::showDailyTaskUI]task %d names the unknown screen \"%s\"", id, screen.c_str());
        } else {
            long z = 0;
            // A missing z counts as 0. A z that does not parse is logged and taken as 0.
            if (parts.size() > 1 && !parseInt(parts[1], z)) {
                CCLog("[DailyTaskComponent::showDailyTaskUI]task %d has the z-order \"%s\", 0 taken", id,
                      parts[1].c_str());
                z = 0;
            }
            // The target screen opens before the hub is hidden.
            UIManager::sharedDirector()->show(screen, int(z), nullptr, true);
            UIManager::sharedDirector()->hide("ui_otherlist2");
        }
    }
    sendInfoRequest(row->kind);
}
