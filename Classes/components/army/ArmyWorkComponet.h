// Member management "ui_gang_work": the operations the player may perform on one member row
// (leave on the own row; appoint, relieve, dismiss by the two positions), each confirmed
// before one corps::ReqOpMember goes out. A hide discards the screen.
#ifndef KAV_ARMYWORKCOMPONET_H
#define KAV_ARMYWORKCOMPONET_H

#include <cstdint>

#include "UICompoment.h"

class UI_gang_work;

class ArmyWorkComponet : public UICompoment {
public:
    ~ArmyWorkComponet() override;

    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;
    void onShow() override;
    void onHide() override;
    void update() override;
    void onCreationComplete() override;

    void initData();
    void setUIData();
    // OK of the confirmation box.
    void onOpHandel();

    UI_gang_work* getLayout() const { return m_layout; }

private:
    UI_gang_work* m_layout = nullptr;
    int m_selfIndex = -1;
    int m_chosenIndex = -1;
    uint64_t m_guildId = 0;
    int m_pendingOp = 0;
    // The members the indexes named at the tap, found again by id on OK.
    uint32_t m_selfCharid = 0;
    uint32_t m_chosenCharid = 0;
};

#endif
