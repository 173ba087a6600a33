// The server-opening recharge event "ui_serveropen": the event's dates, the current day, a
// calendar of its days four to a row (red: recharged, grey: a missed day, yellow: today or to
// come) and the diamonds promised at its end. It claims nothing; it leads to the recharge screen.
#ifndef KAV_SERVEROPENCOMPONENT_H
#define KAV_SERVEROPENCOMPONENT_H

#include <cstdint>
#include <string>

#include "UITableViewComponent.h"
#include "message.pb.h"

class UI_serveropen;
namespace zuz1000 {
class INS_TableView;
class INS_UINode;
}

class ServerOpenComponent : public UITableViewComponent {
public:
    enum { kRowHeight = 220, kFirstRowHeight = 240, kColumns = 4, kCellStep = 140, kCellY = 60, kDayTag = 100 };

    ~ServerOpenComponent() override;

    void onCreationComplete() override;
    void onShow() override {}
    void onHide() override {}
    void update() override;
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;

    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;
    cocos2d::CCSize tableCellSizeForIndex(cocos2d::extension::CCTableView* table, unsigned int index) override;
    cocos2d::extension::CCTableViewCell* createCellAt(cocos2d::extension::CCTableView* table,
                                                      unsigned int index) override;
    void updateCellAt(cocos2d::extension::CCTableViewCell* cell, unsigned int index, int flag) override;

    void setTitleInfo();
    // A day cell from its index (0 for the first day).
    void setCelldate(zuz1000::INS_UINode* cell, int index);
    void setCelldate(zuz1000::INS_UINode* cell, const msg::server_open_data& day, int index);

    // The event's days: its length in days, rounded up.
    static int daysOf(uint32_t duration);
    // "%d月%d日" of the local calendar date of a moment, moved by some days (month ends carry).
    static std::string monthDay(uint32_t moment, int shiftDays);

    UI_serveropen* getLayout() const { return m_layout; }
    zuz1000::INS_TableView* getTable() const { return m_table; }

private:
    zuz1000::INS_TableView* m_table = nullptr;
    UI_serveropen* m_layout = nullptr;
    const msg::server_open_charge* m_data = nullptr;
};

#endif
