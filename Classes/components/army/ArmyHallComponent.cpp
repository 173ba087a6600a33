/*
 * Shows the guild hall's two tabbed lists. ArmyHallComponent sends the member-list or
 * applicant-list request when a tab is touched. Its update() then builds the ArmyHallContainer for
 * the current tab on first use, shows only that panel and reloads it. Each container is a table
 * view data source whose row count, row contents and guild id are read straight from ArmyManager's
 * stored replies, so every reload reflects the latest reply. A member row opens the work panel. An
 * applicant's accept or refuse opens a confirm box, and only its OK sends the request, after
 * finding the applicant again by character id.
 */
#include "ArmyHallComponent.h"

#include <cstdio>

#include "ArmyManager.h"
#include "CmdHandler.h"
#include "INS_RowCell.h"
#include "INS_UIWidgets.h"
#include "ConnectionHooks.h"
#include "NodeSetters.h"
#include "UIComponentPara.h"
#include "UIManager.h"
#include "UI_gang_hall.h"
#include "UI_gang_hall_cell.h"
#include "UI_gang_hall_cell_2.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

ArmyManager* army()
{
    return ArmyManager::instance();
}

// Builds the "name LV:level" line. A name long enough to fill the 160-byte buffer is cut short by
// snprintf instead of overflowing it.
std::string nameLine(const corps::CorpsUserInfo& user)
{
    char text[160];
    std::snprintf(text, sizeof text, "%s LV:%d", user.playername().c_str(), int(user.level()));
    return text;
}

// Opens the choice box with the given text and OK handler. The int param 29 is passed to the box
// as is.
void confirm(const std::string& text, CCObject* target, SEL_CallFunc onOk)
{
    UIComponentPara* para = new UIComponentPara();
    para->setStringparam(text);
    para->setMessageBoxOnOkHandler(target, onOk);
    para->setIntParam(29);
    UIManager::sharedDirector()->showAlert("ui_choisebox", 1000, para);
}

} // namespace

// ---- one tab's list ----

ArmyHallContainer* ArmyHallContainer::createArmyHallContainer(CCSize size, int type)
{
    // The container is autoreleased, so the caller's addChild keeps it alive. type picks which
    // ArmyManager list the table reads. Only types 1 and 2 get a table; any other type gives an
    // empty container whose m_table stays null.
    ArmyHallContainer* c = new ArmyHallContainer();
    c->autorelease();
    c->m_type = type;
    c->setContentSize(size);
    c->setAnchorPoint(CCPointZero);
    c->setPosition(CCPointZero);
    if (type == TYPE_MEMBERS || type == TYPE_APPLICANTS) {
        INS_TableView* table = INS_TableView::create(c, size);
        table->setDirection(extension::kCCScrollViewDirectionVertical);
        table->setDelegate(c);
        table->setVerticalFillOrder(extension::kCCTableViewFillTopDown);
        table->setAnchorPoint(CCPointZero);
        table->setPosition(CCPoint(23, 0));
        c->addChild(table);
        c->m_table = table;
    }
    return c;
}

const char* ArmyHallContainer::positionTitle(int position)
{
    static const char* const titles[] = {"成员", "军团长", "副军团长"};
    // Negative positions fall back to index 0, just as positions above 2 do.
    return position >= 0 && position <= 2 ? titles[position] : titles[0];
}

void ArmyHallContainer::updateContainer()
{
    if (m_type == TYPE_APPLICANTS) {
        // The applicant list's id becomes the guild id sent with accept and refuse. This tab
        // always reloads without keeping the scroll position.
        m_guildId = army()->getCheckMemberList()->id();
        if (m_table)
            m_table->reloadData();
    } else if (m_type == TYPE_MEMBERS) {
        const corps::RetOpMemberList* members = army()->getOpMemberList();
        const int count = members->user_list_size();
        m_guildId = members->corpsid();
        // When the member count is unchanged (say 12 before and 12 now, as when one member's data
        // changes), the offset is saved and restored so the list keeps its place. A different
        // count only reloads.
        if (m_table && count == m_lastCount) {
            m_offset = m_table->getContentOffset();
            m_table->reloadData();
            m_table->setContentOffset(m_offset, false);
        } else if (m_table) {
            m_table->reloadData();
        }
        // m_lastCount is only kept for the members tab, because only that tab compares counts.
        m_lastCount = count;
    }
}

unsigned int ArmyHallContainer::numberOfCellsInTableView(extension::CCTableView*)
{
    // Row counts are read live from ArmyManager, so they always match the reply stored at the time
    // of the reload.
    if (m_type == TYPE_APPLICANTS)
        return unsigned(army()->getCheckMemberList()->user_list_size());
    if (m_type == TYPE_MEMBERS)
        return unsigned(army()->getOpMemberList()->user_list_size());
    return 0;
}

CCSize ArmyHallContainer::tableCellSizeForIndex(extension::CCTableView*, unsigned int index)
{
    // The first row is taller. With 3 rows the content is 163 + 143 + 143 = 449 high and 571 wide.
    return CCSize(ROW_WIDTH, index == 0 ? FIRST_ROW_HEIGHT : ROW_HEIGHT);
}

extension::CCTableViewCell* ArmyHallContainer::createCellAt(extension::CCTableView*, unsigned int)
{
    INS_UINode* row = nullptr;
    // Applicant rows use the second cell layout, which holds the accept and refuse sprites. Every
    // other type gets the member row.
    if (m_type == TYPE_APPLICANTS)
        row = UI_gang_hall_cell_2::create();
    else
        row = UI_gang_hall_cell::create();
    if (row)
        row->setPositionX(0);
    return newRowCell(row);
}

void ArmyHallContainer::updateCellAt(extension::CCTableViewCell* cell, unsigned int index, int)
{
    // The flag is ignored. Types other than 1 and 2 leave the cell as it is.
    if (m_type == TYPE_APPLICANTS)
        setCellDataOfApply(rowIn<UI_gang_hall_cell_2>(cell), int(index));
    else if (m_type == TYPE_MEMBERS)
        setCellDataOfMember(rowIn<UI_gang_hall_cell>(cell), int(index));
}

void ArmyHallContainer::setCellDataOfMember(UI_gang_hall_cell* row, int index)
{
    const corps::RetOpMemberList* members = army()->getOpMemberList();
    // The index is checked against the list as it is now, because the list may have been replaced
    // by a new reply since the row count was taken.
    if (!row || index < 0 || index >= members->user_list_size())
        return;
    const corps::CorpsUserInfo& user = members->user_list(index);
    setText(row->getTxt_title(), positionTitle(int(user.position())));
    setText(row->getTxt_name(), nameLine(user));
    setText(row->getTxt_force(), std::to_string(int(user.fightpower())));
    // The row index is stored on the touchable sprite and on the row, so a touch handler can read
    // it back from whichever sprite it gets.
    if (row->getMc_object())
        row->getMc_object()->setUIIntData(index);
    row->setUIIntData(index);
}

void ArmyHallContainer::setCellDataOfApply(UI_gang_hall_cell_2* row, int index)
{
    const corps::RetJoinCheckList* applicants = army()->getCheckMemberList();
    if (!row || index < 0 || index >= applicants->user_list_size())
        return;
    const corps::CorpsUserInfo& user = applicants->user_list(index);
    setText(row->getTxt_name(), nameLine(user));
    setText(row->getTxt_force(), std::to_string(int(user.fightpower())));
    if (row->getMc_no())
        row->getMc_no()->setUIIntData(index);
    if (row->getMc_ok())
        row->getMc_ok()->setUIIntData(index);
    row->setUIIntData(index);
}

void ArmyHallContainer::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    // This holds the row index that setCellDataOf* wrote on the touched sprite.
    m_selected = element->getUIIntData();
    const std::string name = element->getUIName();
    if (name == "mc_object") {
        // The work panel gets only the row index and the guild id, not the member's id.
        UIComponentPara* para = new UIComponentPara();
        para->setIntParam(m_selected);
        para->setUInt64Param(m_guildId);
        UIManager::sharedDirector()->show("ui_gang_work", 10, para, true);
    } else if (name == "mc_ok" || name == "mc_no") {
        const corps::RetJoinCheckList* applicants = army()->getCheckMemberList();
        // A reply may have shortened the applicant list since the row was filled, so the stored
        // index is checked again.
        if (m_selected < 0 || m_selected >= applicants->user_list_size()) {
            CCLog("[ArmyHallContainer::onTouchEndCompoment]applicant row %d is not in the list", m_selected);
            return;
        }
        const corps::CorpsUserInfo& user = applicants->user_list(m_selected);
        // The character id and the operation are kept, because the box answers later and the list
        // may change before then.
        m_selectedCharid = user.charid();
        m_pendingOp = name == "mc_ok" ? OP_ACCEPT : OP_REFUSE;
        char text[256];
        // The 256-byte buffer cuts a very long player name short rather than overflowing.
        std::snprintf(text, sizeof text, m_pendingOp == OP_ACCEPT ? "批准_是否批准%s入军团?" : "拒绝_是否拒绝%s入军团?",
                      user.playername().c_str());
        confirm(text, this, callfunc_selector(ArmyHallContainer::onCheckHandel));
    }
}

void ArmyHallContainer::onCheckHandel()
{
    // The list may have been refreshed while the box was open: find the applicant again.
    const corps::RetJoinCheckList* applicants = army()->getCheckMemberList();
    const corps::CorpsUserInfo* chosen = nullptr;
    // This is a linear search by character id. If the applicant has gone, nothing is sent, rather
    // than acting on whoever now sits at the old index.
    for (const corps::CorpsUserInfo& user : applicants->user_list()) {
        if (user.charid() == m_selectedCharid) {
            chosen = &user;
            break;
        }
    }
    if (!chosen) {
        CCLog("[ArmyHallContainer::onCheckHandel]applicant %llu left the list meanwhile: nothing sent",
              static_cast<unsigned long long>(m_selectedCharid));
        return;
    }
    corps::ReqOpJoiningUser req;
    req.set_id(m_guildId);
    req.set_charid(chosen->charid());
    req.set_op_type(uint32_t(m_pendingOp));
    CmdHandler::instance()->send_protomsg(req);
}

// ---- the hall ----

ArmyHallComponent::ArmyHallComponent() : m_panels(CCArray::create())
{
    // CCArray::create returns an autoreleased array. It is retained here and released in the
    // destructor, so the panel list lives as long as the component.
    m_panels->retain();
}

ArmyHallComponent::~ArmyHallComponent()
{
    UI_gang_hall::disposeUIAssets();
    if (m_panels)
        m_panels->release();
}

void ArmyHallComponent::onCreationComplete()
{
    m_layout = UI_gang_hall::create();
    if (!m_layout) {
        CCLog("[ArmyHallComponent::onCreationComplete]the hall layout could not be built");
        return;
    }
    addChild(m_layout);
}

ArmyHallContainer* ArmyHallComponent::panelOf(int tab) const
{
    // Panels are found by tag, and each panel's tag is its tab number.
    CCNode* area = m_layout ? m_layout->getMc_touch() : nullptr;
    return area ? dynamic_cast<ArmyHallContainer*>(area->getChildByTag(tab)) : nullptr;
}

void ArmyHallComponent::update()
{
    // The guild id is refreshed on every update, and the tab requests use it.
    m_guildId = army()->getArmyInfo()->id();
    CCNode* area = m_layout ? m_layout->getMc_touch() : nullptr;
    if (!area)
        return;
    ArmyHallContainer* panel = panelOf(m_tab);
    // A tab's panel is built on first use and kept both under the list area and in m_panels. The
    // panel list is what the visibility loop walks.
    if (!panel) {
        panel = ArmyHallContainer::createArmyHallContainer(area->getContentSize(), m_tab);
        panel->setTag(m_tab);
        area->addChild(panel);
        m_panels->addObject(panel);
    }
    // With m_tab 2, the panel tagged 1 is hidden and the one tagged 2 is shown. Panels not built
    // yet are simply absent.
    setAllContainerVisableExcept(m_tab);
    panel->updateContainer();
    selectTabButtons();
}

void ArmyHallComponent::setAllContainerVisableExcept(int tab)
{
    for (unsigned i = 0; i < m_panels->count(); ++i) {
        CCNode* panel = static_cast<CCNode*>(m_panels->objectAtIndex(i));
        panel->setVisible(panel->getTag() == tab);
    }
}

void ArmyHallComponent::selectTabButtons()
{
    if (!m_layout)
        return;
    if (m_layout->getMc_hero() && m_layout->getMc_hero()->getBtn_hero())
        m_layout->getMc_hero()->getBtn_hero()->setSelected(m_tab == TAB_MEMBERS);
    if (m_layout->getMc_equip() && m_layout->getMc_equip()->getBtn_equip())
        m_layout->getMc_equip()->getBtn_equip()->setSelected(m_tab != TAB_MEMBERS);
}

void ArmyHallComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    const std::string name = element->getUIName();
    if (name == "mc_return") {
        UIManager::sharedDirector()->hide("ui_gang_hall");
    } else if (name == "mc_hero") {
        // The request is sent and the button state switches at once. The shown panel only changes
        // at the next update().
        corps::ReqOpMemberList req;
        req.set_corpsid(m_guildId);
        CmdHandler::instance()->send_protomsg(req);
        m_tab = TAB_MEMBERS;
        selectTabButtons();
    } else if (name == "mc_equip") {
        // The player's own entry in the member list decides access. A missing entry does nothing,
        // and a member with no position gets reminder 5 instead of the applicant list.
        const int self = army()->getSelfIndexOfOpMemberList();
        const corps::RetOpMemberList* members = army()->getOpMemberList();
        if (self < 0 || self >= members->user_list_size())
            return;
        if (members->user_list(self).position() == corps::POSITION_NONE) {
            ConnectionHooks::reminder(REMINDER_NOT_OFFICER);
            return;
        }
        corps::ReqJoinCheckList req;
        req.set_id(m_guildId);
        CmdHandler::instance()->send_protomsg(req);
        m_tab = TAB_APPLICANTS;
        selectTabButtons();
    }
}

void ArmyHallComponent::onHide()
{
    // Hiding removes the whole component from UIManager, so it is built again on the next show.
    UIManager::sharedDirector()->remove("ui_gang_hall");
}
