// The sunshine exchange shop "ui_sunshine": the dealt goods of one tier (1 normal, 2 high) in a
// scrolling list, each bought once for sunshine stones, coins or diamonds; the refresh with an
// emblem or diamonds, the tier tabs, and the decomposition screen that earns the stones. The
// screen changes only when the server deals the list again (10122).
#ifndef KAV_SUNSHINECOMPONENT_H
#define KAV_SUNSHINECOMPONENT_H

#include <cstdint>
#include <string>
#include <vector>

#include "EventKit.h"
#include "OthersManager.h"
#include "UICompoment.h"

class Table_sunshine;
class UI_sunshine;
class UI_sunshine_cell;
namespace zuz1000 {
class INS_ScrollView;
class INS_UIContainer;
}

class SunShineComponent : public UICompoment {
public:
    enum {
        kCellPitch = 153,
        kTopMargin = 20,
        kCellShift = 70,
        kStone = 850,       // the sunshine stone
        kEmblem = 851,      // the refresh emblem
        kHighVip = 9,
        kHighLevel = 40,
    };
    enum {
        kReminderDiamonds = 1,
        kReminderCoins = 26,
        kReminderHighClosed = 125,
        kReminderBought = 126,
        kReminderStones = 127,
    };

    ~SunShineComponent() override;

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

    // The one-second tick: the refresh count-down and the high tier's time left.
    void countDown(float dt = 0);
    void updateTips();
    void getCurItemList();
    void updateItemList();
    void fillCellData(UI_sunshine_cell* cell, const Table_sunshine* row, int index);
    void updateSelectState();
    void onClickExchange(zuz1000::INS_UISprite* element);

    // Tier 2 is open: for good at VIP 9 and level 40, else until the granted end time.
    static bool isHighOpen();
    // The question of an exchange: "" when the currency or the goods' row is unknown.
    static std::string exchangeQuestion(const Table_sunshine& row);

    UI_sunshine* getLayout() const { return m_layout; }
    zuz1000::INS_ScrollView* getScrollView() const { return m_scroll; }
    zuz1000::INS_UIContainer* getListContainer() const { return m_list; }
    const std::vector<stSunShineItemInfo>& getCurItems() const { return m_items; }
    int getContentHeight() const { return m_contentHeight; }
    int getCurTier() const { return m_tier; }
    // The cell drawing good i of the current tier, or none.
    UI_sunshine_cell* cellAt(int index) const;

private:
    UI_sunshine* m_layout = nullptr;
    zuz1000::INS_ScrollView* m_scroll = nullptr;
    zuz1000::INS_UIContainer* m_list = nullptr;
    eventkit::DragFilter m_drag;
    cocos2d::CCPoint m_touchOffset;
    std::vector<stSunShineItemInfo> m_items;
    int m_contentHeight = 0;
    int m_lastContentHeight = 0;
    bool m_scrollToTop = false;
    int m_tier = 0;
};

#endif
