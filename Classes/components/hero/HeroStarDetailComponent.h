// The hero template detail screen ("ui_heroStarDetail"): any hero by its table id, owned or
// not, at level 1, with the skill list of the hero detail screen and no actions.
#ifndef KAV_COMPONENTS_HERO_HEROSTARDETAILCOMPONENT_H
#define KAV_COMPONENTS_HERO_HEROSTARDETAILCOMPONENT_H

#include <cstdint>

#include "HeroSkillList.h"
#include "UICompoment.h"

class UI_herodetail;

class HeroStarDetailComponent : public UICompoment {
public:
    ~HeroStarDetailComponent() override;

    virtual void onUpdate() {}

    void onCreationComplete() override;
    void onShow() override;
    void onHide() override { heroBaseId = 0; }
    void update() override;
    using UICompoment::onTouchEndCompoment;
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;

    void updateInfo();
    void updateAllSkill();

    UI_herodetail* getLayout() const { return layout; }
    uint64_t getHeroBaseId() const { return heroBaseId; }
    const HeroSkillList& getSkillList() const { return skills; }

private:
    UI_herodetail* layout = nullptr;
    uint64_t heroBaseId = 0;
    HeroSkillList skills;
};

#endif
