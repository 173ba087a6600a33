// The star-up screen ("ui_heroStar"): raises one hero by a star, eating the owned heroes the
// star table names for its current star (by union), for coins.
#ifndef KAV_HEROSTARCOMPONENT_H
#define KAV_HEROSTARCOMPONENT_H

#include <cstdint>
#include <map>

#include "UICompoment.h"

class UI_herolist_star;

class HeroStarComponent : public UICompoment {
public:
    // What one material entry found: an owned hero outside the line-up (have 1, its id), or
    // only the hero to show in the slot.
    struct MetialResult {
        int32_t have = 0;
        uint64_t cardId = 0;
        int64_t templateId = 0;
    };

    HeroStarComponent() { maxStar = 10; }
    ~HeroStarComponent() override;

    using UICompoment::onTouchEndCompoment;
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    void onShow() override {}
    void onHide() override { chosenMaterials.clear(); }
    void update() override;
    void onCreationComplete() override;

    void setMainHeroData();
    void setMaterialData();
    MetialResult getMetialResultByUnionID(uint64_t unionId);
    // Of the current candidate a and hero b, the one to use: outside the line-up, then the
    // lower step, then a.
    uint64_t getPriorThisID(uint64_t a, uint64_t b);
    void starUpInfo();
    void onClickWhenMatialIsEnough();
    void sendStarUpMessage();
    // Plays the star-up effect on the used material slots, then on the hero.
    virtual void addStarUpEffect();
    void addMainCardEffect(float dt = 0);

    uint64_t getHeroId() const { return heroId; }
    const std::map<uint64_t, int32_t>& getChosenMaterials() const { return chosenMaterials; }
    int32_t getNeedCount() const { return needCount; }
    UI_herolist_star* getLayout() const { return layout; }

private:
    int32_t maxStar = 0;
    UI_herolist_star* layout = nullptr;
    uint64_t heroId = 0;
    std::map<uint64_t, int32_t> chosenMaterials;
    int32_t needCount = 0;
};

#endif
