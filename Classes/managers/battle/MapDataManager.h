#ifndef __MAP_DATA_MANAGER_H__
#define __MAP_DATA_MANAGER_H__

#include "TDMapData.h"

#include <string>

namespace tinyxml2 { class XMLElement; }

// Loads the battle's ".mt" map files and keeps the current map.
class MapDataManager
{
public:
    static MapDataManager* sharedDirector();

    // path: "mapDatas/" + name + ".mt". The previous map is deleted first.
    // On any problem a log line names the file and the map is still
    // replaced (possibly by an empty one) so that no stale map remains;
    // false tells the caller that the map is not valid.
    bool loadMapData(const std::string& path);
    // The same from the file's text; name is used in log lines.
    bool loadMapDataFromText(const char* text, size_t size, const std::string& name);

    TDMapData* getCurrentMapData() const { return m_current; }

    static tinyxml2::XMLElement* getXMLElementByName(tinyxml2::XMLElement* element, const char* name);

private:
    MapDataManager();
    ~MapDataManager();
    TDMapData* replaceCurrent(const std::string& name);

    TDMapData* m_current;
};

#endif
