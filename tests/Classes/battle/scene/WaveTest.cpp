// Monster waves: release ticks, spawn spacing, the wave modes, the rune tower's monster
// base, monsters without a row, and the win check after the last birth.
#include "BattleTestSupport.h"
#include "BattleUI.h"
#include "BuffManager.h"
#include "Monster.h"
#include "MonsterWaveCreater.h"

using namespace battletest;

namespace {

// The creator's three handlers, with the tick each came on.
class WaveRecorder : public cocos2d::CCObject {
public:
    int now = 0;
    std::vector<std::pair<int, int>> births; // tick, monster id
    std::vector<std::pair<int, int>> waves;  // tick, wave number
    std::vector<int> waveCounts;
    int ends = 0;
    void onBorn(Table_bornMonsterWaveInfo*, Table_monsterInfo* monster) { births.emplace_back(now, monster->id); }
    void onWave(Table_tollgateWaveInfo*, int wave, int waveNum)
    {
        waves.emplace_back(now, wave);
        waveCounts.push_back(waveNum);
    }
    void onEnd() { ++ends; }
};

class WaveTest : public BattleFixture {
protected:
    MonsterWaveCreater* makeCreater(WaveRecorder& recorder)
    {
        MonsterWaveCreater* creater = new MonsterWaveCreater();
        creater->setOnBornMonsterHandler(&recorder, born_monster_selector(WaveRecorder::onBorn));
        creater->setOnNextWaveHandler(&recorder, next_wave_selector(WaveRecorder::onWave));
        creater->setOnBornMonsterEndHandler(&recorder, born_monster_end_selector(WaveRecorder::onEnd));
        return creater;
    }
    void run(WaveRecorder& recorder, int ticks)
    {
        for (int i = 0; i < ticks; ++i) {
            ++recorder.now;
            tick();
        }
    }
    // Starts a campaign battle (after its loading screen) as the start button does.
    BattleScene* start(int stage)
    {
        BattleScene* battle = enter(stage);
        if (battle != nullptr)
            battle->startBattle();
        return battle;
    }
};

TEST_F(WaveTest, WavesAfterTheirDelaysAndMonstersOfAGroupAtTheirInterval)
{
    WaveRecorder recorder;
    MonsterWaveCreater* creater = makeCreater(recorder);
    // Stage 1 lists the waves 11, 0 and 12 (delays 600 and 300); wave 11's group bears 5, 5 and 7
    // at interval 60, wave 12's group one 7.
    EXPECT_EQ(2, creater->startBornMonster(1, 1, 0) + 1);
    EXPECT_EQ(2, creater->getWaveNum());
    EXPECT_EQ(4, creater->getMonsterCount());
    run(recorder, 1000);
    const std::vector<std::pair<int, int>> waves{{601, 1}, {902, 2}};
    EXPECT_EQ(waves, recorder.waves);
    EXPECT_EQ(std::vector<int>({2, 2}), recorder.waveCounts);
    const std::vector<std::pair<int, int>> births{{603, 5}, {664, 5}, {724, 7}, {904, 7}};
    EXPECT_EQ(births, recorder.births);
    EXPECT_EQ(1, recorder.ends);
    creater->release();
}

TEST_F(WaveTest, TheRuneTowerBaseTurnsGroupEntriesIntoItsMonsters)
{
    EXPECT_EQ(43, BattleScene::newTowerMonsterBase(1, 40, 2, 3));
    EXPECT_EQ(43, BattleScene::newTowerMonsterBase(0, 40, 2, 3));
    EXPECT_EQ(64, BattleScene::newTowerMonsterBase(2, 40, 2, 3));
    EXPECT_EQ(84, BattleScene::newTowerMonsterBase(3, 40, 2, 3));
    EXPECT_EQ(0, BattleScene::newTowerMonsterBase(4, 40, 2, 3));
    EXPECT_EQ(543, MonsterWaveCreater::monsterIdOf(43, 5));
    EXPECT_EQ(5, MonsterWaveCreater::monsterIdOf(0, 5));
    EXPECT_EQ(0, MonsterWaveCreater::monsterIdOf(2147483600, 5));

    // Stage 301 is a floor of the new rune tower (section type 10): entry 5 bears monster 543.
    MainCharacter::instance()->getPlayerBaseInfo()->level = 40;
    FubenManager* campaign = FubenManager::instance();
    campaign->setAttrAddInfo(2);
    campaign->getNewFuWenData().set_curlevel(3);
    campaign->setNewTowerDifficulty(1);
    BattleScene* battle = start(301);
    ASSERT_NE(nullptr, battle);
    EXPECT_EQ(BattleType_NewFuWen, battle->getBattleType());
    tick(4); // the wave on its timer's run 2, the group's timer one run later
    const std::vector<unsigned long long>& ids = MonsterManager::sharedDirector()->getMonsterIDList();
    ASSERT_EQ(1u, ids.size());
    EXPECT_EQ(400u, Monster::getMonsterByAttackTargetID(ids[0])->getMaxHP());
}

TEST_F(WaveTest, MonstersWithoutARowAreLoggedAndLeftOutSoTheBattleStillEnds)
{
    // Stage 4: one group of monsters 98 and 99, neither has a row.
    BattleScene* battle = start(4);
    ASSERT_NE(nullptr, battle);
    EXPECT_EQ(1, log.count("[MonsterWaveCreater::computMonsterCount]stage 4: monster 98 has no row, not counted"));
    EXPECT_TRUE(battle->getIsBornMonsterEnd());
    EXPECT_EQ(nullptr, battle->getWaveCreater());
    tick(60);
    EXPECT_EQ(0, countShown("ui_battleResult"));
    tick(1); // the first check, 60 ticks after the last birth
    ASSERT_EQ(1, countShown("ui_battleResult"));
    EXPECT_TRUE(lastShown("ui_battleResult")->record.isWin);
    EXPECT_EQ(4, lastShown("ui_battleResult")->record.starLevel);
}

TEST_F(WaveTest, MonstersOnARoadTheMapLacksStillDieSoTheBattleEnds)
{
    // Stage 12: one group of two monsters 1 on road "1_0", which map "td" does not have.
    BattleScene* battle = start(12);
    ASSERT_NE(nullptr, battle);
    int t = 0;
    while (!battle->getIsBornMonsterEnd()) {
        tick();
        ASSERT_LT(++t, 200);
    }
    const std::vector<unsigned long long> ids = MonsterManager::sharedDirector()->getMonsterIDList();
    ASSERT_EQ(2u, ids.size());
    EXPECT_EQ(1, log.count("[BattleScene::sendMonsterOnRoad]stage 12: the map has no road 1_0; its monsters stand on "
                           "their birth cell"));
    for (unsigned long long id : ids) {
        Monster* monster = Monster::getMonsterByAttackTargetID(id);
        ASSERT_NE(nullptr, monster);
        monster->onHurt(1000, 0, false);
    }
    EXPECT_TRUE(MonsterManager::sharedDirector()->getMonsterIDList().empty());
    tick(61);
    ASSERT_EQ(1, countShown("ui_battleResult"));
    EXPECT_TRUE(lastShown("ui_battleResult")->record.isWin);
}

TEST_F(WaveTest, TheWinComesAtTheFirstCheckAfterTheLastMonsterIsGone)
{
    // Stage 8: three fast monsters (one life each) walk into the base; the last birth starts the checks.
    BattleScene* battle = start(8);
    ASSERT_NE(nullptr, battle);
    int t = 0;
    while (!MonsterManager::sharedDirector()->getMonsterIDList().empty() || !battle->getIsBornMonsterEnd()) {
        tick();
        ASSERT_LT(++t, 1000);
    }
    EXPECT_EQ(7, battle->getBattleLife());
    EXPECT_EQ(0, countShown("ui_battleResult"));
    int more = 0;
    while (countShown("ui_battleResult") == 0 && more < 100) {
        tick();
        ++more;
    }
    EXPECT_GT(more, 1); // not at the departure of the last monster
    EXPECT_LE(more, 61);
    const Shown* result = lastShown("ui_battleResult");
    ASSERT_NE(nullptr, result);
    EXPECT_TRUE(result->record.isWin);
    EXPECT_EQ(2, result->record.starLevel); // 7 lives left
}

TEST_F(WaveTest, WaveModesReleaseTheNextWaveByTimeOrByAnEmptyField)
{
    // Stages 1 (mode 0), 2 (mode 1) and 3 (mode 2). Waves 21 and 22 of stages 2 and 3 have the
    // delays 10 and 200; each bears one fast monster that is gone within a few ticks.
    struct Case {
        int stage;
        int mode;
        int minTick, maxTick; // when wave 2 comes, counted from the start
    } cases[] = {{2, 1, 11, 40}, {3, 2, 211, 250}};
    for (const Case& c : cases) {
        BattleScene* battle = start(c.stage);
        ASSERT_NE(nullptr, battle) << c.stage;
        EXPECT_EQ(c.mode, battle->getWaveMode());
        int t = 0;
        while (battle->getCurWave() < 2 && t < 1000) {
            tick();
            ++t;
        }
        EXPECT_GE(t, c.minTick) << c.stage;
        EXPECT_LE(t, c.maxTick) << c.stage;
        BattleModule::endBattle();
        step(10);
        shown().clear();
    }
}

TEST_F(WaveTest, PausingFreezesWavesAndMonsters)
{
    BattleScene* battle = start(1);
    ASSERT_NE(nullptr, battle);
    tick(650); // wave 1 is out, its first monster walks
    ASSERT_EQ(1, battle->getCurWave());
    const std::vector<unsigned long long> ids = MonsterManager::sharedDirector()->getMonsterIDList();
    ASSERT_FALSE(ids.empty());
    Monster* walker = Monster::getMonsterByAttackTargetID(ids[0]);
    const cocos2d::CCPoint at = walker->getPosition();
    const size_t count = ids.size();
    BuffManager::sharedDirector()->addBuff(0, ids[0], 60, 3, false, BattleBuff::kHurt, 40, false);
    battle->setBattlePause(true);
    EXPECT_TRUE(battle->getBattleUI()->getState().paused);
    EXPECT_TRUE(battle->getBattleUI()->getState().pauseShown);
    tick(400);
    EXPECT_EQ(1, battle->getCurWave());
    EXPECT_EQ(count, MonsterManager::sharedDirector()->getMonsterIDList().size());
    EXPECT_EQ(at.y, walker->getPosition().y);
    EXPECT_EQ(40, walker->getHurtPercent()); // the buff's timer waits too
    battle->setBattlePause(false);
    EXPECT_FALSE(battle->getBattleUI()->getState().pauseShown);
    tick(5);
    EXPECT_LT(walker->getPosition().y, at.y);
    tick(60);
    EXPECT_EQ(0, walker->getHurtPercent());
}

TEST_F(WaveTest, TheLastWaveShowsTheBannerAndEveryWaveInTheRuneTower)
{
    // Kind 4 (stage 1): only the last wave; kind 5 (stage 801, the rune tower): every wave.
    struct Case {
        int stage;
        int banners;
    } cases[] = {{1, 1}, {801, 2}};
    for (const Case& c : cases) {
        BattleScene* battle = start(c.stage);
        ASSERT_NE(nullptr, battle);
        tick(1000);
        EXPECT_EQ(c.banners, countShown("ui_battle_round")) << c.stage;
        const Shown* last = lastShown("ui_battle_round");
        ASSERT_NE(nullptr, last);
        EXPECT_EQ(2, last->intParam);
        EXPECT_EQ(2u, last->uint64Param);
        EXPECT_EQ("2/2", battle->getBattleUI()->getState().waveText);
        BattleModule::endBattle();
        step(10);
        shown().clear();
    }
}

TEST_F(WaveTest, AWaveDialogPausesTheBattleUntilItEnds)
{
    BattleScene* battle = start(7); // wave 61 opens story dialog 7
    ASSERT_NE(nullptr, battle);
    tick(3);
    ASSERT_EQ(1, countShown("ui_battleDialog"));
    EXPECT_EQ(7, lastShown("ui_battleDialog")->intParam);
    EXPECT_TRUE(zuz1000::INS_TimerManager::isTimerPause(zuz1000::INS_Timer::kTypeBattle));
    cocos2d::CCNotificationCenter::sharedNotificationCenter()->postNotification(
        "onBattleDialogEnd", BattleDialogNotifyData::create(7));
    EXPECT_FALSE(zuz1000::INS_TimerManager::isTimerPause(zuz1000::INS_Timer::kTypeBattle));
}

} // namespace
