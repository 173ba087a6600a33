// The guide overlay over a screen that records every touch phase it is offered, with guide
// rows of its own (ids 900 and up) beside the sample table.
#include "DialogFixture.h"
#include "INS_UIWidgets.h"
#include "NewPlayerGuideComponent.h"
#include "NewPlayerGuideComponentParam.h"
#include "Table_Manager.h"

using namespace dialogtest;

namespace {

// Records the screen-level phases it is offered, with their location.
class TapScreen : public UICompoment
{
public:
    // The screen-level phases are recorded with where the touch was, so a test can see both
    // whether a touch got past the overlay and where it was delivered.
    void onTouchBeginCompoment(cocos2d::CCTouch* touch, cocos2d::CCEvent*) override { record("began", touch); }
    void onTouchEndCompoment(cocos2d::CCTouch* touch, cocos2d::CCEvent*) override { record("ended", touch); }
    using UICompoment::onTouchBeginCompoment;
    using UICompoment::onTouchEndCompoment;

    // This function-local static is shared by every TapScreen and outlives each test, which is why
    // SetUp clears it.
    static std::vector<std::string>& taps()
    {
        static std::vector<std::string> t;
        return t;
    }

private:
    static void record(const char* phase, cocos2d::CCTouch* touch)
    {
        const cocos2d::CCPoint at = touch->getLocation();
        // Coordinates are rounded to the nearest whole number before logging, so a touch at
        // 149.6,250.2 is logged as "began 150,250".
        taps().push_back(std::string(phase) + " " + std::to_string(int(at.x + 0.5f)) + "," + std::to_string(int(at.y + 0.5f)));
    }
};

// The table manager outlives each test, but SetUp runs before every test. The flag makes sure
// these rows are parsed only once.
void addGuideRowsOnce()
{
    static bool added = false;
    if (added)
        return;
    added = true;
    // The rows are tab-separated: the first line names the columns and the second gives their
    // types. The first test shows that pp is the picture's position and hp is the hand's. Row 901
    // appears twice, with v 0 and v 1. Row 902 has a three-piece pp and a one-piece hp. Row 903
    // has no picture, and row 904 names a picture that does not exist.
    Table_Manager::sharedDirector()->parseTXTData(
        "newPlayerGuide.txt",
        "id\ts2\ts3\tc\te\ts6\ts7\tpicture\tpp\thp\tv\tsound\ttiming\n"
        "int\tint\tint\tstring\tstring\tstring\tstring\tstring\tstring\tstring\tint\tstring\tint\n"
        "overlay\n"
        "901\t0\t0\t\t\t\t\tguide_01\t100:200\t150:250\t0\t6\t2\n"
        "901\t0\t0\t\t\t\t\tguide_01\t100:300\t150:350\t1\t21\t1\n"
        "902\t0\t0\t\t\t\t\tguide_02\t1:2:\t7\t0\t0\t0\n"
        "903\t0\t0\t\t\t\t\t\t\t\t0\t0\t0\n"
        "904\t0\t0\t\t\t\t\tnosuch\t0:0\t10:10\t0\t0\t0\n"
        "905\t0\t0\t\t\t\t\tguide_03\t300:400\t350:450\t0\t6\t1\n");
}

class GuideOverlayTest : public DialogFixture
{
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        addGuideRowsOnce();
        // This replaces the plain screen the fixture registered under this name. The screen that
        // ends up beneath the overlay is then one that records its touches.
        UICompomentCreater::registerScreen<TapScreen>("ui_charge");
        UIManager::sharedDirector()->show("ui_charge", 0, nullptr, true);
        // Showing the screen may already have offered it touches, so the log starts empty for the
        // test body.
        TapScreen::taps().clear();
    }
    void showStep(int id)
    {
        NewPlayerGuideComponentParam* para = new NewPlayerGuideComponentParam();
        para->setGuideID(id);
        UIManager::sharedDirector()->show("ui_newPlayerGuide", 999, para, false);
    }
    NewPlayerGuideComponent* overlay()
    {
        return static_cast<NewPlayerGuideComponent*>(UIManager::sharedDirector()->getUICompomentPtrByName("ui_newPlayerGuide"));
    }
    // This asks the manager whether the overlay is shown, not whether its node is visible.
    bool overlayShown() { return UIManager::sharedDirector()->isShow("ui_newPlayerGuide"); }
    std::vector<std::string> takeTaps()
    {
        std::vector<std::string> t;
        t.swap(TapScreen::taps());
        return t;
    }
};

// Taps outside the picture are swallowed. A tap inside it hides the overlay and is delivered once,
// as began and ended, at the hand's position (150,250), not where the finger was.
TEST_F(GuideOverlayTest, ATapInsideThePictureBecomesOneTapAtTheHand)
{
    showStep(901);
    ASSERT_TRUE(overlayShown());
    ASSERT_NE(nullptr, overlay()->getPicture());
    EXPECT_TRUE(overlay()->getPicture()->getPosition().equals(cocos2d::CCPoint(100, 200)));
    ASSERT_NE(nullptr, overlay()->getHand()) << "sceneObject/comic_handeffect.xml, animation \"hand\"";
    EXPECT_TRUE(overlay()->getHand()->getPosition().equals(cocos2d::CCPoint(150, 250)));

    scene->tap(20, 20); // outside the picture
    scene->tap(600, 900);
    EXPECT_TRUE(takeTaps().empty()) << "the screen beneath gets nothing";
    EXPECT_TRUE(overlayShown());
    EXPECT_TRUE(sounds.empty());

    takeEvents();
    scene->tap(110, 210); // inside the picture, away from the hand
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ((std::vector<std::string>{"began 150,250", "ended 150,250"}), takeTaps());
    EXPECT_EQ(std::vector<std::string>{"hide ui_newPlayerGuide"}, takeEvents());
    EXPECT_EQ(std::vector<std::string>{"sound/ui_popup.mp3"}, sounds) << "sound moment 2: the tap plays it";
}

// Row 902's pp has three pieces and its hp has one. Neither is used, so the picture stays at the
// origin, no hand is made, and the tap passes on unmoved.
TEST_F(GuideOverlayTest, PositionsThatAreNotTwoNumbersAreNotUsed)
{
    showStep(902);
    ASSERT_NE(nullptr, overlay()->getPicture());
    EXPECT_TRUE(overlay()->getPicture()->getPosition().equals(cocos2d::CCPointZero));
    EXPECT_EQ(nullptr, overlay()->getHand());
    scene->tap(30, 40);
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ((std::vector<std::string>{"began 30,40", "ended 30,40"}), takeTaps()) << "passed on where the finger was";
    EXPECT_TRUE(sounds.empty()) << "sound moment 0";
}

TEST_F(GuideOverlayTest, AStepWithoutPictureOrRowShowsNothing)
{
    takeEvents();
    showStep(903);
    EXPECT_FALSE(overlayShown()) << "an empty picture hides the overlay during its show";
    EXPECT_EQ((std::vector<std::string>{"show ui_newPlayerGuide", "hide ui_newPlayerGuide"}), takeEvents());

    kavtest::LogCapture log;
    showStep(904);
    EXPECT_FALSE(overlayShown()) << "a picture that cannot be loaded would leave nothing to tap";
    EXPECT_EQ(1, log.countContaining("no picture guide/nosuch.rgba.jpg"));

    // Row 999 does not exist in the table. The overlay still shows, but it has no row and no
    // children, and it does not block touches.
    showStep(999);
    EXPECT_TRUE(overlayShown());
    EXPECT_EQ(nullptr, overlay()->getCurrentRow());
    EXPECT_EQ(0u, overlay()->getChildrenCount());
    scene->tap(30, 40);
    EXPECT_EQ((std::vector<std::string>{"began 30,40", "ended 30,40"}), takeTaps()) << "touches go beneath as usual";
}

// This hook replaces the fixture's hide hook, so hides are not logged for the rest of this test.
TEST_F(GuideOverlayTest, TheNextStepShownDuringTheHideDoesNotTakeThePassedTap)
{
    // The guide answers the overlay's hide with its next step at once.
    bool answered = false;
    UIManager::sharedDirector()->setHideHook([this, &answered](const std::string& name) {
        if (name == "ui_newPlayerGuide" && !answered) {
            // The hook answers only the first hide. Any later hide of the overlay will not reopen
            // row 905.
            answered = true;
            showStep(905);
        }
    });
    showStep(901);
    scene->tap(110, 210);
    EXPECT_TRUE(answered);
    // The tap is still passed on at row 901's hand, even though row 905 was shown inside the hide
    // that the tap caused.
    EXPECT_EQ((std::vector<std::string>{"began 150,250", "ended 150,250"}), takeTaps());
    EXPECT_TRUE(overlayShown());
    ASSERT_NE(nullptr, overlay()->getCurrentRow());
    EXPECT_EQ(905, overlay()->getCurrentRow()->id);
    EXPECT_TRUE(sounds.empty()) << "the tap's sound is the shown step's: 905 plays its own when it appears";

    // Row 905 takes over the touch handling: a tap outside its picture at 300,400 reaches nothing
    // beneath.
    scene->tap(10, 10); // outside 905's picture
    EXPECT_TRUE(takeTaps().empty());
}

// A window 1136 tall selects row 901's v 1 entry, with the picture at 100:300. The sound played on
// the tap is still the v 0 entry's.
TEST_F(GuideOverlayTest, TheTallWindowTakesItsRowButTheTapSoundOfTheShortOne)
{
    // Resetting first destroys the old scene before the new one is built. A single reset(new ...)
    // would build the new scene while the old one still exists.
    scene.reset();
    scene.reset(new kavtest::UITestScene(1136));
    // The screen beneath must be shown again on the new scene.
    UIManager::sharedDirector()->show("ui_charge", 0, nullptr, true);
    showStep(901);
    ASSERT_NE(nullptr, overlay()->getPicture());
    EXPECT_TRUE(overlay()->getPicture()->getPosition().equals(cocos2d::CCPoint(100, 300)));
    scene->tap(110, 310);
    EXPECT_EQ((std::vector<std::string>{"began 150,350", "ended 150,350"}), takeTaps());
    EXPECT_EQ(std::vector<std::string>{"sound/ui_popup.mp3"}, sounds);
}

} // namespace
