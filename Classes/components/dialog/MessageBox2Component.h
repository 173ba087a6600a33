#ifndef DIALOG_MESSAGEBOX2COMPONENT_H
#define DIALOG_MESSAGEBOX2COMPONENT_H

#include "UICompoment.h"

class UI_messagebox2;

// "ui_messagebox2": a yes/no box by kind. Kind 1: an exploration has opened; OK goes to the
// stage list of the chapter in the 64-bit parameter.
class MessageBox2Component : public UICompoment
{
public:
    ~MessageBox2Component() override;

    void onTouchEndCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onShow() override;
    void onHide() override {}
    void update() override;
    void onCreationComplete() override;
    virtual void onUpdate() {}
    using UICompoment::onTouchEndCompoment;

    void clickOkButton();

    UI_messagebox2* getLayout() const { return m_layout; }
    int getKind() const { return m_kind; }

private:
    UI_messagebox2* m_layout = nullptr;
    int m_kind = 0;
};

#endif
