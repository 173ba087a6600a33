// Guild creation "ui_gang_create": a name of 1 to 12 GBK bytes and at least 1,000,000 coins
// send the creation request; the reply handler does the rest. A hide discards the screen.
#ifndef KAV_CREATEARMYCOMPONENT_H
#define KAV_CREATEARMYCOMPONENT_H

#include <string>

#include "UICompoment.h"

class UI_gang_create;

class CreateArmyComponent : public UICompoment {
public:
    enum { MAX_NAME_BYTES = 12, REMINDER_TOO_LONG = 33, REMINDER_EMPTY = 34 };
    static const unsigned kCreationCoins = 1000000;
    static const char* const kPrompt;

    ~CreateArmyComponent() override;

    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;
    void onShow() override {}
    void onHide() override;
    void update() override;
    void onCreationComplete() override;

    void onClickCreate();
    // The length of a UTF-8 text in GBK bytes; 0 when it cannot be converted.
    static size_t gbkLength(const std::string& utf8);

    UI_gang_create* getLayout() const { return m_layout; }

private:
    UI_gang_create* m_layout = nullptr;
};

#endif
