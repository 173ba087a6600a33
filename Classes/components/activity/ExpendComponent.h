// The diamond consumption event "ui_active_expend": the time left, the diamonds spent and the
// reward steps, each unlocked by a total spent and claimed once (massive::ReqGetConsumeReward).
#ifndef KAV_EXPENDCOMPONENT_H
#define KAV_EXPENDCOMPONENT_H

#include <cstdint>
#include <vector>

#include "EventRowList.h"
#include "UI_active_expend_cell.h"
#include "massive.pb.h"

class UI_active_expend;

class ExpendComponent : public eventkit::EventRowList<UI_active_expend_cell> {
public:
    ExpendComponent() : EventRowList("ui_active_expend") {}
    ~ExpendComponent() override;

    void onCreationComplete() override;
    void onShow() override;
    void onHide() override;
    void update() override;
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;

    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;

    // The count-down, the total spent and the picture; removes the screen once the event is over.
    void setTitleInfo(float dt = 0);
    void setCellDaata(zuz1000::INS_UINode* row, int index);
    void setRewardItemInfo(const massive::diamond_consume_cell& step, UI_active_expend_cell* row);
    // The claim of the row's step by its threshold; the row looks claimed at once.
    void clickBtnGet(UI_active_expend_cell* row, int index);

    UI_active_expend* getLayout() const { return m_layout; }

protected:
    void drawRow(zuz1000::INS_UINode* row, int index) override { setCellDaata(row, index); }

private:
    UI_active_expend* m_layout = nullptr;
    uint32_t m_start = 0;
    uint32_t m_duration = 0;
    uint32_t m_spent = 0;
    std::vector<massive::diamond_consume_cell> m_rows;
};

#endif
