#ifndef __TD_MAP_DATA_H__
#define __TD_MAP_DATA_H__

#include "cocos2d.h"
#include "AStarPathFinder.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class Grid;

// One monster road, in walking order from the birth cell to the base, in the
// grid frame (row 0 at the bottom).
class TDRoadPath
{
public:
    TDRoadPath();

    // points: file-frame keys joined by ",", listed from the base back to the
    // birth cell. Malformed points are skipped; false when any was.
    bool parse(const std::string& points, int rows);
    const std::vector<ASPoint>& getList() const { return m_list; }
    void setList(const std::vector<ASPoint>& list) { m_list = list; }

private:
    std::vector<ASPoint> m_list;
};

// The parsed form of a ".mt" map file. Keys held here are in the grid frame;
// road names are kept as the file writes them (file frame).
class TDMapData
{
public:
    enum CellType
    {
        kCellBlock = 1,
        kCellBirth = 2,
        kCellEnd = 3,
    };

    typedef std::map<std::string, int> GridTypeMap;
    typedef std::map<std::string, TDRoadPath*> RoadMap;
    typedef std::vector<std::pair<cocos2d::CCPoint, std::string>> MapImageList;

    TDMapData();
    virtual ~TDMapData();

    // Fills the map from the nine element texts. Malformed items are logged
    // and skipped; false when anything was skipped.
    bool parse(const std::string& gridType, const std::string& sceneObject, const std::string& roadPath,
               const std::string& gridBlock, const std::string& backgroundImg, const std::string& gridSize,
               const std::string& gridNum, const std::string& pkMyHero, const std::string& pkEnemyHero);

    int getMapGridWidth() const { return m_cellWidth; }
    int getMapGridHeight() const { return m_cellHeight; }
    int getMapGridColNum() const { return m_columns; }
    int getMapGridRowNum() const { return m_rows; }

    int getGridType(const std::string& key) const;
    bool isBolckGrid(const std::string& key) const;

    const GridTypeMap& getGridTypeMap() const { return m_gridTypes; }
    const MapImageList& getMapImageMap() const { return m_images; }
    const std::vector<std::string>& getMapBGNameList() const { return m_bgNames; }
    const std::vector<ASPoint>& getStartPointList() const { return m_birthPoints; }
    const ASPoint& getEndPoint() const { return m_endPoint; }
    bool hasEndPoint() const { return m_hasEndPoint; }
    const std::map<std::string, int>& getSceneObjectMap() const { return m_standCells; }
    const std::vector<std::string>& getPKMyHeroKeyList() const { return m_pkMyHero; }
    const std::vector<std::string>& getPKEnemyHeroKeyList() const { return m_pkEnemyHero; }

    TDRoadPath* getRoadPath(const std::string& name) const;
    const RoadMap& getAllRoadPath() const { return m_roads; }

    std::vector<Grid*> getWarriorGridList() const;
    std::vector<Grid*> getPKMyHeroGridList() const;
    std::vector<Grid*> getPKEnemyHeroGridList() const;

    // key: grid-frame key of a birth cell; replaces the road of that name.
    void modifyRoadPath(const std::string& key, const std::vector<ASPoint>& points);

    // "mapSource/" + name, or empty for a name that would leave the folder.
    static std::string getMapSourcePath(const std::string& name);

    // Name used in log lines (the file the map came from).
    void setSourceName(const std::string& name) { m_sourceName = name; }
    const std::string& getSourceName() const { return m_sourceName; }

    // False when the file could not be read, was not XML, lacked a required
    // element or had malformed items. The battle may refuse such a map.
    bool isValid() const { return m_valid; }
    void setValid(bool valid) { m_valid = valid; }

private:
    void parseMapGridNum(const std::string& text);
    void parseMapGridSize(const std::string& text);
    void parseGridType(const std::string& text);
    void parseSceneObjectPoint(const std::string& text);
    void parseRoadPath(const std::string& text);
    void parseMapImage(const std::string& text);
    void parseBGName(const std::string& text);
    void parsePKMyHero(const std::string& text);
    void parsePKEnemyHero(const std::string& text);
    void parseEndGrid();
    void parseStartGrid();
    void checkRoads();

    // Calls onItem(item, name, value) for each "name=value" item of a ":" list.
    typedef std::function<void(const std::string& item, const std::string& name, const std::string& value)> AssignmentHandler;
    void forEachAssignment(const char* what, const std::string& text, const AssignmentHandler& onItem);
    void parseKeyValueList(const char* what, const std::string& text, std::map<std::string, int>& out);
    void parseKeyList(const char* what, const std::string& text, std::vector<std::string>& out);
    std::vector<Grid*> gridsOfKeys(const std::vector<std::string>& keys) const;
    void fault(const char* method, const std::string& detail);
    void clear();

    GridTypeMap m_gridTypes;
    std::map<std::string, int> m_standCells;
    RoadMap m_roads;
    std::vector<std::string> m_bgNames;
    std::vector<std::string> m_pkMyHero;
    std::vector<std::string> m_pkEnemyHero;
    MapImageList m_images;
    int m_cellWidth;
    int m_cellHeight;
    int m_columns;
    int m_rows;
    ASPoint m_endPoint;
    bool m_hasEndPoint;
    std::vector<ASPoint> m_birthPoints;
    std::string m_sourceName;
    bool m_valid;
};

#endif
