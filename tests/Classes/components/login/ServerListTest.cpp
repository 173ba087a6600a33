// The zone list: which zones it lists in which group with which state, where rows stand,
// and what a tap, a drag and the odd zones do.
#include "LoginFixture.h"
#include "MainServerListComponent.h"
#include "UI_login_server.h"
#include "UI_login_server_cell.h"

using namespace logintest;

namespace {

// Every field is text and is passed through config::var, just as the configuration holds it.
struct Zone {
    std::string id, flag, order, limit;
};

// The zone list as the configuration holds it; the sample's version may enter limit "1".
void setZones(const std::vector<Zone>& zones)
{
    auto& map = config::zonelist().zone;
    // The map is cleared first, so only the given zones exist. Each zone is keyed by its id, and
    // its disc, id plus "区", is the text the rows show.
    map.clear();
    for (const Zone& z : zones) {
        config::zonelist_t::zone_t& e = map[config::var(z.id)];
        e.id = config::var(z.id);
        e.disc = config::var(z.id + "区");
        e.name = config::var("区" + z.id);
        e.flag = config::var(z.flag);
        e.order = config::var(z.order);
        e.v_limit = config::var(z.limit);
        e.statusDisc = config::var(std::string());
    }
}

class ServerListTest : public LoginScreenTest {
protected:
    void SetUp() override
    {
        LoginScreenTest::SetUp();
        UICompomentCreater::registerScreen<kavtest::FakeScreen>("ui_login");
        // Zones 1 and 2 are busy, 3 is under maintenance, and 4 and 9 are new. Zone 9 carries
        // limit "2", which this version may not enter, so four zones are listable.
        setZones({{"1", "busy", "1", "1"}, {"2", "busy", "2", "1"}, {"3", "maintain", "3", "1"},
                  {"4", "new", "4", "1"}, {"9", "new", "9", "2"}});
    }

    MainServerListComponent* showList()
    {
        ui()->show("ui_login_server", 10001, nullptr, true);
        return screen<MainServerListComponent>("ui_login_server");
    }

    static std::vector<UI_login_server_cell*> cells(MainServerListComponent* s)
    {
        std::vector<UI_login_server_cell*> out;
        cocos2d::CCObject* child = nullptr;
        // The cells are collected in the container's child order, which the tests read as the rows
        // from top to bottom.
        CCARRAY_FOREACH(s->getContainer()->getChildren(), child)
        out.push_back(dynamic_cast<UI_login_server_cell*>(child));
        return out;
    }

    // "id type shown-parts" per row, top to bottom.
    static std::vector<std::string> rows(MainServerListComponent* s)
    {
        std::vector<std::string> out;
        for (UI_login_server_cell* c : cells(s)) {
            std::string shown;
            // Each visible part adds its name, so a row reads like "3区 维护 cell hot".
            if (c->getMc_server_cell()->isVisible()) shown += " cell";
            if (c->getMc_server_cell2()->isVisible()) shown += " cell2";
            if (c->getMc_type_new()->isVisible()) shown += " new";
            if (c->getMc_type_hot()->isVisible()) shown += " hot";
            if (c->getMc_type_now()->isVisible()) shown += " now";
            out.push_back(std::string(c->getTxt_server_id()->getString()) + " " + c->getTxt_server_type()->getString() + shown);
        }
        return out;
    }
};

// With no recent zones, rows run from the highest order down: 4, 3, 2, 1. New zones show 新服 with
// the "new" mark; maintained and busy zones show the "hot" mark. Recent zones go on top, in the
// order listed, with 最近 and the "cell2"/"now" parts.
TEST_F(ServerListTest, GroupsAndStates)
{
    struct Case {
        std::string recent;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"", {"4区 新服 cell new", "3区 维护 cell hot", "2区 繁忙 cell hot", "1区 繁忙 cell hot"}},
        // Recent zones first; a zone this version may not enter (9) takes no place.
        {"2:9:3", {"2区 最近 cell2 now", "3区 维护 cell2 now", "4区 新服 cell new", "1区 繁忙 cell hot"}},
        // A recent new zone reads as recent; garbage and repeats name nothing.
        {"x::4:4:", {"4区 最近 cell2 now", "3区 维护 cell hot", "2区 繁忙 cell hot", "1区 繁忙 cell hot"}},
        {"7", {"4区 新服 cell new", "3区 维护 cell hot", "2区 繁忙 cell hot", "1区 繁忙 cell hot"}},
    };
    for (const Case& c : cases) {
        setSetting("selectedzone", c.recent);
        MainServerListComponent* s = showList();
        ASSERT_NE(nullptr, s);
        EXPECT_EQ(c.rows, rows(s)) << c.recent;
        // Four listable zones in every case, so the height is 4 rows of 70 plus 20, which is 300.
        EXPECT_EQ(4 * 70 + 20, s->getContentHeight());
        // Rows from the top, 70 apart, 12 in from the laid-out x.
        const std::vector<UI_login_server_cell*> list = cells(s);
        for (size_t i = 0; i < list.size(); ++i) {
            // The row tops are 70 apart: i = 0 gives 300 - 90 = 210, and i = 3 gives 0.
            EXPECT_FLOAT_EQ(300 - 70 * float(i) - 90, list[i]->getPositionY());
            EXPECT_FLOAT_EQ(12, list[i]->getPositionX());
        }
        const cocos2d::CCSize view = s->getLayout()->getMc_touch()->getContentSize();
        // An offset of view height minus content height brings the top of the 300-high content to
        // the top of the view.
        EXPECT_FLOAT_EQ(view.height - 300, s->getScrollView()->getContentOffset().y);
        ui()->hide("ui_login_server");
    }
    // The first case's recent list has no "x", so this line comes from the "x::4:4:" case.
    EXPECT_TRUE(logHas("\"x\" in the recent zones is no zone"));
}

TEST_F(ServerListTest, OnlyListedZonesTakeRoom)
{
    // A zone without its id (keyed by an empty text) and zone 0.
    setZones({{"4", "new", "4", "1"}, {"", "busy", "2", "1"}, {"0", "busy", "1", "1"}});
    MainServerListComponent* s = showList();
    ASSERT_NE(nullptr, s);
    EXPECT_EQ((std::vector<std::string>{"4区 新服 cell new", "0区 繁忙 cell hot"}), rows(s));
    EXPECT_EQ(2 * 70 + 20, s->getContentHeight());

    // Zone 0 is listed but cannot be chosen.
    tapOn(cells(s)[1]->getMc_server_cell());
    // Reading with a default of -1 shows that tapping zone 0 stored no "zone" at all and left the
    // list open.
    EXPECT_EQ(-1, cocos2d::CCUserDefault::sharedUserDefault()->getIntegerForKey("zone", -1));
    EXPECT_TRUE(ui()->isShow("ui_login_server"));

    setZones({});
    ui()->hide("ui_login_server");
    s = showList();
    EXPECT_TRUE(rows(s).empty());
    // With no zones, only the 20 of padding remains.
    EXPECT_EQ(20, s->getContentHeight());
}

TEST_F(ServerListTest, ATapChoosesTheZoneAndRedrawsTheLoginScreen)
{
    ui()->show("ui_login", 0, nullptr, true);
    setSetting("selectedzone", "1");
    MainServerListComponent* s = showList();
    ASSERT_NE(nullptr, s);
    settle();
    kavtest::FakeScreenHooks::log().clear();
    // With recent zone "1", the rows read 1, 4, 3, 2, so index 2 is zone 3.
    tapOn(cells(s)[2]->getMc_server_cell()); // rows: 1 (recent), 4, 3, 2
    settle();
    EXPECT_EQ(3, cocos2d::CCUserDefault::sharedUserDefault()->getIntegerForKey("zone", 0));
    EXPECT_FALSE(ui()->isShow("ui_login_server"));
    // Choosing a zone hides the list and sends the login screen a single "update" event, so it
    // redraws.
    EXPECT_EQ(std::vector<std::string>{"update"}, kavtest::FakeScreenHooks::eventsOf(ui()->getUICompomentPtrByName("ui_login")->getUIName()));
    // Choosing does not change the recent zones; only a login does.
    EXPECT_EQ("1", setting("selectedzone"));

    // A recent row chooses as well.
    s = showList();
    // On a recent row the tappable part is "cell2" rather than "cell".
    tapOn(cells(s)[0]->getMc_server_cell2());
    EXPECT_EQ(1, cocos2d::CCUserDefault::sharedUserDefault()->getIntegerForKey("zone", 0));
}

TEST_F(ServerListTest, ADragDoesNotChoose)
{
    MainServerListComponent* s = showList();
    ASSERT_NE(nullptr, s);
    cocos2d::CCNode* row = cells(s)[0]->getMc_server_cell();
    // The press lands inside the first row, at point (300, 32) in the row's own space.
    const cocos2d::CCPoint at = row->convertToWorldSpace(cocos2d::CCPoint(300, 32));
    scene->press(at.x, at.y);
    const cocos2d::CCPoint offset = s->getScrollView()->getContentOffset();
    // The content is scrolled 40 up between press and release, and the release lands 40 higher;
    // the touch counts as a drag, so no zone is chosen and the list stays.
    s->getScrollView()->setContentOffset(cocos2d::CCPoint(offset.x, offset.y + 40), false);
    scene->release(at.x, at.y + 40);
    EXPECT_EQ(-1, cocos2d::CCUserDefault::sharedUserDefault()->getIntegerForKey("zone", -1));
    EXPECT_TRUE(ui()->isShow("ui_login_server"));
}

TEST_F(ServerListTest, CloseHidesTheList)
{
    MainServerListComponent* s = showList();
    ASSERT_NE(nullptr, s);
    // The close button hides the list without choosing, so "zone" stays unset.
    zuz1000::INS_UISprite* close = s->getLayout()->getUIChildByName("mc_close");
    tapOn(dynamic_cast<cocos2d::CCNode*>(close));
    settle();
    EXPECT_FALSE(ui()->isShow("ui_login_server"));
    EXPECT_EQ(-1, cocos2d::CCUserDefault::sharedUserDefault()->getIntegerForKey("zone", -1));
}

} // namespace
