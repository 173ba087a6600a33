#ifndef __CC_FILEUTILS_H__
#define __CC_FILEUTILS_H__

#include "CCPlatformMacros.h"
#include <mutex>
#include <string>
#include <vector>

NS_CC_BEGIN

// Finds resource files through an ordered list of search paths (earlier paths win,
// so a download cache placed before the bundle overrides it) and reads them whole.
// Lookups and reads may run on worker threads while the main thread changes the paths.
class CCFileUtils
{
public:
    static CCFileUtils* sharedFileUtils();
    static void purgeFileUtils();
    virtual ~CCFileUtils();

    // Reads a whole file (resolved through fullPathForFilename). Returns a new[] buffer the
    // caller delete[]s and its size in *pSize; NULL and size 0 (plus a log line) on failure.
    virtual unsigned char* getFileData(const char* pszFileName, const char* pszMode, unsigned long* pSize);

    // First existing match of the name under the search paths (each combined with every
    // resolution folder); an absolute path that exists is returned as is; a name found
    // nowhere is returned unchanged.
    virtual std::string fullPathForFilename(const char* pszFileName);
    virtual const char* fullPathFromRelativeFile(const char* pszFilename, const char* pszRelativeFile);

    // Relative search paths are taken under the default resource root. Every stored path ends in "/".
    virtual void setSearchPaths(const std::vector<std::string>& searchPaths);
    virtual void addSearchPath(const char* path);
    virtual void removeSearchPath(const char* path);
    virtual const std::vector<std::string>& getSearchPaths();
    virtual void setSearchResolutionsOrder(const std::vector<std::string>& searchResolutionsOrder);
    virtual void addSearchResolutionsOrder(const char* order);
    virtual const std::vector<std::string>& getSearchResolutionsOrder();

    // Root for relative search paths (the resource bundle); "" means the working folder.
    void setDefaultResourceRootPath(const std::string& path);
    const std::string& getDefaultResourceRootPath() const { return m_strDefaultResRootPath; }

    // Per-user data folder ending in "/": $XDG_DATA_HOME/kavclient/ or ~/.local/share/kavclient/,
    // created on first use.
    virtual std::string getWritablePath();
    // Overrides the writable folder (tests); an empty path restores the default.
    void setWritablePath(const std::string& path);

    virtual bool isFileExist(const std::string& strFilePath);
    virtual bool isAbsolutePath(const std::string& strPath);
    virtual void purgeCachedEntries() {}

    void setPopupNotify(bool bNotify) { m_bPopupNotify = bNotify; }
    bool isPopupNotify() { return m_bPopupNotify; }

protected:
    CCFileUtils();
    std::string normaliseDir(const std::string& path) const;
    std::string m_strDefaultResRootPath;
    std::vector<std::string> m_searchPathArray;
    std::vector<std::string> m_searchResolutionsOrderArray;
    std::string m_strWritablePath;
    std::string m_strRelativeResult;
    bool m_bPopupNotify;
    mutable std::recursive_mutex m_mutex;
};

NS_CC_END

#endif
