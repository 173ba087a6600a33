#include "BattlePreload.h"
#include "BattleText.h"
#include "Grid.h"
#include "GridManager.h"
#include "INS_AnimationAssets.h"
#include "MapDataManager.h"
#include "Table_Manager.h"

#include <algorithm>

USING_NS_CC;

BattlePreload* BattlePreload::create()
{
    BattlePreload* node = new BattlePreload();
    node->init();
    node->autorelease();
    return node;
}

BattlePreload::BattlePreload()
    : preloadFrame(0), preloadTotal(50), preloadID(0), barWidth(480.0f), animStartX(0.0f), progress(0.0f),
      figureX(0.0f), mapLoaded(false), animFileName("battlePreloadAnim.xml")
{
}

BattlePreload::~BattlePreload()
{
    zuz1000::INS_AnimationAssetsCache::sharedDirector()->removeAssets(animFileName);
}

std::string BattlePreload::getMapFilePath(int id)
{
    Table_questMapConfig* row = Table_Manager::sharedDirector()->getTable_questMapConfig(id);
    if (row == nullptr)
    {
        CCLog("[BattlePreload::loadMapData]stage %d has no row", id);
        return std::string();
    }
    const std::string file = row->mapName + ".mt";
    if (!BattleText::isSafeRelativeName(file))
    {
        CCLog("[BattlePreload::loadMapData]stage %d names no usable map (%s)", id, row->mapName.c_str());
        return std::string();
    }
    return "mapDatas/" + file;
}

bool BattlePreload::checkMapData(int id)
{
    const std::string path = getMapFilePath(id);
    if (path.empty())
        return false;
    if (!MapDataManager::sharedDirector()->loadMapData(path))
    {
        CCLog("[BattlePreload::checkMapData]stage %d: map %s is missing or broken, no battle", id, path.c_str());
        return false;
    }
    return true;
}

void BattlePreload::preLoad(int id)
{
    preloadFrame = 0;
    preloadTotal = 50;
    preloadID = id;
    initPreloadBattleUI();
    loadMapData();
    initGridData();
    CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(this, 0, false);
    CCNotificationCenter::sharedNotificationCenter()->postNotification("onBattlePreloadEnd");
}

void BattlePreload::initPreloadBattleUI()
{
    // The layout comes with the battle screens; the figure starts at 0.
    animStartX = 0.0f;
    figureX = animStartX;
    progress = 0.0f;
}

void BattlePreload::loadMapData()
{
    const std::string path = getMapFilePath(preloadID);
    mapLoaded = !path.empty() && MapDataManager::sharedDirector()->loadMapData(path);
}

void BattlePreload::initGridData()
{
    TDMapData* map = MapDataManager::sharedDirector()->getCurrentMapData();
    if (map == nullptr)
        return;
    GridManager* grid = GridManager::sharedDirector();
    const double height = CCDirector::sharedDirector()->getWinSize().height;
    grid->setGridOffestY(static_cast<int>((height - 960.0) * 0.8));
    grid->init(map->getMapGridColNum(), map->getMapGridRowNum());
    Grid::setGridWidth(map->getMapGridWidth());
    Grid::setGridHeight(map->getMapGridHeight());
}

void BattlePreload::update(float)
{
    preloadFrame += 1;
    updatePreloadPross(preloadFrame, preloadTotal);
    if (preloadFrame == preloadTotal)
    {
        CCDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(this);
        CCNotificationCenter::sharedNotificationCenter()->postNotification("onBattlePreloadUIRemoved");
    }
}

void BattlePreload::updatePreloadPross(int current, int total)
{
    progress = total == 0 ? 0.0f : static_cast<float>(std::min(current, total) * 0.1 / (total * 0.1));
    figureX = static_cast<float>(static_cast<int>(animStartX + progress * barWidth));
}
