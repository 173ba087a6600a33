/*
 * Tests map loading through the MapDataManager singleton and through direct TDMapData::parse
 * calls. Cell keys from the file are flipped into the grid frame: on 9 rows, row r becomes 8 - r.
 * Roads are stored reversed, from the birth cell to the base, and malformed or unsafe items are
 * skipped while the rest is still read, with the call returning false. The manager keeps its
 * current map between calls, and GridManager must be initialised to the map's size before the
 * grid-list getters run. The BattleText key helpers are checked against coordinates that no grid
 * holds.
 */
#include "GridManager.h"
#include "MapDataManager.h"
#include "BattleText.h"
#include "TDMapData.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{

// Plain int pairs let whole point lists be compared with EXPECT_EQ and printed by gtest when a
// check fails.
typedef std::vector<std::pair<int, int>> Cells;

// Keeps the order of the points, so the road checks also check the direction of travel.
Cells mapCells(const std::vector<ASPoint>& points)
{
    Cells cells;
    for (const ASPoint& p : points)
        cells.push_back(std::make_pair(p.x, p.y));
    return cells;
}

// Fixtures live in the battle folder under the directory that KAV_TEST_FIXTURES names.
std::string fixture(const char* name)
{
    return std::string(KAV_TEST_FIXTURES) + "/battle/" + name;
}

TEST(MapDataManager, LoadsTheFixtureIntoTheGridFrame)
{
    MapDataManager* manager = MapDataManager::sharedDirector();
    ASSERT_TRUE(manager->loadMapData(fixture("small.mt")));
    TDMapData* map = manager->getCurrentMapData();
    ASSERT_NE(nullptr, map);
    EXPECT_TRUE(map->isValid());
    // small.mt declares 5 columns, 9 rows and 106-px cells.
    EXPECT_EQ(5, map->getMapGridColNum());
    EXPECT_EQ(9, map->getMapGridRowNum());
    EXPECT_EQ(106, map->getMapGridWidth());
    EXPECT_EQ(106, map->getMapGridHeight());

    // Only the first GridType child of the root counts; rows are flipped.
    const TDMapData::GridTypeMap expectedTypes{{"0_4", 1}, {"2_0", 3}, {"2_8", 2}, {"4_4", 1}};
    // The map is keyed by flipped keys, so a file key such as 2_8 appears here as 2_0.
    EXPECT_EQ(expectedTypes, map->getGridTypeMap());
    // Type 1 blocks a cell; the type-2 birth cell does not.
    EXPECT_TRUE(map->isBolckGrid("0_4"));
    EXPECT_FALSE(map->isBolckGrid("2_8"));
    // A cell with no entry reports type 0.
    EXPECT_EQ(0, map->getGridType("1_1"));
    // The type-3 cell is the end point, and the type-2 cells form the start list.
    EXPECT_EQ(ASPoint(2, 0), map->getEndPoint());
    EXPECT_EQ((Cells{{2, 8}}), mapCells(map->getStartPointList()));

    // The road is stored from the birth cell to the base.
    TDRoadPath* road = map->getRoadPath("2_0");
    ASSERT_NE(nullptr, road);
    EXPECT_EQ((Cells{{2, 8}, {2, 7}, {2, 6}, {2, 5}, {2, 4}, {2, 3}, {2, 2}, {2, 1}, {2, 0}}),
              mapCells(road->getList()));
    // Roads are looked up by their name, and 2_8 names no road, so the result is null.
    EXPECT_EQ(nullptr, map->getRoadPath("2_8"));

    EXPECT_EQ((std::vector<std::string>{"top.png", "bottom.png"}), map->getMapBGNameList());
    ASSERT_EQ(2u, map->getMapImageMap().size());
    EXPECT_FLOAT_EQ(10.0f, map->getMapImageMap()[0].first.x);
    EXPECT_FLOAT_EQ(20.0f, map->getMapImageMap()[0].first.y);
    EXPECT_EQ("tree.png", map->getMapImageMap()[0].second);
    // Accepted names are prefixed with mapSource/.
    EXPECT_EQ("mapSource/tree.png", TDMapData::getMapSourcePath("tree.png"));

    // The grid lists turn keys into Grid pointers, so GridManager must know the 5x9 size first.
    GridManager::sharedDirector()->init(map->getMapGridColNum(), map->getMapGridRowNum());
    std::vector<Grid*> stand = map->getWarriorGridList();  // 9_9 lies outside and is skipped
    ASSERT_EQ(2u, stand.size());
    EXPECT_EQ("1_2", stand[0]->getKey());
    EXPECT_EQ("3_2", stand[1]->getKey());
    EXPECT_EQ(3u, map->getSceneObjectMap().size());
    std::vector<Grid*> mine = map->getPKMyHeroGridList();
    ASSERT_EQ(2u, mine.size());
    EXPECT_EQ("1_1", mine[0]->getKey());
    EXPECT_EQ("3_1", mine[1]->getKey());
    std::vector<Grid*> enemy = map->getPKEnemyHeroGridList();
    ASSERT_EQ(2u, enemy.size());
    EXPECT_EQ("1_7", enemy[0]->getKey());
}

// A refused image name makes the load return false and the map invalid, but the accepted names
// stay listed.
TEST(MapDataManager, UnsafeImageNamesAreRefused)
{
    MapDataManager* manager = MapDataManager::sharedDirector();
    EXPECT_FALSE(manager->loadMapData(fixture("unsafe.mt")));
    TDMapData* map = manager->getCurrentMapData();
    ASSERT_NE(nullptr, map);
    EXPECT_FALSE(map->isValid());
    EXPECT_EQ((std::vector<std::string>{"ok.png"}), map->getMapBGNameList());
    ASSERT_EQ(1u, map->getMapImageMap().size());
    EXPECT_EQ("ok/stone.png", map->getMapImageMap()[0].second);
    // The rest of the map is still read.
    EXPECT_NE(nullptr, map->getRoadPath("2_0"));

    // Parent-directory parts, absolute paths, drive letters, backslashes and the empty name all
    // map to an empty path.
    const char* refused[] = {"../x.png", "/etc/passwd", "a/../../b.png", "..", "", "c:\\x.png", "a\\..\\b"};
    for (const char* name : refused)
        EXPECT_EQ("", TDMapData::getMapSourcePath(name)) << name;
    // Two dots inside a name, not as a path part, are accepted.
    EXPECT_EQ("mapSource/a..b.png", TDMapData::getMapSourcePath("a..b.png"));
}

// Each pass reloads small.mt first, so a bad file is seen replacing a valid map.
TEST(MapDataManager, BadFilesLeaveAnEmptyInvalidMap)
{
    MapDataManager* manager = MapDataManager::sharedDirector();
    const char* files[] = {"broken.mt", "does-not-exist.mt", "missing.mt"};
    for (const char* file : files)
    {
        ASSERT_TRUE(manager->loadMapData(fixture("small.mt")));
        EXPECT_FALSE(manager->loadMapData(fixture(file))) << file;
        TDMapData* map = manager->getCurrentMapData();
        ASSERT_NE(nullptr, map) << file;
        EXPECT_FALSE(map->isValid()) << file;
        // The 5x9 size matches small.mt and is also the default that GridDefaultsAndRefusals shows
        // for a missing size.
        EXPECT_EQ(5, map->getMapGridColNum());
        EXPECT_EQ(9, map->getMapGridRowNum());
        // The failed file's name is recorded even when the file cannot be opened.
        EXPECT_NE(std::string::npos, map->getSourceName().find(file));
    }
    // Required elements missing: what is there is still read.
    TDMapData* partial = manager->getCurrentMapData();
    EXPECT_NE(nullptr, partial->getRoadPath("2_0"));

    // The text loader takes a buffer, its length and a source name; empty and non-XML text both
    // fail.
    EXPECT_FALSE(manager->loadMapDataFromText("", 0, "empty"));
    EXPECT_FALSE(manager->loadMapDataFromText("not xml at all", 14, "text"));
    EXPECT_FALSE(manager->getCurrentMapData()->isValid());
}

// gridNum and gridSize are "a,b" strings, and clean is the value parse is expected to return.
struct SizeCase
{
    const char* gridNum;
    const char* gridSize;
    int columns, rows, width, height;
    bool clean;
};

TEST(TDMapData, GridSizeDefaultsAndRefusals)
{
    // Zero or non-numeric counts fall back to 5 and 9 and still return true, while a single value,
    // a negative value or a row count beyond the limit returns false. In "6,0" only the zero row
    // count falls back. In "5,99999" the row count is refused, but the cell size is still read.
    const SizeCase cases[] = {
        {"5,9", "106,106", 5, 9, 106, 106, true},
        {"0,0", "", 5, 9, 0, 0, true},
        {"7", "100", 5, 9, 0, 0, false},
        {"", "", 5, 9, 0, 0, true},
        {"6,0", "80,90", 6, 9, 80, 90, true},
        {"-3,4", "-1,50", 5, 9, 0, 0, false},
        {"5,99999", "106,106", 5, 9, 106, 106, false},
        {"a,b", "x,y", 5, 9, 0, 0, true},
    };
    for (const SizeCase& c : cases)
    {
        TDMapData map;
        // Of parse's nine strings, the sixth is the cell size and the seventh is the cell count.
        EXPECT_EQ(c.clean, map.parse("", "", "", "", "", c.gridSize, c.gridNum, "", "")) << c.gridNum;
        EXPECT_EQ(c.columns, map.getMapGridColNum()) << c.gridNum;
        EXPECT_EQ(c.rows, map.getMapGridRowNum()) << c.gridNum;
        EXPECT_EQ(c.width, map.getMapGridWidth()) << c.gridSize;
        EXPECT_EQ(c.height, map.getMapGridHeight()) << c.gridSize;
    }
}

TEST(TDMapData, CellTypesEndPointAndBirthPoints)
{
    TDMapData map;
    // Keys are converted first: 10_5 -> 10_3 and 2_5 -> 2_3 on 9 rows; 10_3
    // sorts before 2_3 byte-wise and becomes the end point.
    EXPECT_TRUE(map.parse("2_5=3:10_5=3:1_0=2:3_0=2:3_0=1:4_8=2", "", "", "", "", "", "", "", ""));
    EXPECT_EQ(ASPoint(10, 3), map.getEndPoint());
    EXPECT_EQ((Cells{{1, 8}, {4, 0}}), mapCells(map.getStartPointList()));  // 3_0 was overwritten by type 1
    // File key 3_0 flips to 3_8, which holds the blocking type 1.
    EXPECT_TRUE(map.isBolckGrid("3_8"));

    // With no type-3 cell the end point reads (0, 0), so only hasEndPoint tells it apart from a
    // real end at the origin.
    TDMapData none;
    EXPECT_TRUE(none.parse("0_0=1", "", "", "", "", "", "", "", ""));
    EXPECT_EQ(ASPoint(0, 0), none.getEndPoint());
    EXPECT_FALSE(none.hasEndPoint());
    EXPECT_TRUE(none.getStartPointList().empty());
}

TEST(TDMapData, MalformedItemsAreSkippedAndReported)
{
    // Each case must make parse return false, while the counts show which well-formed items were
    // still kept.
    const struct
    {
        const char* gridType;
        const char* roadPath;
        const char* pk;
        size_t types;
        size_t roads;
        size_t pkCells;
    } cases[] = {
        {"2_0", "", "", 0, 0, 0},                 // item without '='
        {"20=2:1_1=1", "", "", 1, 0, 0},           // key without '_'
        {"1_1=1:", "", "", 1, 0, 0},               // trailing separator
        {"2_8=3", "r", "", 1, 0, 0},               // road without '='
        {"2_8=3", "r=2_1,21,2_0", "", 1, 1, 0},    // bad road point
        {"2_8=3", "r=2_0", "", 1, 1, 0},           // a road of one cell leads nowhere
        {"2_8=3", "r=2_8,2_6", "", 1, 1, 0},       // a road that jumps a cell
        {"2_8=3", "r=2_8,2_9", "", 1, 1, 0},       // a road that leaves the grid
        {"2_8=3", "r=2_7,2_8", "", 1, 1, 0},       // a road that does not end at the base
        {"2_2147483648=3", "", "", 0, 0, 0},       // a row no grid holds
        {"2_8=3", "r=2_8,2_2147483648", "", 1, 1, 0},
        {"", "", "1_1:1_2147483648", 0, 0, 1},
        {"", "", "1_1:x:2_2", 0, 0, 2},
    };
    for (const auto& c : cases)
    {
        TDMapData map;
        map.setSourceName("case.mt");
        // The road string is the third argument and the PK cell list is the eighth.
        EXPECT_FALSE(map.parse(c.gridType, "", c.roadPath, "", "", "", "", c.pk, "")) << c.gridType << c.roadPath;
        EXPECT_FALSE(map.isValid());
        EXPECT_EQ(c.types, map.getGridTypeMap().size()) << c.gridType;
        EXPECT_EQ(c.roads, map.getAllRoadPath().size()) << c.roadPath;
        EXPECT_EQ(c.pkCells, map.getPKMyHeroKeyList().size()) << c.pk;
    }
    // The road check accepts the good road.
    TDMapData good;
    // With the base in file cell 2_8 (grid 2_0), road 2_8,2_7 flips to 2_0,2_1 and reverses to
    // 2_1,2_0. That road is one step long and ends at the base.
    EXPECT_TRUE(good.parse("2_8=3", "", "r=2_8,2_7", "", "", "", "", "", ""));
}

TEST(BattleText, CoordinatesNoGridHoldsAreRefused)
{
    // Coordinates beyond int or above 1000 are refused.
    for (const char* key : {"1_2147483648", "-2147483649_1", "1_1001", "99999999999_0"})
    {
        SCOPED_TRACE(key);
        int column = -7;
        int row = -7;
        EXPECT_FALSE(BattleText::parseCellKey(key, column, row));
        // A refused key leaves the output arguments untouched.
        EXPECT_EQ(-7, column);
        std::string flipped = key;
        EXPECT_FALSE(BattleText::transformGridKey(flipped, 9));
        EXPECT_EQ(key, flipped);
    }
    int column = 0;
    int row = 0;
    EXPECT_TRUE(BattleText::parseCellKey("1000_3x", column, row)); // as atoi reads it
    EXPECT_EQ(1000, column);
    EXPECT_EQ(3, row);
    std::string key = "2_1000";
    // The range check covers only the input coordinates, so row 1000 on 9 rows flips to 8 - 1000 =
    // -992.
    EXPECT_TRUE(BattleText::transformGridKey(key, 9));
    EXPECT_EQ("2_-992", key);
}

TEST(TDMapData, RoadsAreReversedAndFlippedAndCanBeReplaced)
{
    TDMapData map;
    // In the first "a", 0_0,0_1,0_2 flips to 0_8,0_7,0_6 and reverses to 0_6,0_7,0_8. The later
    // "a", 0_2,0_1,0_0, gives 0_8,0_7,0_6.
    map.parse("0_0=2:0_2=3", "", "a=0_0,0_1,0_2:b=0_2,0_1,0_0:a=0_2,0_1,0_0", "", "", "", "", "", "");
    // "a" given twice keeps the later road.
    ASSERT_NE(nullptr, map.getRoadPath("a"));
    EXPECT_EQ((Cells{{0, 8}, {0, 7}, {0, 6}}), mapCells(map.getRoadPath("a")->getList()));
    TDRoadPath road;
    // A TDRoadPath parsed on its own takes the row count, here 9, for the flip.
    road.parse("0_0,0_1,0_2", 9);
    EXPECT_EQ((Cells{{0, 6}, {0, 7}, {0, 8}}), mapCells(road.getList()));

    // modifyRoadPath takes a grid-frame key and finds the file-frame name.
    std::vector<ASPoint> replacement{ASPoint(1, 1), ASPoint(1, 0)};
    // Grid key 0_0 flips to file key 0_8, and no road has that name, so both roads stay as they
    // were.
    map.modifyRoadPath("0_0", std::vector<ASPoint>{ASPoint(4, 4)});  // names no road
    EXPECT_EQ(3u, map.getRoadPath("a")->getList().size());
    EXPECT_EQ(3u, map.getRoadPath("b")->getList().size());
    TDMapData named;
    named.parse("", "", "0_0=0_2,0_1,0_0", "", "", "", "", "", "");
    // 0_8 flips to 0_0, the road's name, and the replacement is stored as given, without being
    // flipped or reversed.
    named.modifyRoadPath("0_8", replacement);
    EXPECT_EQ((Cells{{1, 1}, {1, 0}}), mapCells(named.getRoadPath("0_0")->getList()));
}

}
