// The free meal: the pot's three states through the day, the count-down text, one pot however
// often the screen shows, the request by level and stamina, and the evening meal after a lunch.
#include "EventScreenFixture.h"

#include "INS_UIWidgets.h"
#include "LunchComponent.h"
#include "OthersManager.h"
#include "UI_lunch.h"

using namespace cocos2d;
using namespace zuz1000;
using eventtest::txt;
using eventtest::visible;

namespace {

class LunchTest : public eventtest::EventScreenTest {
protected:
    void SetUp() override
    {
        EventScreenTest::SetUp();
        // OthersManager is reached through instance(), so its eaten flag outlives a test; clearing
        // it here keeps a meal marked in one test from hiding the pot in the next.
        OthersManager::instance()->isEated = false;
    }
    LunchComponent* showLunch()
    {
        ui()->show("ui_lunch", 0, nullptr, true);
        return screen<LunchComponent>("ui_lunch");
    }
    // Counts the accept area's children tagged kPotTag instead of testing for one, so a pot added
    // twice shows up as 2; a null child array counts as 0.
    static int pots(LunchComponent* s)
    {
        int n = 0;
        CCArray* children = s->getLayout()->getMc_accept()->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            n += static_cast<CCNode*>(children->objectAtIndex(i))->getTag() == LunchComponent::kPotTag ? 1 : 0;
        return n;
    }
    // localTime takes hours and minutes only, so seconds are added on: at(13, 30, 15) is 13:30 of
    // the fixed day plus 15 s.
    void at(int hour, int minute, int second) { now = localTime(2026, 6, 10, hour, minute) + second; }
};

TEST_F(LunchTest, StatesAndCountDownThroughTheDay)
{
    struct Case {
        int h, m, s;
        std::string text;
        bool pot;
    };
    const std::string prefix = "点击锅子请吃饭,剩余 ";
    // The pot shows in a window ending at 14:00 and one ending at 20:00, and the text counts down
    // to that end: 12:00:00 leaves 7200 s, 02:0:0, and 13:30:15 leaves 1785 s, 00:29:45; minutes
    // and seconds are not zero-padded.
    const Case cases[] = {
        {11, 59, 59, "客官，还没开饭呐", false}, {12, 0, 0, prefix + "02:0:0", true},
        {12, 59, 59, prefix + "01:0:1", true},  {13, 30, 15, prefix + "00:29:45", true},
        {14, 0, 0, "客官，还没开饭呐", false},  {19, 59, 59, prefix + "00:0:1", true},
    };
    at(11, 59, 59);
    LunchComponent* s = showLunch();
    ASSERT_NE(nullptr, s);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.h) + ":" + std::to_string(c.m) + ":" + std::to_string(c.s));
        at(c.h, c.m, c.s);
        // seconds(1) lets a second of the screen's updates run; the clock is then set back so
        // setUIData draws the case's exact time.
        seconds(1);
        now -= 1;
        s->setUIData();
        EXPECT_EQ(txt(s->getLayout()->getTxt_time()), c.text);
        EXPECT_EQ(pots(s), c.pot ? 1 : 0);
        EXPECT_EQ(visible(s->getLayout()->getMc_accept()->getMc_food()), c.pot);
    }
    // Shown again and again: still one pot.
    at(12, 30, 0);
    // pots(s) reads the first screen object after four more hides and shows; a pot added on every
    // show would give 5 here instead of 1.
    for (int i = 0; i < 4; ++i) {
        ui()->hide("ui_lunch");
        showLunch();
    }
    EXPECT_EQ(pots(s), 1);
}

TEST_F(LunchTest, TheMealByLevelAndStamina)
{
    struct Case {
        uint32_t level, stamina;
        std::vector<std::string> sent;
    };
    // At level 15, 50 stamina sends the meal command 10153 at once while 51 opens ui_choisebox
    // with int 19 instead; level 16 sends it even at 200.
    const Case cases[] = {
        {15, 50, {"cmd 10153 "}},
        {15, 51, {"show ui_choisebox", "param ui_choisebox int=19 u32=0 u64=0 str="}},
        {16, 200, {"cmd 10153 "}},
    };
    at(12, 10, 0);
    LunchComponent* s = showLunch();
    for (const Case& c : cases) {
        base()->level = c.level;
        base()->strength = c.stamina;
        takeEvents();
        touch(s, s->getLayout()->getMc_accept());
        EXPECT_EQ(takeEvents(), c.sent) << c.level << " " << c.stamina;
    }
    // Eaten, or outside the windows: reminder 79.
    OthersManager::instance()->markEaten();
    touch(s, s->getLayout()->getMc_accept());
    at(15, 0, 0);
    // Cleared again so the second reminder comes from the 15:00 time alone, not from the meal just
    // marked.
    OthersManager::instance()->isEated = false;
    touch(s, s->getLayout()->getMc_accept());
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"reminder 79", "reminder 79"}));
}

TEST_F(LunchTest, AfterLunchTheEveningMealIsReady)
{
    at(12, 30, 0);
    LunchComponent* s = showLunch();
    OthersManager::instance()->markEaten();
    s->addLunchEffect();
    EXPECT_NE(nullptr, s->getLayout()->getMc_accept()->getMc_gravityPoint()->getChildByTag(LunchComponent::kEffectTag));
    s->setUIData();
    EXPECT_EQ(txt(s->getLayout()->getTxt_time()), "客官，您已经吃过饭了");
    EXPECT_EQ(pots(s), 0);
    // 18:00 opens the evening window: after a lunch the pot is back, with two hours to go.
    at(18, 0, 0);
    s->setUIData();
    EXPECT_EQ(pots(s), 1);
    EXPECT_EQ(txt(s->getLayout()->getTxt_time()), "点击锅子请吃饭,剩余 02:0:0");
    // A login whose last meal lies 7199 s back: eaten; 7200 s back: ready.
    for (long long back : {7199LL, 7200LL}) {
        OthersManager::instance()->setIsEatedByTime(uint64_t(now - back));
        s->setUIData();
        EXPECT_EQ(pots(s), back == 7200 ? 1 : 0) << back;
    }
}

} // namespace
