// The card-drawing ranking "ui_cardactive": the event's time left, own points, the ranking, the
// featured hero, a free draw on a server-set clock and a paid draw of 300 diamonds, and the
// rules pop-up. A one-second timer keeps both count-downs and the hub's flags current while
// the screen is hidden; it goes with the screen object.
#ifndef KAV_CARDACTIVE_H
#define KAV_CARDACTIVE_H

#include <cstdint>

#include "UITableViewComponent.h"
#include "message.pb.h"

class UI_cardactive;
class UI_cardactive_tips;
class UI_cardactive_cell;
namespace zuz1000 {
class INS_TableView;
}

class CardActive : public UITableViewComponent {
public:
    enum { kPaidPrice = 300, kDrawLevel = 5, kEventKind = 7 };
    enum { kReminderNoDiamonds = 1, kReminderTooLow = 23 };

    ~CardActive() override;

    void onCreationComplete() override;
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;

    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView*) override;
    cocos2d::CCSize tableCellSizeForIndex(cocos2d::extension::CCTableView*, unsigned int) override;
    cocos2d::extension::CCTableViewCell* createCellAt(cocos2d::extension::CCTableView*, unsigned int) override;
    void updateCellAt(cocos2d::extension::CCTableViewCell* cell, unsigned int index, int flag) override;

    void onCountDownTimer(unsigned long long timerId);
    // The ranking, the player's points, the featured hero and both count-downs.
    virtual void setActivityData(const msg::retCardDrawing& data);
    void setCellData(UI_cardactive_cell* row, unsigned int index);
    // The next free draw, server seconds.
    virtual void setFreeStartTime(uint32_t serverTime);
    // The rules: the rank bands and the points reward.
    virtual void updateTipsContent(const msg::retClickQuestionMark& rules);

    UI_cardactive* getLayout() const { return m_layout; }
    UI_cardactive_tips* getTips() const { return m_tips; }
    zuz1000::INS_TableView* getTable() const { return m_table; }
    unsigned long long timerId() const { return m_timer; }
    int32_t secondsLeft() const { return m_left; }
    int32_t freeSecondsLeft() const { return m_freeLeft; }
    // Table reloads so far (a same-count reply refreshes the rows in place).
    int reloads() const { return m_reloads; }

private:
    UI_cardactive* m_layout = nullptr;
    UI_cardactive_tips* m_tips = nullptr;
    zuz1000::INS_TableView* m_table = nullptr;
    msg::retCardDrawing m_event;
    unsigned long long m_timer = 0;
    int32_t m_left = 100000;
    int32_t m_freeLeft = 10000;
    int m_reloads = 0;
};

#endif
