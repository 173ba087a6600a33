// Skill scripts: the registry over all its keys and the defaults, the effect text, target
// selection, the strip of a rectangle, the largest reach, the skill's duration, and the
// manager keeping each script while it has work and letting them all go with their timers.
#include "Bullet.h"
#include "FightSupport.h"
#include "HeroSkillScripts.h"

#include <map>
#include <set>
#include <sstream>

using namespace fighttest;

namespace {

class SkillScriptTest : public FightFixture {
protected:
    // Runs a plain script of the skill for the attacker against the target.
    WarriorSkillScript* start(int skillId, Warrior* attacker, AttackTarget* target)
    {
        WarriorSkillScript* script = new WarriorSkillScript();
        SkillManager::sharedDirector()->excuteSkill(script, skill(skillId), attacker->getAssetsID(),
                                                    attacker->getAttackTargetID(), target->getAttackTargetID(), false);
        return script;
    }
};

std::string className(int assetsId, int slot)
{
    SkillScript* script = SkillManager::createSkillScript(assetsId, slot);
    const std::string name = script->getScriptClassName();
    script->release();
    return name;
}

TEST_F(SkillScriptTest, RegistryNamesEveryKeyOnceAndTheNormalAttackForTheRest)
{
    // The table of classes and keys as the game has it.
    const std::map<std::string, std::string> expected = {
        {"WarriorNormalAttackSkill",
         "10005_0 10009_0 10010_0 10011_0 10012_0 10012_2 10012_3 10013_0 10015_0 10017_0 10019_0 10021_0 10022_0 "
         "10024_0 10028_0 10029_0 10031_0 10033_0 10034_0 10036_0 10041_0 10045_0 10047_0 10048_0 10050_0 10054_0 "
         "10055_0 10056_0 10058_0 10061_0"},
        {"WarriorNormalBulletSkill",
         "10001_0 10003_0 10004_0 10006_0 10006_2 10007_0 10008_0 10014_0 10016_0 10018_0 10020_0 10023_0 10025_0 "
         "10026_0 10027_0 10030_0 10030_1 10032_0 10035_0 10037_0 10040_0 10040_1 10040_2 10040_3 10042_0 10043_0 "
         "10044_0 10044_3 10046_0 10049_0 10051_0 10051_2 10052_0 10053_0 10057_0 10059_0 10060_0"},
        {"WarriorSkill_10001_2", "10001_1 10008_1 10023_1 10058_1 10059_1"},
        {"WarriorSkill_10002_2", "10009_1 10011_1 10048_1"},
        {"WarriorSkill_10003_2", "10003_1 10018_1 10019_1 10019_2 10020_1 10032_1 10043_1"},
        {"WarriorSkill_10004_2", "10004_1 10016_1 10055_1"},
        {"WarriorSkill_10005_2", "10005_1"},
        {"WarriorSkill_10006_2", "10006_1"},
        {"WarriorSkill_10007_2", "10007_1 10012_1 10035_1 10041_1 10044_1 10045_1 10053_1"},
        {"WarriorSkill_10010_2", "10010_1"},
        {"WarriorSkill_10015_2",
         "10013_1 10014_1 10015_1 10015_10 10021_1 10022_1 10028_1 10031_1 10038_1 10047_1 10049_1 10050_1 10051_1 "
         "10052_1 10060_1 10061_1"},
        {"WarriorSkill_10017_1", "10017_1 10029_1"},
        {"WarriorSkill_10027_2", "10027_1 10037_1"},
        {"WarriorSkill_10029_2", "10029_2 10056_2"},
        {"WarriorSkill_10033_1", "10033_1 10034_1"},
        {"WarriorSkill_10036_1", "10036_1"},
        {"WarriorSkill_10038_0", "10038_0"},
        {"WarriorSkill_10042_1", "10042_1"},
        {"WarriorSkill_10046_1", "10046_1 10046_10"},
        {"WarriorSkill_10046_2", "10044_2 10046_2 10054_1"},
        {"WarriorSkill_10056_1", "10056_1"},
    };
    std::set<std::string> keys;
    std::set<int> heroes;
    for (const auto& entry : expected) {
        std::istringstream in(entry.second);
        std::string key;
        while (in >> key) {
            ASSERT_TRUE(keys.insert(key).second) << key;
            const int assets = std::stoi(key.substr(0, key.find('_')));
            const int slot = std::stoi(key.substr(key.find('_') + 1));
            heroes.insert(assets);
            EXPECT_EQ(entry.first, className(assets, slot)) << key;
            EXPECT_EQ(key, SkillManager::makeSkillKey(assets, slot));
        }
    }
    EXPECT_EQ(128u, keys.size());
    EXPECT_EQ(21u, expected.size());
    EXPECT_EQ(59u, heroes.size());
    EXPECT_EQ(128u, SkillManager::getRegistryEntries().size());
    // Every other key plays as the normal melee attack.
    struct Default {
        int assets, slot;
    } defaults[] = {{10015, 2}, {10015, 100}, {10006, 100}, {10002, 0}, {10002, 1}, {10039, 1}, {10062, 0}, {1, 0}};
    for (const Default& d : defaults)
        EXPECT_EQ("WarriorNormalAttackSkill", className(d.assets, d.slot)) << d.assets << "_" << d.slot;
    // The one subclass among them.
    SkillScript* underCall = SkillManager::createSkillScript(10027, 1);
    EXPECT_NE(nullptr, dynamic_cast<WarriorSkill_10004_2*>(underCall));
    underCall->release();
}

TEST_F(SkillScriptTest, EffectTextReadsGroupsAndReadsWhatIsMissingAsZero)
{
    struct Case {
        const char* text;
        // "centre range type count: effect effect ..." per group, ";" between groups
        const char* expected;
        bool logged;
    } cases[] = {
        {"", "", false},
        {"...", "", false},
        {"0-1001-4-3:1-120-50-0;17-0-0-2", "0 1001 4 3: 1 120 50 0, 17 0 0 2", false},
        {"1-2-4-0:", "1 2 4 0:", false},
        {"1-1-4-1:;;1-100-0-0;", "1 1 4 1: 1 100 0 0", false},
        {"1-1-4-1:1-1-1-1.2-2-2-2:17-0-0-1", "1 1 4 1: 1 1 1 1; 2 2 2 2: 17 0 0 1", false},
        {"1-2-4-0:1-1-1-1:9-9-9-9", "1 2 4 0: 1 1 1 1", false},
        {".1-1-4-1:1-100-0-0..", "1 1 4 1: 1 100 0 0", false},
        {"1-2:1-5", "1 2 0 0: 1 5 0 0", true},
        {"1-2-4-0", "1 2 4 0:", true},
        {":", "0 0 0 0:", true},
        {"a-b-c-d:x-y-z-w", "0 0 0 0: 0 0 0 0", false},
        {"99999999999-1-1-1:1--2-3", "2147483647 1 1 1: 1 0 2 3", false},
    };
    for (const Case& c : cases) {
        kavtest::LogCapture::lines().clear();
        const std::vector<SkillEffectData> groups = SkillScript::parseEffectData(c.text);
        std::ostringstream out;
        for (size_t g = 0; g < groups.size(); ++g) {
            const SkillTarget& t = groups[g].target;
            out << (g ? "; " : "") << t.centerType << " " << t.rangeID << " " << t.targetType << " " << t.targetNum
                << ":";
            for (size_t e = 0; e < groups[g].effects.size(); ++e) {
                const SkillEffect& x = groups[g].effects[e];
                out << (e ? ", " : " ") << x.effectType << " " << x.param1 << " " << x.param2 << " " << x.param3;
            }
        }
        EXPECT_EQ(c.expected, out.str()) << c.text;
        EXPECT_EQ(c.logged ? 1 : 0, kavtest::LogCapture::countContaining("[SkillScript::parseEffectData]")) << c.text;
    }
}

TEST_F(SkillScriptTest, TargetsAreTheFirstInRegistrationOrderNotTheNearest)
{
    Warrior* attacker = hero(2, 1);
    Monster* far = monster(0, 0);
    Monster* a = monster(2, 6);
    Monster* target = monster(2, 5);
    Monster* b = monster(3, 5);
    monster(2, 4);
    Warrior* friendNear = hero(1, 5);
    WarriorSkillScript* script = start(10, attacker, target);
    // Circle of 200 round the target, enemies only, two at most.
    const SkillTarget& circle = script->getEffectData().at(0).target;
    EXPECT_EQ((std::vector<unsigned long long>{a->getAttackTargetID(), target->getAttackTargetID()}),
              script->getSkillTargetObjectIDList(circle));
    // Without a limit: every enemy within 200, never the friend or the far one.
    SkillTarget all = circle;
    all.targetNum = 0;
    const std::vector<unsigned long long> ids = script->getSkillTargetObjectIDList(all);
    EXPECT_EQ(4u, ids.size());
    EXPECT_EQ(ids.end(), std::find(ids.begin(), ids.end(), far->getAttackTargetID()));
    EXPECT_EQ(ids.end(), std::find(ids.begin(), ids.end(), friendNear->getAttackTargetID()));
    EXPECT_NE(ids.end(), std::find(ids.begin(), ids.end(), b->getAttackTargetID()));
    // Kinds of the camp filter: 3 the own camp with the attacker (the friend is too far
    // from the target's centre), 1 only the attacker whatever the area.
    all.targetType = 3;
    EXPECT_EQ(std::vector<unsigned long long>{friendNear->getAttackTargetID()}, script->getSkillTargetObjectIDList(all));
    all.targetType = 1;
    EXPECT_EQ(std::vector<unsigned long long>{attacker->getAttackTargetID()}, script->getSkillTargetObjectIDList(all));
    // A single object: the attack target itself, also once it is dead; a centre, range or
    // attacker that is gone gives nothing.
    SkillTarget single{1, 1, 4, 1};
    target->setDead(true);
    EXPECT_EQ(std::vector<unsigned long long>{target->getAttackTargetID()}, script->getSkillTargetObjectIDList(single));
    single.targetType = 2;
    EXPECT_EQ(std::vector<unsigned long long>{attacker->getAttackTargetID()}, script->getSkillTargetObjectIDList(single));
    for (SkillTarget none : {SkillTarget{2, 1, 4, 1}, SkillTarget{1, 77, 4, 1}, SkillTarget{1, 5, 4, 1}})
        EXPECT_TRUE(script->getSkillTargetObjectIDList(none).empty()) << none.centerType << " " << none.rangeID;
    attacker->removeFromParent();
    step(1);
    EXPECT_TRUE(script->getSkillTargetObjectIDList(circle).empty());
}

TEST_F(SkillScriptTest, TheRectangleIsAStripFromTheCentreAwayFromTheAttacker)
{
    // Attacker directly left of its target, at the same height.
    Warrior* attacker = hero(0, 4);
    Monster* target = monster(1, 4);
    WarriorSkillScript* script = start(11, attacker, target);
    const cocos2d::CCPoint s = target->getPositionPoint();
    const zuz1000::INS_Rect strip = script->getSkillRectByTargetTop(s, 120, 300);
    struct Probe {
        float dx, dy;
        bool inside;
    } probes[] = {{5, 0, true}, {150, 0, true}, {295, 0, true}, {310, 0, false}, {-10, 0, false},
                  {150, 55, true}, {150, -55, true}, {150, 65, false}, {150, -65, false}};
    for (const Probe& p : probes)
        EXPECT_EQ(p.inside, strip.containsPoint(cocos2d::CCPoint(s.x + p.dx, s.y + p.dy))) << p.dx << "," << p.dy;
    // From the attacker: the first cells to its right.
    Monster* m1 = monster(2, 4);
    monster(4, 4);
    monster(1, 5);
    const std::vector<unsigned long long> ids = script->getSkillTargetObjectIDList(script->getEffectData()[0].target);
    EXPECT_EQ((std::vector<unsigned long long>{target->getAttackTargetID(), m1->getAttackTargetID()}), ids);
    // Attacker and target on one spot: an empty rectangle that holds no point.
    target->setPosition(attacker->getPosition());
    target->locateToPoint(attacker->getPositionPoint());
    const zuz1000::INS_Rect none = script->getSkillRectByTargetTop(s, 120, 300);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(none.getCorner(i).equals(cocos2d::CCPointZero));
    EXPECT_FALSE(none.containsPoint(cocos2d::CCPointZero));
    EXPECT_FALSE(none.containsPoint(s));
}

TEST_F(SkillScriptTest, LargestReachOverTheGroupsWithARangeRow)
{
    Warrior* attacker = hero(0, 0);
    Monster* target = monster(0, 2);
    EXPECT_EQ(300, start(22, attacker, target)->getSkillTargetMaxRange());
    EXPECT_EQ(200, start(10, attacker, target)->getSkillTargetMaxRange());
    EXPECT_EQ(0, start(20, attacker, target)->getSkillTargetMaxRange());  // a single object reaches 0
}

TEST_F(SkillScriptTest, StartsAreKeptWhateverTheyDoAndANullRowStartsNothing)
{
    SkillManager* skills = SkillManager::sharedDirector();
    Warrior* attacker = hero(0, 0);
    Monster* target = monster(0, 2, 1000);
    const unsigned int before = skills->getRunningScriptCount();
    EXPECT_FALSE(skills->excuteSkill(2, nullptr, 0, attacker->getAttackTargetID(), target->getAttackTargetID(), false));
    EXPECT_FALSE(skills->excuteAuraSkill(nullptr, 2, attacker->getAttackTargetID(), attacker->getAttackTargetID()));
    EXPECT_EQ(before, skills->getRunningScriptCount());
    // A gone target: false, and one more script.
    EXPECT_FALSE(skills->excuteSkill(2, skill(30), 0, attacker->getAttackTargetID(), 987654321ULL, false));
    EXPECT_EQ(before + 1, skills->getRunningScriptCount());
    // An aura applies its effects in the same call, and again on a second call.
    EXPECT_TRUE(skills->excuteAuraSkill(skill(20), 2, attacker->getAttackTargetID(), target->getAttackTargetID()));
    EXPECT_EQ(1000u - 50u, target->getHP());
    EXPECT_TRUE(skills->excuteReleaseSkill(skill(20), 2, attacker->getAttackTargetID(), target->getAttackTargetID()));
    EXPECT_EQ(1000u - 100u, target->getHP());
    EXPECT_EQ(before + 3, skills->getRunningScriptCount());
    // A death skill (slot 100) plays as the normal attack with its flag set.
    ASSERT_TRUE(skills->excuteSkill(2, skill(30), 100, attacker->getAttackTargetID(), target->getAttackTargetID(), true));
    SkillScript* last = static_cast<SkillScript*>(skills->getRunningScripts()->lastObject());
    EXPECT_STREQ("WarriorNormalAttackSkill", last->getScriptClassName());
    EXPECT_TRUE(last->getIsDeadSkill());
    EXPECT_EQ(2, last->getAssetsID());
    EXPECT_EQ(30, last->getSkillID());
}

TEST_F(SkillScriptTest, ASkillLastsItsFramesAtTwentyFivePerSecondAndBeginsOnce)
{
    Warrior* attacker = hero(0, 0);
    Monster* target = monster(0, 2);
    WarriorSkillScript* script = start(20, attacker, target);
    script->startSkill(25);
    EXPECT_TRUE(attacker->isInSkill());
    const unsigned long long timer = script->getContinueTimerID();
    attacker->onSkillEnd(false);  // told apart: a second start must not begin again
    script->startSkill(25);
    EXPECT_EQ(timer, script->getContinueTimerID());
    EXPECT_FALSE(attacker->isInSkill());
    attacker->onSkillBegin();
    tick(updatesToFire(25, 25) - 1);
    EXPECT_TRUE(attacker->isInSkill());
    tick(1);
    EXPECT_FALSE(attacker->isInSkill());
    EXPECT_FALSE(zuz1000::INS_Timer::checkTimer(timer));
}

TEST_F(SkillScriptTest, LettingAllScriptsGoLeavesNoTimerOfTheirsToFire)
{
    SkillManager* skills = SkillManager::sharedDirector();
    Warrior* attacker = hero(0, 0);
    Monster* target = monster(0, 2, 100000);
    // Scripts waiting for their hit frames, a call sequence and a bullet in flight.
    for (int key : {10015, 10042, 10004, 10001})
        skills->excuteSkill(key, skill(31), 1, attacker->getAttackTargetID(), target->getAttackTargetID(), false);
    skills->excuteSkill(10003, skill(31), 0, attacker->getAttackTargetID(), target->getAttackTargetID(), false);
    tick(updatesToFire(4, 25) + 2);
    std::vector<unsigned long long> timers;
    cocos2d::CCObject* object = nullptr;
    CCARRAY_FOREACH(skills->getRunningScripts(), object)
    {
        const std::vector<unsigned long long>& ids = static_cast<SkillScript*>(object)->getTimerIDs();
        timers.insert(timers.end(), ids.begin(), ids.end());
    }
    ASSERT_FALSE(timers.empty());
    const unsigned long long hp = target->getHP();
    skills->removeAllSkillScript();
    EXPECT_EQ(0u, skills->getRunningScriptCount());
    EXPECT_EQ(0u, SkillScript::getSkillScriptCount());
    for (unsigned long long id : timers)
        EXPECT_FALSE(zuz1000::INS_Timer::checkTimer(id)) << id;
    step(2);
    tick(400);
    EXPECT_EQ(hp, target->getHP());
}

TEST_F(SkillScriptTest, EndedScriptsAreLetGoAsNewOnesStartWhileBusyOnesAreKept)
{
    SkillManager* skills = SkillManager::sharedDirector();
    Warrior* attacker = hero(0, 0);
    Monster* target = monster(0, 2, 1000000);
    // Busy: a skill that lasts (the battle paused meanwhile), and a script
    // that a bullet in flight holds.
    zuz1000::INS_TimerManager::setPause(zuz1000::INS_Timer::kTypeBattle, true);
    WarriorSkillScript* lasting = start(20, attacker, target);
    lasting->startSkill(25);
    WarriorSkillScript* carried = start(20, attacker, target);
    TrackingBullet* bullet = TrackingBullet::create();
    bullet->retain();
    bullet->setBulletToObjectHandler(carried, bullet_selector(SkillScript::effect));
    step(1); // the frame's end: the new scripts leave the frame's pool
    const unsigned long long lastingId = lasting->getScriptID();
    const unsigned long long carriedId = carried->getScriptID();

    // A thousand hits, each over as soon as it is started.
    unsigned int most = 0;
    for (int i = 0; i < 1000; ++i) {
        start(20, attacker, target);
        most = std::max(most, skills->getRunningScriptCount());
        if (i % 10 == 9)
            step(1);
    }
    step(1);
    EXPECT_LE(most, 64u);
    // What was let go is freed: the scripts alive are the ones held.
    EXPECT_EQ(SkillScript::getSkillScriptCount(), skills->getRunningScriptCount());
    EXPECT_TRUE(SkillScript::checkSkillScript(lastingId));
    EXPECT_TRUE(SkillScript::checkSkillScript(carriedId));

    // The bullet arrives at a script still there: its effects land.
    bullet->onMoveToTarget();
    EXPECT_EQ(1000000u - 50u, target->getHP());
    bullet->release();
    // The skill's time runs out: nothing is held after the next look.
    zuz1000::INS_TimerManager::setPause(zuz1000::INS_Timer::kTypeBattle, false);
    EXPECT_TRUE(attacker->isInSkill());
    tick(updatesToFire(25, 25));
    EXPECT_FALSE(attacker->isInSkill());
    skills->releaseEndedScripts();
    EXPECT_EQ(0u, skills->getRunningScriptCount());
    step(1);
    EXPECT_FALSE(SkillScript::checkSkillScript(lastingId));
    EXPECT_FALSE(SkillScript::checkSkillScript(carriedId));
}

} // namespace
