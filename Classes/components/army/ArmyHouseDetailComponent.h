// A guild house's detail "ui_gang_information": level, yield, the upgrade with its count-down,
// the owner's luck and totals and the event log. On the own house the upgrade (coins and
// materials) and three paid speed-ups; on another's the assist and the assisted speed-up.
#ifndef KAV_ARMYHOUSEDETAILCOMPONENT_H
#define KAV_ARMYHOUSEDETAILCOMPONENT_H

#include <cstdint>
#include <string>

#include "UICompoment.h"
#include "corps.pb.h"

class Table_ganghouse;
class UI_gang_information;
class UI_gang_information_mc_moneybar1;
namespace zuz1000 {
class INS_ScrollView;
}

class ArmyHouseDetailComponent : public UICompoment {
public:
    enum { LOG_STEP = 30, MATERIAL_SLOTS = 3 };

    ~ArmyHouseDetailComponent() override;

    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;
    void onShow() override;
    void onHide() override;
    void update() override;
    void onCreationComplete() override;

    // A harvest of another member's house succeeded: coins fall from the top.
    virtual void playGainAnimation();

    void setUIData();
    void onClickStarUpgrade(zuz1000::INS_UISprite* element);
    void onClickSpeedUp(uint32_t type);
    void onClickHouseHarry();
    void showMaterialDetail(int kind, uint64_t id);

    // One event log entry "time_text" as shown; empty when malformed.
    std::string formatInfoString(const std::string& entry) const;
    // The same for a given time and owner's name (the text around ":" joined by it).
    static std::string formatLogEntry(const std::string& entry, uint32_t now, const std::string& owner);
    static const char* luckText(uint32_t luck);

    UI_gang_information* getLayout() const { return m_layout; }
    bool isUpgradeReady() const { return m_upgradeReady; }
    bool isOwnHouse() const { return m_ownHouse; }

private:
    void refreshTick(float);
    void setSelfHouseData();
    void setOtherHouseData();
    void setProgressBar(UI_gang_information_mc_moneybar1* bar, uint32_t finish, uint32_t total);
    void setInfoBar();
    void setMaterialBar(const Table_ganghouse* row);
    void setPersonInfoBar(uint32_t luck, uint64_t total, uint64_t exchanged, bool own);

    UI_gang_information* m_layout = nullptr;
    zuz1000::INS_ScrollView* m_scroll = nullptr;
    cocos2d::CCPoint m_initialOffset;
    bool m_upgradeReady = true;
    bool m_rebuildLog = true;
    bool m_ownHouse = true;
    const corps::CorpsMemberDetail* m_detail = nullptr;
};

#endif
