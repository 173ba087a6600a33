// The rune slot screen ("ui_fuwen"): the rune set into a hero's slot, with its icon, name,
// stars and bonuses; it leads to the rune picker (change) and the rune star-up screen.
#ifndef KAV_COMPONENTS_HERO_FUWENCOMPONENT_H
#define KAV_COMPONENTS_HERO_FUWENCOMPONENT_H

#include <cstdint>

#include "UICompoment.h"

class UI_fuwen;
namespace msg {
class Fuwen;
}

class FuWenComponent : public UICompoment {
public:
    ~FuWenComponent() override;

    void onCreationComplete() override;
    void onShow() override;
    void onHide() override;
    void update() override;

    using UICompoment::onTouchEndCompoment;
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;

    void setUIData();
    void setStars(int star);

    UI_fuwen* getLayout() const { return layout; }
    int getRuneIndex() const { return runeIndex; }
    uint64_t getHeroId() const { return heroId; }

private:
    // The hero's rune entry at the index; null without a hero, at -1 or past the list's end.
    const msg::Fuwen* currentRune();

    UI_fuwen* layout = nullptr;
    int runeIndex = -1;
    uint64_t heroId = 0;
};

#endif
