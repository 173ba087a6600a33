// The friends screen (pages, swipes, rows, search, the menu it opens) and the social hub.
#include "CmdHandler.h"
#include "FriendComponent.h"
#include "MainCharacter.h"
#include "SocialScreenFixture.h"
#include "SocialWholeComponent.h"
#include "UI_friend.h"
#include "UI_friend_cell.h"
#include "UI_friend_pagecell.h"
#include "UI_socialwhole.h"

using namespace socialtest;
using namespace zuz1000;
using cocos2d::extension::CCTableView;
using cocos2d::extension::CCTableViewCell;

namespace {

// The fixture for the friends screen. Each test fills the friend manager, opens the screen, and
// reads the pages, rows and events that taps leave.
class Friends : public SocialScreenTest {
protected:
    void SetUp() override
    {
        SocialScreenTest::SetUp();
        MainCharacter::instance()->getPlayerBaseInfo()->level = 18; // 38 friends allowed
    }
    // n friends, the first two online, the rest logged in an hour apart, newest first
    // except two that share a time.
    static void addFriends(int n)
    {
        for (int i = 0; i < n; ++i) {
            // The first two friends get 0xFFFFFFFF, the value the screen shows as online. The rest
            // log in i hours before kNow; for example, i = 2 gives kNow − 7200.
            const uint32_t online = i < 2 ? 0xFFFFFFFFu : kNow - 3600u * uint32_t(i);
            // Ids run from 100 and each name is "友" followed by the id, so a row's text identifies
            // its entry.
            FriendManager::instance()->add_friend(relation(100 + i, "友" + std::to_string(100 + i), 2, online));
        }
    }
    // Shows the friends screen and settles before fetching it.
    FriendComponent* open()
    {
        UIManager::sharedDirector()->show("ui_friend", 0, nullptr, true);
        settle();
        return screen<FriendComponent>("ui_friend");
    }
    static std::string pageText(FriendComponent* f)
    {
        return f->getPageIndicator()->getMc_page()->getTxt_num()->getString();
    }
    static std::string countText(FriendComponent* f)
    {
        return f->getPageIndicator()->getMc_friendnum()->getTxt_num()->getString();
    }
    // The number of rows on the page.
    static size_t rowCount(FriendComponent* f)
    {
        FriendTableView* view = f->getPageView();
        CCTableView* rows = view ? view->getTableView() : nullptr;
        return rows ? view->numberOfCellsInTableView(rows) : 0;
    }
    // The rows drawn (those in view).
    static std::vector<UI_friend_cell*> drawnRows(FriendComponent* f)
    {
        std::vector<UI_friend_cell*> out;
        FriendTableView* view = f->getPageView();
        CCTableView* rows = view ? view->getTableView() : nullptr;
        for (unsigned i = 0; rows && i < rowCount(f); ++i) {
            CCTableViewCell* cell = rows->cellAtIndex(i);
            if (cell && cell->getChildrenCount() > 0)
                out.push_back(dynamic_cast<UI_friend_cell*>(cell->getChildren()->objectAtIndex(0)));
        }
        return out;
    }
    // Returns the cell at index 0, or null when it is not drawn.
    static UI_friend_cell* firstRow(FriendComponent* f)
    {
        FriendTableView* view = f->getPageView();
        CCTableViewCell* cell = view && view->getTableView() ? view->getTableView()->cellAtIndex(0) : nullptr;
        return cell ? dynamic_cast<UI_friend_cell*>(cell->getChildren()->objectAtIndex(0)) : nullptr;
    }
    // One press, a single move and a release, so each swipe is judged on one straight movement.
    // Settling then runs any page change it caused.
    void swipe(float fromX, float fromY, float toX, float toY)
    {
        scene->press(fromX, fromY);
        scene->move(toX, toY);
        scene->release(toX, toY);
        settle();
    }
    // Taps the holder's first child when it has children, otherwise the holder itself, then
    // settles.
    void tapTab(FriendComponent* f, const char* holder)
    {
        INS_UIContainer* tab = f->getLayout()->getChildContainerByName(holder);
        tapOn(tab->getChildren() ? static_cast<cocos2d::CCNode*>(tab->getChildren()->objectAtIndex(0)) : tab);
        settle();
    }
};

TEST_F(Friends, FifteenFriendsPagedBySwipes)
{
    // At ten rows a page, 15 friends make two pages: 10 rows on the first and 5 on the second.
    addFriends(15);
    FriendComponent* f = open();
    EXPECT_EQ(pageText(f), "1/2");
    EXPECT_EQ(countText(f), "15/38");
    EXPECT_EQ(rowCount(f), 10u);
    struct Step {
        const char* what;
        float dx, dy;
        const char* page;
        size_t rows;
    };
    // Swipes start above the list, where no element takes the touch.
    const Step steps[] = {
        {"100 points: no page", -100, 0, "1/2", 10},
        {"101 points to the left: the next page", -101, 0, "2/2", 5},
        {"again: still the last", -150, 0, "2/2", 5},
        {"to the right: back", 120, 10, "1/2", 10},
        {"to the right on the first: stays", 120, 10, "1/2", 10},
        {"to the left again", -120, -10, "2/2", 5},
    };
    for (const Step& s : steps) {
        // Every swipe starts at (300, 740), and the step's offsets give its end point.
        swipe(300, 740, 300 + s.dx, 740 + s.dy);
        EXPECT_EQ(pageText(f), s.page) << s.what;
        EXPECT_EQ(rowCount(f), s.rows) << s.what;
    }
    ASSERT_EQ(rowCount(f), 5u);
    // Page 2 starts at entry index 10, whose id is 110.
    EXPECT_EQ(std::string(drawnRows(f).at(0)->getTxt_name()->getString()), "友110") << "entries 11 to 15";
    // A gesture that first went steeply up and to the right locks the pages for that
    // gesture: 130 points to the right turn nothing. The next one turns again.
    swipe(300, 740, 430, 900);
    EXPECT_EQ(pageText(f), "2/2");
    // A move of 130 right and 5 up now turns back to page 1.
    swipe(300, 740, 430, 745);
    EXPECT_EQ(pageText(f), "1/2");
}

TEST_F(Friends, OnlineFirstThenRecentThenNamesAndLoginTexts)
{
    // Five friends cover online, two equal login times, and the 3599 versus 3600 second edge.
    FriendManager* m = FriendManager::instance();
    m->add_friend(relation(1, "乙", 2, kNow - 86400));
    m->add_friend(relation(2, "b", 2, kNow - 3599));
    m->add_friend(relation(3, "a", 2, kNow - 3599));
    m->add_friend(relation(4, "在线", 2, 0xFFFFFFFFu));
    m->add_friend(relation(5, "丙", 2, kNow - 3600));
    FriendComponent* f = open();
    std::vector<std::string> names, lines;
    for (const msg::relation_data_cell& r : f->getShownList())
        names.push_back(r.friendname());
    // Online comes first, then the latest login. The two at kNow − 3599 tie and sort by name, "a"
    // before "b".
    EXPECT_EQ(names, (std::vector<std::string>{"在线", "a", "b", "丙", "乙"}));
    for (UI_friend_cell* row : drawnRows(f))
        lines.push_back(row->getTxt_upline()->getString());
    ASSERT_GE(lines.size(), 4u);
    lines.resize(4);
    // 3599 seconds ago reads as just now and 3600 as one hour ago, so the hour text begins at a
    // full 3600 seconds.
    EXPECT_EQ(lines, (std::vector<std::string>{"在线上", "最后登录：刚刚", "最后登录：刚刚", "最后登录：1小时前"}));
    // A day ago: the last row, drawn once the table is scrolled to it.
    f->getPageView()->getTableView()->setContentOffset(cocos2d::CCPoint(0, 0), false);
    const std::vector<UI_friend_cell*> rows = drawnRows(f);
    EXPECT_EQ(std::string(rows.back()->getTxt_upline()->getString()), "最后登录：1天前");
}

TEST_F(Friends, RowsHeroesAndNamesAsText)
{
    // A friend who is online at level 33 and whose name is markup.
    msg::relation_data_cell r = relation(7, "<button>", 2, 0xFFFFFFFFu, 33);
    r.add_friend_card(1011);  // quality 3, icon 21011
    r.add_friend_card(99999); // no row: its slot left as it is
    r.add_friend_card(1001);  // a third: not shown
    FriendManager::instance()->add_friend(r);
    FriendComponent* f = open();
    UI_friend_cell* row = firstRow(f);
    ASSERT_NE(nullptr, row);
    EXPECT_EQ(std::string(row->getTxt_name()->getString()), "<button>");
    EXPECT_EQ(std::string(row->getTxt_level()->getString()), "Lv33");
    // The row carries the friend's id as int data and the name as string data, which the tap
    // handler passes on.
    EXPECT_EQ(row->getUIIntData(), 7);
    EXPECT_EQ(row->getUIStringData(), "<button>");
    EXPECT_EQ(row->getLoader_item_1()->getLoader_icon()->getImagePath(), "itemicon/21011.webp");
    EXPECT_EQ(row->getLoader_item_1()->getLoader_iconbottom()->getImagePath(), "itemicon/img_miditem_3.webp");
    EXPECT_EQ(row->getLoader_item_0()->getLoader_icon()->getImagePath(), "");
    // The missing hero is logged with both its id and the friend's name.
    EXPECT_GE(logs.countContaining("hero 99999 of <button> has no table row"), 1);
}

TEST_F(Friends, ADragIsNoTapAndATapOpensTheMenu)
{
    addFriends(3);
    FriendComponent* f = open();
    UI_friend_cell* row = firstRow(f);
    ASSERT_NE(nullptr, row);
    // A point inside the first row, in world coordinates, used for both the drag and the tap.
    const cocos2d::CCPoint at = row->convertToWorldSpace(cocos2d::CCPoint(100, 70));
    // The row table moved under the finger: no menu.
    scene->press(at.x, at.y);
    // Moving the table 30 points between press and release makes the touch a drag, so no menu
    // opens.
    f->getPageView()->getTableView()->setContentOffset(cocos2d::CCPoint(0, -30), false);
    scene->release(at.x, at.y);
    settle();
    EXPECT_FALSE(UIManager::sharedDirector()->isShow("ui_mail_secondcommond"));
    // Restores the offset and drops earlier events so that only the tap's effects are checked.
    f->getPageView()->getTableView()->setContentOffset(cocos2d::CCPoint(0, 0), false);
    takeEvents();
    scene->tap(at.x, at.y);
    settle();
    ASSERT_TRUE(UIManager::sharedDirector()->isShow("ui_mail_secondcommond"));
    UIComponentPara* para = screen<UICompoment>("ui_mail_secondcommond")->getComponentParam();
    // A friend row opens kind 4 and passes on the tapped row's id 100 and its name.
    EXPECT_EQ(para->getIntParam(), 4);
    EXPECT_EQ(para->getUInt64Param(), 100u);
    EXPECT_EQ(para->getStringParam(), "友100");
}

TEST_F(Friends, MenuKindsAfterASearchAndATabChange)
{
    // A relation of type 1, where the other tests add type 2. It is the first row tapped on tab 2
    // below.
    FriendManager::instance()->add_friend(relation(61, "求友", 1, kNow - 10));
    FriendComponent* f = open();
    UI_friend* layout = f->getLayout();
    // The search box starts out filled with the preset text.
    EXPECT_EQ(std::string(layout->getMc_searchbar()->getChildTextInput("txt_input")->getText()),
              FriendComponent::SEARCH_PRESET);
    EXPECT_FALSE(layout->getMc_searchbar()->isVisible()) << "the search is on tab 2";
    tapTab(f, "mc_addfriend");
    EXPECT_EQ(f->getCurrentTab(), 2);
    EXPECT_TRUE(layout->getMc_addfriend()->getBtn_addfriend()->isSelected());
    EXPECT_TRUE(layout->getMc_searchbar()->isVisible());
    // A touch on the first row, begun and ended in place: the menu's kind, or -1 for none.
    auto kindOfTap = [&]() {
        takeEvents();
        cocos2d::CCTouch touch;
        f->onTouchBeginCompoment(&touch, nullptr);
        f->onTouchEndCompoment(firstRow(f), &touch, nullptr);
        UICompoment* menu = screen<UICompoment>("ui_mail_secondcommond");
        const bool opened = !takeEvents().empty();
        const int kind = opened && menu && menu->getComponentParam() ? menu->getComponentParam()->getIntParam() : -1;
        UIManager::sharedDirector()->hide("ui_mail_secondcommond");
        settle();
        return kind;
    };
    // On tab 2 the first row opens kind 5.
    EXPECT_EQ(kindOfTap(), 5);
    // The search: 38 bytes, the name zero-filled.
    takeSent();
    tapOn(layout->getMc_searchbar()->getChildContainerByName("mc_search")->getChildButtonByName("btn_search"));
    std::vector<Bytes> sent = takeSent();
    ASSERT_EQ(sent.size(), 1u);
    // 38 bytes: 6 bytes come before a 32-byte name field, with command 10074 in the first two.
    ASSERT_EQ(sent[0].size(), 38u);
    EXPECT_EQ(handlertest::read<uint16_t>(sent[0], 0), 10074);
    Bytes name(32, 0);
    const std::string preset = FriendComponent::SEARCH_PRESET;
    // The expected field is the preset copied into 32 zero bytes, so the preset must fit within 32
    // bytes.
    std::copy(preset.begin(), preset.end(), name.begin());
    EXPECT_EQ(Bytes(sent[0].begin() + 6, sent[0].end()), name);
    // Found: one row in place of the page; its menu is kind 6, also after a tab change.
    f->showSearchResult(relation(53, FriendComponent::SEARCH_PRESET, 0, 0xFFFFFFFFu));
    EXPECT_TRUE(f->isSearchResultShown());
    ASSERT_EQ(f->getListContainer()->getChildrenCount(), 1u);
    UI_friend_cell* found = dynamic_cast<UI_friend_cell*>(f->getListContainer()->getChildren()->objectAtIndex(0));
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(found->getPositionX(), 19);
    // Switching to tab 1 and back keeps the search result, so a tap still opens kind 6.
    tapTab(f, "mc_friendlist");
    tapTab(f, "mc_addfriend");
    EXPECT_EQ(kindOfTap(), 6);
    // Nobody found: reminder 44, and requests are kind 5 again.
    takeEvents();
    // A default-constructed relation counts as nobody found: reminder 44 is posted and the tab's
    // own rows come back.
    f->showSearchResult(msg::relation_data_cell());
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"reminder 44"});
    EXPECT_EQ(kindOfTap(), 5);
    // Invite: a reminder only, and its stale rows open nothing.
    takeEvents();
    // The invite tab only posts reminder 43. Rows left over from the previous tab answer no tap.
    tapTab(f, "mc_invite");
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"reminder 43"});
    EXPECT_EQ(kindOfTap(), -1);
}

TEST_F(Friends, AnEmptyListAndAnEmptySearch)
{
    FriendComponent* f = open();
    // An empty list still shows one page and the count against the limit of 38.
    EXPECT_EQ(pageText(f), "1/1");
    EXPECT_EQ(countText(f), "0/38");
    // After a swipe on the empty list the indicator reads "0/0" and the table has no rows.
    swipe(400, 740, 250, 740);
    EXPECT_EQ(pageText(f), "0/0");
    EXPECT_EQ(rowCount(f), 0u);
    tapTab(f, "mc_addfriend");
    // With the search text emptied, the search tap sends no request.
    f->getLayout()->getMc_searchbar()->getChildTextInput("txt_input")->setText("");
    takeSent();
    tapOn(f->getLayout()->getMc_searchbar()->getChildContainerByName("mc_search")->getChildButtonByName("btn_search"));
    EXPECT_TRUE(takeSent().empty());
}

// The fixture for the social hub, whose guild entry is gated by player level.
class Hub : public SocialScreenTest {
protected:
    // Sets the level before showing the hub, so the tests hide and reopen it to change the level.
    // Events from opening are dropped so checks see only the taps.
    SocialWholeComponent* open(uint32_t level)
    {
        MainCharacter::instance()->getPlayerBaseInfo()->level = level;
        UIManager::sharedDirector()->show("ui_scoialwhole", 0, nullptr, true);
        settle();
        takeEvents();
        return screen<SocialWholeComponent>("ui_scoialwhole");
    }
};

TEST_F(Hub, TheGuildFromLevelThirty)
{
    // At level 29 the guild panel shows the level-30 notice. A tap then does nothing: no events,
    // no sends, and the hub stays open.
    SocialWholeComponent* hub = open(29);
    EXPECT_EQ(std::string(hub->getLayout()->getMc_gang()->getTxt_info()->getString()), "本功能30级开放");
    tapOn(hub->getLayout()->getMc_gang());
    settle();
    EXPECT_TRUE(takeEvents().empty());
    EXPECT_TRUE(net->sent.empty());
    EXPECT_TRUE(UIManager::sharedDirector()->isShow("ui_scoialwhole"));
    UIManager::sharedDirector()->hide("ui_scoialwhole");
    settle();
    // From level 30 the panel invites a tap, which requests the guild info and then hides the hub.
    hub = open(30);
    EXPECT_EQ(std::string(hub->getLayout()->getMc_gang()->getTxt_info()->getString()), "点击进入");
    tapOn(hub->getLayout()->getMc_gang());
    settle();
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"proto corps.ReqCorpsInfo ", "hide ui_scoialwhole"}));
}

TEST_F(Hub, FriendsAtOnceThePendingCountUnchanged)
{
    SocialWholeComponent* hub = open(10);
    // The pending command count is set to 2 before the tap and read back after it, so the friends
    // tap must leave it unchanged.
    net->setCmdCounter(2);
    tapOn(hub->getLayout()->getMc_friend());
    settle();
    // The friends tap sends 10083, shows the friends screen and hides the hub, in that order,
    // without waiting for a reply.
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"cmd 10083 ", "show ui_friend", "hide ui_scoialwhole"}));
    EXPECT_EQ(net->getCmdCounter(), 2);
    ASSERT_EQ(net->sent.size(), 1u);
    // Six bytes, the same length that comes before the name in the search request.
    EXPECT_EQ(net->sent[0].size(), 6u);
    tapOn(hub->getLayout()->getMc_close());
}

} // namespace
