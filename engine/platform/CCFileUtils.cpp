/*
 * Resolves resource names to real files and reads them whole into memory. A single lazily created
 * instance keeps two ordered lists, search folders and resolution subfolders, and a default
 * resource root. Relative search folders are placed under that root, and the root itself is kept
 * as the last folder. fullPathForFilename tries each folder with each subfolder in turn, and
 * getFileData, isFileExist and other callers go through it. A recursive mutex guards the lists, so
 * lookups made on other threads see a consistent snapshot while the main thread edits them.
 */
#include "CCFileUtils.h"
#include "CCLog.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <pwd.h>

NS_CC_BEGIN

static CCFileUtils* s_sharedFileUtils = nullptr;

CCFileUtils* CCFileUtils::sharedFileUtils()
{
    // Built on first use. After purgeFileUtils the next call builds a fresh instance with the
    // default lists again.
    if (!s_sharedFileUtils) s_sharedFileUtils = new CCFileUtils();
    return s_sharedFileUtils;
}

void CCFileUtils::purgeFileUtils()
{
    // Deletes the instance and sets the pointer to null, so a later sharedFileUtils call does not
    // return the freed object.
    CC_SAFE_DELETE(s_sharedFileUtils);
}

CCFileUtils::CCFileUtils() : m_bPopupNotify(true)
{
    // A single "" folder and a single "" subfolder make a bare name resolve against the working
    // folder until paths are set.
    m_searchPathArray.push_back("");
    m_searchResolutionsOrderArray.push_back("");
}

CCFileUtils::~CCFileUtils() {}

static bool regularFileExists(const std::string& path)
{
    struct stat st;
    // An empty path, a missing path or a folder all count as absent, so a lookup never settles on
    // a directory.
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string CCFileUtils::normaliseDir(const std::string& path) const
{
    if (path.empty()) return path;
    // Adds a trailing slash, so "dl" becomes "dl/". "" stays "", because the empty entry means "no
    // prefix".
    return path.back() == '/' ? path : path + "/";
}

bool CCFileUtils::isAbsolutePath(const std::string& strPath)
{
    return !strPath.empty() && strPath[0] == '/';
}

std::string CCFileUtils::fullPathForFilename(const char* pszFileName)
{
    // A null or empty name resolves to "".
    if (!pszFileName || !*pszFileName) return "";
    std::string name(pszFileName);
    std::vector<std::string> searchPaths, resolutions;
    {
        // The lists are copied under the lock, and the stat calls then run without holding it, so
        // slow disk checks do not block threads that edit the paths.
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        searchPaths = m_searchPathArray;
        resolutions = m_searchResolutionsOrderArray;
    }
    std::string rel = name;
    if (isAbsolutePath(name)) {
        if (regularFileExists(name)) return name;
        // Bundle-relative names are written with a leading "/" ("/config/dod.xml").
        size_t i = name.find_first_not_of('/');
        // A name made only of slashes has nothing left to search for and is returned unchanged.
        if (i == std::string::npos) return name;
        rel = name.substr(i);
    }
    // The folder order wins over the subfolder order. With folders ["/res/dl/", "/res/"] and
    // subfolders ["hd/", ""], "a.png" is tried as /res/dl/hd/a.png, /res/dl/a.png, /res/hd/a.png
    // and then /res/a.png.
    for (const std::string& sp : searchPaths) {
        for (const std::string& res : resolutions) {
            std::string p = sp + res + rel;
            if (regularFileExists(p)) return p;
        }
    }
    // An unresolved name comes back as given, so callers must still check that the file exists.
    return name;
}

const char* CCFileUtils::fullPathFromRelativeFile(const char* pszFilename, const char* pszRelativeFile)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    std::string rel = pszRelativeFile ? pszRelativeFile : "";
    size_t slash = rel.rfind('/');
    // Keeps the folder part of the relative file, including its slash, and appends the name:
    // ("b.png", "ui/x.plist") gives "ui/b.png". The returned pointer refers to a member buffer
    // that the next call overwrites.
    m_strRelativeResult = (slash == std::string::npos ? std::string() : rel.substr(0, slash + 1)) +
                          (pszFilename ? pszFilename : "");
    return m_strRelativeResult.c_str();
}

void CCFileUtils::setSearchPaths(const std::vector<std::string>& searchPaths)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_searchPathArray.clear();
    bool hasDefaultRoot = false;
    for (const std::string& p : searchPaths) {
        // With root "/opt/res/", the input ["dl", "/tmp/x"] becomes ["/opt/res/dl/", "/tmp/x/",
        // "/opt/res/"].
        std::string full = isAbsolutePath(p) ? p : m_strDefaultResRootPath + p;
        full = normaliseDir(full);
        if (full == m_strDefaultResRootPath) hasDefaultRoot = true;
        m_searchPathArray.push_back(full);
    }
    // The bundle root stays the last resort.
    if (!hasDefaultRoot) m_searchPathArray.push_back(m_strDefaultResRootPath);
}

void CCFileUtils::addSearchPath(const char* path)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!path) return;
    std::string p(path);
    // The name is normalised the same way as in setSearchPaths, so a relative name and its rooted
    // form count as the same entry. A duplicate is ignored, and a new folder goes after the root,
    // so it is searched after the bundle.
    std::string full = normaliseDir(isAbsolutePath(p) ? p : m_strDefaultResRootPath + p);
    for (const std::string& existing : m_searchPathArray)
        if (existing == full) return;
    m_searchPathArray.push_back(full);
}

void CCFileUtils::removeSearchPath(const char* path)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!path) return;
    std::string p(path);
    std::string full = normaliseDir(isAbsolutePath(p) ? p : m_strDefaultResRootPath + p);
    // Only the first matching entry is removed. A name that is not stored changes nothing.
    for (auto it = m_searchPathArray.begin(); it != m_searchPathArray.end(); ++it) {
        if (*it == full) {
            m_searchPathArray.erase(it);
            return;
        }
    }
}

const std::vector<std::string>& CCFileUtils::getSearchPaths()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // The lock covers only the call. The returned reference points at the live list, which later
    // edits change.
    return m_searchPathArray;
}

void CCFileUtils::setSearchResolutionsOrder(const std::vector<std::string>& order)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_searchResolutionsOrderArray.clear();
    bool hasEmpty = false;
    for (const std::string& o : order) {
        std::string d = normaliseDir(o);
        if (d.empty()) hasEmpty = true;
        m_searchResolutionsOrderArray.push_back(d);
    }
    // "" is kept in the list, so files that sit directly in a search folder are still found after
    // the resolution subfolders.
    if (!hasEmpty) m_searchResolutionsOrderArray.push_back("");
}

void CCFileUtils::addSearchResolutionsOrder(const char* order)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!order) return;
    std::string d = normaliseDir(order);
    // Keep "" last so specific folders are tried first.
    m_searchResolutionsOrderArray.insert(m_searchResolutionsOrderArray.end() - (m_searchResolutionsOrderArray.empty() ? 0 : 1), d);
}

const std::vector<std::string>& CCFileUtils::getSearchResolutionsOrder()
{
    return m_searchResolutionsOrderArray;
}

void CCFileUtils::setDefaultResourceRootPath(const std::string& path)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    std::string old = m_strDefaultResRootPath;
    m_strDefaultResRootPath = normaliseDir(path);
    // Entries equal to the old root, including the constructor's "" entry while the root is still
    // "", move to the new root. Relative folders added earlier keep their old prefix.
    for (std::string& sp : m_searchPathArray)
        if (sp == old) sp = m_strDefaultResRootPath;
}

static bool makeDirs(const std::string& dir)
{
    std::string cur;
    size_t pos = 0;
    while (pos != std::string::npos) {
        // Creates each prefix ending before a slash, then the whole path. "/a/b/" makes "/a", then
        // "/a/b", then "/a/b/". Folders that already exist are accepted.
        pos = dir.find('/', pos + 1);
        cur = dir.substr(0, pos);
        if (cur.empty()) continue;
        if (mkdir(cur.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

std::string CCFileUtils::getWritablePath()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // The result is computed once and cached until setWritablePath changes it.
    if (!m_strWritablePath.empty()) return m_strWritablePath;
    std::string base;
    const char* xdg = getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored. The home folder then comes from HOME, from the password
    // database, or falls back to /tmp.
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = getenv("HOME");
        if (!home || !*home) {
            struct passwd* pw = getpwuid(getuid());
            home = pw ? pw->pw_dir : "/tmp";
        }
        base = std::string(home) + "/.local/share";
    }
    std::string dir = normaliseDir(base) + "kavclient/";
    // A folder that cannot be created is only logged. The path is still cached and returned.
    if (!makeDirs(dir)) CCLog("[CCFileUtils::getWritablePath] cannot create %s: %s", dir.c_str(), strerror(errno));
    m_strWritablePath = dir;
    return m_strWritablePath;
}

void CCFileUtils::setWritablePath(const std::string& path)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_strWritablePath = normaliseDir(path);
    // An empty path stores "", and the next getWritablePath call rebuilds the default.
    if (!m_strWritablePath.empty() && !makeDirs(m_strWritablePath))
        CCLog("[CCFileUtils::setWritablePath] cannot create %s", m_strWritablePath.c_str());
}

bool CCFileUtils::isFileExist(const std::string& strFilePath)
{
    if (strFilePath.empty()) return false;
    // fullPathForFilename returns unknown names unchanged, so the result is stat'ed again to tell
    // a real file from a name that was not found.
    return regularFileExists(fullPathForFilename(strFilePath.c_str()));
}

unsigned char* CCFileUtils::getFileData(const char* pszFileName, const char* pszMode, unsigned long* pSize)
{
    // The size is set to 0 first, so every failure path reports 0.
    if (pSize) *pSize = 0;
    if (!pszFileName || !*pszFileName || !pszMode) {
        CCLog("[CCFileUtils::getFileData] invalid parameters");
        return nullptr;
    }
    std::string full = fullPathForFilename(pszFileName);
    FILE* fp = fopen(full.c_str(), pszMode);
    if (!fp) {
        // m_bPopupNotify silences only the missing-file message. The other failures always log.
        if (m_bPopupNotify) CCLog("Get data from file(%s) failed!", pszFileName);
        return nullptr;
    }
    // A folder opens like a file but has no contents to read (its "size" is huge).
    struct stat info;
    if (fstat(fileno(fp), &info) != 0 || !S_ISREG(info.st_mode)) {
        fclose(fp);
        CCLog("Get data from file(%s) failed: not a plain file", pszFileName);
        return nullptr;
    }
    unsigned char* buffer = nullptr;
    long size = -1;
    if (fseek(fp, 0, SEEK_END) == 0) size = ftell(fp);
    if (size < 0 || fseek(fp, 0, SEEK_SET) != 0) {
        fclose(fp);
        CCLog("Get data from file(%s) failed!", pszFileName);
        return nullptr;
    }
    // One spare byte so text readers may terminate the buffer.
    buffer = new (std::nothrow) unsigned char[(size_t)size + 1];
    if (!buffer) {
        fclose(fp);
        CCLog("[CCFileUtils::getFileData] %s: %ld bytes do not fit in memory", pszFileName, size);
        return nullptr;
    }
    size_t got = fread(buffer, 1, (size_t)size, fp);
    fclose(fp);
    // A short read frees the buffer, so a caller never receives partial contents.
    if (got != (size_t)size) {
        delete[] buffer;
        CCLog("Get data from file(%s) failed!", pszFileName);
        return nullptr;
    }
    buffer[size] = 0;
    if (pSize) *pSize = (unsigned long)size;
    return buffer;
}

NS_CC_END
