/*
 * Adds platform steps to the engine application's launch and background callbacks. It also pauses
 * the director on focus changes, shuts the engine down in order and registers a test login entry.
 */
#include "AppController.h"

#include "CCDirector.h"
#include "CCScriptSupport.h"
#include "LocalNotifications.h"
#include "LoginCompoment.h"
#include "MainCharacter.h"
#include "MainModule.h"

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

void AppController::closeDown()
{
    CCDirector* director = CCDirector::sharedDirector();
    // One extra mainLoop turn after end() lets the director carry out the end. This happens before
    // the script engine is purged.
    if (!director->isEnded()) {
        // The game is unpaused first, so the final loop turn is not held by a paused game.
        director->setPauseGame(false);
        director->end();
        director->mainLoop();
    }
    CCScriptEngineManager::purgeSharedManager();
}

void AppController::enterGameAtLogin()
{
    // The hook runs once the login screen is shown, not at the time of this call.
    MainModule::setLoginShownHook([] {
        CCLog("[AppController] test entry: logging in");
        // What the login press loads and the zone it takes; then a login by device id (the
        // channel's sign-in is left out).
        LoginCompoment::loadLoginData();
        // Out-parameter of checkedZone. Its value is not used here.
        bool fellBack = false;
        MainCharacter::instance()->setZoneId(LoginCompoment::checkedZone(fellBack));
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
