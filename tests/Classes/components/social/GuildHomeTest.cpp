// The guild home: header, the 25 houses filled once a second, tips and count-down bubbles,
// house touches, the hall and the shop; the real controller on its generated layouts.
#include "ArmyHomeComponent.h"
#include "ArmyManager.h"
#include "INS_Animation.h"
#include "INS_TableView.h"
#include "MainCharacter.h"
#include "SocialScreenFixture.h"
#include "UI_choisebox.h"
#include "UI_gang_home.h"
#include "UI_gang_home_cell.h"
#include "log_capture.h"

using namespace socialtest;
using namespace zuz1000;
using namespace cocos2d;

namespace {

// The main character's id; a house whose owner charid equals it counts as the player's own, and it
// appears as the charid in the requests below.
const uint32_t kSelf = 10001;

// Each test starts with a fresh ArmyManager holding guild 77 at level 2 with 12 members and 1000
// total exp, and with the main character set to kSelf.
class GuildHome : public SocialScreenTest {
protected:
    void SetUp() override
    {
        SocialScreenTest::SetUp();
        ArmyManager::destroyInstance();
        // The main character takes id kSelf, which the own-house checks compare against.
        me()->modifyPlayerBaseInfo(kSelf, 20, 0, 0, 0, 0, 50, 120, 0, 20, 60, 0, 0, 0, 1, "自己");
        corps::CorpsInfo* g = army()->getArmyInfo();
        g->set_id(77);
        g->set_name("青龙");
        g->set_level(2);
        g->set_joined_num(12);
        g->set_total_exp(1000);
    }
    void TearDown() override
    {
        ArmyManager::destroyInstance();
        SocialScreenTest::TearDown();
    }
    static ArmyManager* army() { return ArmyManager::instance(); }
    // n houses; the owners given by position (0 empty), with their tribute times.
    static void houses(int n, std::initializer_list<std::pair<int, uint32_t>> owners = {},
                       std::initializer_list<std::pair<int, uint32_t>> gains = {})
    {
        // Builds n blank entries, then sets owners and gain times by 0-based list index; on
        // screen, house(k) shows index k - 1, so {3, 500} fills house 4. Each owner's playername
        // is built from the id, so owner 500 reads "户主500".
        corps::RetCorpsMembers list;
        for (int i = 0; i < n; ++i)
            list.add_list();
        for (auto o : owners) {
            list.mutable_list(o.first)->set_charid(o.second);
            list.mutable_list(o.first)->set_playername("户主" + std::to_string(o.second));
        }
        for (auto g : gains)
            list.mutable_list(g.first)->set_now_gain_time(g.second);
        // The list replaces the manager's house list; tests call update or reopen the screen to
        // show it.
        army()->setMemberHouseList(list);
    }
    ArmyHomeComponent* open()
    {
        // The screen is shown by its layout name, and settling lets the show finish before the
        // lookup.
        UIManager::sharedDirector()->show("ui_gang_home", 0, nullptr, true);
        settle();
        return screen<ArmyHomeComponent>("ui_gang_home");
    }
    // Tag 100 marks the tip of a matured tribute and tag 200 the tip of the player's own house, as
    // the assertions below use them.
    static bool hasTip(UI_gang_home_cell_mc_home1* h, int tag) { return h->getChildByTag(tag) != nullptr; }
    std::vector<std::string> actions()
    {
        std::vector<std::string> out;
        // The same prefix filter as the other fixtures, but it also keeps chat shows.
        for (const std::string& e : takeEvents())
            if (e.rfind("proto ", 0) == 0 || e.rfind("reminder", 0) == 0 || e == "show ui_choisebox" ||
                e == "show ui_chat")
                out.push_back(e);
        return out;
    }
};

TEST_F(GuildHome, HeaderAndTheNoHouseAlert)
{
    // Only index 3 has an owner, and it is not kSelf, so the no-house alert shows.
    houses(25, {{3, 500}});
    ArmyHomeComponent* home = open();
    ASSERT_NE(nullptr, home);
    UI_gang_home* f = home->getLayout();
    EXPECT_EQ(std::string("青龙"), std::string(f->getMc_information()->getTxt_name()->getString()));
    EXPECT_EQ(std::string("成员：12/30"), std::string(f->getMc_information()->getTxt_member()->getString()));
    EXPECT_EQ(std::string("Lv:2"), std::string(f->getMc_information()->getTxt_level()->getString()));
    EXPECT_EQ(std::string("1000/4000"), std::string(f->getMc_moneybar()->getTxt_bar()->getString()));
    // The bar scale is exp over the level's cap: 1000 / 4000 = 0.25.
    EXPECT_FLOAT_EQ(0.25f, f->getMc_moneybar()->getMc_bar()->getScaleX());
    EXPECT_TRUE(f->getMc_alert()->isVisible());
    EXPECT_EQ(std::string("请您先选择房屋!"), std::string(f->getMc_alert()->getMessage()->getString()));
    EXPECT_FALSE(f->getMc_alert()->isTouchable()) << "the houses below stay touchable";

    // An exp of 9000 is past the 4000 cap and the bar scale stops at 1.0, while giving kSelf index
    // 4 hides the alert.
    army()->getArmyInfo()->set_total_exp(9000);
    houses(25, {{3, 500}, {4, kSelf}});
    UIManager::sharedDirector()->updateComponent("ui_gang_home");
    EXPECT_FLOAT_EQ(1.0f, f->getMc_moneybar()->getMc_bar()->getScaleX());
    EXPECT_FALSE(f->getMc_alert()->isVisible());

    // A level without a gang row leaves the header as it was.
    army()->getArmyInfo()->set_level(99);
    army()->getArmyInfo()->set_name("别的");
    UIManager::sharedDirector()->updateComponent("ui_gang_home");
    EXPECT_EQ(std::string("青龙"), std::string(f->getMc_information()->getTxt_name()->getString()));
}

TEST_F(GuildHome, ShortAndLongHouseLists)
{
    // A 20-entry list is shorter than the 25 houses and a 30-entry list is longer.
    for (int n : {20, 30}) {
        SCOPED_TRACE(n);
        // Indices 0 and 19 are houses 1 and 20.
        houses(n, {{0, 500}, {19, 501}});
        ArmyHomeComponent* home = open();
        ASSERT_NE(nullptr, home);
        // The capture starts after opening, so exactly one log line per update is expected for
        // either length.
        kavtest::LogCapture log;
        home->update();
        EXPECT_EQ(1, log.countContaining("houses in the list"));
        EXPECT_EQ(std::string("户主500"), std::string(home->house(1)->getTxt_owner()->getString()));
        EXPECT_EQ(std::string("无人居住"), std::string(home->house(2)->getTxt_owner()->getString()));
        // A house's int data holds its list index: house 20 holds 19.
        EXPECT_EQ(19, home->house(20)->getUIIntData());
        // House 25 gets index 24 only when the list reaches it; otherwise it holds -1.
        EXPECT_EQ(n >= 25 ? 24 : -1, home->house(25)->getUIIntData());
        if (n < 25) {
            // A house past the end: a touch does nothing.
            takeEvents();
            // Touching position -1 raises nothing and leaves selectHouseIndex at -1.
            home->onClickHandel(0, home->house(25)->getUIIntData(), 0);
            EXPECT_TRUE(actions().empty());
            EXPECT_EQ(-1, army()->selectHouseIndex);
        }
        // Hidden and settled so the next length opens a fresh screen.
        UIManager::sharedDirector()->hide("ui_gang_home");
        settle();
    }
}

TEST_F(GuildHome, TipsAndBubblesFollowTheTributeTime)
{
    // Zero or negative time left gives empty text.
    EXPECT_EQ("", ArmyHomeComponent::countdownText(0));
    EXPECT_EQ("", ArmyHomeComponent::countdownText(-5));
    struct Case {
        int left;
        const char* text;
    };
    // Above 3600 s the text is in whole hours (3601 gives 1 hour), above 60 s it is in minutes
    // (3600 gives 60 and 61 gives 1), and at 60 s or less it is in seconds.
    const Case cases[] = {{3601, "1小时"}, {3600, "60分钟"}, {61, "1分钟"}, {60, "60秒"}, {1, "1秒"}};
    for (const Case& c : cases)
        EXPECT_EQ(c.text, ArmyHomeComponent::countdownText(c.left)) << c.left;

    // Own house 5 matured now; house 6 of another with tribute 0; house 7 of another matured.
    houses(25, {{4, kSelf}, {5, 600}, {6, 601}}, {{4, kNow}, {5, 0}, {6, kNow - 10}});
    ArmyHomeComponent* home = open();
    ASSERT_NE(nullptr, home);
    UI_gang_home_cell_mc_home1* own = home->house(5);
    // The uint32 data is 1 for matured; a gain time equal to now already counts.
    EXPECT_EQ(1u, own->getUIUInt32Data()) << "now counts as matured";
    EXPECT_TRUE(hasTip(own, 100));
    EXPECT_TRUE(hasTip(own, 200)) << "own and matured: both tips";
    EXPECT_FALSE(own->getMc_discovery()->isVisible()) << "0 s left: no bubble";
    EXPECT_EQ(0u, home->house(6)->getUIUInt32Data()) << "0 never matures";
    EXPECT_FALSE(hasTip(home->house(6), 100));
    // Another member's matured house shows the tribute tip but not the own-house tip.
    EXPECT_TRUE(hasTip(home->house(7), 100));
    EXPECT_FALSE(hasTip(home->house(7), 200));

    // The tip sits at the house's gravity point, and a steady map builds no new one.
    CCNode* tip = own->getChildByTag(100);
    CCNode* point = own->getChildContainerByName("mc_gravityPoint");
    const CCPoint named = static_cast<INS_Animation*>(tip)->getPointByName("mc_gravityPoint");
    EXPECT_FLOAT_EQ(point->getPositionX(), tip->getPositionX() + named.x);
    EXPECT_FLOAT_EQ(point->getPositionY(), tip->getPositionY() + named.y);
    // An update with unchanged data keeps the very same tip node.
    home->update();
    EXPECT_EQ(tip, own->getChildByTag(100));

    // Not matured: the tribute tip goes, the bubble counts down.
    for (const Case& c : cases) {
        // Each case puts the gain time left seconds ahead, so the bubble text must equal
        // countdownText(left).
        houses(25, {{4, kSelf}}, {{4, kNow + uint32_t(c.left)}});
        home->update();
        EXPECT_FALSE(hasTip(own, 100)) << c.left;
        EXPECT_TRUE(own->getMc_discovery()->isVisible()) << c.left;
        EXPECT_EQ(std::string(c.text), std::string(own->getMc_discovery()->getMc_discoverytimer()->getTxt_timer()->getString())) << c.left;
    }
    // The house changes hands: the own tip goes.
    houses(25, {{4, 700}});
    home->update();
    EXPECT_FALSE(hasTip(own, 200));
}

TEST_F(GuildHome, HouseTouches)
{
    // The fields are whether kSelf owns index 4, the position touched, the owner charid and the
    // matured flag passed to the touch, and the actions expected.
    struct Case {
        const char* what;
        bool hasHouse;
        int position;
        uint32_t owner;
        uint32_t ready;
        std::vector<std::string> seen;
    };
    const std::string detail = "proto corps.ReqCorpsMemberDetail id: 77 charid: ";
    const Case cases[] = {
        {"own matured", true, 4, kSelf, 1, {"proto corps.ReqGetTribute charid: 10001"}},
        {"own not matured", true, 4, kSelf, 0, {detail + "10001", detail + "10001"}},
        {"another's, matured", true, 6, 601, 1, {detail + "601", detail + "10001"}},
        {"empty, with a house", true, 8, 0, 0, {"reminder 6"}},
        {"empty, without a house", false, 8, 0, 0, {"show ui_choisebox"}},
        {"occupied, without a house", false, 6, 601, 0, {"reminder 7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.hasHouse)
            houses(25, {{4, kSelf}, {6, 601}});
        else
            houses(25, {{6, 601}});
        // Reset each round because the check below expects the flag true only where two detail
        // requests went out.
        army()->isShowHouseDetail = false;
        ArmyHomeComponent* home = open();
        ASSERT_NE(nullptr, home);
        takeEvents();
        // The arguments are the owner, the position and the matured flag.
        home->onClickHandel(c.owner, c.position, c.ready);
        settle();
        EXPECT_EQ(c.seen, actions());
        // Every touch records its position, even one that only raises a reminder.
        EXPECT_EQ(c.position, army()->selectHouseIndex);
        // The flag is set only in the cases that send two detail requests.
        EXPECT_EQ(c.seen.size() == 2, army()->isShowHouseDetail);
        // Only an empty house touched by a player without a house asks first; confirming sends the
        // touched position, 8, with corps id 77.
        if (c.seen.front() == "show ui_choisebox") {
            auto* box = screen<ChoiceBoxComponent>("ui_choisebox");
            EXPECT_EQ(std::string("选择房屋"), std::string(box->getLayout()->getTxt_title()->getString()));
            tapOn(box->getLayout()->getMc_ok());
            settle();
            EXPECT_EQ(std::vector<std::string>{"proto corps.ReqChooseHouse corpsid: 77 pos: 8"}, actions());
        }
    }
}

TEST_F(GuildHome, ATapActsADragDoesNot)
{
    houses(25, {{6, 601}});
    ArmyHomeComponent* home = open();
    ASSERT_NE(nullptr, home);
    INS_UISprite* button = nullptr;
    // btn_home is found by UI name among house 1's children, and the last match wins.
    CCArray* kids = home->house(1)->getChildren();
    for (unsigned i = 0; kids && i < kids->count(); ++i) {
        auto* w = dynamic_cast<INS_UISprite*>(static_cast<CCNode*>(kids->objectAtIndex(i)));
        if (w && w->getUIName() == "btn_home")
            button = w;
    }
    ASSERT_NE(nullptr, button);
    CCNode* node = button->getUINode();
    // Aim at the centre of the button in world coordinates.
    const CCPoint at = node->convertToWorldSpace(CCPoint(node->getContentSize().width / 2, node->getContentSize().height / 2));
    takeEvents();
    // Pressing, moving 80 left and releasing counts as a drag, so no house action fires.
    scene->press(at.x, at.y);
    scene->move(at.x - 80, at.y);
    scene->release(at.x - 80, at.y);
    settle();
    EXPECT_TRUE(actions().empty()) << "dragged";
    // The drag scrolled the map, so the offset goes back to zero to put the button under the point
    // again.
    home->getScrollView()->setContentOffset(CCPointZero, false);
    scene->tap(at.x, at.y);
    settle();
    EXPECT_EQ(std::vector<std::string>{"show ui_choisebox"}, actions()) << "house 1 is empty: choose it";
}

// The map scrolls across only: a drag up or down moves nothing, one sideways moves it, and every
// house, the hall and the shop stand within the area's height.
TEST_F(GuildHome, MapScrollsAcrossOnlyWithAllWithinReach)
{
    houses(25);
    ArmyHomeComponent* home = open();
    ASSERT_NE(nullptr, home);
    INS_ScrollView* view = home->getScrollView();
    // The touch area and the content are as high as the view, which leaves no vertical range to
    // scroll.
    const float high = view->getViewSize().height;
    EXPECT_EQ(high, home->getLayout()->getMc_touch()->getContentSize().height);
    EXPECT_EQ(high, view->getContentSize().height);
    EXPECT_EQ(home->getMap()->getContentSize().width, view->getContentSize().width);
    // The point is 320 across and half-way up the view.
    const CCPoint at = view->convertToWorldSpace(CCPoint(320, high / 2));
    scene->press(at.x, at.y);
    scene->move(at.x, at.y - 120);
    scene->move(at.x, at.y - 240);
    scene->release(at.x, at.y - 240);
    settle();
    // A purely vertical drag leaves the offset at zero.
    EXPECT_EQ(CCPointZero, view->getContentOffset()) << "dragged down";
    scene->press(at.x, at.y);
    scene->move(at.x - 120, at.y);
    scene->move(at.x - 240, at.y);
    scene->release(at.x - 240, at.y);
    settle();
    EXPECT_LT(view->getContentOffset().x, 0.0f) << "dragged across";
    EXPECT_EQ(0.0f, view->getContentOffset().y);
    // The hall, the shop and all 25 houses must have their bounding-box tops at or below the view
    // height.
    std::vector<std::string> within = {"mc_hall", "mc_shop"};
    for (int n = 1; n <= 25; ++n)
        within.push_back("mc_home" + std::to_string(n));
    for (const std::string& name : within) {
        CCNode* node = home->getMap()->getChildContainerByName(name);
        ASSERT_NE(nullptr, node) << name;
        EXPECT_LE(node->boundingBox().getMaxY(), high) << name << " out of reach";
    }
}

TEST_F(GuildHome, HallAndShopNeedAHouse)
{
    // Only index 6 is owned, not by kSelf, so the player has no house.
    houses(25, {{6, 601}});
    ArmyHomeComponent* home = open();
    ASSERT_NE(nullptr, home);
    UI_gang_home_cell* map = home->getMap();
    for (const char* holder : {"mc_hall", "mc_shop"}) {
        takeEvents();
        // The holder's last child is the one tapped.
        INS_UIContainer* c = map->getChildContainerByName(holder);
        ASSERT_NE(nullptr, c);
        // The map's far end, where the hall stands.
        home->getScrollView()->setContentOffset(CCPoint(640 - map->getContentSize().width, 0), false);
        CCArray* kids = c->getChildren();
        tapOn(static_cast<CCNode*>(kids->objectAtIndex(kids->count() - 1)));
        settle();
        EXPECT_TRUE(actions().empty()) << holder;
    }
    // kSelf now owns index 4; update refreshes the map before the taps.
    houses(25, {{4, kSelf}, {6, 601}});
    home->update();
    takeEvents();
    INS_UIContainer* hall = map->getChildContainerByName("mc_hall");
    tapOn(static_cast<CCNode*>(hall->getChildren()->objectAtIndex(hall->getChildren()->count() - 1)));
    // The taps record events at once, with no settle needed; the hall asks for the member list of
    // corps 77.
    EXPECT_EQ(std::vector<std::string>{"proto corps.ReqOpMemberList corpsid: 77"}, actions());
    INS_UIContainer* shop = map->getChildContainerByName("mc_shop");
    tapOn(static_cast<CCNode*>(shop->getChildren()->objectAtIndex(shop->getChildren()->count() - 1)));
    // The shop sends the own detail request first, then the goods list request.
    EXPECT_EQ((std::vector<std::string>{"proto corps.ReqCorpsMemberDetail id: 77 charid: 10001",
                                        "proto corps.ReqCorpsGoodList "}),
              actions());
}

} // namespace
