/*
 * Drives the engine from one shared director: each mainLoop tick measures the frame time, runs the
 * scheduler, switches to a pending scene and, when the view is ready, draws the running scene and
 * the notification node, then drains the autorelease pool. Scene changes are queued rather than
 * done at once. runWithScene, pushScene, replaceScene and popScene edit the scene stack and set
 * m_pNextScene, and setNextScene carries out the exit and enter calls on the next drawn tick.
 * end() only sets a flag, and purgeDirector tears everything down on the following tick. The
 * window size is 640x960 until a view with a design resolution is attached, and the direct GL
 * calls wait for the view to report it is ready.
 */
#include "CCDirector.h"
#include "CCScheduler.h"
#include "CCActionManager.h"
#include "CCTouchDispatcher.h"
#include "CCAutoreleasePool.h"
#include "CCScene.h"
#include "CCNode.h"
#include "CCBMFontConfiguration.h"
#include "kmGL.h"
#include "ccMacros.h"

#if __has_include("ccGLStateCache.h")
#include "ccGLStateCache.h"
#define KAV_HAVE_GL_STATE_CACHE 1
#endif

NS_CC_BEGIN

static CCDirector* s_SharedDirector = nullptr;
// Fallback window size in points, used until a view with a positive design resolution is attached,
// and again after the view is dropped or the director is purged.
static const float kDefaultWinWidth = 640.0f;
static const float kDefaultWinHeight = 960.0f;

// Creates and initialises the director on the first call; later calls return the same instance,
// and the result of init is not checked.
CCDirector* CCDirector::sharedDirector(void)
{
    if (!s_SharedDirector) {
        s_SharedDirector = new CCDirector();
        s_SharedDirector->init();
    }
    return s_SharedDirector;
}

// Sets only plain defaults: a 60 frames per second interval, a 640x960 window, scale 1, and no
// view or scenes. The scheduler, action manager, touch dispatcher and scene stack are created in
// init, so they stay null until init runs.
CCDirector::CCDirector(void)
    : m_pScheduler(nullptr), m_pActionManager(nullptr), m_pTouchDispatcher(nullptr), m_pobOpenGLView(nullptr),
      m_dAnimationInterval(1.0 / 60), m_dOldAnimationInterval(1.0 / 60), m_bLandscape(false),
      m_bDisplayStats(false), m_fAccumDt(0), m_fFrameRate(0), m_fDeltaTime(0), m_fFixedDeltaTime(0),
      m_bPaused(false), m_bInvalid(false), m_bPurgeDirecotorInNextLoop(false), m_bEnded(false),
      m_uTotalFrames(0), m_uFrames(0), m_fSecondsPerFrame(0), m_pRunningScene(nullptr), m_pNextScene(nullptr),
      m_bSendCleanupToScene(false), m_pobScenesStack(nullptr), m_bHaveLastUpdate(false),
      m_bNextDeltaTimeZero(false), m_eProjection(kCCDirectorProjectionDefault),
      m_obWinSizeInPoints(kDefaultWinWidth, kDefaultWinHeight), m_fContentScaleFactor(1.0f),
      m_pNotificationNode(nullptr), m_pProjectionDelegate(nullptr), m_bPauseGame(false),
      m_bOptimizeRendering(false), m_uFrameCounter(0)
{
}

bool CCDirector::init(void)
{
    // The stack starts with room for ten scenes; its bottom entry is the root scene that
    // popToRootScene keeps.
    m_pobScenesStack = new CCArray(10);
    m_pScheduler = new CCScheduler();
    m_pActionManager = new CCActionManager();
    // The action manager is scheduled at system priority, so unscheduleAll, which purgeDirector
    // calls, does not remove it.
    m_pScheduler->scheduleUpdateForTarget(m_pActionManager, kCCPrioritySystem, false);
    m_pTouchDispatcher = new CCTouchDispatcher();
    m_pTouchDispatcher->init();
    return true;
}

CCDirector::~CCDirector(void)
{
    CC_SAFE_RELEASE(m_pRunningScene);
    CC_SAFE_RELEASE(m_pNextScene);
    CC_SAFE_RELEASE(m_pNotificationNode);
    CC_SAFE_RELEASE(m_pobScenesStack);
    CC_SAFE_RELEASE(m_pScheduler);
    CC_SAFE_RELEASE(m_pActionManager);
    CC_SAFE_RELEASE(m_pTouchDispatcher);
}

void CCDirector::setAnimationInterval(double dValue)
{
    // A zero or negative interval is rejected and the old one is kept. In this file the interval
    // is read only by pause, resume and the stall clamp in calculateDeltaTime.
    if (dValue <= 0) {
        CCLog("[CCDirector::setAnimationInterval] interval must be positive");
        return;
    }
    m_dAnimationInterval = dValue;
}

void CCDirector::setOpenGLView(CCEGLViewProtocol* pobOpenGLView)
{
    // Setting the same view again does nothing and does not re-apply the GL defaults;
    // updateWinSizeFromView covers a later change of design resolution.
    if (pobOpenGLView == m_pobOpenGLView) return;
    m_pobOpenGLView = pobOpenGLView;
    if (m_pobOpenGLView) {
        m_obWinSizeInPoints = m_pobOpenGLView->getDesignResolutionSize();
        // A view that reports a zero or negative design size, for example before its resolution is
        // set, leaves the window at 640x960.
        if (m_obWinSizeInPoints.width <= 0 || m_obWinSizeInPoints.height <= 0)
            m_obWinSizeInPoints = CCSize(kDefaultWinWidth, kDefaultWinHeight);
        setGLDefaultValues();
        // Touch dispatch is switched on once a view exists; detaching the view below does not
        // switch it off.
        m_pTouchDispatcher->setDispatchEvents(true);
    } else {
        m_obWinSizeInPoints = CCSize(kDefaultWinWidth, kDefaultWinHeight);
    }
}

void CCDirector::updateWinSizeFromView()
{
    if (!m_pobOpenGLView) return;
    // Unlike setOpenGLView, an invalid size here keeps the previous window size instead of
    // resetting to 640x960, and the projection is rebuilt for whichever size is kept.
    CCSize s = m_pobOpenGLView->getDesignResolutionSize();
    if (s.width > 0 && s.height > 0) m_obWinSizeInPoints = s;
    setGLDefaultValues();
}

void CCDirector::setDefaultValues(void)
{
    // Resets only the interval, the stats flag and the stored projection mode; nothing reaches GL
    // until setGLDefaultValues or setProjection runs.
    m_dAnimationInterval = 1.0 / 60;
    m_bDisplayStats = false;
    m_eProjection = kCCDirectorProjectionDefault;
}

void CCDirector::setGLDefaultValues(void)
{
    // Blending and depth return early until the view is ready, while setProjection also sets the
    // viewport from the current window size.
    setAlphaBlending(true);
    setDepthTest(false);
    setProjection(m_eProjection);
    if (m_pobOpenGLView && m_pobOpenGLView->isOpenGLReady()) glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
}

void CCDirector::setAlphaBlending(bool bOn)
{
    // With the GL state cache, blending goes through ccGLBlendFunc, and turning it off uses ONE,
    // ZERO factors instead of disabling GL_BLEND.
    if (!m_pobOpenGLView || !m_pobOpenGLView->isOpenGLReady()) return;
#ifdef KAV_HAVE_GL_STATE_CACHE
    if (bOn) ccGLBlendFunc(CC_BLEND_SRC, CC_BLEND_DST);
    else ccGLBlendFunc(GL_ONE, GL_ZERO);
#else
    if (bOn) {
        glEnable(GL_BLEND);
        glBlendFunc(CC_BLEND_SRC, CC_BLEND_DST);
    } else {
        glDisable(GL_BLEND);
    }
#endif
}

void CCDirector::setDepthTest(bool bOn)
{
    if (!m_pobOpenGLView || !m_pobOpenGLView->isOpenGLReady()) return;
    // LEQUAL lets a fragment at the same depth as the one drawn before it still pass.
    if (bOn) {
        glClearDepthf(1.0f);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
}

void CCDirector::setViewport()
{
    if (m_pobOpenGLView)
        m_pobOpenGLView->setViewPortInPoints(0, 0, m_obWinSizeInPoints.width, m_obWinSizeInPoints.height);
}

// A camera distance derived from the window height only. For the default 960-point height it is
// about 830, and setProjection uses twice this as the 3D far plane.
float CCDirector::getZEye(void)
{
    return m_obWinSizeInPoints.height / 1.1566f;
}

void CCDirector::setProjection(ccDirectorProjection kProjection)
{
    // The size is copied before the viewport is set; both the 2D and the 3D matrices are built
    // from the window size in points, not pixels.
    CCSize size = m_obWinSizeInPoints;
    setViewport();
    switch (kProjection) {
    case kCCDirectorProjection2D: {
        kmGLMatrixMode(KM_GL_PROJECTION);
        kmGLLoadIdentity();
        kmMat4 ortho;
        // The ortho volume spans the whole window, with the origin at the bottom left and depth
        // from -1024 to 1024.
        kmMat4OrthographicProjection(&ortho, 0, size.width, 0, size.height, -1024, 1024);
        kmGLMultMatrix(&ortho);
        kmGLMatrixMode(KM_GL_MODELVIEW);
        kmGLLoadIdentity();
        break;
    }
    case kCCDirectorProjection3D: {
        float zeye = getZEye();
        kmMat4 persp, lookAt;
        kmGLMatrixMode(KM_GL_PROJECTION);
        kmGLLoadIdentity();
        // A 60-degree field of view. With the 640x960 default the aspect is about 0.667 and the
        // far plane about 1660.
        kmMat4PerspectiveProjection(&persp, 60, size.width / size.height, 0.1f, zeye * 2);
        kmGLMultMatrix(&persp);
        kmGLMatrixMode(KM_GL_MODELVIEW);
        kmGLLoadIdentity();
        kmVec3 eye, center, up;
        // The eye sits above the window centre at the zeye distance and looks at the centre of the
        // z = 0 plane, with y up.
        kmVec3Fill(&eye, size.width / 2, size.height / 2, zeye);
        kmVec3Fill(&center, size.width / 2, size.height / 2, 0.0f);
        kmVec3Fill(&up, 0.0f, 1.0f, 0.0f);
        kmMat4LookAt(&lookAt, &eye, &center, &up);
        kmGLMultMatrix(&lookAt);
        break;
    }
    case kCCDirectorProjectionCustom:
        // Without a delegate the custom mode leaves the matrices as they were, but the mode is
        // still recorded below.
        if (m_pProjectionDelegate) m_pProjectionDelegate->updateProjection();
        break;
    }
    m_eProjection = kProjection;
}

void CCDirector::setNotificationNode(CCNode* node)
{
    // The notification node is visited after the running scene on each drawn tick, so it draws on
    // top of it.
    ccSetRetained(m_pNotificationNode, node);
}

CCSize CCDirector::getWinSize(void)
{
    return m_obWinSizeInPoints;
}

CCSize CCDirector::getWinSizeInPixels(void)
{
    // For example, the default 640x960 window with a scale factor of 2 gives 1280x1920 pixels.
    return CCSize(m_obWinSizeInPoints.width * m_fContentScaleFactor, m_obWinSizeInPoints.height * m_fContentScaleFactor);
}

CCSize CCDirector::getVisibleSize()
{
    // Without a view the whole window counts as visible, starting at the origin.
    return m_pobOpenGLView ? m_pobOpenGLView->getVisibleSize() : m_obWinSizeInPoints;
}

CCPoint CCDirector::getVisibleOrigin()
{
    return m_pobOpenGLView ? m_pobOpenGLView->getVisibleOrigin() : CCPointZero;
}

CCPoint CCDirector::convertToGL(const CCPoint& p)
{
    // Only y is flipped against the window height, so applying the formula twice returns the
    // original point. With height 960, y = 100 maps to 860 and back, which is why convertToUI uses
    // the same formula.
    return CCPoint(p.x, m_obWinSizeInPoints.height - p.y);
}

CCPoint CCDirector::convertToUI(const CCPoint& p)
{
    return CCPoint(p.x, m_obWinSizeInPoints.height - p.y);
}

void CCDirector::setContentScaleFactor(float scaleFactor)
{
    // Zero or negative factors are ignored, so the pixel size can never become zero or flip sign.
    if (scaleFactor > 0) m_fContentScaleFactor = scaleFactor;
}

void CCDirector::setScheduler(CCScheduler* p)
{
    ccSetRetained(m_pScheduler, p);
}

void CCDirector::setActionManager(CCActionManager* p)
{
    ccSetRetained(m_pActionManager, p);
}

void CCDirector::setTouchDispatcher(CCTouchDispatcher* p)
{
    ccSetRetained(m_pTouchDispatcher, p);
}

// ---- scenes ----

void CCDirector::runWithScene(CCScene* pScene)
{
    // Only valid for the first scene: it fails while a scene is running, because it pushes onto
    // the stack instead of replacing the top.
    if (!pScene) {
        CCLog("[CCDirector::runWithScene] null scene");
        return;
    }
    if (m_pRunningScene) {
        CCLog("[CCDirector::runWithScene] a scene is already running; use replaceScene");
        return;
    }
    // Clearing m_bEnded and starting the animation revive a director that purgeDirector stopped;
    // the first tick after this has a zero delta.
    m_bEnded = false;
    pushScene(pScene);
    startAnimation();
}

void CCDirector::replaceScene(CCScene* pScene)
{
    if (!pScene) {
        CCLog("[CCDirector::replaceScene] null scene");
        return;
    }
    unsigned int n = m_pobScenesStack->count();
    // With an empty stack, a replace acts as runWithScene.
    if (n == 0) {
        runWithScene(pScene);
        return;
    }
    // The old top leaves the stack now, but the running scene changes only on the next drawn tick,
    // where this flag makes it clean up as it exits.
    m_bSendCleanupToScene = true;
    m_pobScenesStack->replaceObjectAtIndex(n - 1, (CCObject*)pScene);
    ccSetRetained(m_pNextScene, pScene);
}

void CCDirector::pushScene(CCScene* pScene)
{
    if (!pScene) {
        CCLog("[CCDirector::pushScene] null scene");
        return;
    }
    // No cleanup: the covered scene exits but keeps its actions and schedules, so it can resume
    // after popScene.
    m_bSendCleanupToScene = false;
    m_pobScenesStack->addObject((CCObject*)pScene);
    ccSetRetained(m_pNextScene, pScene);
}

void CCDirector::popScene(void)
{
    if (!m_pRunningScene && m_pobScenesStack->count() == 0) {
        CCLog("[CCDirector::popScene] no scene to pop");
        return;
    }
    // Popping the last scene ends the director rather than leaving nothing to show.
    m_pobScenesStack->removeLastObject();
    unsigned int c = m_pobScenesStack->count();
    if (c == 0) {
        end();
    } else {
        // The popped scene stays the running one until setNextScene runs, and it is cleaned up as
        // it exits.
        m_bSendCleanupToScene = true;
        CCScene* next = (CCScene*)m_pobScenesStack->objectAtIndex(c - 1);
        ccSetRetained(m_pNextScene, next);
    }
}

void CCDirector::popToRootScene(void)
{
    popToSceneStackLevel(1);
}

void CCDirector::popToSceneStackLevel(int level)
{
    // The level counts the scenes kept from the bottom. With stack A, B, C and level 1, C and B
    // are cleaned up and removed, and A becomes the next scene. Level 0 ends the director, and a
    // level at or above the stack size changes nothing.
    int c = (int)m_pobScenesStack->count();
    if (level == 0) {
        end();
        return;
    }
    if (level >= c) return;
    while (c > level) {
        CCScene* current = (CCScene*)m_pobScenesStack->lastObject();
        // A stacked scene that is running but is not the current running scene gets its exit calls
        // here; the running scene itself exits later in setNextScene.
        if (current != m_pRunningScene && current->isRunning()) {
            current->onExitTransitionDidStart();
            current->onExit();
        }
        // Every removed scene is cleaned up here, which is why the flag is cleared below: the
        // running scene is not cleaned up a second time when it exits.
        current->cleanup();
        m_pobScenesStack->removeLastObject();
        --c;
    }
    CCScene* next = (CCScene*)m_pobScenesStack->lastObject();
    ccSetRetained(m_pNextScene, next);
    m_bSendCleanupToScene = false;
}

void CCDirector::setNextScene(void)
{
    // The old scene exits, is optionally cleaned up and is released before the new scene enters.
    // The retain taken for m_pNextScene becomes the running scene's reference.
    CCScene* next = m_pNextScene;
    m_pNextScene = nullptr; // the reference moves to m_pRunningScene
    if (m_pRunningScene) {
        m_pRunningScene->onExitTransitionDidStart();
        m_pRunningScene->onExit();
        if (m_bSendCleanupToScene) m_pRunningScene->cleanup();
        m_pRunningScene->release();
    }
    m_pRunningScene = next;
    if (m_pRunningScene) {
        m_pRunningScene->onEnter();
        m_pRunningScene->onEnterTransitionDidFinish();
    }
}

// ---- loop ----

void CCDirector::end(void)
{
    // Only flags the request. mainLoop runs purgeDirector at the start of the next tick, so the
    // current frame finishes normally.
    m_bPurgeDirecotorInNextLoop = true;
}

void CCDirector::purgeDirector()
{
    // Non-system schedules and all touch delegates are removed before the scene exits, so no
    // callback reaches a scene that is being torn down.
    m_pScheduler->unscheduleAll();
    m_pTouchDispatcher->removeAllDelegates();
    if (m_pRunningScene) {
        m_pRunningScene->onExitTransitionDidStart();
        m_pRunningScene->onExit();
        m_pRunningScene->cleanup();
        m_pRunningScene->release();
        m_pRunningScene = nullptr;
    }
    CC_SAFE_RELEASE_NULL(m_pNextScene);
    // The stack is emptied after the running scene is released. stopAnimation makes later ticks do
    // nothing until runWithScene starts the animation again.
    m_pobScenesStack->removeAllObjects();
    stopAnimation();
    if (m_pobOpenGLView) {
        m_pobOpenGLView->end();
        m_pobOpenGLView = nullptr;
        m_obWinSizeInPoints = CCSize(kDefaultWinWidth, kDefaultWinHeight);
    }
    m_bPaused = false;
    m_bEnded = true;
    // Clears the parsed font cache and drains the autorelease pool, which also lets go of targets
    // the scheduler released through autorelease.
    FNTConfigRemoveCache();
    CCPoolManager::sharedPoolManager()->pop();
}

void CCDirector::pause(void)
{
    // A second pause is ignored, so the saved interval is not overwritten with the quarter-second
    // pause interval.
    if (m_bPaused) return;
    m_dOldAnimationInterval = m_dAnimationInterval;
    setAnimationInterval(1 / 4.0);
    m_bPaused = true;
}

void CCDirector::resume(void)
{
    if (!m_bPaused) return;
    setAnimationInterval(m_dOldAnimationInterval);
    m_bPaused = false;
    // The next tick gets a zero delta, so the time spent paused is not fed to the scheduler as one
    // long frame.
    m_bNextDeltaTimeZero = true;
}

void CCDirector::startAnimation(void)
{
    // Only flags are set: mainLoop draws while m_bInvalid is false, and the zero delta keeps the
    // gap since the last tick out of the first frame.
    m_bInvalid = false;
    m_bNextDeltaTimeZero = true;
}

void CCDirector::stopAnimation(void)
{
    m_bInvalid = true;
}

void CCDirector::calculateDeltaTime()
{
    auto now = std::chrono::steady_clock::now();
    // A requested zero delta wins over a fixed delta, and the very first tick has no earlier time
    // to measure from.
    if (m_bNextDeltaTimeZero || !m_bHaveLastUpdate) {
        m_fDeltaTime = 0;
        m_bNextDeltaTimeZero = false;
    } else if (m_fFixedDeltaTime > 0) {
        m_fDeltaTime = m_fFixedDeltaTime;
    } else {
        // The clock delta is in seconds. For example, a 1.5-second stall exceeds 0.2 and becomes
        // 1/60, about 0.0167, at the default interval.
        m_fDeltaTime = std::chrono::duration<float>(now - m_lastUpdate).count();
        if (m_fDeltaTime < 0) m_fDeltaTime = 0;
        // A long stall (debugger, window drag) counts as one frame, not a jump.
        if (m_fDeltaTime > 0.2f) m_fDeltaTime = (float)m_dAnimationInterval;
    }
    // The time stamp is updated on every path, so the next clock delta measures from this tick
    // even after a zero or fixed delta.
    m_lastUpdate = now;
    m_bHaveLastUpdate = true;
}

void CCDirector::drawScene(void)
{
    // The delta is measured on every tick, drawn or not, and the scheduler runs even without a
    // ready view. While paused, logic stops but drawing continues.
    calculateDeltaTime();
    // Logic runs on every tick.
    if (!m_bPaused) m_pScheduler->update(m_fDeltaTime);

    // Reduced drawing: the counter alternates 0, 1 so every second tick is drawn.
    if (m_bOptimizeRendering && (m_uFrameCounter % 3) != 0) {
        // A skipped tick also skips the scene switch and the frame count, so a pending scene waits
        // for the next drawn tick.
        m_uFrameCounter = 0;
        return;
    }
    ++m_uFrameCounter;

    bool gl = m_pobOpenGLView && m_pobOpenGLView->isOpenGLReady();
    if (gl) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The pending scene is switched in after the clear and before the visit, and also when no view
    // is ready.
    if (m_pNextScene) setNextScene();
    if (gl) {
        kmGLPushMatrix();
        if (m_pRunningScene) m_pRunningScene->visit();
        if (m_pNotificationNode) m_pNotificationNode->visit();
        kmGLPopMatrix();
    }
    // Counts every tick that gets this far, with or without a ready view.
    ++m_uTotalFrames;
    if (gl) m_pobOpenGLView->swapBuffers();
    // Zero-delta ticks keep the previous value, so the reported seconds per frame does not drop to
    // zero after the first measured tick.
    if (m_fDeltaTime > 0) m_fSecondsPerFrame = m_fDeltaTime;
}

void CCDirector::mainLoop(void)
{
    // The pause-game flag stops the whole tick (used while the application is in the background).
    if (m_bPauseGame) return;
    // A purge tick does no drawing, and purgeDirector drains the pool itself.
    if (m_bPurgeDirecotorInNextLoop) {
        m_bPurgeDirecotorInNextLoop = false;
        purgeDirector();
    } else if (!m_bInvalid) {
        // While the animation is stopped nothing runs at all, including the pool drain.
        drawScene();
        CCPoolManager::sharedPoolManager()->pop();
    }
}

void CCDirector::purgeCachedData(void)
{
    // Textures belong to the drawing layer; font descriptions are parsed here.
    FNTConfigRemoveCache();
}

NS_CC_END
