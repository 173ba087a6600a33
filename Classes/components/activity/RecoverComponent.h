// The bun shop "ui_active_fox": three tabs (heroes, equipment, items) of three offers each; the
// player hands in surplus things for coins or diamonds by tapping one of two packets, and the
// server's amount opens the packet (the full amount is the big result). Refreshes are free
// while the server counts some, then paid in diamonds. The screen stays alive when hidden; the
// end of activity 14 removes it.
#ifndef KAV_RECOVERCOMPONENT_H
#define KAV_RECOVERCOMPONENT_H

#include "EventKit.h"
#include "UITableViewComponent.h"

class SoulLevelUp;
class Table_foxactive;
class UI_active_fox;
class UI_active_fox_cell;
class UI_active_fox_explain;
namespace zuz1000 {
class INS_TableView;
}

class RecoverComponent : public UITableViewComponent {
public:
    enum { kOffers = 3, kTabs = 3, kActivity = 14 };
    enum { kReminderDiamonds = 1, kReminderItemTab = 107, kReminderTooFew = 108, kReminderNoChoice = 109 };

    RecoverComponent();
    ~RecoverComponent() override;

    void onCreationComplete() override;
    void onShow() override;
    void onHide() override;
    void update() override;
    void onTouchBeginCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                               cocos2d::CCEvent* event) override;
    using UICompoment::onTouchBeginCompoment;
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;

    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;
    cocos2d::CCSize tableCellSizeForIndex(cocos2d::extension::CCTableView* table, unsigned int index) override;
    cocos2d::extension::CCTableViewCell* createCellAt(cocos2d::extension::CCTableView* table,
                                                      unsigned int index) override;
    void updateCellAt(cocos2d::extension::CCTableViewCell* cell, unsigned int index, int flag) override;

    // The one-second texts: refresh count-down, free refreshes, the activity's time left.
    void setOtherInfo(float dt = 0);
    void clickmeEffectDelay(float dt = 0);
    // The hint on both packets, while there are offers.
    void clickmeEffect();
    void updateSelectState();
    void setCellData(UI_active_fox_cell* cell, int offer);
    // Whether the player holds enough of the offer's thing (the count is kept per offer).
    bool isCanExchange(int offer);
    void setSelectState(UI_active_fox_cell* cell);
    // An exchange went through: the bars again and whether anything is left to choose.
    virtual void setCellState();
    void delayRecover();
    void recoverEffect(float dt = 0);
    void refreshBtn(float dt = 0);
    // The exchange's amount (10109 of type 7): not 0 opens the tapped packet with its effect.
    virtual void setReward(int result);
    void addEffectByResult(bool big);
    void setRewardPosition(int packet);

    // The offer's row of the current tab, or none (logged) when the data or the table lacks it.
    const Table_foxactive* offerRow(int offer) const;

    UI_active_fox* getLayout() const { return m_layout; }
    UI_active_fox_explain* getRules() const { return m_rules; }
    zuz1000::INS_TableView* getTable() const { return m_table; }
    UI_active_fox_cell* cellOf(int offer) const;
    int getReward() const { return m_result; }
    int getTab() const { return m_tab; }
    int getSelected() const { return m_selected; }
    bool hasSelection() const { return m_hasSelection; }
    bool isReady() const { return m_ready; }
    int getPacket() const { return m_packet; }
    int getFullAmount() const { return m_fullAmount; }
    int heldCount(int offer) const { return offer >= 0 && offer < kOffers ? m_held[offer] : 0; }
    SoulLevelUp* getHint(int i) const { return i >= 0 && i < 2 ? m_hints[i] : nullptr; }

private:
    // While auto-select is set: the last exchangeable offer, or no selection.
    void autoSelect();
    void dropHints(bool detach);
    void delayedCellState(float);
    int refreshPrice() const;

    zuz1000::INS_TableView* m_table = nullptr;
    UI_active_fox* m_layout = nullptr;
    UI_active_fox_explain* m_rules = nullptr;
    cocos2d::CCArray* m_cells = nullptr;
    int m_tab = 0;
    int m_free = 0;
    bool m_canExchange = false;
    int m_result = 0;
    int m_fullAmount = 0;
    bool m_hasSelection = false;
    int m_packet = 0;
    int m_selected = 0;
    bool m_auto = true;
    bool m_ready = true;
    int m_held[kOffers] = {};
    int m_need = 0;
    SoulLevelUp* m_hints[2] = {};
    eventkit::DragFilter m_drag;
    eventkit::EndWatcher m_end{"ui_active_fox"};
};

#endif
