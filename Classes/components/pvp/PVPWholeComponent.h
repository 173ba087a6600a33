// The PvP hub "ui_pvpWhole": the entries of plunder (level 18), the arena (22) and the
// weekly camp war (26). Plunder and the arena open at once; the war's entry asks for the
// camp information, whose reply opens the war screen.
#ifndef KAV_PVPWHOLECOMPONENT_H
#define KAV_PVPWHOLECOMPONENT_H

#include "UICompoment.h"

class UI_pvpwhole;

class PVPWholeComponent : public UICompoment {
public:
    enum { PLUNDER_LEVEL = 18, ARENA_LEVEL = 22, WAR_LEVEL = 26 };

    ~PVPWholeComponent() override;

    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;
    void onShow() override {}
    void onHide() override {}
    void update() override;
    void onCreationComplete() override;
    virtual void onUpdate() {}

    UI_pvpwhole* getLayout() const { return hubLayout; }

private:
    void openArena();

    UI_pvpwhole* hubLayout = nullptr;
};

#endif
