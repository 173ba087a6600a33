/*
 * Lets the connection reach the screens, the battle and the player state through one shared set of
 * replaceable operations. Each static helper checks whether the matching std::function in the
 * shared instance is set and calls it. Otherwise it falls back to UIManager, ScrollMessageManager,
 * MainCharacter or CCApplication. The login view and the battle end have no fallback and are only
 * logged. Hooks assigned into get()'s fields affect every later call.
 */
#include "ConnectionHooks.h"

#include "CCApplication.h"
#include "CCLog.h"
#include "MainCharacter.h"
#include "ScrollMessageManager.h"
#include "UICompoment.h"
#include "UIComponentPara.h"
#include "UIManager.h"

namespace {

// Screen name and layer depths the fallbacks use when no hook is installed.
const char* const kLoading = "ui_loading";
const int kLoadingDepth = 10000;
const int kMessageBoxDepth = 1000;

} // namespace

ConnectionHooks& ConnectionHooks::get()
{
    // A function-local static, created on its first call; all helpers and installers share this
    // one instance.
    static ConnectionHooks hooks;
    return hooks;
}

bool ConnectionHooks::loadingShown()
{
    // An installed hook fully replaces the screen manager's answer.
    if (get().isLoadingShown)
        return get().isLoadingShown();
    return UIManager::sharedDirector()->isShow(kLoading);
}

void ConnectionHooks::loadingShow()
{
    if (get().showLoading)
        get().showLoading();
    else
        UIManager::sharedDirector()->showAlert(kLoading, kLoadingDepth, nullptr);
}

void ConnectionHooks::loadingHide()
{
    if (get().hideLoading)
        get().hideLoading();
    else
        UIManager::sharedDirector()->hide(kLoading);
}

void ConnectionHooks::loadingRefresh()
{
    if (get().refreshLoading) {
        get().refreshLoading();
        // Returning keeps the fallback update from also running after the installed hook.
        return;
    }
    // Nothing is updated when no loading screen is registered under that name.
    if (UICompoment* loading = UIManager::sharedDirector()->getUICompomentPtrByName(kLoading))
        loading->update();
}

void ConnectionHooks::messageBox(const std::string& text, cocos2d::CCObject* listener,
                                 cocos2d::SEL_CallFunc onOk)
{
    if (get().showMessageBox) {
        get().showMessageBox(text, listener, onOk);
        return;
    }
    // The parameter object carries the text and the OK action to the message box screen.
    UIComponentPara* para = new UIComponentPara();
    para->setStringparam(text);
    para->setMessageBoxOnOkHandler(listener, onOk);
    UIManager::sharedDirector()->show("ui_messagebox", kMessageBoxDepth, para, false);
}

void ConnectionHooks::text(const std::string& text)
{
    if (get().showText)
        get().showText(text);
    else
        ScrollMessageManager::sharedDirector()->show(text);
}

void ConnectionHooks::reminder(int id)
{
    if (get().showReminder)
        get().showReminder(id);
    else
        ScrollMessageManager::sharedDirector()->showReminder(id);
}

void ConnectionHooks::loginView()
{
    if (get().enterLoginView)
        get().enterLoginView();
    else
        cocos2d::CCLog("[ConnectionHooks::loginView]no login view installed");
}

void ConnectionHooks::battleEnd()
{
    if (get().endBattle)
        get().endBattle();
    else
        cocos2d::CCLog("[ConnectionHooks::battleEnd]no battle end installed");
}

int ConnectionHooks::userStatus()
{
    if (get().getUserStatus)
        return get().getUserStatus();
    return MainCharacter::instance()->getUserStatus();
}

void ConnectionHooks::userStatus(int status)
{
    if (get().setUserStatus)
        get().setUserStatus(status);
    else
        MainCharacter::instance()->setUserStatus(static_cast<USER_STATUS>(status));
}

int ConnectionHooks::payResult()
{
    if (get().getPayResult)
        return get().getPayResult();
    return MainCharacter::instance()->getPayResult();
}

LoginIdentity ConnectionHooks::identity()
{
    if (get().getIdentity)
        return get().getIdentity();
    // Every field is read from the player state at call time. The zone id is narrowed to 16 bits,
    // so 70000 would become 4464.
    const MainCharacter* player = MainCharacter::instance();
    LoginIdentity id;
    id.deviceId = player->getDeviceId();
    id.password = player->getPassword();
    id.userName = player->getUserName();
    id.account = player->getThirdPlatData().account;
    id.accid = player->getThirdPlatData().accid;
    id.token = player->getThirdPlatData().token;
    id.zone = static_cast<uint16_t>(player->getZoneId());
    return id;
}

bool ConnectionHooks::url(const std::string& link)
{
    if (get().openURL)
        return get().openURL(link);
    // Without a hook, the link goes to cocos2d's CCApplication::openURL as a C string, and its
    // result is returned.
    return cocos2d::CCApplication::openURL(link.c_str());
}
