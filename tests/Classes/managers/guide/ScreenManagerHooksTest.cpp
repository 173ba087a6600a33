// The start-up hooks that tie the screen manager to the guide and to the player's pay-result flag.
#include <gtest/gtest.h>

#include "GuideManager.h"
#include "MainCharacter.h"
#include "ScreenManagerHooks.h"
#include "UICompomentCreater.h"
#include "UIManager.h"
#include "fake_screens.h"
#include "ui_test_scene.h"

// With the pay-result flag at 1 a hide of the loading screen leaves it shown, and back at 0 the
// same hide goes through; the guide singleton must already exist after the first show.
TEST(ScreenManagerHooks, PendingPurchaseKeepsLoadingUpAndShowsReachTheGuide)
{
    kavtest::UITestScene scene;
    UICompomentCreater::registerScreen<kavtest::FakeScreen>("ui_loading");
    installScreenManagerHooks();
    UIManager* manager = UIManager::sharedDirector();

    manager->showAlert("ui_loading", 10000, nullptr);
    EXPECT_TRUE(GuideManager::hasInstance()) << "the guide is created by the first show";
    MainCharacter::instance()->setPayResult(1);
    manager->hide("ui_loading");
    EXPECT_TRUE(manager->isShow("ui_loading"));
    MainCharacter::instance()->setPayResult(0);
    manager->hide("ui_loading");
    EXPECT_FALSE(manager->isShow("ui_loading"));

    // The hooks and registered creators are cleared so that later tests, which reach the same
    // shared UIManager, start without them.
    manager->setShowHook(nullptr);
    manager->setHideHook(nullptr);
    manager->setPayResultHook(nullptr);
    UICompomentCreater::clearCreators();
}
