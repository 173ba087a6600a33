/*
 * Checks every sample map file found in the resources directory. Each map must load and have an
 * end point, at least one start point and a background. For each start point, the road stored
 * under that point's transformed grid key must match, point for point, the path the A* finder
 * computes with an obstacle-only block test. A second test reads the quest map table and expects
 * each stage's map name to match one of the found map files. sampleMaps feeds both tests, and
 * ObstacleTest supplies the block callback that the finder calls during the search.
 */
#include "AStarPathFinder.h"
#include "BattleText.h"
#include "Grid.h"
#include "MapDataManager.h"
#include "TDMapData.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// The trailing slash matters because file names are appended to this path directly.
const std::string kMapDir = std::string(KAV_SOURCE_DIR) + "/Resources/mapDatas/";

// Returns the base names of files ending in ".mt", in whatever order readdir yields them, e.g.
// "stage1.mt" gives "stage1". It returns an empty list when the directory cannot be opened, which
// the first test turns into a failure.
std::vector<std::string> sampleMaps()
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(kMapDir.c_str()))
    {
        while (dirent* entry = readdir(dir))
        {
            std::string name = entry->d_name;
            // The size must exceed 3, so a file named just ".mt" is not taken as a map with an
            // empty name.
            if (name.size() > 3 && name.compare(name.size() - 3, 3, ".mt") == 0)
                names.push_back(name.substr(0, name.size() - 3));
        }
        closedir(dir);
    }
    return names;
}

// The monsters' block test without heroes: outside the grid or an obstacle.
class ObstacleTest : public cocos2d::CCObject
{
public:
    TDMapData* map = nullptr;
    // Cells at or beyond the map's column or row count count as blocked, as do cells the map marks
    // as obstacles.
    bool isBlocked(int column, int row)
    {
        return column >= map->getMapGridColNum() || row >= map->getMapGridRowNum() ||
               map->isBolckGrid(Grid::makeGridKey(column, row));
    }
};

TEST(SampleMaps, EveryMapIsValidAndItsRoadsAreTheSearchRoads)
{
    std::vector<std::string> names = sampleMaps();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names)
    {
        SCOPED_TRACE(name);
        ASSERT_TRUE(MapDataManager::sharedDirector()->loadMapData(kMapDir + name + ".mt"));
        TDMapData* map = MapDataManager::sharedDirector()->getCurrentMapData();
        EXPECT_TRUE(map->hasEndPoint());
        EXPECT_FALSE(map->getStartPointList().empty());
        EXPECT_FALSE(map->getMapBGNameList().empty());
        ObstacleTest obstacles;
        obstacles.map = map;
        for (const ASPoint& birth : map->getStartPointList())
        {
            std::string roadName = Grid::makeGridKey(birth.x, birth.y);
            // Roads are stored under keys converted with the map's row count, so the raw grid key
            // of the start point is converted the same way before the lookup.
            BattleText::transformGridKey(roadName, map->getMapGridRowNum());
            TDRoadPath* road = map->getRoadPath(roadName);
            ASSERT_NE(nullptr, road) << roadName;
            AStarPathFinder finder;
            finder.setBlockHandler(&obstacles, gridblock_selector(ObstacleTest::isBlocked));
            ASSERT_TRUE(finder.find(birth.x, birth.y, map->getEndPoint().x, map->getEndPoint().y));
            std::vector<ASPoint> path;
            finder.getPathList(path);
            // The vectors are compared in full, so both the order of the points and the path
            // length must match the stored road.
            EXPECT_TRUE(path == road->getList()) << roadName;
        }
    }
}

TEST(SampleMaps, EveryStageOfTheSampleTableHasItsMap)
{
    std::ifstream table(std::string(KAV_SOURCE_DIR) + "/tools/packbuilder/tables/questMapConfig.txt");
    if (!table)
        GTEST_SKIP() << "no stage table in the tree";
    std::set<std::string> available;
    for (const std::string& name : sampleMaps())
        available.insert(name);
    std::string line;
    int lineNo = 0;
    while (std::getline(table, line))
    {
        // The first three lines are skipped, and a stage row needs at least 12 cells with a
        // non-empty map name in the twelfth.
        if (++lineNo <= 3)
            continue;  // names, types, title
        std::vector<std::string> cells;
        BattleText::split(line, "\t", cells);
        if (cells.size() < 12 || cells[11].empty())
            continue;
        EXPECT_EQ(1u, available.count(cells[11])) << "stage " << cells[0] << " map " << cells[11];
    }
}

}
