/*
 * Holds one cell's row, column and warrior id, builds "column_row" keys, and keeps a cell width
 * and height shared by all cells, which read as kDefaultCellSize when unset or set to zero or
 * less.
 */
#include "Grid.h"

int Grid::s_gridWidth = 0;
int Grid::s_gridHeight = 0;

Grid::Grid(int row, int column, unsigned long long warriorId)
    : m_row(row), m_column(column), m_warriorId(warriorId)
{
}

Grid::~Grid()
{
}

std::string Grid::getKey() const
{
    return makeGridKey(m_column, m_row);
}

// Column first: (3, 5) gives "3_5".
std::string Grid::makeGridKey(int column, int row)
{
    return std::to_string(column) + "_" + std::to_string(row);
}

void Grid::setGridWidth(int width)
{
    s_gridWidth = width <= 0 ? kDefaultCellSize : width;
}

int Grid::getGridWidth()
{
    if (s_gridWidth == 0)
        s_gridWidth = kDefaultCellSize;
    return s_gridWidth;
}

void Grid::setGridHeight(int height)
{
    s_gridHeight = height <= 0 ? kDefaultCellSize : height;
}

int Grid::getGridHeight()
{
    if (s_gridHeight == 0)
        s_gridHeight = kDefaultCellSize;
    return s_gridHeight;
}
