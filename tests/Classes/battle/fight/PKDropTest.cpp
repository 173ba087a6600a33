// Hero-against-hero battles and drops: both lines, the first step and the searches, a
// battle fought to its end, the survivor rule, roads to unreachable cells, the opponent's
// heroes as monsters with their life in 64 bits, and coins and boxes spread over the kills.
#include "BattleUI.h"
#include "Cards.h"
#include "FightSupport.h"
#include "FubenManager.h"
#include "MapDataManager.h"
#include "PVPUserManager.h"
#include "ToolsFun.h"

#include <array>

#include <cstdlib>

using namespace fighttest;

namespace {

class PKDropTest : public FightFixture {
protected:
    void SetUp() override
    {
        FightFixture::SetUp();
        lineup(6);
    }
    void TearDown() override
    {
        FubenManager::instance()->setRewardGold(0);
        FubenManager::instance()->getRewardData().Clear();
        FightFixture::TearDown();
    }
    static void lineup(int n) { FightFixture::lineup(std::vector<int>(static_cast<size_t>(n), 200)); }
    static std::vector<Warrior*> camp(CarmpType side)
    {
        std::vector<Warrior*> out;
        for (unsigned long long id : WarriorManager::sharedDirector()->getWarriorIDList()) {
            Warrior* w = Warrior::getWarriorByAttackTargetID(id);
            if (w != nullptr && w->getCarmpType() == side)
                out.push_back(w);
        }
        return out;
    }
    static Grid* cell(int column, int row) { return GridManager::sharedDirector()->getGridAt(column, row); }
    // The opponent: records of (hero, level, defence), all attack 80.
    BaseUser* opponent(const std::vector<std::array<int, 3>>& records, uint32_t gold)
    {
        user = BaseUser();
        user.userID = 4242;
        user.gold = gold;
        std::vector<uint64_t> ids;
        for (size_t i = 0; i < records.size(); ++i) {
            msg::pvp_hero_info card;
            card.set_dwbaseid(static_cast<uint32_t>(records[i][0]));
            card.set_qwthisid(900 + i);
            card.set_level(static_cast<uint32_t>(records[i][1]));
            card.set_defence(static_cast<uint64_t>(records[i][2]));
            card.set_attack(80);
            user.add_card(card, 0);
            ids.push_back(900 + i);
        }
        user.set_battlecards(ids);
        PVPUserManager::instance()->addUser(&user);
        return &user;
    }
    static BaseUser user;
};

BaseUser PKDropTest::user;

TEST_F(PKDropTest, BothLinesStandReadyButMayNotFightYet)
{
    BattleScene* scene = enter(31);
    ASSERT_NE(nullptr, scene);
    EXPECT_EQ(BattleType_PK, scene->getBattleType());
    // Six in the line-up, five cells: five heroes on the bottom PK row.
    const std::vector<Warrior*> mine = camp(CarmpType_Player);
    ASSERT_EQ(5u, mine.size());
    EXPECT_EQ(5, scene->getPKMyHeroNum());
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(cell(i, 1), mine[static_cast<size_t>(i)]->getCurrentGrid());
        EXPECT_FALSE(mine[static_cast<size_t>(i)]->canFight());
        EXPECT_EQ(MoveDirection_Up, mine[static_cast<size_t>(i)]->getWarriorDirection());
        EXPECT_EQ(200, mine[static_cast<size_t>(i)]->getAttackRange());
    }
    // The stage's enemies 1, 2, 4 and 3: 4 names a hero without a row and is left out, its
    // cell stays empty.
    const std::vector<Warrior*> theirs = camp(CarmpType_Default);
    ASSERT_EQ(3u, theirs.size());
    EXPECT_EQ(cell(0, 7), theirs[0]->getCurrentGrid());
    EXPECT_EQ(cell(1, 7), theirs[1]->getCurrentGrid());
    EXPECT_EQ(cell(3, 7), theirs[2]->getCurrentGrid());
    EXPECT_EQ(120, theirs[0]->getAttackRange());
    EXPECT_EQ(120, theirs[0]->getAttackValue());
    EXPECT_EQ(MoveDirection_Down, theirs[0]->getWarriorDirection());
    EXPECT_EQ(1, log.countContaining("[BattleScene::addPVEPKEnemyBattleWarrior]stage 31: enemy 4"));
    EXPECT_EQ(0, scene->getMoveSteps());
}

TEST_F(PKDropTest, ThreeSecondsAfterTheStartBothLinesStepForwardThenTheSearchesRun)
{
    BattleScene* scene = enter(31);
    ASSERT_NE(nullptr, scene);
    scene->startBattle();
    tick(180);
    for (Warrior* w : camp(CarmpType_Player))
        EXPECT_FALSE(w->isMoving());
    tick(1);
    for (Warrior* w : camp(CarmpType_Player))
        EXPECT_TRUE(w->isMoving());
    EXPECT_EQ(0u, scene->getFindAttackTargetTimerID());
    // The searches start once nobody walks any more.
    for (int i = 0; i < 400 && !scene->getIsStartFindTarget(); ++i)
        tick(1);
    for (Warrior* w : camp(CarmpType_Player))
        EXPECT_EQ(2, w->getCurrentGrid()->getRowIndex());
    for (Warrior* w : camp(CarmpType_Default))
        EXPECT_EQ(6, w->getCurrentGrid()->getRowIndex());
    EXPECT_TRUE(scene->getIsStartFindTarget());
    EXPECT_NE(0u, scene->getFindAttackTargetTimerID());
    EXPECT_NE(0u, scene->getFindMoveTargetTimerID());
    EXPECT_NE(0u, scene->getSurplusPKWarriorTimerID());
}

TEST_F(PKDropTest, HeroesWalkIntoRangeStopAndFightItOut)
{
    FubenManager::instance()->setRewardGold(1000);
    BattleScene* scene = enter(31);
    ASSERT_NE(nullptr, scene);
    scene->startBattle();
    bool fought = false;
    for (int i = 0; i < 3000 && countShown("ui_battleResult") == 0; ++i) {
        step(1);
        for (Warrior* w : camp(CarmpType_Player)) {
            if (w->canFight()) {
                fought = true;
                // Fighting heroes stand: within reach of their nearest enemy.
                AttackTarget* t = w->getNearestHostileTarget();
                if (t != nullptr) {
                    EXPECT_LE(getTowPointDistance(w->getPositionPoint(), t->getPositionPoint()), 200.0f);
                }
            }
        }
    }
    EXPECT_TRUE(fought);
    ASSERT_EQ(1, countShown("ui_battleResult"));
    const Shown* result = lastShown("ui_battleResult");
    EXPECT_TRUE(result->record.isWin);
    EXPECT_EQ(3, scene->getPKEnemyDeadNum());
    EXPECT_EQ(BattleScene::heroStarLevel(5, scene->getPKMyDeadNum()), result->record.starLevel);
    // Each enemy's death may drop a fifth of the stage's gold.
    EXPECT_EQ(0, scene->getDropGold() % 200);
    EXPECT_LE(scene->getDropGold(), 600);
}

TEST_F(PKDropTest, KillingTheLastEnemyWinsWithinSixtyTicks)
{
    BattleScene* scene = enter(31);
    ASSERT_NE(nullptr, scene);
    scene->startBattle();
    tick(500);
    ASSERT_NE(0u, scene->getSurplusPKWarriorTimerID());
    Warrior* killer = camp(CarmpType_Player).front();
    for (Warrior* w : camp(CarmpType_Default))
        w->onHurt(INT_MAX, killer->getAttackTargetID(), false);
    EXPECT_EQ(3, scene->getPKEnemyDeadNum());
    EXPECT_EQ(3, killer->getKillNum());
    EXPECT_EQ("6 /1", scene->getBattleUI()->getState().waveText);  // the line-up against the stage's four
    step(31);  // two logic updates a frame
    ASSERT_EQ(1, countShown("ui_battleResult"));
    EXPECT_TRUE(lastShown("ui_battleResult")->record.isWin);
    EXPECT_EQ(4, lastShown("ui_battleResult")->record.starLevel);
}

TEST_F(PKDropTest, RoadsOnlyToReachableCellsInTheOrderOfTheirDistance)
{
    BattleScene* scene = enter(31);
    ASSERT_NE(nullptr, scene);
    // (0, 4) is walled in by obstacles on three sides and the edge on the fourth.
    const std::vector<PKMoveGridData> far = {{cell(4, 4), 0.0f}, {cell(3, 3), 1.0f}};
    EXPECT_TRUE(scene->getPKMoveRoadList(cell(0, 4), far).empty());
    const std::vector<ASPoint> road = scene->getPKMoveRoadList(cell(2, 4), far);
    ASSERT_GE(road.size(), 2u);
    EXPECT_EQ(ASPoint(4, 4), road.back());
    // Cells to fight from: within reach of an enemy, nearest first, ties in grid order,
    // none where a hero of the own camp stands.
    Warrior* mine = camp(CarmpType_Player).front();
    const std::vector<PKMoveGridData> cells = scene->getCanAttackGridList(mine);
    ASSERT_FALSE(cells.empty());
    for (size_t i = 1; i < cells.size(); ++i) {
        EXPECT_LE(cells[i - 1].distance, cells[i].distance);
        if (cells[i - 1].distance == cells[i].distance) {
            EXPECT_LT(cells[i - 1].grid->getRowIndex() * 5 + cells[i - 1].grid->getColIndex(),
                      cells[i].grid->getRowIndex() * 5 + cells[i].grid->getColIndex());
        }
    }
    for (const PKMoveGridData& c : cells) {
        Warrior* standing =
            Warrior::getWarriorByAttackTargetID(WarriorManager::sharedDirector()->findWarriorIDByGrid(c.grid));
        EXPECT_TRUE(standing == nullptr || standing->getCarmpType() != CarmpType_Player);
    }
    // The PK block test ignores the line records: a hero's own cell blocks others.
    EXPECT_TRUE(scene->isPKWarriorMoveBlock(0, 1));
    EXPECT_TRUE(scene->isPKWarriorMoveBlock(0, 5));   // obstacle
    EXPECT_TRUE(scene->isPKWarriorMoveBlock(2, 8));   // birth
    EXPECT_FALSE(scene->isPKWarriorMoveBlock(2, 4));
}

TEST_F(PKDropTest, TheOpponentsHeroesComeDownTheRoadEveryTwoHundredTicks)
{
    // Records: a hero at level 20 (factor 30), one without a row, one at level 15 whose
    // factor is negative, one at a level without a row.
    BaseUser* rival = opponent({{200, 20, 50}, {999, 20, 50}, {200, 15, 50}, {200, 99, 50}}, 3000000);
    BattleModule::startBattle(31, rival, BattleType_PVP);
    ASSERT_NE(nullptr, BattleModule::getBattleModule());
    step(50);
    BattleScene* scene = BattleModule::getBattleModule()->getBattleScene();
    ASSERT_NE(nullptr, scene);
    EXPECT_EQ(32, scene->getFubenID());  // the stage of the player's level
    EXPECT_EQ(4242u, scene->getPKUserID());
    EXPECT_EQ(100000, scene->getTotalGold());  // not 150000
    const std::vector<PVPEnemyHeroData>& data = scene->getPVPEnemyHeroDataList();
    ASSERT_EQ(2u, data.size());
    EXPECT_EQ(1500u, data[0].hp);
    EXPECT_EQ(0u, data[1].hp);
    EXPECT_EQ("monster_2.xml", data[0].assetsName);
    EXPECT_EQ("2_0", data[0].birthKey);
    EXPECT_EQ(3, data[0].lifeDamage);
    EXPECT_EQ(2, log.countContaining("[BattleScene::createPVPPKEnemyData]"));
    // The opponent's line: the records with a hero row, on the enemy cells.
    EXPECT_EQ(3u, camp(CarmpType_Default).size());
    // Not started by the battle itself (its start goes through the PK start): by hand.
    scene->startBattle();
    EXPECT_TRUE(MonsterManager::sharedDirector()->getMonsterIDList().empty());
    scene->startBornPVPMonster();
    tick(updatesToFire(200, 60) - 1);
    EXPECT_TRUE(MonsterManager::sharedDirector()->getMonsterIDList().empty());
    tick(1);
    ASSERT_EQ(1u, MonsterManager::sharedDirector()->getMonsterIDList().size());
    Monster* first = Monster::getMonsterByAttackTargetID(MonsterManager::sharedDirector()->getMonsterIDList()[0]);
    EXPECT_EQ(1500u, first->getMaxHP());
    EXPECT_EQ(cell(2, 8), first->getCurrentGrid());
    EXPECT_NE(0u, first->getMoveDriverID());
    tick(200);
    EXPECT_EQ(2u, MonsterManager::sharedDirector()->getMonsterIDList().size());
    EXPECT_FALSE(scene->getIsBornMonsterEnd());
    tick(200);
    EXPECT_TRUE(scene->getIsBornMonsterEnd());
    // Life in 64 bits: never wrapped, a negative factor gives none.
    EXPECT_EQ(ULLONG_MAX, BattleScene::pvpMonsterHP(ULLONG_MAX / 2, 3));
    EXPECT_EQ(0u, BattleScene::pvpMonsterHP(50, -2));
    EXPECT_EQ(0u, BattleScene::pvpMonsterHP(0, 30));
    EXPECT_EQ(600000000000ULL, BattleScene::pvpMonsterHP(20000000000ULL, 30));
}

TEST_F(PKDropTest, CoinsAndBoxesSpreadTheStagesRewardOverTheKills)
{
    lineup(0);
    FubenManager* campaign = FubenManager::instance();
    campaign->setRewardGold(1000);
    campaign->getRewardData().add_hero_list();
    campaign->getRewardData().add_material_list();
    campaign->getRewardData().add_comm_list();  // not counted
    BattleScene* scene = enter(40);
    ASSERT_NE(nullptr, scene);
    EXPECT_EQ(1000, scene->getTotalGold());
    EXPECT_EQ(2, scene->getTotalItem());
    Monster* victim = monster(2, 5);
    srand(7);
    for (int i = 0; i < 200; ++i)
        scene->goodSpater(victim->getAttackTargetID());
    EXPECT_EQ(1000, scene->getDropGold());
    EXPECT_EQ(2, scene->getDropItem());
    // Fifty a coin: twenty coins; every drop within 59 points of the victim, falling there.
    ASSERT_NE(nullptr, scene->getGoldBatchNode());
    EXPECT_EQ(20, countChildren(scene->getGoldBatchNode()));
    EXPECT_EQ(2, countChildren(scene->getItemBatchNode()));
    // A victim that is not a monster of this kind drops nothing.
    scene->goodSpater(987654321ULL);
    EXPECT_EQ(20, countChildren(scene->getGoldBatchNode()));
}

TEST_F(PKDropTest, NothingIsCollectedBeforeTheFirstBoxThenEverythingFliesToItsCounter)
{
    lineup(0);
    FubenManager* campaign = FubenManager::instance();
    campaign->setRewardGold(1000);
    BattleScene* scene = enter(40);
    ASSERT_NE(nullptr, scene);
    Monster* victim = monster(2, 5);
    srand(3);
    for (int i = 0; i < 10; ++i)
        scene->goodSpater(victim->getAttackTargetID());
    const int coins = countChildren(scene->getGoldBatchNode());
    ASSERT_GT(coins, 0);
    EXPECT_EQ(nullptr, scene->getItemBatchNode());  // the stage offers no box
    scene->pickupReward(0);
    EXPECT_EQ(coins, countChildren(scene->getGoldBatchNode()));
    EXPECT_FALSE(scene->isIncludedBySprite(cocos2d::CCPoint(0, 0)));
    // A box drops: now a tap on a lying drop collects them all.
    scene->createNpcDeathReward(cocos2d::CCPoint(300, 300), 200);
    step(30);  // the drops land
    cocos2d::CCSprite* coin = static_cast<cocos2d::CCSprite*>(scene->getGoldBatchNode()->getChildren()->objectAtIndex(0));
    const cocos2d::CCPoint at = coin->getPosition();
    EXPECT_TRUE(scene->isIncludedBySprite(onScreen(scene, cocos2d::CCPoint(at.x + 33, at.y - 27))));
    EXPECT_FALSE(scene->isIncludedBySprite(onScreen(scene, cocos2d::CCPoint(at.x + 35, at.y))));
    EXPECT_TRUE(scene->isIncludedBySprite(onScreen(scene, cocos2d::CCPoint(335, 300))));
    played().clear();
    scene->onTouchBeganBattleScene(onScreen(scene, cocos2d::CCPoint(at.x, at.y)));
    EXPECT_EQ(0, countChildren(scene->getGoldBatchNode()));
    EXPECT_EQ(0, countChildren(scene->getItemBatchNode()));
    EXPECT_EQ(1, countPlayed("sound/reward.mp3"));
    // The balls fly for a second and a half; then the counters read what has dropped.
    step(120);
    EXPECT_EQ(scene->getDropGold(), scene->getBattleUI()->getState().gold);
    EXPECT_EQ(scene->getDropItem(), scene->getBattleUI()->getState().boxes);
    // Two seconds after a win the counters read the full totals.
    scene->setFinalRewardData(0);
    EXPECT_EQ(1000, scene->getBattleUI()->getState().gold);
}

} // namespace
