/*
 * Lets the player type any amount to recharge. onCreationComplete makes this component the input
 * box's delegate; onShow puts the hint in the box, a tap on the box clears it, and pressing return
 * rewrites the text as a normalised number. The buy button reads the box again, refuses amounts
 * outside 1 to kMaxAmount with a reminder, otherwise closes the screen and charges with id 0 and
 * the amount.
 */
#include "ChargeOtherMoneyComponent.h"

#include "ChargeRules.h"
#include "ConnectionHooks.h"
#include "INS_TextInput.h"
#include "INS_UIWidgets.h"
#include "OthersManager.h"
#include "UIManager.h"
#include "UI_charge_othermoney.h"

USING_NS_CC;
using namespace zuz1000;

namespace {
const char* const kName = "ui_charge_othermoney";
enum { kReminderBadAmount = 25 };
} // namespace

const char* const ChargeOtherMoneyComponent::kHint = "点击输入金额，上限1000元";

ChargeOtherMoneyComponent::~ChargeOtherMoneyComponent()
{
    UI_charge_othermoney::disposeUIAssets();
}

void ChargeOtherMoneyComponent::onCreationComplete()
{
    m_layout = UI_charge_othermoney::create();
    if (m_layout == nullptr)
        return;
    addChild(m_layout);
    // Without the delegate, editBoxReturn is never called and the text is never normalised.
    if (m_layout->getTxt_input() != nullptr)
        m_layout->getTxt_input()->setDelegate(this);
}

void ChargeOtherMoneyComponent::onShow()
{
    // The hint is the box's text, not a placeholder: it stays until the box is tapped.
    if (m_layout != nullptr && m_layout->getTxt_input() != nullptr)
        m_layout->getTxt_input()->setText(kHint);
}

std::string ChargeOtherMoneyComponent::normalised(const std::string& text)
{
    // Examples: "1500" becomes "1000", "250yuan" becomes "250", and the hint, which has no leading
    // digits, becomes "0".
    const int value = chargerules::readAmount(text);
    return value > kMaxAmount ? std::to_string(int(kMaxAmount)) : std::to_string(value);
}

void ChargeOtherMoneyComponent::editBoxReturn(extension::CCEditBox*)
{
    INS_TextInput* input = m_layout != nullptr ? m_layout->getTxt_input() : nullptr;
    if (input != nullptr)
        input->setText(normalised(input->getText()).c_str());
}

void ChargeOtherMoneyComponent::onTouchEndCompoment(INS_UISprite* sprite, CCTouch*, CCEvent*)
{
    if (sprite == nullptr)
        return;
    const std::string name = sprite->getUIName();
    // Tapping the box clears all its text, so a typed amount is lost along with the hint.
    if (name == "txt_input") {
        if (INS_TextInput* input = dynamic_cast<INS_TextInput*>(sprite))
            input->setText("");
    } else if (name == "btn_hero") {
        INS_TextInput* input = m_layout != nullptr ? m_layout->getTxt_input() : nullptr;
        // The amount is read from the raw text, so "1500" left without pressing return is refused
        // here rather than reduced to 1000.
        const int amount = input != nullptr ? chargerules::readAmount(input->getText()) : 0;
        if (amount < 1 || amount > kMaxAmount) {
            ConnectionHooks::reminder(kReminderBadAmount);
            return;
        }
        // The screen closes before the charge goes out.
        UIManager::sharedDirector()->hide(kName);
        OthersManager::instance()->do_user_charge(0, amount);
    } else if (name == "btn_close") {
        UIManager::sharedDirector()->hide(kName);
    }
}
