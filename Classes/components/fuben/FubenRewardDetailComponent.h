// "ui_fuben_reward_detail": what a stage can give, its reward list in a row of four slots centred
// by their count. Display only; the close button hides it.
#ifndef KAV_FUBENREWARDDETAILCOMPONENT_H
#define KAV_FUBENREWARDDETAILCOMPONENT_H

#include <cstdint>
#include <string>

#include "UICompoment.h"

class UI_fuben_rewarddetail;
namespace zuz1000 {
class INS_UIContainer;
}

class FubenRewardDetailComponent : public UICompoment {
public:
    ~FubenRewardDetailComponent() override;

    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;
    void onShow() override;
    void onHide() override {}
    void update() override;
    void onCreationComplete() override;

    void setUIData();
    void setLoderData(zuz1000::INS_UIContainer* slot, std::string entry);

    UI_fuben_rewarddetail* getLayout() const { return m_layout; }
    uint32_t getStageId() const { return m_stageId; }
    int getSlotWidth() const { return m_slotWidth; }

private:
    UI_fuben_rewarddetail* m_layout = nullptr;
    uint32_t m_stageId = 0;
    int m_slotWidth = 0;
};

#endif
