/*
 * The form for logging in with an account of the game's own. Each show fills the user name and
 * password boxes from the settings, and the typed texts go back through the main character on
 * hide, on close and before a login. A touch on "btn_close" returns to "ui_login". A touch on
 * "mc_register" opens "ui_login_enroll". A touch on "mc_login" switches the command handler to
 * account login and starts the main character's login.
 */
#include "MainLoginComponent.h"

#include "CCUserDefault.h"
#include "CmdHandler.h"
#include "INS_UIWidgets.h"
#include "MainCharacter.h"
#include "UIManager.h"
#include "UI_login_login.h"

USING_NS_CC;
using cocos2d::extension::kEditBoxInputFlagPassword;
using cocos2d::extension::kEditBoxInputFlagSensitive;

namespace {

const char* const kName = "ui_login_login";

// A missing box counts as empty text, so saving then stores an empty name or password.
std::string textOf(zuz1000::INS_TextInput* input)
{
    return input != nullptr ? std::string(input->getText()) : std::string();
}

} // namespace

MainLoginComponent::~MainLoginComponent()
{
    UI_login_login::disposeUIAssets();
}

void MainLoginComponent::onCreationComplete()
{
    m_layout = UI_login_login::create();
    addChild(m_layout);
}

void MainLoginComponent::initUI()
{
    if (m_layout == nullptr)
        return;
    // The login button's children take no touches, so the touch handler receives the button under
    // its own name "mc_login".
    if (m_layout->getMc_login() != nullptr)
        m_layout->getMc_login()->setTouchableChildren(false);
    if (zuz1000::INS_TextInput* id = m_layout->getTxt_id()) {
        id->setPlaceHolder("点击输入用户名");
        id->setInputFlag(kEditBoxInputFlagSensitive);
    }
    if (zuz1000::INS_TextInput* password = m_layout->getTxt_password()) {
        password->setInputFlag(kEditBoxInputFlagPassword);
        password->setPlaceHolder("点击输入密码");
    }
    // Fills the boxes with the stored account once the layout is ready.
    readSettings();
}

void MainLoginComponent::onShow()
{
    // A registration since the last show stored another account: show that one, so that
    // leaving the form does not write the old texts back over it.
    readSettings();
}

void MainLoginComponent::readSettings()
{
    if (m_layout == nullptr)
        return;
    CCUserDefault* settings = CCUserDefault::sharedUserDefault();
    if (zuz1000::INS_TextInput* id = m_layout->getTxt_id())
        id->setText(settings->getStringForKey("userName").c_str());
    if (zuz1000::INS_TextInput* password = m_layout->getTxt_password())
        password->setText(settings->getStringForKey("password").c_str());
}

void MainLoginComponent::saveLoginInfo()
{
    if (m_layout == nullptr)
        return;
    // Both texts are saved together, as they stand in the boxes, even when empty.
    MainCharacter::instance()->saveOwnAccount(textOf(m_layout->getTxt_id()), textOf(m_layout->getTxt_password()));
}

void MainLoginComponent::onHide()
{
    saveLoginInfo();
}

void MainLoginComponent::onTouchEndCompoment(zuz1000::INS_UISprite* sprite, CCTouch*, CCEvent*)
{
    if (sprite == nullptr)
        return;
    const std::string name = sprite->getUIName();
    UIManager* ui = UIManager::sharedDirector();
    if (name == "btn_close") {
        // Saved before hiding, so the texts are stored before "ui_login" is shown.
        saveLoginInfo();
        ui->hide(kName);
        ui->show("ui_login", 0, nullptr, true);
    } else if (name == "mc_register") {
        // The enrollment screen is shown before this one is hidden; its back button returns to
        // whatever UIManager then reports as the previous screen.
        ui->show("ui_login_enroll", 10, nullptr, true);
        ui->hide(kName);
    } else if (name == "mc_login") {
        saveLoginInfo();
        // The mode is set before the login starts, so the connection treats it as an account
        // login.
        CmdHandler::instance()->setLoginMode(CmdHandler::LOGIN_ACCOUNT);
        MainCharacter::instance()->login();
    }
}
