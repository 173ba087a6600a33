// Effect types on a fake audio engine: damage with its sounds and hit animations, buffs
// one by one, damage over time, the call skill with its repeats and its early end, heal,
// the dash, the voice line at most once per five seconds, and released skills that would
// release themselves for ever.
#include "FightSupport.h"
#include "HeroSkillScripts.h"

using namespace fighttest;

namespace {

// A plain script that counts its hit animations.
class CountingScript : public WarriorSkillScript {
public:
    std::vector<cocos2d::CCPoint> hits;
    void onPlaySkillEffectAnim(cocos2d::CCPoint point) override { hits.push_back(point); }
};

class SkillEffectTest : public FightFixture {
protected:
    CountingScript* start(int skillId, Warrior* attacker, AttackTarget* target)
    {
        CountingScript* script = new CountingScript();
        SkillManager::sharedDirector()->excuteSkill(script, skill(skillId), attacker->getAssetsID(),
                                                    attacker->getAttackTargetID(), target->getAttackTargetID(), false);
        return script;
    }
};

TEST_F(SkillEffectTest, DamageAndStunOnThreeEnemies)
{
    Warrior* attacker = hero(2, 1, CarmpType_Player, 100);
    Monster* target = monster(2, 5, 1000);
    Monster* second = monster(2, 6, 1000);
    Monster* third = monster(3, 5, 1000);
    monster(4, 8, 1000);  // out of reach
    CountingScript* script = start(12, attacker, target);
    script->effect();
    // One attack sound and one voice line, whatever the number of targets.
    EXPECT_EQ(1, countPlayed("sound/attack.mp3"));
    EXPECT_EQ(1, countPlayed("sound/dub.mp3"));
    for (Monster* m : {target, second, third}) {
        EXPECT_EQ(1000u - 100u, m->getHP());
        // A stun buff of its own each, 2 s of 60 frames.
        EXPECT_EQ(1, BuffManager::sharedDirector()->getBuffEffectValue(m->getAttackTargetID(), BattleBuff::kStun));
    }
    ASSERT_EQ(3u, script->hits.size());
    EXPECT_TRUE(script->hits[0].equals(target->getHurtPoint()));
    EXPECT_TRUE(script->hits[1].equals(second->getHurtPoint()));
    tick(updatesToFire(120, 60) - 1);
    EXPECT_EQ(1, BuffManager::sharedDirector()->getBuffEffectValue(third->getAttackTargetID(), BattleBuff::kStun));
    tick(1);
    EXPECT_EQ(0, BuffManager::sharedDirector()->getBuffEffectValue(third->getAttackTargetID(), BattleBuff::kStun));
}

TEST_F(SkillEffectTest, DamageOverTimeTicksOncePerSecondAndAtLeastOnce)
{
    Warrior* attacker = hero(0, 0, CarmpType_Player, 1000);
    struct Case {
        int skillId, ticks;
    } cases[] = {{13, 5}, {14, 1}};
    for (const Case& c : cases) {
        Monster* target = monster(0, 2, 100000);
        start(c.skillId, attacker, target)->effect();
        EXPECT_EQ(100000u, target->getHP()) << "nothing at once";
        tick(60 * 8);
        // Ten percent of 1000 a tick.
        EXPECT_EQ(100000u - 100u * c.ticks, target->getHP()) << c.skillId;
    }
}

TEST_F(SkillEffectTest, CallSkillReleasesNowAndThenOncePerSecondReselectingEachTime)
{
    Warrior* attacker = hero(2, 1, CarmpType_Player, 100);
    Monster* target = monster(2, 5, 10000);
    // Once: no timer.
    CountingScript* once = start(15, attacker, target);
    const size_t timersBefore = once->getTimerIDs().size();
    once->effect();
    EXPECT_EQ(10000u - 50u, target->getHP());
    EXPECT_EQ(timersBefore, once->getTimerIDs().size());
    EXPECT_EQ(0u, once->getCallSkillCount());
    EXPECT_EQ(1u, once->hits.size());
    EXPECT_TRUE(once->getSkillEffectPoint().equals(target->getHurtPoint()));
    // Three times, a second apart; a monster that comes near in between is hit by the later ones.
    CountingScript* thrice = start(16, attacker, target);
    thrice->effect();
    EXPECT_EQ(10000u - 100u, target->getHP());
    EXPECT_EQ(1u, thrice->getCallSkillCount());
    Monster* late = monster(2, 6, 10000);
    tick(updatesToFire(60, 60));
    EXPECT_EQ(10000u - 150u, target->getHP());
    EXPECT_EQ(10000u - 50u, late->getHP());
    tick(60);
    EXPECT_EQ(10000u - 200u, target->getHP());
    EXPECT_EQ(10000u - 100u, late->getHP());
    tick(300);
    EXPECT_EQ(10000u - 200u, target->getHP());
    // Released scripts are plain ones, kept like every other.
    EXPECT_EQ("WarriorSkillScript",
              std::string(static_cast<SkillScript*>(SkillManager::sharedDirector()->getRunningScripts()->lastObject())
                              ->getScriptClassName()));
}

TEST_F(SkillEffectTest, CallSkillWithItsTargetGoneSkipsTheRestOfTheGroup)
{
    Warrior* attacker = hero(2, 1, CarmpType_Player, 100);
    Monster* target = monster(2, 5, 10000);
    CountingScript* script = start(17, attacker, target);
    target->removeFromParent();
    step(1);
    Monster* other = monster(2, 5, 10000);
    played().clear();
    script->effect();
    EXPECT_EQ(10000u, other->getHP());
    EXPECT_TRUE(played().empty()) << played().front();
}

TEST_F(SkillEffectTest, HealAndDashNeedAHero)
{
    Warrior* attacker = hero(2, 1, CarmpType_Player, 1234, 200, BattleType_PK);
    attacker->onHurt(500, 0, false);
    const unsigned long long hurt = attacker->getHP();
    start(18, attacker, attacker)->effect();
    EXPECT_EQ(hurt + 185u, attacker->getHP());  // 1234 x 15 / 100
    // A dash against monsters only: the hero stays.
    Monster* target = monster(2, 5);
    const cocos2d::CCPoint before = attacker->getPosition();
    CountingScript* dash = start(19, attacker, target);
    EXPECT_TRUE(dash->getFlashPosition(attacker, {target->getAttackTargetID()}).equals(before));
    dash->effect();
    EXPECT_FALSE(attacker->isFlash());
    EXPECT_TRUE(attacker->getPosition().equals(before));
}

TEST_F(SkillEffectTest, DashGoesBeyondTheFarthestEnemyHeroToTheNearestFreeCell)
{
    Warrior* attacker = hero(2, 1, CarmpType_Player, 100, 200, BattleType_PK);
    Warrior* nearEnemy = hero(2, 3, CarmpType_Default, 100, 200, BattleType_PK);
    Warrior* farEnemy = hero(2, 5, CarmpType_Default, 100, 200, BattleType_PK);
    CountingScript* dash = start(19, attacker, nearEnemy);
    // The farthest is 4 rows up; of the free cells at least that far from the hero, the
    // first in grid order of those nearest to the enemy: beside it, on its row.
    const cocos2d::CCPoint p =
        dash->getFlashPosition(attacker, {nearEnemy->getAttackTargetID(), farEnemy->getAttackTargetID()});
    EXPECT_TRUE(p.equals(GridManager::sharedDirector()->getGridPosition(1, 5))) << p.x << "," << p.y;
    // With that cell taken, the next of them.
    Warrior* blocker = hero(1, 5, CarmpType_Player, 100, 200, BattleType_PK);
    const cocos2d::CCPoint q =
        dash->getFlashPosition(attacker, {nearEnemy->getAttackTargetID(), farEnemy->getAttackTargetID()});
    EXPECT_TRUE(q.equals(GridManager::sharedDirector()->getGridPosition(3, 5))) << q.x << "," << q.y;
    EXPECT_NE(nullptr, blocker);
    // Without an enemy hero among the targets: where it stands.
    EXPECT_TRUE(dash->getFlashPosition(attacker, {}).equals(attacker->getPosition()));
}

TEST_F(SkillEffectTest, OneVoiceLinePerFiveSecondsButEveryAttackSound)
{
    Warrior* attacker = hero(2, 1);
    Monster* target = monster(2, 2, 100000);
    start(30, attacker, target)->effect();
    start(31, attacker, target)->effect();
    EXPECT_EQ(2, countPlayed("sound/attack.mp3"));
    EXPECT_EQ(1, countPlayed("sound/dub.mp3"));
    // The guard runs on the engine's scheduler, not on battle ticks.
    tick(600);
    start(30, attacker, target)->effect();
    EXPECT_EQ(1, countPlayed("sound/dub.mp3"));
    for (int i = 0; i < 52; ++i)
        cocos2d::CCDirector::sharedDirector()->getScheduler()->update(0.1f);
    start(30, attacker, target)->effect();
    EXPECT_EQ(2, countPlayed("sound/dub.mp3"));
    // The fixed skill sound, with sound on only.
    SkillScript* plain = start(30, attacker, target);
    plain->playSkillSound();
    EXPECT_EQ(1, countPlayed("sound/attack_firebolt.mp3"));
}

TEST_F(SkillEffectTest, ASkillReleasingItselfStopsAfterEightLevels)
{
    Warrior* attacker = hero(2, 1);
    Monster* target = monster(2, 2, 100000);
    start(21, attacker, target)->effect();
    EXPECT_EQ(1, log.countContaining("[WarriorSkillScript::releaseSkill]skill 21 releases skill 21 more than 8"));
    EXPECT_EQ(100000u, target->getHP());
    EXPECT_LE(SkillManager::sharedDirector()->getRunningScriptCount(), 12u);
}

} // namespace
