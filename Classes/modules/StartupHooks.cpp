#include "StartupHooks.h"

#include "BattleModule.h"
#include "ChannelHooks.h"
#include "ChatComponent.h"
#include "CmdHandlerSetup.h"
#include "ConnectionHooks.h"
#include "FlCmdHandler.h"
#include "DeviceIdentity.h"
#include "GlobalFunc.h"
#include "LoginCompoment.h"
#include "MainCharacter.h"
#include "ScreenControllers.h"
#include "ScreenManagerHooks.h"
#include "ScrollNotifyManager.h"
#include "UIManager.h"

USING_NS_CC;

void installConnectionHooks()
{
    // The connection reaches the screen manager, the toasts and the player
    // state by itself; the login view and the end of a battle are installed
    // here by their issues (ConnectionHooks::get().endBattle).
    FlCmdHandler::loadSettings();
    // A refused login (reason 4) opens the channel's login view again.
    ConnectionHooks::get().enterLoginView = &LoginCompoment::enterLoginView;
}

void installChannelHooks()
{
    // The channel bridge hands its results to the player state and shows its alerts in the
    // screen manager's message box.
    ChannelHooks& h = ChannelHooks::get();
    h.onLoginPlatOK = [](const ChannelAccount& a) {
        MainCharacter::instance()->onLoginPlatOK(a.devid, a.account.c_str(), a.pt_id, a.accid, a.mac.c_str(),
                                                 a.action.c_str(), a.mobile, a.token.c_str(),
                                                 a.device_type.c_str(), a.imei.c_str(), a.ip.c_str());
    };
    h.addThirdPlatdata = [](const ChannelAccount& a) {
        MainCharacter::instance()->addThirdPlatdata(a.devid, a.account.c_str(), a.pt_id, a.accid, a.mac.c_str(),
                                                    a.action.c_str(), a.mobile, a.token.c_str(),
                                                    a.device_type.c_str(), a.imei.c_str(), a.ip.c_str());
    };
    h.endLoginPlatform = [] { MainCharacter::instance()->endLoginPlatform(); };
    h.onPayReturn = [] { MainCharacter::instance()->onPayReturn(); };
    h.currentAccount = [] { return MainCharacter::instance()->getThirdPlatData().account; };
    h.isLoginShown = [] { return UIManager::sharedDirector()->isShow("ui_login"); };
    h.showMessageBox = &ConnectionHooks::messageBox;
    h.exitGame = &exitKAVIRGame;
}

void showMainScreens()
{
    UIManager* ui = UIManager::sharedDirector();
    ui->hideAllComponent();
    ui->show("ui_mainUI", -100, nullptr, true);
    ui->show("ui_playerInfo", 0, nullptr, true);
    ui->show("ui_mainbutton", 99, nullptr, true);
}

void installStartupHooks()
{
    setUUIDProvider(&core::ios_uuid);
    setMainScreensHandler(&showMainScreens);
    installScreenManagerHooks();
    registerScreenControllers();
    installConnectionHooks();
    installChannelHooks();
    BattleModule::installHooks();
    // World notices also enter the chat's history.
    ScrollNotifyManager::instance()->setChatHook([](UICompoment* screen, const std::string& markup) {
        if (ChatComponent* chat = dynamic_cast<ChatComponent*>(screen))
            chat->addChatMsg(markup);
    });
    // The reply handlers are enrolled before the connection is first created.
    installCmdHandlers();
}
