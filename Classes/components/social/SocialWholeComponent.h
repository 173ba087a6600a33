// The social hub "ui_scoialwhole": the friends entry (asks for the relation lists and opens
// "ui_friend") and the guild entry (from level 30: asks for the guild information).
#ifndef KAV_SOCIALWHOLECOMPONENT_H
#define KAV_SOCIALWHOLECOMPONENT_H

#include "UICompoment.h"

class UI_socialwhole;

class SocialWholeComponent : public UICompoment {
public:
    enum { GUILD_LEVEL = 30 };

    ~SocialWholeComponent() override;

    void onCreationComplete() override;
    void onShow() override {}
    void onHide() override {}
    void update() override;
    virtual void onUpdate() {}
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;

    UI_socialwhole* getLayout() const { return hubLayout; }

private:
    UI_socialwhole* hubLayout = nullptr;
};

#endif
