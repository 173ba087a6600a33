// The diamond goal popup "ui_starinfo" over the star gifts: the diamonds against 300, and at 300
// the way to the draw shop.
#ifndef KAV_STARINFOCOMPONENT_H
#define KAV_STARINFOCOMPONENT_H

#include "UICompoment.h"

class UI_starinfo;

class StarInfoComponent : public UICompoment {
public:
    enum { kGoal = 300 };

    ~StarInfoComponent() override;

    void onCreationComplete() override;
    void onShow() override {}
    void onHide() override {}
    void update() override;
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;

    UI_starinfo* getLayout() const { return m_layout; }

private:
    UI_starinfo* m_layout = nullptr;
};

#endif
