/*
 * Starts a battle and keeps at most one running at a time, with the static s_current as the gate.
 * A stage battle or a user battle is checked first: it needs stage info and a stage row (stage
 * battles only), no current module, and a map file that loads. Then a module is created, made
 * current and shown. Its preload child loads the map and grid and posts "onBattlePreloadEnd",
 * which builds the hidden BattleScene. "onBattlePreloadUIRemoved" removes the loading screen and
 * shows and readies the scene. endBattle stops the scene at once, but removes the module and frees
 * the monster, warrior and scene-sprite assets only a tenth of a second later.
 */
#include "BattleModule.h"
#include "BattleHooks.h"
#include "BattlePreload.h"
#include "BattleScene.h"
#include "BGMManager.h"
#include "ConnectionHooks.h"
#include "FubenManager.h"
#include "INS_UISprite.h"
#include "MainCharacter.h"
#include "MonsterManager.h"
#include "SceneSpriteManager.h"
#include "ScrollMessageManager.h"
#include "ScrollNotifyManager.h"
#include "SimpleAudioEngine.h"
#include "Table_Manager.h"
#include "UIManager.h"
#include "WarriorManager.h"

#include <cstring>

USING_NS_CC;

// Set by createModule before the module is shown. While it is non-null, canBattle is false and
// both startBattle overloads return at once. It is cleared by onDelayEndBattle or by the
// destructor.
BattleModule* BattleModule::s_current = nullptr;
// Written first thing in startBattle(int), so it holds the stage even when that start is refused
// by a later check.
int BattleModule::s_lastStage = 0;

BattleModule::BattleModule()
    : battleScene(nullptr), battleUser(nullptr), battlePreload(nullptr), battleType(BattleType_Normal),
      fubenStatus(0), battleMapID(0), isEnding(false)
{
    // Switched off for the module's whole lifetime and switched back on in the destructor.
    CCDirector::sharedDirector()->setOtimizeRendering(false);
    CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
    // Both notifications are posted by the BattlePreload child. Registering in the constructor
    // means they arrive even inside the preload() call itself.
    centre->addObserver(this, callfuncO_selector(BattleModule::onPreloadEnd), "onBattlePreloadEnd", nullptr);
    centre->addObserver(this, callfuncO_selector(BattleModule::onPreloadUIRemoved), "onBattlePreloadUIRemoved", nullptr);
}

BattleModule::~BattleModule()
{
    // Observers go first, so no notification can reach the module while it is being torn down.
    CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    battleScene = nullptr;
    CCDirector::sharedDirector()->setOtimizeRendering(true);
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
    // Cleared only when it still points here, so another registered module is never cleared by
    // this one's destruction.
    if (s_current == this)
        s_current = nullptr;
}

bool BattleModule::init()
{
    return true;
}

int BattleModule::getStageBattleType(int fubenID)
{
    FubenManager* campaign = FubenManager::instance();
    FubenInfo* info = campaign->getFubenInfo(fubenID);
    if (info == nullptr)
        return -1;
    Table_questMapConfig* row = Table_Manager::sharedDirector()->getTable_questMapConfig(fubenID);
    if (row == nullptr)
        return -1;
    SectionInfo* section = campaign->getSectionInfo(info->sectionId);
    // A missing section, or a section without config, passes section type 0 together with
    // hasSection false.
    const bool hasSection = section != nullptr && section->config != nullptr;
    return BattleKind::ofStage(row->stageType, hasSection, hasSection ? section->config->sectionType : 0);
}

BattleModule* BattleModule::createModule(BattleType type, int mapID, int status, BaseUser* user)
{
    // s_current does not retain the module. Once autoreleased, the module lives only as long as
    // something else, such as the UI it is shown in, holds it.
    BattleModule* module = new BattleModule();
    s_current = module;
    module->autorelease();
    module->battleType = type;
    module->fubenStatus = status;
    module->battleMapID = mapID;
    // init() only returns true, so running it before the user is set changes nothing.
    module->init();
    module->battleUser = user;
    return module;
}

namespace
{
void enterBattleSound()
{
    // enterBattleSound and endBattle are paired. Music 3, the stopped scroll notifier and
    // "onStopTipTimer" here are undone by music 2, replay() and "onStartTipTimer" there.
    BGMManager::instance()->playBackgroundMusicInScence(3);
    ScrollNotifyManager::instance()->stop();
    CCNotificationCenter::sharedNotificationCenter()->postNotification("onStopTipTimer");
}
}

int BattleModule::lastStartedStage()
{
    return s_lastStage;
}

void BattleModule::startBattle(int fubenID)
{
    // Checks run in this order: stage info and stage row (both logged), then a running battle,
    // then the map file (checkMapData logs its own failure).
    s_lastStage = fubenID;
    if (FubenManager::instance()->getFubenInfo(fubenID) == nullptr)
    {
        CCLog("[BattleModule::startBattle]stage %d has no stage info, no battle", fubenID);
        return;
    }
    if (Table_Manager::sharedDirector()->getTable_questMapConfig(fubenID) == nullptr)
    {
        CCLog("[BattleModule::startBattle]stage %d has no row, no battle", fubenID);
        return;
    }
    if (s_current != nullptr)
        return;
    // checkMapData already loads the map and makes it current; preload() loads the same file again
    // afterwards.
    if (!BattlePreload::checkMapData(fubenID))
        return;
    // The checks above rule out the -1 that means missing info or row. The kind is cast exactly as
    // BattleKind::ofStage returns it.
    const int type = getStageBattleType(fubenID);
    BattleModule* module = createModule(static_cast<BattleType>(type), fubenID,
                                        FubenManager::instance()->getFubenStatus(fubenID), nullptr);
    // preLoad posts "onBattlePreloadEnd" before it returns, so the scene already exists when the
    // module is shown on the next line.
    module->preload();
    UIManager::sharedDirector()->showModule(module, 0);
    enterBattleSound();
}

void BattleModule::startBattle(int mapID, BaseUser* user, BattleType type)
{
    // A user battle needs a user, but neither stage info nor a stage row. Its status is fixed at
    // 0, which keeps the scene's skip button hidden (it needs status 3 or more).
    if (user == nullptr || s_current != nullptr)
        return;
    if (!BattlePreload::checkMapData(mapID))
        return;
    BattleModule* module = createModule(type, mapID, 0, user);
    module->preload();
    UIManager::sharedDirector()->showModule(module, 0);
    enterBattleSound();
}

bool BattleModule::canBattle()
{
    return s_current == nullptr;
}

BattleModule* BattleModule::getBattleModule()
{
    return s_current;
}

void BattleModule::endBattle()
{
    if (s_current == nullptr)
        return;
    // Calling endBattle again is harmless for the module, because delayEndBattle returns once
    // isEnding is set. The sound and tip-timer steps below still run on every call.
    s_current->delayEndBattle();
    CocosDenshion::SimpleAudioEngine* audio = CocosDenshion::SimpleAudioEngine::sharedEngine();
    audio->stopAllEffects();
    audio->stopBackgroundMusic();
    BGMManager::instance()->playBackgroundMusicInScence(2);
    ScrollNotifyManager::instance()->replay();
    CCNotificationCenter::sharedNotificationCenter()->postNotification("onStartTipTimer");
}

void BattleModule::installHooks()
{
    BattleHooks& hooks = BattleHooks::get();
    // Each hook forwards to the statics of this class. startUserBattle receives the kind as an int
    // and casts it to BattleType.
    hooks.startStageBattle = [](int fubenID) { BattleModule::startBattle(fubenID); };
    hooks.startUserBattle = [](int mapID, BaseUser* user, int type) {
        BattleModule::startBattle(mapID, user, static_cast<BattleType>(type));
    };
    hooks.canBattle = [] { return BattleModule::canBattle(); };
    MainCharacter::setBattleStarter([](int fubenID) { BattleModule::startBattle(fubenID); });
    ConnectionHooks::get().endBattle = [] { BattleModule::endBattle(); };
}

void BattleModule::preload()
{
    // Unused textures are dropped before the battle's own assets load.
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
    battlePreload = BattlePreload::create();
    addChild(battlePreload);
    // The map and grid are ready once this returns, and enterBattleScene has already run from the
    // notification.
    battlePreload->preLoad(battleMapID);
}

void BattleModule::onPreloadEnd(CCObject*)
{
    enterBattleScene();
}

void BattleModule::enterBattleScene()
{
    // A repeated "onBattlePreloadEnd" does not build a second scene.
    if (battleScene != nullptr)
        return;
    // The scene is created with new, initialised, then autoreleased; addChild below takes the
    // reference that keeps it alive.
    battleScene = new BattleScene();
    // It stays hidden behind the loading screen until onPreloadUIRemoved makes it visible.
    battleScene->setVisible(false);
    battleScene->init();
    battleScene->autorelease();
    battleScene->initBattle(battleMapID, battleType, fubenStatus, battleUser);
    addChild(battleScene);
    // The player stays busy until BattleScene::onBattleEnd sets the status back to normal.
    MainCharacter::instance()->setUserStatus(USER_STATUS_BUSY);
    UIManager* ui = UIManager::sharedDirector();
    ui->hide("ui_messagebox2");
    ui->hide("ui_mainUI");
}

void BattleModule::onPreloadUIRemoved(CCObject*)
{
    if (battlePreload != nullptr)
    {
        // Removing the node runs the BattlePreload destructor, which disposes the loading UI and
        // animation assets.
        battlePreload->removeFromParent();
        battlePreload = nullptr;
    }
    // Without a scene there is nothing to show; this happens when the end notification never built
    // one.
    if (battleScene == nullptr)
        return;
    battleScene->setVisible(true);
    // readyToBattle starts the tutorial stage at once; on other stages it only lets the player
    // place warriors.
    battleScene->readyToBattle();
}

void BattleModule::delayEndBattle()
{
    if (isEnding)
        return;
    // Set before anything else, so each later call is ignored and the scene stops only once.
    isEnding = true;
    if (battleScene != nullptr)
        battleScene->stopBattle();
    // The scene stops now; the module itself is removed 0.1 s later, in onDelayEndBattle.
    scheduleOnce(schedule_selector(BattleModule::onDelayEndBattle), 0.1f);
}

void BattleModule::onDelayEndBattle(float)
{
    unschedule(schedule_selector(BattleModule::onDelayEndBattle));
    // Kept until the clean-up below is done: the removal may free it.
    retain();
    UIManager::sharedDirector()->removeModule(this);
    // Clearing the gate lets canBattle return true again for the next battle.
    if (s_current == this)
        s_current = nullptr;
    MonsterManager::sharedDirector()->removeAllMonsterAssets();
    WarriorManager::sharedDirector()->removeAllWarriorAssets();
    SceneSpriteManager::sharedDirector()->dispose();
    // Balances the retain above; the module is freed when the autorelease pool drains, unless
    // something else still holds it.
    autorelease();
}

void BattleModule::setLogicBattleSpeed(float speed)
{
    if (battleScene != nullptr)
        battleScene->setLogicBattleSpeed(speed);
}

// Buttons are dispatched by UI name. Players below level 2 get reminder 21 instead of a pause or
// an exit. btn_x1 asks for speed 2, and btn_x2 or btn_x3 ask for speed 1; setBattleSpeed itself
// still refuses speeds above 1 at VIP level 0.
void BattleModule::onTouchEndCompoment(zuz1000::INS_UISprite* sprite, CCTouch*, CCEvent*)
{
    if (sprite == nullptr || battleScene == nullptr)
        return;
    const std::string name = sprite->getUIName();
    const bool tutorialLevel = MainCharacter::instance()->getlevel() < 2;
    if (name == "btn_go")
        battleScene->setBattlePause(false);
    else if (name == "btn_stop")
    {
        if (tutorialLevel)
            ScrollMessageManager::sharedDirector()->showReminder(21);
        else
            battleScene->setBattlePause(true);
    }
    else if (name == "btn_x1")
        battleScene->setBattleSpeed(2);
    else if (name == "btn_x2" || name == "btn_x3")
        battleScene->setBattleSpeed(1);
    else if (name == "mc_return")
        battleScene->setBattlePause(false);
    else if (name == "btn_start" || name == "btn_start2")
        battleScene->startBattle();
    else if (name == "btn_tiaozheng")
        battleScene->editBattle();
    else if (name == "btn_skip")
        battleScene->onBattleEnd(true, true);
    else if (name == "btn_auto")
        battleScene->autoBattle();
    else if (name == "mc_exit")
    {
        if (tutorialLevel)
        {
            ScrollMessageManager::sharedDirector()->showReminder(21);
            return;
        }
        // The battle is ended before the main screens are shown again; the module itself is
        // removed 0.1 s later.
        BattleModule::endBattle();
        UIManager* ui = UIManager::sharedDirector();
        ui->show("ui_mainUI", -100, nullptr, true);
        ui->show("ui_mainbutton", 99, nullptr, true);
        ui->show("ui_playerInfo", 0, nullptr, true);
    }
}

void BattleModule::onTouchBeginCompoment(CCTouch* touch, CCEvent*)
{
    // Touches go to the scene as world-space locations, and only while both the scene and the
    // touch exist.
    if (battleScene != nullptr && touch != nullptr)
        battleScene->onTouchBeganBattleScene(touch->getLocation());
}

void BattleModule::onTouchEndCompoment(CCTouch* touch, CCEvent*)
{
    if (battleScene != nullptr && touch != nullptr)
        battleScene->onTouchEndBattleScene(touch->getLocation());
}

void BattleModule::onTouchMovedCompoment(CCTouch* touch, CCEvent*)
{
    if (battleScene != nullptr && touch != nullptr)
        battleScene->onTouchMoveBattleScene(touch->getLocation());
}
