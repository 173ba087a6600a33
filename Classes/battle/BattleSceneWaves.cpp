// The battle scene's monster waves and map drawing.
#include "BattleScene.h"
#include "AnimateActionManager.h"
#include "Attacker.h"
#include "BattleDialogNotifyData.h"
#include "BattleUI.h"
#include "EffectNodes.h"
#include "FubenManager.h"
#include "GlobalFunc.h"
#include "GlobleSession.h"
#include "Grid.h"
#include "GridManager.h"
#include "INS_AnimationAssets.h"
#include "INS_TableView.h"
#include "INS_Timer.h"
#include "MainCharacter.h"
#include "MapDataManager.h"
#include "Monster.h"
#include "MonsterManager.h"
#include "MonsterWaveCreater.h"
#include "SceneObject.h"
#include "SceneSpriteManager.h"
#include "SimpleAudioEngine.h"
#include "BGMManager.h"
#include "Table_Manager.h"
#include "UIManager.h"
#include "message.pb.h"

#include <algorithm>
#include <cmath>

USING_NS_CC;
using zuz1000::INS_Timer;

namespace
{
// The tutorial stage shows no wave banner.
const int kTutorialStage = 9999;
}

// ---- monster waves ----

void BattleScene::startBornMonster()
{
    // The kinds with an opponent would send its heroes as monsters, but
    // their battles start through the PK start and never come here.
    if (isTDBattle(battleType))
        startBornPVEMonster(1);
    // Runs for every battle kind, whether or not waves started.
    modifyStartPointRoadPath();
}

int BattleScene::newTowerMonsterBase(int difficulty, int level, int attrValue, int floor)
{
    // Worked in long long so the sum cannot overflow int. Level 30, attribute 5, floor 3 give 36
    // at difficulty 0 or 1, 30+5+8+ceil(13.5)=57 at 2, and 77 at 3; any other difficulty gives 0.
    const long long l = level, a = attrValue, f = floor;
    long long base = 0;
    switch (difficulty)
    {
    case 0:
    case 1: base = l + a + 3 * f - 8; break;
    case 2: base = static_cast<long long>(static_cast<double>(l + a + 8) + std::ceil(4.5 * static_cast<double>(f))); break;
    case 3: base = l + a + 6 * f + 24; break;
    default: base = 0; break;
    }
    // A result outside the int range becomes 0.
    return base > INT_MAX || base < INT_MIN ? 0 : static_cast<int>(base);
}

void BattleScene::startBornPVEMonster(int startWave)
{
    // Only one creator exists at a time; a call while one is running does nothing.
    if (waveCreater != nullptr)
        return;
    MonsterWaveCreater* creator = new MonsterWaveCreater();
    waveCreater = creator;
    creator->setOnBornMonsterHandler(this, born_monster_selector(BattleScene::onBornMonster));
    creator->setOnNextWaveHandler(this, next_wave_selector(BattleScene::onNextWave));
    creator->setOnBornMonsterEndHandler(this, born_monster_end_selector(BattleScene::onBornMonsterComplete));
    // Only the NewFuWen kind gets a nonzero base.
    int base = 0;
    if (battleType == BattleType_NewFuWen)
    {
        FubenManager* campaign = FubenManager::instance();
        // Both unsigned values are clamped to INT_MAX before the int casts.
        const uint32_t attr = campaign->getAttrAddInfo();
        const uint32_t floor = campaign->getNewFuWenData().curlevel();
        base = newTowerMonsterBase(campaign->getNewTowerDifficulty(), static_cast<int>(MainCharacter::instance()->getlevel()),
                                   static_cast<int>(std::min<uint32_t>(attr, INT_MAX)),
                                   static_cast<int>(std::min<uint32_t>(floor, INT_MAX)));
    }
    // Keep the creator alive through the start: with nothing to be born it
    // ends the births at once and the scene lets it go.
    creator->retain();
    creator->startBornMonster(fubenID, startWave, base);
    // startBornMonster may already have ended the births and cleared waveCreater through
    // onBornMonsterComplete, hence the identity check. A nonzero waveMode turns off automatic
    // waves so focusBornNextWaveMonster drives them.
    if (waveCreater == creator && waveMode != 0)
        creator->setAutoNextWave(false);
    if (battleUI != nullptr)
        battleUI->updateWaveInfo(startWave, creator->getWaveNum());
    creator->release();
}

void BattleScene::onBornMonster(Table_bornMonsterWaveInfo* group, Table_monsterInfo* monsterInfo)
{
    TDMapData* map = MapDataManager::sharedDirector()->getCurrentMapData();
    // A monster is created only with a group, a monster row and a loaded map.
    if (group == nullptr || monsterInfo == nullptr || map == nullptr)
        return;
    Monster* monster = MonsterManager::sharedDirector()->createMonster(monsterInfo);
    if (monster == nullptr)
        return;
    SceneSpriteManager::sharedDirector()->addSceneObject(monster);
    TDRoadPath* road = sendMonsterOnRoad(monster, group->roadName, map);
    // Road marks are shown only for first-wave monsters whose road exists.
    if (road != nullptr && curWave == 1)
        showMonsterMoveGridMark(road->getList());
}

TDRoadPath* BattleScene::sendMonsterOnRoad(Monster* monster, const std::string& roadName, TDMapData* map)
{
    std::string birth = roadName;
    // Only the birth key is converted with the map's row count; the road itself is looked up by
    // the unconverted name.
    transformGridType(birth, map->getMapGridRowNum());
    if (Grid* cell = GridManager::sharedDirector()->getGridByKey(birth))
        monster->locateToGrid(cell);
    monster->setOnMonsterMoveEndHandler(this, monster_move_end_selector(BattleScene::onMonsterMoveEnd));
    monster->setOnMonsterDeadHandler(this, monster_dead_selector(BattleScene::onMonsterDead));
    TDRoadPath* road = map->getRoadPath(roadName);
    if (road == nullptr)
    {
        // Logged once per road name; the monster keeps its birth cell and its move and death
        // handlers.
        if (missingRoads.insert(roadName).second)
            CCLog("[BattleScene::sendMonsterOnRoad]stage %d: the map has no road %s; its monsters stand on their birth cell",
                  fubenID, roadName.c_str());
        return nullptr;
    }
    monster->startMove(road->getList());
    return road;
}

void BattleScene::onNextWave(Table_tollgateWaveInfo* row, int wave, int waveNum)
{
    if (fubenID != kTutorialStage)
    {
        // FuWen battles show every wave; other battles show only the last wave, as wave of wave.
        if (battleType == BattleType_FuWen)
            showBattleRound(wave, waveNum);
        else if (wave == waveNum)
            showBattleRound(wave, wave);
    }
    if (battleUI != nullptr)
        battleUI->updateWaveInfo(wave, waveNum);
    // A dialog ID of 0 means no dialog.
    if (row != nullptr && row->dialogId != 0)
        showBattleDialog(row->dialogId);
    // Set after the banner and dialog, so onBornMonster compares against the new wave from here
    // on.
    curWave = wave;
}

void BattleScene::showBattleRound(int wave, int waveNum)
{
    UIComponentPara* para = new UIComponentPara();
    para->setIntParam(wave);
    // Widened through long long, so the sign of waveNum carries into the 64-bit value.
    para->setUInt64Param(static_cast<unsigned long long>(static_cast<long long>(waveNum)));
    UIManager::sharedDirector()->show("ui_battle_round", 9, para, false);
}

void BattleScene::onBornMonsterComplete()
{
    // Marks the births over, then starts the check that ends the battle once the field is empty.
    isBornMonsterEnd = true;
    checkSurplusMonster();
    if (waveCreater != nullptr)
    {
        // Called from inside one of the creator's own timer callbacks: it is
        // stopped now and freed at the end of the frame.
        waveCreater->dispose();
        waveCreater->autorelease();
        waveCreater = nullptr;
    }
}

void BattleScene::checkSurplusMonster()
{
    // Only one check timer runs at a time.
    if (INS_Timer::checkTimer(surplusMonsterTimerID))
        return;
    INS_Timer* timer = INS_Timer::createBattleTimer(60, 0);
    timer->setOnTimerHandle(this, timer_selector(BattleScene::onCheckSurplusMonsterTimer));
    surplusMonsterTimerID = timer->getTimerID();
    timer->start();
}

void BattleScene::onCheckSurplusMonsterTimer(unsigned long long)
{
    // Ends the battle as won as soon as no monster is left.
    if (MonsterManager::sharedDirector()->getMonsterIDList().empty())
        onBattleEnd(true, false);
}

void BattleScene::focusBornNextWaveMonster()
{
    // Mode 0 leaves waves to the creator; modes 1 and 2 bring on the next wave only when the field
    // is empty, 2 through focusNextWave and 1 through focusNextWaveImmediately.
    if (waveMode == 0 || waveCreater == nullptr || !MonsterManager::sharedDirector()->getMonsterIDList().empty())
        return;
    if (waveMode == 2)
        waveCreater->focusNextWave();
    else if (waveMode == 1)
        waveCreater->focusNextWaveImmediately();
}

void BattleScene::onMonsterDead(unsigned long long monsterID, unsigned long long attackerID)
{
    Monster* monster = Monster::getMonsterByAttackTargetID(monsterID);
    if (monster == nullptr)
        return;
    // Kill credit goes to the attacker before the monster is removed.
    if (Attacker* attacker = Attacker::getAttackerByID(attackerID))
        attacker->addKillNum();
    playMonsterDeadAnim(monster->getCenterPoint(true), monster->isBoss());
    goodSpater(monsterID);
    MonsterManager::sharedDirector()->removeMonster(monsterID);
    // Runs after removal, so the last kill sees an empty field.
    focusBornNextWaveMonster();
}

void BattleScene::playMonsterDeadAnim(CCPoint point, bool isBoss)
{
    // Bosses and other monsters use different animation files; the name is recorded with
    // addBattleAnimAssetsName.
    const std::string file = isBoss ? "boss_die.xml" : "monster_die.xml";
    zuz1000::INS_AnimationAssets* assets = zuz1000::INS_AnimationAssetsCache::sharedDirector()->getAnimationAssets(
        "sceneObject", file, isBoss ? "boss_die" : "monster_die");
    addBattleAnimAssetsName(file);
    SceneSpriteManager::sharedDirector()->playAnimationAboveObject(assets, 1, point, 0.0f);
}

void BattleScene::onBossMonsterDead(CCNode*, void* data)
{
    // data points at the monster's attack target ID; null data gives 0.
    const unsigned long long monsterID =
        data != nullptr ? *static_cast<const unsigned long long*>(data) : 0ULL;
    Monster* monster = Monster::getMonsterByAttackTargetID(monsterID);
    if (monster == nullptr)
        return;
    // The explosion is added only when the monster allows it, but the death animation always
    // plays.
    if (monster->canAddBossExplode())
        addBossBaoZhanEffect();
    playMonsterDeadAnim(monster->getCenterPoint(true), monster->isBoss());
    goodSpater(monsterID);
    MonsterManager::sharedDirector()->removeMonster(monsterID);
    focusBornNextWaveMonster();
}

void BattleScene::addBossBaoZhanEffect()
{
    if (isSoundOn())
    {
        const std::string path = BGMManager::soundPath(29);
        // An empty sound path plays nothing.
        if (!path.empty())
            CocosDenshion::SimpleAudioEngine::sharedEngine()->playEffect(path.c_str());
    }
    if (BOSSBaoZha* effect = AnimateActionManager::instance()->createAniNode<BOSSBaoZha>("ccb/BOSSbaozha.ccbi"))
    {
        effect->setAnchorPoint(CCPoint(0.5f, 0.5f));
        effect->setPosition(bossEffectPoint);
        effect->setZOrder(100);
        SceneSpriteManager::sharedDirector()->addAboveObject(effect);
    }
}

void BattleScene::addBossBaoBeiJiBaiEffect()
{
    if (BOSSBeiJiBai* effect = AnimateActionManager::instance()->createAniNode<BOSSBeiJiBai>("ccb/BOSSbeijibai.ccbi"))
    {
        effect->setAnchorPoint(CCPoint(0.5f, 0.5f));
        effect->setPosition(bossEffectPoint);
        effect->setZOrder(100);
        SceneSpriteManager::sharedDirector()->addAboveObject(effect);
    }
}

// ---- map ----

void BattleScene::addMapBG()
{
    TDMapData* map = MapDataManager::sharedDirector()->getCurrentMapData();
    if (map == nullptr)
        return;
    const std::vector<std::string>& names = map->getMapBGNameList();
    // The backgrounds lie under the grid, from its bottom edge up (their rows are the grid's);
    // a map drawn smaller keeps them as wide as the window.
    const float scale = mapContainer != nullptr && mapContainer->getScale() > 0.0f ? mapContainer->getScale() : 1.0f;
    // With the map scaled down, this puts the backgrounds at the window's left edge: scale 0.8 and
    // a container at x 100 give -125, which lands at 0 on screen.
    const float left = scale < 1.0f ? -mapContainer->getPositionX() / scale : 0.0f;
    float height = static_cast<float>(GridManager::sharedDirector()->getGridOffestY());
    // Names are drawn last first, each stacked on the heights before it; a sprite with no texture
    // is still kept in mapNodeList so modifyBattleMap removes it.
    for (auto it = names.rbegin(); it != names.rend(); ++it)
    {
        CCSprite* sprite = CCSprite::create();
        const std::string path = TDMapData::getMapSourcePath(*it);
        if (!path.empty())
        {
            if (CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(path.c_str()))
            {
                sprite->setTexture(texture);
                sprite->setTextureRect(CCRect(0, 0, texture->getContentSize().width, texture->getContentSize().height));
            }
        }
        mapNodeList.push_back(sprite);
        sprite->setAnchorPoint(CCPointZero);
        sprite->setPosition(CCPoint(left, height));
        // Stretching by 1/scale makes the background as wide on screen as it is unscaled.
        sprite->setScaleX(1.0f / scale);
        height += sprite->getContentSize().height;
        SceneSpriteManager::sharedDirector()->addBackground(sprite);
    }
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    // Rows times cell height, 176 more when screenType is 2, and never less than the window
    // height.
    float mapHeight = GridManager::sharedDirector()->getRowNum() * static_cast<float>(Grid::getGridHeight());
    if (GlobleSession::instance()->screenType == 2)
        mapHeight += 176.0f;
    if (mapHeight < win.height)
        mapHeight = win.height;
    // A map drawn smaller still fills the window, so that the scroll view keeps it in place.
    const CCSize size(win.width / scale, mapHeight / scale);
    if (mapContainer != nullptr)
        mapContainer->setContentSize(size);
    if (mapScrollView != nullptr)
        mapScrollView->setContentSize(size);
}

void BattleScene::placeMap()
{
    if (mapContainer == nullptr || battleUI == nullptr)
        return;
    GridManager* grid = GridManager::sharedDirector();
    const float gridHeight = grid->getRowNum() * static_cast<float>(Grid::getGridHeight());
    const float room = battleUI->getBarBottom();
    // Nothing changes when sizes are unknown or the grid already fits below the bar.
    if (gridHeight <= 0.0f || room <= 0.0f || grid->getGridOffestY() + gridHeight <= room)
        return;
    // Lowered until its top row meets the bar; where the rows are taller than the room, drawn
    // smaller from the window's bottom, centred.
    grid->setGridOffestY(std::max(0, static_cast<int>(std::floor(room - gridHeight))));
    if (gridHeight <= room)
        return;
    const float scale = room / gridHeight;
    const float width = CCDirector::sharedDirector()->getWinSize().width;
    mapContainer->setScale(scale);
    mapContainer->setPosition(CCPoint(width * (1.0f - scale) / 2.0f, 0.0f));
}

CCPoint BattleScene::sceneToMap(CCPoint point)
{
    // Goes through world space, so the container's scale and position are accounted for.
    return mapContainer != nullptr ? mapContainer->convertToNodeSpace(convertToWorldSpace(point)) : point;
}

void BattleScene::addMapImage()
{
    TDMapData* map = MapDataManager::sharedDirector()->getCurrentMapData();
    if (map == nullptr)
        return;
    GridManager* grid = GridManager::sharedDirector();
    // Image y is measured down from the grid top to the image's top: grid top 1000, offset 50,
    // image y 100 and height 200 put it at 750.
    const float gridTop = grid->getRowNum() * static_cast<float>(Grid::getGridHeight());
    for (const auto& image : map->getMapImageMap())
    {
        const std::string path = TDMapData::getMapSourcePath(image.second);
        // An empty path passes a null file name.
        SceneImageObject* object = SceneImageObject::createWithFileName(path.empty() ? nullptr : path.c_str());
        SceneSpriteManager::sharedDirector()->addSceneObject(object);
        object->setPosition(CCPoint(grid->getGridOffestX() + image.first.x,
                                    grid->getGridOffestY() + gridTop - image.first.y - object->getContentSize().height));
        mapNodeList.push_back(object);
    }
}

void BattleScene::addGridTypeDisplayObject()
{
    TDMapData* map = MapDataManager::sharedDirector()->getCurrentMapData();
    if (map == nullptr)
        return;
    for (const auto& entry : map->getGridTypeMap())
    {
        Grid* cell = GridManager::sharedDirector()->getGridByKey(entry.first);
        if (cell == nullptr)
            continue;
        // Only end and birth cells get marks; other cell types are skipped.
        if (entry.second == TDMapData::kCellEnd)
            addEndPoint(cell);
        else if (entry.second == TDMapData::kCellBirth)
            addStartPoint(cell);
    }
}

namespace
{
SceneAnimation* placeGridPoint(BattleScene* scene, Grid* grid, const char* name)
{
    zuz1000::INS_AnimationAssets* assets =
        zuz1000::INS_AnimationAssetsCache::sharedDirector()->getAnimationAssets("sceneObject", "mapGridPoint.xml", name);
    if (assets == nullptr)
        return nullptr;
    scene->addBattleAnimAssetsName("mapGridPoint.xml");
    SceneAnimation* mark = SceneAnimation::createWithAnimationAssets(assets);
    mark->setObjectType(4);
    mark->locatePosition(GridManager::sharedDirector()->getGridPosition(grid->getColIndex(), grid->getRowIndex()));
    mark->play(0);
    SceneSpriteManager::sharedDirector()->addSceneObject(mark);
    return mark;
}
}

void BattleScene::addStartPoint(Grid* grid)
{
    placeGridPoint(this, grid, "monsterStartPoint");
}

void BattleScene::addEndPoint(Grid* grid)
{
    if (placeGridPoint(this, grid, "monsterEndPoint") == nullptr)
        return;
    const CCPoint centre = GridManager::sharedDirector()->getGridPosition(grid->getColIndex(), grid->getRowIndex());
    // The life label moves to this end cell's centre, only when its mark was created; with several
    // end cells the last one placed keeps the label.
    setLifeLablePosition(centre.x, centre.y);
}

void BattleScene::onModifyBattleMap(CCObject* data)
{
    playModifyBattleMapParticle();
    // The earlier notice is released before it is replaced; data of another type stores null, so
    // the second step does nothing.
    if (modifyMapNotifyData != nullptr)
        modifyMapNotifyData->release();
    modifyMapNotifyData = dynamic_cast<BattleDialogNotifyData*>(data);
    // The map change follows the particle effect by one second.
    scheduleOnce(schedule_selector(BattleScene::onModifyBattleMapSecond), 1.0f);
}

void BattleScene::playModifyBattleMapParticle()
{
    ModifyBattleMapNode* effect =
        AnimateActionManager::instance()->createAniNode<ModifyBattleMapNode>("ccb/changjingqiehuan.ccbi");
    if (effect == nullptr)
        return;
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    effect->setPosition(sceneToMap(CCPoint(win.width * 0.5f, win.height * 0.5f)));
    effect->setZOrder(100);
    SceneSpriteManager::sharedDirector()->addAboveObject(effect);
}

void BattleScene::onModifyBattleMapSecond(float)
{
    if (modifyMapNotifyData == nullptr)
        return;
    // The name is copied before the notice is released.
    const std::string name = modifyMapNotifyData->mapName;
    modifyMapNotifyData->release();
    modifyMapNotifyData = nullptr;
    modifyBattleMap(name);
}

void BattleScene::modifyBattleMap(const std::string& name)
{
    // The new map's start roads are reset, then every image and background of the old map is
    // removed and the new ones are drawn.
    MapDataManager::sharedDirector()->loadMapData("mapDatas/" + name + ".mt");
    modifyStartPointRoadPath();
    for (CCNode* node : mapNodeList)
        node->removeFromParent();
    mapNodeList.clear();
    addMapImage();
    addMapBG();
}
