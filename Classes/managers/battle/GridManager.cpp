/*
 * Builds and owns the battle grid as one flat vector of heap-allocated Grid cells, stored row by
 * row, and converts between cell coordinates, pixel points and text keys. init frees the old cells
 * before building new ones, so any cell pointer handed out earlier is deleted with them. getGrid
 * and getGridByKey both end in getGridAt, the single bounds-checked lookup. Pixel conversions use
 * the x and y offsets together with the cell size from Grid.
 */
#include "GridManager.h"
#include "BattleText.h"

#include <algorithm>
#include <cmath>

GridManager* GridManager::sharedDirector()
{
    static GridManager* s_instance = new GridManager();
    return s_instance;
}

GridManager::GridManager()
    : m_rows(0), m_columns(0), m_offsetX(55), m_offsetY(0)
{
}

GridManager::~GridManager()
{
    clear();
}

void GridManager::clear()
{
    for (Grid* grid : m_grids)
        delete grid;
    m_grids.clear();
}

void GridManager::init(int columns, int rows)
{
    clear();
    if (columns < 0 || columns > kMaxCells)
    {
        cocos2d::CCLog("[GridManager::init]bad column count %d", columns);
        columns = 0;
    }
    if (rows < 0 || rows > kMaxCells)
    {
        cocos2d::CCLog("[GridManager::init]bad row count %d", rows);
        rows = 0;
    }
    // Counts refused above were reset to 0, so they fall back to the defaults here as well:
    // init(0, 0) and init(-3, 2000) both give 5 columns by 9 rows.
    m_rows = rows == 0 ? kDefaultRows : rows;
    m_columns = columns == 0 ? kDefaultColumns : columns;
    m_grids.reserve(static_cast<size_t>(m_rows) * static_cast<size_t>(m_columns));
    for (int r = 0; r < m_rows; ++r)
    {
        for (int c = 0; c < m_columns; ++c)
            m_grids.push_back(new Grid(r, c, 0));
    }
}

Grid* GridManager::getGridAt(int column, int row) const
{
    if (column < 0 || row < 0 || column >= m_columns || row >= m_rows)
        return nullptr;
    // Row-major index: with 5 columns, column 2 of row 3 is 3 * 5 + 2 = 17.
    size_t index = static_cast<size_t>(row) * static_cast<size_t>(m_columns) + static_cast<size_t>(column);
    if (index >= m_grids.size())
        return nullptr;
    return m_grids[index];
}

Grid* GridManager::getGrid(float x, float y) const
{
    // Floors the offset-relative coordinate by the cell size. With offset x 55 and cell width w, x
    // = 55 + 2.5w gives column 2, and any x left of 55 gives a negative column.
    float column = floorf((x - static_cast<float>(m_offsetX)) / static_cast<float>(Grid::getGridWidth()));
    float row = floorf((y - static_cast<float>(m_offsetY)) / static_cast<float>(Grid::getGridHeight()));
    // Keep the float-to-int conversion defined for points far off the map.
    if (!(column >= 0.0f && row >= 0.0f) || column >= static_cast<float>(m_columns) || row >= static_cast<float>(m_rows))
        return nullptr;
    return getGridAt(static_cast<int>(column), static_cast<int>(row));
}

Grid* GridManager::getGridByKey(const std::string& key) const
{
    if (key.empty())
        return nullptr;
    int column = 0;
    int row = 0;
    if (!BattleText::parseCellKey(key, column, row))
    {
        cocos2d::CCLog("[GridManager::getGridByKey]bad key %s", key.c_str());
        return nullptr;
    }
    return getGridAt(column, row);
}

cocos2d::CCPoint GridManager::getGridPosition(int column, int row) const
{
    // Gives the cell's centre, so column 0 lands half a cell width to the right of the offset.
    double x = m_offsetX + (column + 0.5) * Grid::getGridWidth();
    double y = m_offsetY + (row + 0.5) * Grid::getGridHeight();
    return cocos2d::CCPoint(static_cast<float>(x), static_cast<float>(y));
}

void GridManager::sortGridList(std::vector<Grid*>& list)
{
    // Null cells have no place in the order; keep them out of the sort so
    // the comparison stays a strict weak order.
    auto end = std::stable_partition(list.begin(), list.end(), [](const Grid* g) { return g != nullptr; });
    // Sorts descending on column * 100 + row: column 2 row 5 (205) comes before column 1 row 99
    // (199).
    std::sort(list.begin(), end, [](const Grid* a, const Grid* b) {
        return a->getColIndex() * 100 + a->getRowIndex() > b->getColIndex() * 100 + b->getRowIndex();
    });
}
