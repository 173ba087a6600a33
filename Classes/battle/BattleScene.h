#ifndef __BATTLE_SCENE_H__
#define __BATTLE_SCENE_H__

#include "BattleType.h"
#include "cocos2d.h"

#include <functional>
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

namespace zuz1000
{
class INS_Label;
class INS_ScrollView;
}

namespace msg
{
class check_fight_data_list;
}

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
    void addMapBG();
    void addMapImage();
    void addGridTypeDisplayObject();
    void addStartPoint(Grid* grid);
    void addEndPoint(Grid* grid);
    void onModifyBattleMap(cocos2d::CCObject* data);
    void playModifyBattleMapParticle();
    void onModifyBattleMapSecond(float dt);
    void modifyBattleMap(const std::string& name);

    // ---- drops (the coins and boxes come with issue 30) ----
    void initRewardData();
    void goodSpater(unsigned long long victimID);
    void pickupReward(float dt);
    void setFinalRewardData(float dt);

    // ---- hero placement, moves and the boss camera (issue 30) ----
    void addWarrior();
    void initAutoBattleGridList();
    void editBattle();
    void autoBattle();
    void confirmShowAutoBattleGrid(cocos2d::CCObject* data);
    void changeCamera(cocos2d::CCObject* data);
    void onPendingBossDeath(float dt);
    void startMoveStepAddTimer();
    void removeMoveStepAddTimer();
    bool onTouchBeganBattleScene(cocos2d::CCPoint location);
    bool onTouchMoveBattleScene(cocos2d::CCPoint location);
    bool onTouchEndBattleScene(cocos2d::CCPoint location);

    // ---- monster roads (issue 30): the roads stay as the map gives them ----
    void modifyStartPointRoadPath();
    void showMonsterMoveGridMark(const std::vector<cocos2d::CCPoint>& road);

    // ---- PK mode and the tutorial (issue 30): nothing is started ----
    void createPVPPKEnemyData();
    void initPVPData();
    void startPKBattle();
    void addFirstBattleMonster();
    void onAddNPCWarrior(cocos2d::CCObject* data);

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
    void setPKCounts(int myHeroes, int myDead, int enemyDead)
    {
        pkMyHeroNum = myHeroes;
        pkMyDeadNum = myDead;
        pkEnemyDeadNum = enemyDead;
    }

private:
    void showResult(bool isWin, bool isSkip);
    void resumeBattleTimers();

    int battleState;
    cocos2d::CCNode* mapContainer;
    std::vector<cocos2d::CCNode*> mapNodeList;
    cocos2d::CCNode* moveMarkNode;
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
    unsigned long long moveStepTimerID;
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
    std::vector<unsigned long long> pendingBossDeaths;
};

#endif
