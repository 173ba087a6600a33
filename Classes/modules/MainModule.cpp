/*
 * Runs the first scene's startup and handles the end of the preload. init readies the command
 * runner, the 60-tick timer, the screen managers rooted on this scene, the device id and curl's
 * global state, then starts one preloader as a child. The preloader reports to
 * onGamePreloadComplete, which removes it and then either reloads the configuration and shows the
 * login screen or shows a message box whose OK ends the process. The zone-list notification,
 * observed for the whole life of the scene, triggers the version comparison.
 */
#include "MainModule.h"

#include <curl/curl.h>

#include "CCApplication.h"
#include "CCDirector.h"
#include "CCLog.h"
#include "CCNotificationCenter.h"
#include "GlobalAnimationManager.h"
#include "GlobalFunc.h"
#include "GlobalTimerCounterManager.h"
#include "INS_TimerManager.h"
#include "MainCharacter.h"
#include "MainThreadCmdManager.h"
#include "ScrollDownNotifyManager.h"
#include "ScrollMessageManager.h"
#include "ScrollUpNotifyManager.h"
#include "UIComponentPara.h"
#include "UIManager.h"
#include "config.h"
#include "gameconfig.h"

USING_NS_CC;

namespace {

// A function-local static, so the hook outlives any one scene; it stays empty until
// setLoginShownHook sets it.
std::function<void()>& loginShownHook()
{
    static std::function<void()> hook;
    return hook;
}

// "ui_messagebox" at z-order 1000 with "title_text" and an OK handler of the scene.
void showMessageBox(const char* text, CCObject* listener, SEL_CallFunc onOk)
{
    UIComponentPara* para = new UIComponentPara();
    para->setStringparam(text);
    para->setMessageBoxOnOkHandler(listener, onOk);
    UIManager::sharedDirector()->show("ui_messagebox", 1000, para, false);
}

} // namespace

MainModule* MainModule::create()
{
    MainModule* scene = new MainModule();
    // A failed init deletes the scene directly because it was never autoreleased; on success the
    // caller gets an autoreleased object.
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

MainModule::MainModule()
{
    // The observer is added in the constructor, before init runs; the destructor removes every
    // observer of this.
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        this, callfuncO_selector(MainModule::compareVersion), "onZoneListDownLoadComplete", nullptr);
}

MainModule::~MainModule()
{
    CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
}

bool MainModule::init()
{
    if (!CCScene::init()) return false;
    MainThreadCmdManager::sharedDirector()->startRunCmd();
    zuz1000::INS_TimerManager::initTimer(60);

    UIManager::sharedDirector()->init(this);
    ScrollMessageManager::sharedDirector()->init(this);
    ScrollUpNotifyManager::sharedDirector()->init(this);
    ScrollDownNotifyManager::sharedDirector()->init(this);
    GlobalAnimationManager::sharedDirector()->init(this);
    GlobalTimerCounterManager::sharedDirector()->init(this);

    MainCharacter::instance()->setDeviceId(getUUID());
    // curl's global setup must come before any other curl use, so it runs before startPreload
    // starts the download thread.
    curl_global_init(CURL_GLOBAL_ALL);
    CCLog("[MainModule::init] screens, timers and device id ready");
    startPreload();
    return true;
}

void MainModule::startPreload()
{
    // Only one preloader at a time; onGamePreloadComplete clears the pointer, so a call after
    // completion would start a fresh one.
    if (preloader) return;
    preloader = GamePreloader::create();
    addChild(preloader, -100);
    preloader->setDelegate(this);
    preloader->startLoad();
}

void MainModule::compareVersion(CCObject*)
{
    // Equal versions pass the check on as "onCheckSystemVersionComplete"; otherwise only the
    // download offer is shown and nothing is posted.
    if (gameconfig::instance()->compareVersionIsEqual()) {
        CCNotificationCenter::sharedNotificationCenter()->postNotification("onCheckSystemVersionComplete");
        return;
    }
    CCLog("[MainModule::compareVersion] the bundle is older than the configuration");
    showMessageBox("版本错误_是否下载最新版本?", this, callfunc_selector(MainModule::ForceLoadNewVersion));
}

void MainModule::ForceLoadNewVersion()
{
    // For channel id "12" the key is "12_ios_appdownload"; with no such entry in the url table,
    // nothing opens.
    const std::string key = gameconfig::instance()->getChannelId() + "_ios" + "_appdownload";
    auto& urls = config::dod().url;
    auto it = urls.find(Dod::VarType(key));
    if (it == urls.end()) {
        CCLog("[MainModule::ForceLoadNewVersion] no link %s", key.c_str());
        return;
    }
    CCApplication::openURL(it->second.link.c_str());
}

const char* MainModule::preloadFailureText(GamePreloader::Failure failure)
{
    switch (failure) {
    case GamePreloader::kContentFailed: return "更新失败_更新资源已损坏，请稍后重试！";
    default: return "网络异常_请检测网络是否正常！";
    }
}

void MainModule::onGamePreloadComplete(bool ok)
{
    // With no preloader left, the failure defaults to the version-check kind, so the network text
    // is shown.
    GamePreloader::Failure failure = GamePreloader::kVersionCheckFailed;
    if (preloader) {
        failure = preloader->getFailure();
        // The delegate is cleared before removal with cleanup, which stops the download thread, so
        // no later callback reaches this scene.
        preloader->setDelegate(nullptr);
        removeChild(preloader, true);
        preloader = nullptr;
    }
    if (!ok) {
        // Indexed by the Failure value, 0 to 2.
        static const char* const kinds[] = {"", "version check", "damaged update"};
        CCLog("[MainModule::onGamePreloadComplete] preload failed: %s", kinds[failure]);
        showMessageBox(preloadFailureText(failure), this, callfunc_selector(MainModule::onClickMessageBoxOK));
        return;
    }
    // The preload may have replaced the configuration files.
    gameconfig::destroyInstance();
    gameconfig::instance();
    CCLog("[MainModule::onGamePreloadComplete] showing ui_login");
    UIManager::sharedDirector()->show("ui_login", 0, nullptr, true);
    if (loginShownHook())
        loginShownHook()();
}

void MainModule::setLoginShownHook(std::function<void()> hook)
{
    loginShownHook() = std::move(hook);
}

void MainModule::onClickMessageBoxOK()
{
    // Ends the director first, then the game process.
    CCDirector::sharedDirector()->end();
    exitKAVIRGame();
}
