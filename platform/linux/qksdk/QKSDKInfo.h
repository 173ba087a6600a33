// The account SDK's state: its configuration and the logged-in user.
#ifndef KAV_QKSDKINFO_H
#define KAV_QKSDKINFO_H

#include <map>
#include <string>

#include "QKDict.h"
#include "Singleton.h"

// instance(); destroyInstance() starts over (tests).
class QKSDKInfo : public Dod::Singleton<QKSDKInfo> {
public:

    // Configuration: text keys to text values ("" when missing).
    std::string get(const std::string& key) const;
    void set(const std::string& key, const std::string& value);
    // Adds every entry; "config.ui.transparentbg" equal to "1" turns the transparent
    // background on.
    void putAll(const std::map<std::string, std::string>& entries);
    bool isNoUIEnabled() const { return get("config.ui.noui") == "1"; }
    std::string getPassportDomain() const { return get("config.domain.passport"); }
    std::string getPayDomain() const { return get("config.domain.pay"); }
    std::string getStatDomain() const { return get("config.domain.stat"); }

    // Reads the configuration file of the bundle (a JSON object of ours in place of the
    // phone's property list; texts, numbers and true/false) and merges it with putAll.
    // False, with a log line, when the file is missing or not such an object.
    bool loadConfig(const std::string& file = kConfigFile);
    static const char* const kConfigFile;

    std::string gameId;
    std::string gameName;
    std::string zoneId;
    std::string account;
    std::string userUID; // empty: nobody logged in
    std::string authCode;
    std::string bundleId;
    std::string mobileNumber; // masked
    bool mobileBound = false;
    bool debugMode = false;
    bool transparentBg = false;
    bool autoLogin = false;
    bool showAd = false;
    bool landscape = false;
    bool paying = false;
    // The account handed to the game by the last login or switch.
    QKDict loginJsonOfVorna;

private:
    std::map<std::string, std::string> m_config;
};

#endif
