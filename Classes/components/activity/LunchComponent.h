// The free meal "ui_lunch": the pot while a meal window is open and the meal not yet eaten, the
// time left in the window; a touch on the pot asks for the meal (10153).
#ifndef KAV_LUNCHCOMPONENT_H
#define KAV_LUNCHCOMPONENT_H

#include <string>

#include "UICompoment.h"

class UI_lunch;
namespace zuz1000 {
class INS_UIContainer;
}

class LunchComponent : public UICompoment {
public:
    enum { kPotTag = 100, kEffectTag = 101, kQuietLevel = 16, kStaminaWarning = 51, kWarningBox = 19 };

    ~LunchComponent() override;

    void onCreationComplete() override;
    void onShow() override {}
    void onHide() override;
    void update() override;
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;

    // Draws the pot's state: ready, closed or eaten.
    void setUIData(float = 0);
    // The time left in the current window ("" outside the windows).
    static std::string calculateLeftTime();
    // A looping animation added once (by tag) with its gravity point on the container's.
    static void addAnimation(const std::string& file, const std::string& name, zuz1000::INS_UIContainer* container,
                             int tag);
    // Plays the meal effect at the pot (after a granted meal).
    virtual void addLunchEffect();

    UI_lunch* getLayout() const { return m_layout; }

private:
    UI_lunch* m_layout = nullptr;
};

#endif
