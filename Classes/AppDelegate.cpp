/*
 * Sets up the engine application and tears it down again. applicationDidFinishLaunching gives the
 * view to the director, starts Lua and fixes the design resolution from the window's aspect ratio;
 * init() then creates the game singletons in a fixed order before the first scene runs. The
 * destructor takes them down again, with the worker thread ended before any other. Background and
 * foreground events go through pauseGame and resumeGame. These always pause or resume sound and
 * the director, and they drop or restore the server connection through the Session callbacks in
 * m_session, so that logic can also run against fakes.
 */
#include "AppDelegate.h"

#include <cmath>

#include "AnimateActionManager.h"
#include "AnimateExtendDelegate.h"
#include "ArmyManager.h"
#include "BGMManager.h"
#include "CCLuaEngine.h"
#include "CmdHandler.h"
#include "CrashReporter.h"
#include "FubenEndUIManager.h"
#include "FriendManager.h"
#include "FubenManager.h"
#include "GameState.h"
#include "GlobalFunc.h"
#include "GlobleSession.h"
#include "GuideManager.h"
#include "LuaCocosBuilder.h"
#include "LuaMsgTransferManager.h"
#include "LuaWebSocket.h"
#include "MailManager.h"
#include "MainCharacter.h"
#include "MainModule.h"
#include "SimpleAudioEngine.h"
#include "StartupHooks.h"
#include "UpdateNode.h"
#include "WorkerThread.h"
#include "basedatamanager.h"
#include "config.h"
#include "gameconfig.h"
#include "gamedata.h"
#include "heromanager.h"
#include "propertymanager.h"

USING_NS_CC;
using CocosDenshion::SimpleAudioEngine;

// m_session starts with the callbacks of realSession(), which reach the singletons only when they
// are called.
AppDelegate::AppDelegate() : m_pView(nullptr), m_pUpdateNode(nullptr), m_session(realSession()) {}

AppDelegate::~AppDelegate()
{
    // No thread may touch a singleton once they start going: the worker ends first.
    if (Dod::WorkerThread::hasInstance()) {
        // stop() followed by join() waits for the thread to end, so no task still running can see
        // the singletons deleted below.
        Dod::WorkerThread* worker = Dod::WorkerThread::instance();
        worker->stop();
        worker->join();
        Dod::WorkerThread::destroyInstance();
    }
    if (gamedata::hasInstance()) gamedata::destroyInstance();
    if (MainCharacter::hasInstance()) MainCharacter::destroyInstance();
    // The node is stopped before its reference is released, then nulled so no later check sees a
    // released pointer.
    if (m_pUpdateNode) {
        m_pUpdateNode->stop();
        m_pUpdateNode->release();
        m_pUpdateNode = nullptr;
    }
    if (heromanager::hasInstance()) heromanager::destroyInstance();
    // Its destructor stops the socket's threads.
    if (CmdHandler::hasInstance()) CmdHandler::destroyInstance();
    if (GameState::hasInstance()) GameState::destroyInstance();
    if (gameconfig::hasInstance()) gameconfig::destroyInstance();
    if (basedatamanager::hasInstance()) basedatamanager::destroyInstance();
    if (propertymanager::hasInstance()) propertymanager::destroyInstance();
    if (FubenManager::hasInstance()) FubenManager::destroyInstance();
    if (FriendManager::hasInstance()) FriendManager::destroyInstance();
    if (FubenEndUIManager::hasInstance()) FubenEndUIManager::destroyInstance();
    if (AnimateActionManager::hasInstance()) AnimateActionManager::destroyInstance();
    if (MailManager::hasInstance()) MailManager::destroyInstance();
    if (ArmyManager::hasInstance()) ArmyManager::destroyInstance();
    // Last step: waits for the crash reporter to finish sending before the destructor returns.
    CCCrashReporterInstall::waitForSend();
}

AppDelegate::Session AppDelegate::realSession()
{
    Session s;
    // Reports phase 0 while no GameState exists, and pauseGame keeps the connection in phase 0.
    s.phase = [] { return GameState::hasInstance() ? (int)GameState::instance()->getState() : 0; };
    // setPhase and setReconnecting go straight to GameState::instance() with no hasInstance check,
    // unlike the other callbacks.
    s.setPhase = [](int phase) { GameState::instance()->setState((GameState::State)phase); };
    // A purchase counts as pending while the pay-finish flag is non-zero.
    s.payPending = [] { return MainCharacter::hasInstance() && MainCharacter::instance()->getPayFinishFlag() != 0; };
    s.disconnect = [] {
        if (CmdHandler::hasInstance()) CmdHandler::instance()->disconnect();
    };
    s.gatewayKnown = [] { return CmdHandler::hasInstance() && CmdHandler::instance()->isGatewayKnown(); };
    s.setReconnecting = [] { GameState::instance()->setReconnecting(true); };
    s.queueGatewayConnect = [] {
        if (CmdHandler::hasInstance()) CmdHandler::instance()->queueGatewayConnect();
    };
    s.queueFlServerConnect = [] {
        if (CmdHandler::hasInstance()) CmdHandler::instance()->queueFlServerConnect();
    };
    return s;
}

AppDelegate::DesignResolution AppDelegate::chooseDesignResolution(float w, float h)
{
    // The two exact sizes give the same result the ratio test would, without comparing float
    // ratios.
    if (w == 640 && h == 960) return {1, w, h};
    if (w == 640 && h == 1136) return {2, w, h};
    const float r = h / w;
    // Example: 750x1334 gives r ≈ 1.779, which is 0.279 from 1.5 against 0.004 from 1.775, so type
    // 2 at 640x1136. 768x1024 gives r ≈ 1.333, which is 0.167 against 0.442, so type 1 at 640x960.
    // Only a strictly nearer 1.775 picks type 2.
    if (std::fabs(r - 1.5f) > std::fabs(r - 1.775f)) return {2, 640, 1136};
    return {1, 640, 960};
}

bool AppDelegate::applicationDidFinishLaunching()
{
    CCDirector* director = CCDirector::sharedDirector();
    // Without a view the director keeps whatever view it has, and the frame below falls back to
    // 640x960, which is screen type 1.
    if (m_pView) director->setOpenGLView(m_pView);
    director->setOtimizeRendering(true);
    initLua();
    CCTexture2D::PVRImagesHavePremultipliedAlpha(true);
    director->setProjection(kCCDirectorProjection2D);

    CCSize frame = m_pView ? m_pView->getFrameSize() : CCSize(640, 960);
    DesignResolution design = chooseDesignResolution(frame.width, frame.height);
    GlobleSession::instance()->screenType = design.screenType;
    if (m_pView) m_pView->setDesignResolutionSize(design.width, design.height, kResolutionShowAll);
    CCLog("[AppDelegate] window %.0fx%.0f: design %.0fx%.0f (screen type %d)", frame.width, frame.height,
          design.width, design.height, design.screenType);

    // 60 frames a second.
    director->setAnimationInterval(1.0 / 60);
    init();

    MainModule* scene = MainModule::create();
    // A scene that fails to create makes launching fail with false.
    if (!scene) return false;
    director->runWithScene(scene);
    return true;
}

void AppDelegate::initLua()
{
    // The engine is registered as the script engine first. The ccb and web socket bindings are
    // then opened on its Lua state, so they exist before the main script runs.
    CCLuaEngine* engine = CCLuaEngine::defaultEngine();
    CCScriptEngineManager::sharedManager()->setScriptEngine(engine);
    lua_State* L = engine->getLuaStack()->getLuaState();
    tolua_extensions_ccb_open(L);
    LuaMsgTransferManager::init();
    tolua_web_socket_open(L);
    // The search path is added before the main script's full path is resolved.
    engine->addSearchPath("scripts");
    std::string path = CCFileUtils::sharedFileUtils()->fullPathForFilename("scripts/kavmain.lua");
    // A failing script is logged with its traceback; start-up goes on without it.
    if (engine->executeScriptFile(path.c_str()) != 0) CCLog("[AppDelegate::initLua] the main script failed");
}

void AppDelegate::init()
{
    // Cleared first, so a second init() records only the steps of its own run.
    m_created.clear();
    installStartupHooks();

    AnimateActionManager::instance()->init();
    m_created.push_back("AnimateActionManager");
    setGameResSearchPath();
    m_created.push_back("search path");
    // Created only once; a second init() keeps the existing node. Each step appends its name to
    // m_created right after it finishes, so getCreated() shows how far start-up got.
    if (!m_pUpdateNode) m_pUpdateNode = UpdateNode::create();
    m_created.push_back("UpdateNode");
    CmdHandler::instance();
    m_created.push_back("CmdHandler");
    basedatamanager::instance();
    m_created.push_back("basedatamanager");
    Dod::WorkerThread::instance();
    m_created.push_back("WorkerThread");
    installCrashReport();
    m_created.push_back("crash reporter");
    MainCharacter::instance();
    m_created.push_back("MainCharacter");
    heromanager::instance();
    m_created.push_back("heromanager");
    gamedata::instance();
    m_created.push_back("gamedata");
    propertymanager::instance();
    m_created.push_back("propertymanager");
    FubenManager::instance();
    m_created.push_back("FubenManager");
    GuideManager::instance();
    m_created.push_back("GuideManager");
    cocos2d::extension::AnimateExtendDelegate::install();
    m_created.push_back("AnimateExtendDelegate");
}

void AppDelegate::installCrashReport()
{
    // When gameconfig did not exist yet, it is created here just to read the channel id and
    // destroyed again at the end, so this step leaves that singleton as it found it.
    const bool had = gameconfig::hasInstance();
    // The key is the channel id followed by "_ios_CrashRptUrl"; its url entry gives the report
    // address.
    const std::string key = gameconfig::instance()->getChannelId() + "_ios" + "_CrashRptUrl";
    auto& urls = config::dod().url;
    auto it = urls.find(Dod::VarType(key));
    if (it != urls.end()) CCCrashReporterInstall::installCrashHandler(it->second.link.c_str(), "kav");
    else CCLog("[AppDelegate::installCrashReport] no report address %s", key.c_str());
    if (!had) gameconfig::destroyInstance();
}

void AppDelegate::applicationDidEnterBackground()
{
    CCLog("[AppDelegate::applicationDidEnterBackground]");
    pauseGame();
}

void AppDelegate::applicationWillEnterForeground()
{
    CCLog("[AppDelegate::applicationWillEnterForeground]");
    resumeGame();
}

void AppDelegate::applicationWillResignActive()
{
    pauseGame();
}

void AppDelegate::applicationDidBecomeActive()
{
    resumeGame();
}

void AppDelegate::applicationWillTerminate() {}

void AppDelegate::applicationDidReceiveMemoryWarning()
{
    CCLog("系统内存不足");
}

void AppDelegate::pauseGame()
{
    BGMManager::instance();
    SimpleAudioEngine* audio = SimpleAudioEngine::sharedEngine();
    // Effects and music stop, the audio engine ends and the director pauses on every pause; the
    // checks below decide only rendering and the connection.
    audio->stopAllEffects();
    audio->stopBackgroundMusic(false);
    SimpleAudioEngine::end();
    CCDirector* director = CCDirector::sharedDirector();
    director->setPauseGame(true);

    GlobleSession* session = GlobleSession::instance();
    // During a channel login this returns with rendering still running and the connection kept.
    if (session->isChannelLoginActive) return;
    director->stopAnimation();
    // Video playback, phase 0 and a pending purchase each keep the connection; only when none of
    // them holds is it dropped.
    if (session->isVideoPlaying) return;
    if (m_session.phase() == 0) return;
    if (m_session.payPending()) return;
    CCLog("进入后台，断开连接");
    m_session.disconnect();
}

void AppDelegate::resumeGame()
{
    BGMManager* bgm = BGMManager::instance();
    // Music restarts only with sound on, from the row the BGM manager holds.
    if (isSoundOn()) bgm->playBackgroundMusicInScence(bgm->getMusicRow());
    CCDirector* director = CCDirector::sharedDirector();
    director->setPauseGame(false);

    GlobleSession* session = GlobleSession::instance();
    // Mirrors pauseGame: a channel login leaves rendering and the connection alone.
    if (session->isChannelLoginActive) return;
    director->startAnimation();
    // Reconnects only while in game, with no video playing, and not in phase 5.
    if (session->isVideoPlaying || !session->isInGame) return;
    if (m_session.phase() == 5) return;
    CCLog("进入前台，恢复连接");
    m_session.setReconnecting();
    // A known gateway is reconnected directly. Otherwise the phase drops back to 0 and the
    // connection starts over from the fl server. Both connects are queued through the Session.
    if (m_session.gatewayKnown()) {
        m_session.queueGatewayConnect();
    } else {
        m_session.setPhase(0);
        m_session.queueFlServerConnect();
    }
}
