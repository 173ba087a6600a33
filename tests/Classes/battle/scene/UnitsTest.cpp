// Heroes, monsters and buffs: hit points, damage, rebound, skill slots, the attack loop
// under a stun, the boss's camera notices, target order, and how buffs combine and end.
#include "BattleTestSupport.h"
#include "BuffManager.h"
#include "Monster.h"
#include "GridManager.h"
#include "MoveDriver.h"
#include "RandomUtil.h"
#include "SkillManager.h"
#include "Warrior.h"

#include <climits>
#include <cstdlib>
#include <set>

using namespace battletest;

namespace {

// Builds heroes and monsters through their managers' shared instances and parents each one to the
// test scene so it lives through the test. TearDown empties the scene and both managers before the
// base fixture's own teardown, so no unit carries over into the next test.
class UnitsTest : public BattleFixture {
protected:
    // The arguments reach createWarrior in another order: interval, range, attack, defence, a
    // fixed 100, the hero id, the battle type, the player camp and false. A null result, as for
    // hero 4242, is returned without being added to the scene.
    Warrior* hero(int heroId = 100, int attack = 100, int defence = 40, BattleType type = BattleType_Normal,
                  int interval = 60, int range = 200)
    {
        Warrior* w = WarriorManager::sharedDirector()->createWarrior(interval, range, attack, defence, 100, heroId,
                                                                     type, CarmpType_Player, false);
        if (w != nullptr)
            keep(w);
        return w;
    }
    Monster* monster(unsigned long long hp = 1000, bool boss = false)
    {
        // The hp passed here is the base before the enemy camp's bonus: with a bonus of 20, a base
        // of 1000 gives a maximum of 1200.
        Monster* m = MonsterManager::sharedDirector()->createMonster(hp, 60, 1, "warrior_1.xml", boss);
        keep(m);
        return m;
    }
    // Keeps a unit alive on a layer of the test scene.
    void keep(cocos2d::CCNode* node) { scene->scene()->addChild(node); }
    // Removing the scene's children comes first, then the two managers' lists, and only then the
    // base fixture's teardown.
    void TearDown() override
    {
        scene->scene()->removeAllChildren();
        MonsterManager::sharedDirector()->removeAllMonster();
        WarriorManager::sharedDirector()->removeAllWarrior();
        BattleFixture::TearDown();
    }
};

TEST_F(UnitsTest, HeroHitPointsAndTheDamageOfAHit)
{
    Warrior* w = hero(100, 100, 40);
    ASSERT_NE(nullptr, w);
    // A hero with attack 100 and defence 40 starts at its maximum of 1200.
    EXPECT_EQ(1200u, w->getMaxHP());
    EXPECT_EQ(1200u, w->getHP());
    EXPECT_EQ(192, Warrior::computeHurt(10, 150, 100, 20));
    // These check that the result saturates at INT_MAX and INT_MIN instead of wrapping, and that
    // -2 with zero bonus passes through unchanged as (-2 + 0) x 100 / 100.
    EXPECT_EQ(INT_MAX, Warrior::computeHurt(INT_MAX, INT_MAX, INT_MAX, 100));
    EXPECT_EQ(INT_MIN, Warrior::computeHurt(INT_MIN, INT_MAX, -INT_MAX, 100));
    EXPECT_EQ(-2, Warrior::computeHurt(-2, 0, 100, 0));

    // The camp's attack bonus 20 applies to a real hit: (10 + 150) x 120 / 100.
    BattleProperty::getInstance()->addPropert(CarmpType_Player, BattleProperty::kAttackPercent, 20);
    Monster* m = monster(1000);
    // The target is named by its attack target id. The monster loses exactly the 192 worked out
    // above, and the hero's attack counter goes to 1.
    w->hurt(m->getAttackTargetID(), 10, 150);
    EXPECT_EQ(1000u - 192u, m->getHP());
    EXPECT_EQ(1, w->getAttackTimes());
}

TEST_F(UnitsTest, HeroesTakeHitsScaledByTheirHurtPercentAndSendReboundsBack)
{
    Warrior* w = hero(100, 100, 40);
    // A kHurt buff of 50 raises the damage taken by half: 7 becomes 10.5, which truncates to 10.
    // The later hit of 0 still takes 1, so a hit never takes nothing.
    BuffManager::sharedDirector()->addBuff(0, w->getAttackTargetID(), 600, 1, false, BattleBuff::kHurt, 50, false);
    EXPECT_EQ(50, w->getHurtPercent());
    w->onHurt(7, 0, false);
    EXPECT_EQ(1200u - 10u, w->getHP());
    w->onHurt(0, 0, false);
    EXPECT_EQ(1200u - 11u, w->getHP());

    // Kept as the game has it: a rebound of 20 returns 120 % of the hit, and never kills.
    Warrior* target = hero(100, 100, 40);
    Warrior* attacker = hero(100, 100, 1); // 30 HP
    BuffManager::sharedDirector()->addBuff(0, target->getAttackTargetID(), 600, 1, false, BattleBuff::kRebound, 20, false);
    // The rebound of 120 % of 50 is 60, twice the attacker's 30 HP, yet the attacker is left at 1
    // HP and alive.
    target->onHurt(50, attacker->getAttackTargetID(), false);
    EXPECT_EQ(1200u - 50u, target->getHP());
    EXPECT_EQ(1u, attacker->getHP());
    EXPECT_FALSE(attacker->isDead());
}

TEST_F(UnitsTest, SkillSlotsByChanceAgainstMonsters)
{
    // Rates 10, 5 and 0 for slots 1 to 3: draw 0 gives slot 3, 1-5 slot 2, 6-15 slot 1.
    Warrior* w = hero(100);
    auto expected = [](int d) { return d == 0 ? 3 : d <= 5 ? 2 : d <= 15 ? 1 : 0; };
    RandomUtil* random = RandomUtil::sharedDirector();
    std::set<int> slotsSeen;
    // Each seed is drawn once to learn the draw and then set again, so hitSkill sees the same draw
    // that expected() was given.
    for (unsigned seed = 1; seed < 400; ++seed) {
        random->seed(seed);
        const int d = random->getRandomValue();
        random->seed(seed);
        int slot = -1;
        Table_skillData* skill = nullptr;
        w->hitSkill(slot, skill);
        ASSERT_EQ(expected(d), slot) << "draw " << d;
        slotsSeen.insert(slot);
    }
    // Across seeds 1 to 399 all four results, 0 to 3, occur at least once.
    EXPECT_EQ(4u, slotsSeen.size());
    // With skills turned off, hitSkill always gives slot 0 and the skill with id 1.
    w->setCanSkill(false);
    int slot = -1;
    Table_skillData* skill = nullptr;
    w->hitSkill(slot, skill);
    EXPECT_EQ(0, slot);
    ASSERT_NE(nullptr, skill);
    EXPECT_EQ(1, skill->id);
}

TEST_F(UnitsTest, SkillSlotsByChargeAgainstHeroes)
{
    // Rates 20, 10, 5: the charges grow by 35, 15 and 5; c1 reaches 105 at the third attack.
    Warrior* w = hero(101, 100, 40, BattleType_PVP);
    std::vector<int> slots;
    for (int i = 0; i < 3; ++i) {
        int slot = -1;
        Table_skillData* skill = nullptr;
        w->hitSkill(slot, skill);
        slots.push_back(slot);
    }
    // Slot 1 fires on the third attack, and its charge c1 then returns to 0. The other two keep
    // growing: c2 is 3 x 15 = 45 and c3 is 3 x 5 = 15.
    EXPECT_EQ(std::vector<int>({0, 0, 1}), slots);
    int c1, c2, c3;
    w->getPVPCharges(c1, c2, c3);
    EXPECT_EQ(0, c1);
    EXPECT_EQ(45, c2);
    EXPECT_EQ(15, c3);
}

TEST_F(UnitsTest, AStunnedHeroWaitsAFullIntervalAfterTheStun)
{
    Warrior* w = hero(100, 100, 40, BattleType_Normal, 60);
    Monster* m = monster(100000);
    w->setCanSkill(false); // always the normal attack
    w->locateToPoint(cocos2d::CCPoint(100, 100));
    m->locateToPoint(cocos2d::CCPoint(150, 100));
    // The request counter is a baseline, so only the attacks made by this test are counted.
    const int before = SkillManager::sharedDirector()->getRequestCount();
    w->startAttack();
    tick(60);
    EXPECT_EQ(before + 1, SkillManager::sharedDirector()->getRequestCount()); // run 60: the first attack
    // A 100-tick stun suspends the attack loop at once and shows up as one halo buff.
    BuffManager::sharedDirector()->addBuff(0, w->getAttackTargetID(), 100, 1, false, BattleBuff::kStun, 1, false);
    EXPECT_TRUE(w->isAttackSuspended());
    EXPECT_EQ(1, w->getHaloBuffCount());
    tick(100);
    EXPECT_EQ(before + 1, SkillManager::sharedDirector()->getRequestCount());
    tick(1); // the stun's timer completes on its run 101
    EXPECT_FALSE(w->isAttackSuspended());
    // The last attack tick is taken when the stun ends, so the next attack waits a full 60 ticks
    // from there rather than firing as soon as the stun is over.
    const int stunEnd = w->getLastAttackTick();
    tick(59);
    EXPECT_EQ(before + 1, SkillManager::sharedDirector()->getRequestCount());
    tick(1);
    EXPECT_EQ(before + 2, SkillManager::sharedDirector()->getRequestCount());
    EXPECT_EQ(stunEnd + 60, w->getLastAttackTick());
}

TEST_F(UnitsTest, HealingOnlyOutsideTowerDefenceAndNeverPastFull)
{
    Warrior* campaign = hero(100, 100, 40, BattleType_Normal);
    // In a BattleType_Normal battle the heal of 50 is ignored, leaving 1200 - 100 = 1100. In an
    // Athletics battle a heal of 5000 stops at the maximum of 1200.
    campaign->onHurt(100, 0, false);
    campaign->addHP(50);
    EXPECT_EQ(1100u, campaign->getHP());
    Warrior* arena = hero(100, 100, 40, BattleType_Athletics);
    arena->onHurt(100, 0, false);
    arena->addHP(5000);
    EXPECT_EQ(1200u, arena->getHP());
}

TEST_F(UnitsTest, AHeroWithoutARowIsNotCreated)
{
    // A hero id with no row gives null and logs exactly one line.
    EXPECT_EQ(nullptr, hero(4242));
    EXPECT_EQ(1, log.count("[WarriorManager::createWarrior]hero 4242 has no row, not created"));
}

TEST_F(UnitsTest, SpeedBuffsAndIntervalsNeverDivideByZero)
{
    struct Case {
        int base, factor;
        bool ok;
        int interval;
    } speed[] = {{60, 150, true, 41}, {60, 100, true, 62}, {0, 100, false, 0}, {1200, 100, false, 0},
                 {60, 0, false, 0}, {60, -20, false, 0}};
    for (const Case& c : speed) {
        int interval = -1;
        EXPECT_EQ(c.ok, Warrior::speedInterval(c.base, c.factor, interval)) << c.base << " " << c.factor;
        if (c.ok) {
            EXPECT_EQ(c.interval, interval) << c.base << " " << c.factor;
        }
    }
    int interval = -1;
    EXPECT_TRUE(Warrior::attackSpeedInterval(60, 100, interval));
    EXPECT_EQ(31, interval); // 1000 / (200 x 16 / 100)
    EXPECT_FALSE(Warrior::attackSpeedInterval(60, -100, interval));
    EXPECT_FALSE(Warrior::attackSpeedInterval(0, 50, interval));

    // A hero with an interval of 0 under a -100 % speed buff keeps it, with a log line.
    Warrior* w = hero(100, 100, 40, BattleType_Normal, 0);
    // A -100 % move speed buff leaves the attack interval of 0 as it is and brings the move speed
    // down to 10, not 0.
    BuffManager::sharedDirector()->addBuff(0, w->getAttackTargetID(), 60, 1, false, BattleBuff::kMoveSpeed, -100, false);
    EXPECT_EQ(0, w->getAttackInterval());
    EXPECT_EQ(10, w->getMoveSpeed());
    EXPECT_EQ(1, log.countContaining("[Warrior::onBuffEffect]attack interval 0 at speed 0% kept"));
}

TEST_F(UnitsTest, MonsterHitPointsFollowTheCampBonusAndHitsTakeAtLeastOne)
{
    struct {
        int bonus;
        unsigned long long hp;
    } bonus[] = {{20, 1200}, {-50, 500}, {-100, 1}, {-150, 1}};
    for (const auto& c : bonus) {
        // The bonus is reset before each case so that the bonuses do not add up. Bonuses of -100
        // and -150 both leave a monster at 1 HP rather than at zero or below.
        BattleProperty::getInstance()->reset();
        BattleProperty::getInstance()->addPropert(CarmpType_Enemy, BattleProperty::kMonsterHPPercent, c.bonus);
        EXPECT_EQ(c.hp, monster(1000)->getMaxHP()) << c.bonus;
    }
    struct {
        int damage, percent, taken;
    } hits[] = {{0, 0, 1}, {1, -10, 1}, {10, 30, 13}, {INT_MAX, 100, INT_MAX}, {5, -300, 1}};
    for (const auto& c : hits)
        EXPECT_EQ(c.taken, Monster::scaleHurt(c.damage, c.percent)) << c.damage << " " << c.percent;
}

// The boss camera notices as the scene would see them.
class CameraWatcher : public cocos2d::CCObject {
public:
    // Each entry holds the scale and duration of one "onMonsterHurt" notice.
    std::vector<std::pair<float, float>> notices;
    CameraWatcher()
    {
        cocos2d::CCNotificationCenter::sharedNotificationCenter()->addObserver(
            this, callfuncO_selector(CameraWatcher::onNotice), "onMonsterHurt", nullptr);
    }
    // Removing the observer keeps later posts from reaching a watcher that has already been
    // destroyed.
    ~CameraWatcher() { cocos2d::CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this); }
    void onNotice(cocos2d::CCObject* object)
    {
        auto* p = static_cast<camerParameter*>(object);
        notices.emplace_back(p->scale, p->duration);
    }
};

class DeathWatcher : public cocos2d::CCObject {
public:
    int deaths = 0;
    // Counts the calls of the monster-dead handler; the two ids it is given are ignored.
    void onDead(unsigned long long, unsigned long long) { ++deaths; }
};

TEST_F(UnitsTest, ABossAtZeroAsksTheCameraTwiceAndDiesOnlyThroughTheScene)
{
    // The loop runs twice. The second notice comes either from a further hit or from the boss's
    // own timer after four seconds.
    for (bool secondByHit : {true, false}) {
        CameraWatcher camera;
        DeathWatcher deaths;
        Monster* boss = monster(100, true);
        boss->setOnMonsterDeadHandler(&deaths, monster_dead_selector(DeathWatcher::onDead));
        // 150 damage takes the 100-HP boss to zero and posts one notice: scale 1.15 for 0.6
        // seconds.
        boss->onHurt(150, 0, false);
        ASSERT_EQ(1u, camera.notices.size());
        EXPECT_FLOAT_EQ(1.15f, camera.notices[0].first);
        EXPECT_FLOAT_EQ(0.6f, camera.notices[0].second);
        if (secondByHit)
            boss->onHurt(5, 0, false);
        else
            step(245); // four seconds of engine time (the first frame only starts the clock)
        ASSERT_EQ(2u, camera.notices.size()) << secondByHit;
        EXPECT_FLOAT_EQ(1.0f, camera.notices[1].first);
        // Another hit and 300 more frames post no third notice and never call the death handler.
        boss->onHurt(5, 0, false);
        step(300);
        EXPECT_EQ(2u, camera.notices.size());
        EXPECT_EQ(0, deaths.deaths);
    }
}

TEST_F(UnitsTest, TheHeroesTakeTheMonsterNearestToTheBase)
{
    // Both monsters start on cell (2, 4). far has the longer road, so its road distance from the
    // end is greater.
    GridManager::sharedDirector()->init(5, 9);
    Monster* far = monster();
    Monster* near = monster();
    const cocos2d::CCPoint a = GridManager::sharedDirector()->getGridPosition(2, 4);
    far->locateToPoint(a);
    near->locateToPoint(a);
    far->startMove({ASPoint(2, 4), ASPoint(2, 3), ASPoint(2, 2), ASPoint(2, 1), ASPoint(2, 0)});
    near->startMove({ASPoint(2, 4), ASPoint(2, 3)});
    const unsigned long long driver = near->getMoveDriverID();
    near->startMove({ASPoint(2, 4), ASPoint(2, 3), ASPoint(2, 2), ASPoint(2, 1)});
    EXPECT_EQ(driver, near->getMoveDriverID()); // a second walk needs stopMove first
    EXPECT_GT(far->getRoadDistanceFromEnd(), near->getRoadDistanceFromEnd());
    MonsterManager* monsters = MonsterManager::sharedDirector();
    // The monster chosen is the one with the least road distance left. Setting repulsion on near
    // makes the search pass it over and take far. With no monster in range the result is 0.
    EXPECT_EQ(near->getAttackTargetID(), monsters->getInRangeNearestMonsterID(a, 50, true));
    near->setRepulsion(true);
    EXPECT_EQ(far->getAttackTargetID(), monsters->getInRangeNearestMonsterID(a, 50, true));
    EXPECT_EQ(0u, monsters->getInRangeNearestMonsterID(cocos2d::CCPoint(2000, 2000), 50, false));
}

TEST_F(UnitsTest, BuffsOfDifferentHeroesCombineAndOneHeroNeverStacksWithItself)
{
    // Builds BattleBuff records from (value, flag) pairs and combines them. The expected results
    // match 100 minus the product of the (100 - v) parts: for 50 and 50 that is 100 - 50 x 50 /
    // 100 = 75. A flagged 40 adds nothing beside an unflagged 50, but on its own it counts in
    // full.
    auto value = [](std::vector<std::pair<int, bool>> buffs) {
        std::vector<BattleBuff> list;
        for (const auto& b : buffs)
            list.push_back(BattleBuff{0, 2, b.first, b.second});
        return BuffManager::combine(list);
    };
    EXPECT_EQ(75, value({{50, false}, {50, false}}));
    EXPECT_EQ(68, value({{50, false}, {50, false}, {-30, false}}));
    EXPECT_EQ(44, value({{30, false}, {20, false}}));
    EXPECT_EQ(50, value({{50, false}, {40, true}}));
    EXPECT_EQ(40, value({{40, true}}));
    EXPECT_EQ(20, value({{0, false}, {20, false}}));

    Monster* m = monster();
    BuffManager* buffs = BuffManager::sharedDirector();
    const unsigned long long id = m->getAttackTargetID();
    buffs->addBuff(0, id, 600, 7, false, BattleBuff::kMoveSpeed, 50, false);
    // The 90 from hero 7 again does not count. Only heroes 7 and 8 combine, each with 50, which
    // gives 75.
    buffs->addBuff(0, id, 600, 7, false, BattleBuff::kMoveSpeed, 90, false); // the same hero again
    buffs->addBuff(0, id, 600, 8, false, BattleBuff::kMoveSpeed, 50, false);
    EXPECT_EQ(75, buffs->getBuffEffectValue(id, BattleBuff::kMoveSpeed));
    EXPECT_EQ(105, m->getMoveSpeed()); // 60 x 175 / 100
}

TEST_F(UnitsTest, StunsOnHeroesShortenWithEveryStunAndTwoStunsLastTheLonger)
{
    // Each earlier stun cuts the duration to 80 %: 100 x 0.8 x 0.8 = 64. The result never falls
    // below 1.
    EXPECT_EQ(64, BuffManager::shortenStun(100, 2));
    EXPECT_EQ(100, BuffManager::shortenStun(100, 0));
    EXPECT_EQ(1, BuffManager::shortenStun(3, 1000000));

    Monster* m = monster();
    m->startMove({ASPoint(0, 0), ASPoint(0, 1)});
    BuffManager* buffs = BuffManager::sharedDirector();
    const unsigned long long id = m->getAttackTargetID();
    // Two stuns of 180 and 120 ticks from hero 5: after 121 ticks one record is left, and by tick
    // 181 none is.
    buffs->addBuff(0, id, 180, 5, false, BattleBuff::kStun, 1, false);
    buffs->addBuff(0, id, 120, 5, false, BattleBuff::kStun, 1, false);
    tick(121);
    EXPECT_EQ(1, buffs->getBuffEffectValue(id, BattleBuff::kStun)); // one record left
    tick(60);
    EXPECT_EQ(0, buffs->getBuffEffectValue(id, BattleBuff::kStun));
}

TEST_F(UnitsTest, DamageOverTimeTicksOncePerSecondWithTheFirstRecordsValue)
{
    Warrior* w = hero(100, 100, 40);
    Monster* m = monster(100000);
    BuffManager* buffs = BuffManager::sharedDirector();
    const unsigned long long id = m->getAttackTargetID();
    // 30 % of the hero's attack of 100 is 30 a tick. The first tick lands on run 61, and the
    // 300-tick buff ticks five times for 150 in all.
    buffs->addBuff(w->getAttackTargetID(), id, 300, 9, true, BattleBuff::kDamageOverTime, 30, false);
    tick(60);
    EXPECT_EQ(100000u, m->getHP());
    tick(1);
    EXPECT_EQ(100000u - 30u, m->getHP()); // 30 % of an attack of 100
    tick(300);
    EXPECT_EQ(100000u - 150u, m->getHP()); // five ticks in all

    // Kept as the game has it: the same hero's second record ticks with the first one's value.
    buffs->addBuff(w->getAttackTargetID(), id, 30, 9, true, BattleBuff::kDamageOverTime, 50, false);
    tick(61);
    EXPECT_EQ(100000u - 180u, m->getHP());

    // A target that goes takes its buffs with it; its timers fire into nothing.
    buffs->addBuff(w->getAttackTargetID(), id, 300, 9, true, BattleBuff::kDamageOverTime, 30, false);
    // Removing the monster and letting one frame pass drops one target from BuffManager. The final
    // tick(400) lets that target's timers run with no unit behind them.
    const size_t targets = buffs->getTargetCount();
    m->removeFromParent();
    step(1); // the end of the frame frees it
    EXPECT_EQ(targets - 1, buffs->getTargetCount());
    tick(400);
}

} // namespace
