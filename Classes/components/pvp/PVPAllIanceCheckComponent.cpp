/*
 * Fills the camp member list screen with a count line and a table of members, two per row, read
 * from PVPUserManager's camp info list. onCreationComplete builds the layout and attaches the
 * table to its touch area. onShow hides the table's rows. update rewrites the count line, reloads
 * the table and schedules delayShowTableViewContainer to reveal the rows half a second later. Row
 * count, cell layout and cell filling all read the same user list, so they agree on its size at
 * each reload.
 */
#include "PVPAllIanceCheckComponent.h"

#include <cstdio>

#include "INS_TableView.h"
#include "INS_UIWidgets.h"
#include "PVPUserManager.h"
#include "UIComponentPara.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_pvpalliance_check.h"
#include "UI_pvpalliance_checkcell.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

const float kRowsDelay = 0.5f;

int memberCount()
{
    return PVPUserManager::instance()->getCampInfoList()->user_list_size();
}

} // namespace

PVPAllIanceCheckComponent::~PVPAllIanceCheckComponent()
{
    UI_pvpalliance_check::disposeUIAssets();
}

void PVPAllIanceCheckComponent::onCreationComplete()
{
    m_layout = UI_pvpalliance_check::create();
    if (!m_layout) {
        CCLog("[PVPAllIanceCheckComponent::onCreationComplete]the member list layout could not be built");
        return;
    }
    addChild(m_layout);
    // m_table is only set from here, so every later use checks it for null; it stays unset when
    // the layout fails to build above.
    addTableOnce(m_table, m_layout->getMc_touch());
}

void PVPAllIanceCheckComponent::onShow()
{
    if (m_table && m_table->getContainer())
        m_table->getContainer()->setVisible(false);
}

void PVPAllIanceCheckComponent::update()
{
    if (UIComponentPara* para = getComponentParam()) {
        char text[96];
        std::snprintf(text, sizeof text,
                      para->getIntParam() == 1 ? "本周已有%d人选择了卡维联盟" : "本周已有%d人选择了zaze",
                      int(PVPUserManager::instance()->campMemberCount));
        if (m_layout && m_layout->getTxt_num())
            m_layout->getTxt_num()->setString(text);
        if (m_table)
            m_table->reloadData();
    }
    // Cancelling any pending reveal first restarts the half-second wait, so a second update before
    // it fires does not show the rows early.
    unschedule(schedule_selector(PVPAllIanceCheckComponent::delayShowTableViewContainer));
    scheduleOnce(schedule_selector(PVPAllIanceCheckComponent::delayShowTableViewContainer), kRowsDelay);
}

void PVPAllIanceCheckComponent::delayShowTableViewContainer(float)
{
    unschedule(schedule_selector(PVPAllIanceCheckComponent::delayShowTableViewContainer));
    if (m_table && m_table->getContainer())
        m_table->getContainer()->setVisible(true);
}

unsigned int PVPAllIanceCheckComponent::numberOfCellsInTableView(extension::CCTableView*)
{
    // Two members per row, rounded up: 5 members give 3 rows, and the last row holds one member.
    return unsigned((memberCount() + 1) / 2);
}

CCSize PVPAllIanceCheckComponent::tableCellSizeForIndex(extension::CCTableView*, unsigned int index)
{
    // The first row is 20 units taller than the others.
    return index == 0 ? CCSize(240, 133) : CCSize(240, 113);
}

extension::CCTableViewCell* PVPAllIanceCheckComponent::createCellAt(extension::CCTableView*, unsigned int)
{
    INS_TableViewCell* cell = INS_TableViewCell::create();
    const float xs[2] = {10, 250};
    for (float x : xs) {
        if (UI_pvpalliance_checkcell* member = UI_pvpalliance_checkcell::create()) {
            member->setPositionX(x);
            cell->addChild(member);
        }
    }
    return cell;
}

void PVPAllIanceCheckComponent::updateCellAt(extension::CCTableViewCell* cell, unsigned int index, int)
{
    CCArray* kids = cell ? cell->getChildren() : nullptr;
    // Child k of row index holds member 2*index+k. With 5 members, row 2 shows member 4 and hides
    // its second slot.
    for (unsigned k = 0; kids && k < kids->count() && k < 2; ++k) {
        auto* member = dynamic_cast<INS_UINode*>(static_cast<CCNode*>(kids->objectAtIndex(k)));
        const int i = int(2 * index + k);
        if (!member)
            continue;
        if (i < memberCount())
            setCellData(member, i);
        else
            member->setVisible(false);
    }
}

void PVPAllIanceCheckComponent::setCellData(INS_UINode* cell, int index)
{
    const msg::camp_info_user_list* list = PVPUserManager::instance()->getCampInfoList();
    auto* member = dynamic_cast<UI_pvpalliance_checkcell*>(cell);
    if (!member || index < 0 || index >= list->user_list_size())
        return;
    const msg::camp_info_user& user = list->user_list(index);
    // A reused cell may carry a slot hidden by updateCellAt, so a filled slot is made visible
    // again.
    member->setVisible(true);
    UI_pvpalliance_checkcell_mc_checkcell* body = member->getMc_checkcell();
    if (!body)
        return;
    if (body->getTxt_name())
        body->getTxt_name()->setString(user.playername());
    if (body->getMc_checkcell_defaultName_3())
        body->getMc_checkcell_defaultName_3()->setString("等级" + std::to_string(user.value()));
    // A charid of 0 skips the portrait load.
    if (user.charid() != 0 && body->getLoader_item())
        UIDataManager::instance()->fillLoadContainer(body->getLoader_item(), 1, int(user.charid()), 0, IMG_SIZE_SMALL);
}

void PVPAllIanceCheckComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (element && element->getUIName() == "btn_close")
        UIManager::sharedDirector()->hide("ui_pvpAllianceCheck");
}
