#ifndef __BATTLE_GRID_H__
#define __BATTLE_GRID_H__

#include <string>

// One cell of the battle grid, row 0 at the bottom of the map.
class Grid
{
public:
    Grid(int row, int column, unsigned long long warriorId = 0);
    virtual ~Grid();

    int getColIndex() const { return m_column; }
    int getRowIndex() const { return m_row; }
    std::string getKey() const;
    static std::string makeGridKey(int column, int row);

    void setWarriorID(unsigned long long id) { m_warriorId = id; }
    unsigned long long getWarriorID() const { return m_warriorId; }

    // Shared cell size; 0 means "not set" and reads as 106.
    static void setGridWidth(int width);
    static int getGridWidth();
    static void setGridHeight(int height);
    static int getGridHeight();

    static const int kDefaultCellSize = 106;

private:
    int m_row;
    int m_column;
    unsigned long long m_warriorId;

    static int s_gridWidth;
    static int s_gridHeight;
};

#endif
