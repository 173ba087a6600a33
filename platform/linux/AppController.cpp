#include "AppController.h"

#include "CCDirector.h"
#include "FubenManager.h"
#include "GuideManager.h"
#include "LocalNotifications.h"
#include "MainCharacter.h"
#include "MainModule.h"
#include "OthersManager.h"
#include "Table_Manager.h"
#include "config.h"
#include "gameconfig.h"

USING_NS_CC;

bool AppController::applicationDidFinishLaunching()
{
    if (!AppDelegate::applicationDidFinishLaunching()) return false;
    LocalNotifications::setupAtLaunch();
    return true;
}

void AppController::applicationDidEnterBackground()
{
    LocalNotifications::rebuildDynamic();
    AppDelegate::applicationDidEnterBackground();
}

void AppController::enterGameAtLogin()
{
    MainModule::setLoginShownHook([] {
        CCLog("[AppController] test entry: logging in");
        Table_Manager::sharedDirector()->loadTxt("settings");
        FubenManager::instance()->loadData();
        GuideManager::instance()->loadTable();
        OthersManager::instance()->loadDailyTaskList();
        // The chosen zone, else the first of the zone list.
        int zone = gameconfig::instance()->getzone();
        const auto& zones = config::zonelist().zone;
        if (zone == 0 && !zones.empty())
            zone = int(zones.begin()->second.id);
        MainCharacter::instance()->setZoneId(static_cast<uint32_t>(zone));
        MainCharacter::instance()->login();
    });
}

void AppController::onFocusLost()
{
    CCDirector::sharedDirector()->pause();
}

void AppController::onFocusGained()
{
    CCDirector::sharedDirector()->resume();
}
