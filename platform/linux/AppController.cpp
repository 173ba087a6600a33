#include "AppController.h"

#include "CCDirector.h"
#include "LocalNotifications.h"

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

void AppController::onFocusLost()
{
    CCDirector::sharedDirector()->pause();
}

void AppController::onFocusGained()
{
    CCDirector::sharedDirector()->resume();
}
