// The guild home, house detail, hall and guild list drawn offscreen on the sample bundle at
// 640 x 960 and 640 x 1136, each checked by a few pixels; the PNGs are kept to look at.
#include <cstdlib>
#include <string>
#include <vector>

#include "ArmyHallComponent.h"
#include "ArmyHomeComponent.h"
#include "ArmyHouseDetailComponent.h"
#include "ArmyManager.h"
#include "CCEGLView.h"
#include "INS_Animation.h"
#include "INS_TableView.h"
#include "JoinArmyComponent.h"
#include "MainCharacter.h"
#include "SocialScreenFixture.h"
#include "UI_gang_hall.h"
#include "UI_gang_home.h"
#include "UI_gang_home_cell.h"
#include "UI_gang_information.h"
#include "UI_gang_join.h"
#include "UI_gang_join_cell.h"
#include "gl_test_frame.h"

using namespace socialtest;
using namespace cocos2d;

namespace {

// The player's own character id, used for the base info, member entry 0 and the house detail, so
// those records are recognised as the player's own.
const uint32_t kSelf = 10001;

// One window 1136 high serves both parameters; a 960-high scene is drawn into the same window.
CCEGLView* guildView()
{
    static CCEGLView* view = CCEGLView::create(640, 1136, "guild screens test");
    return view;
}

// The test parameter is the scene height, 960 or 1136.
class GuildShot : public SocialScreenTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        if (!guildView())
            GTEST_SKIP() << "no GL ES 2 context";
        SocialScreenTest::SetUp();
        ArmyManager::destroyInstance();
        scene.reset();
        scene.reset(new kavtest::UITestScene(float(GetParam()), guildView()));
        me()->modifyPlayerBaseInfo(kSelf, 20, 0, 0, 0, 0, 50, 120, 0, 20, 60, 0, 0, 0, 1, "自己");
        corps::CorpsInfo* g = army()->getArmyInfo();
        g->set_id(77);
        g->set_name("青龙军团");
        g->set_level(2);
        g->set_joined_num(12);
        g->set_total_exp(1000);
        corps::RetCorpsMembers list;
        // Twenty-five members, of which only the first two get ids, names and gain times; the rest
        // stay empty.
        for (int i = 0; i < 25; ++i)
            list.add_list();
        list.mutable_list(0)->set_charid(kSelf);
        list.mutable_list(0)->set_playername("自己");
        // The player's house matures 4000 seconds after kNow and the neighbour's matured 5 seconds
        // before it, which is what puts the own-house tip on house 1 and the tribute tip on house
        // 2.
        list.mutable_list(0)->set_now_gain_time(kNow + 4000);
        list.mutable_list(1)->set_charid(600);
        list.mutable_list(1)->set_playername("邻居");
        list.mutable_list(1)->set_now_gain_time(kNow - 5);
        army()->setMemberHouseList(list);
    }
    void TearDown() override
    {
        ArmyManager::destroyInstance();
        SocialScreenTest::TearDown();
    }
    static ArmyManager* army() { return ArmyManager::instance(); }
    // The frame is the whole 1136-high window; the screen fills its lowest rows.
    void shoot(const std::string& name)
    {
        settle();
        kavtest::drawFrame(guildView(), scene->scene(), frame, 640, 1136);
        const int height = GetParam();
        std::vector<unsigned char> own(frame.begin() + (1136 - height) * 640 * 4, frame.end());
        kavtest::saveFrame(own, 640, height, (name + "_640x" + std::to_string(height) + ".png").c_str());
    }
    // Reads the whole 1136-high frame, so window points need no shift at either height.
    const unsigned char* pixel(const CCPoint& p) const { return kavtest::framePixel(frame, 640, 1136, int(p.x), int(p.y)); }
    static CCPoint centre(CCNode* node) { return kavtest::middleInWindow(node); }
    static int diff(const unsigned char* a, const unsigned char* b)
    {
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
    }
    std::vector<unsigned char> frame;
};

TEST_P(GuildShot, HomeTipSitsAtTheHousesGravityPoint)
{
    UIManager::sharedDirector()->show("ui_gang_home", 0, nullptr, true);
    ArmyHomeComponent* home = screen<ArmyHomeComponent>("ui_gang_home");
    ASSERT_NE(nullptr, home);
    shoot("guild_home");
    // House 2 (a neighbour's, matured) carries the orange tribute tip, house 1 (the player's,
    // not matured) the green own-house tip: each drawn just above the house's gravity point.
    auto tipPixel = [this, home](int n) {
        UI_gang_home_cell_mc_home1* house = home->house(n);
        CCNode* point = house->getChildContainerByName("mc_gravityPoint");
        auto* tip = dynamic_cast<zuz1000::INS_Animation*>(
            house->getChildByTag(n == 1 ? ArmyHomeComponent::TAG_MINE_TIP : ArmyHomeComponent::TAG_GAIN_TIP));
        EXPECT_NE(nullptr, point);
        EXPECT_NE(nullptr, tip);
        if (!point || !tip)
            return pixel(CCPointZero);
        // The tip's own gravity point lies on the house's.
        const CCPoint own = tip->getPointByName("mc_gravityPoint");
        EXPECT_FLOAT_EQ(point->getPositionX(), tip->getPositionX() + own.x);
        EXPECT_FLOAT_EQ(point->getPositionY(), tip->getPositionY() + own.y);
        // Left of the sign, inside the disc.
        const CCPoint centre = tip->getPosition() + tip->getPointByName("mc_centerPoint");
        // The sample is taken 17 points left of the tip's centre point, moved from the house's
        // space to window space.
        return pixel(house->convertToWorldSpace(centre + CCPoint(-17, 0)));
    };
    ASSERT_NE(nullptr, home->house(2)->getChildByTag(ArmyHomeComponent::TAG_GAIN_TIP));
    ASSERT_NE(nullptr, home->house(1)->getChildByTag(ArmyHomeComponent::TAG_MINE_TIP));
    const unsigned char* gain = tipPixel(2);
    const unsigned char* mine = tipPixel(1);
    // The tribute tip must have red above blue by more than 60 and the own tip green above red by
    // more than 40; both print their RGB on failure.
    EXPECT_GT(gain[0], gain[2] + 60) << int(gain[0]) << "," << int(gain[1]) << "," << int(gain[2]);
    EXPECT_GT(mine[1], mine[0] + 40) << int(mine[0]) << "," << int(mine[1]) << "," << int(mine[2]);
    EXPECT_TRUE(home->house(1)->getMc_discovery()->isVisible()) << "the count-down bubble";
}

TEST_P(GuildShot, HouseDetailBarFilledToItsShare)
{
    corps::CorpsMemberDetail* mine = army()->getMyHouseInfo();
    mine->set_charid(kSelf);
    mine->set_house_level(1);
    mine->set_upgrade_finish_time(kNow + 450); // a quarter of 30 minutes left
    mine->set_remian_speedpup_count(2);
    // A recent message as the time in seconds, an underscore, then the text.
    mine->add_recent_message(std::to_string(kNow - 100) + "_邻居协助加速");
    // Entry 0 of the member list is the player's, so the detail screen opens on the player's own
    // house.
    army()->selectHouseIndex = 0;
    UIManager::sharedDirector()->show("ui_gang_information", 0, nullptr, true);
    auto* detail = screen<ArmyHouseDetailComponent>("ui_gang_information");
    ASSERT_NE(nullptr, detail);
    // The page scrolled to its end, where the upgrade panel is (the page's area starts above
    // the main button bar, and at 960 points shows less than the whole page).
    CCArray* inArea = detail->getLayout()->getMc_touch_all()->getChildren();
    // The page is taken as the last child of the touch area; a null children array gives null and
    // stops the test.
    auto* page = inArea ? dynamic_cast<zuz1000::INS_ScrollView*>(inArea->lastObject()) : nullptr;
    ASSERT_NE(nullptr, page);
    page->setContentOffset(CCPointZero, false);
    shoot("guild_information");
    auto* bar = detail->getLayout()->getMc_all()->getMc_upgrade_2()->getMc_moneybar1();
    CCNode* fill = bar->getMc_bar1();
    const CCSize size = fill->getContentSize();
    // Filled at 70 % of the bar's length, empty at 85 %.
    const CCPoint filled = fill->convertToWorldSpace(CCPoint(size.width * 0.7f, size.height / 2));
    // The empty point is placed in the fill's own space at 0.85 / 0.75, about 1.13 of its width,
    // so it falls beyond the fill node's own content.
    const CCPoint empty = fill->convertToWorldSpace(CCPoint(size.width * 0.85f / 0.75f, size.height / 2));
    EXPECT_GT(diff(pixel(filled), pixel(empty)), 60);
}

TEST_P(GuildShot, HallSelectedTab)
{
    corps::RetOpMemberList* list = army()->getOpMemberList();
    list->set_corpsid(77);
    const char* names[] = {"团长", "副团", "自己"};
    // Ids 1 and 2 hold positions 1 and 2, and the third user is the player with position 0; the
    // levels are 30, 29, 28 and the fight powers 5000, 4900, 4800.
    for (uint32_t i = 0; i < 3; ++i) {
        corps::CorpsUserInfo* u = list->add_user_list();
        u->set_charid(i == 2 ? kSelf : i + 1);
        u->set_playername(names[i]);
        u->set_level(30 - i);
        u->set_fightpower(5000 - 100 * i);
        u->set_position(i == 2 ? 0 : i + 1);
    }
    UIManager::sharedDirector()->show("ui_gang_hall", 0, nullptr, true);
    auto* hall = screen<ArmyHallComponent>("ui_gang_hall");
    ASSERT_NE(nullptr, hall);
    shoot("guild_hall");
    const unsigned char* on = pixel(centre(hall->getLayout()->getMc_hero()->getBtn_hero()) + CCPoint(-60, 0));
    const unsigned char* off = pixel(centre(hall->getLayout()->getMc_equip()->getBtn_equip()) + CCPoint(-60, 0));
    // Both samples are 60 points left of each tab button's centre; with no tab tapped, the members
    // tab must already look different from the equipment tab.
    EXPECT_GT(diff(on, off), 40) << "the members tab is drawn selected";
}

TEST_P(GuildShot, GuildListRows)
{
    const char* names[] = {"青龙军团", "白虎军团", "朱雀军团"};
    // Guild ids 100 to 102; only the second has an application in progress, which gives row 1 its
    // applied button.
    for (int i = 0; i < 3; ++i) {
        corps::CorpsInfo* g = army()->getArmyInfoList()->add_list();
        g->set_id(100 + i);
        g->set_name(names[i]);
        g->set_level(1 + i);
        g->set_joined_num(5 + i);
        g->set_join_status(i == 1 ? corps::Join_ING : corps::Join_NONE);
    }
    UIManager::sharedDirector()->show("ui_gang_join", 0, nullptr, true);
    auto* list = screen<JoinArmyComponent>("ui_gang_join");
    ASSERT_NE(nullptr, list);
    shoot("guild_join");
    // Each row's cell is found by tag 100 and cast without a check, so a row that is missing or of
    // another type is not caught here.
    auto* row0 = static_cast<UI_gang_join_cell*>(list->getTableView()->cellAtIndex(0)->getChildByTag(100));
    auto* row1 = static_cast<UI_gang_join_cell*>(list->getTableView()->cellAtIndex(1)->getChildByTag(100));
    const unsigned char* join = pixel(centre(row0->getBtn_join()) + CCPoint(-60, 0));
    const unsigned char* applied = pixel(centre(row1->getBtn_join()) + CCPoint(-60, 0));
    // Blue must exceed red by more than 40 on the join button of row 0.
    EXPECT_GT(join[2], join[0] + 40) << "a blue join button";
    EXPECT_GT(diff(join, applied), 40) << "the applied row's button is drawn selected";
}

// Every GuildShot test runs twice, once at 960 and once at 1136.
INSTANTIATE_TEST_SUITE_P(Heights, GuildShot, ::testing::Values(960, 1136));

} // namespace
