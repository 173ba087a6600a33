/*
 * Exercises the attack-target registry, in which each target gets an id from a shared counter and
 * is found by that id until it is destroyed. The tests cover camp-based selection by radius and by
 * rectangle, the nearest-hostile search, the HP label helpers, the BaseObject flags and the
 * INS_Rect geometry. Dummy subclasses supply only a fixed position, so every result depends on
 * registry order and coordinates alone. Targets from one test are destroyed at its end, so the id
 * arithmetic in each test only holds while nothing else is constructed in between.
 */
#include "AttackTarget.h"
#include "Attacker.h"
#include "BaseObject.h"
#include "INS_Rect.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using zuz1000::INS_Rect;

namespace
{

// The smallest concrete target: its position and hurt point are the same fixed point, and HP
// changes are ignored.
class Dummy : public AttackTarget
{
public:
    Dummy(float x, float y, CarmpType camp) : m_point(x, y) { setCarmpType(camp); }
    void addHP(int value) override {}
    cocos2d::CCPoint getPositionPoint() override { return m_point; }
    cocos2d::CCPoint getHurtPoint() override { return m_point; }
    cocos2d::CCPoint m_point;
};

// The same as Dummy, but derived from Attacker, so the downcasting lookup can tell the two kinds
// apart.
class DummyAttacker : public Attacker
{
public:
    DummyAttacker(float x, float y, CarmpType camp) : m_point(x, y) { setCarmpType(camp); }
    void addHP(int value) override {}
    cocos2d::CCPoint getPositionPoint() override { return m_point; }
    cocos2d::CCPoint getHurtPoint() override { return m_point; }
    void hurt(unsigned long long targetId, int base, int percent) override {}
    cocos2d::CCPoint m_point;
};

typedef std::vector<unsigned long long> Ids;

// Ids are consecutive and never reused: after a's id is freed, c gets idA + 2 rather than idA. Id
// 0 never resolves to a target.
TEST(AttackTarget, IdsCountUpAreNeverReusedAndDeadObjectsFindNothing)
{
    std::unique_ptr<Dummy> a(new Dummy(0, 0, CarmpType_Player));
    std::unique_ptr<Dummy> b(new Dummy(0, 0, CarmpType_Player));
    unsigned long long idA = a->getAttackTargetID();
    EXPECT_EQ(idA + 1, b->getAttackTargetID());
    EXPECT_EQ(a.get(), AttackTarget::getAttackTargetByID(idA));

    a.reset();
    EXPECT_EQ(nullptr, AttackTarget::getAttackTargetByID(idA));
    EXPECT_FALSE(AttackTarget::checkAttackTarget(idA));
    std::unique_ptr<Dummy> c(new Dummy(0, 0, CarmpType_Player));
    EXPECT_EQ(idA + 2, c->getAttackTargetID());

    // Marked dead is still registered.
    b->setDead(true);
    // setDead only marks the target; it does not remove it from the registry.
    EXPECT_EQ(b.get(), AttackTarget::getAttackTargetByID(b->getAttackTargetID()));
    EXPECT_EQ(nullptr, AttackTarget::getAttackTargetByID(0));
    EXPECT_FALSE(AttackTarget::checkAttackTarget(0));
}

TEST(AttackTarget, NewTargetsStartInTheDefaultCampAlive)
{
    Dummy d(1, 2, CarmpType_Default);
    EXPECT_EQ(CarmpType_Default, d.getCarmpType());
    EXPECT_FALSE(d.isDead());
    EXPECT_FALSE(d.hasRepulsion());
    d.setRepulsion(true);
    EXPECT_TRUE(d.hasRepulsion());
}

TEST(Attacker, LookupDowncastsOnlyAttackers)
{
    DummyAttacker hero(0, 0, CarmpType_Player);
    Dummy monster(0, 0, CarmpType_Enemy);
    EXPECT_EQ(&hero, Attacker::getAttackerByID(hero.getAttackTargetID()));
    EXPECT_EQ(nullptr, Attacker::getAttackerByID(monster.getAttackTargetID()));
    EXPECT_EQ(0, hero.getKillNum());
    hero.addKillNum();
    hero.addKillNum();
    EXPECT_EQ(2, hero.getKillNum());
}

// Self is the Player a at (0, 0); b is a Player 30 away, c is an Enemy 40 away, and far is about
// 707 away.
TEST(AttackTarget, SelectionKindsInRangeKeepRegistryOrder)
{
    Dummy a(0, 0, CarmpType_Player);
    Dummy b(30, 0, CarmpType_Player);
    Dummy c(0, 40, CarmpType_Enemy);
    Dummy far(500, 500, CarmpType_Enemy);
    const unsigned long long A = a.getAttackTargetID(), B = b.getAttackTargetID(), C = c.getAttackTargetID();
    const struct
    {
        int kind;
        Ids want;
    } cases[] = {
        {1, {A}}, {2, {B}}, {3, {A, B}}, {4, {C}}, {5, {C}}, {6, {B, C}}, {7, {A, B, C}}, {42, {B, C}},
    };
    // The expectations pin each kind: 1 is self, 2 is the other members of self's camp, 3 is
    // self's whole camp, 4 and 5 are the enemy camp, 6 is everyone but self and 7 is everyone. The
    // unknown kind 42 gives the same as 6. The radius-30 check keeps b, which sits exactly at 30,
    // and drops c at 40.
    for (const auto& k : cases)
        EXPECT_EQ(k.want, a.getAttackTargetIDListInRange(k.kind, cocos2d::CCPoint(0, 0), 100, 0)) << k.kind;
    // Kind 1 ignores the radius.
    EXPECT_EQ((Ids{A}), a.getAttackTargetIDListInRange(1, cocos2d::CCPoint(900, 900), 0, 0));
    // Exactly at the radius counts.
    EXPECT_EQ((Ids{A, B}), a.getAttackTargetIDListInRange(7, cocos2d::CCPoint(0, 0), 30, 0));
    // Dead targets are not excluded.
    c.setDead(true);
    EXPECT_EQ((Ids{C}), a.getAttackTargetIDListInRange(4, cocos2d::CCPoint(0, 0), 40, 0));
}

TEST(AttackTarget, MaxCountTakesTheFirstInRegistryOrder)
{
    std::vector<std::unique_ptr<Dummy>> targets;
    Dummy self(0, 0, CarmpType_Player);
    for (int i = 0; i < 5; ++i)
        targets.emplace_back(new Dummy(static_cast<float>(i), 0, CarmpType_Enemy));
    // A maxCount of 2 stops after the first two matches in registration order; 0 means no limit,
    // so all 5 come back.
    Ids two = self.getAttackTargetIDListInRange(4, cocos2d::CCPoint(0, 0), 50, 2);
    EXPECT_EQ((Ids{targets[0]->getAttackTargetID(), targets[1]->getAttackTargetID()}), two);
    EXPECT_EQ(5u, self.getAttackTargetIDListInRange(4, cocos2d::CCPoint(0, 0), 50, 0).size());
}

TEST(AttackTarget, RectSelectionFollowsContainsPoint)
{
    Dummy self(0, 0, CarmpType_Player);
    Dummy inside(5, 50, CarmpType_Enemy);
    Dummy onSide(10, 50, CarmpType_Enemy);
    Dummy outside(15, 50, CarmpType_Enemy);
    Dummy beyond(5, 150, CarmpType_Enemy);
    // The band from (0, 0) to (0, 100) with width 20 covers x in [-10, 10], so the target at x =
    // 10 counts, the one at x = 15 does not, and y = 150 lies past the far end.
    INS_Rect rect = INS_Rect::create(cocos2d::CCPoint(0, 0), cocos2d::CCPoint(0, 100), 20);
    EXPECT_EQ((Ids{inside.getAttackTargetID(), onSide.getAttackTargetID()}),
              self.getAttackTargetIDListInRect(4, rect, 0));
}

TEST(AttackTarget, NearestHostileSkipsDeadAndPrefersTheFirstRegistered)
{
    Dummy self(0, 0, CarmpType_Player);
    Dummy friendNear(1, 0, CarmpType_Player);
    Dummy deadNear(2, 0, CarmpType_Enemy);
    Dummy first(0, 50, CarmpType_Enemy);
    Dummy second(50, 0, CarmpType_Default);
    deadNear.setDead(true);
    // first at (0, 50) and second at (50, 0) are both 50 away, so the tie goes to the target
    // registered earlier. The Player friend and the dead enemy are skipped, while the Default camp
    // still counts as hostile.
    EXPECT_EQ(&first, self.getNearestHostileTarget());
    first.setDead(true);
    EXPECT_EQ(&second, self.getNearestHostileTarget());
    second.setDead(true);
    EXPECT_EQ(nullptr, self.getNearestHostileTarget());

    // With every nearer hostile dead, a live enemy 100000 away is still not returned, so the
    // search has a distance limit.
    Dummy tooFar(100000, 0, CarmpType_Enemy);
    EXPECT_EQ(nullptr, self.getNearestHostileTarget());
}

TEST(AttackTarget, HPNumbersTextAndFont)
{
    // Damage gets a "-" prefix and healing a "+" prefix; the font is picked by the same healing
    // flag.
    EXPECT_EQ("-125", AttackTarget::getHPNumText(125, false));
    EXPECT_EQ("+30", AttackTarget::getHPNumText(30, true));
    EXPECT_STREQ("fonts/monsterHPLoae.fnt", AttackTarget::getHPNumFont(false));
    EXPECT_STREQ("fonts/monsterHPAdd.fnt", AttackTarget::getHPNumFont(true));
}

TEST(BaseObject, TypeAndSortFlag)
{
    // BaseObject is reference counted, so the test ends with release instead of delete.
    BaseObject* object = new BaseObject();
    EXPECT_EQ(0, object->getObjectType());
    EXPECT_TRUE(object->isCanSort());
    object->setObjectType(BaseObject::kObjectMonster);
    object->setCanSort(false);
    EXPECT_EQ(2, object->getObjectType());
    EXPECT_FALSE(object->isCanSort());
    object->setPosition(cocos2d::CCPoint(3, 4));
    // The sort point follows the node position.
    EXPECT_FLOAT_EQ(3.0f, object->getSortPoint().x);
    object->release();
}

// One band: from, to and width build it; corners are listed in getCorner order; inside and outside
// are points that containsPoint must accept and reject.
struct RectCase
{
    cocos2d::CCPoint from, to;
    float width;
    cocos2d::CCPoint corners[4];
    std::vector<cocos2d::CCPoint> inside;
    std::vector<cocos2d::CCPoint> outside;
};

// Swapping from and to gives the same corners, so corner order does not depend on direction.
// Points on an edge or on a corner count as inside, for example (10, 50) and (-10, 0) in the first
// case.
TEST(INS_Rect, CornersAndContainment)
{
    typedef cocos2d::CCPoint P;
    const RectCase cases[] = {
        {P(0, 0), P(0, 100), 20, {P(-10, 100), P(-10, 0), P(10, 100), P(10, 0)},
         {P(5, 50), P(10, 50), P(5, 100), P(-10, 0)}, {P(15, 50), P(5, 150), P(0, -1)}},
        {P(0, 100), P(0, 0), 20, {P(-10, 100), P(-10, 0), P(10, 100), P(10, 0)}, {P(5, 50)}, {P(15, 50)}},
        {P(0, 0), P(100, 0), 20, {P(0, 10), P(0, -10), P(100, 10), P(100, -10)}, {P(50, 5), P(100, -10)},
         {P(50, 11), P(101, 0)}},
        {P(100, 0), P(0, 0), 20, {P(0, 10), P(0, -10), P(100, 10), P(100, -10)}, {P(50, -5)}, {P(-1, 0)}},
        {P(0, 0), P(30, 40), 20, {P(-1.961f, 9.806f), P(1.961f, -9.806f), P(28.039f, 49.806f), P(31.961f, 30.194f)},
         {P(15, 20), P(35, 45)}, {P(30, 20)}},
        {P(30, 40), P(0, 0), 20, {P(-1.961f, 9.806f), P(1.961f, -9.806f), P(28.039f, 49.806f), P(31.961f, 30.194f)},
         {P(15, 20)}, {P(30, 20)}},
        // A band of no length: all corners at (0, 0), nothing inside.
        {P(7, 7), P(7, 7), 20, {P(0, 0), P(0, 0), P(0, 0), P(0, 0)}, {}, {P(0, 0), P(0, 50), P(7, 7)}},
    };
    for (const RectCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "(" << c.from.x << "," << c.from.y << ")->(" << c.to.x << "," << c.to.y
                                        << ")");
        INS_Rect rect = INS_Rect::create(c.from, c.to, c.width);
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_NEAR(c.corners[i].x, rect.getCorner(i).x, 0.001f) << "corner " << i;
            EXPECT_NEAR(c.corners[i].y, rect.getCorner(i).y, 0.001f) << "corner " << i;
        }
        for (const P& p : c.inside)
            EXPECT_TRUE(rect.containsPoint(p)) << p.x << "," << p.y;
        for (const P& p : c.outside)
            EXPECT_FALSE(rect.containsPoint(p)) << p.x << "," << p.y;
    }
}

}
