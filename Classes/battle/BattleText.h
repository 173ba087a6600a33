#ifndef __BATTLE_TEXT_H__
#define __BATTLE_TEXT_H__

#include <string>
#include <vector>

// Text helpers of the battle: data lists in map files and tables are plain
// strings split on single separators; cell keys are "column_row".
namespace BattleText
{
    // Appends every piece between separators, empty pieces included;
    // an empty text appends nothing.
    void split(const std::string& text, const std::string& separator, std::vector<std::string>& out);

    // Reads "c_r" (exactly two pieces). False for anything else, and for a
    // coordinate no grid can hold.
    bool parseCellKey(const std::string& key, int& column, int& row);

    // Flips the row of a cell key between the map files' frame (row 0 at the
    // top) and the grid's frame (row 0 at the bottom). An empty key stays as
    // it is; a key without "_", or with a coordinate no grid can hold, is left
    // unchanged and false is returned.
    bool transformGridKey(std::string& key, int rows);

    // True for a relative file name that stays inside its folder: not empty,
    // not absolute, no ".." component, no backslash or drive separator.
    bool isSafeRelativeName(const std::string& name);
}

#endif
