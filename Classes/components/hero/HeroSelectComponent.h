// The hero picker ("ui_select"): a grid of the player's heroes, four to a row, the current
// selection in front. Mode 1 sets the battle line-up (OK sends it to the server); mode 3
// picks the one hero handed back to the quality upgrade screen.
#ifndef KAV_COMPONENTS_HERO_HEROSELECTCOMPONENT_H
#define KAV_COMPONENTS_HERO_HEROSELECTCOMPONENT_H

#include <cstdint>
#include <vector>

#include "CardGridComponent.h"

class UI_select;

class HeroSelectComponent : public CardGridComponent {
public:
    ~HeroSelectComponent() override;

    using UITableViewComponent::onTouchEndCompoment;
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    void onShow() override;
    void onHide() override {}
    void update() override;
    void initUI() override;
    void onDelayUpdate() override;
    void onCreationComplete() override {}

    void onTouchBtnCloseDownAction();
    void onTouchBtnOkDownAction();
    // Picks or unpicks a hero by the rules of the mode; refusals are reminders 64-68.
    void addSelectHeroID(uint64_t id);
    void updateSelectHeroCardNumUI(int count, int max);
    unsigned int getMaxSelectNum();
    // 1 when a selected hero has the same non-zero base id or the same union id.
    int isSameSelectCard(uint64_t id);
    std::vector<CardView> getCardDataList();
    void submitHeroSelect();
    void submitHeroUpgradeQuality();
    void updateSelectCell(SelectCell* slot, CardView& entry, int row, int flag);

    // Heroes 9990 to 9999 cannot be picked.
    static bool isLockedHero(uint32_t baseid) { return baseid >= 9990 && baseid <= 9999; }

    int getMode() const { return mode; }
    UI_select* getLayout() const { return layout; }

protected:
    void drawCard(SelectCell* slot, CardView& entry, int row, int flag) override { updateSelectCell(slot, entry, row, flag); }

private:
    UI_select* layout = nullptr;
    int mode = 0;
};

#endif
