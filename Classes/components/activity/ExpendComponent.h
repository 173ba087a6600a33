// The diamond consumption event "ui_active_expend": the time left, the diamonds spent and the
// reward steps, each unlocked by a total spent and claimed once (massive::ReqGetConsumeReward).
#ifndef KAV_EXPENDCOMPONENT_H
#define KAV_EXPENDCOMPONENT_H

#include <cstdint>
#include <vector>

#include "EventKit.h"
#include "UITableViewComponent.h"
#include "massive.pb.h"

class UI_active_expend;
class UI_active_expend_cell;
namespace zuz1000 {
class INS_TableView;
class INS_UINode;
}

class ExpendComponent : public UITableViewComponent {
public:
    enum { kRowX = 32 };

    ~ExpendComponent() override;

    void onCreationComplete() override;
    void onShow() override;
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

    // The count-down, the total spent and the picture; removes the screen once the event is over.
    void setTitleInfo(float dt = 0);
    void setCellDaata(zuz1000::INS_UINode* row, int index);
    void setRewardItemInfo(const massive::diamond_consume_cell& step, UI_active_expend_cell* row);
    // The claim of the row's step by its threshold; the row looks claimed at once.
    void clickBtnGet(UI_active_expend_cell* row, int index);

    UI_active_expend* getLayout() const { return m_layout; }
    zuz1000::INS_TableView* getTable() const { return m_table; }
    // The row layout drawn for a step, when on display.
    UI_active_expend_cell* rowAt(int index) const;

private:
    zuz1000::INS_TableView* m_table = nullptr;
    UI_active_expend* m_layout = nullptr;
    uint32_t m_start = 0;
    uint32_t m_duration = 0;
    uint32_t m_spent = 0;
    std::vector<massive::diamond_consume_cell> m_rows;
    eventkit::DragFilter m_drag;
    eventkit::EndWatcher m_end{"ui_active_expend"};
};

#endif
