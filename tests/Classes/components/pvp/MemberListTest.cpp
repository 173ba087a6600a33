// The camp member list: two members a row, the count text of the camp asked for, and the rows
// shown half a second after each show.
#include "INS_TableView.h"
#include "PVPAllIanceCheckComponent.h"
#include "PVPUserManager.h"
#include "PvpScreenFixture.h"
#include "UI_pvpalliance_check.h"
#include "UI_pvpalliance_checkcell.h"

using namespace pvptest;
using namespace zuz1000;

namespace {

// Fixture for the camp member list: the user manager is rebuilt for each test, so member lists and
// counts never carry over.
class MemberList : public PvpScreenTest {
protected:
    void SetUp() override
    {
        PvpScreenTest::SetUp();
        PVPUserManager::destroyInstance();
    }
    void TearDown() override
    {
        PVPUserManager::destroyInstance();
        PvpScreenTest::TearDown();
    }
    // Only the first member gets hero id 1011, whose portrait is checked; member i shows level 20
    // + i. The camp count is set apart from the list, so the text can differ from the list size.
    static void members(int n, uint32_t count)
    {
        msg::camp_info_user_list* list = PVPUserManager::instance()->getCampInfoList();
        list->Clear();
        for (int i = 0; i < n; ++i) {
            msg::camp_info_user* u = list->add_user_list();
            u->set_charid(i == 0 ? 1011 : 0);
            u->set_playername("成员" + std::to_string(i));
            u->set_value(uint32_t(20 + i));
            u->set_campid(1);
        }
        PVPUserManager::instance()->campMemberCount = count;
    }
    PVPAllIanceCheckComponent* open(int camp)
    {
        // The camp asked for goes in as the int parameter. One step runs the show but leaves the
        // half-second delay unexpired.
        UIComponentPara* p = new UIComponentPara();
        p->setIntParam(camp);
        UIManager::sharedDirector()->show("ui_pvpAllianceCheck", 1000, p, true);
        kavtest::UITestScene::step(1);
        return screen<PVPAllIanceCheckComponent>("ui_pvpAllianceCheck");
    }
    static std::string count(PVPAllIanceCheckComponent* s) { return s->getLayout()->getTxt_num()->getString(); }
    static bool rowsShown(PVPAllIanceCheckComponent* s) { return s->getTableView()->getContainer()->isVisible(); }
};

TEST_F(MemberList, FiveMembersTwoToARowAndTheCampText)
{
    members(5, 7);
    PVPAllIanceCheckComponent* s = open(1);
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(count(s), "本周已有7人选择了卡维联盟") << "the reply's count, not the list's";
    // Five members, two to a row, make three rows. The first row is 133 high and the others 113.
    EXPECT_EQ(s->numberOfCellsInTableView(s->getTableView()), 3u);
    EXPECT_EQ(s->tableCellSizeForIndex(s->getTableView(), 0).height, 133);
    EXPECT_EQ(s->tableCellSizeForIndex(s->getTableView(), 2).height, 113);
    cocos2d::extension::CCTableViewCell* last = s->getTableView()->cellAtIndex(2);
    ASSERT_NE(nullptr, last);
    // Each row holds two cell widgets as children 0 and 1. In the last row only the left one
    // shows, because five is odd: member 4 at level 24.
    auto* left = dynamic_cast<UI_pvpalliance_checkcell*>(static_cast<cocos2d::CCNode*>(last->getChildren()->objectAtIndex(0)));
    auto* right = dynamic_cast<UI_pvpalliance_checkcell*>(static_cast<cocos2d::CCNode*>(last->getChildren()->objectAtIndex(1)));
    ASSERT_TRUE(left && right);
    EXPECT_TRUE(left->isVisible());
    EXPECT_FALSE(right->isVisible());
    EXPECT_EQ(std::string(left->getMc_checkcell()->getTxt_name()->getString()), "成员4");
    EXPECT_EQ(std::string(left->getMc_checkcell()->getMc_checkcell_defaultName_3()->getString()), "等级24");
    auto* firstCell = dynamic_cast<UI_pvpalliance_checkcell*>(
        static_cast<cocos2d::CCNode*>(s->getTableView()->cellAtIndex(0)->getChildren()->objectAtIndex(0)));
    // The first cell sits at x 10 in its row.
    EXPECT_FLOAT_EQ(firstCell->getPositionX(), 10);
    EXPECT_NE(firstCell->getMc_checkcell()->getLoader_item()->getChildUILoader("loader_icon")->getImagePath(), "")
        << "hero 1011's portrait";
}

TEST_F(MemberList, NoMembersAndTheOtherCamp)
{
    members(0, 0);
    PVPAllIanceCheckComponent* s = open(2);
    // Camp 2 gives the other camp's name in the text, and no members give no rows.
    EXPECT_EQ(count(s), "本周已有0人选择了zaze");
    EXPECT_EQ(s->numberOfCellsInTableView(s->getTableView()), 0u);
}

TEST_F(MemberList, RowsAppearHalfASecondAfterEachShow)
{
    members(2, 2);
    PVPAllIanceCheckComponent* s = open(1);
    EXPECT_FALSE(rowsShown(s));
    // Ten steps being a sixth of a second means 60 steps a second, so the 40 steps in all make
    // about 0.67 s, past the half second.
    kavtest::UITestScene::step(10); // a sixth of a second
    EXPECT_FALSE(rowsShown(s));
    kavtest::UITestScene::step(30);
    EXPECT_TRUE(rowsShown(s));
    // A reply while open redraws at once: the rows stay.
    members(3, 3);
    // Redrawing while the list is open keeps the rows visible and takes the new count.
    UIManager::sharedDirector()->updateComponent("ui_pvpAllianceCheck");
    EXPECT_TRUE(rowsShown(s));
    EXPECT_EQ(count(s), "本周已有3人选择了卡维联盟");
    // Shown again for the other camp: hidden again, the previous list's count until the reply.
    UIManager::sharedDirector()->hide("ui_pvpAllianceCheck");
    // Reopened for camp 2 with the list unchanged: rows hidden again, and the count still 3 from
    // the last list.
    s = open(2);
    EXPECT_FALSE(rowsShown(s));
    EXPECT_EQ(count(s), "本周已有3人选择了zaze");
    // Another 40 steps passes the half second counted from this show.
    kavtest::UITestScene::step(40);
    EXPECT_TRUE(rowsShown(s));
    takeEvents();
    tapOn(s->getLayout()->getChildButtonByName("btn_close"));
    settle();
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"hide ui_pvpAllianceCheck"}));
}

} // namespace
