// The magic box "ui_active_magicbox": bronze, silver and gold boxes of eight prizes on a ring,
// each with its price (coins, diamonds or free) and draws left today. A draw runs the highlight
// round the ring to the prize the server has fixed and then claims it.
#ifndef KAV_MAGICACTIVECOMPONENT_H
#define KAV_MAGICACTIVECOMPONENT_H

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "RollDriver.h"
#include "UICompoment.h"
#include "massive.pb.h"

class UI_active_magicbox;
namespace zuz1000 {
class INS_UIContainer;
}

class MagicActiveComponent : public UICompoment {
public:
    enum { kDrawBox = 28, kSlotCount = 8, kRollRange = 3 };
    enum { kReminderNoDiamonds = 1, kReminderNoCoins = 26, kReminderNoDraws = 80 };

    struct Prize {
        int type = 0, id = 0, count = 0;
    };
    // Eight "type-id-count" entries joined by ";"; what is missing reads as 0. False (logged by
    // the caller) when the text is not of that shape.
    static bool readPrizes(const std::string& text, std::array<Prize, kSlotCount>& out);

    MagicActiveComponent();
    ~MagicActiveComponent() override;

    void onCreationComplete() override;
    void onShow() override;
    void update() override;
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;

    void setData();
    void setTitleInfo();
    void setBtnState();
    void setItemUIdata(unsigned type, unsigned id, int slot);
    void setIconTips(unsigned slot);
    void clickTry();
    void startRoll();
    void doRolling();
    void showSelected(int slot);

    UI_active_magicbox* getLayout() const { return m_layout; }
    int selectedBox() const { return m_box; }
    int targetSlot() const { return m_target; }
    bool ready() const { return !m_roll.rolling(); }
    const eventkit::RollDriver& roll() const { return m_roll; }

private:
    const massive::magic_box_cell* box() const;
    void claim();

    UI_active_magicbox* m_layout = nullptr;
    int m_box = 0;
    uint32_t m_start = 0;
    uint32_t m_duration = 0;
    std::vector<massive::magic_box_cell> m_boxes;
    std::vector<zuz1000::INS_UIContainer*> m_items;
    std::vector<cocos2d::CCNode*> m_anchors;
    int m_target = 0;
    int m_rollBox = 0;
    eventkit::RollDriver m_roll;
};

#endif
