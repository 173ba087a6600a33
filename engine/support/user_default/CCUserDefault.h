#ifndef __CC_USER_DEFAULT_H__
#define __CC_USER_DEFAULT_H__

#include "CCPlatformMacros.h"
#include <map>
#include <mutex>
#include <string>

NS_CC_BEGIN

// Local settings kept in "UserDefault.xml" in the writable folder. Every setter writes the
// file at once (through a temporary file and a rename), so a crash loses nothing; a file
// that cannot be parsed is logged, kept aside as ".bad" and started afresh. Safe to use
// from worker threads.
class CCUserDefault
{
public:
    ~CCUserDefault();

    bool getBoolForKey(const char* pKey);
    bool getBoolForKey(const char* pKey, bool defaultValue);
    int getIntegerForKey(const char* pKey);
    int getIntegerForKey(const char* pKey, int defaultValue);
    float getFloatForKey(const char* pKey);
    float getFloatForKey(const char* pKey, float defaultValue);
    double getDoubleForKey(const char* pKey);
    double getDoubleForKey(const char* pKey, double defaultValue);
    std::string getStringForKey(const char* pKey);
    std::string getStringForKey(const char* pKey, const std::string& defaultValue);

    void setBoolForKey(const char* pKey, bool value);
    void setIntegerForKey(const char* pKey, int value);
    void setFloatForKey(const char* pKey, float value);
    void setDoubleForKey(const char* pKey, double value);
    void setStringForKey(const char* pKey, const std::string& value);

    // Writes the file; true on success.
    bool flush();

    static CCUserDefault* sharedUserDefault();
    // Drops the instance; the next use reads the file again (tests, writable folder changes).
    static void purgeSharedUserDefault();
    static const std::string& getXMLFilePath();
    static bool isXMLFileExist();

private:
    CCUserDefault();
    void load();
    bool lookup(const char* pKey, std::string& out);
    void setValue(const char* pKey, const std::string& value);

    bool flushLocked();

    std::map<std::string, std::string> m_values;
    std::recursive_mutex m_mutex;
    static std::string m_sFilePath;
};

NS_CC_END

#endif
