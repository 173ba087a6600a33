// The guild list, guild creation, the hall and member management: the real controllers on
// their generated layouts, the guild mirror filled by hand, taps through the engine's touch
// dispatch and the confirmation box's OK.
#include "ArmyHallComponent.h"
#include "ArmyManager.h"
#include "ArmyWorkComponet.h"
#include "CreateArmyComponent.h"
#include "INS_TableView.h"
#include "JoinArmyComponent.h"
#include "MainCharacter.h"
#include "SocialScreenFixture.h"
#include "UI_choisebox.h"
#include "UI_gang_create.h"
#include "UI_gang_hall.h"
#include "UI_gang_hall_cell.h"
#include "UI_gang_hall_cell_2.h"
#include "UI_gang_join.h"
#include "UI_gang_join_cell.h"
#include "UI_gang_work.h"

using namespace socialtest;
using namespace zuz1000;
using cocos2d::extension::CCTableViewCell;

namespace {

const uint32_t kHallSelf = 10001;

// Fixture for the list, creation and hall screens. ArmyManager is destroyed before and after each
// test, so every test starts with empty guild lists and none leaks into the next.
class Guild : public SocialScreenTest {
protected:
    void SetUp() override
    {
        SocialScreenTest::SetUp();
        // The manager is dropped before the player is set up, so the first instance() call
        // afterwards builds a fresh manager with empty lists.
        ArmyManager::destroyInstance();
        // Gives the main character the id kHallSelf and the name "自己". The hall's members() helper
        // puts a row with the same id and name, and the screens find the player in the member list
        // by that id.
        me()->modifyPlayerBaseInfo(kHallSelf, 20, 0, 0, 0, 0, 50, 120, 0, 20, 60, 0, 0, 0, 1, "自己");
    }
    void TearDown() override
    {
        ArmyManager::destroyInstance();
        SocialScreenTest::TearDown();
    }
    static ArmyManager* army() { return ArmyManager::instance(); }
    // Appends a guild straight to the manager's list, with no server reply involved. The list
    // screen reads this list when it is shown or updated, so guilds must be added before open() or
    // before updateComponent.
    static void addGuild(uint64_t id, const std::string& name, uint32_t level, uint32_t joined, corps::JoinType state)
    {
        corps::CorpsInfo* g = army()->getArmyInfoList()->add_list();
        g->set_id(id);
        g->set_name(name);
        g->set_level(level);
        g->set_joined_num(joined);
        g->set_join_status(state);
    }
    template <class T>
    T* open(const char* name, UIComponentPara* para = nullptr, int z = 0)
    {
        // Shown through UIManager as a user action would, then settled so that layout and table
        // cells exist before the component is looked up. A null return means the screen is not up
        // or is not of type T.
        UIManager::sharedDirector()->show(name, z, para, true);
        settle();
        return screen<T>(name);
    }
    // The row layout in a table's cell i (tag 100), or null.
    template <class Row>
    static Row* rowAt(INS_TableView* table, unsigned i)
    {
        // A null table or an index with no cell gives null instead of crashing, so callers can
        // assert on the result.
        CCTableViewCell* cell = table ? table->cellAtIndex(i) : nullptr;
        return cell ? dynamic_cast<Row*>(cell->getChildByTag(100)) : nullptr;
    }
    void okOnBox()
    {
        // Fails the test at once when no box component exists or it is not shown. Without this, a
        // missing box would show up only as a wrong request list later on.
        auto* box = screen<ChoiceBoxComponent>("ui_choisebox");
        ASSERT_NE(nullptr, box);
        ASSERT_TRUE(UIManager::sharedDirector()->isShow("ui_choisebox"));
        // The OK is tapped through touch dispatch, so the box's callback runs in the same path as
        // a real tap, and settling lets its request or screen change go out.
        tapOn(box->getLayout()->getMc_ok());
        settle();
    }
    std::string boxText()
    {
        auto* box = screen<ChoiceBoxComponent>("ui_choisebox");
        // Title and detail are joined with "|" so one comparison checks both. The result is empty
        // when no box component exists.
        return box ? std::string(box->getLayout()->getTxt_title()->getString()) + "|" + box->getLayout()->getTxt_detail()->getString()
                   : "";
    }
    // The events that are requests, reminders or shows of other screens than the box.
    std::vector<std::string> actions()
    {
        // The box's own show is dropped, so the expected vectors hold whether or not a
        // confirmation appeared.
        std::vector<std::string> out;
        // takeEvents drains the queue, so each call reports only what happened since the previous
        // take. That is why tests take events just before the action they check.
        for (const std::string& e : takeEvents())
            if (e.rfind("proto ", 0) == 0 || e.rfind("reminder", 0) == 0 || e.rfind("cmd ", 0) == 0 ||
                (e.rfind("show ", 0) == 0 && e != "show ui_choisebox"))
                out.push_back(e);
        return out;
    }
};

// ---- guild list ----

TEST_F(Guild, ListRowsShowStateCapacityAndAGuildWithoutLevelRow)
{
    addGuild(11, "青龙", 1, 10, corps::Join_NONE);
    addGuild(12, "白虎", 2, 3, corps::Join_ING);
    addGuild(13, "朱雀", 99, 7, corps::Join_IN); // no gang row for level 99
    auto* list = open<JoinArmyComponent>("ui_gang_join");
    ASSERT_NE(nullptr, list);
    ASSERT_EQ(3u, list->numberOfCellsInTableView(list->getTableView()));
    EXPECT_EQ(2, list->getAppliedCount()) << "applied and joined both count";
    struct Row {
        const char* name;
        const char* number;
        const char* caption;
        bool selected;
        int state;
        uint64_t id;
    };
    // Capacity after the slash comes from the level's row: 25 at level 1, 30 at level 2. Level 99
    // has no row, so only the joined count shows. The joined guild shows the same caption,
    // unselected button and state 1 as a guild not applied to. Only Join_ING gives "申请中", a
    // selected button and state 2.
    const Row rows[] = {
        {"青龙", "人数 10/25", "加入", false, 1, 11},
        {"白虎", "人数 3/30", "申请中", true, 2, 12},
        {"朱雀", "人数 7", "加入", false, 1, 13},
    };
    for (unsigned i = 0; i < 3; ++i) {
        auto* row = rowAt<UI_gang_join_cell>(list->getTableView(), i);
        ASSERT_NE(nullptr, row) << i;
        EXPECT_EQ(std::string(rows[i].name), std::string(row->getTxt_name()->getString())) << i;
        EXPECT_EQ(std::string(rows[i].number), std::string(row->getTxt_number()->getString())) << i;
        EXPECT_EQ(std::string(rows[i].caption), std::string(row->getTxt_get()->getString())) << i;
        EXPECT_EQ(rows[i].selected, row->getBtn_join()->isSelected()) << i;
        EXPECT_EQ(rows[i].state, row->getUIIntData()) << i;
        EXPECT_EQ(rows[i].id, row->getUIUInt64Data()) << i;
    }
    // Every cell has the same fixed size. Index 1 is checked as a row that is not the first.
    EXPECT_EQ(cocos2d::CCSize(572, 150), list->tableCellSizeForIndex(list->getTableView(), 1));
}

TEST_F(Guild, ReusedRowTakesTheNewGuildsIdAndState)
{
    addGuild(11, "青龙", 1, 10, corps::Join_ING);
    auto* list = open<JoinArmyComponent>("ui_gang_join");
    auto* row = rowAt<UI_gang_join_cell>(list->getTableView(), 0);
    ASSERT_NE(nullptr, row);
    // The list is emptied and refilled with a different guild, so setCellData on the same row
    // object must overwrite id, state and name.
    army()->getArmyInfoList()->Clear();
    // The level-99 guild has no row. It checks that a missing row still leaves the new id and
    // state rather than the old guild's.
    addGuild(21, "玄武", 99, 1, corps::Join_NONE); // no gang row: still its own id and state
    list->setCellData(row, 0);
    EXPECT_EQ(21u, row->getUIUInt64Data());
    EXPECT_EQ(1, row->getUIIntData());
    EXPECT_EQ(std::string("玄武"), std::string(row->getTxt_name()->getString()));
}

TEST_F(Guild, ApplyUpToThreeThenReminder75AndWithdrawWithType2)
{
    addGuild(11, "青龙", 1, 10, corps::Join_NONE);
    addGuild(12, "白虎", 1, 3, corps::Join_ING);
    addGuild(13, "朱雀", 1, 7, corps::Join_ING);
    auto* list = open<JoinArmyComponent>("ui_gang_join");
    // Drains the events from opening, so actions() below sees only the tap.
    takeEvents();
    tapOn(rowAt<UI_gang_join_cell>(list->getTableView(), 0)->getBtn_join());
    // Guilds 12 and 13 are already applied to, so this third application goes through as a request
    // with type 1.
    EXPECT_EQ(std::vector<std::string>{"proto corps.ReqJoinCorps id: 11 type: 1"}, actions()) << "two applied";
    // Guild 11 now counts as joined, and guild 14 is added. After the update the count is 3: one
    // joined and two applied.
    army()->getArmyInfoList()->mutable_list(0)->set_join_status(corps::Join_IN);
    addGuild(14, "玄武", 1, 7, corps::Join_NONE);
    UIManager::sharedDirector()->updateComponent("ui_gang_join");
    settle();
    EXPECT_EQ(3, list->getAppliedCount());
    // A fourth try at the limit sends no request, only the reminder.
    tapOn(rowAt<UI_gang_join_cell>(list->getTableView(), 3)->getBtn_join());
    EXPECT_EQ(std::vector<std::string>{"reminder 75"}, actions()) << "three applied or joined";

    // Tapping a guild already applied to opens the withdraw box instead. OK then sends the same
    // request with type 2 and that guild's id.
    tapOn(rowAt<UI_gang_join_cell>(list->getTableView(), 1)->getBtn_join());
    settle();
    EXPECT_EQ("取消申请|是否取消对白虎军团的申请？", boxText());
    takeEvents();
    okOnBox();
    EXPECT_EQ(std::vector<std::string>{"proto corps.ReqJoinCorps id: 12 type: 2"}, actions());
}

TEST_F(Guild, ListCloseDiscardsAndCreateOpensCreation)
{
    addGuild(11, "青龙", 1, 10, corps::Join_NONE);
    auto* list = open<JoinArmyComponent>("ui_gang_join");
    takeEvents();
    tapOn(list->getLayout()->getMc_create());
    settle();
    EXPECT_TRUE(UIManager::sharedDirector()->isShow("ui_gang_create"));
    // Creation is hidden first, so only the list is left to close.
    UIManager::sharedDirector()->hide("ui_gang_create");
    tapOn(list->getLayout()->getMc_close());
    settle();
    // A few frames are stepped so that the removal after the close tap has run. Then the component
    // no longer exists by name: it is discarded, not just hidden.
    kavtest::UITestScene::step(5);
    EXPECT_EQ(nullptr, UIManager::sharedDirector()->getUICompomentPtrByName("ui_gang_join"));
}

// ---- creation ----

TEST_F(Guild, CreationChecksGbkLengthAndCoins)
{
    struct Case {
        const char* name;
        uint32_t money;
        std::vector<std::string> seen;
    };
    const std::string sent = "proto corps.ReqCreateCorps name: ";
    // Leaving the prompt text in the input gives the same reminder 33 as an over-long name, and an
    // empty name gives 34. Six CJK characters (12 GBK bytes) are sent and seven are refused.
    // Twelve ASCII letters are sent and thirteen are refused. A million coins is enough, while one
    // coin less opens ui_needalter instead of a reminder. The sent name appears escaped in the
    // request's text form.
    const Case cases[] = {
        {CreateArmyComponent::kPrompt, 2000000, {"reminder 33"}},
        {"", 2000000, {"reminder 34"}},
        {"六个汉字军团", 2000000, {sent + "\"\\345\\205\\255\\344\\270\\252\\346\\261\\211\\345\\255\\227\\345\\206\\233\\345\\233\\242\""}},
        {"七个汉字的军团", 2000000, {"reminder 33"}},
        {"abcdefghijkl", 2000000, {sent + "\"abcdefghijkl\""}},
        {"abcdefghijklm", 2000000, {"reminder 33"}},
        {"abc", 1000000, {sent + "\"abc\""}},
        {"abc", 999999, {"show ui_needalter"}},
        {"\xff\xfe", 2000000, {"reminder 34"}}, // not UTF-8: counts as empty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Money is set before the screen opens, so the coin check sees this case's amount.
        me()->set_money(c.money);
        auto* create = open<CreateArmyComponent>("ui_gang_create");
        ASSERT_NE(nullptr, create);
        // Every opening starts from the prompt, so no case's text carries over to the next.
        EXPECT_STREQ(CreateArmyComponent::kPrompt, create->getLayout()->getTxt_input()->getText());
        create->getLayout()->getTxt_input()->setText(c.name);
        takeEvents();
        create->onClickCreate();
        settle();
        EXPECT_EQ(c.seen, actions());
        UIManager::sharedDirector()->hide("ui_gang_create");
        // Only the short-of-coins case shows ui_needalter. Hiding it every time keeps it from
        // lingering into the next case.
        UIManager::sharedDirector()->hide("ui_needalter");
        settle();
    }
    // Each CJK character counts two bytes: 6 characters give 12.
    EXPECT_EQ(12u, CreateArmyComponent::gbkLength("六个汉字军团"));
    EXPECT_EQ(0u, CreateArmyComponent::gbkLength(""));
}

TEST_F(Guild, TappingTheInputClearsItThenCreateGivesReminder34)
{
    auto* create = open<CreateArmyComponent>("ui_gang_create");
    ASSERT_NE(nullptr, create);
    // The input takes its own touches (editing); the screen hears of the touch as well.
    create->onTouchEndCompoment(create->getLayout()->getTxt_input(), nullptr, nullptr);
    // The tap empties the input rather than restoring the prompt, so create then reports an empty
    // name (34) instead of the prompt's 33.
    EXPECT_STREQ("", create->getLayout()->getTxt_input()->getText());
    takeEvents();
    create->onClickCreate();
    EXPECT_EQ(std::vector<std::string>{"reminder 34"}, actions());
}

// ---- hall ----

class Hall : public Guild {
protected:
    void SetUp() override
    {
        Guild::SetUp();
        // The guild id 77 set here is the corpsid and id carried by every hall and management
        // request in these tests.
        army()->getArmyInfo()->set_id(77);
    }
    static corps::CorpsUserInfo user(uint32_t id, const char* name, uint32_t level, uint32_t position)
    {
        corps::CorpsUserInfo u;
        u.set_charid(id);
        u.set_playername(name);
        u.set_level(level);
        // The fight power is 1000 plus the id, so the master (id 1) shows "1001".
        u.set_fightpower(1000 + id);
        u.set_position(position);
        return u;
    }
    // Members: the master, a deputy, the player with the given position, then plain members.
    static void members(uint32_t ownPosition, int plain = 2)
    {
        // The list is cleared first, so repeated calls in one test replace the members instead of
        // appending to them.
        corps::RetOpMemberList* list = army()->getOpMemberList();
        list->Clear();
        list->set_corpsid(77);
        *list->add_user_list() = user(1, "团长", 40, 1);
        *list->add_user_list() = user(2, "副团", 35, 2);
        *list->add_user_list() = user(kHallSelf, "自己", 20, ownPosition);
        // Row order is fixed: index 0 the master (position 1), 1 the deputy (2), 2 the player, and
        // from 3 plain members with ids 100 and up. Tests choose rows by these indices.
        for (int i = 0; i < plain; ++i)
            *list->add_user_list() = user(100 + uint32_t(i), ("成员" + std::to_string(i)).c_str(), 10, 0);
    }
    static void applicants(std::initializer_list<uint32_t> ids)
    {
        corps::RetJoinCheckList* list = army()->getCheckMemberList();
        list->Clear();
        list->set_id(77);
        // Applicants keep the given order, named "申请" plus the id, at level 5.
        for (uint32_t id : ids)
            *list->add_user_list() = user(id, ("申请" + std::to_string(id)).c_str(), 5, 0);
    }
    ArmyHallComponent* openHall() { return open<ArmyHallComponent>("ui_gang_hall"); }
};

TEST_F(Hall, MembersTabTitlesRowSizesAndScrollKept)
{
    members(5, 8); // the player's row has an unknown position
    ArmyHallComponent* hall = openHall();
    ASSERT_NE(nullptr, hall);
    EXPECT_EQ(1, hall->getTab());
    EXPECT_TRUE(hall->getLayout()->getMc_hero()->getBtn_hero()->isSelected());
    EXPECT_FALSE(hall->getLayout()->getMc_equip()->getBtn_equip()->isSelected());
    // Panel 1 is the members tab, the one a new hall opens on.
    ArmyHallContainer* panel = hall->panelOf(1);
    ASSERT_NE(nullptr, panel);
    INS_TableView* table = panel->getTableView();
    // The first row is 20 points taller than the others.
    EXPECT_EQ(cocos2d::CCSize(571, 163), panel->tableCellSizeForIndex(table, 0));
    EXPECT_EQ(cocos2d::CCSize(571, 143), panel->tableCellSizeForIndex(table, 1));
    const char* titles[] = {"军团长", "副军团长", "成员"};
    for (unsigned i = 0; i < 3; ++i) {
        auto* row = rowAt<UI_gang_hall_cell>(table, i);
        ASSERT_NE(nullptr, row) << i;
        EXPECT_EQ(std::string(titles[i]), std::string(row->getTxt_title()->getString())) << i;
        // Each row's object carries its index in the member list, which the row tap passes on to
        // member management.
        EXPECT_EQ(int(i), row->getMc_object()->getUIIntData()) << i;
    }
    EXPECT_EQ(std::string("团长 LV:40"), std::string(rowAt<UI_gang_hall_cell>(table, 0)->getTxt_name()->getString()));
    EXPECT_EQ(std::string("1001"), std::string(rowAt<UI_gang_hall_cell>(table, 0)->getTxt_force()->getString()));

    // Scrolled down, a refresh with the same count keeps the place; another count goes to the top.
    const cocos2d::CCPoint top = table->getContentOffset();
    table->setContentOffset(cocos2d::CCPoint(top.x, top.y + 200), false);
    const cocos2d::CCPoint scrolled = table->getContentOffset();
    // Same member count: the update keeps the scrolled offset.
    UIManager::sharedDirector()->updateComponent("ui_gang_hall");
    EXPECT_EQ(scrolled.y, table->getContentOffset().y);
    *army()->getOpMemberList()->add_user_list() = user(300, "新人", 1, 0);
    // One more member: the update resets the offset.
    UIManager::sharedDirector()->updateComponent("ui_gang_hall");
    EXPECT_NE(scrolled.y, table->getContentOffset().y);
}

TEST_F(Hall, ApplicantsTabNeedsAnOfficer)
{
    struct Case {
        uint32_t position;
        std::vector<std::string> seen;
        int tab;
    };
    // A plain member (0) gets reminder 5 and stays on tab 1. A master (1) or deputy (2) sends the
    // applicant request with the guild id and switches to tab 2 with its button selected.
    const Case cases[] = {
        {0, {"reminder 5"}, 1},
        {1, {"proto corps.ReqJoinCheckList id: 77"}, 2},
        {2, {"proto corps.ReqJoinCheckList id: 77"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        members(c.position);
        ArmyHallComponent* hall = openHall();
        ASSERT_NE(nullptr, hall);
        takeEvents();
        tapOn(hall->getLayout()->getMc_equip());
        EXPECT_EQ(c.seen, actions());
        EXPECT_EQ(c.tab, hall->getTab());
        EXPECT_EQ(c.tab == 2, hall->getLayout()->getMc_equip()->getBtn_equip()->isSelected());
        UIManager::sharedDirector()->hide("ui_gang_hall");
        settle();
    }
    // Not in the list: nothing at all.
    members(0);
    // Changing the player's row to another id leaves the player out of the member list, so the tap
    // neither reminds nor requests.
    army()->getOpMemberList()->mutable_user_list(2)->set_charid(5);
    ArmyHallComponent* hall = openHall();
    takeEvents();
    tapOn(hall->getLayout()->getMc_equip());
    EXPECT_TRUE(actions().empty());
    // The members tab asks for the member list with the guild id only.
    tapOn(hall->getLayout()->getMc_hero());
    EXPECT_EQ(std::vector<std::string>{"proto corps.ReqOpMemberList corpsid: 77"}, actions());
}

TEST_F(Hall, AcceptAndRefuseActOnTheApplicantChosenAtTheTap)
{
    members(1);
    applicants({501, 502});
    ArmyHallComponent* hall = openHall();
    tapOn(hall->getLayout()->getMc_equip());
    // The update stands for the applicant reply, so the applicants panel builds its rows.
    UIManager::sharedDirector()->updateComponent("ui_gang_hall"); // the applicant reply
    settle();
    ArmyHallContainer* panel = hall->panelOf(2);
    ASSERT_NE(nullptr, panel);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(hall->panelOf(1)->isVisible());
    // Row 1 is applicant 502, in the order applicants() was given.
    auto* second = rowAt<UI_gang_hall_cell_2>(panel->getTableView(), 1);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(std::string("申请502 LV:5"), std::string(second->getTxt_name()->getString()));

    takeEvents();
    tapOn(second->getMc_ok());
    settle();
    EXPECT_EQ("批准|是否批准申请502入军团?", boxText());
    okOnBox();
    EXPECT_EQ(std::vector<std::string>{"proto corps.ReqOpJoiningUser id: 77 charid: 502 op_type: 1"}, actions());

    tapOn(rowAt<UI_gang_hall_cell_2>(panel->getTableView(), 0)->getMc_no());
    settle();
    EXPECT_EQ("拒绝|是否拒绝申请501入军团?", boxText());
    // A refresh while the box is open moved the applicant; it is still found by id.
    applicants({600, 501});
    okOnBox();
    EXPECT_EQ(std::vector<std::string>{"proto corps.ReqOpJoiningUser id: 77 charid: 501 op_type: 2"}, actions());

    // Removed meanwhile: nothing is sent.
    tapOn(rowAt<UI_gang_hall_cell_2>(panel->getTableView(), 0)->getMc_ok());
    settle();
    applicants({501});
    // The capture starts here, so the count covers only this OK.
    kavtest::LogCapture log;
    okOnBox();
    EXPECT_TRUE(actions().empty());
    EXPECT_EQ(1, log.countContaining("nothing sent"));
}

TEST_F(Hall, MemberRowOpensManagementAndHidingStartsAfresh)
{
    members(1);
    ArmyHallComponent* hall = openHall();
    takeEvents();
    // Row 2 is the player's own row. Its object tap opens management for that index.
    tapOn(rowAt<UI_gang_hall_cell>(hall->panelOf(1)->getTableView(), 2)->getMc_object());
    settle();
    EXPECT_TRUE(UIManager::sharedDirector()->isShow("ui_gang_work"));
    UIManager::sharedDirector()->hide("ui_gang_work");
    tapOn(hall->getLayout()->getMc_equip());
    EXPECT_EQ(2, hall->getTab());
    tapOn(hall->getLayout()->getMc_return());
    settle();
    // The stepped frames let the return's removal finish, so openHall builds a new hall that
    // starts again on tab 1.
    kavtest::UITestScene::step(5);
    hall = openHall();
    ASSERT_NE(nullptr, hall);
    EXPECT_EQ(1, hall->getTab()) << "a new hall";
}

// ---- member management ----

TEST_F(Hall, PermissionMatrix)
{
    // Rows: 0 master, 1 deputy, 2 the player, 3 a plain member, 4 a second master (corrupt but possible).
    struct Case {
        uint32_t own;
        int chosen;
        const char* shown; // exit, appoint, remove, fire
    };
    // own is the player's position (0 plain, 1 master, 2 deputy), and chosen is a row index. The
    // player's own row shows only exit, whatever the position. A master can appoint or fire a
    // plain member and remove a deputy, but not act on another master. A deputy can fire only a
    // plain member. A plain member can do nothing to others. Indices outside the five rows show
    // nothing.
    const Case cases[] = {
        {0, 2, "E..."}, {1, 2, "E..."}, {2, 2, "E..."},
        {1, 3, ".A.F"}, {1, 1, "..R."}, {1, 4, "...."},
        {2, 3, "...F"}, {2, 1, "...."}, {2, 0, "...."},
        {0, 3, "...."}, {0, 0, "...."},
        {1, 9, "...."}, {1, -1, "...."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("own " + std::to_string(c.own) + " row " + std::to_string(c.chosen));
        members(c.own, 1);
        *army()->getOpMemberList()->add_user_list() = user(400, "另一团长", 40, 1);
        UIComponentPara* para = new UIComponentPara();
        // The int parameter is the chosen row index, and the 64-bit parameter is the guild id.
        para->setIntParam(c.chosen);
        para->setUInt64Param(77);
        auto* work = open<ArmyWorkComponet>("ui_gang_work", para, 10);
        ASSERT_NE(nullptr, work);
        UI_gang_work_mc_commond* p = work->getLayout()->getMc_commond();
        std::string shown;
        shown += p->getMc_exit()->isVisible() ? 'E' : '.';
        shown += p->getMc_appoint()->isVisible() ? 'A' : '.';
        shown += p->getMc_remove()->isVisible() ? 'R' : '.';
        shown += p->getMc_fire()->isVisible() ? 'F' : '.';
        EXPECT_EQ(c.shown, shown);
        UIManager::sharedDirector()->hide("ui_gang_work");
        settle();
    }
}

TEST_F(Hall, OperationsSendTheRightMemberAndARemovedOneNothing)
{
    struct Case {
        uint32_t own;
        int chosen;
        const char* element;
        const char* box;
        const char* sent;
    };
    // op_type follows the button: 1 exit (the player's own id), 2 appoint, 3 remove, 4 fire. The
    // names in the boxes come from the chosen row.
    const Case cases[] = {
        {0, 2, "mc_exit", "退出军团|房屋等级不变、贡献清零，是否继续?",
         "proto corps.ReqOpMember corpsid: 77 charid: 10001 op_type: 1"},
        {1, 3, "mc_appoint", "任命|确定任命成员0为副军团长?", "proto corps.ReqOpMember corpsid: 77 charid: 100 op_type: 2"},
        {1, 1, "mc_remove", "解除|是否解除副团的副军团长?", "proto corps.ReqOpMember corpsid: 77 charid: 2 op_type: 3"},
        {2, 3, "mc_fire", "开除|是否开除成员0?", "proto corps.ReqOpMember corpsid: 77 charid: 100 op_type: 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        members(c.own);
        UIComponentPara* para = new UIComponentPara();
        para->setIntParam(c.chosen);
        para->setUInt64Param(77);
        auto* work = open<ArmyWorkComponet>("ui_gang_work", para, 10);
        ASSERT_NE(nullptr, work);
        INS_UIObject* panel = work->getLayout()->getMc_commond();
        // The button is found by its element name, so one table drives all four buttons.
        tapOn(panel->getChildContainerByName(c.element));
        settle();
        EXPECT_EQ(c.box, boxText());
        // The list is refreshed in a new order meanwhile: the same member is acted on.
        std::reverse(army()->getOpMemberList()->mutable_user_list()->begin(),
                     army()->getOpMemberList()->mutable_user_list()->end());
        takeEvents();
        okOnBox();
        EXPECT_EQ(std::vector<std::string>{c.sent}, actions());
        // A sent operation also closes the management screen, which is why the next case can open
        // it again.
        EXPECT_FALSE(UIManager::sharedDirector()->isShow("ui_gang_work"));
    }
    // The chosen member was dismissed by someone else meanwhile.
    members(1);
    UIComponentPara* para = new UIComponentPara();
    para->setIntParam(3);
    para->setUInt64Param(77);
    auto* work = open<ArmyWorkComponet>("ui_gang_work", para, 10);
    tapOn(work->getLayout()->getMc_commond()->getMc_fire());
    settle();
    // The chosen plain member (index 3) is deleted after the box opened and before OK, so there is
    // no one left to act on.
    army()->getOpMemberList()->mutable_user_list()->DeleteSubrange(3, 1);
    takeEvents();
    okOnBox();
    EXPECT_TRUE(actions().empty());
}

} // namespace
