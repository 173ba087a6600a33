/*
 * Shows the guild list from the army manager's last list reply in a table that is built once in
 * the layout's touch area. Each update recounts the player's applications and reloads the table.
 * Filling a row stores the guild id in the row's 64-bit data and the row state in its int data. A
 * tap on a row's button reads both back and either sends a join request or opens a confirmation
 * box to withdraw. A hide clears the count and removes the screen.
 */
#include "JoinArmyComponent.h"

#include <cstdio>

#include "ArmyManager.h"
#include "CmdHandler.h"
#include "INS_RowCell.h"
#include "INS_UIWidgets.h"
#include "INS_TableView.h"
#include "ConnectionHooks.h"
#include "NodeSetters.h"
#include "Table_Manager.h"
#include "UIComponentPara.h"
#include "UIManager.h"
#include "UI_gang_join.h"
#include "UI_gang_join_cell.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

const corps::RetCorpsList* guilds()
{
    // Every table callback reads the list again through this, so each reload shows the current
    // reply.
    return ArmyManager::instance()->getArmyInfoList();
}

} // namespace

JoinArmyComponent::~JoinArmyComponent()
{
    UI_gang_join::disposeUIAssets();
}

void JoinArmyComponent::onCreationComplete()
{
    m_layout = UI_gang_join::create();
    if (!m_layout) {
        CCLog("[JoinArmyComponent::onCreationComplete]the guild list layout could not be built");
        return;
    }
    addChild(m_layout);
    addTableOnce(m_table, m_layout->getMc_touch());
}

void JoinArmyComponent::update()
{
    // The count is rebuilt before the reload, so the limit check in the touch handler matches what
    // the rows show.
    initData();
    if (m_table)
        m_table->reloadData();
}

void JoinArmyComponent::initData()
{
    // Both pending and joined guilds count toward the limit. Two pending applications and one
    // joined guild give 3, which blocks any further application.
    m_applied = 0;
    for (const corps::CorpsInfo& guild : guilds()->list()) {
        if (guild.join_status() == corps::Join_ING || guild.join_status() == corps::Join_IN)
            ++m_applied;
    }
}

unsigned int JoinArmyComponent::numberOfCellsInTableView(extension::CCTableView*)
{
    return unsigned(guilds()->list_size());
}

CCSize JoinArmyComponent::tableCellSizeForIndex(extension::CCTableView*, unsigned int)
{
    return CCSize(ROW_WIDTH, ROW_HEIGHT);
}

extension::CCTableViewCell* JoinArmyComponent::createCellAt(extension::CCTableView*, unsigned int)
{
    UI_gang_join_cell* row = UI_gang_join_cell::create();
    if (row)
        row->setPositionX(ROW_X);
    return newRowCell(row);
}

void JoinArmyComponent::updateCellAt(extension::CCTableViewCell* cell, unsigned int index, int)
{
    if (auto* row = rowIn<UI_gang_join_cell>(cell))
        setCellData(row, int(index));
}

void JoinArmyComponent::setCellData(UI_gang_join_cell* row, int index)
{
    // Guards the index against a list that has shrunk since the table last counted its rows.
    if (!row || index < 0 || index >= guilds()->list_size())
        return;
    const corps::CorpsInfo& guild = guilds()->list(index);
    // Id and state first, so a reused row never acts on the guild it showed before.
    row->setUIUInt64Data(guild.id());
    setText(row->getTxt_name(), guild.name());
    // The capacity comes from the gang table row for the guild's level. With 12 members and a
    // memberLimit of 30, the row shows 12/30.
    if (const Table_gang* level = Table_Manager::sharedDirector()->getTable_gang(int(guild.level()))) {
        char text[48];
        std::snprintf(text, sizeof text, "人数 %d/%d", int(guild.joined_num()), level->memberLimit);
        setText(row->getTxt_number(), text);
    } else {
        CCLog("[JoinArmyComponent::setCellData]no gang row for level %u: the capacity is left out", guild.level());
        setText(row->getTxt_number(), "人数 " + std::to_string(guild.joined_num()));
    }
    // Only a pending application counts as applied. Any other status, including already joined,
    // shows the join caption and the can-apply state.
    const bool applied = guild.join_status() == corps::Join_ING;
    setText(row->getTxt_get(), applied ? "申请中" : "加入");
    if (row->getBtn_join())
        row->getBtn_join()->setSelected(applied);
    // The touch handler uses this state to choose between sending a request and asking to
    // withdraw.
    row->setUIIntData(applied ? ROW_APPLIED : ROW_CAN_APPLY);
}

void JoinArmyComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    const std::string name = element->getUIName();
    UIManager* ui = UIManager::sharedDirector();
    if (name == "mc_close") {
        ui->hide("ui_gang_join");
    } else if (name == "btn_join") {
        // Only a button inside a list row acts. A button under any other parent is ignored.
        auto* row = dynamic_cast<UI_gang_join_cell*>(element->getUISpriteParent());
        if (!row)
            return;
        if (row->getUIIntData() == ROW_CAN_APPLY) {
            // m_applied is recomputed only in update, so requests sent since the last update do
            // not raise it here.
            if (m_applied >= MAX_APPLIED) {
                ConnectionHooks::reminder(REMINDER_TOO_MANY);
                return;
            }
            corps::ReqJoinCorps req;
            req.set_id(row->getUIUInt64Data());
            req.set_type(1);
            CmdHandler::instance()->send_protomsg(req);
        } else if (row->getUIIntData() == ROW_APPLIED) {
            char text[256];
            const std::string guildName = row->getTxt_name() ? row->getTxt_name()->getString() : "";
            std::snprintf(text, sizeof text, "是否取消对%s军团的申请？", guildName.c_str());
            // The choice box receives the row state, the guild id and the question text, and the
            // withdrawal is handled from there.
            UIComponentPara* para = new UIComponentPara();
            para->setIntParam(31);
            para->setUInt32Param(unsigned(row->getUIIntData()));
            para->setUInt64Param(row->getUIUInt64Data());
            para->setStringparam(text);
            ui->showAlert("ui_choisebox", 1000, para);
        }
    } else if (name == "mc_create") {
        ui->show("ui_gang_create", 0, nullptr, true);
    }
}

void JoinArmyComponent::onHide()
{
    // Resets the count so a stale value is not kept while the screen is gone. The next update
    // recomputes it anyway.
    m_applied = 0;
    UIManager::sharedDirector()->remove("ui_gang_join");
}
