// The ten-draw result ("ui_itemTenthReward"): ten items dealt one by one out of an animated
// box into ten fixed places; a tap closes it once the tenth has landed.
#ifndef KAV_ITEMTENTHREWARDCOMPONENT_H
#define KAV_ITEMTENTHREWARDCOMPONENT_H

#include <vector>

#include "UICompoment.h"
#include "message.pb.h"

class SoulLevelUp;
class UI_newitem_tenth;

class ItemTenthRewardComponent : public UICompoment {
public:
    enum { DRAWS = 10, TAG_LEAVING = 101, TAG_FLYING = 100 };
    ~ItemTenthRewardComponent() override;

    using UICompoment::onTouchEndCompoment;
    void onTouchEndCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onShow() override;
    void onHide() override;
    void update() override;
    // The engine's frame: the deal's clock runs in it.
    void update(float dt) override { tick(dt); }
    void onCreationComplete() override;

    // Takes exactly ten items and starts the deal; any other list deals nothing.
    virtual void setData(const msg::comm_item_list& items);
    void setUIData();
    void addCardBoxEffect();
    void OnDelayForDealCardCompleted();
    void createCard();
    void dealCard();
    void moveCardToEndPosition(cocos2d::CCNode* place);
    void removeEffectFromCard(cocos2d::CCNode* place);
    // The deal's clock, run every frame: each step happens at its exact time from the deal's
    // start, whatever the frames' lengths, and the flying card moves along in between.
    void tick(float dt);

    const msg::comm_item_list& getData() const { return items; }
    UI_newitem_tenth* getLayout() const { return layout; }
    SoulLevelUp* getBoxEffect() const { return boxEffect; }
    int getDealt() const { return dealt; }
    bool isClosable() const { return closable; }
    // The place of item i as the layout gives it.
    cocos2d::CCPoint getHome(int i) const { return homes[static_cast<size_t>(i)]; }

private:
    enum Step { STEP_NONE, STEP_FIRST, STEP_DEAL, STEP_LAND };
    cocos2d::CCNode* place(int i) const;

    UI_newitem_tenth* layout = nullptr;
    SoulLevelUp* boxEffect = nullptr;
    msg::comm_item_list items;
    int dealt = 0;
    cocos2d::CCPoint iconCentre;
    bool closable = false;
    std::vector<cocos2d::CCPoint> homes = std::vector<cocos2d::CCPoint>(DRAWS);
    double clock = 0;     // seconds since the deal started
    double stepAt = 0;    // when the next step is due
    double stepTime = 0;  // when the step being run was due
    Step next = STEP_NONE;
    cocos2d::CCNode* flying = nullptr; // the place on its way home
    cocos2d::CCPoint flyFrom;
    double flyStart = 0, flyTime = 0;
};

#endif
