// The events hub: its grid of the others table, the badges by entry kind, and the entries that
// open their screens (three of them with the request that fills it).
#include "../main/MainScreenFixture.h"

#include <algorithm>

#include "ActivityCmd.h"
#include "CCScrollView.h"
#include "OtherComponent.h"
#include "UI_otherslist.h"
#include "UI_otherslist_cell.h"

using namespace cocos2d;
using namespace zuz1000;

// Registered during static initialization, so the test framework sets up the shared main-screen
// environment before any test in this program runs.
static ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new maintest::Environment());

namespace {

// Each helper reads the hub through its row grid and takes the grid's children, in the order they
// were added, as the order of the shown table rows.
class EventsHubTest : public maintest::MainScreenTest {
protected:
    OtherComponent* showHub()
    {
        ui()->show("ui_otherslist", 0, nullptr, true);
        return screen<OtherComponent>("ui_otherslist");
    }
    static std::vector<UI_otherslist_cell*> cells(OtherComponent* hub)
    {
        std::vector<UI_otherslist_cell*> out;
        // The grid may have no child array yet, and the loop's guard then gives an empty list. A
        // child that is not a cell is kept as a null entry.
        CCArray* children = hub->getRowGrid()->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            out.push_back(dynamic_cast<UI_otherslist_cell*>(children->objectAtIndex(i)));
        return out;
    }
    static UI_otherslist_cell* cellOfKind(OtherComponent* hub, int kind)
    {
        // Returns the first cell whose int data equals the kind, or null. badge and badgeText use
        // that result without checking it, so their kind must be on the grid.
        for (UI_otherslist_cell* c : cells(hub))
            if (c->getUIIntData() == kind)
                return c;
        return nullptr;
    }
    static INS_UIContainer* badge(OtherComponent* hub, int kind)
    {
        return cellOfKind(hub, kind)->getMc_otherslist()->getMc_listnum();
    }
    static std::string badgeText(OtherComponent* hub, int kind)
    {
        return cellOfKind(hub, kind)->getMc_otherslist()->getMc_listnum()->getTxt_num()->getString();
    }
    // The server clock at that local hour today.
    void atHour(int hour)
    {
        // Keeps the date and seconds of `now` and moves it to minute 30 of the given local hour:
        // at 08:10 local, atHour(12) gives 12:30 the same day. mktime turns the edited local time
        // back into the clock value.
        time_t t = static_cast<time_t>(now);
        struct tm local = *localtime(&t);
        local.tm_hour = hour;
        local.tm_min = 30;
        now = static_cast<long long>(mktime(&local));
    }
};

// Eleven rows: 11 / 4 + 1 = 3 rows of space, four columns at 10, 155, 300 and 445.
TEST_F(EventsHubTest, GridOfTheTableFourAcross)
{
    OtherComponent* hub = showHub();
    ASSERT_NE(nullptr, hub);
    const std::vector<UI_otherslist_cell*> all = cells(hub);
    ASSERT_EQ(11u, all.size());
    const float h = all[0]->getContentSize().height;
    // Three rows of space, each one cell height plus 15, then 15 more. With cells 100 high the
    // grid is 115 * 3 + 15 = 360.
    const float height = (h + 15) * 3 + 15;
    EXPECT_FLOAT_EQ(height, hub->getRowGrid()->getContentSize().height);
    const float columns[] = {10, 155, 300, 445};
    for (size_t i = 0; i < all.size(); ++i) {
        const int row = static_cast<int>(i) / 4;
        EXPECT_FLOAT_EQ(columns[i % 4], all[i]->getPositionX()) << i;
        // Rows go down from the top. With h = 100 and a height of 360, row 0 sits at 360 - (20 +
        // 115) = 225 and row 1 at 110.
        EXPECT_FLOAT_EQ(height - (20 + (row + 1) * (h + 15)), all[i]->getPositionY()) << i;
        EXPECT_EQ(static_cast<int>(i) + 1, all[i]->getUIIntData());
    }
    UI_otherslist_cell_mc_otherslist* first = all[0]->getMc_otherslist();
    EXPECT_EQ("升级礼包", std::string(first->getTxt_name()->getString()));
    EXPECT_EQ("itemicon/img_others_1.webp", first->getLoader_img()->getImagePath());
    const float view = hub->getLayout()->getMc_touch()->getContentSize().height;
    // The content offset is the view height minus the grid height, which puts the top of the grid
    // at the top of the view.
    EXPECT_FLOAT_EQ(view - height, hub->getScrollView()->getContentOffset().y);
    EXPECT_FLOAT_EQ(view, hub->getScrollView()->getViewSize().height);
    // Rebuilt on each show.
    ui()->hide("ui_otherslist");
    showHub();
    // After hide and show, the pointer from the first show still names the component, and it holds
    // 11 cells again rather than 22.
    EXPECT_EQ(11u, cells(hub).size());
}

TEST_F(EventsHubTest, HiddenPositionsLeaveNoGap)
{
    // Closing kind 2 drops its cell, so kind 3 moves into the second column at x 155.
    OthersManager::instance()->otherListOpen[2] = false;
    EXPECT_TRUE(OthersManager::instance()->otherListOpen.at(99));
    EXPECT_EQ(0u, OthersManager::instance()->otherListOpen.count(100));  // never set: never shown
    OtherComponent* hub = showHub();
    const std::vector<UI_otherslist_cell*> all = cells(hub);
    ASSERT_EQ(10u, all.size());
    EXPECT_EQ(3, all[1]->getUIIntData());
    EXPECT_FLOAT_EQ(155.0f, all[1]->getPositionX());
    // The space still counts every table row.
    const float h = all[0]->getContentSize().height;
    // Ten shown cells still get the height of 11 rows (3 rows of space), because the height counts
    // the table's rows, not the cells shown.
    EXPECT_FLOAT_EQ((h + 15) * 3 + 15, hub->getRowGrid()->getContentSize().height);
}

TEST_F(EventsHubTest, BadgesByKindEverySecondWhileShown)
{
    // 12:30 local falls inside the lunch window, so kind 6 shows a badge of 1 until the meal is
    // marked eaten.
    atHour(12);
    OtherComponent* hub = showHub();
    EXPECT_TRUE(badge(hub, 6)->isVisible());  // lunch time, not eaten
    EXPECT_EQ("1", badgeText(hub, 6));
    for (int kind : {1, 2, 3, 4, 5, 7, 9, 11})
        EXPECT_FALSE(badge(hub, kind)->isVisible()) << kind;
    EXPECT_FALSE(badge(hub, 8)->isVisible());
    EXPECT_FALSE(badge(hub, 10)->isVisible());

    for (int i = 0; i < 3; ++i) {
        // Three gift tiers that can be claimed give kind 8 a badge of 3.
        msg::generalActivityGift* tier = RewardManager::instance()->gifts.add_itemlist();
        tier->set_canget(1);
    }
    OthersManager::instance()->setDailySignGet(true);
    OthersManager::instance()->markEaten();
    // 65 scene steps reach the hub's once-a-second redraw, which picks up the gifts, the daily
    // sign and the eaten meal without a new show.
    scene->step(65);
    EXPECT_TRUE(badge(hub, 8)->isVisible());
    EXPECT_EQ("3", badgeText(hub, 8));
    EXPECT_TRUE(badge(hub, 10)->isVisible());
    EXPECT_EQ("1", badgeText(hub, 10));
    EXPECT_FALSE(badge(hub, 6)->isVisible());

    // Hidden: no more redraws.
    ui()->hide("ui_otherslist");
    RewardManager::instance()->gifts.Clear();
    scene->step(65);
    // The badge is still visible after the gifts are cleared, because the hidden hub no longer
    // redraws. Only the direct setTipNum call below hides it.
    EXPECT_TRUE(badge(hub, 8)->isVisible());
    hub->setTipNum();
    EXPECT_FALSE(badge(hub, 8)->isVisible());
    // Out of lunch time.
    OthersManager::instance()->isEated = false;
    atHour(15);
    hub->setTipNum();
    EXPECT_FALSE(badge(hub, 6)->isVisible());
}

TEST_F(EventsHubTest, EntriesOpenTheirScreens)
{
    OtherComponent* hub = showHub();
    // Kind 5 closes the hub, makes the VIP screen the current one and sends no request.
    hub->onTouchEndCompoment(cellOfKind(hub, 5), nullptr, nullptr);
    EXPECT_FALSE(shown("ui_otherslist"));
    EXPECT_TRUE(shown("ui_vip"));
    EXPECT_EQ("ui_vip", ui()->getCurrentComponentName());
    EXPECT_TRUE(net->sent.empty());

    showHub();
    hub->onTouchEndCompoment(cellOfKind(hub, 3), nullptr, nullptr);
    EXPECT_EQ(1000, ui()->getUICompomentPtrByName("ui_announcement_net_version")->getZOrder());

    // The close button opens nothing.
    showHub();
    // The close button goes through the same touch handler and only hides the hub.
    hub->onTouchEndCompoment(hub->getLayout()->getUIChildByName("btn_close"), nullptr, nullptr);
    EXPECT_FALSE(shown("ui_otherslist"));
}

TEST_F(EventsHubTest, ThreeEntriesSendTheirRequestAfterTheScreenShows)
{
    // The card screen's own request for its rules stays out of the opener's order.
    UICompomentCreater::registerScreen<kavtest::FakeListScreen>("ui_cardactive");
    // Each case pairs an entry kind with the screen it opens and the exact bytes of the one
    // request it must send.
    const struct {
        int kind;
        const char* screen;
        maintest::Bytes bytes;
    } cases[] = {
        {7, "ui_cardactive", maintest::bytesOf(Cmd::makeCmd<Cmd::stClickCardDrawing>())},
        {8, "ui_commonactive", maintest::bytesOf(Cmd::makeCmd<Cmd::stClickActivityButton>())},
        {11, "ui_serveropen", maintest::bytesOf(Cmd::makeCmd<Cmd::stClickServerOpen>())},
    };
    // Stand-ins that log their show in place of the real list screens.
    UICompomentCreater::registerScreen<kavtest::FakeListScreen>("ui_commonactive");
    UICompomentCreater::registerScreen<kavtest::FakeListScreen>("ui_serveropen");
    for (const auto& c : cases) {
        kavtest::FakeScreenHooks::log().clear();
        net->sent.clear();
        OtherComponent::showOtherListInfo(c.kind);
        ASSERT_EQ(1u, net->sent.size()) << c.kind;
        EXPECT_EQ(c.bytes, net->sent[0]);
        const std::vector<std::string>& log = kavtest::FakeScreenHooks::log();
        const auto shownAt = std::find(log.begin(), log.end(), std::string(c.screen) + ":onShow");
        // The log names a send by its command number, read little-endian from the first two bytes:
        // bytes 0x10 and 0x27 give 0x2710, which is 10000.
        const auto sentAt = std::find(log.begin(), log.end(), "sent:" + std::to_string(c.bytes[0] | (c.bytes[1] << 8)));
        ASSERT_NE(log.end(), shownAt) << c.kind;
        // The screen's onShow must come before the send in the log, so the screen is up before its
        // request goes out.
        EXPECT_LT(shownAt, sentAt) << c.kind;
    }
    // These sizes pin the length of each of the three commands.
    EXPECT_EQ(10u, cases[0].bytes.size());
    EXPECT_EQ(26u, cases[1].bytes.size());
    EXPECT_EQ(30u, cases[2].bytes.size());

    // A kind no entry opens only closes the hub.
    showHub();
    net->sent.clear();
    kavtest::LogCapture log;
    // Kind 12 has no entry: the hub closes, nothing is sent and one log line names the kind.
    OtherComponent::showOtherListInfo(12);
    EXPECT_FALSE(shown("ui_otherslist"));
    EXPECT_TRUE(net->sent.empty());
    EXPECT_EQ(1, kavtest::LogCapture::countContaining("kind 12 opens nothing"));
}

} // namespace
