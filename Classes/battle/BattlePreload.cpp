/*
 * Runs the battle's loading screen and the map work behind it. preLoad builds the UI (a progress
 * bar, a running figure, a random hero and a random tip), loads the stage's map file, sizes the
 * grid from that map, schedules a per-frame update and posts "onBattlePreloadEnd" straight away.
 * Each update then advances a frame counter, scales the bar and moves the figure along it. On the
 * last frame it unschedules itself and posts "onBattlePreloadUIRemoved". The static path and check
 * helpers are also used before any loading screen exists.
 */
#include "BattlePreload.h"
#include "BattleText.h"
#include "Grid.h"
#include "GridManager.h"
#include "INS_Animation.h"
#include "INS_AnimationAssets.h"
#include "INS_UIWidgets.h"
#include "MapDataManager.h"
#include "Table_Manager.h"
#include "UIDataManager.h"
#include "UI_battlePreload.h"
#include "heromanager.h"

#include <algorithm>

USING_NS_CC;

BattlePreload* BattlePreload::create()
{
    BattlePreload* node = new BattlePreload();
    node->init();
    node->autorelease();
    return node;
}

// preloadTotal and barWidth are set again by preLoad and initPreloadBattleUI, so these defaults
// only matter before those calls.
BattlePreload::BattlePreload()
    : preloadFrame(0), preloadTotal(50), preloadID(0), barWidth(480.0f), animStartX(0.0f), progress(0.0f),
      figureX(0.0f), mapLoaded(false), preloadUI(nullptr), preloadAnim(nullptr), animFileName("battlePreloadAnim.xml")
{
}

BattlePreload::~BattlePreload()
{
    // The UI assets and the animation file's assets are released here, so removing this node frees
    // the loading screen.
    UI_battlePreload::disposeUIAssets();
    preloadUI = nullptr;
    preloadAnim = nullptr;
    zuz1000::INS_AnimationAssetsCache::sharedDirector()->removeAssets(animFileName);
}

std::string BattlePreload::getMapFilePath(int id)
{
    // Example: a row whose map name is "m1" gives "mapDatas/m1.mt". A missing row, or a name that
    // fails the relative-name check, gives an empty string.
    Table_questMapConfig* row = Table_Manager::sharedDirector()->getTable_questMapConfig(id);
    if (row == nullptr)
    {
        CCLog("[BattlePreload::loadMapData]stage %d has no row", id);
        return std::string();
    }
    const std::string file = row->mapName + ".mt";
    // The check covers the name together with its extension, so the whole file name must stay
    // inside the folder.
    if (!BattleText::isSafeRelativeName(file))
    {
        CCLog("[BattlePreload::loadMapData]stage %d names no usable map (%s)", id, row->mapName.c_str());
        return std::string();
    }
    return "mapDatas/" + file;
}

bool BattlePreload::checkMapData(int id)
{
    // An empty path has already been logged by getMapFilePath, so it fails without a second log.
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
    // The counters reset here, so calling preLoad again restarts the 50-frame run.
    preloadFrame = 0;
    preloadTotal = 50;
    preloadID = id;
    // The steps run in order: the UI first, then the map, then the grid, which reads the map just
    // made current.
    initPreloadBattleUI();
    loadMapData();
    initGridData();
    CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(this, 0, false);
    // Posted synchronously, so BattleModule builds the scene during this call, while the loading
    // screen keeps running its frames.
    CCNotificationCenter::sharedNotificationCenter()->postNotification("onBattlePreloadEnd");
}

void BattlePreload::initPreloadBattleUI()
{
    // The UI is built only once, even when preLoad runs again.
    if (preloadUI != nullptr)
        return;
    preloadUI = UI_battlePreload::create();
    addChild(preloadUI);
    zuz1000::INS_AnimationAssets* assets =
        zuz1000::INS_AnimationAssetsCache::sharedDirector()->getAnimationAssets("animiAssets", animFileName, "mc_anim");
    // Without the animation, progress and figureX are still computed; only the figure stays
    // hidden.
    preloadAnim = assets != nullptr ? zuz1000::INS_Animation::createWithAssets(assets) : nullptr;
    if (preloadAnim != nullptr)
    {
        preloadUI->addChild(preloadAnim);
        // The figure sits 60 points above the background clip, or at (0, 60) when there is no
        // background.
        const CCPoint back = preloadUI->getMc_bg() != nullptr ? preloadUI->getMc_bg()->getPosition() : CCPointZero;
        preloadAnim->setPosition(CCPoint(back.x, back.y + 60.0f));
        preloadAnim->play();
    }
    else
    {
        CCLog("[BattlePreload::initPreloadBattleUI]no mc_anim in %s", animFileName.c_str());
    }
    if (preloadUI->getMc_bar() != nullptr)
        preloadUI->getMc_bar()->setScaleX(0.0f);
    barWidth = 480.0f;
    // The figure's start x is the left end of its run; updatePreloadPross moves it right by at
    // most barWidth.
    animStartX = preloadAnim != nullptr ? preloadAnim->getPositionX() : 0.0f;
    figureX = animStartX;
    progress = 0.0f;

    UIDataManager* data = UIDataManager::instance();
    const int heroID = data->getPreBattleRandomHero();
    // A negative hero id is clamped to 0 before the lookup; when no hero row is found, the
    // portrait is not filled.
    if (Table_heroInfo* hero = heromanager::instance()->getdata(static_cast<uint32_t>(std::max(0, heroID))))
        data->fillHeroContainer(preloadUI, nullptr, hero, IMG_SIZE_PORTRAIT, true);
    if (preloadUI->getTxt_info() != nullptr)
        preloadUI->getTxt_info()->setString(data->getPreBattleRandomTip());
}

void BattlePreload::loadMapData()
{
    const std::string path = getMapFilePath(preloadID);
    // A failed load only leaves mapLoaded false; the loading screen still runs its 50 frames.
    mapLoaded = !path.empty() && MapDataManager::sharedDirector()->loadMapData(path);
}

void BattlePreload::initGridData()
{
    // Without a current map the grid keeps its previous size.
    TDMapData* map = MapDataManager::sharedDirector()->getCurrentMapData();
    if (map == nullptr)
        return;
    GridManager* grid = GridManager::sharedDirector();
    const double height = CCDirector::sharedDirector()->getWinSize().height;
    // The offset is (window height − 960) × 0.8, truncated toward zero: 1136 gives 140, and 800
    // gives −128.
    grid->setGridOffestY(static_cast<int>((height - 960.0) * 0.8));
    grid->init(map->getMapGridColNum(), map->getMapGridRowNum());
    Grid::setGridWidth(map->getMapGridWidth());
    Grid::setGridHeight(map->getMapGridHeight());
}

void BattlePreload::update(float)
{
    preloadFrame += 1;
    updatePreloadPross(preloadFrame, preloadTotal);
    // The counter goes up by one per call, so this equality is met exactly at frame 50.
    if (preloadFrame == preloadTotal)
    {
        CCDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(this);
        CCNotificationCenter::sharedNotificationCenter()->postNotification("onBattlePreloadUIRemoved");
    }
}

void BattlePreload::updatePreloadPross(int current, int total)
{
    // progress = min(current, total) / total, since the two 0.1 factors cancel. Example: 25 of 50
    // gives 0.5; a total of 0 gives 0.
    progress = total == 0 ? 0.0f : static_cast<float>(std::min(current, total) * 0.1 / (total * 0.1));
    // The new x is truncated to whole points. Example: start 100 and progress 0.5 give 100 + 240 =
    // 340.
    figureX = static_cast<float>(static_cast<int>(animStartX + progress * barWidth));
    if (preloadUI == nullptr)
        return;
    if (preloadUI->getMc_bar() != nullptr)
        preloadUI->getMc_bar()->setScaleX(progress);
    if (preloadAnim != nullptr)
        preloadAnim->setPositionX(figureX);
}
