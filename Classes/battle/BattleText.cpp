#include "BattleText.h"
#include "Grid.h"
#include "ToolsFun.h"

#include <cstdlib>

namespace BattleText
{

void split(const std::string& text, const std::string& separator, std::vector<std::string>& out)
{
    splitStr(text, separator.c_str(), out);
}

bool parseCellKey(const std::string& key, int& column, int& row)
{
    std::vector<std::string> parts;
    split(key, "_", parts);
    if (parts.size() != 2)
        return false;
    column = atoi(parts[0].c_str());
    row = atoi(parts[1].c_str());
    return true;
}

bool transformGridKey(std::string& key, int rows)
{
    if (key.empty())
        return true;
    std::string::size_type at = key.find('_');
    if (at == std::string::npos)
        return false;
    int column = atoi(key.substr(0, at).c_str());
    int row = atoi(key.substr(at + 1).c_str());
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
