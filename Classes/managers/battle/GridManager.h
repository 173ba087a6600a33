#ifndef __GRID_MANAGER_H__
#define __GRID_MANAGER_H__

#include "cocos2d.h"
#include "Grid.h"

#include <string>
#include <vector>

// The battle grid: columns x rows cells, row by row from the bottom row.
class GridManager
{
public:
    static GridManager* sharedDirector();

    // Rebuilds the cells; 0 columns gives 5 and 0 rows give 9. Counts that
    // are negative or above kMaxCells per side are refused the same way.
    void init(int columns, int rows);

    Grid* getGridAt(int column, int row) const;
    Grid* getGrid(float x, float y) const;
    Grid* getGridByKey(const std::string& key) const;
    cocos2d::CCPoint getGridPosition(int column, int row) const;

    // Highest column first, within a column highest row first.
    static void sortGridList(std::vector<Grid*>& list);

    const std::vector<Grid*>& getGridList() const { return m_grids; }
    int getRowNum() const { return m_rows; }
    int getColNum() const { return m_columns; }
    int getGridOffestX() const { return m_offsetX; }
    int getGridOffestY() const { return m_offsetY; }
    void setGridOffestY(int y) { m_offsetY = y; }

    static const int kDefaultColumns = 5;
    static const int kDefaultRows = 9;
    static const int kMaxCells = 1000;

private:
    GridManager();
    ~GridManager();
    void clear();

    std::vector<Grid*> m_grids;
    int m_rows;
    int m_columns;
    int m_offsetX;
    int m_offsetY;
};

#endif
