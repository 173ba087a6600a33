/*
 * Runs the diamond consumption screen. onCreationComplete builds the layout and lays the table
 * over its touch area. update copies the event record from OthersManager, sets the event's end,
 * reloads the table and refreshes the title. While the screen is shown, setTitleInfo ticks once a
 * second. Each row is drawn by setCellDaata from the live record, which picks not reached,
 * claimable or claimed by comparing the total spent with the step's threshold and flag. A tap on a
 * step's button sends the claim and redraws that row as claimed without waiting for a reply.
 */
#include "ExpendComponent.h"

#include "CmdHandler.h"
#include "INS_UIWidgets.h"
#include "ListEventSlots.h"
#include "NodeSetters.h"
#include "OthersManager.h"
#include "UIManager.h"
#include "UI_active_expend.h"
#include "UI_active_expend_cell.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

const char* const kScreen = "ui_active_expend";

// Each call reads the manager's current record, so setCellDaata draws from live data while m_rows
// keeps the copy taken at the last update.
const ExpendDiamondData& record()
{
    return OthersManager::instance()->getExpendDiamondData();
}

} // namespace

ExpendComponent::~ExpendComponent()
{
    UI_active_expend::disposeUIAssets();
}

void ExpendComponent::onCreationComplete()
{
    m_layout = UI_active_expend::create();
    // Without a layout m_table stays null, and every later use of the table checks for that.
    if (!m_layout)
        return;
    addChild(m_layout);
    addTableOnce(m_table, m_layout->getMc_touch_gift());
}

void ExpendComponent::onShow()
{
    // The title ticks only while the screen is shown; onHide unschedules the same selector.
    schedule(schedule_selector(ExpendComponent::setTitleInfo), 1.0f);
}

void ExpendComponent::onHide()
{
    unschedule(schedule_selector(ExpendComponent::setTitleInfo));
}

void ExpendComponent::update()
{
    const ExpendDiamondData& data = record();
    // The end is computed in uint64_t, so a start of 4294967000 plus 1000 seconds does not wrap
    // past 32 bits.
    m_start = data.starttime;
    m_duration = data.timelast;
    m_spent = data.consumenum;
    m_rows = data.rewardlist;
    // Before the first steps arrive the end stays as it was.
    if (!m_rows.empty())
        setEventEnd(uint64_t(m_start) + m_duration, true);
    // The reload follows the new m_rows, so numberOfCellsInTableView reports the fresh count.
    if (m_table)
        m_table->reloadData();
    if (!m_rows.empty())
        setTitleInfo();
}

void ExpendComponent::setTitleInfo(float)
{
    // This stops when the layout is missing or the event has ended, and in the second case the
    // base has already removed the screen.
    if (!m_layout || !tickTimeLeft(m_layout->getTxt_lefttime()))
        return;
    if (m_layout->getTxt_leftmoney())
        m_layout->getTxt_leftmoney()->setString("共消费" + std::to_string(m_spent) + "钻");
    if (m_layout->getLoader_img_active())
        m_layout->getLoader_img_active()->loadRGBAJPG("itemicon/img_active_expend");
}

unsigned int ExpendComponent::numberOfCellsInTableView(extension::CCTableView*)
{
    return unsigned(m_rows.size());
}

void ExpendComponent::setCellDaata(INS_UINode* node, int index)
{
    UI_active_expend_cell* row = dynamic_cast<UI_active_expend_cell*>(node);
    if (!row)
        return;
    row->setUIIntData(index);
    const ExpendDiamondData& data = record();
    // The index is stored before this range check, so even a row with no step keeps its index for
    // the button.
    if (index < 0 || size_t(index) >= data.rewardlist.size())
        return;
    const massive::diamond_consume_cell& step = data.rewardlist[size_t(index)];
    if (step.has_reward())
        setRewardItemInfo(step, row);
    // Take 500 spent and a step of 300. With flag 0 the row shows the available bar and the done
    // mark, the text reads "已消费300钻" and "领取" is enabled. With a nonzero flag it shows the
    // disabled bar and "已领". With 200 spent it shows the normal bar, "消费300钻可得" and a disabled
    // "未领".
    const bool reached = data.consumenum >= step.num();
    const bool claimable = reached && step.getflag() == 0;
    const bool claimed = reached && step.getflag() != 0;
    setShown(row->getMc_img_normalbar(), !reached);
    setShown(row->getMc_img_normalbar_disable(), claimed);
    setShown(row->getMc_img_normalbar_available(), claimable);
    setShown(row->getMc_done(), claimable);
    setShown(row->getTxt_number_available(), false);
    const std::string num = std::to_string(step.num());
    if (row->getTxt_number())
        row->getTxt_number()->setString(claimable ? "已消费" + num + "钻" : "消费" + num + "钻可得");
    if (UI_active_expend_cell_mc_get* get = row->getMc_get()) {
        if (get->getTxt_button())
            get->getTxt_button()->setString(!reached ? "未领" : claimable ? "领取" : "已领");
        if (get->getBtn_get())
            get->getBtn_get()->setEnabled(claimable);
    }
}

void ExpendComponent::setRewardItemInfo(const massive::diamond_consume_cell& step, UI_active_expend_cell* row)
{
    UI_active_expend_cell_mc_item_3* group = row ? row->getMc_item_3() : nullptr;
    if (!group)
        return;
    // resize pads with zero triples, which drawSlot leaves undrawn and keepTip marks as having no
    // tip.
    std::vector<listevent::Triple> rewards = listevent::readRewards(step.reward(), "ExpendComponent::setRewardItemInfo");
    rewards.resize(3);
    INS_UIContainer* slots[3] = {group->getMc_item1(), group->getMc_item2(), group->getMc_item3()};
    for (int p = 0; p < 3; ++p)
        listevent::fillSlot(slots[p], rewards[size_t(p)].kind, rewards[size_t(p)].id, rewards[size_t(p)].count);
}

void ExpendComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    const std::string name = element->getUIName();
    if (name == "btn_back") {
        // The back button is checked before the drag filter, so it closes the screen even after a
        // scroll.
        UIManager::sharedDirector()->hide(kScreen);
        return;
    }
    if (m_drag.dragged(m_table))
        return;
    if (name == "btn_get") {
        // The button sits inside the row, so the search walks up its parents; the row's int data
        // is the index set in setCellDaata.
        UI_active_expend_cell* row = listevent::enclosing<UI_active_expend_cell>(element->getUIParent());
        if (row)
            clickBtnGet(row, row->getUIIntData());
    } else if (name == "mc_item1" || name == "mc_item2" || name == "mc_item3") {
        eventkit::showRewardTip(element);
    }
}

void ExpendComponent::clickBtnGet(UI_active_expend_cell* row, int index)
{
    if (!row || index < 0 || size_t(index) >= m_rows.size())
        return;
    massive::ReqGetConsumeReward claim;
    // The claim names the step by its threshold, not by its position in the list.
    claim.set_step(m_rows[size_t(index)].num());
    CmdHandler::instance()->send_protomsg(claim);
    // These settings match the claimed state that setCellDaata draws, so a later reload looks the
    // same once the server sets the flag.
    setShown(row->getMc_img_normalbar(), false);
    setShown(row->getMc_img_normalbar_available(), false);
    setShown(row->getMc_img_normalbar_disable(), true);
    setShown(row->getMc_done(), false);
    if (row->getMc_get() && row->getMc_get()->getBtn_get())
        row->getMc_get()->getBtn_get()->setEnabled(false);
}
