// The level-up popup ("ui_role_levelup"): a first page with the new level, the refills and the
// functions the level opens; a tap turns to the level's gift page when it has one; the next tap
// closes it and lets the post-battle queue show its next screen.
#ifndef KAV_ROLELEVELUPCOMPONENT_H
#define KAV_ROLELEVELUPCOMPONENT_H

#include "UICompoment.h"

class UI_role_levelup;

class RoleLevelupComponent : public UICompoment {
public:
    enum { kRotationTag = 0x10e1 };

    ~RoleLevelupComponent() override;

    void onCreationComplete() override;
    void onShow() override;
    void update() override;
    void onHide() override;
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;
    virtual void onUpdate() {}

    // The first page's lines.
    void showInfo();
    // The gift page of the popup's level; false (nothing changed) when the level has none.
    bool showReward();

    // Moves a container by half its size and turns it about its centre from then on.
    static void centerUIAnchorPoint(cocos2d::CCNode* container);
    // One endless turn of 360 degrees per 5 seconds; an earlier turn is stopped first.
    static void startRotationLight(cocos2d::CCNode* container);

    int getPage() const { return m_page; }
    int getLevel() const { return m_level; }
    UI_role_levelup* getLayout() const { return m_layout; }

private:
    UI_role_levelup* m_layout = nullptr;
    int m_page = 1;
    int m_level = 0;
};

#endif
