/*
 * Tests CCObject reference counting with the autorelease pool, along with the container, string
 * and geometry helpers. Counted increments g_destroyed in its destructor, and ObjectTest zeroes
 * that counter before each test, so every check counts the objects freed so far in that test. The
 * pool drains when pop is called, either explicitly or through CoreTest's TearDown.
 */
#include "core_test_util.h"

USING_NS_CC;

namespace {

int g_destroyed = 0;

class Counted : public CCObject
{
public:
    ~Counted() override { ++g_destroyed; }
};

class ObjectTest : public CoreTest
{
protected:
    void SetUp() override { g_destroyed = 0; }
};

TEST_F(ObjectTest, ReferenceCountingAndPool)
{
    Counted* kept = new Counted();
    Counted* dropped = new Counted();
    // Each object starts at count 1 and has one pool release pending. kept then gets a second
    // reference.
    kept->autorelease();
    dropped->autorelease();
    kept->retain();
    EXPECT_EQ(2u, kept->retainCount());
    // Nothing goes before the pool drains.
    EXPECT_EQ(0, g_destroyed);
    // The drain frees dropped and brings kept down to a count of 1.
    CCPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(1, g_destroyed);
    EXPECT_EQ(1u, kept->retainCount());
    kept->release();
    EXPECT_EQ(2, g_destroyed);
}

TEST_F(ObjectTest, ObjectDeletedWhileQueuedIsNotReleasedAgain)
{
    Counted* c = new Counted();
    c->autorelease();
    delete c; // a caller that owns it outright
    // The drain must not release the deleted object again, so its destructor runs only once.
    CCPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(1, g_destroyed);
}

TEST_F(ObjectTest, DestructorAutoreleasingMoreObjectsIsDrainedToo)
{
    struct Chain : public CCObject
    {
        ~Chain() override
        {
            ++g_destroyed;
            (new Counted())->autorelease();
        }
    };
    (new Chain())->autorelease();
    CCPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(2, g_destroyed);
}

TEST_F(ObjectTest, ArrayRetainsInOrderAndReleases)
{
    CCArray* a = CCArray::create();
    Counted* x = new Counted();
    Counted* y = new Counted();
    a->addObject(x);
    a->addObject(y);
    // x is added again at index 2, the end, so the array holds one reference for each entry.
    a->insertObject(x, 2);
    // The test drops its own references, so the array's references keep x and y alive.
    x->release();
    y->release();
    ASSERT_EQ(3u, a->count());
    EXPECT_EQ(x, a->objectAtIndex(0));
    EXPECT_EQ(y, a->objectAtIndex(1));
    // An out-of-range index yields null.
    EXPECT_EQ(nullptr, a->objectAtIndex(7));
    a->removeObject(x); // first occurrence only
    EXPECT_EQ(2u, a->count());
    EXPECT_EQ(0, g_destroyed);
    // Clearing releases the last references, so x and y are both freed.
    a->removeAllObjects();
    EXPECT_EQ(2, g_destroyed);
}

TEST_F(ObjectTest, DictionaryKeepsInsertionOrderAndKeyKind)
{
    CCDictionary* d = CCDictionary::create();
    d->setObject(CCString::create("1"), "b");
    d->setObject(CCString::create("2"), "a");
    d->setObject(CCString::create("3"), "b"); // replaces, keeps place
    std::vector<std::string> keys;
    CCDictElement* el = nullptr;
    CCDICT_FOREACH(d, el) keys.push_back(el->getStrKey());
    // Keys follow the order of first insertion: b, then a.
    EXPECT_EQ((std::vector<std::string>{"b", "a"}), keys);
    EXPECT_STREQ("3", d->valueForKey("b")->getCString());
    // A missing key gives an empty string, not null.
    EXPECT_STREQ("", d->valueForKey("missing")->getCString());
    // An integer key on a string dictionary is refused, not mixed in.
    d->setObject(CCString::create("x"), (intptr_t)5);
    EXPECT_EQ(2u, d->count());
}

TEST_F(ObjectTest, IntegerKeyedDictionarySetReplaceRemove)
{
    CCDictionary* d = CCDictionary::create();
    CCString* kept = CCString::create("kept");
    d->setObject(CCString::create("a"), (intptr_t)7);
    d->setObject(kept, (intptr_t)-2);
    // Replaces the value for key 7, so the count stays at 2.
    d->setObject(CCString::create("b"), (intptr_t)7);
    EXPECT_STREQ("b", d->valueForKey((intptr_t)7)->getCString());
    EXPECT_EQ(nullptr, d->objectForKey("7")); // a string key on an integer dictionary finds nothing
    // Neither removal matches anything: one is a string key and the other an absent integer key.
    d->removeObjectForKey("7");
    d->removeObjectForKey((intptr_t)99);
    EXPECT_EQ(2u, d->count());

    CCArray* keys = d->allKeys();
    ASSERT_EQ(2u, keys->count());
    // Keys come back as CCInteger objects in insertion order.
    EXPECT_EQ(7, static_cast<CCInteger*>(keys->objectAtIndex(0))->getValue());
    EXPECT_EQ(-2, static_cast<CCInteger*>(keys->objectAtIndex(1))->getValue());
    EXPECT_EQ(1u, d->allKeysForObject(kept)->count());

    d->removeObjectForKey((intptr_t)7);
    EXPECT_EQ(nullptr, d->objectForKey((intptr_t)7));
    EXPECT_EQ(kept, d->objectForKey((intptr_t)-2));
    // With 7 removed, the remaining entry is now first.
    EXPECT_EQ(kept, d->elementAt(0)->getObject());
}

TEST_F(ObjectTest, StringValues)
{
    CCString* s = CCString::createWithFormat("%d-%s", 42, "x");
    EXPECT_STREQ("42-x", s->getCString());
    // Leading digits are parsed, and the trailing text is ignored.
    EXPECT_EQ(12, CCString::create("12abc")->intValue());
    EXPECT_FALSE(CCString::create("0")->boolValue());
    EXPECT_TRUE(CCString::create("true")->boolValue());
}

TEST_F(ObjectTest, PointFromString)
{
    struct Case { const char* text; float x, y; };
    // Only a braced pair of numbers is parsed. Extra or missing parts, missing braces, non-numbers
    // and an empty string all give (0, 0).
    const Case cases[] = {
        {"{1,2}", 1, 2},
        {"{ -3.5 , 4.25 }", -3.5f, 4.25f},
        {"{1,2,3}", 0, 0},
        {"{1}", 0, 0},
        {"1,2", 0, 0},
        {"{a,b}", 0, 0},
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        CCPoint p = CCPointFromString(c.text);
        EXPECT_FLOAT_EQ(c.x, p.x) << c.text;
        EXPECT_FLOAT_EQ(c.y, p.y) << c.text;
    }
    // A null string also gives the zero point.
    EXPECT_TRUE(CCPointFromString(nullptr).equals(CCPointZero));
    CCRect r = CCRectFromString("{{1,2},{3,4}}");
    EXPECT_TRUE(r.equals(CCRectMake(1, 2, 3, 4)));
}

TEST_F(ObjectTest, GeometryHelpers)
{
    // Edges count as inside, so (10, 10) is contained.
    EXPECT_TRUE(CCRectMake(0, 0, 10, 10).containsPoint(ccp(10, 10)));
    EXPECT_FALSE(CCRectMake(0, 0, 10, 10).containsPoint(ccp(10.5f, 3)));
    EXPECT_TRUE(CCRectMake(0, 0, 10, 10).intersectsRect(CCRectMake(5, 5, 10, 10)));
    EXPECT_TRUE(CCRectMake(0, 0, 10, 10).intersection(CCRectMake(5, 5, 10, 10)).equals(CCRectMake(5, 5, 5, 5)));
    EXPECT_NEAR(5.0f, ccpDistance(ccp(0, 0), ccp(3, 4)), 1e-6);
    // The difference vector (0, 2) points along +y, an angle of pi/2.
    EXPECT_NEAR((float)M_PI / 2, ccpToAngle(ccpSub(ccp(1, 3), ccp(1, 1))), 1e-6);
    // equals allows a tiny difference: a quarter of FLT_EPSILON still compares equal.
    EXPECT_TRUE(ccp(1, 1).equals(ccp(1, 1 + FLT_EPSILON / 4)));
    CCAffineTransform t = CCAffineTransformMake(2, 0, 0, 3, 5, 7);
    // x = 1*2 + 5 = 7 and y = 1*3 + 7 = 10.
    CCPoint p = CCPointApplyAffineTransform(ccp(1, 1), t);
    EXPECT_TRUE(p.equals(ccp(7, 10)));
    CCPoint back = CCPointApplyAffineTransform(p, CCAffineTransformInvert(t));
    EXPECT_NEAR(1, back.x, 1e-5);
    EXPECT_NEAR(1, back.y, 1e-5);
}

}
