// The gift card exchange "ui_giftexchange": a typed code of at most 32 bytes goes to the server
// (10190), whose verdict comes back as a reminder. The code is never written to the log.
#ifndef KAV_GIFTCARDEXCHANGECOMPONENT_H
#define KAV_GIFTCARDEXCHANGECOMPONENT_H

#include "UICompoment.h"

class UI_giftexchange;

class GiftCardExchangeComponent : public UICompoment {
public:
    enum { kCodeBytes = 32 };

    ~GiftCardExchangeComponent() override;

    void onCreationComplete() override;
    void onShow() override;
    void onHide() override {}
    void update() override {}
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;

    UI_giftexchange* getLayout() const { return m_layout; }

private:
    UI_giftexchange* m_layout = nullptr;
};

#endif
