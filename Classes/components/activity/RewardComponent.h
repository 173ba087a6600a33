// The general activity "ui_commonactive": rows of login days (type 1) or yuan recharged (type 2)
// with up to three rewards, the time left and, for the recharge event (kind 2), the amount
// recharged; a claimable row is claimed with 10174 and looks claimed at once.
#ifndef KAV_REWARDCOMPONENT_H
#define KAV_REWARDCOMPONENT_H

#include "EventKit.h"
#include "UITableViewComponent.h"
#include "message.pb.h"

class UI_commonactive;
class UI_commonactive_cell;
namespace zuz1000 {
class INS_TableView;
class INS_UINode;
class INS_UIContainer;
}

class RewardComponent : public UITableViewComponent {
public:
    enum { kRowX = 32, kRechargeEvent = 2 };

    ~RewardComponent() override;

    void onCreationComplete() override;
    void onShow() override {}
    void onHide() override;
    void update() override;
    void onTouchBeginCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                               cocos2d::CCEvent* event) override;
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchBeginCompoment;
    using UICompoment::onTouchEndCompoment;

    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;
    cocos2d::CCSize tableCellSizeForIndex(cocos2d::extension::CCTableView* table, unsigned int index) override;
    cocos2d::extension::CCTableViewCell* createCellAt(cocos2d::extension::CCTableView* table,
                                                      unsigned int index) override;
    void updateCellAt(cocos2d::extension::CCTableViewCell* cell, unsigned int index, int flag) override;

    // The one-second tick: removes the screen once the event is over, the count-down, picture
    // and amount recharged.
    void setTitleInfo(float dt = 0);
    void setCellData(zuz1000::INS_UINode* row, int index);
    void setRewardData(const msg::comm_item_data& item, UI_commonactive_cell* row, int slot);
    void onClickCell(int index);

    UI_commonactive* getLayout() const { return m_layout; }
    zuz1000::INS_TableView* getTable() const { return m_table; }
    const msg::generalActivityGiftList& getRows() const { return m_rows; }
    UI_commonactive_cell* rowAt(int index) const;

private:
    zuz1000::INS_TableView* m_table = nullptr;
    UI_commonactive* m_layout = nullptr;
    msg::generalActivityGiftList m_rows;
    UI_commonactive_cell* m_lastCell = nullptr;
    eventkit::DragFilter m_drag;
    eventkit::EndWatcher m_end{"ui_commonactive"};
};

#endif
