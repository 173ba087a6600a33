// libFuzzer target: a battle map file (.mt) read into the map data, then the
// grid built from it and a road searched on it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "AStarPathFinder.h"
#include "GridManager.h"
#include "MapDataManager.h"
#include "TDMapData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MapDataManager* maps = MapDataManager::sharedDirector();
    if (!maps->loadMapDataFromText(reinterpret_cast<const char*>(data), size, "fuzz.mt"))
        return 0;
    TDMapData* map = maps->getCurrentMapData();
    if (!map)
        return 0;
    GridManager::sharedDirector()->init(map->getMapGridColNum(), map->getMapGridRowNum());
    const std::vector<ASPoint>& births = map->getStartPointList();
    if (!births.empty() && map->hasEndPoint()) {
        AStarPathFinder finder;
        finder.find(births[0].x, births[0].y, map->getEndPoint().x, map->getEndPoint().y);
    }
    return 0;
}
