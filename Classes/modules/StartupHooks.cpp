#include "StartupHooks.h"

#include "BattleModule.h"
#include "CmdHandlerSetup.h"
#include "ConnectionHooks.h"
#include "FlCmdHandler.h"
#include "DeviceIdentity.h"
#include "GlobalFunc.h"
#include "MainCharacter.h"
#include "ScreenControllers.h"
#include "ScreenManagerHooks.h"
#include "UIManager.h"

USING_NS_CC;

void installConnectionHooks()
{
    // The connection reaches the screen manager, the toasts and the player
    // state by itself; the login view and the end of a battle are installed
    // here by their issues (ConnectionHooks::get().enterLoginView, endBattle).
    FlCmdHandler::loadSettings();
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
    BattleModule::installHooks();
    // The reply handlers are enrolled before the connection is first created.
    installCmdHandlers();
}
