// The guild list "ui_gang_join": the guilds of the last list reply, each row with its name,
// member count and one button that applies (at most three guilds at a time) or asks to
// withdraw an application. Rebuilt on every show; a hide discards it.
#ifndef KAV_JOINARMYCOMPONENT_H
#define KAV_JOINARMYCOMPONENT_H

#include "UITableViewComponent.h"

class UI_gang_join;
class UI_gang_join_cell;
namespace zuz1000 {
class INS_TableView;
}

class JoinArmyComponent : public UITableViewComponent {
public:
    // Row states kept in a row's int data.
    enum { ROW_NONE = 0, ROW_CAN_APPLY = 1, ROW_APPLIED = 2 };
    enum { ROW_WIDTH = 572, ROW_HEIGHT = 150, ROW_X = 17, MAX_APPLIED = 3, REMINDER_TOO_MANY = 75 };

    ~JoinArmyComponent() override;

    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;
    void onShow() override {}
    void onHide() override;
    void update() override;
    void onCreationComplete() override;
    void updateCellAt(cocos2d::extension::CCTableViewCell* cell, unsigned int index, int flag) override;
    cocos2d::extension::CCTableViewCell* createCellAt(cocos2d::extension::CCTableView* table,
                                                      unsigned int index) override;
    cocos2d::CCSize tableCellSizeForIndex(cocos2d::extension::CCTableView* table, unsigned int index) override;
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;

    void initData();
    void setCellData(UI_gang_join_cell* row, int index);

    UI_gang_join* getLayout() const { return m_layout; }
    zuz1000::INS_TableView* getTableView() const { return m_table; }
    int getAppliedCount() const { return m_applied; }

private:
    UI_gang_join* m_layout = nullptr;
    zuz1000::INS_TableView* m_table = nullptr;
    int m_applied = 0;
};

#endif
