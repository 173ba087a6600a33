/*
 * Turns a tower-defence map's text fields into cell types, stand cells, roads, images, background
 * names and hero cells, then answers lookups on them. parse calls the field parsers in a fixed
 * order: the grid count first, since road points and cell keys are converted with the row count,
 * and the cell types before the end, birth and road checks that read them. Each problem goes
 * through fault, which logs it and clears the valid flag, while whatever did parse is kept. Roads
 * are heap objects owned by the map and freed in clear.
 */
#include "TDMapData.h"
#include "BattleText.h"
#include "Grid.h"
#include "GridManager.h"

#include <cstdlib>

namespace
{
// Largest accepted cell width or height; larger sizes fault and become 0.
const int kMaxCellPixels = 10000;
const char* kMapSourceFolder = "mapSource/";
}

// ------------------------------------------------------------ TDRoadPath

TDRoadPath::TDRoadPath()
{
}

bool TDRoadPath::parse(const std::string& points, int rows)
{
    // Bad pieces fault the road but are skipped, so the good points are still kept.
    m_list.clear();
    std::vector<std::string> pieces;
    BattleText::split(points, ",", pieces);
    bool ok = true;
    // The file lists a road from the base back to the birth cell; monsters
    // walk it the other way.
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it)
    {
        int column = 0;
        int row = 0;
        if (!BattleText::parseCellKey(*it, column, row))
        {
            ok = false;
            continue;
        }
        // Flips the row: with 10 rows, row 2 becomes 7.
        m_list.push_back(ASPoint(column, rows - 1 - row));
    }
    return ok;
}

// ------------------------------------------------------------- TDMapData

TDMapData::TDMapData()
    : m_cellWidth(0), m_cellHeight(0), m_columns(GridManager::kDefaultColumns), m_rows(GridManager::kDefaultRows),
      m_hasEndPoint(false), m_valid(true)
{
}

TDMapData::~TDMapData()
{
    clear();
}

void TDMapData::clear()
{
    // The map owns every road and frees it here.
    for (auto& road : m_roads)
        delete road.second;
    m_roads.clear();
}

void TDMapData::fault(const char* method, const std::string& detail)
{
    cocos2d::CCLog("[TDMapData::%s]%s: %s", method, m_sourceName.c_str(), detail.c_str());
    m_valid = false;
}

bool TDMapData::parse(const std::string& gridType, const std::string& sceneObject, const std::string& roadPath,
                      const std::string& gridBlock, const std::string& backgroundImg, const std::string& gridSize,
                      const std::string& gridNum, const std::string& pkMyHero, const std::string& pkEnemyHero)
{
    // The flag is set true for the run, so the return value reports only this call, while the
    // stored flag stays false after any earlier failure. Lists from an earlier call are kept and
    // added to; only the birth points are rebuilt.
    bool validBefore = m_valid;
    m_valid = true;
    parseMapGridNum(gridNum);
    parseMapGridSize(gridSize);
    parseGridType(gridType);
    parseSceneObjectPoint(sceneObject);
    parseRoadPath(roadPath);
    parseMapImage(gridBlock);
    parseBGName(backgroundImg);
    parsePKMyHero(pkMyHero);
    parsePKEnemyHero(pkEnemyHero);
    parseEndGrid();
    parseStartGrid();
    checkRoads();
    bool parsedClean = m_valid;
    m_valid = validBefore && parsedClean;
    return parsedClean;
}

void TDMapData::parseMapGridNum(const std::string& text)
{
    std::vector<std::string> pieces;
    BattleText::split(text, ",", pieces);
    if (pieces.size() == 2)
    {
        // Non-numeric text reads as 0 and then falls back to the default below; e.g. "0,12" keeps
        // the default column count with 12 rows.
        m_columns = atoi(pieces[0].c_str());
        m_rows = atoi(pieces[1].c_str());
    }
    else if (!text.empty())
    {
        // Empty text is not a fault and keeps the counts already set.
        fault("parseMapGridNum", "bad gridNum " + text);
    }
    if (m_columns < 0 || m_columns > GridManager::kMaxCells || m_rows < 0 || m_rows > GridManager::kMaxCells)
    {
        fault("parseMapGridNum", "grid size out of range " + text);
        m_columns = 0;
        m_rows = 0;
    }
    if (m_columns == 0)
        m_columns = GridManager::kDefaultColumns;
    if (m_rows == 0)
        m_rows = GridManager::kDefaultRows;
}

void TDMapData::parseMapGridSize(const std::string& text)
{
    std::vector<std::string> pieces;
    BattleText::split(text, ",", pieces);
    if (pieces.size() == 2)
    {
        // Unlike the grid count, there is no default here; 0 stays.
        m_cellWidth = atoi(pieces[0].c_str());
        m_cellHeight = atoi(pieces[1].c_str());
        if (m_cellWidth < 0 || m_cellWidth > kMaxCellPixels || m_cellHeight < 0 || m_cellHeight > kMaxCellPixels)
        {
            fault("parseMapGridSize", "cell size out of range " + text);
            m_cellWidth = 0;
            m_cellHeight = 0;
        }
    }
    else if (!text.empty())
    {
        fault("parseMapGridSize", "bad gridSize " + text);
    }
}

void TDMapData::forEachAssignment(const char* what, const std::string& text, const AssignmentHandler& onItem)
{
    std::vector<std::string> items;
    BattleText::split(text, ":", items);
    for (const std::string& item : items)
    {
        std::vector<std::string> pair;
        BattleText::split(item, "=", pair);
        // Items with more than one '=' pass, and only the first two parts are used.
        if (pair.size() < 2)
        {
            fault(what, "item without '=' " + item);
            continue;
        }
        onItem(item, pair[0], pair[1]);
    }
}

void TDMapData::parseKeyValueList(const char* what, const std::string& text, std::map<std::string, int>& out)
{
    forEachAssignment(what, text, [&](const std::string&, const std::string& name, const std::string& value) {
        std::string key = name;
        // The key is converted in place with the row count; a failed or empty key faults and is
        // skipped. A repeated key keeps the later value.
        if (!BattleText::transformGridKey(key, m_rows) || key.empty())
        {
            fault(what, "bad cell key " + name);
            return;
        }
        out[key] = atoi(value.c_str());
    });
}

void TDMapData::parseGridType(const std::string& text)
{
    parseKeyValueList("parseGridType", text, m_gridTypes);
}

void TDMapData::parseSceneObjectPoint(const std::string& text)
{
    parseKeyValueList("parseSceneObjectPoint", text, m_standCells);
}

void TDMapData::parseRoadPath(const std::string& text)
{
    forEachAssignment("parseRoadPath", text, [&](const std::string&, const std::string& name, const std::string& points) {
        // Stored even when some of its points failed, so a faulty road is still looked up.
        TDRoadPath* road = new TDRoadPath();
        if (!road->parse(points, m_rows))
            fault("parseRoadPath", "bad point in road " + name);
        // A name given twice keeps the later road.
        TDRoadPath*& slot = m_roads[name];
        // A new name gets a null slot, and deleting null does nothing.
        delete slot;
        slot = road;
    });
}

void TDMapData::parseMapImage(const std::string& text)
{
    forEachAssignment("parseMapImage", text, [&](const std::string& item, const std::string&, const std::string& value) {
        std::vector<std::string> fields;
        // The value is x, y and an image name; extra fields are ignored, as is the item's own
        // name.
        BattleText::split(value, ",", fields);
        if (fields.size() < 3)
        {
            fault("parseMapImage", "bad image item " + item);
            return;
        }
        if (!BattleText::isSafeRelativeName(fields[2]))
        {
            fault("parseMapImage", "refused image name " + fields[2]);
            return;
        }
        // Non-numeric coordinates read as 0.
        cocos2d::CCPoint position(static_cast<float>(atof(fields[0].c_str())), static_cast<float>(atof(fields[1].c_str())));
        m_images.push_back(std::make_pair(position, fields[2]));
    });
}

void TDMapData::parseBGName(const std::string& text)
{
    std::vector<std::string> names;
    BattleText::split(text, ",", names);
    for (const std::string& name : names)
    {
        // Refused names are left out; the others keep their order.
        if (!BattleText::isSafeRelativeName(name))
        {
            fault("parseBGName", "refused background name " + name);
            continue;
        }
        m_bgNames.push_back(name);
    }
}

void TDMapData::parseKeyList(const char* what, const std::string& text, std::vector<std::string>& out)
{
    std::vector<std::string> keys;
    BattleText::split(text, ":", keys);
    for (std::string key : keys)
    {
        // Copied because the conversion changes the key in place and the log needs the text as
        // given.
        std::string original = key;
        if (!BattleText::transformGridKey(key, m_rows) || key.empty())
        {
            fault(what, "bad cell key " + original);
            continue;
        }
        out.push_back(key);
    }
}

void TDMapData::parsePKMyHero(const std::string& text)
{
    parseKeyList("parsePKMyHero", text, m_pkMyHero);
}

void TDMapData::parsePKEnemyHero(const std::string& text)
{
    parseKeyList("parsePKEnemyHero", text, m_pkEnemyHero);
}

void TDMapData::parseEndGrid()
{
    // Only the first end cell in key order counts; if its key does not parse, the end point is
    // left as it was and later end cells are not tried.
    for (const auto& entry : m_gridTypes)
    {
        if (entry.second != kCellEnd)
            continue;
        int column = 0;
        int row = 0;
        if (BattleText::parseCellKey(entry.first, column, row))
        {
            m_endPoint = ASPoint(column, row);
            m_hasEndPoint = true;
        }
        return;
    }
}

void TDMapData::parseStartGrid()
{
    // Rebuilt on each parse: every birth cell in key order.
    m_birthPoints.clear();
    for (const auto& entry : m_gridTypes)
    {
        int column = 0;
        int row = 0;
        if (entry.second == kCellBirth && BattleText::parseCellKey(entry.first, column, row))
            m_birthPoints.push_back(ASPoint(column, row));
    }
}

void TDMapData::checkRoads()
{
    for (const auto& road : m_roads)
    {
        const std::vector<ASPoint>& points = road.second->getList();
        // Fewer than two points gives no steps to check.
        if (points.size() < 2)
        {
            fault("checkRoads", "road " + road.first + " has fewer than two cells");
            continue;
        }
        for (size_t i = 0; i < points.size(); ++i)
        {
            const ASPoint& p = points[i];
            if (p.x < 0 || p.y < 0 || p.x >= m_columns || p.y >= m_rows)
            {
                fault("checkRoads", "road " + road.first + " leaves the grid at " + Grid::makeGridKey(p.x, p.y));
                break;
            }
            if (i > 0)
            {
                const ASPoint& q = points[i - 1];
                // Steps must go to a side neighbour: (3,4) to (4,5) has distance 2 and faults, and
                // so does a repeated cell.
                if (std::abs(p.x - q.x) + std::abs(p.y - q.y) != 1)
                {
                    fault("checkRoads", "road " + road.first + " jumps to " + Grid::makeGridKey(p.x, p.y));
                    // Only the first bad cell is reported, but the base check below still runs.
                    break;
                }
            }
        }
        // The points were reversed on parse, so the last one is where monsters arrive.
        if (getGridType(Grid::makeGridKey(points.back().x, points.back().y)) != kCellEnd)
            fault("checkRoads", "road " + road.first + " does not end at the base");
    }
}

int TDMapData::getGridType(const std::string& key) const
{
    auto it = m_gridTypes.find(key);
    // Unknown keys read as type 0.
    return it == m_gridTypes.end() ? 0 : it->second;
}

bool TDMapData::isBolckGrid(const std::string& key) const
{
    return getGridType(key) == kCellBlock;
}

TDRoadPath* TDMapData::getRoadPath(const std::string& name) const
{
    auto it = m_roads.find(name);
    return it == m_roads.end() ? nullptr : it->second;
}

std::vector<Grid*> TDMapData::gridsOfKeys(const std::vector<std::string>& keys) const
{
    std::vector<Grid*> grids;
    GridManager* manager = GridManager::sharedDirector();
    for (const std::string& key : keys)
    {
        Grid* grid = manager->getGridByKey(key);
        // Keys with no cell in the grid manager are dropped silently, so the grid must be built
        // before these lookups.
        if (grid != nullptr)
            grids.push_back(grid);
    }
    return grids;
}

std::vector<Grid*> TDMapData::getWarriorGridList() const
{
    std::vector<std::string> keys;
    // Only the keys are used; the values are ignored.
    for (const auto& entry : m_standCells)
        keys.push_back(entry.first);
    return gridsOfKeys(keys);
}

std::vector<Grid*> TDMapData::getPKMyHeroGridList() const
{
    return gridsOfKeys(m_pkMyHero);
}

std::vector<Grid*> TDMapData::getPKEnemyHeroGridList() const
{
    return gridsOfKeys(m_pkEnemyHero);
}

void TDMapData::modifyRoadPath(const std::string& key, const std::vector<ASPoint>& points)
{
    std::string name = key;
    // A key that cannot be converted, or a road name not found, leaves every road unchanged. New
    // points are not passed through checkRoads.
    if (!BattleText::transformGridKey(name, m_rows))
        return;
    TDRoadPath* road = getRoadPath(name);
    if (road != nullptr)
        road->setList(points);
}

std::string TDMapData::getMapSourcePath(const std::string& name)
{
    // A refused name gives an empty string, so callers must check for it.
    if (!BattleText::isSafeRelativeName(name))
    {
        cocos2d::CCLog("[TDMapData::getMapSourcePath]refused image name %s", name.c_str());
        return std::string();
    }
    // e.g. "bg.png" becomes "mapSource/bg.png".
    return kMapSourceFolder + name;
}
