// The battle module and the scene's life cycle: the kind of a stage, one battle at a time,
// the loading screen's 50 frames, speed and VIP, pause, the base life, the end and its
// record, the fight-data check (10185), the hooks of the player state, bad input.
#include "BattleHooks.h"
#include "BattlePreload.h"
#include "BattleTestSupport.h"
#include "BattleUI.h"
#include "ConnectionHooks.h"
#include "INS_UISprite.h"
#include "Monster.h"
#include "SceneSpriteManager.h"
#include "Warrior.h"

using namespace battletest;

namespace {

class Button : public zuz1000::INS_UISprite {
public:
    // The button carries only a UI name, which is all a tap passes to onTouchEndCompoment.
    explicit Button(const char* name) { setUIName(name); }
};

class SceneTest : public BattleFixture {
protected:
    // A tap is a touch end on a temporary button with that name. The module reacts to the name, as
    // the taps on "btn_start", "btn_x1" or "btn_stop" show.
    void tap(const char* name)
    {
        Button button(name);
        BattleModule::getBattleModule()->onTouchEndCompoment(&button, nullptr, nullptr);
    }
    // Enters the stage and taps start, so the scene is returned fighting. If the enter fails, it
    // returns null without tapping.
    BattleScene* start(int stage)
    {
        BattleScene* battle = enter(stage);
        if (battle != nullptr)
            tap("btn_start");
        return battle;
    }
    // The fight-data checks sent so far, decoded.
    static std::vector<msg::check_fight_data_list> checks()
    {
        // Each packet has the id in bytes 0-1, a time stamp in 2-5 and the body length in 6-9,
        // followed by the protobuf body from offset 10.
        std::vector<msg::check_fight_data_list> lists;
        for (const auto& bytes : sent()) {
            uint16_t id = 0;
            uint32_t length = 0;
            std::memcpy(&id, bytes.data(), 2);
            std::memcpy(&length, bytes.data() + 6, 4);
            EXPECT_EQ(10185, id);
            // The packet must be exactly the 10-byte header plus the body: a 40-byte body gives 50
            // bytes.
            EXPECT_EQ(bytes.size(), 10u + length);
            EXPECT_EQ(0, bytes[2] | bytes[3] | bytes[4] | bytes[5]); // the time stamp is the sender's
            msg::check_fight_data_list list;
            // A packet whose body fails to parse is still pushed, so the count of checks includes
            // it.
            EXPECT_TRUE(list.ParseFromArray(bytes.data() + 10, static_cast<int>(length)));
            lists.push_back(list);
        }
        return lists;
    }
};

TEST_F(SceneTest, TheKindOfAStageComesFromItsMapKindOrItsSection)
{
    // Each stage is paired with the kind getStageBattleType should give. Stage 9998 has no stage
    // info and gives -1.
    const struct {
        int stage, kind;
    } cases[] = {{6, 3}, {121, 10}, {70, 4}, {1, 4}, {801, 5}, {201, 6}, {301, 8}, {9998, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(c.kind, BattleModule::getStageBattleType(c.stage)) << c.stage;
}

TEST_F(SceneTest, OneBattleAtATimeReadyAfterExactlyFiftyFrames)
{
    // The start builds the module and a hidden scene at once, marks the user busy and makes
    // canBattle false.
    BattleModule::startBattle(1);
    BattleModule* module = BattleModule::getBattleModule();
    ASSERT_NE(nullptr, module);
    EXPECT_FALSE(BattleModule::canBattle());
    BattleScene* battle = module->getBattleScene();
    ASSERT_NE(nullptr, battle); // created within the start, behind the loading screen
    EXPECT_FALSE(battle->isVisible());
    EXPECT_EQ(USER_STATUS_BUSY, MainCharacter::instance()->getUserStatus());
    // A second start during a battle is ignored: the module stays the same and the stage stays 1.
    BattleModule::startBattle(2);
    EXPECT_EQ(module, BattleModule::getBattleModule());
    EXPECT_EQ(1, battle->getFubenID());

    // After 49 frames the preload reports 49/50 and heroes cannot move yet. The 50th frame drops
    // the preload, shows the scene and waits for start.
    step(49);
    EXPECT_FALSE(battle->canMoveWarriors());
    EXPECT_FLOAT_EQ(49 / 50.0f, module->getBattlePreload()->getProgress());
    step(1);
    EXPECT_EQ(nullptr, module->getBattlePreload());
    EXPECT_TRUE(battle->isVisible());
    EXPECT_TRUE(battle->canMoveWarriors());
    EXPECT_TRUE(battle->getBattleUI()->getState().touchBeginEffect);
    EXPECT_EQ(BattleScene::kStateWaiting, battle->getBattleState());
    // The start tap moves the scene from waiting to fighting and swaps the begin panel for the
    // battle panel.
    tap("btn_start");
    EXPECT_EQ(BattleScene::kStateFighting, battle->getBattleState());
    EXPECT_TRUE(battle->getBattleUI()->getState().battleShown);
    EXPECT_FALSE(battle->getBattleUI()->getState().beginShown);
}

TEST_F(SceneTest, StagesWithoutRowOrMapStartNothing)
{
    // Each refusal leaves no module. Stage 9998 lacks stage info, stage 9 names a map that is
    // missing or broken (each logged once), and the PVP start of 10000 with a null argument leaves
    // canBattle true.
    BattleModule::startBattle(9998);
    EXPECT_EQ(nullptr, BattleModule::getBattleModule());
    EXPECT_EQ(1, log.count("[BattleModule::startBattle]stage 9998 has no stage info, no battle"));
    BattleModule::startBattle(9);
    EXPECT_EQ(nullptr, BattleModule::getBattleModule());
    EXPECT_EQ(1, log.count("[BattlePreload::checkMapData]stage 9: map mapDatas/nomap.mt is missing or broken, no battle"));
    BattleModule::startBattle(10000, nullptr, BattleType_PVP);
    EXPECT_EQ(nullptr, BattleModule::getBattleModule());
    EXPECT_TRUE(BattleModule::canBattle());
}

TEST_F(SceneTest, FastSpeedNeedsAVipLevelAndCarriesOverToTheNextBattle)
{
    BattleScene* battle = start(1);
    ASSERT_NE(nullptr, battle);
    // Speed 1 already runs the timers at factor 2.0.
    EXPECT_FLOAT_EQ(2.0f, zuz1000::INS_TimerManager::getSpeedTimes());
    // Without VIP, btn_x1 changes neither the speed nor the factor.
    tap("btn_x1");
    EXPECT_EQ(1, battle->getBattleSpeed());
    EXPECT_EQ(1, battle->getBattleUI()->getState().speed);
    EXPECT_FLOAT_EQ(2.0f, zuz1000::INS_TimerManager::getSpeedTimes());

    // With VIP 1 the same tap gives speed 2 and factor 3.0, and the session stores 2 for later
    // battles.
    setVip(1);
    tap("btn_x1");
    EXPECT_EQ(2, battle->getBattleSpeed());
    EXPECT_EQ(2, battle->getBattleUI()->getState().speed);
    EXPECT_FLOAT_EQ(3.0f, zuz1000::INS_TimerManager::getSpeedTimes());
    EXPECT_EQ(2, GlobleSession::instance()->battleSpeed);

    // The boss camera's slow motion comes back to factor 1.0, one update a
    // frame, at either chosen speed; the next choice of speed sets its factor again.
    battle->lowBattleSpeed();
    // Slow motion sets factor 0.3, and restoring gives 1.0 rather than speed 2's factor of 3.0.
    // The chosen speed itself stays 2.
    EXPECT_FLOAT_EQ(0.3f, zuz1000::INS_TimerManager::getSpeedTimes());
    battle->reStoreBattleSpeed();
    EXPECT_FLOAT_EQ(1.0f, zuz1000::INS_TimerManager::getSpeedTimes());
    EXPECT_EQ(2, battle->getBattleSpeed());
    // Tapping btn_x2 sets factor 2.0 again, and once more restoring after slow motion gives 1.0.
    tap("btn_x2");
    EXPECT_FLOAT_EQ(2.0f, zuz1000::INS_TimerManager::getSpeedTimes());
    battle->lowBattleSpeed();
    battle->reStoreBattleSpeed();
    EXPECT_FLOAT_EQ(1.0f, zuz1000::INS_TimerManager::getSpeedTimes());
    // Setting speed 3 leaves the speed at 1.
    battle->setBattleSpeed(3);
    EXPECT_EQ(1, battle->getBattleSpeed());
    // This taps back to speed 2, so the session carries 2, and factor 3.0, into the next battle.
    tap("btn_x1");

    // The ten frames let the old module go before the next start.
    BattleModule::endBattle();
    step(10);
    BattleScene* next = start(2);
    ASSERT_NE(nullptr, next);
    EXPECT_EQ(2, next->getBattleSpeed());
    EXPECT_FLOAT_EQ(3.0f, zuz1000::INS_TimerManager::getSpeedTimes());
}

TEST_F(SceneTest, PauseIsRefusedOnTheTutorialLevels)
{
    BattleScene* battle = start(1);
    ASSERT_NE(nullptr, battle);
    // At player level 1 btn_stop is refused. At level 20 it pauses the game, including the bullet
    // timers, and btn_go resumes it.
    MainCharacter::instance()->getPlayerBaseInfo()->level = 1;
    tap("btn_stop");
    EXPECT_FALSE(battle->getBattleUI()->getState().paused);
    MainCharacter::instance()->getPlayerBaseInfo()->level = 20;
    tap("btn_stop");
    EXPECT_TRUE(battle->getBattleUI()->getState().paused);
    EXPECT_TRUE(zuz1000::INS_TimerManager::isTimerPause(zuz1000::INS_Timer::kTypeBullet));
    tap("btn_go");
    EXPECT_FALSE(battle->getBattleUI()->getState().paused);
}

TEST_F(SceneTest, StarLevelsByLifeAndByHeroesLost)
{
    // With kind 4, life 10 gives 4 stars, 9 and 8 give 3, 7 and 4 give 2, 3 and 1 give 1, and 0,
    // -1 or 12 give 0. With kind 8, life 12 gives 4.
    const struct {
        int life, kind, stars;
    } life[] = {{10, 4, 4}, {9, 4, 3}, {8, 4, 3}, {7, 4, 2}, {4, 4, 2}, {3, 4, 1}, {1, 4, 1},
                {0, 4, 0}, {12, 8, 4}, {12, 4, 0}, {-1, 4, 0}};
    for (const auto& c : life)
        EXPECT_EQ(c.stars, BattleScene::lifeStarLevel(c.life, c.kind)) << c.life << " " << c.kind;
    // With a first argument of 5, a second argument of 0 gives 4, 1 gives 2 and 5 gives 1. The
    // pair (0, 0) gives 1.
    EXPECT_EQ(4, BattleScene::heroStarLevel(5, 0));
    EXPECT_EQ(2, BattleScene::heroStarLevel(5, 1));
    EXPECT_EQ(1, BattleScene::heroStarLevel(5, 5));
    EXPECT_EQ(1, BattleScene::heroStarLevel(0, 0));
}

TEST_F(SceneTest, TheLastLifeEndsTheBattleInTheArrivalsHandler)
{
    BattleScene* battle = start(5); // one monster that takes all ten lives
    ASSERT_NE(nullptr, battle);
    int t = 0;
    // The test ticks up to 200 times until the result panel first shows.
    while (countShown("ui_battleResult") == 0 && t < 200) {
        tick();
        ++t;
    }
    ASSERT_EQ(1, countShown("ui_battleResult"));
    EXPECT_EQ(0, battle->getBattleLife());
    EXPECT_EQ(BattleScene::kStateStopped, battle->getBattleState());
    // The end clears every monster and returns the user to normal.
    EXPECT_TRUE(MonsterManager::sharedDirector()->getMonsterIDList().empty());
    EXPECT_EQ(USER_STATUS_NORMAL, MainCharacter::instance()->getUserStatus());
    const BattleResultComponentParam& record = lastShown("ui_battleResult")->record;
    EXPECT_FALSE(record.isWin);
    EXPECT_EQ(0, record.starLevel);
    EXPECT_EQ(5, record.fubenID);
    EXPECT_EQ(4, record.battleType);
    // Another 2000 ticks bring no second panel, and a direct second onBattleEnd is ignored as
    // well.
    tick(2000);
    EXPECT_EQ(1, countShown("ui_battleResult"));
    battle->onBattleEnd(true, false); // a second end does nothing
    EXPECT_EQ(1, countShown("ui_battleResult"));
}

TEST_F(SceneTest, TheRecordOfTheRuneTowerCarriesTheWaveReached)
{
    BattleScene* battle = start(801);
    ASSERT_NE(nullptr, battle);
    // Skipping with wave 1 out records a win with sendWin and isSkip, waveReached 1 and 4 stars.
    tick(700); // wave 1 is out
    ASSERT_EQ(1, battle->getCurWave());
    tap("btn_skip");
    const BattleResultComponentParam& win = lastShown("ui_battleResult")->record;
    EXPECT_TRUE(win.isWin);
    EXPECT_TRUE(win.sendWin);
    EXPECT_TRUE(win.isSkip);
    EXPECT_EQ(1, win.waveReached);
    EXPECT_EQ(4, win.starLevel);
    EXPECT_EQ(5, win.battleType);
    BattleModule::endBattle();
    step(10);

    battle = start(801);
    ASSERT_NE(nullptr, battle);
    // With wave 2 out, a loss records waveReached 1, one below the current wave, whereas the win
    // above recorded the current wave.
    tick(1000); // both waves out
    ASSERT_EQ(2, battle->getCurWave());
    battle->onBattleEnd(false, false);
    const BattleResultComponentParam& loss = lastShown("ui_battleResult")->record;
    EXPECT_FALSE(loss.isWin);
    EXPECT_EQ(1, loss.waveReached);
}

TEST_F(SceneTest, AWonRuneTowerFloorKeepsTheMovesAndLifeLeft)
{
    // The add cell sets 5 moves and 12 lives at the start. Stage 301 being the last lost adds its
    // 10 to the tower's own reduction.
    msg::tower_add_cell* cell = FubenManager::instance()->getNewFuWenData().mutable_addattr();
    cell->set_movenum(5);
    cell->set_hpnum(12);
    cell->set_defsub(100);
    MainCharacter::instance()->lastLostFubenID = 301;
    BattleScene* battle = start(301);
    ASSERT_NE(nullptr, battle);
    EXPECT_EQ(5, battle->getMoveSteps());
    EXPECT_EQ(12, battle->getBattleLife());
    // The tower's own reduction (100 -> 50) and the lost stage's 10.
    EXPECT_EQ(-60, BattleProperty::getInstance()->getPropert(CarmpType_Enemy, BattleProperty::kMonsterHPPercent));
    // The cell is cleared before the win, yet afterwards it holds 5 and 12 again, so the won floor
    // writes back the moves and life left.
    cell->Clear();
    tap("btn_skip");
    EXPECT_EQ(4, lastShown("ui_battleResult")->record.starLevel);
    const msg::tower_add_cell& after = FubenManager::instance()->getNewFuWenData().addattr();
    EXPECT_EQ(5u, after.movenum());
    EXPECT_EQ(12u, after.hpnum());
    BattleModule::endBattle();
    step(10);
    FubenManager::instance()->getNewFuWenData().clear_addattr();
    // Once the battle has ended and the cell is cleared, the monster HP property is back to 0.
    EXPECT_EQ(0, BattleProperty::getInstance()->getPropert(CarmpType_Enemy, BattleProperty::kMonsterHPPercent));
}

TEST_F(SceneTest, FightDataChecksEveryThirtySecondsOfLogicTimeAndAtTheEnd)
{
    BattleScene* battle = start(11); // one monster that walks a point a second
    ASSERT_NE(nullptr, battle);
    Warrior* hero = WarriorManager::sharedDirector()->createWarrior(60, 200, 321, 40, 100, 100, BattleType_Normal,
                                                                    CarmpType_Player, false);
    ASSERT_NE(nullptr, hero);
    // Only a warrior with a card id enters the lists; the cardless one never appears.
    hero->setHeroCardThisID(90001);
    Warrior* cardless = WarriorManager::sharedDirector()->createWarrior(60, 200, 99, 40, 100, 100,
                                                                        BattleType_Normal, CarmpType_Player, false);
    SceneSpriteManager::sharedDirector()->addSceneObject(hero);
    SceneSpriteManager::sharedDirector()->addSceneObject(cardless);
    // 1800 ticks send nothing. Over the following ticks three checks arrive: fight_time 30016,
    // then 30000, then 10 from the end.
    tick(1800);
    EXPECT_TRUE(sent().empty());
    tick(1);
    tick(1800);
    battle->onBattleEnd(false, false);
    const std::vector<msg::check_fight_data_list> lists = checks();
    ASSERT_EQ(3u, lists.size());
    const uint64_t times[] = {30016, 30000, 10};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(times[i], lists[i].fight_time());
        EXPECT_EQ(1u, lists[i].speedup_times());
        ASSERT_EQ(1, lists[i].fight_data_list_size()); // only the hero with a card
        EXPECT_EQ(90001u, lists[i].fight_data_list(0).hero_thisid());
        EXPECT_EQ(321u, lists[i].fight_data_list(0).max_attack());
    }
}

TEST_F(SceneTest, AFightDataListThatDoesNotFitIsNotSent)
{
    msg::check_fight_data_list list;
    // 5000 entries with large values do not fit, so packing fails, leaves the bytes empty and logs
    // once.
    for (int i = 0; i < 5000; ++i) {
        msg::check_fight_data* entry = list.add_fight_data_list();
        entry->set_hero_thisid(0xFFFFFFFFFFFFull + i);
        entry->set_max_attack(0xFFFFFFF);
        entry->set_attack_times(0xFFFFFFF);
    }
    std::vector<unsigned char> bytes;
    EXPECT_FALSE(BattleScene::packCheckFightData(list, bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(1, log.countContaining("does not fit, not sent"));
    // This keeps the first 10 entries, which pack into the 10-byte header plus the body.
    list.mutable_fight_data_list()->DeleteSubrange(10, 4990);
    EXPECT_TRUE(BattleScene::packCheckFightData(list, bytes));
    EXPECT_EQ(10u + list.ByteSizeLong(), bytes.size());
}

TEST_F(SceneTest, EndingTwiceStopsTheSceneOnceAndTheModuleGoesATenthOfASecondLater)
{
    BattleScene* battle = start(1);
    ASSERT_NE(nullptr, battle);
    BattleModule* module = BattleModule::getBattleModule();
    // The first end marks the module ending, stops the scene at once and resets the factor to 1.0.
    // The second end adds nothing, and the module is gone after seven frames.
    BattleModule::endBattle();
    EXPECT_TRUE(module->getIsEnding());
    EXPECT_EQ(BattleScene::kStateStopped, battle->getBattleState());
    EXPECT_FLOAT_EQ(1.0f, zuz1000::INS_TimerManager::getSpeedTimes());
    BattleModule::endBattle();
    EXPECT_NE(nullptr, BattleModule::getBattleModule());
    step(7);
    EXPECT_EQ(nullptr, BattleModule::getBattleModule());
    EXPECT_TRUE(BattleModule::canBattle());
    BattleModule::endBattle(); // without a module: nothing
}

TEST_F(SceneTest, ThePlayerStateStartsAndTheConnectionEndsBattlesThroughTheHooks)
{
    // With the hooks reset, a hook start only logs. After installHooks, starts reach the module,
    // isBattleFree follows it, and the connection's battleEnd begins the ending.
    BattleHooks::get() = BattleHooks();
    BattleHooks::startBattle(1);
    EXPECT_EQ(nullptr, BattleModule::getBattleModule());
    EXPECT_EQ(1, log.count("[BattleHooks::startBattle]no battle installed, stage 1 not started"));
    BattleModule::installHooks();
    EXPECT_TRUE(BattleHooks::isBattleFree());
    BattleHooks::startBattle(1);
    ASSERT_NE(nullptr, BattleModule::getBattleModule());
    EXPECT_FALSE(BattleHooks::isBattleFree());
    ConnectionHooks::battleEnd();
    EXPECT_TRUE(BattleModule::getBattleModule()->getIsEnding());
}

TEST_F(SceneTest, TheMonstersOfAStageLostLastTimeHaveATenthLessHitPoints)
{
    MainCharacter::instance()->lastLostFubenID = 1;
    BattleScene* battle = start(1);
    ASSERT_NE(nullptr, battle);
    // After 605 ticks a monster is out. Because stage 1 was the last lost, its maximum is 150 - 15
    // = 135.
    tick(605);
    const std::vector<unsigned long long>& ids = MonsterManager::sharedDirector()->getMonsterIDList();
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(135u, Monster::getMonsterByAttackTargetID(ids[0])->getMaxHP()); // monster 5: 150
}

} // namespace
