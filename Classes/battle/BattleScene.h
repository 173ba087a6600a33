#ifndef __BATTLE_SCENE_H__
#define __BATTLE_SCENE_H__

#include "AStarPathFinder.h"
#include "BattleType.h"
#include "cocos2d.h"

#include <functional>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

class BaseUser;
class BattleDialogNotifyData;
class BattleUI;
class Grid;
class MonsterWaveCreater;
class Table_bornMonsterWaveInfo;
class Table_monsterInfo;
class Table_tollgateWaveInfo;
class Monster;
class SceneAnimation;
class TDMapData;
class TDRoadPath;
class Warrior;

namespace zuz1000
{
class INS_Label;
class INS_ScrollView;
}

namespace msg
{
class check_fight_data_list;
}

// One PvP monster to be born: an opponent's hero sent down the monster road.
struct PVPEnemyHeroData
{
    unsigned long long hp = 0;
    int speed = 60;
    int lifeDamage = 3;
    std::string assetsName;
    std::string birthKey;  // file frame
};

// A cell a PK hero could fight from, by its distance to the hero.
struct PKMoveGridData
{
    Grid* grid = nullptr;
    float distance = 0.0f;
};

// One battle: the scrolling map with its grid, the heroes and monsters, the
// base life, the heads-up display and every timer of the battle, from the
// start to the result screen.
class BattleScene : public cocos2d::CCNode
{
public:
    enum BattleState
    {
        kStateWaiting = 0,
        kStateEditing = 1,
        kStateFighting = 2,
        kStateStopped = 3,
    };
    enum BattleSceneShakeType
    {
        kShakeNone = 0,
        kShakeFirst = 1,
        kShakeSecond = 2,
    };

    // What goes to the server: the packed bytes of one command.
    typedef std::function<bool(const void* bytes, int length)> CommandSender;

    BattleScene();
    virtual ~BattleScene();
    virtual bool init() override;

    // ---- life cycle ----
    void initBattle(int fubenID, BattleType type, int fubenStatus, BaseUser* user);
    void readyToBattle();
    void startBattle();
    void startTDBattle();
    void stopBattle();
    void onBattleEnd(bool isWin, bool isSkip);
    void onWinBattle(bool isSkip);
    void onLostBattle();
    void modifyNewFuWenData();
    int getTDBattleWinStarLevel() const;
    int getBattleWinStarLevel() const;
    // The stars of a tower-defence win by the life left; of a hero-against-hero
    // win by the player's heroes and those lost.
    static int lifeStarLevel(int life, int type);
    static int heroStarLevel(int heroes, int dead);
    bool isFuWenType() const { return battleType == BattleType_FuWen; }

    // ---- set-up ----
    void initData();
    void initScene();
    void initSceneContentSize();
    void initUI();
    void setUIData();
    void setExtrBattleProperty();
    void failReduceMonsterDef();

    // ---- speed and pause ----
    void setBattleSpeed(float speed);
    void setLogicBattleSpeed(float speed);
    void lowBattleSpeed();
    void reStoreBattleSpeed();
    void setBattlePause(bool pause);
    void setBattlePauseStatus(bool pause);
    void allWarriorPlayStandAnim();
    void setAllMonsterPause(bool pause);
    void stopAllWarriorAttack();
    void stopAllMonsterMove();
    void excuteWarriorAuraSkill();

    // ---- base life ----
    void updateBattleLife(int life);
    void setLifeLablePosition(float x, float y);
    void onMonsterMoveEnd(unsigned long long monsterID);
    void playLoseLifeAnim(int damage);

    // ---- fight-data check (10185) ----
    void startCheckBattleInfoTimer();
    void onCheckBattleInfoTimer(unsigned long long timerID);
    void checkBattleInfo(int fightTime);
    // The command's bytes for a message; false (nothing built) when the
    // message does not fit the 65531-byte buffer.
    static bool packCheckFightData(const msg::check_fight_data_list& list, std::vector<unsigned char>& out);
    // Where commands go; the connection unless set (tests and tools set it).
    static void setCommandSender(const CommandSender& sender);

    // ---- race countdown ----
    void setUIRaceTimeDown();
    void updateRaceTime(unsigned long long timerID);

    // ---- other ----
    void playBattleStartAnim();
    void shakeBattleScene(float duration, float strengthX, float strengthY, int count, BattleSceneShakeType type);
    void shakeBattleSceneEnd(cocos2d::CCNode* node, void* data);
    void showBattleDialog(int dialogID);
    void onBattleDialogEnd(cocos2d::CCObject* data);
    void hideBattleBeginUI(cocos2d::CCObject* data);
    void onStartBattle(cocos2d::CCObject* data);
    void addBattleAnimAssetsName(const std::string& name);
    void removeAllBattleAnimAssets();

    // ---- monster waves ----
    void startBornMonster();
    void startBornPVEMonster(int startWave);
    void onBornMonster(Table_bornMonsterWaveInfo* group, Table_monsterInfo* monsterInfo);
    // Places a new monster on the birth cell of a road (named in the file's
    // frame), gives it the scene's handlers and starts it along the road; the
    // road, or null when the map has none of that name (the monster then
    // stays, and still dies as every monster does).
    TDRoadPath* sendMonsterOnRoad(Monster* monster, const std::string& roadName, TDMapData* map);
    void onNextWave(Table_tollgateWaveInfo* row, int wave, int waveNum);
    void onBornMonsterComplete();
    void showBattleRound(int wave, int waveNum);
    void onMonsterDead(unsigned long long monsterID, unsigned long long attackerID);
    void playMonsterDeadAnim(cocos2d::CCPoint point, bool isBoss);
    void onBossMonsterDead(cocos2d::CCNode* node, void* monsterID);
    void addBossBaoZhanEffect();
    void addBossBaoBeiJiBaiEffect();
    void focusBornNextWaveMonster();
    void checkSurplusMonster();
    void onCheckSurplusMonsterTimer(unsigned long long timerID);
    // The monster base of a new rune tower floor for a difficulty.
    static int newTowerMonsterBase(int difficulty, int level, int attrValue, int floor);

    // ---- map ----
    // Places the map below the battle bar: lowered where it fits, drawn smaller where not.
    void placeMap();
    // A point of the scene in the map's coordinates (scrolled, and scaled by placeMap).
    cocos2d::CCPoint sceneToMap(cocos2d::CCPoint point);
    void addMapBG();
    void addMapImage();
    void addGridTypeDisplayObject();
    void addStartPoint(Grid* grid);
    void addEndPoint(Grid* grid);
    void onModifyBattleMap(cocos2d::CCObject* data);
    void playModifyBattleMapParticle();
    void onModifyBattleMapSecond(float dt);
    void modifyBattleMap(const std::string& name);

    // ---- drops ----
    void initRewardData();
    void goodSpater(unsigned long long victimID);
    cocos2d::CCPoint getRandomPosition(cocos2d::CCPoint centre);
    void createNpcDeathReward(cocos2d::CCPoint point, int kind);
    void pickupReward(float dt);
    cocos2d::CCNode* addEffectBall(cocos2d::CCPoint point, int kind);
    void removeReward(cocos2d::CCNode* node);
    void setFinalRewardData(float dt);
    bool isIncludedBySprite(cocos2d::CCPoint point);

    // ---- hero placement and moves ----
    void addWarrior();
    void addTDBattleWarrior();
    bool isShowQualityCircle(int cells);
    std::vector<Grid*> getWarriorEditGridList();
    void showWarriorDefaultStandGrid();
    bool onTouchBeganBattleScene(cocos2d::CCPoint location);
    bool onTouchMoveBattleScene(cocos2d::CCPoint location);
    bool onTouchEndBattleScene(cocos2d::CCPoint location);
    Grid* getTouchGrid(cocos2d::CCPoint location);
    void prepareEditMoveWarrior(Grid* grid);
    void addEditMoveWarriorAnim(Warrior* hero);
    void editMoveWarrior(Grid* grid);
    void editBattle();
    void prepareMoveWarrior(Grid* grid);
    void getWarriorMoveGridList(unsigned long long warriorID);
    std::vector<Grid*> getInWarriorMoveStepGridList(unsigned long long warriorID);
    std::vector<Grid*> findCanAccessGridList(Grid* from, const std::vector<Grid*>& candidates);
    void checkRoadGrid(Grid* grid, std::vector<Grid*>& pool, std::vector<Grid*>& out);
    void showWarriorMoveGridMark();
    void showWarriorAttackRange(unsigned long long warriorID);
    void moveWarrior(Grid* grid);
    void startMoveWarrior(Grid* grid);
    void modifyWarriorLocateGridMap(unsigned long long warriorID, Grid* from, Grid* to);
    void onWarriorMoveEnd(unsigned long long warriorID);
    void startMoveStepAddTimer();
    void onMoveStepAdd(unsigned long long timerID);
    void removeMoveStepAddTimer();
    void initAutoBattleGridList();
    void autoBattle();
    void confirmShowAutoBattleGrid(cocos2d::CCObject* data);
    void showAutoBattleGrid();
    void sendAutoBattleCost();
    void moveWarriorToAutoBattleGrid();
    // The 10 bytes of the automatic placement's cost (command 10152).
    static std::vector<unsigned char> packAutoBattleCost();
    void changeCamera(cocos2d::CCObject* data);
    cocos2d::CCPoint getMoveToPosition(float scale);
    void onCameraBossDeath(cocos2d::CCNode* node, void* monsterID);
    void onCameraRestoreSpeed();
    void onCameraLowSpeed();

    // ---- monster roads ----
    bool isMonsterMoveBlock(int column, int row);
    bool isWarriorMoveBlock(int column, int row);
    std::vector<ASPoint> findMonsterRoad(Grid* from, Grid* freeGrid, Grid* closedGrid);
    bool isWarriorBlockMonsterBornRoad(Grid* from, Grid* to);
    bool isWarriorBlockMonsterRoad(Grid* from, Grid* to);
    void modifyStartPointRoadPath();
    void modifyMonsterRoadPath();
    void showMonsterMoveGridMark(const std::vector<ASPoint>& road);
    void playDituTishiDianEffect(cocos2d::CCPoint centre);
    typedef std::map<std::string, Grid*> GridMap;
    GridMap getAllRoadGridMap();
    GridMap getAllWarriorGridMap();
    GridMap getAllObstaclesGridMap();

    // ---- PK mode ----
    void createPVPPKEnemyData();
    void initPVPData();
    void addPKMyBattleWarrior();
    void addPVPPKEnemyBattleWarrior();
    void addPVEPKEnemyBattleWarrior();
    void startPKBattle();
    void onDelayStartPKBattle(unsigned long long timerID);
    void movePKWarriorToNearestGrid();
    void checkPKWarriorMoveToNearestGridOK();
    void onCheckPKWarriorMoveToNearestGridOK(unsigned long long timerID);
    void startFindWarriorAttackTarget();
    void onFindWarriorAttackTarget(unsigned long long timerID);
    void onFindWarriorMoveToTarget(unsigned long long timerID);
    std::vector<PKMoveGridData> getCanAttackGridList(Warrior* hero);
    std::vector<ASPoint> getPKMoveRoadList(Grid* from, const std::vector<PKMoveGridData>& cells);
    static void sortPKMoveGridDataList(std::vector<PKMoveGridData>& cells);
    void checkSurplusPKWarrior();
    void onCheckSurplusPKWarriorTimer(unsigned long long timerID);
    void onPKWarriorDead(unsigned long long deadID, unsigned long long killerID);
    void startBornPVPMonster();
    void onBornPVPMonster(unsigned long long timerID);
    bool isPKWarriorMoveBlock(int column, int row);
    // An opponent's hero's life as a monster: its defence times the factor of
    // its level's row, in 64 bits; no life for a factor of 0 or below.
    static unsigned long long pvpMonsterHP(unsigned long long defence, int factor);
    // One PK hero placed on a cell of its line (both lines share the steps).
    void placePKWarrior(Warrior* hero, Grid* grid, int direction);

    // ---- the tutorial battle (stage 9999): a script run by dialog ends ----
    void addFirstBattleMonster();
    void addFirstBattleMonsterOK(cocos2d::CCNode* node, void* data);
    void moveFirstBattleMonsterToWarrior();
    void onFirstBattleMonsterMoveToWarrior(cocos2d::CCNode* node, void* data);
    void addFirstBattleWarrior();
    void onFlashFirstBattleWarriorEnd(unsigned long long warriorID);
    void wakeUpFirstBattle();
    void firstBattleWarriorDelayCallSkill();
    void firstBattleWarriorDelayCallSkillComplete(unsigned long long timerID);
    void firstBattleWarriorCallSkill();
    void firstBattleDelayAddBossMonster();
    void firstBattleDelayAddBossMonsterComplete(unsigned long long timerID);
    void addFirstBattleBossMonster();
    void onAddFirstBattleBossMonsterOK(cocos2d::CCNode* node, void* data);
    void moveFirstBattleBossMonster();
    void startCheckMonsterBackWarriorTimer();
    void onCheckMonsterBackWarriorTimer(unsigned long long timerID);
    // True when some monster stands at least distance pixels below some hero.
    bool hasMonsterBackWarrior(float distance);
    void firstBattleGuideWarriorMove();
    // The boss road in the grid frame; empty without a map.
    std::vector<ASPoint> getFirstBattleBossMonsterRoadList();
    // A shake of "duration,x,y,count"; nothing for a malformed text.
    void shakeBattleSceneByText(const std::string& text, BattleSceneShakeType type);
    // The tutorial step after dialog 50 to 54.
    void runFirstBattleDialogStep(int dialogID);

    // ---- the allied NPC hero of a story dialog ----
    void onAddNPCWarrior(cocos2d::CCObject* data);
    void addNPCWarrior(int heroID);
    void onNPCWarriorMoveEnd(unsigned long long warriorID);
    Grid* getNPCWarriorGrid();

    const std::vector<unsigned long long>& getFirstBattleMonsterIDList() const { return firstBattleMonsterIDList; }
    int getFirstBattleMonsterNum() const { return firstBattleMonsterNum; }
    int getFirstBattleMonsterOKNum() const { return firstBattleMonsterOKNum; }
    int getFirstBattleMonsterMoveNum() const { return firstBattleMonsterMoveNum; }
    unsigned long long getFirstBattleBossID() const { return firstBattleBossID; }
    unsigned long long getMonsterBackWarriorTimerID() const { return monsterBackWarriorTimerID; }
    bool isFirstBattleWarriorTouched() const { return firstBattleWarriorTouched; }

    // ---- read access ----
    int getBattleState() const { return battleState; }
    BattleType getBattleType() const { return battleType; }
    int getFubenID() const { return fubenID; }
    int getBattleLife() const { return battleLife; }
    int getBattleSpeed() const { return battleSpeed; }
    int getCurWave() const { return curWave; }
    int getWaveMode() const { return waveMode; }
    int getMoveSteps() const { return moveSteps; }
    bool getIsBornMonsterEnd() const { return isBornMonsterEnd; }
    bool canMoveWarriors() const { return canMoveWarrior; }
    MonsterWaveCreater* getWaveCreater() const { return waveCreater; }
    BattleUI* getBattleUI() const { return battleUI; }
    cocos2d::CCNode* getMapContainer() const { return mapContainer; }
    zuz1000::INS_Label* getLifeLabel() const { return lifeLabel; }
    const std::vector<std::string>& getAnimAssetNames() const { return animAssetNames; }
    const std::vector<cocos2d::CCNode*>& getMapNodeList() const { return mapNodeList; }
    unsigned long long getSurplusMonsterTimerID() const { return surplusMonsterTimerID; }
    unsigned long long getCheckBattleInfoTimerID() const { return checkBattleInfoTimerID; }
    unsigned long long getRaceTimerID() const { return raceTimerID; }
    int getTotalGold() const { return totalGold; }
    int getTotalItem() const { return totalItem; }
    int getDropGold() const { return dropGold; }
    int getDropItem() const { return dropItem; }
    cocos2d::CCSpriteBatchNode* getGoldBatchNode() const { return goldBatchNode; }
    cocos2d::CCSpriteBatchNode* getItemBatchNode() const { return itemBatchNode; }
    const std::map<std::string, unsigned long long>& getWarriorLocateGridMap() const { return warriorLocateGridMap; }
    const std::vector<Grid*>& getWarriorMoveGridList() const { return warriorMoveGridList; }
    const std::vector<Grid*>& getWarriorBlockGridList() const { return warriorBlockGridList; }
    const std::vector<Grid*>& getAutoBattleGridList() const { return autoBattleGridList; }
    unsigned long long getSelectWarriorID() const { return selectWarriorID; }
    unsigned long long getEditWarriorID() const { return editWarriorID; }
    SceneAnimation* getEditWarriorAnim() const { return editWarriorAnim; }
    cocos2d::CCNode* getStandGridMarkNode() const { return standGridMarkNode; }
    cocos2d::CCNode* getMoveGridMarkNode() const { return moveGridMarkNode; }
    cocos2d::CCNode* getRoadMarkNode() const { return roadMarkNode; }
    cocos2d::CCSprite* getAttackRangeSprite() const { return attackRangeSprite; }
    bool getIsAutoBattle() const { return isAutoBattle; }
    int getMoveStepAddFrame() const { return moveStepAddFrame; }
    unsigned long long getMoveStepAddTimerID() const { return moveStepAddTimerID; }
    void setMoveSteps(int steps) { moveSteps = steps; }
    void setCanMoveWarrior(bool can) { canMoveWarrior = can; }
    cocos2d::CCPoint getBossEffectPoint() const { return bossEffectPoint; }
    void setBossEffectPoint(cocos2d::CCPoint point) { bossEffectPoint = point; }
    const std::vector<PVPEnemyHeroData>& getPVPEnemyHeroDataList() const { return pvpEnemyHeroDataList; }
    unsigned int getBornPVPMonsterIndex() const { return bornPVPMonsterIndex; }
    unsigned int getPKUserID() const { return pkUserID; }
    int getPKMyHeroNum() const { return pkMyHeroNum; }
    int getPKMyDeadNum() const { return pkMyDeadNum; }
    int getPKEnemyDeadNum() const { return pkEnemyDeadNum; }
    bool getIsStartFindTarget() const { return isStartFindTarget; }
    unsigned long long getSurplusPKWarriorTimerID() const { return surplusPKWarriorTimerID; }
    unsigned long long getFindAttackTargetTimerID() const { return findAttackTargetTimerID; }
    unsigned long long getFindMoveTargetTimerID() const { return findMoveTargetTimerID; }
    unsigned long long getBornPVPMonsterTimerID() const { return bornPVPMonsterTimerID; }
    void setPKCounts(int myHeroes, int myDead, int enemyDead)
    {
        pkMyHeroNum = myHeroes;
        pkMyDeadNum = myDead;
        pkEnemyDeadNum = enemyDead;
    }

private:
    void showResult(bool isWin, bool isSkip);
    // To the command sender, or the connection (no reply awaited).
    static void sendCommand(const void* bytes, int length);
    void resumeBattleTimers();

    int battleState;
    unsigned long long monsterBackWarriorTimerID;
    std::vector<unsigned long long> firstBattleMonsterIDList;
    int firstBattleMonsterNum;
    int firstBattleMonsterOKNum;
    int firstBattleMonsterMoveNum;
    unsigned long long firstBattleBossID;
    unsigned long long firstBattleSkillTimerID;
    unsigned long long firstBattleBossTimerID;
    cocos2d::CCNode* mapContainer;
    std::vector<cocos2d::CCNode*> mapNodeList;
    cocos2d::CCNode* standGridMarkNode;
    cocos2d::CCNode* moveGridMarkNode;
    cocos2d::CCNode* autoBattleGridNode;
    cocos2d::CCSprite* attackRangeSprite;
    unsigned long long selectWarriorID;
    unsigned long long editWarriorID;
    SceneAnimation* editWarriorAnim;
    std::map<std::string, unsigned long long> warriorLocateGridMap;
    std::vector<Grid*> warriorMoveGridList;
    std::vector<Grid*> warriorBlockGridList;
    bool firstBattleWarriorTouched;
    int moveStepAddInterval;
    int moveStepAddFrame;
    std::vector<Grid*> autoBattleGridList;
    bool isAutoBattle;
    cocos2d::CCSpriteBatchNode* goldBatchNode;
    cocos2d::CCSpriteBatchNode* itemBatchNode;
    unsigned long long surplusPKWarriorTimerID;
    unsigned long long findAttackTargetTimerID;
    unsigned long long findMoveTargetTimerID;
    unsigned long long pkStartTimerID;
    unsigned long long pkFirstStepTimerID;
    unsigned long long bornPVPMonsterTimerID;
    bool isStartFindTarget;
    std::vector<unsigned long long> pkMoveWarriorIDList;
    std::vector<PVPEnemyHeroData> pvpEnemyHeroDataList;
    unsigned int bornPVPMonsterIndex;
    cocos2d::CCNode* roadMarkNode;
    std::vector<std::string> animAssetNames;
    bool isShaking;
    MonsterWaveCreater* waveCreater;
    zuz1000::INS_Label* lifeLabel;
    unsigned long long surplusMonsterTimerID;
    unsigned long long checkBattleInfoTimerID;
    int lastCheckTick;
    int myCarmpType;
    int pkMyDeadNum;
    int pkMyHeroNum;
    int pkEnemyDeadNum;
    bool canMoveWarrior;
    int waveMode;
    int shakeType;
    BattleType battleType;
    unsigned int pkUserID;
    BattleUI* battleUI;
    zuz1000::INS_ScrollView* mapScrollView;
    BaseUser* battleUser;
    int moveSteps;
    unsigned long long moveStepAddTimerID;
    int raceTimeFrame;
    unsigned long long raceTimerID;
    int fubenID;
    int battleLife;
    bool isBornMonsterEnd;
    int battleSpeed;
    int curWave;
    int totalGold;
    int totalItem;
    int dropGold;
    int dropItem;
    cocos2d::CCPoint bossEffectPoint;
    BattleDialogNotifyData* modifyMapNotifyData;
    // The bosses whose camera sequence is running (the sequence carries a pointer into it).
    std::list<unsigned long long> cameraBossIDs;
    // Road names a birth asked for and the map lacks, each logged once.
    std::set<std::string> missingRoads;
};

#endif
