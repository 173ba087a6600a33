/*
 * Declares the typed-amount recharge screen, which is both a UI component and the input box's
 * delegate, so that pressing return reaches editBoxReturn.
 */
#ifndef KAV_COMPONENTS_SHOP_CHARGEOTHERMONEYCOMPONENT_H
#define KAV_COMPONENTS_SHOP_CHARGEOTHERMONEYCOMPONENT_H

#include <string>

#include "UICompoment.h"
#include "CCEditBox.h"

class UI_charge_othermoney;

// "ui_charge_othermoney": a recharge of a typed amount, 1 to 1000 yuan, through
// OthersManager::do_user_charge.
class ChargeOtherMoneyComponent : public UICompoment, public cocos2d::extension::CCEditBoxDelegate
{
public:
    // Written into the box on each showing and cleared by a tap on it.
    static const char* const kHint;
    // Both the cap applied by normalised and the upper bound checked before charging.
    enum { kMaxAmount = 1000 };

    ~ChargeOtherMoneyComponent() override;
    using UICompoment::onTouchBeginCompoment;
    using UICompoment::onTouchEndCompoment;
    void onTouchEndCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onTouchBeginCompoment(cocos2d::CCTouch*, cocos2d::CCEvent*) override {}
    void onShow() override;
    void onHide() override {}
    void update() override {}
    void onCreationComplete() override;

    // Typing changes nothing; only return rewrites the text.
    void editBoxTextChanged(cocos2d::extension::CCEditBox*, const std::string&) override {}
    void editBoxReturn(cocos2d::extension::CCEditBox* editBox) override;

    // The text the box holds once input ends: the amount read, at most 1000.
    static std::string normalised(const std::string& text);

    UI_charge_othermoney* getLayout() const { return m_layout; }

private:
    UI_charge_othermoney* m_layout = nullptr;
};

#endif
