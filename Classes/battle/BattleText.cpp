/*
 * Splits battle text on a separator and reads "column_row" cell keys. Both key readers go through
 * parseCoordinate, which refuses any coordinate beyond GridManager::kMaxCells in either sign.
 * transformGridKey writes the flipped key back with Grid::makeGridKey, and isSafeRelativeName
 * checks a file name piece by piece after splitting on "/".
 */
#include "BattleText.h"
#include "Grid.h"
#include "GridManager.h"
#include "ToolsFun.h"

#include <cstdlib>

namespace BattleText
{

void split(const std::string& text, const std::string& separator, std::vector<std::string>& out)
{
    splitStr(text, separator.c_str(), out);
}

namespace
{
// A coordinate read as atoi reads it (a leading whole number, else 0), but
// refused past what any grid holds: the row flip would overflow on it.
bool parseCoordinate(const std::string& text, int& out)
{
    // Base 10 from the start: a leading sign is taken, reading stops at the first non-digit, and
    // text with no leading digits reads as 0.
    long value = strtol(text.c_str(), nullptr, 10);
    if (value < -GridManager::kMaxCells || value > GridManager::kMaxCells)
        return false;
    out = static_cast<int>(value);
    return true;
}
}

bool parseCellKey(const std::string& key, int& column, int& row)
{
    std::vector<std::string> parts;
    split(key, "_", parts);
    // Empty pieces are kept, so "_4" passes as column 0, row 4, while "3" and "1_2_3" fail.
    if (parts.size() != 2)
        return false;
    int c = 0;
    int r = 0;
    if (!parseCoordinate(parts[0], c) || !parseCoordinate(parts[1], r))
        return false;
    column = c;
    row = r;
    return true;
}

bool transformGridKey(std::string& key, int rows)
{
    if (key.empty())
        return true;
    std::string::size_type at = key.find('_');
    if (at == std::string::npos)
        return false;
    int column = 0;
    int row = 0;
    if (!parseCoordinate(key.substr(0, at), column) || !parseCoordinate(key.substr(at + 1), row))
        return false;
    // With 8 rows, "2_0" becomes "2_7" and "2_7" becomes "2_0".
    key = Grid::makeGridKey(column, rows - 1 - row);
    return true;
}

bool isSafeRelativeName(const std::string& name)
{
    if (name.empty() || name[0] == '/')
        return false;
    if (name.find('\\') != std::string::npos || name.find(':') != std::string::npos)
        return false;
    if (name.find('\0') != std::string::npos)
        return false;
    std::vector<std::string> parts;
    split(name, "/", parts);
    for (const std::string& part : parts)
    {
        if (part == "..")
            return false;
    }
    return true;
}

}
