// The rune picker ("ui_fuwenEquipSelect"): every rune of the player, the best first, one of
// which is chosen for a rune slot of the hero shown on the hero screen; OK sends the choice
// (0 for none).
#ifndef KAV_COMPONENTS_HERO_FUWENSELECTCOMPONENT_H
#define KAV_COMPONENTS_HERO_FUWENSELECTCOMPONENT_H

#include "FuWenTableComponent.h"

class UI_equip_option;

class FuWenSelectComponent : public FuWenTableComponent {
public:
    ~FuWenSelectComponent() override;

    void onCreationComplete() override;
    void onShow() override;
    void onHide() override;
    void update() override;

    using UITableViewComponent::onTouchEndCompoment;
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;

    void setOrderedFuWenVector();
    void setFuwenInfo();
    void onclickForCell(zuz1000::INS_UISprite* sprite);
    void sendChoice();

    UI_equip_option* getLayout() const { return layout; }
    int getSlot() const { return slot; }
    uint64_t getChosen() const { return chosen; }

protected:
    void updateSelectCell(UI_fuwenselect_cell* child, CardView& entry, int row, int flag) override;

private:
    UI_equip_option* layout = nullptr;
    int slot = -1;
    uint64_t chosen = 0;
};

#endif
