/*
 * The registration form for an account of the game's own. initUI empties the user name and both
 * password boxes and sets their placeholders and input flags. A touch on "btn_back" hides the form
 * and shows the screen UIManager reports as previous. A touch on "mc_register" sends the name and
 * password to the registration service, but only when both password boxes hold the same text.
 */
#include "MainRegisterComponent.h"

#include "INS_UIWidgets.h"
#include "RegisteHttpService.h"
#include "ScrollMessageManager.h"
#include "UIManager.h"
#include "UI_login_enroll.h"

USING_NS_CC;
using cocos2d::extension::kEditBoxInputFlagPassword;
using cocos2d::extension::kEditBoxInputFlagSensitive;

namespace {

const char* const kName = "ui_login_enroll";

std::string textOf(zuz1000::INS_TextInput* input)
{
    return input != nullptr ? std::string(input->getText()) : std::string();
}

void prepare(zuz1000::INS_TextInput* input, const char* placeHolder, cocos2d::extension::EditBoxInputFlag flag)
{
    // A box the layout lacks is skipped, so the other boxes are still prepared.
    if (input == nullptr)
        return;
    // The box starts empty on each call of initUI, so texts from an earlier visit are gone.
    input->setText("");
    input->setPlaceHolder(placeHolder);
    input->setInputFlag(flag);
}

} // namespace

MainRegisterComponent::~MainRegisterComponent()
{
    UI_login_enroll::disposeUIAssets();
}

void MainRegisterComponent::onCreationComplete()
{
    m_layout = UI_login_enroll::create();
    addChild(m_layout);
}

void MainRegisterComponent::initUI()
{
    if (m_layout == nullptr)
        return;
    if (m_layout->getMc_register() != nullptr)
        m_layout->getMc_register()->setTouchableChildren(false);
    prepare(m_layout->getTxt_id(), "点击输入用户名", kEditBoxInputFlagSensitive);
    prepare(m_layout->getTxt_password(), "点击输入密码", kEditBoxInputFlagPassword);
    prepare(m_layout->getTxt_password2(), "再次输入密码", kEditBoxInputFlagPassword);
}

void MainRegisterComponent::onTouchEndCompoment(zuz1000::INS_UISprite* sprite, CCTouch*, CCEvent*)
{
    if (sprite == nullptr)
        return;
    const std::string name = sprite->getUIName();
    if (name == "btn_back") {
        UIManager* ui = UIManager::sharedDirector();
        ui->hide(kName);
        // The screen to return to comes from UIManager; for example, it is "ui_login_login" when
        // this form was opened from there.
        ui->show(ui->getPreviousComponentName(), 0, nullptr, true);
    } else if (name == "mc_register") {
        submit();
    }
}

void MainRegisterComponent::submit()
{
    if (m_layout == nullptr)
        return;
    const std::string user = textOf(m_layout->getTxt_id());
    const std::string password = textOf(m_layout->getTxt_password());
    // Two different passwords show reminder 90 and send nothing.
    if (password != textOf(m_layout->getTxt_password2())) {
        ScrollMessageManager::sharedDirector()->showReminder(90);
        return;
    }
    // Only the two passwords are compared here; the name and password go to the service as typed.
    RegisteHttpService::instance()->sendRegisteHttp(user, password);
}
