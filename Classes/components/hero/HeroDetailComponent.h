// The hero detail screen ("ui_hero_detail"): one owned hero (its icon, totals, name, description
// and skill list, with buttons to the growth screens), or one equipment item and the heroes it
// activates.
#ifndef KAV_COMPONENTS_HERO_HERODETAILCOMPONENT_H
#define KAV_COMPONENTS_HERO_HERODETAILCOMPONENT_H

#include <cstdint>

#include "HeroSkillList.h"
#include "UICompoment.h"
#include "message.pb.h"

class UI_herodetail;

class HeroDetailComponent : public UICompoment {
public:
    enum HERO_OPTION_TYPE { OPTION_REPLACE = 1, OPTION_STRENGTHEN = 2, OPTION_CLEAR = 3 };
    enum ItemType { ITEM_WEAPON = 1, ITEM_ARMOUR = 2 };

    HeroDetailComponent() { showMode = 1; }
    ~HeroDetailComponent() override;

    virtual void onUpdate() {}

    void initUI() override;
    void onCreationComplete() override {}
    void onShow() override;
    // getDetailId returns 0 after the screen is hidden, until something sets detailId again.
    void onHide() override { detailId = 0; }
    void update() override;
    void onClick(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;
    void onTouchEndCompoment(zuz1000::INS_UISprite*, cocos2d::CCTouch*, cocos2d::CCEvent*) override {}

    void onTouchEquipOption(int option, int type);
    void onTouchArmorIconAction(zuz1000::INS_UIContainer* element);
    void showEquipOption(bool weapon, bool armour);
    void updateInfo();
    void updateEquipDetail();
    void updateAllSkill();

    UI_herodetail* getLayout() const { return layout; }
    uint64_t getDetailId() const { return detailId; }
    int getShowMode() const { return showMode; }
    const HeroSkillList& getSkillList() const { return skills; }

private:
    void levelUp();

    // The layout pointer starts null, so getLayout returns null until initUI has run.
    UI_herodetail* layout = nullptr;
    uint64_t detailId = 0;
    msg::heroinfo heroRecord;
    msg::iteminfo itemRecord;
    HeroSkillList skills;
    int showMode = 0;
    cocos2d::CCPoint levelupButtonPos;
};

#endif
