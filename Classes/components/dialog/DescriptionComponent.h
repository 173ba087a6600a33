#ifndef DIALOG_DESCRIPTIONCOMPONENT_H
#define DIALOG_DESCRIPTIONCOMPONENT_H

#include "UICompoment.h"

class UI_description;

// "ui_description": one help picture, named by the string parameter, until the player
// touches the close control.
class DescriptionComponent : public UICompoment
{
public:
    ~DescriptionComponent() override;

    void onTouchEndCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onTouchBeginCompoment(cocos2d::CCTouch*, cocos2d::CCEvent*) override {}
    void onShow() override {}
    void onHide() override {}
    void update() override;
    void onCreationComplete() override;
    virtual void onUpdate() {}
    using UICompoment::onTouchBeginCompoment;
    using UICompoment::onTouchEndCompoment;

    // Puts the parameter's picture, centred, into the loader.
    void setPicture();

    UI_description* getLayout() const { return m_layout; }

private:
    UI_description* m_layout = nullptr;
};

#endif
