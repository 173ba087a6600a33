// The layer between the launch and the login screen: asks the update server for the
// resource version, downloads what changed into the download cache (which the engine
// searches before the bundle), fetches the zone list and the main configuration, waits for
// the application version check, decodes the common layout's textures on its download
// thread and creates them one per frame, and shows all of it as a progress text and the
// seven-step loading effect on the login layout. The main-thread half (`update`) and the
// download thread ("DownloadThread", `onDownloadFileThread`) hand work over by the state.
#ifndef KAV_GAMEPRELOADER_H
#define KAV_GAMEPRELOADER_H

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "AnimateNode.h"
#include "CCImage.h"
#include "CCLayer.h"
#include "FileVersion.h"
#include "HttpGet.h"
#include "Mutex.h"
#include "Singleton.h"
#include "Thread.h"

class UI_login;

class GamePreloaderDelegateProtocol {
public:
    virtual ~GamePreloaderDelegateProtocol() {}
    // ok: the version check reached the server and every downloaded file was right.
    virtual void onGamePreloadComplete(bool ok) = 0;
};

// One texture of the common layout: decoded on the download thread, created on the main one.
class TexturePreloadData {
public:
    virtual ~TexturePreloadData();

    int kind = 1;
    std::string folder = "uis";
    std::string layoutFile;
    std::string texturePath;
    unsigned char* pvrData = nullptr; // owned
    int pvrLength = 0;
    cocos2d::CCImage* image = nullptr; // one reference owned
};

class GamePreloader : public cocos2d::CCLayer,
                      public Dod::ThreadGroup,
                      public Dod::Singleton<GamePreloader>,
                      public AnimateCompletedDelegate {
public:
    enum State {
        kCheckVersion = 0,
        kListStored,
        kCompareList,
        kListCompared,
        kLoadAssets,
        kAssetsStored,
        kLoadZoneList,
        kZoneListStored,
        kLoadConfig,
        kConfigStored,
        kDecodeTextures,
        kTexturesDecoded,
        kCreateTextures,
        kBuildLayouts,
        kFinishing,
    };
    // The step of a failed request waits this long, doubling from the first value, and tries
    // again for as long as it takes: an outage must not cost the download made so far.
    static constexpr int kFirstRetryMs = 250;
    static constexpr int kMaxRetryMs = 4000;

    // Why a preload failed.
    enum Failure {
        kNoFailure = 0,
        kVersionCheckFailed, // "version.html" gave no usable answer
        kContentFailed,      // a list or file came whole but is not what it must be
    };

    // Autoreleased; the first scene owns it as a child.
    static GamePreloader* create();
    GamePreloader();
    ~GamePreloader() override;

    bool init() override;
    // Removal with cleanup stops the download thread (joined) and the completion delay.
    void cleanup() override;
    void setDelegate(GamePreloaderDelegateProtocol* delegate) { m_delegate = delegate; }
    // beginLoad, then the download thread.
    void startLoad();
    // The main-thread part of startLoad; tests then drive onDownloadFileThread by hand.
    void beginLoad();

    // Main-thread step, every frame until the end of the last state.
    void update(float dt) override;
    // Download-thread step.
    void onDownloadFileThread();

    void completedAnimationSequenceNamed(AnimateNode* node, const char* name, bool isList, bool isLoop) override;

    // A name from the version list may become a path under the cache folder: relative, "/"
    // between non-empty folders, no "." or ".." part, no backslash, no control character.
    static bool isSafeResourceName(const std::string& name);
    // The answer of "version.html" names a version: one word of printable ASCII, blanks and
    // line ends around it allowed.
    static bool isUsableVersion(const std::string& text);

    int getState() const { return m_state.load(); }
    int getPhase() const { return m_phase; }
    const std::string& getCachePath() const { return m_cachePath; }
    const std::string& getResUpdateUrl() const { return m_resUpdateUrl; }
    std::string getProgressText() const;
    UI_login* getLoginLayout() const { return m_loginLayout; }
    AnimateNode* getLoadingAnimation() const { return m_loadingAnimation; }
    const std::vector<int>& getPlayedTimelines() const { return m_playedTimelines; }
    int getTimelineTarget() const { return m_timelineTarget; }
    bool isUpdateFailed() const { return m_updateFailed.load(); }
    bool isVersionCheckFailed() const { return m_versionCheckFailed.load(); }
    int getRetryCount() const { return m_retries.load(); }
    // A damaged file counts before a failed version check; the step that failed is in the log.
    Failure getFailure() const;
    // Records still to download (a copy, taken under the list's lock).
    std::vector<Dod::FileVersion> getPendingFiles();

private:
    void stopWork();
    void onVersionChecked(cocos2d::CCObject* sender);
    void initDownUrl();
    std::string getBaseVersion();
    void createLoadingScreen();

    // Download thread.
    // pastLimit: a 200 answer ran past maxBytes.
    bool request(const std::string& url, std::string& body, size_t maxBytes, bool* pastLimit = nullptr);
    void checkVersion(bool& requestFailed, bool& differsFromCache, bool& loadList);
    bool download(const std::string& url, const std::string& localPath, const Dod::FileVersion* record);
    void removeAllDownloadFiles();
    bool checkFileNeedUpdate(const std::string& name, const Dod::FileVersion& record);
    // True unless the cache holds a copy of name that is not the listed file (then removed).
    bool cachedCopyIsListed(const std::string& name, const Dod::FileVersion& record);
    void checkNeedUpdateFiles();
    void createAllResFileDir();
    void loadAssets();
    void preloadUI();
    // Ends the update as failed at step (once: the first failure is the one kept).
    void failUpdate(Failure why, const std::string& step);
    // The stored version list is damaged or names a path outside the cache: it goes, and the
    // update fails.
    void failVersionList();
    // A try of the request of step failed: its step waits, longer each time, then runs again.
    void noteRequestFailed(const std::string& step);
    // The request that the current state makes.
    std::string currentStep() const;
    void noteRequestDone();

    // Main thread.
    void initPreloadUIData();
    void preCreateUITexture();
    void preCreateUI();
    void updateProgress(double current, double total, const std::string& text);
    void addLoadEffect();
    void runTimeLine1Delay(float dt);
    void playLoadingSound(int row);
    void failNow();
    void startCompletionDelay();
    void onCompletionDelay(unsigned long long timerId);
    void finishIfReady();

    std::vector<Dod::FileVersion> m_pendingFiles;
    Dod::Mutex m_pendingMutex;
    std::string m_cachePath;
    GamePreloaderDelegateProtocol* m_delegate = nullptr;
    std::vector<TexturePreloadData*> m_preloadTextures;
    std::vector<TexturePreloadData*> m_readyTextures;
    std::atomic<int> m_state{0};
    std::string m_resUpdateUrl;
    std::string m_zoneListUrl;
    std::string m_configUrl;
    std::string m_versionListName;
    std::atomic<int> m_checkTotal{0};
    std::atomic<int> m_checkDone{0};
    std::atomic<double> m_downloadTotal{0};
    std::atomic<double> m_downloadDone{0};
    int m_preloadTotal = 300;
    int m_preloadDone = 0;
    int m_timelineTarget = 1;
    int m_lastTimelineTarget = 0;
    int m_phase = 0;
    AnimateNode* m_loadingAnimation = nullptr;
    bool m_animationTried = false;
    bool m_timeline1Scheduled = false;
    std::vector<int> m_playedTimelines;
    bool m_timelineRunning = false;
    std::atomic<bool> m_versionCheckFailed{false};
    // A refused name, a broken list or a file that is not what the list says. The kind and
    // the step are written before it.
    std::atomic<bool> m_updateFailed{false};
    std::atomic<int> m_failure{kNoFailure};
    std::string m_failedStep;
    // The version is the cache's own: the list's comparison only checks the cached files
    // (download thread).
    bool m_verifyingCache = false;
    Dod::HttpGet m_http;
    std::string m_downloadBody;
    std::string m_serverVersion;
    std::string m_cacheVersion;
    std::string m_baseVersion;
    bool m_configAnnounced = false;
    bool m_systemVersionConfirmed = false;
    size_t m_createIndex = 0;
    UI_login* m_loginLayout = nullptr;
    std::string m_progressText;

    // Failed requests in a row, and when the failed step may run again.
    std::atomic<int> m_retries{0};
    std::chrono::steady_clock::time_point m_retryAt{};
    // Set before the thread is stopped: a running transfer gives up at once.
    std::atomic<bool> m_stopping{false};
    unsigned long long m_delayTimer = 0;
    bool m_delayDone = false;
    bool m_reported = false;
};

#endif
