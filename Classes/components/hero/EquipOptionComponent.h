// The card-consuming list ("ui_equip_option"): a grid of the player's cards, four to a row,
// from which the player chooses what an operation uses or eats. Mode 1 replaces a hero's
// equipment (one item), mode 2 strengthens an item, mode 4 levels a hero, mode 5 decomposes
// heroes.
#ifndef KAV_EQUIPOPTIONCOMPONENT_H
#define KAV_EQUIPOPTIONCOMPONENT_H

#include <cstdint>
#include <vector>

#include "CardGridComponent.h"

class UI_equip_option;

class EquipOptionComponent : public CardGridComponent {
public:
    enum { kReplace = 1, kStrengthen = 2, kLevelHero = 4, kDecompose = 5 };
    // 10071 counts its heroes in one byte.
    static const size_t kMaxDecompose = 255;

    ~EquipOptionComponent() override;

    using UITableViewComponent::onTouchEndCompoment;
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    void onShow() override;
    void onHide() override {}
    void update() override;
    void initUI() override;
    void onDelayUpdate() override;
    void onCreationComplete() override;
    virtual void onUpdate() {}

    // The confirmation box's OK on a valuable card.
    void onComfirmSelectCard(cocos2d::CCObject* object);
    void onTouchBtnEscDownAction();
    void onTouchBtnOkDownAction();
    void updateTipsCantainer();
    void addSelectCardID(uint64_t id);
    void updateTitle();
    void getCardViewList();
    void updateHeroSelectCell(SelectCell* slot, CardView& entry, int row, int flag);
    void submitEquipChange();
    void submitEquipUpdate();
    uint64_t getItemLevelupExp();
    uint64_t getHeroLevelupExp();
    uint64_t getHeroLevelupCost();
    void showShopBar();
    void submitHeroResolve();

    // The level of the hero or item the tips last showed, for the upgrade's result.
    virtual uint32_t getLevelBeforeUpgrade() const { return levelBefore; }
    // The upgrade's result has arrived: back to the hero screen.
    virtual void onSubmitAction();

    int getMode() const { return mode; }
    UI_equip_option* getLayout() const { return layout; }

protected:
    void drawCard(SelectCell* slot, CardView& entry, int row, int flag) override
    {
        updateHeroSelectCell(slot, entry, row, flag);
    }

private:
    bool isValuable(uint64_t id);
    void redrawChoice();

    int mode = 0;
    int itemType = 0;
    uint64_t targetId = 0;
    UI_equip_option* layout = nullptr;
    uint32_t levelBefore = 0;
};

#endif
