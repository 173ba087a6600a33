/*
 * Runs the startup resource update behind the login screen. A worker thread steps a state machine:
 * fetch the server version, download and compare the file list, fetch the zone list and the main
 * configuration, then every listed file that differs, and finally decode UI textures. Meanwhile
 * update() on the main thread advances the hand-off states, draws the progress bar and timeline
 * animation, and uploads textures and builds layouts. The two sides share m_state, atomic counters
 * and m_pendingFiles under m_pendingMutex. Either path ends in finishIfReady, which stores the
 * server version only on success and tells the delegate.
 */
#include "GamePreloader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <thread>

#include "AnimateActionManager.h"
#include "BGMManager.h"
#include "CCDirector.h"
#include "CCFileUtils.h"
#include "CCLog.h"
#include "CCNotificationCenter.h"
#include "CCScheduler.h"
#include "CCTextureCache.h"
#include "CCUserDefault.h"
#include "EffectNodes.h"
#include "GlobalFunc.h"
#include "GlobleSession.h"
#include "INS_Timer.h"
#include "INS_UIAssetsCache.h"
#include "SimpleAudioEngine.h"
#include "SystemUtil.h"
#include "ToolsFun.h"
#include "UI_login.h"
#include "config.h"
#include "gameconfig.h"

USING_NS_CC;

namespace {

// User-default key holding the server version after a successful start; emptied when a cached file
// fails its check.
const char* const kCacheVersionKey = "cacheVersionKey";
const char* const kThreadName = "DownloadThread";
const char* const kLoadingEffect = "ccb/loading2_1.ccbi";
// The version is a short text; the other answers are bounded by what a packed file may hold.
const size_t kMaxVersionBytes = 4096;
// Limit for answers with no list record (version list, zone list, configuration): the largest
// unpacked file plus 1 MiB.
const size_t kMaxBodyBytes = Dod::FilePack::MAX_UNPACKED_SIZE + (1u << 20);
const int kCompletionFrames = 270;

// Reads through CCFileUtils, so the search paths decide whether the cache or the bundle copy is
// read; the returned buffer is copied and then freed with delete[].
bool readWholeResource(const std::string& path, std::string& out)
{
    unsigned long size = 0;
    unsigned char* data = CCFileUtils::sharedFileUtils()->getFileData(path.c_str(), "rb", &size);
    if (!data) return false;
    out.assign(reinterpret_cast<const char*>(data), size);
    delete[] data;
    return true;
}

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return (char)tolower(c); });
    return text;
}

// Text after the last dot, or the whole path when there is none: "a/b.png.kav" gives "kav".
std::string extensionOf(const std::string& path)
{
    const size_t dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(dot + 1);
}

// Size of the file at path, -1 when there is none.
long long fileBytes(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? (long long)st.st_size : -1;
}

std::string urlOf(const std::string& key, const std::string& fallback)
{
    // Looks the key up in the loaded configuration's url map; an absent key keeps the fallback,
    // which initDownUrl passes as the current value.
    auto& urls = config::dod().url;
    auto it = urls.find(Dod::VarType(key));
    return it == urls.end() ? fallback : it->second.link.getString();
}

} // namespace

// Owns the raw PVR bytes and one reference on the decoded image.
TexturePreloadData::~TexturePreloadData()
{
    delete[] pvrData;
    if (image) image->release();
}

GamePreloader* GamePreloader::create()
{
    // The usual two-step creation: a failed init deletes the object, a good one is handed to the
    // autorelease pool.
    GamePreloader* preloader = new GamePreloader();
    if (!preloader->init()) {
        delete preloader;
        return nullptr;
    }
    preloader->autorelease();
    return preloader;
}

GamePreloader::GamePreloader() : Dod::ThreadGroup(false)
{
    m_cachePath = getResResPath();
    // Made at once so the cache directory exists before any state writes into it; an existing
    // directory is left as it is.
    mkdir(m_cachePath.c_str(), 0777);
    // Scheduled from construction, so the main-thread half of the state machine runs from the
    // first frame.
    CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(this, 0, false);
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        this, callfuncO_selector(GamePreloader::onVersionChecked), "onCheckSystemVersionComplete", nullptr);
}

GamePreloader::~GamePreloader()
{
    stopWork();
    // The animation's delegate is cleared so a sequence ending later does not call back into this
    // layer.
    if (m_loadingAnimation) m_loadingAnimation->setAniDelegate(nullptr);
    CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    CCDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(this);
    for (TexturePreloadData* d : m_preloadTextures) delete d;
    for (TexturePreloadData* d : m_readyTextures) delete d;
}

void GamePreloader::stopWork()
{
    // A transfer in flight gives up at once; no step runs after this.
    m_stopping.store(true);
    stopAll();
    // The completion timer goes too, so onCompletionDelay cannot fire after this.
    if (m_delayTimer) zuz1000::INS_Timer::removeTimerByID(m_delayTimer);
    m_delayTimer = 0;
}

void GamePreloader::cleanup()
{
    // Taken off the scene: the thread and the delay end here, and the scheduler lets go.
    stopWork();
    CCLayer::cleanup();
}

bool GamePreloader::init()
{
    if (!CCLayer::init()) return false;
    setGameResSearchPath();
    initDownUrl();
    m_versionListName = "flist.dat";
    createLoadingScreen();
    return true;
}

void GamePreloader::createLoadingScreen()
{
    m_loginLayout = UI_login::create();
    if (!m_loginLayout) return;
    addChild(m_loginLayout);
    // Only the loading bar stays: the login, name and zone parts are hidden and the texts blanked
    // until updateProgress writes them.
    CCNode* hidden[] = {m_loginLayout->getMc_login(), m_loginLayout->getMc_txtback(), m_loginLayout->getMc_name(),
                        m_loginLayout->getMc_zone()};
    for (CCNode* n : hidden)
        if (n) n->setVisible(false);
    if (m_loginLayout->getMc_loginbar() && m_loginLayout->getMc_loginbar()->getTxt_logininfo())
        m_loginLayout->getMc_loginbar()->getTxt_logininfo()->setString(std::string());
    if (m_loginLayout->getTxt_copyright()) m_loginLayout->getTxt_copyright()->setString(std::string());
}

void GamePreloader::initDownUrl()
{
    // Made again so that it reads the configuration as the search paths find it now.
    gameconfig::destroyInstance();
    const std::string channel = gameconfig::instance()->getChannelId();
    // Each URL keeps its previous value when the channel has no entry; the configuration URL is
    // always derived from the resource URL.
    m_resUpdateUrl = urlOf(channel + "_resUpdateUrl", m_resUpdateUrl);
    m_configUrl = m_resUpdateUrl + "/config/dod.xml";
    m_zoneListUrl = urlOf(channel + "_zonelistUrl", m_zoneListUrl);
}

std::string GamePreloader::getBaseVersion()
{
    std::string text;
    readWholeResource("kavir_sysm/resVersion.kavir", text);
    return text;
}

void GamePreloader::startLoad()
{
    // beginLoad runs on the calling thread before the worker starts, so the worker sees the reset
    // counters and the stored cache version.
    beginLoad();
    start(kThreadName, &GamePreloader::onDownloadFileThread);
}

void GamePreloader::beginLoad()
{
    m_playedTimelines.clear();
    m_timelineRunning = false;
    m_downloadDone = 0;
    updateProgress(0, 100, "");
    m_cacheVersion = CCUserDefault::sharedUserDefault()->getStringForKey(kCacheVersionKey, "");
    m_baseVersion = getBaseVersion();
}

void GamePreloader::onVersionChecked(CCObject*)
{
    m_systemVersionConfirmed = true;
}

// Accepts only relative names whose every slash-separated part is non-empty and not "." or "..",
// with no backslash or control byte. The loop runs up to start == size, so a trailing slash yields
// an empty last part: "a/b" passes; "a//b", "a/" and "../x" fail.
bool GamePreloader::isSafeResourceName(const std::string& name)
{
    if (name.empty() || name[0] == '/') return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        const std::string part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    for (unsigned char c : name)
        if (c == '\\' || c < 0x20 || c == 0x7f) return false;
    return true;
}

// Returns a copy taken under the lock, so callers can walk it while the worker erases entries.
std::vector<Dod::FileVersion> GamePreloader::getPendingFiles()
{
    Dod::Mutex_scope_lock lock(m_pendingMutex);
    return m_pendingFiles;
}

std::string GamePreloader::getProgressText() const
{
    return m_progressText;
}

// ---------------------------------------------------------------------------------------
// Download thread

bool GamePreloader::request(const std::string& url, std::string& body, size_t maxBytes, bool* pastLimit)
{
    const Dod::HttpGet::Result r = m_http.get(url, body, maxBytes, 30, &m_stopping);
    // True only when the server answered 200 but the body ran past maxBytes, which tells an
    // oversized file apart from a broken connection.
    if (pastLimit) *pastLimit = r.tooLong && r.code == 200;
    if (!r.error.empty()) {
        CCLog("[GamePreloader::request]%s failed: %s%s", url.c_str(), r.error.c_str(),
              r.tooLong ? " (answer too long)" : "");
        return false;
    }
    if (!r.ok) {
        CCLog("[GamePreloader::request]%s answered %ld", url.c_str(), r.code);
        return false;
    }
    return true;
}

void GamePreloader::noteRequestFailed(const std::string& step)
{
    // Backoff doubles the wait per consecutive failure from kFirstRetryMs, the shift capped at 16
    // and the wait at kMaxRetryMs: the third failure in a row waits four times the first wait.
    const int n = ++m_retries;
    const int shift = std::min(n - 1, 16);
    const int wait = std::min(kMaxRetryMs, kFirstRetryMs << shift);
    // The worker returns early on each tick until this time, so the failed step is retried where
    // it stopped.
    m_retryAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait);
    CCLog("[GamePreloader]%s failed %d time(s) in a row; next try in %d ms", step.c_str(), n, wait);
}

void GamePreloader::noteRequestDone()
{
    m_retries = 0;
}

void GamePreloader::failUpdate(Failure why, const std::string& step)
{
    // Only the first failure's reason and step are kept; later calls just empty the pending list
    // again.
    if (!m_updateFailed.load()) {
        m_failure = why;
        m_failedStep = step;
        CCLog("[GamePreloader]update failed at %s", step.c_str());
        m_updateFailed = true;
    }
    Dod::Mutex_scope_lock lock(m_pendingMutex);
    // Emptying the list means no further file is fetched or counted.
    m_pendingFiles.clear();
}

void GamePreloader::failVersionList()
{
    // Like any failed file, the list does not stay in the cache.
    unlink((m_cachePath + "/" + m_versionListName).c_str());
    failUpdate(kContentFailed, "the version list");
}

GamePreloader::Failure GamePreloader::getFailure() const
{
    // A content failure outranks a failed version check; otherwise a failed version check is
    // reported before any other update failure.
    if (m_updateFailed.load() && m_failure.load() == kContentFailed) return kContentFailed;
    if (m_versionCheckFailed.load()) return kVersionCheckFailed;
    return m_updateFailed.load() ? static_cast<Failure>(m_failure.load()) : kNoFailure;
}

std::string GamePreloader::currentStep() const
{
    switch (m_state.load()) {
    case kCheckVersion: return "the version list";
    case kLoadAssets: return "a resource file";
    case kLoadZoneList: return "the zone list";
    case kLoadConfig: return "the main configuration";
    default: return "a download";
    }
}

// Example: " 1.2.3\n" passes, "1.2 3" fails on the inner blank, and an all-blank answer fails.
bool GamePreloader::isUsableVersion(const std::string& text)
{
    // One word of printable ASCII, blanks around it allowed (a line end after it).
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return false;
    const size_t last = text.find_last_not_of(" \t\r\n");
    for (size_t i = first; i <= last; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c <= 0x20 || c >= 0x7f) return false;
    }
    return true;
}

void GamePreloader::checkVersion(bool& requestFailed, bool& differsFromCache, bool& loadList)
{
    // All outputs are reset first so an early return reports nothing stale.
    requestFailed = differsFromCache = loadList = false;
    m_serverVersion.clear();
    if (!request(m_resUpdateUrl + "/version.html", m_serverVersion, kMaxVersionBytes)) {
        m_serverVersion.clear();
        requestFailed = true;
        return;
    }
    if (!isUsableVersion(m_serverVersion)) {
        // An empty page or an error page is no version: taking it would skip the update (or
        // wipe the cache) and record it as the cache's version.
        CCLog("[GamePreloader::checkVersion]the answer of %zu bytes is no version; version check failed",
              m_serverVersion.size());
        m_serverVersion.clear();
        requestFailed = true;
        return;
    }
    CCLog("check version. version=%s, cacheVersion=%s, baseVersion=%s.", m_serverVersion.c_str(),
          m_cacheVersion.c_str(), m_baseVersion.c_str());
    // Any difference from the cached version, newer or older, brings a fresh list.
    differsFromCache = m_serverVersion != m_cacheVersion;
    loadList = differsFromCache;
}

bool GamePreloader::download(const std::string& url, const std::string& localPath, const Dod::FileVersion* record)
{
    m_downloadBody.clear();
    std::string address = url;
    Dod::SystemUtil::replace_all(address, " ", "%20");
    // A listed file may run 1/64 plus 4096 bytes past its record before the transfer stops: a
    // 64000-byte file allows 69096.
    const size_t limit = record ? record->fileSize + (record->fileSize >> 6) + 4096 : kMaxBodyBytes;
    const std::string step = record ? "the resource file " + record->getFileName() : currentStep();
    // A ".kav" name is fetched packed and stored without the extension, so "ui/a.png.kav" becomes
    // "ui/a.png"; the size test rules out a bare ".kav".
    const bool packed = extensionOf(localPath) == "kav" && localPath.size() > 4;
    const std::string path = packed ? localPath.substr(0, localPath.size() - 4) : localPath;
    bool pastLimit = false;
    if (!request(address, m_downloadBody, limit, &pastLimit)) {
        m_downloadBody.clear();
        if (record && pastLimit) {
            // More than the listed file can be: another request of the name would bring it again.
            CCLog("[GamePreloader::download]%s runs past the listed size %u; update failed", address.c_str(),
                  record->fileSize);
            unlink(path.c_str());
            failUpdate(kContentFailed, step);
        } else {
            // No connection or an error status is retried after the backoff rather than failing
            // the update.
            noteRequestFailed(step);
        }
        return false;
    }
    // The answer came whole: whatever is wrong with it now is its content, which another
    // request of the same name would bring again.
    noteRequestDone();
    std::vector<unsigned char> unpacked;
    const unsigned char* content = reinterpret_cast<const unsigned char*>(m_downloadBody.data());
    size_t length = m_downloadBody.size();
    if (packed) {
        if (!Dod::FilePack::unpack(content, length, unpacked)) {
            CCLog("[GamePreloader::download]%s came whole but does not unpack; update failed", address.c_str());
            unlink(path.c_str());
            m_downloadBody.clear();
            failUpdate(kContentFailed, step);
            return false;
        }
        content = unpacked.data();
        length = unpacked.size();
    }
    if (record) {
        // Only what the list describes goes into the cache.
        const uint32_t crc = Dod::SystemUtil::GeneratorCRC32(content, length);
        if (length != record->fileSize || crc != record->crc) {
            CCLog("[GamePreloader::download]%s is not the listed file (size %zu/%u, crc %u/%u); update failed",
                  address.c_str(), length, record->fileSize, crc, record->crc);
            unlink(path.c_str());
            m_downloadBody.clear();
            failUpdate(kContentFailed, step);
            return false;
        }
    }
    // Written beside its place and moved there, so no half file ever carries the name.
    const std::string part = path + ".part";
    FILE* f = fopen(part.c_str(), "wb");
    bool written = f != nullptr;
    if (f) {
        // A zero-length file skips fwrite; fclose must also succeed, so a failed flush counts as a
        // failed write.
        written = length == 0 || fwrite(content, 1, length, f) == length;
        written = fclose(f) == 0 && written;
    }
    // A failed write or rename is treated like a failed request and retried, not as bad content.
    if (!written || rename(part.c_str(), path.c_str()) != 0) {
        CCLog("[GamePreloader::download]cannot write %s", path.c_str());
        unlink(part.c_str());
        m_downloadBody.clear();
        noteRequestFailed(step);
        return false;
    }
    m_downloadBody.clear();
    CCLog("load one assets ok.%s", address.c_str());

    // The finished download moves on the state it was made for. In kLoadAssets the state stays and
    // the front record is removed, so loadAssets fetches the next one.
    switch (m_state.load()) {
    case kCheckVersion: m_state = kListStored; break;
    case kLoadAssets: {
        Dod::Mutex_scope_lock lock(m_pendingMutex);
        // Progress adds the stored (unpacked) length, while m_downloadTotal summed the records'
        // progressSize.
        m_downloadDone = m_downloadDone.load() + (double)length;
        if (!m_pendingFiles.empty()) m_pendingFiles.erase(m_pendingFiles.begin());
        break;
    }
    case kLoadZoneList: m_state = kZoneListStored; break;
    case kLoadConfig: m_state = kConfigStored; break;
    default: break;
    }
    return true;
}

void GamePreloader::removeAllDownloadFiles()
{
    // Removes every file named by the cached list before the directory tree goes; names failing
    // isSafeResourceName are skipped, so nothing outside the cache is unlinked.
    Dod::FileVersionInfoList list(m_cachePath + "/" + m_versionListName);
    list.Load();
    for (const Dod::FileVersion& v : list.records()) {
        const std::string name = v.getFileName();
        if (!isSafeResourceName(name)) {
            CCLog("[GamePreloader::removeAllDownloadFiles]refused name %s", name.c_str());
            continue;
        }
        unlink((m_cachePath + "/" + name).c_str());
    }
}

bool GamePreloader::checkFileNeedUpdate(const std::string& name, const Dod::FileVersion& record)
{
    // Names starting with "htmlres" are never fetched.
    if (name.compare(0, 7, "htmlres") == 0) return false;
    std::string content;
    // Reads through the search paths, so whichever copy they find is compared. Only a non-empty
    // copy of the listed size is checked by CRC; a missing, empty or differently sized copy is
    // fetched.
    if (readWholeResource(name, content) && !content.empty() && content.size() == record.fileSize)
        return Dod::SystemUtil::GeneratorCRC32(reinterpret_cast<const unsigned char*>(content.data()),
                                               content.size()) != record.crc;
    return true;
}

// True when the cache holds no copy, or holds a regular file of the listed size and CRC.
bool GamePreloader::cachedCopyIsListed(const std::string& name, const Dod::FileVersion& record)
{
    const std::string path = m_cachePath + "/" + name;
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return true; // not in the cache: the bundle's copy counts
    std::string content;
    FILE* f = fopen(path.c_str(), "rb");
    // A directory or a file of the wrong size is not read at all and counts as a mismatch.
    bool read = f != nullptr && S_ISREG(st.st_mode) && (uint64_t)st.st_size == record.fileSize;
    if (read) {
        content.resize(record.fileSize);
        read = record.fileSize == 0 || fread(&content[0], 1, content.size(), f) == content.size();
    }
    if (f) fclose(f);
    if (read && Dod::SystemUtil::GeneratorCRC32(reinterpret_cast<const unsigned char*>(content.data()),
                                                content.size()) == record.crc)
        return true;
    // A cached file that is not what the list says would be refused at every use: it goes,
    // and the comparison below fetches it again unless the bundle holds the listed one. The
    // cache's version goes with it until this start ends well: should the fetch fail or the
    // client stop, the next start renews the whole cache rather than take the bundle's copy.
    CCLog("[GamePreloader::checkNeedUpdateFiles]cached %s is not the listed file; it is fetched again", name.c_str());
    CCUserDefault::sharedUserDefault()->setStringForKey(kCacheVersionKey, "");
    CCUserDefault::sharedUserDefault()->flush();
    unlink(path.c_str());
    return false;
}

void GamePreloader::checkNeedUpdateFiles()
{
    {
        Dod::Mutex_scope_lock lock(m_pendingMutex);
        m_pendingFiles.clear();
    }
    const std::string listPath = m_cachePath + "/" + m_versionListName;
    // The list loader takes an empty file for a list of no records; a list the site sent holds
    // at least its record count, and without it nothing would be fetched and the version kept.
    const long long bytes = fileBytes(listPath);
    if (bytes < 4) {
        CCLog("[GamePreloader::checkNeedUpdateFiles]the version list of %lld bytes holds no record count; "
              "update failed",
              std::max(bytes, 0LL));
        failVersionList();
        return;
    }
    Dod::FileVersionInfoList list(listPath);
    if (!list.Load()) {
        CCLog("[GamePreloader::checkNeedUpdateFiles]the version list cannot be read; update failed");
        failVersionList();
        return;
    }
    // m_checkTotal and m_checkDone feed the comparison bar that update() draws.
    m_checkTotal = (int)list.size();
    for (const Dod::FileVersion& record : list.records()) {
        const std::string name = record.getFileName();
        if (!isSafeResourceName(name)) {
            CCLog("[GamePreloader::checkNeedUpdateFiles]refused name in the version list: %s; update failed",
                  name.c_str());
            failVersionList();
            m_checkDone = m_checkTotal.load();
            return;
        }
        // A start on the cache's own version only checks what the cache holds.
        if (m_verifyingCache && cachedCopyIsListed(name, record)) {
            ++m_checkDone;
            continue;
        }
        if (checkFileNeedUpdate(name, record)) {
            Dod::Mutex_scope_lock lock(m_pendingMutex);
            m_pendingFiles.push_back(record);
            // m_downloadTotal sums progressSize over the files to fetch and is the denominator of
            // the download bar.
            m_downloadTotal = m_downloadTotal.load() + (double)record.progressSize;
        }
        ++m_checkDone;
    }
}

// Creates each directory prefix of every pending name once, outermost first: "ui/a/b.png" makes
// "ui/" then "ui/a/". It runs after checkNeedUpdateFiles, whose names have passed
// isSafeResourceName.
void GamePreloader::createAllResFileDir()
{
    mkdir(m_cachePath.c_str(), 0777);
    std::vector<std::string> made;
    for (const Dod::FileVersion& record : getPendingFiles()) {
        const std::string name = record.getFileName();
        for (size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1)) {
            const std::string prefix = name.substr(0, slash + 1);
            if (std::find(made.begin(), made.end(), prefix) != made.end()) continue;
            made.push_back(prefix);
            mkdir((m_cachePath + "/" + prefix).c_str(), 0777);
        }
    }
}

void GamePreloader::loadAssets()
{
    // The front record is copied under the lock and fetched outside it; download removes it only
    // on success, so a failure retries the same file.
    Dod::FileVersion record;
    {
        Dod::Mutex_scope_lock lock(m_pendingMutex);
        if (m_pendingFiles.empty()) {
            m_state = kAssetsStored;
            return;
        }
        record = m_pendingFiles.front();
    }
    std::string name = record.getFileName();
    const std::string fileName = name;
    // Packed files are fetched as name.kav; the URL ends in "_" and the CRC, while download stores
    // the file under its plain name.
    if (Dod::FilePack::getCompressType(name) == Dod::FilePack::PACKED) name += ".kav";
    download(m_resUpdateUrl + "/" + name + "_" + std::to_string(record.crc), m_cachePath + "/" + name, &record);
}

// Runs on the worker: each texture is decoded to PVR bytes or an image by extension, and every
// entry moves to m_readyTextures whether or not it decoded. GPU textures are made later by
// preCreateUITexture on the main thread.
void GamePreloader::preloadUI()
{
    for (TexturePreloadData* d : m_preloadTextures) {
        const std::string path = lowerCase(d->texturePath);
        if (path.find(".pvr") != std::string::npos)
            CCTextureCache::readPVRData(d->texturePath.c_str(), d->pvrData, d->pvrLength);
        else if (path.find(".jpg") != std::string::npos || path.find(".jpeg") != std::string::npos ||
                 path.find(".png") != std::string::npos || path.find(".webp") != std::string::npos)
            d->image = CCTextureCache::createImage(d->texturePath.c_str());
        m_readyTextures.push_back(d);
    }
    m_preloadTextures.clear();
    stop(kThreadName);
    m_state = kTexturesDecoded;
}

void GamePreloader::onDownloadFileThread()
{
    // A failed update asks for nothing more; the main thread reports it on its next frame.
    if (m_stopping.load() || m_updateFailed.load() || std::chrono::steady_clock::now() < m_retryAt) return;
    switch (m_state.load()) {
    case kCheckVersion: {
        bool requestFailed = false, differs = false, loadList = false;
        checkVersion(requestFailed, differs, loadList);
        // A failed check does not halt the start: loadList stays false, the state moves on to the
        // zone list, and finishIfReady later reports the failure and keeps the old cache version.
        m_versionCheckFailed = requestFailed;
        m_verifyingCache = false;
        if (!requestFailed && !differs) {
            // The cache holds this version: its files are checked against its list, so that
            // a broken one is fetched again. A list that no longer reads, or is empty, fails the
            // whole cache.
            const std::string listPath = m_cachePath + "/" + m_versionListName;
            const long long bytes = fileBytes(listPath);
            // With no cached list at all, m_verifyingCache stays false and the start goes straight
            // to the zone list.
            if (bytes >= 0) {
                Dod::FileVersionInfoList list(listPath);
                // The byte count, the load and every name must pass; one unsafe name sends the
                // whole cache to be fetched again.
                bool usable = bytes >= 4 && list.Load();
                for (const Dod::FileVersion& record : list.records())
                    usable = usable && isSafeResourceName(record.getFileName());
                if (usable) {
                    m_verifyingCache = true;
                } else {
                    CCLog("[GamePreloader]the cached version list cannot be read; the cache is fetched again");
                    differs = loadList = true;
                }
            }
        }
        if (differs) {
            loadList = true;
            removeAllDownloadFiles();
            removeDirTree(m_cachePath);
            // Read again once the cache is gone, so the URLs come from the configuration the
            // search paths find now.
            initDownUrl();
        }
        if (loadList) {
            mkdir(m_cachePath.c_str(), 0777);
            // On success download sets kListStored; on failure the state stays and the next try
            // waits for m_retryAt.
            download(m_resUpdateUrl + "/" + m_versionListName, m_cachePath + "/" + m_versionListName, nullptr);
        } else {
            // The next step counts its own tries (a failed list is not the zone list's).
            m_retries = 0;
            // Verifying the cache goes through the list comparison; without a list there is
            // nothing to compare.
            m_state = m_verifyingCache ? kListStored : kLoadZoneList;
        }
        break;
    }
    case kCompareList:
        checkNeedUpdateFiles();
        // Directories are made right after the comparison, before any listed file is fetched.
        createAllResFileDir();
        m_state = kListCompared;
        break;
    case kLoadAssets:
        loadAssets();
        break;
    case kLoadZoneList:
        mkdir(m_cachePath.c_str(), 0777);
        mkdir((m_cachePath + "/config").c_str(), 0777);
        download(m_zoneListUrl, m_cachePath + "/config/zonelist.xml", nullptr);
        break;
    case kLoadConfig:
        mkdir(m_cachePath.c_str(), 0777);
        mkdir((m_cachePath + "/config").c_str(), 0777);
        download(m_configUrl, m_cachePath + "/config/dod.xml", nullptr);
        break;
    case kDecodeTextures:
        preloadUI();
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------
// Main thread

void GamePreloader::initPreloadUIData()
{
    // Collects each texture path of the common UI layout for the screen type once. It runs on the
    // main thread before m_state becomes kDecodeTextures, so the list is filled when the worker
    // reads it.
    const std::string layout =
        GlobleSession::instance()->screenType == 1 ? "UI_commonUI_960.xml" : "UI_commonUI_1136.xml";
    for (TexturePreloadData* d : m_preloadTextures) delete d;
    m_preloadTextures.clear();
    for (const std::string& path : INS_UIAssetsCache::sharedDirector()->getTexturePathList("uis", layout)) {
        auto same = [&](const TexturePreloadData* d) { return d->texturePath == path; };
        if (std::any_of(m_preloadTextures.begin(), m_preloadTextures.end(), same)) continue;
        TexturePreloadData* d = new TexturePreloadData();
        d->layoutFile = layout;
        d->texturePath = path;
        m_preloadTextures.push_back(d);
    }
}

// Uploads one decoded texture per frame and frees its decoded copy; once the index passes the
// list, layouts are built.
void GamePreloader::preCreateUITexture()
{
    if (m_createIndex >= m_readyTextures.size()) {
        m_state = kBuildLayouts;
        return;
    }
    TexturePreloadData* d = m_readyTextures[m_createIndex++];
    const std::string path = lowerCase(d->texturePath);
    if (path.find(".pvr") != std::string::npos) {
        if (d->pvrData) CCTextureCache::sharedTextureCache()->addPVRImageWithData(d->texturePath.c_str(), d->pvrData, d->pvrLength);
        delete[] d->pvrData;
        d->pvrData = nullptr;
    } else if (d->image) {
        CCTextureCache::sharedTextureCache()->addImageWithData(d->texturePath.c_str(), d->image);
        d->image->release();
        d->image = nullptr;
    }
}

void GamePreloader::preCreateUI()
{
    // Builds each entry's UI assets from its folder and layout, then frees the entry.
    for (TexturePreloadData* d : m_readyTextures) {
        INS_UIAssetsCache::sharedDirector()->createUIAssets(d->folder, d->layoutFile);
        delete d;
    }
    m_readyTextures.clear();
    m_state = kFinishing;
}

void GamePreloader::failNow()
{
    // A refused list or file ends the update: the player hears at once, not after the bar
    // has crept over everything that will never come.
    CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(this);
    stopWork();
    // Phase 3 and m_delayDone let finishIfReady report now instead of waiting for the completion
    // timer.
    m_phase = 3;
    m_delayDone = true;
    finishIfReady();
}

void GamePreloader::update(float)
{
    // Checked first each frame, so a failure seen by the worker ends the run before any state is
    // advanced.
    if (m_updateFailed) {
        failNow();
        return;
    }
    // The switches run one after another in a frame, so a state set by one can be acted on by a
    // later one in the same frame.
    switch (m_state.load()) {
    case kCheckVersion:
        updateProgress(0, 100, "下载更新列表");
        break;
    case kListStored:
        // The worker waits at kListStored until this frame hands it kCompareList.
        m_state = kCompareList;
        updateProgress(0, 100, "下载更新列表完成");
        break;
    case kCompareList:
        m_phase = 0;
        updateProgress(m_checkDone, m_checkTotal, "校对更新列表");
        break;
    case kListCompared:
        // The bar catches up by 5 per frame rather than jumping: with 100 records and 80 counted,
        // four frames reach 100 and the zone list starts.
        if (m_checkDone < m_checkTotal) m_checkDone += 5;
        if (m_checkDone >= m_checkTotal) {
            m_checkDone = m_checkTotal.load();
            m_state = kLoadZoneList;
        }
        updateProgress(m_checkDone, m_checkTotal, "加载更新列表完成");
        break;
    default:
        break;
    }

    if (m_state == kZoneListStored) {
        m_state = kLoadConfig;
        updateProgress(0, 100, "下载分区列表完成");
    } else if (m_state == kLoadZoneList) {
        updateProgress(0, 100, "下载分区列表");
    }

    switch (m_state.load()) {
    case kLoadAssets:
        m_phase = 1;
        updateProgress(m_downloadDone, m_downloadTotal, "下载资源");
        break;
    case kAssetsStored:
        // Same catch-up by 5 per frame; when full, the search paths take in the new files, texture
        // preloading is set up and the completion delay starts.
        if (m_downloadDone < m_downloadTotal) m_downloadDone = m_downloadDone.load() + 5;
        if (m_downloadDone >= m_downloadTotal) {
            setGameResSearchPath();
            initPreloadUIData();
            m_downloadDone = m_downloadTotal.load();
            m_state = kDecodeTextures;
            startCompletionDelay();
        }
        updateProgress(m_downloadDone, m_downloadTotal, "下载资源完成");
        break;
    case kLoadConfig:
        updateProgress(0, 100, "下载配置文件");
        break;
    case kConfigStored:
        // Posted once; the state then waits here until onVersionChecked sets
        // m_systemVersionConfirmed.
        if (!m_configAnnounced) {
            setGameResSearchPath();
            m_configAnnounced = true;
            CCNotificationCenter::sharedNotificationCenter()->postNotification("onZoneListDownLoadComplete");
        }
        if (m_systemVersionConfirmed) m_state = kLoadAssets;
        updateProgress(0, 100, "下载配置文件完成");
        break;
    case kDecodeTextures:
        m_phase = 2;
        // Rises one per frame while the worker decodes; kFinishing then adds 20 per frame up to
        // m_preloadTotal.
        ++m_preloadDone;
        updateProgress(m_preloadDone, m_preloadTotal, "预加载资源");
        break;
    case kTexturesDecoded:
        m_state = kCreateTextures;
        break;
    case kCreateTextures:
        preCreateUITexture();
        break;
    case kBuildLayouts:
        preCreateUI();
        break;
    case kFinishing:
        if (m_preloadDone < m_preloadTotal) {
            m_preloadDone += 20;
            updateProgress(m_preloadDone, m_preloadTotal, "预加载资源");
        }
        if (m_preloadDone >= m_preloadTotal) {
            m_phase = 3;
            CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(this);
            finishIfReady();
        }
        break;
    default:
        break;
    }
}

void GamePreloader::updateProgress(double current, double total, const std::string& text)
{
    // A zero total draws nothing, avoiding a division by zero before anything is counted.
    if (total == 0) return;
    // Current is capped at total: 30 of 120 gives 25%.
    int percent = (int)(std::min(current, total) / total * 100);
    percent = std::min(percent, 100);
    std::string shown = text;
    // The step stays where it failed; say that it is trying again.
    if (m_retries > 0) shown += "，第" + std::to_string(m_retries.load()) + "次重试";
    m_progressText = shown + " " + std::to_string(percent) + "%";
    if (m_loginLayout && m_loginLayout->getMc_loginbar() && m_loginLayout->getMc_loginbar()->getTxt_logininfo())
        m_loginLayout->getMc_loginbar()->getTxt_logininfo()->setString(m_progressText);
    // Each phase spans two timeline steps: phase 1 at 60% gives (100 + 60) / 50 + 1 = 4, and phase
    // 3 at 0% gives 7.
    const int target = (m_phase * 100 + percent) / 50 + 1;
    m_timelineTarget = target;
    if (target != m_lastTimelineTarget) {
        m_lastTimelineTarget = target;
        addLoadEffect();
    }
}

void GamePreloader::addLoadEffect()
{
    // Creation is tried once; a failed creation is only logged and never retried.
    if (!m_loadingAnimation && !m_animationTried) {
        m_animationTried = true;
        m_loadingAnimation = AnimateActionManager::instance()->createAniNode<SoulLevelUp>(kLoadingEffect);
        if (!m_loadingAnimation) {
            CCLog("[GamePreloader::addLoadEffect]no loading effect %s", kLoadingEffect);
        } else if (m_loginLayout) {
            // The bar stays after each step; the layer decides what plays next.
            m_loadingAnimation->autoRemove = false;
            if (m_loginLayout->getMc_gravityPoint2())
                m_loadingAnimation->setPosition(m_loginLayout->getMc_gravityPoint2()->getPosition());
            m_loginLayout->addChild(m_loadingAnimation);
            m_loadingAnimation->setAniDelegate(this);
            m_loadingAnimation->setVisible(false);
        }
    }
    if (!m_loadingAnimation || m_timelineRunning) return;
    // Timeline1 starts through a 0.5 s scheduled selector, scheduled only once; later steps follow
    // from completedAnimationSequenceNamed.
    if (m_playedTimelines.empty()) {
        if (!m_timeline1Scheduled) {
            m_timeline1Scheduled = true;
            CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
                schedule_selector(GamePreloader::runTimeLine1Delay), this, 0, 0, 0.5f, false);
        }
        return;
    }
    // Steps play one at a time from the last finished up to the target: after Timeline3 with
    // target 5, Timeline4 plays, then Timeline5.
    const int last = m_playedTimelines.back();
    if (last >= m_timelineTarget) return;
    char name[32];
    snprintf(name, sizeof(name), "Timeline%d", last + 1);
    m_loadingAnimation->runAnimate(name);
    m_timelineRunning = true;
    playLoadingSound(last + 1 == 7 ? 28 : 27);
}

void GamePreloader::runTimeLine1Delay(float)
{
    // Unscheduled first so the delayed start runs exactly once.
    CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(schedule_selector(GamePreloader::runTimeLine1Delay),
                                                                    this);
    if (!m_loadingAnimation) return;
    m_loadingAnimation->runAnimate("Timeline1");
    m_loadingAnimation->setVisible(true);
    m_timelineRunning = true;
    playLoadingSound(30);
}

void GamePreloader::playLoadingSound(int row)
{
    BGMManager::instance();
    if (!isSoundOn()) return;
    const std::string path = BGMManager::soundPath(row);
    if (!path.empty()) CocosDenshion::SimpleAudioEngine::sharedEngine()->playEffect(path.c_str());
}

void GamePreloader::completedAnimationSequenceNamed(AnimateNode*, const char* name, bool, bool)
{
    m_timelineRunning = false;
    const size_t length = name ? strlen(name) : 0;
    // Only the numbered steps count; another sequence of the file says nothing of progress.
    if (length == 0 || name[length - 1] < '0' || name[length - 1] > '9') return;
    // Only the final character is taken, so "Timeline7" counts as step 7.
    const int n = name[length - 1] - '0';
    m_playedTimelines.push_back(n);
    if (n < m_timelineTarget) addLoadEffect();
}

void GamePreloader::startCompletionDelay()
{
    zuz1000::INS_Timer* timer = zuz1000::INS_Timer::createTimer(kCompletionFrames, 1);
    timer->setOnTimerHandle(this, timer_selector(GamePreloader::onCompletionDelay));
    timer->start();
    // The id is kept so stopWork can remove the timer.
    m_delayTimer = timer->getTimerID();
}

void GamePreloader::onCompletionDelay(unsigned long long timerId)
{
    zuz1000::INS_Timer::removeTimerByID(timerId);
    m_delayTimer = 0;
    m_delayDone = true;
    finishIfReady();
}

void GamePreloader::finishIfReady()
{
    // Both the delay and the last state: the owner frees the layer once it has heard.
    if (!m_delayDone || m_phase != 3 || m_reported) return;
    m_reported = true;
    // The server version is stored only when the check and the update both succeeded; a failed
    // start leaves the previous cache version for the next start to compare.
    const bool ok = !m_versionCheckFailed && !m_updateFailed;
    if (ok) {
        CCLog("game preload ok.");
        CCUserDefault::sharedUserDefault()->setStringForKey(kCacheVersionKey, m_serverVersion);
        CCUserDefault::sharedUserDefault()->flush();
    } else {
        CCLog("[GamePreloader]preload failed (version check %s, update %s%s)", m_versionCheckFailed ? "failed" : "ok",
              m_updateFailed ? "failed at " : "ok", m_updateFailed ? m_failedStep.c_str() : "");
    }
    // The login screen reads its layout file again: the update may have replaced it.
    UI_login::disposeUIAssets();
    // The retain/release pair keeps the layer alive through the delegate call, whose owner may
    // free it there.
    retain();
    if (m_delegate) m_delegate->onGamePreloadComplete(ok);
    release();
}
