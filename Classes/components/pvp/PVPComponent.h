// The plunder screen "ui_pvp": three tabs over one touch area, the opponents (with the
// forced refresh), yesterday's and today's ranking (with visits) and the exploit-point
// exchange. The command handlers feed it: the opponents and rank rows come as show
// parameters, the info reply through setUserInfoData, the exchanged counts into
// exchangeTimes followed by updateExchange.
#ifndef KAV_PVPCOMPONENT_H
#define KAV_PVPCOMPONENT_H

#include <cstdint>
#include <map>
#include <vector>

#include "PvpCmd.h"
#include "UICompoment.h"
#include "message.pb.h"

class BaseUser;
class Table_pvpExchange;
class UI_pvp;
class UI_pvp_cell;
class UI_pvp_exchangecell;
class UI_pvp_rankcell;
namespace zuz1000 {
class INS_ScrollView;
class INS_UIContainer;
class INS_UILoader;
}

enum PVP_UI_TYPE { PVP_UI_NONE = 0, PVP_UI_BATTLE = 1, PVP_UI_RANK = 2, PVP_UI_EXCHANGE = 3 };

class PVPComponent : public UICompoment {
public:
    ~PVPComponent() override;

    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    void onTouchBeginCompoment(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    using UICompoment::onTouchBeginCompoment;
    using UICompoment::onTouchEndCompoment;
    void onShow() override;
    void onHide() override {}
    void update() override {}
    void onCreationComplete() override;
    virtual void onUpdate() {}

    // The exchange tab's exploit line.
    virtual void setExchangeTip();
    // The battle tab's values; ignored unless the battle tab is current.
    virtual void setUserInfoData(const Cmd::stReturnPvpInfo* info);
    // The name lines of the offers, from exchangeTimes and the VIP levels.
    virtual void updateExchange();

    void setShowType(PVP_UI_TYPE type);
    void setUserTip();
    void setRankTip();
    void fillTypeUserCellData(UI_pvp_cell* cell, BaseUser* user, int index);
    static void fillLoaderMoney(zuz1000::INS_UILoader* loader, unsigned gold);
    static void fillYesterdayRankCellData(zuz1000::INS_UIContainer* panel, const msg::pvp_user_info& row);
    void fillTypeRankCellData(UI_pvp_rankcell* cell, const msg::pvp_user_info& row, int index);
    void fillTypeExchangeCellData(UI_pvp_exchangecell* cell, const Table_pvpExchange* row, int index);
    static int getLimitLevel(const Table_pvpExchange* row);
    void setTypeUserContentSize();
    void setTypeRankContentSize();
    void setTypeExchangeContentSize();
    void start_battle(unsigned userId);
    void beginExchange(UI_pvp_exchangecell* cell);
    void onClickVisit(zuz1000::INS_UISprite* widget);

    UI_pvp* getLayout() const { return m_layout; }
    PVP_UI_TYPE getShowType() const { return m_type; }
    zuz1000::INS_ScrollView* getUserView() const { return m_userView; }
    zuz1000::INS_UIContainer* getUserContainer() const { return m_userContainer; }
    zuz1000::INS_ScrollView* getRankView() const { return m_rankView; }
    zuz1000::INS_UIContainer* getRankContainer() const { return m_rankContainer; }
    zuz1000::INS_ScrollView* getExchangeView() const { return m_exchangeView; }
    zuz1000::INS_UIContainer* getExchangeContainer() const { return m_exchangeContainer; }
    int getUserHeight() const { return m_userHeight; }
    int getRankHeight() const { return m_rankHeight; }
    int getExchangeHeight() const { return m_exchangeHeight; }

    // Times each item was already exchanged, by item id; written by the 10128 handler.
    std::map<int, int> exchangeTimes;

    enum { EXCHANGE_TAG = 1000 };

private:
    void makeList(zuz1000::INS_ScrollView*& view, zuz1000::INS_UIContainer*& container);
    void sizeList(zuz1000::INS_ScrollView* view, zuz1000::INS_UIContainer* container, int height);
    void showOpponents(const std::vector<uint32_t>& ids);
    void showRanks(const std::vector<msg::pvp_user_info>& rows);
    void buildExchange();
    void refresh();
    zuz1000::INS_ScrollView* viewOf(PVP_UI_TYPE type) const;

    UI_pvp* m_layout = nullptr;
    cocos2d::CCPoint m_touchOffset;
    PVP_UI_TYPE m_type = PVP_UI_NONE;
    zuz1000::INS_ScrollView* m_userView = nullptr;
    zuz1000::INS_UIContainer* m_userContainer = nullptr;
    std::vector<uint32_t> m_userIds;
    int m_userHeight = 0;
    zuz1000::INS_ScrollView* m_rankView = nullptr;
    zuz1000::INS_UIContainer* m_rankContainer = nullptr;
    std::vector<msg::pvp_user_info> m_ranks;
    int m_rankHeight = 0;
    zuz1000::INS_ScrollView* m_exchangeView = nullptr;
    zuz1000::INS_UIContainer* m_exchangeContainer = nullptr;
    int m_exchangeCount = 0;
    int m_exchangeHeight = 0;
    // The last info reply taken on the battle tab.
    int32_t m_refreshCount = 0;
    uint32_t m_wins = 0;
    uint32_t m_gold = 0;
    uint32_t m_rankToday = 0;
    uint32_t m_refreshHidden = 0;
    uint32_t m_rankYesterday = 0;
};

#endif
