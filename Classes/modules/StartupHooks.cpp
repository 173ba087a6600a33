#include "StartupHooks.h"

#include "BattleModule.h"
#include "CCApplication.h"
#include "CmdHandlerSetup.h"
#include "ConnectionHooks.h"
#include "DeviceIdentity.h"
#include "GlobalFunc.h"
#include "MainCharacter.h"
#include "ScreenControllers.h"
#include "ScreenManagerHooks.h"
#include "ScrollMessageManager.h"
#include "UIManager.h"

USING_NS_CC;

void installConnectionHooks()
{
    ConnectionHooks& h = ConnectionHooks::get();
    h.isLoadingShown = [] { return UIManager::sharedDirector()->isShow("ui_loading"); };
    h.showLoading = [] { UIManager::sharedDirector()->showAlert("ui_loading", 10000, nullptr); };
    h.hideLoading = [] { UIManager::sharedDirector()->hide("ui_loading"); };
    h.refreshLoading = [] { UIManager::sharedDirector()->updateComponent("ui_loading"); };
    h.showText = [](const std::string& text) { ScrollMessageManager::sharedDirector()->show(text); };
    h.showReminder = [](int id) { ScrollMessageManager::sharedDirector()->showReminder(id); };
    h.getUserStatus = [] { return (int)MainCharacter::instance()->getUserStatus(); };
    h.setUserStatus = [](int status) { MainCharacter::instance()->setUserStatus((USER_STATUS)status); };
    h.getPayResult = [] { return MainCharacter::instance()->getPayResult(); };
    h.getIdentity = [] {
        MainCharacter* me = MainCharacter::instance();
        LoginIdentity id;
        id.deviceId = me->getDeviceId();
        id.password = me->getPassword();
        id.userName = me->getUserName();
        id.account = me->getThirdPlatData().account;
        id.accid = me->getThirdPlatData().accid;
        id.token = me->getThirdPlatData().token;
        id.zone = (uint16_t)me->getZoneId();
        return id;
    };
    h.openURL = [](const std::string& url) { return CCApplication::openURL(url.c_str()); };
}

void installStartupHooks()
{
    setUUIDProvider(&core::ios_uuid);
    setMainScreensHandler([] {
        UIManager* ui = UIManager::sharedDirector();
        ui->hideAllComponent();
        ui->show("ui_mainUI", -100, nullptr, true);
        ui->show("ui_playerInfo", 0, nullptr, true);
        ui->show("ui_mainbutton", 99, nullptr, true);
    });
    installScreenManagerHooks();
    registerScreenControllers();
    installConnectionHooks();
    MainCharacter::setBattleStarter(&BattleModule::startBattle);
    // The reply handlers are enrolled before the connection is first created.
    installCmdHandlers();
}
