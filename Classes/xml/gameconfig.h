#ifndef KAV_XML_GAMECONFIG_H
#define KAV_XML_GAMECONFIG_H

#include <string>
#include <vector>

#include "Singleton.h"
#include "XMLParser.h"
#include "config.h"

// One candidate of the server list.
struct zoneItem {
    unsigned int id;
    unsigned int order;
};

// The configuration singleton: constructing it (re)loads the six XML files
// through the engine's file search (download cache before the bundle).
class gameconfig : public Dod::Singleton<gameconfig, Dod::SingletonFactory<gameconfig> > {
public:
    static const char* const SYSTEM_VERSION_FILE; // "kavir_sysm/systemVersion.kavir"

    gameconfig();
    ~gameconfig() override = default;

    // Reads "config/" + name into the parser; the root element or null.
    const _xmlNode* load_xml(Dod::XMLParser& parser, const char* name);

    void setzone(unsigned int zone);
    int getzone();

    // From the system version file, read anew on every call.
    std::string getChannelId();
    std::string getSystemVersionlId();
    // show_version of the channel's version entry, or empty.
    std::string getShowVersionlId();
    // True without a version entry for the channel, else whether its
    // system_version equals the bundle's system version.
    bool compareVersionIsEqual();
    // Ids of the zones visible for "channel_sysversion", highest order first.
    std::vector<unsigned int> getServerIdList(const std::string& chanSysVer);
    static bool server_list_sort(const zoneItem& a, const zoneItem& b);

    // Cuts the version file's text into channel id and system version: exactly
    // two parts at "_", else both empty. Trailing line breaks and blanks of the
    // file are not part of the version.
    static bool splitSystemVersion(const std::string& content, std::string& channel, std::string& version);

private:
    void readSystemVersion(std::string& channel, std::string& version);
};

#endif
