// The hero scripts and the normal attacks, class by class on a caster whose attack strikes
// on frame 4 of 10, its skill on 8 of 20 and its second skill on 6 of 12: when the effects
// land, how long the hero is busy, which shots fly, and which scripts hold back for a
// walking hero. Hit frames count at 25 per second and follow the attack speed.
#include "Bullet.h"
#include "FightSupport.h"
#include "HeroSkillScripts.h"
#include "MoveDriver.h"

#include <functional>

using namespace fighttest;

namespace {

const int kHit = 200;  // skill 32: twice the caster's attack of 100, reaching 200 round the target

struct Timing {
    int effect = -1;   // the update the first effects landed on (0: at the start)
    int effects = 0;   // how many times they landed
    int end = -1;      // the update the hero stopped being busy
    int bullets = 0;   // bullets that flew
    int shown = 0;     // most animations on the layer above the objects at once
};

class HeroScriptTest : public FightFixture {
protected:
    Timing run(SkillScript* script, bool walking = false, int updates = 400)
    {
        Warrior* caster = hero(2, 1);
        Monster* target = monster(2, 3, 1000000);
        if (walking) {
            caster->startMove({ASPoint(2, 1), ASPoint(3, 1), ASPoint(4, 1), ASPoint(4, 2)}, true);
            EXPECT_TRUE(caster->isMoving());
        }
        Timing t;
        cocos2d::CCNode* above = SceneSpriteManager::sharedDirector()->getAboveObjectLayer();
        auto observe = [&](int update) {
            const unsigned long long lost = 1000000u - target->getHP();
            const int landed = static_cast<int>(lost / kHit);
            if (landed > 0 && t.effect < 0)
                t.effect = update;
            t.effects = landed;
            if (t.end < 0 && !caster->isInSkill())
                t.end = update;
            int flying = 0, shown = 0;
            cocos2d::CCArray* children = above->getChildren();
            for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
                cocos2d::CCObject* child = children->objectAtIndex(i);
                if (dynamic_cast<Bullet*>(child) != nullptr)
                    ++flying;
                else
                    ++shown;
            }
            t.bullets = std::max(t.bullets, flying);
            t.shown = std::max(t.shown, shown);
        };
        SkillManager::sharedDirector()->excuteSkill(script, skill(32), 2, caster->getAttackTargetID(),
                                                    target->getAttackTargetID(), false);
        observe(0);
        for (int u = 1; u <= updates; ++u) {
            tick(1);
            observe(u);
        }
        return t;
    }
};

TEST_F(HeroScriptTest, EachClassLandsItsEffectsAndEndsOnItsFrames)
{
    const int attack = updatesToFire(4, 25);   // the attack's hit frame
    const int skill1 = updatesToFire(8, 25);
    const int skill2 = updatesToFire(6, 25);
    const int call = updatesToFire(15, 60);    // a call's projectile to its effects
    struct Case {
        const char* name;
        std::function<SkillScript*()> make;
        int effect;   // -2: on a bullet's arrival
        int end;
        int bullets;
        bool holdsBackForAWalk;
    } cases[] = {
        {"normal attack", [] { return new WarriorNormalAttackSkill(); }, attack, updatesToFire(10, 25), 0, false},
        {"normal bullet", [] { return new WarriorNormalBulletSkill(); }, -2, updatesToFire(10, 25), 1, true},
        {"10001_2", [] { return new WarriorSkill_10001_2(); }, attack + updatesToFire(8, 25), updatesToFire(10, 25), 0, true},
        {"10002_2", [] { return new WarriorSkill_10002_2(); }, 0, updatesToFire(50, 25), 0, false},
        {"10003_2", [] { return new WarriorSkill_10003_2(); }, -2, updatesToFire(10, 25), 1, true},
        {"10004_2", [] { return new WarriorSkill_10004_2(); }, attack + call, updatesToFire(10, 25), 0, false},
        {"10005_2", [] { return new WarriorSkill_10005_2(); }, skill1, updatesToFire(40, 25), 0, true},
        {"10006_2", [] { return new WarriorSkill_10006_2(); }, attack + updatesToFire(5, 25), updatesToFire(10, 25), 0, true},
        {"10007_2", [] { return new WarriorSkill_10007_2(); }, skill1, updatesToFire(20, 25), 1, true},
        // Busy for the length of the part it played before (stand, 2 frames).
        {"10010_2", [] { return new WarriorSkill_10010_2(); }, skill1 + updatesToFire(5, 25), updatesToFire(2, 25), 0, true},
        {"10015_2", [] { return new WarriorSkill_10015_2(); }, skill1, updatesToFire(20, 25), 0, false},
        {"10017_1", [] { return new WarriorSkill_10017_1(); }, 0, updatesToFire(25, 25), 0, false},
        {"10027_2", [] { return new WarriorSkill_10027_2(); }, attack + call, updatesToFire(10, 25), 0, false},
        {"10029_2", [] { return new WarriorSkill_10029_2(); }, skill2, updatesToFire(12, 25), 0, false},
        {"10033_1", [] { return new WarriorSkill_10033_1(); }, skill1, updatesToFire(20, 25), 0, false},
        {"10036_1", [] { return new WarriorSkill_10036_1(); }, 0, updatesToFire(150, 25), 0, false},
        {"10038_0", [] { return new WarriorSkill_10038_0(); }, attack, updatesToFire(10, 25), 1, true},
        {"10042_1", [] { return new WarriorSkill_10042_1(); }, attack, updatesToFire(30, 25), 0, false},
        {"10046_1", [] { return new WarriorSkill_10046_1(); }, attack + call, updatesToFire(10, 25), 0, false},
        {"10046_2", [] { return new WarriorSkill_10046_2(); }, skill1 + call, updatesToFire(20, 25), 0, false},
        {"10056_1", [] { return new WarriorSkill_10056_1(); }, 0, updatesToFire(75, 25), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Timing t = run(c.make());
        if (c.effect == -2) {
            // The tracking bullet needs about 23 steps for the 208 points to the target.
            EXPECT_GT(t.effect, attack + 20);
            EXPECT_LT(t.effect, attack + 26);
        } else {
            EXPECT_EQ(c.effect, t.effect);
        }
        EXPECT_EQ(1, t.effects);
        EXPECT_EQ(c.end, t.end);
        EXPECT_EQ(c.bullets, t.bullets);
        TearDown();
        SetUp();
        const Timing walking = run(c.make(), true);
        EXPECT_EQ(c.holdsBackForAWalk ? 0 : 1, walking.effects);
        TearDown();
        SetUp();
    }
}

// Counts the calls of a triple call.
class CountedTripleCall : public WarriorSkill_10042_1 {
public:
    std::vector<cocos2d::CCPoint> calls;
    void onCallSkill(cocos2d::CCPoint point) override
    {
        calls.push_back(point);
        WarriorSkill_10042_1::onCallSkill(point);
    }
};

TEST_F(HeroScriptTest, ThreeCallsASecondApartButTheEffectsLandOnce)
{
    Warrior* caster = hero(2, 1);
    Monster* target = monster(2, 3, 1000000);
    CountedTripleCall* script = new CountedTripleCall();
    SkillManager::sharedDirector()->excuteSkill(script, skill(32), 2, caster->getAttackTargetID(),
                                                target->getAttackTargetID(), false);
    const int hit = updatesToFire(4, 25);
    const int second = hit + updatesToFire(60, 60);
    tick(hit);
    EXPECT_EQ(1u, script->calls.size());
    EXPECT_EQ(1000000u - kHit, target->getHP());
    tick(second - hit - 1);
    EXPECT_EQ(1u, script->calls.size());
    tick(1);
    EXPECT_EQ(2u, script->calls.size());
    tick(60);
    ASSERT_EQ(3u, script->calls.size());
    tick(200);
    EXPECT_EQ(3u, script->calls.size());
    EXPECT_EQ(1000000u - kHit, target->getHP());
    // All at the target's hurt point of the hit.
    EXPECT_TRUE(script->calls[2].equals(target->getHurtPoint()));
}

TEST_F(HeroScriptTest, HitFramesFollowTheAttackSpeed)
{
    Warrior* caster = hero(2, 1);
    Monster* target = monster(2, 3, 1000000);
    caster->playAttackAnimation();
    EXPECT_EQ(4, caster->getAttackFrameTick());
    EXPECT_EQ(10, caster->getAnimTotalFrameTick());
    // Twice the speed: interval 60 becomes 31, the frames follow.
    BuffManager::sharedDirector()->addBuff(0, caster->getAttackTargetID(), 6000, 1, false, BattleBuff::kMoveSpeed, 100,
                                           false);
    ASSERT_EQ(31, caster->getAttackInterval());
    caster->playAttackAnimation();
    EXPECT_EQ(2, caster->getAttackFrameTick());
    EXPECT_EQ(5, caster->getAnimTotalFrameTick());
    SkillManager::sharedDirector()->excuteSkill(new WarriorNormalAttackSkill(), skill(32), 2,
                                                caster->getAttackTargetID(), target->getAttackTargetID(), false);
    tick(updatesToFire(2, 25) - 1);
    EXPECT_EQ(1000000u, target->getHP());
    tick(1);
    EXPECT_EQ(1000000u - kHit, target->getHP());
}

} // namespace
