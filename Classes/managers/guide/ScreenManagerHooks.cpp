/*
 * Hands the screen manager three callbacks: each show and hide goes to the guide's screen
 * triggers, and pay results are read from the player.
 */
#include "ScreenManagerHooks.h"

#include "GuideManager.h"
#include "MainCharacter.h"
#include "UIManager.h"

void installScreenManagerHooks()
{
    UIManager* manager = UIManager::sharedDirector();
    manager->setShowHook([](const std::string& name) { GuideManager::instance()->triggerUIShow(name); });
    manager->setHideHook([](const std::string& name) { GuideManager::instance()->triggerUIHide(name); });
    manager->setPayResultHook([]() { return MainCharacter::instance()->getPayResult(); });
}
