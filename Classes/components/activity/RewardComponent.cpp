/*
 * Draws the general activity list from RewardManager's gift rows. update copies those rows into
 * m_rows, reloads the table and starts a one-second title tick. setCellData draws each table row
 * from that copy. A tap on a claimable row's get button sends the claim and marks the copied row
 * claimed, so the reload shows it at once. The event() singleton also supplies the event's kind,
 * times, login days and amount recharged.
 */
#include "RewardComponent.h"

#include "ActivityCmd.h"
#include "CmdHandler.h"
#include "INS_UIWidgets.h"
#include "ListEventSlots.h"
#include "NodeSetters.h"
#include "RewardManager.h"
#include "UI_commonactive.h"
#include "UI_commonactive_cell.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

const char* const kScreen = "ui_commonactive";

RewardManager* event()
{
    return RewardManager::instance();
}

} // namespace

RewardComponent::~RewardComponent()
{
    UI_commonactive::disposeUIAssets();
}

void RewardComponent::onCreationComplete()
{
    m_layout = UI_commonactive::create();
    if (!m_layout)
        return;
    addChild(m_layout);
    addTableOnce(m_table, m_layout->getMc_touch_gift());
}

void RewardComponent::onHide()
{
    unschedule(schedule_selector(RewardComponent::setTitleInfo));
}

void RewardComponent::update()
{
    schedule(schedule_selector(RewardComponent::setTitleInfo), 1.0f);
    // The protobuf copy is what the rows, taps and onClickCell read and change, so marking a row
    // claimed edits only this copy and never the manager's list.
    m_rows.CopyFrom(event()->gifts);
    for (const msg::generalActivityGift& row : m_rows.itemlist())
        if (row.type() != 1 && row.type() != 2)
            CCLog("[RewardComponent::update]a row of condition %u has the unknown type %u", row.condition(), row.type());
    // The end is known once the event's answer brought its times.
    setEventEnd(uint64_t(event()->starttime) + event()->timelast, m_rows.itemlist_size() != 0);
    // Cleared before the reload, so no pointer to a cell drawn for the earlier rows is kept.
    m_lastCell = nullptr;
    if (m_table)
        m_table->reloadData();
    // Called once by hand so the title is filled at once instead of a second later when the
    // schedule first fires.
    setTitleInfo();
}

void RewardComponent::setTitleInfo(float)
{
    // When tickTimeLeft reports false, the picture and the amount are left as they are.
    if (!m_layout || !tickTimeLeft(m_layout->getTxt_lefttime()))
        return;
    // Only kind 1 and kRechargeEvent have a picture. Any other kind unloads it, and the amount
    // text shows only for the recharge event.
    const int kind = event()->kind;
    if (INS_UILoader* picture = m_layout->getLoader_img_active()) {
        const std::string path = kind == 1                ? "itemicon/img_shop_loadback1"
                                 : kind == kRechargeEvent ? "itemicon/img_commonactive"
                                                          : "";
        // The same picture again changes nothing; another kind swaps or clears it.
        if (path.empty())
            picture->unLoad();
        else
            picture->loadRGBAJPG(path);
    }
    if (INS_ImageLabel* money = m_layout->getTxt_leftmoney()) {
        money->setVisible(kind == kRechargeEvent);
        if (kind == kRechargeEvent)
            money->setString("当前已充值" + std::to_string(event()->chargenum) + "元");
    }
}

unsigned int RewardComponent::numberOfCellsInTableView(extension::CCTableView*)
{
    // Counts the manager's rows, not the copy. setCellData leaves a row blank when its index is
    // past m_rows.
    return unsigned(event()->gifts.itemlist_size());
}

void RewardComponent::setCellData(INS_UINode* node, int index)
{
    UI_commonactive_cell* row = dynamic_cast<UI_commonactive_cell*>(node);
    if (!row)
        return;
    row->setUIIntData(index);
    row->setTouchable(false);
    UI_commonactive_cell_mc_get* get = row->getMc_get();
    INS_ImageLabel* caption = get ? get->getTxt_button() : nullptr;
    // Cells are reused, so every part is hidden first. A row whose index is out of range stays
    // fully blank.
    setShown(row->getTxt_number(), false);
    setShown(row->getMc_done(), false);
    setShown(caption, false);
    setShown(row->getTxt_number_available(), false);
    setShown(row->getMc_img_normalbar(), false);
    setShown(row->getMc_img_normalbar_disable(), false);
    setShown(row->getMc_img_normalbar_available(), false);
    if (index < 0 || index >= m_rows.itemlist_size())
        return;
    const msg::generalActivityGift& gift = m_rows.itemlist(index);
    const bool claimed = gift.isget();
    // There are three states. Claimed shows the disabled bar. Claimable, meaning canget is set and
    // not yet claimed, shows the available bar, the done mark and an enabled button. Neither shows
    // the normal bar and the not-yet number.
    const bool claimable = gift.canget() && !claimed;
    setShown(caption, true);
    if (caption)
        caption->setString(claimed ? "已领" : claimable ? "领取" : "未领");
    setShown(row->getMc_img_normalbar_disable(), claimed);
    setShown(row->getMc_img_normalbar_available(), claimable);
    setShown(row->getMc_img_normalbar(), !claimed && !claimable);
    if (get && get->getBtn_get())
        get->getBtn_get()->setEnabled(claimable);
    setShown(row->getMc_done(), claimable);
    setShown(row->getTxt_number(), claimed || claimable);
    setShown(row->getTxt_number_available(), !claimed && !claimable);

    if (gift.itemdata_size() > 3)
        CCLog("[RewardComponent::setCellData]row %d lists %d rewards; three are drawn", index, gift.itemdata_size());
    // At most three rewards are drawn. Slots are filled in ascending order because setRewardData
    // hides every slot after the one it fills.
    for (int slot = 0; slot < gift.itemdata_size() && slot < 3; ++slot)
        setRewardData(gift.itemdata(slot), row, slot);

    const std::string condition = std::to_string(gift.condition());
    INS_Label* text = row->getTxt_number();
    INS_Label* notYet = row->getTxt_number_available();
    // For recharge rows the number text always shows, with a prefix that depends on claimability.
    // For login rows it shows the login-day count, unless the row is not yet reachable. Then the
    // not-yet text with the condition replaces it, but only when the condition is not 0.
    if (gift.type() == 2) {
        setShown(notYet, false);
        setShown(text, true);
        if (text)
            text->setString((claimable ? "已充值" : "充值") + condition + "元");
    } else if (gift.type() == 1) {
        if (text)
            text->setString("已登录" + std::to_string(event()->logindays) + "天");
        if (!gift.canget()) {
            setShown(text, false);
            if (gift.condition() != 0 && notYet) {
                notYet->setString("登陆" + condition + "天");
                notYet->setVisible(true);
            }
        }
    }
}

void RewardComponent::setRewardData(const msg::comm_item_data& item, UI_commonactive_cell* row, int slot)
{
    UI_commonactive_cell_mc_item_3* group = row ? row->getMc_item_3() : nullptr;
    // A reward with a count of 0, or a slot outside 0 to 2, draws nothing.
    if (!group || item.itemnum() == 0 || slot < 0 || slot > 2)
        return;
    INS_UIContainer* slots[3] = {group->getMc_item1(), group->getMc_item2(), group->getMc_item3()};
    // A slot shows the ones after it hidden until they are filled too.
    for (int k = slot + 1; k < 3; ++k)
        setShown(slots[k], false);
    setShown(slots[slot], true);
    listevent::fillSlot(slots[slot], int(item.itemtype()), int(item.itemid()), int(item.itemnum()));
}

void RewardComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    const std::string name = element->getUIName();
    if (name == "btn_back") {
        eventkit::leaveForHub(kScreen);
        return;
    }
    // Back is handled before the drag check, so it works even right after a scroll. Other taps
    // that end a drag are ignored.
    if (m_drag.dragged(m_table))
        return;
    if (name == "mc_get" || name == "btn_get") {
        // The enclosing cell is found from the tapped node's parent. m_lastCell takes it even when
        // it is null.
        UI_commonactive_cell* cell = listevent::enclosing<UI_commonactive_cell>(element->getUIParent());
        m_lastCell = cell;
        if (!cell)
            return;
        const int index = cell->getUIIntData();
        // The claim is sent only while the copied row is still claimable, so a second tap on the
        // same row is ignored once onClickCell has cleared canget.
        if (index >= 0 && index < m_rows.itemlist_size() && m_rows.itemlist(index).canget())
            onClickCell(index);
    } else if (name == "mc_item1" || name == "mc_item2" || name == "mc_item3") {
        eventkit::showRewardTip(element);
    }
}

void RewardComponent::onClickCell(int index)
{
    if (index < 0 || index >= m_rows.itemlist_size())
        return;
    msg::generalActivityGift* gift = m_rows.mutable_itemlist(index);
    Cmd::stGainActivityAward claim = Cmd::makeCmd<Cmd::stGainActivityAward>();
    claim.type = uint16_t(gift->type());
    claim.condition = gift->condition();
    claim.result = 0;
    // The whole command struct is sent with its result set to 0.
    CmdHandler::instance()->sendcmd(&claim, sizeof claim);
    // The row is marked claimed right after sending, without waiting for an answer. The reload
    // then redraws it in the claimed state.
    gift->set_isget(true);
    gift->set_canget(false);
    if (m_table)
        m_table->reloadData();
}
