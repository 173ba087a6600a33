/*
 * Runs one battle, built hidden by BattleModule. initBattle creates the data, the scrolling map,
 * the UI and the warriors, then sets the moves and base life for the battle kind. startBattle,
 * triggered by a button or "onStartBattle", resumes the timers and runs either the
 * hero-against-hero flow or the monster-wave flow. The state goes from waiting to fighting to
 * stopped; once stopped, start, end, stop and the speed changes from the boss do nothing. Timers
 * are INS_Timer ids kept in fields and removed on stop and again in the destructor. A periodic
 * check sends hero attack data in a 10-byte header plus a protobuf body. onBattleEnd shows the
 * result screen and then stops everything.
 */
#include "BattleScene.h"
#include "AnimateActionManager.h"
#include "AttackTarget.h"
#include "BattleDialogNotifyData.h"
#include "BattleModule.h"
#include "BattleProperty.h"
#include "BattleResultComponentParam.h"
#include "BattleUI.h"
#include "BGMManager.h"
#include "CmdHandler.h"
#include "EffectNodes.h"
#include "FubenManager.h"
#include "GlobalFunc.h"
#include "GlobleSession.h"
#include "GridManager.h"
#include "GuideManager.h"
#include "INS_AnimationAssets.h"
#include "INS_Label.h"
#include "INS_TableView.h"
#include "INS_Timer.h"
#include "INS_TimerManager.h"
#include "MainCharacter.h"
#include "MapDataManager.h"
#include "Monster.h"
#include "MonsterManager.h"
#include "MonsterWaveCreater.h"
#include "PVPUserManager.h"
#include "ScrollMessageManager.h"
#include "SceneObject.h"
#include "SceneSpriteManager.h"
#include "SimpleAudioEngine.h"
#include "SkillManager.h"
#include "Table_Manager.h"
#include "UIManager.h"
#include "Warrior.h"
#include "WarriorManager.h"
#include "ActionExtention.h"
#include "message.pb.h"

#include <cstring>

USING_NS_CC;
using zuz1000::INS_Timer;
using zuz1000::INS_TimerManager;

namespace
{
// On this stage no warriors are added, readyToBattle starts the fight itself, first-battle
// monsters replace the waves, no data check runs, and dialog ends drive runFirstBattleDialogStep.
const int kTutorialStage = 9999;
const int kCheckFightDataCmd = 10185;
// The buffer limit minus the header leaves at most 65521 bytes for the serialized body.
const size_t kCheckBufferSize = 65531;
const size_t kCheckHeaderSize = 10;

BattleScene::CommandSender& commandSender()
{
    // The sender is empty until setCommandSender fills it; while it is empty, sendCommand goes
    // through CmdHandler.
    static BattleScene::CommandSender s_sender;
    return s_sender;
}

void playSoundRow(int row)
{
    // A sound plays only when sound is on and the row gives a non-empty path.
    if (!isSoundOn())
        return;
    const std::string path = BGMManager::soundPath(row);
    if (!path.empty())
        CocosDenshion::SimpleAudioEngine::sharedEngine()->playEffect(path.c_str());
}
}

BattleScene::BattleScene()
    : battleState(kStateWaiting), monsterBackWarriorTimerID(0), firstBattleMonsterNum(0),
      firstBattleMonsterOKNum(0), firstBattleMonsterMoveNum(0), firstBattleBossID(0), firstBattleSkillTimerID(0),
      firstBattleBossTimerID(0), mapContainer(nullptr), standGridMarkNode(nullptr), moveGridMarkNode(nullptr),
      autoBattleGridNode(nullptr), attackRangeSprite(nullptr), selectWarriorID(0), editWarriorID(0),
      editWarriorAnim(nullptr), firstBattleWarriorTouched(false), moveStepAddInterval(900), moveStepAddFrame(0),
      isAutoBattle(false), goldBatchNode(nullptr), itemBatchNode(nullptr), surplusPKWarriorTimerID(0),
      findAttackTargetTimerID(0), findMoveTargetTimerID(0), pkStartTimerID(0), pkFirstStepTimerID(0),
      bornPVPMonsterTimerID(0), isStartFindTarget(false), bornPVPMonsterIndex(0), roadMarkNode(nullptr),
      isShaking(false), waveCreater(nullptr), lifeLabel(nullptr), surplusMonsterTimerID(0),
      checkBattleInfoTimerID(0), lastCheckTick(0), myCarmpType(CarmpType_Player), pkMyDeadNum(0), pkMyHeroNum(0),
      pkEnemyDeadNum(0), canMoveWarrior(false), waveMode(0), shakeType(kShakeNone), battleType(BattleType_Normal),
      pkUserID(0), battleUI(nullptr), mapScrollView(nullptr), battleUser(nullptr), moveSteps(0), moveStepAddTimerID(0),
      raceTimeFrame(0), raceTimerID(0), fubenID(0), battleLife(0), isBornMonsterEnd(false), battleSpeed(1), curWave(0),
      totalGold(0), totalItem(0), dropGold(0), dropItem(0), modifyMapNotifyData(nullptr)
{
    CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
    // All seven observers are removed in the destructor.
    centre->addObserver(this, callfuncO_selector(BattleScene::onBattleDialogEnd), "onBattleDialogEnd", nullptr);
    centre->addObserver(this, callfuncO_selector(BattleScene::onModifyBattleMap), "onModifyBattleMap", nullptr);
    centre->addObserver(this, callfuncO_selector(BattleScene::onAddNPCWarrior), "onAddNPCWarrior", nullptr);
    centre->addObserver(this, callfuncO_selector(BattleScene::onStartBattle), "onStartBattle", nullptr);
    centre->addObserver(this, callfuncO_selector(BattleScene::hideBattleBeginUI), "hideBattleBeginUI", nullptr);
    centre->addObserver(this, callfuncO_selector(BattleScene::changeCamera), "onMonsterHurt", nullptr);
    centre->addObserver(this, callfuncO_selector(BattleScene::confirmShowAutoBattleGrid), "onConfirmAutoBattle", nullptr);
}

BattleScene::~BattleScene()
{
    // The destructor removes every timer id, including the PK ones that stopBattle leaves alone.
    // Removing an id a second time is what happens after a normal stop.
    removeMoveStepAddTimer();
    // Gone already when the battle stopped; not when the scene goes without a stop.
    for (unsigned long long id : {surplusMonsterTimerID, surplusPKWarriorTimerID, findAttackTargetTimerID,
                                  findMoveTargetTimerID, pkStartTimerID, pkFirstStepTimerID, bornPVPMonsterTimerID,
                                  raceTimerID, checkBattleInfoTimerID, monsterBackWarriorTimerID,
                                  firstBattleSkillTimerID, firstBattleBossTimerID})
        INS_Timer::removeTimerByID(id);
    // addPropert accumulates with +=, so without this reset the next battle would start with this
    // battle's modifiers added on top.
    BattleProperty::getInstance()->reset();
    CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    removeAllBattleAnimAssets();
    // Released here, while stopBattle autoreleases it and sets the pointer to null, so each path
    // gives it up only once.
    if (waveCreater != nullptr)
    {
        waveCreater->dispose();
        waveCreater->release();
        waveCreater = nullptr;
    }
    if (modifyMapNotifyData != nullptr)
    {
        modifyMapNotifyData->release();
        modifyMapNotifyData = nullptr;
    }
    battleUI = nullptr;
    lifeLabel = nullptr;
    standGridMarkNode = nullptr;
    moveGridMarkNode = nullptr;
    autoBattleGridNode = nullptr;
    attackRangeSprite = nullptr;
    editWarriorAnim = nullptr;
    goldBatchNode = nullptr;
    itemBatchNode = nullptr;
    roadMarkNode = nullptr;
    mapNodeList.clear();
}

bool BattleScene::init()
{
    return CCNode::init();
}

// ---- life cycle ----

void BattleScene::initBattle(int id, BattleType type, int fubenStatus, BaseUser* user)
{
    // Runs once, after init() and before the scene is added. Opponent data comes first, then the
    // data and modifiers, then the scene, UI and map; moves and life are set last because they
    // depend on both the kind and the modifiers.
    fubenID = id;
    battleUser = user;
    battleType = type;
    Table_questMapConfig* stage = Table_Manager::sharedDirector()->getTable_questMapConfig(fubenID);
    // Without a stage row, the manual-wave mode is 0.
    waveMode = stage != nullptr ? stage->manualWaves : 0;
    if (BattleKind::hasServerOpponent(battleType))
        createPVPPKEnemyData();
    initData();
    initScene();
    initUI();
    placeMap();
    if (fubenID != kTutorialStage)
        addWarrior();
    addMapImage();
    addGridTypeDisplayObject();
    addMapBG();
    setUIData();
    battleUI->showBattleBegin();
    battleState = kStateWaiting;
    // The default is 1000 moves with the move CD hidden; the switch below overrides this by kind.
    moveSteps = 1000;
    battleUI->hideMoveCDUI();
    if (battleType == BattleType_CampWar || battleType == BattleType_Athletics)
        battleUI->setOpponentName(true, battleUser != nullptr ? battleUser->name : std::string());
    else
        battleUI->setOpponentName(false, std::string());
    if (fubenID == 1001 || fubenID == 1002 || fubenID == kTutorialStage)
    {
        moveSteps = 1000;
        battleUI->hideMoveCDUI();
    }
    // Shown only at status 3 or above. User battles pass status 0, so they never show it.
    const bool skipShown = fubenStatus >= 3;
    battleUI->setSkipButton(skipShown, CCPoint(45.0f, 28.0f));
    switch (battleType)
    {
    case BattleType_PVP:
    case BattleType_CampWar:
    case BattleType_Athletics:
        moveSteps = 0;
        battleUI->hideMoveCDUI();
        battleUI->setSkipButton(false, CCPointZero);
        break;
    case BattleType_PK:
    case BattleType_SectionPK:
        moveSteps = 0;
        battleUI->hideMoveCDUI();
        break;
    case BattleType_FuWen:
        moveSteps = 30;
        battleUI->showMoveCDUI();
        battleUI->setSkipButton(false, CCPointZero);
        removeMoveStepAddTimer();
        break;
    case BattleType_Race:
        moveSteps = 3;
        battleUI->showMoveCDUI();
        battleUI->setSkipButton(skipShown, CCPoint(50.0f, 143.0f));
        break;
    case BattleType_NewFuWen:
        // setExtrBattleProperty ran in initData, so kStartMoves already holds this run's move
        // count, e.g. 12 when the tower data gives movenum 12.
        moveSteps = BattleProperty::getInstance()->getPropert(CarmpType_Player, BattleProperty::kStartMoves);
        battleUI->showMoveCDUI();
        battleUI->setSkipButton(false, CCPointZero);
        removeMoveStepAddTimer();
        break;
    default: break;
    }
    // Life is 10 unless the kBaseLife modifier is non-zero. Example: hpnum 7 from the tower data
    // gives 7.
    battleLife = 10;
    const int startLife = BattleProperty::getInstance()->getPropert(CarmpType_Player, BattleProperty::kBaseLife);
    if (startLife != 0)
        battleLife = startLife;
    updateBattleLife(battleLife);
    battleUI->updateMoveStep(moveSteps);
}

void BattleScene::initData()
{
    initPVPData();
    initSceneContentSize();
    initAutoBattleGridList();
    initRewardData();
    setExtrBattleProperty();
    failReduceMonsterDef();
}

// Height is the larger of the window and the map (rows × grid height), plus 176 for screen type 2.
// Example: 20 rows of 64 on a 960-high window gives 1280.
void BattleScene::initSceneContentSize()
{
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    const float mapHeight = GridManager::sharedDirector()->getRowNum() * static_cast<float>(Grid::getGridHeight());
    float height = std::max(win.height, mapHeight);
    if (GlobleSession::instance()->screenType == 2)
        height += 176.0f;
    setContentSize(CCSize(win.width, height));
}

void BattleScene::initScene()
{
    mapContainer = CCNode::create();
    mapScrollView = zuz1000::INS_ScrollView::create(CCDirector::sharedDirector()->getWinSize());
    mapScrollView->setDirection(cocos2d::extension::kCCScrollViewDirectionVertical);
    mapScrollView->setContainer(mapContainer);
    addChild(mapScrollView);
    SceneSpriteManager* layers = SceneSpriteManager::sharedDirector();
    layers->dispose();
    layers->init(mapContainer);
    moveGridMarkNode = CCNode::create();
    roadMarkNode = CCNode::create();
    layers->addUnderObject(moveGridMarkNode);
    layers->addUnderObject(roadMarkNode);
}

void BattleScene::initUI()
{
    battleUI = BattleUI::create();
    addChild(battleUI);
    battleUI->initUI();
    battleUI->updateMoveStep(moveSteps);
    battleUI->updatePickUpTreasureBox(0);
    battleUI->updatePickUpGold(0);
    battleUI->updateBattlePlayStatus(false);
    battleUI->updateBattleSpeed(battleSpeed);
    // Hero-against-hero kinds get neither the auto-battle UI nor the life label, so
    // updateBattleLife does nothing for them.
    if (BattleKind::isHeroAgainstHero(battleType))
    {
        battleUI->hideAutoBattleUI();
        return;
    }
    battleUI->showAutoBattleUI();
    lifeLabel = zuz1000::INS_Label::create();
    lifeLabel->setFontSize(32);
    lifeLabel->setColor(ccc3(255, 255, 204));
    SceneSpriteManager::sharedDirector()->addAboveObject(lifeLabel);
}

void BattleScene::setUIData()
{
    // snprintf cuts the text to 63 characters plus the terminator.
    char text[64];
    if (BattleKind::hasServerOpponent(battleType) && battleUser != nullptr)
    {
        const int mine = static_cast<int>(MainCharacter::instance()->getBattleCardsData().size()) - pkMyDeadNum;
        const int theirs = static_cast<int>(battleUser->getBattleCardsData().size()) - pkEnemyDeadNum;
        snprintf(text, sizeof text, "%d /%d", mine, theirs);
        battleUI->setWaveText(text);
    }
    else if (BattleKind::hasStageEnemies(battleType))
    {
        Table_questMapConfig* stage = Table_Manager::sharedDirector()->getTable_questMapConfig(fubenID);
        if (stage == nullptr)
            return;
        int entries = 0;
        // Wave entries are counted as underscores plus one: "a_b_c" gives 3, and an empty list
        // gives 0.
        if (!stage->waveList.empty())
            entries = 1 + static_cast<int>(std::count(stage->waveList.begin(), stage->waveList.end(), '_'));
        const int mine = static_cast<int>(MainCharacter::instance()->getBattleCardsData().size()) - pkMyDeadNum;
        snprintf(text, sizeof text, "%d /%d", mine, entries - pkEnemyDeadNum);
        battleUI->setWaveText(text);
    }
}

void BattleScene::setExtrBattleProperty()
{
    if (battleType != BattleType_NewFuWen)
        return;
    const msg::new_fuwen_data& data = FubenManager::instance()->getNewFuWenData();
    const msg::tower_add_cell& cell = data.has_addattr() ? data.addattr() : msg::tower_add_cell::default_instance();
    // In 64 bits: a very large value must not wrap the divisor to 0.
    const unsigned long long defsub = cell.defsub();
    // reduction = defsub × 100 / (defsub + 100), which stays below 100. Example: defsub 50 gives
    // 5000 / 150 = 33, so monster hit points are scaled by 67 / 100.
    const int reduction = static_cast<int>(defsub * 100 / (defsub + 100));
    BattleProperty* property = BattleProperty::getInstance();
    // Values above INT_MAX are capped before they are added as int modifiers.
    auto asInt = [](unsigned int v) { return static_cast<int>(std::min<unsigned int>(v, INT_MAX)); };
    property->addPropert(CarmpType_Player, BattleProperty::kAttackPercent, asInt(cell.attadd()));
    property->addPropert(CarmpType_Player, BattleProperty::kSkillRate, asInt(cell.skillrate()));
    property->reducePropert(CarmpType_Enemy, BattleProperty::kMonsterHPPercent, reduction);
    property->addPropert(CarmpType_Player, BattleProperty::kStartMoves, asInt(cell.movenum()));
    property->addPropert(CarmpType_Player, BattleProperty::kBaseLife, asInt(cell.hpnum()));
}

void BattleScene::failReduceMonsterDef()
{
    // Replaying the stage lost last time lowers monster hit points by a further 10 %, on top of
    // any tower reduction. Stage id 0 never matches.
    if (fubenID != 0 && fubenID == MainCharacter::instance()->lastLostFubenID)
        BattleProperty::getInstance()->reducePropert(CarmpType_Enemy, BattleProperty::kMonsterHPPercent, 10);
}

void BattleScene::readyToBattle()
{
    // The tutorial stage starts at once and keeps warriors fixed; other stages let the player
    // place warriors and start with a button.
    if (fubenID == kTutorialStage)
    {
        startBattle();
        canMoveWarrior = false;
    }
    else
    {
        canMoveWarrior = true;
    }
    if (battleUI != nullptr)
        battleUI->playBattleTouchBeginEffect();
}

void BattleScene::onStartBattle(CCObject*)
{
    startBattle();
}

void BattleScene::startBattle()
{
    // A second start (a button and the notification) changes nothing.
    if (battleState == kStateFighting || battleState == kStateStopped)
        return;
    // This undoes a pause or a dialog pause, which may still be holding the timers and monsters.
    resumeBattleTimers();
    if (BattleKind::isHeroAgainstHero(battleType))
    {
        startPKBattle();
        playBattleStartAnim();
    }
    else
    {
        startTDBattle();
    }
    if (fubenID != kTutorialStage)
        startCheckBattleInfoTimer();
    myCarmpType = CarmpType_Player;
    battleState = kStateFighting;
    // Re-applies the speed stored in the session. At VIP level 0 with a stored speed above 1, it
    // shows reminder 22 and keeps the current speed.
    setBattleSpeed(static_cast<float>(GlobleSession::instance()->battleSpeed));
    if (autoBattleGridNode != nullptr)
    {
        autoBattleGridNode->removeFromParent();
        autoBattleGridNode = nullptr;
    }
    if (standGridMarkNode != nullptr)
    {
        standGridMarkNode->removeFromParent();
        standGridMarkNode = nullptr;
    }
    if (editWarriorAnim != nullptr)
    {
        editWarriorAnim->removeFromParent();
        editWarriorAnim = nullptr;
    }
    battleUI->showBattleUI();
    battleUI->hideBattleBeginUI();
    if (BattleKind::hasRaceTime(battleType))
        setUIRaceTimeDown();
    // The interval is fixed at start: 16 s at speed 1 and 32 s at speed 2.
    schedule(schedule_selector(BattleScene::pickupReward), battleSpeed * 16.0f);
    // Aura skills run after the flows above, once the warriors of the chosen flow are in place.
    excuteWarriorAuraSkill();
}

void BattleScene::resumeBattleTimers()
{
    INS_TimerManager::setPause(INS_Timer::kTypeBattle, false);
    INS_TimerManager::setPause(INS_Timer::kTypeBullet, false);
    setAllMonsterPause(false);
}

void BattleScene::startTDBattle()
{
    // Without stage info, which is the case for user battles on maps with no stage, no monsters
    // and no start animation come.
    if (FubenManager::instance()->getFubenInfo(fubenID) == nullptr)
        return;
    if (fubenID == kTutorialStage)
        battleUI->updateWaveInfo(1, 1);
    else
        startBornMonster();
    // The move-step add timer runs only for kinds not listed here, such as the normal and race
    // kinds.
    if (battleType != BattleType_PVP && battleType != BattleType_FuWen && battleType != BattleType_CampWar &&
        battleType != BattleType_NewFuWen && battleType != BattleType_Athletics)
        startMoveStepAddTimer();
    if (fubenID != kTutorialStage)
    {
        playBattleStartAnim();
        GuideManager::instance()->triggerBattleBegin(fubenID);
    }
    else
    {
        addFirstBattleMonster();
    }
}

void BattleScene::playBattleStartAnim()
{
    FightCountDownNode* countDown = AnimateActionManager::instance()->createAniNode<FightCountDownNode>("ccb/zhandoudaoshu.ccbi");
    if (countDown != nullptr)
    {
        const CCSize win = CCDirector::sharedDirector()->getWinSize();
        countDown->setPosition(sceneToMap(CCPoint(win.width * 0.5f, win.height * 0.5f)));
        countDown->setZOrder(100);
        SceneSpriteManager::sharedDirector()->addAboveObject(countDown);
    }
    BGMManager* sound = BGMManager::instance();
    sound->unschedule(schedule_selector(BGMManager::playEffectMusicByMemberSoundID));
    // The sound interval shrinks with speed: 1 at speed 1 and 0.5 at speed 2.
    sound->startMemberSound(12, 3, 1.0f / static_cast<float>(std::max(1, battleSpeed)));
    sound->playEffectMusicByMemberSoundID(0);
}

// ---- speed and pause ----

void BattleScene::setBattleSpeed(float x)
{
    // Speeds above 1 need a VIP level above 0. Otherwise only 0 to 2 are accepted, and a fraction
    // is truncated, so 1.5 becomes 1. Speed 1 sets the timer factor to 2.0 and speed 2 sets it to
    // 3.0; speed 0 leaves the factor as it was.
    if (x > 1 && MainCharacter::instance()->getCurrentVipLevel() <= 0)
    {
        ScrollMessageManager::sharedDirector()->showReminder(22);
        return;
    }
    if (x > 2 || x < 0)
        return;
    battleSpeed = static_cast<int>(x);
    if (battleSpeed == 1)
        INS_TimerManager::setSpeedTimes(2.0f);
    else if (battleSpeed == 2)
        INS_TimerManager::setSpeedTimes(3.0f);
    if (battleUI != nullptr)
        battleUI->updateBattleSpeed(battleSpeed);
    // Stored so that the next battle's startBattle applies the same speed again.
    GlobleSession::instance()->battleSpeed = battleSpeed;
}

void BattleScene::setLogicBattleSpeed(float x)
{
    // A factor of 0 or below is ignored.
    if (x > 0)
        INS_TimerManager::setLogicSpeedTimes(x);
}

void BattleScene::lowBattleSpeed()
{
    BattleModule* module = BattleModule::getBattleModule();
    // After the stop the speed stays at 1 for the result screen.
    if (module == nullptr || battleState == kStateStopped)
        return;
    resumeBattleTimers();
    module->setLogicBattleSpeed(0.3f);
}

void BattleScene::reStoreBattleSpeed()
{
    BattleModule* module = BattleModule::getBattleModule();
    if (module == nullptr || battleState == kStateStopped)
        return;
    resumeBattleTimers();
    // Factor 1.0, one update a frame, whatever speed was chosen: the boss's
    // end plays out slowly; the engine's time scale stays as it was.
    module->setLogicBattleSpeed(1.0f);
}

void BattleScene::setBattlePause(bool pause)
{
    // Dialogs call setBattlePauseStatus directly, so they pause the battle without showing the
    // pause UI.
    setBattlePauseStatus(pause);
    if (battleUI == nullptr)
        return;
    battleUI->updateBattlePlayStatus(pause);
    if (pause)
        battleUI->showBattlePause();
    else
        battleUI->hideBattlePause();
}

void BattleScene::setBattlePauseStatus(bool pause)
{
    if (pause)
        allWarriorPlayStandAnim();
    INS_TimerManager::setPause(INS_Timer::kTypeBattle, pause);
    INS_TimerManager::setPause(INS_Timer::kTypeBullet, pause);
    setAllMonsterPause(pause);
}

void BattleScene::allWarriorPlayStandAnim()
{
    for (unsigned long long id : WarriorManager::sharedDirector()->getWarriorIDList())
    {
        if (Warrior* hero = Warrior::getWarriorByAttackTargetID(id))
            hero->playStandAnimation();
    }
}

void BattleScene::setAllMonsterPause(bool pause)
{
    // A local copy of the id list is iterated, independent of the manager's own list.
    const std::vector<unsigned long long> ids = MonsterManager::sharedDirector()->getMonsterIDList();
    for (unsigned long long id : ids)
    {
        if (Monster* monster = Monster::getMonsterByAttackTargetID(id))
            monster->setSystemPauseMove(pause);
    }
}

void BattleScene::stopAllWarriorAttack()
{
    for (unsigned long long id : WarriorManager::sharedDirector()->getWarriorIDList())
    {
        if (Warrior* hero = Warrior::getWarriorByAttackTargetID(id))
        {
            hero->stopAttack();
            hero->playStandAnimation();
        }
    }
}

void BattleScene::stopAllMonsterMove()
{
    const std::vector<unsigned long long> ids = MonsterManager::sharedDirector()->getMonsterIDList();
    for (unsigned long long id : ids)
    {
        if (Monster* monster = Monster::getMonsterByAttackTargetID(id))
            monster->stopMove();
    }
}

void BattleScene::excuteWarriorAuraSkill()
{
    for (unsigned long long id : WarriorManager::sharedDirector()->getWarriorIDList())
    {
        if (Warrior* hero = Warrior::getWarriorByAttackTargetID(id))
            hero->excuteAuraskill();
    }
}

// ---- base life ----

void BattleScene::updateBattleLife(int life)
{
    // Negative life is not shown, and there is no label at all in hero-against-hero kinds.
    if (lifeLabel != nullptr && life >= 0)
        lifeLabel->setString(std::to_string(life));
}

void BattleScene::setLifeLablePosition(float x, float y)
{
    if (lifeLabel != nullptr)
        lifeLabel->setPosition(CCPoint(x - 2.0f, y - 18.0f));
}

void BattleScene::onMonsterMoveEnd(unsigned long long monsterID)
{
    // A monster reaching the end costs its life damage. Example: 3 life and damage 2 leave 1;
    // damage 3 leaves 0 and ends the battle as a loss.
    Monster* monster = Monster::getMonsterByAttackTargetID(monsterID);
    if (monster == nullptr)
        return;
    const int damage = monster->getLifeDamage();
    battleLife -= damage;
    playLoseLifeAnim(damage);
    playSoundRow(26);
    updateBattleLife(battleLife);
    if (battleLife < 1)
        onBattleEnd(false, false);
    MonsterManager::sharedDirector()->removeMonster(monsterID);
    focusBornNextWaveMonster();
}

void BattleScene::playLoseLifeAnim(int damage)
{
    TDMapData* map = MapDataManager::sharedDirector()->getCurrentMapData();
    if (map == nullptr)
        return;
    SceneMoveUpAnimation* rise = SceneMoveUpAnimation::create();
    CCLabelBMFont* label = CCLabelBMFont::create(("-" + std::to_string(damage)).c_str(), "fonts/houseLoseHP.fnt");
    if (label != nullptr)
    {
        label->setAnchorPoint(CCPoint(0.5f, 0.5f));
        rise->addChild(label);
    }
    if (CCSprite* hurt = CCSprite::create("sceneAssets/img_hurt.rgba.jpg"))
        rise->addChild(hurt);
    const ASPoint& end = map->getEndPoint();
    // The loss animation rises from 20 points below the centre of the map's end grid.
    const CCPoint centre = GridManager::sharedDirector()->getGridPosition(end.x, end.y);
    rise->setPosition(CCPoint(centre.x, centre.y - 20.0f));
    rise->setScale(0.65f);
    rise->play(20, 0.8f, 0.5f);
    SceneSpriteManager::sharedDirector()->addAboveObject(rise);
}

// ---- race countdown ----

void BattleScene::setUIRaceTimeDown()
{
    const int left = FubenManager::instance()->getRaceTime();
    // The countdown starts only when race time is left and no race timer is running, so a second
    // start does not add one.
    if (left <= 0 || INS_Timer::checkTimer(raceTimerID))
        return;
    INS_Timer* timer = INS_Timer::createBattleTimer(1, 0);
    timer->setOnTimerHandle(this, timer_selector(BattleScene::updateRaceTime));
    timer->start();
    raceTimerID = timer->getTimerID();
    battleUI->updateRaceTimeDown(static_cast<unsigned int>(left));
}

void BattleScene::updateRaceTime(unsigned long long)
{
    // Race time drops by one every 2 × frame-rate callbacks, e.g. every 120 callbacks at a frame
    // rate of 60.
    raceTimeFrame += 1;
    if (raceTimeFrame < 2 * INS_TimerManager::getSystemFrameRate())
        return;
    raceTimeFrame = 0;
    FubenManager::instance()->reduceRaceTime();
    battleUI->updateRaceTimeDown(static_cast<unsigned int>(std::max(0, FubenManager::instance()->getRaceTime())));
}

// ---- fight-data check ----

void BattleScene::setCommandSender(const CommandSender& sender)
{
    commandSender() = sender;
}

void BattleScene::startCheckBattleInfoTimer()
{
    if (INS_Timer::checkTimer(checkBattleInfoTimerID))
        return;
    // The interval is 1800 at a timer frame rate of 60.
    INS_Timer* timer = INS_Timer::createBattleTimer(1800, 0);
    timer->setFrameRate(60);
    timer->setOnTimerHandle(this, timer_selector(BattleScene::onCheckBattleInfoTimer));
    checkBattleInfoTimerID = timer->getTimerID();
    timer->start();
}

void BattleScene::onCheckBattleInfoTimer(unsigned long long timerID)
{
    INS_Timer* timer = INS_Timer::getTimerByID(timerID);
    if (timer == nullptr)
        return;
    const int tick = timer->getTick();
    // Elapsed ticks are scaled by 1000 / frame rate. Example: 1800 ticks at 60 give 30000.
    const int fightTime = (tick - lastCheckTick) * 1000 / INS_TimerManager::getSystemFrameRate();
    lastCheckTick = tick;
    checkBattleInfo(fightTime);
}

bool BattleScene::packCheckFightData(const msg::check_fight_data_list& list, std::vector<unsigned char>& out)
{
    const size_t size = list.ByteSizeLong();
    if (size > kCheckBufferSize - kCheckHeaderSize)
    {
        CCLog("[BattleScene::checkBattleInfo]fight data of %zu bytes does not fit, not sent", size);
        return false;
    }
    // The header is zero-filled: the command id takes bytes 0–1, the body length takes bytes 6–9
    // in native byte order, and the body starts at byte 10.
    out.assign(kCheckHeaderSize + size, 0);
    const uint16_t id = kCheckFightDataCmd;
    const uint32_t length = static_cast<uint32_t>(size);
    std::memcpy(&out[0], &id, 2);
    std::memcpy(&out[6], &length, 4);
    // An empty list sends the header alone.
    if (size > 0 && !list.SerializeToArray(&out[kCheckHeaderSize], static_cast<int>(size)))
    {
        out.clear();
        return false;
    }
    return true;
}

void BattleScene::checkBattleInfo(int fightTime)
{
    msg::check_fight_data_list list;
    list.set_speedup_times(static_cast<uint32_t>(battleSpeed));
    list.set_fight_time(static_cast<uint64_t>(static_cast<int64_t>(fightTime)));
    for (unsigned long long id : AttackTarget::getFriendlyAttackTargetIDList(static_cast<CarmpType>(myCarmpType)))
    {
        Warrior* hero = Warrior::getWarriorByAttackTargetID(id);
        if (hero == nullptr || hero->getHeroCardThisID() == 0)
            continue;
        msg::check_fight_data* entry = list.add_fight_data_list();
        entry->set_hero_thisid(hero->getHeroCardThisID());
        entry->set_max_attack(static_cast<uint32_t>(hero->getMaxBaseAttackValue()));
        entry->set_attack_times(static_cast<uint32_t>(hero->getAttackTimes()));
    }
    // Only heroes with a card id are reported, and with none of them nothing is sent.
    if (list.fight_data_list_size() == 0)
        return;
    std::vector<unsigned char> bytes;
    if (!packCheckFightData(list, bytes))
        return;
    sendCommand(bytes.data(), static_cast<int>(bytes.size()));
}

void BattleScene::sendCommand(const void* bytes, int length)
{
    if (commandSender())
    {
        commandSender()(bytes, length);
        return;
    }
    CmdHandler* handler = CmdHandler::instance();
    // The reply counter is taken right after sending, since this command gets no reply.
    handler->sendcmd(bytes, length);
    // No reply comes: no waiting screen for it.
    handler->takeCmdCounter();
}

// ---- end ----

void BattleScene::onBattleEnd(bool isWin, bool isSkip)
{
    // Ending is ignored once the battle has stopped, so a skip and a loss of life cannot both end
    // it.
    if (battleState == kStateStopped)
        return;
    MainCharacter::instance()->setUserStatus(USER_STATUS_NORMAL);
    if (fubenID != kTutorialStage)
        checkBattleInfo(10);
    if (isWin)
    {
        onWinBattle(isSkip);
        // Only a tower win writes the remaining moves and life back into the tower data.
        modifyNewFuWenData();
    }
    else
    {
        onLostBattle();
    }
    // Stopping comes after the result because showResult looks up the warrior that killed most,
    // and stopBattle removes all warriors.
    stopBattle();
    unschedule(schedule_selector(BattleScene::pickupReward));
}

void BattleScene::stopBattle()
{
    // BattleModule::delayEndBattle also calls this directly, so the stopped-state guard covers
    // both paths.
    if (battleState == kStateStopped)
        return;
    stopAllWarriorAttack();
    if (waveCreater != nullptr)
    {
        waveCreater->dispose();
        waveCreater->autorelease();
        waveCreater = nullptr;
    }
    stopAllMonsterMove();
    removeMoveStepAddTimer();
    if (roadMarkNode != nullptr)
        roadMarkNode->removeAllChildren();
    for (unsigned long long id : {surplusMonsterTimerID, surplusPKWarriorTimerID, findAttackTargetTimerID,
                                  findMoveTargetTimerID, raceTimerID, checkBattleInfoTimerID, monsterBackWarriorTimerID,
                                  firstBattleSkillTimerID, firstBattleBossTimerID})
        INS_Timer::removeTimerByID(id);
    // The timer speed goes back to 1 for the result screen; lowBattleSpeed and reStoreBattleSpeed
    // no longer act after this.
    INS_TimerManager::setSpeedTimes(1.0f);
    MonsterManager::sharedDirector()->removeAllMonster();
    WarriorManager::sharedDirector()->removeAllWarrior();
    SkillManager::sharedDirector()->removeAllSkillScript();
    battleState = kStateStopped;
    // Timers of the battle type still running after the ids above are removed here, after the
    // state is set.
    INS_TimerManager::removeTimers(INS_Timer::kTypeBattle);
}

void BattleScene::showResult(bool isWin, bool isSkip)
{
    BattleResultComponentParam* record = new BattleResultComponentParam();
    record->fubenID = fubenID;
    record->isWin = isWin;
    record->sendWin = isWin;
    record->battleType = battleType;
    if (isWin)
    {
        record->isSkip = isSkip;
        WarriorManager* heroes = WarriorManager::sharedDirector();
        if (Warrior* mvp = Warrior::getWarriorByAttackTargetID(heroes->getKillMostWarriorID()))
        {
            if (mvp->getTableInfo() != nullptr)
                record->mvpHeroID = mvp->getTableInfo()->id;
        }
        // Stars come from remaining life, or from hero losses in hero-against-hero kinds.
        record->starLevel = getBattleWinStarLevel();
    }
    if (BattleKind::hasServerOpponent(battleType))
    {
        record->pkUserID = pkUserID;
        record->battleLife = battleLife;
        if (battleType == BattleType_PVP && battleUser != nullptr)
            record->robotID = battleUser->robotID;
    }
    if (battleType == BattleType_FuWen)
        record->waveReached = isWin ? curWave : curWave - 1;
    UIManager::sharedDirector()->show("ui_battleResult", 0, record, true);
}

void BattleScene::onWinBattle(bool isSkip)
{
    // Rewards are collected once at once, and the final reward data follows 2 s later.
    pickupReward(0);
    scheduleOnce(schedule_selector(BattleScene::setFinalRewardData), 2.0f);
    showResult(true, isSkip);
}

void BattleScene::onLostBattle()
{
    showResult(false, false);
}

void BattleScene::modifyNewFuWenData()
{
    if (battleType != BattleType_NewFuWen)
        return;
    msg::tower_add_cell* cell = FubenManager::instance()->getNewFuWenData().mutable_addattr();
    // Negative values are clamped to 0 before they are stored unsigned.
    cell->set_movenum(static_cast<uint32_t>(std::max(0, moveSteps)));
    cell->set_hpnum(static_cast<uint32_t>(std::max(0, battleLife)));
}

int BattleScene::lifeStarLevel(int life, int type)
{
    // Life 1–3 gives 1 star, 4–7 gives 2, 8–9 gives 3 and exactly 10 gives 4. Above 10 only the
    // NewFuWen kind gives 4; anything else gives 0.
    if (life >= 1 && life <= 3)
        return 1;
    if (life >= 4 && life <= 7)
        return 2;
    if (life == 8 || life == 9)
        return 3;
    if (life == 10)
        return 4;
    if (type == BattleType_NewFuWen && life > 10)
        return 4;
    return 0;
}

int BattleScene::heroStarLevel(int heroes, int dead)
{
    // No heroes gives 1 star and no dead gives 4. dead / heroes is 0 only when dead < heroes,
    // which gives 2. Example: 5 heroes with 2 dead give 2; 5 dead give 1.
    if (heroes == 0)
        return 1;
    if (dead == 0)
        return 4;
    if (dead / heroes == 0)
        return 2;
    return 1;
}

int BattleScene::getTDBattleWinStarLevel() const
{
    return lifeStarLevel(battleLife, battleType);
}

int BattleScene::getBattleWinStarLevel() const
{
    if (!BattleKind::isHeroAgainstHero(battleType))
        return getTDBattleWinStarLevel();
    return heroStarLevel(pkMyHeroNum, pkMyDeadNum);
}

// ---- camera shake and story dialogs ----

void BattleScene::shakeBattleScene(float duration, float strengthX, float strengthY, int count,
                                   BattleSceneShakeType type)
{
    // A new shake is ignored while one runs, so the stored type always belongs to the running
    // shake.
    if (isShaking)
        return;
    CCShake* shake = CCShake::create(duration, strengthX, strengthY, count);
    if (shake == nullptr)
        return;
    shakeType = type;
    isShaking = true;
    runAction(CCSequence::create(shake, CCCallFuncND::create(this, callfuncND_selector(BattleScene::shakeBattleSceneEnd), nullptr),
                                 nullptr));
}

void BattleScene::shakeBattleSceneEnd(CCNode*, void*)
{
    isShaking = false;
    // The shake type picks the dialog that follows: dialog 53 after the second shake, dialog 51
    // after the first, and none otherwise.
    if (shakeType == kShakeSecond)
        showBattleDialog(53);
    else if (shakeType == kShakeFirst)
        showBattleDialog(51);
}

void BattleScene::showBattleDialog(int dialogID)
{
    // The battle stays paused until onBattleDialogEnd resumes the timers.
    setBattlePauseStatus(true);
    UIComponentPara* para = new UIComponentPara();
    para->setIntParam(dialogID);
    UIManager::sharedDirector()->show("ui_battleDialog", 299, para, true);
}

void BattleScene::onBattleDialogEnd(CCObject* data)
{
    BattleDialogNotifyData* notice = dynamic_cast<BattleDialogNotifyData*>(data);
    // The id is read before the release. Any other object gives id 0 and is left untouched.
    const int dialogID = notice != nullptr ? notice->dialogID : 0;
    if (notice != nullptr)
        notice->release();
    resumeBattleTimers();
    UIManager::sharedDirector()->hide("ui_battleDialog");
    // Tutorial steps continue only while the battle has not stopped.
    if (fubenID == kTutorialStage && battleState != kStateStopped)
        runFirstBattleDialogStep(dialogID);
}

void BattleScene::hideBattleBeginUI(CCObject*)
{
    if (battleUI != nullptr)
        battleUI->hideBattleBeginUI();
}

void BattleScene::addBattleAnimAssetsName(const std::string& name)
{
    // Names are kept unique, so each asset is removed only once in the destructor.
    if (std::find(animAssetNames.begin(), animAssetNames.end(), name) == animAssetNames.end())
        animAssetNames.push_back(name);
}

void BattleScene::removeAllBattleAnimAssets()
{
    for (const std::string& name : animAssetNames)
        zuz1000::INS_AnimationAssetsCache::sharedDirector()->removeAssets(name);
    animAssetNames.clear();
}
