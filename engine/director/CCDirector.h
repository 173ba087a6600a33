#ifndef __CCDIRECTOR_H__
#define __CCDIRECTOR_H__

#include "CCObject.h"
#include "CCArray.h"
#include "CCGeometry.h"
#include "ccTypes.h"
#include "CCProtocols.h"
#include "CCEGLViewProtocol.h"
#include <chrono>

NS_CC_BEGIN

typedef enum
{
    kCCDirectorProjection2D,
    kCCDirectorProjection3D,
    kCCDirectorProjectionCustom,
    kCCDirectorProjectionDefault = kCCDirectorProjection3D,
} ccDirectorProjection;

class CCScene;
class CCNode;
class CCScheduler;
class CCActionManager;
class CCTouchDispatcher;
class CCEGLView;

// Runs the scenes and the per-frame tick. Works with no view at all (window size
// 640x960 until a view is set); GL is touched only when a view reports isOpenGLReady().
class CCDirector : public CCObject
{
public:
    CCDirector(void);
    virtual ~CCDirector(void);
    virtual bool init(void);

    static CCDirector* sharedDirector(void);

    CCScene* getRunningScene(void) { return m_pRunningScene; }
    double getAnimationInterval(void) { return m_dAnimationInterval; }
    virtual void setAnimationInterval(double dValue);
    bool isDisplayStats(void) { return m_bDisplayStats; }
    void setDisplayStats(bool bDisplayStats) { m_bDisplayStats = bDisplayStats; }
    float getSecondsPerFrame() { return m_fSecondsPerFrame; }
    // Frame time of the last tick (before the scheduler's time scale).
    float getDeltaTime() const { return m_fDeltaTime; }

    CCEGLViewProtocol* getOpenGLView(void) { return m_pobOpenGLView; }
    void setOpenGLView(CCEGLViewProtocol* pobOpenGLView);
    // Takes the window size from the view's design resolution (the view calls it).
    void updateWinSizeFromView();

    bool isNextDeltaTimeZero(void) { return m_bNextDeltaTimeZero; }
    void setNextDeltaTimeZero(bool bNextDeltaTimeZero) { m_bNextDeltaTimeZero = bNextDeltaTimeZero; }
    bool isPaused(void) { return m_bPaused; }
    // Frames drawn so far.
    unsigned int getTotalFrames(void) { return m_uTotalFrames; }

    ccDirectorProjection getProjection(void) { return m_eProjection; }
    void setProjection(ccDirectorProjection kProjection);
    void setViewport();
    bool isSendCleanupToScene(void) { return m_bSendCleanupToScene; }

    CCNode* getNotificationNode() { return m_pNotificationNode; }
    void setNotificationNode(CCNode* node);
    CCDirectorDelegate* getDelegate() const { return m_pProjectionDelegate; }
    void setDelegate(CCDirectorDelegate* pDelegate) { m_pProjectionDelegate = pDelegate; }

    // Window size in points: the design size once a view has one, else 640x960.
    CCSize getWinSize(void);
    CCSize getWinSizeInPixels(void);
    CCSize getVisibleSize();
    CCPoint getVisibleOrigin();
    // View (origin top-left) to GL (origin bottom-left) coordinates and back.
    CCPoint convertToGL(const CCPoint& obPoint);
    CCPoint convertToUI(const CCPoint& obPoint);
    float getZEye(void);

    void runWithScene(CCScene* pScene);
    void pushScene(CCScene* pScene);
    void popScene(void);
    void popToRootScene(void);
    void popToSceneStackLevel(int level);
    void replaceScene(CCScene* pScene);

    // Ends the director on the next tick: scenes exit and are released, the view is closed.
    void end(void);
    // True once end() has been carried out (the application loop stops).
    bool isEnded() const { return m_bEnded; }
    // The engine's own pause: actions and schedules stop, drawing goes on at 4 fps.
    void pause(void);
    void resume(void);
    virtual void stopAnimation(void);
    virtual void startAnimation(void);
    bool isAnimating() const { return !m_bInvalid; }

    void drawScene(void);
    // One display tick: draw the scene (which runs the scheduler) and drain the autorelease pool.
    virtual void mainLoop(void);

    void purgeCachedData(void);
    void setDefaultValues(void);
    void setGLDefaultValues(void);
    void setAlphaBlending(bool bOn);
    void setDepthTest(bool bOn);

    float getContentScaleFactor(void) { return m_fContentScaleFactor; }
    void setContentScaleFactor(float scaleFactor);

    CCScheduler* getScheduler() { return m_pScheduler; }
    void setScheduler(CCScheduler* pScheduler);
    CCActionManager* getActionManager() { return m_pActionManager; }
    void setActionManager(CCActionManager* pActionManager);
    CCTouchDispatcher* getTouchDispatcher() { return m_pTouchDispatcher; }
    void setTouchDispatcher(CCTouchDispatcher* pTouchDispatcher);

    // While set, the display tick returns at once: no logic, no drawing, no pool drain.
    void setPauseGame(bool pause) { m_bPauseGame = pause; }
    bool isPauseGame() const { return m_bPauseGame; }
    // Reduced drawing: logic runs every tick, drawing every second tick.
    void setOtimizeRendering(bool optimize) { m_bOptimizeRendering = optimize; }
    bool isOtimizeRendering() const { return m_bOptimizeRendering; }

    // Fixed frame time for every tick (tests and benchmarks); 0 or less uses the clock.
    void setFixedDeltaTime(float dt) { m_fFixedDeltaTime = dt; }

protected:
    void purgeDirector();
    void setNextScene(void);
    void calculateDeltaTime();
    void resetToDefaults();

    CCScheduler* m_pScheduler;
    CCActionManager* m_pActionManager;
    CCTouchDispatcher* m_pTouchDispatcher;
    CCEGLViewProtocol* m_pobOpenGLView;

    double m_dAnimationInterval;
    double m_dOldAnimationInterval;
    bool m_bLandscape;
    bool m_bDisplayStats;
    float m_fAccumDt;
    float m_fFrameRate;
    float m_fDeltaTime;
    float m_fFixedDeltaTime;
    bool m_bPaused;
    bool m_bInvalid;
    bool m_bPurgeDirecotorInNextLoop;
    bool m_bEnded;
    unsigned int m_uTotalFrames;
    unsigned int m_uFrames;
    float m_fSecondsPerFrame;

    CCScene* m_pRunningScene;
    CCScene* m_pNextScene;
    bool m_bSendCleanupToScene;
    CCArray* m_pobScenesStack;

    std::chrono::steady_clock::time_point m_lastUpdate;
    bool m_bHaveLastUpdate;
    bool m_bNextDeltaTimeZero;

    ccDirectorProjection m_eProjection;
    CCSize m_obWinSizeInPoints;
    float m_fContentScaleFactor;
    CCNode* m_pNotificationNode;
    CCDirectorDelegate* m_pProjectionDelegate;

    bool m_bPauseGame;
    bool m_bOptimizeRendering;
    unsigned int m_uFrameCounter;
};

NS_CC_END

#endif
