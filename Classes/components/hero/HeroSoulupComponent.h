// The soul-up and develop screen ("ui_soulup"): raises a hero's soul level (eating another
// owned hero of its union) or its develop level (eating develop material), each for coins,
// on two tabs.
#ifndef KAV_HEROSOULUPCOMPONENT_H
#define KAV_HEROSOULUPCOMPONENT_H

#include <cstdint>
#include <string>

#include "UICompoment.h"

class UI_soulup;

class HeroSoulupComponent : public UICompoment {
public:
    enum { kSoulup = 1, kDevelop = 2 };
    // The develop material.
    static const uint32_t kDevelopItem = 853;

    ~HeroSoulupComponent() override;

    using UICompoment::onTouchEndCompoment;
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    void onShow() override;
    void onHide() override {}
    void update() override;
    void onCreationComplete() override;

    void updateTypeSelectState();
    void okHeroSoulup();
    void okHeroDevelop(int kind);
    void updateSoulup();
    void updateDevelop();
    // Redraws the soul-up's coin cost against the coins held.
    virtual void updateSoulupMoney();
    // Plays the soul-up (1), develop (2) or critical develop (3) effect;
    // other kinds play nothing.
    virtual void addEffectByType(int kind);
    static std::string getSoullevelName(int level) ;

    int getMode() const { return mode; }
    uint64_t getHeroId() const { return heroId; }
    UI_soulup* getLayout() const { return layout; }

private:
    UI_soulup* layout = nullptr;
    int mode = 0;
    uint64_t heroId = 0;
};

#endif
