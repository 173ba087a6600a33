// The monthly sign-in "ui_dailysignin": the month as a grid of day cells, four a row. Today's
// cell claims its reward and VIP bonus (10177) as the server's flags allow; any other day shows
// its reward's tip. Every show asks for the month (10176); every hide removes the screen.
#ifndef KAV_DAILYSIGNINCOMPONENT_H
#define KAV_DAILYSIGNINCOMPONENT_H

#include <cstdint>

#include "UITableViewComponent.h"
#include "message.pb.h"

class UI_sign;
class UI_sign_explain;
class UI_sign_gift_cell;
namespace zuz1000 {
class INS_TableView;
}

enum RewardState {
    REWARD_TODAY = 0,    // today, ordinary reward open: purple
    REWARD_DONE = 1,     // past, or today with nothing left: grey with the stamp
    REWARD_VIP_OPEN = 2, // today, ordinary taken, VIP bonus open: red
    REWARD_LATER = 3,    // a later day: yellow
};

class DailySigninComponent : public UITableViewComponent {
public:
    enum { kMaxDays = 31, kColumns = 4, kCellStep = 122, kReminderLocked = 36 };

    DailySigninComponent();
    ~DailySigninComponent() override;

    void onCreationComplete() override;
    void onShow() override;
    void onHide() override;
    void update() override {}
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;

    // Days signed this month, today's day and the month's awards (the 10176 reply).
    virtual void updateSignStateData(uint32_t signedDays, uint32_t today, const msg::sign_award_data_list& month);
    // The claimed day's cell after a claim (the 10177 reply): its ordinary and VIP flags.
    virtual void updateSignState(uint32_t day, uint8_t ordinary, uint8_t vip);

    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;
    cocos2d::CCSize tableCellSizeForIndex(cocos2d::extension::CCTableView* table, unsigned int index) override;
    cocos2d::extension::CCTableViewCell* createCellAt(cocos2d::extension::CCTableView* table,
                                                      unsigned int index) override;
    void updateCellAt(cocos2d::extension::CCTableViewCell* cell, unsigned int index, int flag) override;

    static void setCellVipLevel(UI_sign_gift_cell* cell, int level);
    void updateSignCellByData(int dayIndex, UI_sign_gift_cell* cell, const msg::sign_award_data& day);
    static void setCellBGType(UI_sign_gift_cell* cell, RewardState state);
    void showSignGift(int day);

    UI_sign* getLayout() const { return m_layout; }
    UI_sign_explain* getRules() const { return m_rules; }
    zuz1000::INS_TableView* getTable() const { return m_table; }
    cocos2d::CCArray* getDayCells() const { return m_dayCells; }
    // The day cell now showing a day (1 to 31), or none.
    UI_sign_gift_cell* cellOfDay(int day) const;
    int dayCount() const;

private:
    const msg::sign_award_data* record(int day) const;

    UI_sign* m_layout = nullptr;
    UI_sign_explain* m_rules = nullptr;
    zuz1000::INS_TableView* m_table = nullptr;
    cocos2d::CCArray* m_dayCells = nullptr;
    msg::sign_award_data_list m_month;
    int m_signedDays = 0;
    int m_today = 0;
};

#endif
