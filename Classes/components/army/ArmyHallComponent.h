// The guild hall "ui_gang_hall": tab 1 lists the members (a row opens "ui_gang_work"), tab 2,
// for the master and deputies, the applicants with accept and refuse. Each tab is one
// ArmyHallContainer under the frame's list area; the lists are those ArmyManager holds.
#ifndef KAV_ARMYHALLCOMPONENT_H
#define KAV_ARMYHALLCOMPONENT_H

#include <cstdint>

#include "UITableViewComponent.h"

class UI_gang_hall;
class UI_gang_hall_cell;
class UI_gang_hall_cell_2;
namespace zuz1000 {
class INS_TableView;
}

class ArmyHallContainer : public UITableViewComponent {
public:
    enum { TYPE_MEMBERS = 1, TYPE_APPLICANTS = 2 };
    enum { OP_ACCEPT = 1, OP_REFUSE = 2 };
    enum { ROW_WIDTH = 571, FIRST_ROW_HEIGHT = 163, ROW_HEIGHT = 143 };

    static ArmyHallContainer* createArmyHallContainer(cocos2d::CCSize size, int type);

    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;
    void onShow() override {}
    void onHide() override {}
    void update() override {}
    void onCreationComplete() override {}
    void updateCellAt(cocos2d::extension::CCTableViewCell* cell, unsigned int index, int flag) override;
    cocos2d::extension::CCTableViewCell* createCellAt(cocos2d::extension::CCTableView* table,
                                                      unsigned int index) override;
    cocos2d::CCSize tableCellSizeForIndex(cocos2d::extension::CCTableView* table, unsigned int index) override;
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;

    void updateContainer();
    void setCellDataOfMember(UI_gang_hall_cell* row, int index);
    void setCellDataOfApply(UI_gang_hall_cell_2* row, int index);
    // OK of the accept or refuse box: acts on the applicant chosen at the tap.
    void onCheckHandel();

    // The title of a member position; "成员" above 2.
    static const char* positionTitle(int position);

    int getType() const { return m_type; }
    zuz1000::INS_TableView* getTableView() const { return m_table; }

private:
    zuz1000::INS_TableView* m_table = nullptr;
    cocos2d::CCPoint m_offset;
    int m_lastCount = 0;
    int m_type = 0;
    uint64_t m_guildId = 0;
    int m_pendingOp = OP_ACCEPT;
    int m_selected = -1;
    // The applicant chosen at the tap, found again by id on OK.
    uint64_t m_selectedCharid = 0;
};

class ArmyHallComponent : public UICompoment {
public:
    enum { TAB_MEMBERS = 1, TAB_APPLICANTS = 2, REMINDER_NOT_OFFICER = 5 };

    ArmyHallComponent();
    ~ArmyHallComponent() override;

    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;
    void onShow() override {}
    void onHide() override;
    void update() override;
    void onCreationComplete() override;

    void setAllContainerVisableExcept(int tab);
    // The panel of a tab, or null before its first reply.
    ArmyHallContainer* panelOf(int tab) const;

    UI_gang_hall* getLayout() const { return m_layout; }
    int getTab() const { return m_tab; }

private:
    void selectTabButtons();

    UI_gang_hall* m_layout = nullptr;
    int m_tab = TAB_MEMBERS;
    uint64_t m_guildId = 0;
    cocos2d::CCArray* m_panels = nullptr;
};

#endif
