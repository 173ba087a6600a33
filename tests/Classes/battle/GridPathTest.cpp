/*
 * Drives AStarPathFinder through a small block callback and checks the exact cells it returns, so
 * its neighbour order and tie rule are fixed by these tests. The file also covers black and
 * not-black keys, searches that fall back to GridManager bounds when there is no handler, and
 * ASList's order and cell index. It ends with GridManager's sizing, its cell lookups and its pixel
 * mapping. Paths always include both the start and the goal. getPathList hands a path over only
 * once.
 */
#include "AStarPathFinder.h"
#include "Grid.h"
#include "GridManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{

// Block test of a small grid: cells beyond the bounds and the listed cells.
class BlockMap : public cocos2d::CCObject
{
public:
    int columns = 0;
    int rows = 0;
    std::set<std::pair<int, int>> blocked;
    int calls = 0;

    // Only cells at or past columns and rows are blocked, so negative coordinates stay open; the
    // start-left-of-the-grid case depends on this.
    bool isBlocked(int column, int row)
    {
        ++calls;
        return column >= columns || row >= rows || blocked.count(std::make_pair(column, row)) != 0;
    }
};

typedef std::vector<std::pair<int, int>> Cells;

// Turns a path into plain pairs so EXPECT_EQ can compare and print it.
Cells toCells(const std::vector<ASPoint>& path)
{
    Cells cells;
    for (const ASPoint& p : path)
        cells.push_back(std::make_pair(p.x, p.y));
    return cells;
}

// found is what find must return; path is the full cell list getPathList must yield, and it is
// empty whenever found is false.
struct PathCase
{
    const char* name;
    int columns;
    int rows;
    Cells blocks;
    std::pair<int, int> start;
    std::pair<int, int> end;
    bool found;
    Cells path;
};

TEST(AStarPathFinder, NeighbourOrderAndTieRuleChooseTheExactPath)
{
    // When the start is the goal, find returns false with an empty path. A blocked goal fails, but
    // a blocked start is still left.
    const PathCase cases[] = {
        {"straight up", 1, 3, {}, {0, 0}, {0, 2}, true, {{0, 0}, {0, 1}, {0, 2}}},
        {"open 3x3 up then right", 3, 3, {}, {0, 0}, {2, 2}, true, {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}},
        {"open 3x3 left then down", 3, 3, {}, {2, 2}, {0, 0}, true, {{2, 2}, {1, 2}, {0, 2}, {0, 1}, {0, 0}}},
        {"detour passes on the left", 5, 9, {{2, 4}}, {2, 8}, {2, 0}, true,
         {{2, 8}, {2, 7}, {2, 6}, {2, 5}, {1, 5}, {1, 4}, {1, 3}, {2, 3}, {2, 2}, {2, 1}, {2, 0}}},
        {"start is the goal", 3, 3, {}, {1, 1}, {1, 1}, false, {}},
        {"blocked goal next to the start", 3, 3, {{1, 0}}, {0, 0}, {1, 0}, false, {}},
        {"goal walled off", 3, 3, {{1, 0}, {1, 1}, {1, 2}}, {0, 0}, {2, 2}, false, {}},
        {"blocked start is still left", 3, 1, {{0, 0}}, {0, 0}, {2, 0}, true, {{0, 0}, {1, 0}, {2, 0}}},
    };
    for (const PathCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        BlockMap map;
        map.columns = c.columns;
        map.rows = c.rows;
        map.blocked.insert(c.blocks.begin(), c.blocks.end());
        AStarPathFinder finder;
        finder.setBlockHandler(&map, gridblock_selector(BlockMap::isBlocked));
        EXPECT_EQ(c.found, finder.find(c.start.first, c.start.second, c.end.first, c.end.second));
        // The preset (9, 9) shows that getPathList replaces the vector's contents instead of
        // appending to them.
        std::vector<ASPoint> path{ASPoint(9, 9)};
        finder.getPathList(path);
        EXPECT_EQ(c.path, toCells(path));
        // The path is handed over once.
        finder.getPathList(path);
        // A second call yields nothing, because the first call took the path.
        EXPECT_TRUE(path.empty());
    }
}

TEST(AStarPathFinder, CellsOutsideTheFlatIndexAndFindersInARowKeepTheirPaths)
{
    // Columns past 1023 and a start left of the grid are indexed apart from
    // the other cells; every search reuses the same search buffers.
    const PathCase cases[] = {
        {"detour across column 1024", 1100, 2, {{1025, 0}}, {1020, 0}, {1030, 0}, true,
         {{1020, 0}, {1021, 0}, {1022, 0}, {1023, 0}, {1024, 0}, {1024, 1}, {1025, 1}, {1026, 1}, {1027, 1},
          {1028, 1}, {1029, 1}, {1030, 1}, {1030, 0}}},
        {"walled off beyond column 1024", 1100, 1, {{1026, 0}}, {1020, 0}, {1030, 0}, false, {}},
        {"start left of the grid", 3, 1, {}, {-1, 0}, {2, 0}, true, {{-1, 0}, {0, 0}, {1, 0}, {2, 0}}},
        {"open 3x3 up then right again", 3, 3, {}, {0, 0}, {2, 2}, true, {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}},
    };
    // One finder serves every case, and the last case repeats an earlier path to show that nothing
    // carries over from the searches before it.
    AStarPathFinder reused;
    for (const PathCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        BlockMap map;
        map.columns = c.columns;
        map.rows = c.rows;
        map.blocked.insert(c.blocks.begin(), c.blocks.end());
        reused.setBlockHandler(&map, gridblock_selector(BlockMap::isBlocked));
        EXPECT_EQ(c.found, reused.find(c.start.first, c.start.second, c.end.first, c.end.second));
        std::vector<ASPoint> path;
        reused.getPathList(path);
        EXPECT_EQ(c.path, toCells(path));
    }
}

TEST(AStarPathFinder, DetourFarFromTheEstimateStillFindsTheOnlyRoad)
{
    // Three rows, the middle one walled but for one cell near the far end:
    // the road runs away from the goal and back, so f climbs past any small
    // range, and the step down through the gap is still open when the dead
    // end beyond it is pushed.
    const int gap = 32767;
    // The only road runs 32767 columns away from the goal along row 2, drops through the gap, and
    // comes back along row 0, which makes 32768 + 1 + 32768 cells.
    BlockMap map;
    map.columns = gap + 3;
    map.rows = 3;
    for (int c = 0; c < map.columns; ++c)
        if (c != gap)
            map.blocked.insert(std::make_pair(c, 1));
    Cells expected;
    for (int c = 0; c <= gap; ++c)
        expected.push_back(std::make_pair(c, 2));
    expected.push_back(std::make_pair(gap, 1));
    for (int c = gap; c >= 0; --c)
        expected.push_back(std::make_pair(c, 0));

    AStarPathFinder finder;
    finder.setBlockHandler(&map, gridblock_selector(BlockMap::isBlocked));
    ASSERT_TRUE(finder.find(0, 2, 0, 0));
    std::vector<ASPoint> path;
    finder.getPathList(path);
    EXPECT_EQ(expected, toCells(path));
}

TEST(AStarPathFinder, BlackKeysBlockFirstAndNotBlackKeysOverrideTheHandler)
{
    BlockMap column;
    column.columns = 1;
    column.rows = 3;
    column.blocked.insert(std::make_pair(0, 1));

    {
        // Without any key, the handler's block at (0, 1) cuts the single column in two.
        AStarPathFinder finder;
        finder.setBlockHandler(&column, gridblock_selector(BlockMap::isBlocked));
        EXPECT_FALSE(finder.find(0, 0, 0, 2));
    }
    {
        // A not-black key opens a cell that the handler reports as blocked.
        AStarPathFinder finder;
        finder.setBlockHandler(&column, gridblock_selector(BlockMap::isBlocked));
        finder.addNotBlackGridKey("0_1");
        ASSERT_TRUE(finder.find(0, 0, 0, 2));
        std::vector<ASPoint> path;
        finder.getPathList(path);
        EXPECT_EQ((Cells{{0, 0}, {0, 1}, {0, 2}}), toCells(path));
    }
    {
        // When a cell has both keys, the black key wins.
        AStarPathFinder finder;
        finder.setBlockHandler(&column, gridblock_selector(BlockMap::isBlocked));
        finder.addNotBlackGridKey("0_1");
        finder.addBlackGridKey("0_1");
        EXPECT_TRUE(finder.isBlock(0, 1));
        EXPECT_FALSE(finder.find(0, 0, 0, 2));
    }
    {
        // A black goal fails at once, before any search.
        AStarPathFinder finder;
        // isBlock(0, 1) is false here because this finder has neither a handler nor a key for that
        // cell.
        finder.addBlackGridKey("0_2");
        EXPECT_FALSE(finder.isBlock(0, 1));
        EXPECT_FALSE(finder.find(0, 0, 0, 2));
    }
}

TEST(AStarPathFinder, WithoutAHandlerTheSearchStaysOnTheGrid)
{
    // A wall of black keys across the 5-column grid: the only way round
    // leaves the grid, which a search with no block handler may not do.
    GridManager::sharedDirector()->init(5, 9);
    // Without a handler the search is bounded by the 5 × 9 grid set up in GridManager just above.
    AStarPathFinder finder;
    for (int column = 0; column < 5; ++column)
        finder.addBlackGridKey(Grid::makeGridKey(column, 1));
    EXPECT_FALSE(finder.find(0, 0, 0, 2));
    std::vector<ASPoint> path;
    finder.getPathList(path);
    EXPECT_TRUE(path.empty());

    // With a gap the way through it is found.
    AStarPathFinder open;
    // With column 4 open the path runs (0,0) right to (4,0), up through (4,1) to (4,2) and back
    // left to (0,2): 1 + 4 + 2 + 4 = 11 cells.
    for (int column = 0; column < 4; ++column)
        open.addBlackGridKey(Grid::makeGridKey(column, 1));
    ASSERT_TRUE(open.find(0, 0, 0, 2));
    open.getPathList(path);
    for (const ASPoint& p : path)
        EXPECT_LT(p.x, 5);
    EXPECT_EQ(11u, path.size());
}

TEST(AStarPathFinder, LargeOpenGridFindsAShortestPath)
{
    BlockMap map;
    map.columns = 60;
    map.rows = 60;
    for (int r = 0; r < 59; ++r)
        map.blocked.insert(std::make_pair(30, r));  // a wall with a gap at the top
    // The wall fills column 30 except row 59, so the shortest road goes up 59, right 59 and down
    // 59: 177 steps, or 178 cells.
    AStarPathFinder finder;
    finder.setBlockHandler(&map, gridblock_selector(BlockMap::isBlocked));
    ASSERT_TRUE(finder.find(0, 0, 59, 0));
    std::vector<ASPoint> path;
    finder.getPathList(path);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(59 + 59 + 59 + 1u, path.size());
    for (size_t i = 1; i < path.size(); ++i)
    {
        EXPECT_EQ(1, std::abs(path[i].x - path[i - 1].x) + std::abs(path[i].y - path[i - 1].y));
        EXPECT_EQ(0u, map.blocked.count(std::make_pair(path[i].x, path[i].y)));
    }
}

// Nodes are heap-allocated; once pushed, the list owns them, and the test deletes each one it
// pops.
ASNode* makeNode(int x, int y, double f)
{
    ASNode* node = new ASNode();
    node->x = x;
    node->y = y;
    node->f = f;
    return node;
}

TEST(ASList, TakesSmallestFirstAndTheLaterPushedOfEquals)
{
    // Many cells so the cell index grows and loses members in any order.
    ASList list;
    std::vector<std::pair<int, int>> pushed;
    for (int i = 0; i < 500; ++i)
    {
        // Node i sits in cell (i % 23, i / 23) with f = (i × 7) % 5, so the cell index y × 23 + x
        // equals i. Cell (1, 0) is i = 1 and starts with f 2.
        list.Push(makeNode(i % 23, i / 23, (i * 7) % 5));
        pushed.push_back(std::make_pair(i % 23, i / 23));
    }
    // Cell (1, 0) goes from f 2 to f 0: in front of every older f 0 node.
    ASNode* moved = list.Find(1, 0);
    // After its f drops to 0, Resort must move the node ahead of node 0, which already had f 0.
    ASSERT_NE(nullptr, moved);
    moved->f = 0;
    list.Resort(1, 0);
    EXPECT_EQ(500u, list.Size());

    ASNode* first = list.PopFront();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(1, first->x);
    EXPECT_EQ(0, first->y);
    EXPECT_EQ(nullptr, list.Find(1, 0));
    delete first;

    double lastF = -1;
    // Among equal f values the index must fall, which means later-pushed nodes come out first; the
    // start value is above any index.
    int lastIndex = 1 << 30;
    size_t taken = 1;
    while (ASNode* node = list.PopFront())
    {
        int index = node->y * 23 + node->x;
        if (node->f == lastF) {
            EXPECT_LT(index, lastIndex);
        } else {
            EXPECT_GT(node->f, lastF);
        }
        lastF = node->f;
        lastIndex = index;
        EXPECT_EQ(nullptr, list.Find(node->x, node->y));
        delete node;
        ++taken;
        // Every cell not yet taken is still found.
        if (taken % 50 == 0)
        {
            // Every 50 pops, the test checks that each cell still in the list can be found and
            // each removed cell cannot.
            size_t found = 0;
            for (const auto& cell : pushed)
                found += list.Find(cell.first, cell.second) != nullptr ? 1 : 0;
            EXPECT_EQ(500 - taken, found);
        }
    }
    EXPECT_EQ(500u, taken);
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(nullptr, list.PopFront());

    // A second node for a cell replaces the first; the list frees what it holds.
    list.Push(makeNode(3, 3, 4));
    // Pushing a second node for cell (3, 3) replaces the first one, so the size is 2 and Find
    // returns the f of the newer node.
    list.Push(makeNode(3, 3, 1));
    list.Push(makeNode(0, 0, 2));
    EXPECT_EQ(2u, list.Size());
    EXPECT_EQ(1, list.Find(3, 3)->f);
    list.Clear();
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(nullptr, list.Find(3, 3));
}

TEST(GridManager, InitDefaultsAndBounds)
{
    GridManager* grid = GridManager::sharedDirector();
    const struct
    {
        int columns, rows, wantColumns, wantRows;
    } sizes[] = {{0, 0, 5, 9}, {6, 0, 6, 9}, {3, 4, 3, 4}, {-2, 7, 5, 7}, {5, 1000000, 5, 9}};
    for (const auto& s : sizes)
    {
        grid->init(s.columns, s.rows);
        EXPECT_EQ(s.wantColumns, grid->getColNum());
        EXPECT_EQ(s.wantRows, grid->getRowNum());
        EXPECT_EQ(static_cast<size_t>(s.wantColumns * s.wantRows), grid->getGridList().size());
    }

    grid->init(5, 9);
    Grid* cell = grid->getGridAt(3, 7);
    ASSERT_NE(nullptr, cell);
    EXPECT_EQ(3, cell->getColIndex());
    EXPECT_EQ(7, cell->getRowIndex());
    EXPECT_EQ("3_7", cell->getKey());
    EXPECT_EQ(0u, cell->getWarriorID());
    // The list is row-major: (3, 7) sits at 7 × 5 + 3 = 38.
    EXPECT_EQ(cell, grid->getGridList()[7 * 5 + 3]);
    EXPECT_EQ(nullptr, grid->getGridAt(5, 0));
    EXPECT_EQ(nullptr, grid->getGridAt(-1, 3));
    EXPECT_EQ(nullptr, grid->getGridAt(0, 9));

    // Keys are "column_row"; an empty key, a key missing its underscore, one with an extra part,
    // or one out of range all give null.
    EXPECT_EQ(cell, grid->getGridByKey("3_7"));
    EXPECT_EQ(nullptr, grid->getGridByKey(""));
    EXPECT_EQ(nullptr, grid->getGridByKey("37"));
    EXPECT_EQ(nullptr, grid->getGridByKey("3_7_1"));
    EXPECT_EQ(nullptr, grid->getGridByKey("9_0"));
}

TEST(GridManager, PositionsAndHitTests)
{
    GridManager* grid = GridManager::sharedDirector();
    grid->init(5, 9);
    grid->setGridOffestY(0);
    // A width or height of 0 falls back to 106, and the x offset comes out as 55.
    Grid::setGridWidth(0);
    Grid::setGridHeight(0);
    EXPECT_EQ(106, Grid::getGridWidth());
    EXPECT_EQ(106, Grid::getGridHeight());
    EXPECT_EQ(55, grid->getGridOffestX());

    // The centre of (0, 0) is 55 + 53 = 108 across and 0 + 53 = 53 up.
    cocos2d::CCPoint centre = grid->getGridPosition(0, 0);
    EXPECT_FLOAT_EQ(108.0f, centre.x);
    EXPECT_FLOAT_EQ(53.0f, centre.y);

    EXPECT_EQ(grid->getGridAt(0, 0), grid->getGrid(55.0f, 0.0f));
    // Cells are half-open: x 268 falls in column 2 (267 to 373) and y 423.5 in row 3 (318 to 424).
    // x 54, y -0.5 and y 954 all fall outside.
    EXPECT_EQ(grid->getGridAt(2, 3), grid->getGrid(55.0f + 2 * 106 + 1, 3 * 106 + 105.5f));
    EXPECT_EQ(nullptr, grid->getGrid(54.0f, 10.0f));  // left of the grid
    EXPECT_EQ(nullptr, grid->getGrid(100.0f, -0.5f));
    EXPECT_EQ(nullptr, grid->getGrid(1e30f, 10.0f));
    EXPECT_EQ(nullptr, grid->getGrid(100.0f, 9 * 106.0f));

    // Moving the offset to 140 moves the centre of (0, 0) to 140 + 53 = 193. The offset is reset
    // afterwards so later tests see 0.
    grid->setGridOffestY(140);
    EXPECT_FLOAT_EQ(193.0f, grid->getGridPosition(0, 0).y);
    EXPECT_EQ(grid->getGridAt(0, 0), grid->getGrid(60.0f, 141.0f));
    grid->setGridOffestY(0);
}

TEST(GridManager, SortGridListByColumnThenRowHighestFirst)
{
    Grid a(0, 0), b(0, 1), c(1, 0), d(2, 3);  // (row, column)
    std::vector<Grid*> list{&a, nullptr, &b, &c, &d};
    // Sorting is by column, highest first, then by row, highest first; null entries go to the end.
    GridManager::sortGridList(list);
    ASSERT_EQ(5u, list.size());
    EXPECT_EQ(&d, list[0]);  // column 3
    EXPECT_EQ(&b, list[1]);  // column 1, row 0
    EXPECT_EQ(&c, list[2]);  // column 0, row 1
    EXPECT_EQ(&a, list[3]);
    EXPECT_EQ(nullptr, list[4]);
}

}
