// The general activity "ui_commonactive": rows of login days (type 1) or yuan recharged (type 2)
// with up to three rewards, the time left and, for the recharge event (kind 2), the amount
// recharged; a claimable row is claimed with 10174 and looks claimed at once.
#ifndef KAV_REWARDCOMPONENT_H
#define KAV_REWARDCOMPONENT_H

#include "EventRowList.h"
#include "UI_commonactive_cell.h"
#include "message.pb.h"

class UI_commonactive;

class RewardComponent : public eventkit::EventRowList<UI_commonactive_cell> {
public:
    enum { kRechargeEvent = 2 };

    RewardComponent() : EventRowList("ui_commonactive") {}
    ~RewardComponent() override;

    void onCreationComplete() override;
    void onShow() override {}
    void onHide() override;
    void update() override;
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;

    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;

    // The one-second tick: removes the screen once the event is over, the count-down, picture
    // and amount recharged.
    void setTitleInfo(float dt = 0);
    void setCellData(zuz1000::INS_UINode* row, int index);
    void setRewardData(const msg::comm_item_data& item, UI_commonactive_cell* row, int slot);
    void onClickCell(int index);

    UI_commonactive* getLayout() const { return m_layout; }
    const msg::generalActivityGiftList& getRows() const { return m_rows; }

protected:
    void drawRow(zuz1000::INS_UINode* row, int index) override { setCellData(row, index); }

private:
    UI_commonactive* m_layout = nullptr;
    msg::generalActivityGiftList m_rows;
    UI_commonactive_cell* m_lastCell = nullptr;
};

#endif
