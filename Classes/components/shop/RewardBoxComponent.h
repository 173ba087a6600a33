// The reward boxes of the reward reply: "ui_rewardbox", up to four rewards side by side under
// an OK button, and "ui_rewardbox_big", any number in a scrolling grid of four columns. Both
// show the heroes, equipment and materials of the record, in that order.
#ifndef KAV_REWARDBOXCOMPONENT_H
#define KAV_REWARDBOXCOMPONENT_H

#include <string>

#include "UICompoment.h"
#include "message.pb.h"

namespace zuz1000 {
class INS_ScrollView;
class INS_UIContainer;
}
class UI_rewardbox;
class UI_rewardbox_big;
class UI_small_cell;

class RewardBoxComponent : public UICompoment {
public:
    enum { SLOTS = 4 };
    ~RewardBoxComponent() override;

    using UICompoment::onTouchEndCompoment;
    void onTouchEndCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onShow() override;
    void onHide() override {}
    void update() override;
    void onCreationComplete() override;
    virtual void onUpdate() {}

    // Shows the first count slots (at most four) side by side, centred.
    void setIconPosition(int count);
    void updateReward();
    static void setRewardIcon(zuz1000::INS_UIContainer* slot, int quality, int icon, int count,
                              const std::string& name, int kind);

    UI_rewardbox* getLayout() const { return layout; }
    const msg::reward_data& getReward() const { return reward; }

private:
    UI_rewardbox* layout = nullptr;
    msg::reward_data reward;
};

class RewardBoxBigComponent : public UICompoment {
public:
    enum { COLUMNS = 4, CELL = 111 };
    ~RewardBoxBigComponent() override;

    using UICompoment::onTouchEndCompoment;
    void onTouchEndCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onShow() override;
    void onHide() override {}
    void update() override;
    void onCreationComplete() override;
    virtual void onUpdate() {}

    void setViewContentSize();
    void updateReward();
    void setCellPosition(UI_small_cell* cell, int index);

    UI_rewardbox_big* getLayout() const { return layout; }
    zuz1000::INS_UIContainer* getContainer() const { return container; }
    int getEntryCount() const { return entryCount; }

private:
    UI_rewardbox_big* layout = nullptr;
    msg::reward_data reward;
    zuz1000::INS_ScrollView* scrollView = nullptr;
    zuz1000::INS_UIContainer* container = nullptr;
    int entryCount = 0;
};

#endif
