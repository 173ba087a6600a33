// The rune star-up screen ("ui_fuwenstarup"): the free runes offered as materials, the
// cheapest first; the screen shows the experience they give, the star the rune would reach
// and the coins it costs; OK sends the materials in the order they were chosen.
#ifndef KAV_COMPONENTS_HERO_FUWENSTARUP_H
#define KAV_COMPONENTS_HERO_FUWENSTARUP_H

#include "FuWenTableComponent.h"

class UI_fuwen_upgrate;

class FuWenStarUp : public FuWenTableComponent {
public:
    ~FuWenStarUp() override;

    void onCreationComplete() override;
    void onShow() override {}
    void onHide() override;
    void update() override;

    using UITableViewComponent::onTouchEndCompoment;
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;

    void setOrderedFuWenVector();
    void setFuWenInfo();
    // The experience the chosen materials give.
    int64_t expOfSelectFuwen();
    void onclickForCell(zuz1000::INS_UISprite* sprite);
    void onComfirmSelectCard(cocos2d::CCObject* object);
    void onclickForStarLevelUp();

    UI_fuwen_upgrate* getLayout() const { return layout; }
    uint64_t getTarget() const { return target; }
    const std::vector<uint64_t>& getMaterials() const { return materials; }

protected:
    void updateSelectCell(UI_fuwenselect_cell* child, CardView& entry, int row, int flag) override;
    void clearCell(UI_fuwenselect_cell* child) override;

private:
    // Adds a material, refused past what one request holds.
    void addMaterial(uint64_t id);
    void refresh();

    UI_fuwen_upgrate* layout = nullptr;
    uint64_t target = 0;
    std::vector<uint64_t> materials;
};

#endif
