#ifndef DIALOG_MESSAGEBOXCOMPONENT_H
#define DIALOG_MESSAGEBOXCOMPONENT_H

#include "UICompoment.h"

class UI_messagebox;

// "ui_messagebox": a title, a text and one OK button. The string parameter holds
// "title_detail" or "title_detail_OK caption"; OK may call back the opener.
class MessageBoxComponent : public UICompoment
{
public:
    ~MessageBoxComponent() override;

    void onTouchEndCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onShow() override {}
    void onHide() override {}
    void update() override;
    void onCreationComplete() override;
    virtual void onUpdate() {}
    using UICompoment::onTouchEndCompoment;

    UI_messagebox* getLayout() const { return m_layout; }

private:
    UI_messagebox* m_layout = nullptr;
};

#endif
