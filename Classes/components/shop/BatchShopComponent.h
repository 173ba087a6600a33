#ifndef SHOP_BATCHSHOPCOMPONENT_H
#define SHOP_BATCHSHOPCOMPONENT_H

#include "UICompoment.h"

class UI_batchshopping;

// "ui_batch_shop": buys one offer of the shop table several times in one request (10105),
// the count held within the offer's purchase limit.
class BatchShopComponent : public UICompoment
{
public:
    ~BatchShopComponent() override;
    void onCreationComplete() override;
    void onShow() override;
    void onHide() override;
    void update() override;
    void onTouchEndCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;
    virtual void onUpdate() {}

    void setUIData();
    void setBatchShopData();
    void clickOkButton();

    UI_batchshopping* getLayout() const { return m_layout; }
    int getOfferId() const { return m_offerId; }
    int getCount() const { return m_count; }

private:
    UI_batchshopping* m_layout = nullptr;
    int m_offerId = 0;
    int m_count = 1;
};

#endif
