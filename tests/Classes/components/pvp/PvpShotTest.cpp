// The PvP hub and the plunder screen's three tabs drawn offscreen on the sample bundle at
// 640 x 960, each checked by a few pixels; the PNGs are kept to look at.
#include <cstdlib>
#include <vector>

#include "AthleticRewardComponent.h"
#include "AthleticsComponent.h"
#include "AthleticsManager.h"
#include "CCEGLView.h"
#include "INS_TableView.h"
#include "PVPAllIanceCheckComponent.h"
#include "PVPAllianceBattleComponent.h"
#include "PVPComponent.h"
#include "PVPComponentPara.h"
#include "PVPUserManager.h"
#include "PVPWholeComponent.h"
#include "PvpScreenFixture.h"
#include "UI_pvp.h"
#include "UI_pvp_cell.h"
#include "UI_pvp_exchangecell.h"
#include "UI_jjc.h"
#include "UI_jjc_cell_2.h"
#include "UI_jjcgift.h"
#include "UI_pvpalliance_check.h"
#include "UI_pvpalliancebattle.h"
#include "UI_pvpwhole.h"
#include "gl_test_frame.h"

using namespace pvptest;
using namespace cocos2d;

namespace {

// Creates one 640 by 960 GL view on first call and shares it with every later test. A null view
// means no GL ES 2 context could be made.
CCEGLView* offscreenView()
{
    static CCEGLView* view = CCEGLView::create(640, 960, "pvp screens test");
    return view;
}

class PvpShot : public PvpScreenTest {
protected:
    void SetUp() override
    {
        // The view is checked before the base SetUp runs, so a machine without GL skips the test
        // before the clock or the singletons are set.
        if (!offscreenView())
            GTEST_SKIP() << "no GL ES 2 context";
        PvpScreenTest::SetUp();
        // The fixture's scene is destroyed before the offscreen one is built, so two scenes never
        // exist at once. A bare reset(new ...) would build the new scene while the old one still
        // lived.
        scene.reset();
        scene.reset(new kavtest::UITestScene(960, offscreenView()));
        // A fresh PVPUserManager keeps users, camp lists and scores added by an earlier test out
        // of this one's screens. TearDown drops it again.
        PVPUserManager::destroyInstance();
        // Every shot is taken as a level 22 player.
        setLevel(22);
    }
    void TearDown() override
    {
        PVPUserManager::destroyInstance();
        PvpScreenTest::TearDown();
    }
    void shoot(const char* png)
    {
        // settle runs 40 scene steps first, so scheduled layout and delayed work land in the
        // frame.
        settle();
        // Renders the scene into frame at the view's size, then writes that same buffer out as the
        // PNG.
        kavtest::drawFrame(offscreenView(), scene->scene(), frame, 640, 960);
        kavtest::saveFrame(frame, 640, 960, png);
    }
    // Returns a pointer into frame; the checks read its first three bytes as red, green and blue.
    const unsigned char* pixel(int x, int y) const { return kavtest::framePixel(frame, 640, 960, x, y); }
    const unsigned char* pixel(const CCPoint& p) const { return pixel(int(p.x), int(p.y)); }
    // The node's middle in window coordinates, which the checks pass straight to pixel().
    static CCPoint centre(CCNode* node) { return kavtest::middleInWindow(node); }
    // Bright (text) pixels in a box of the frame.
    int bright(int x0, int y0, int x1, int y1) const
    {
        // Counts pixels whose three channels all exceed 200 in the half-open box [x0,x1) by
        // [y0,y1). A 160 by 28 caption box holds 4480 pixels, of which the hub test wants more
        // than 20.
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char* c = pixel(x, y);
                n += c[0] > 200 && c[1] > 200 && c[2] > 200;
            }
        return n;
    }
    std::vector<unsigned char> frame;
};

TEST_F(PvpShot, HubAtLevelTwentyTwo)
{
    UIManager::sharedDirector()->show("ui_pvpWhole", 0, nullptr, true);
    PVPWholeComponent* hub = screen<PVPWholeComponent>("ui_pvpWhole");
    ASSERT_NE(nullptr, hub);
    shoot("pvp_hub_640x960.png");
    // Each entry's caption line carries text, inside the screen.
    for (CCNode* label : {static_cast<CCNode*>(hub->getLayout()->getMc_lveduo()->getTxt_info()),
                          static_cast<CCNode*>(hub->getLayout()->getMc_jjc()->getTxt_info()),
                          static_cast<CCNode*>(hub->getLayout()->getMc_alliance()->getTxt_info())}) {
        const CCPoint c = centre(label);
        // The box is 160 wide and 28 tall around the label's centre. The centre is streamed into
        // the message so a failure shows where it looked.
        EXPECT_GT(bright(int(c.x) - 80, int(c.y) - 14, int(c.x) + 80, int(c.y) + 14), 20) << c.x << "," << c.y;
    }
}

TEST_F(PvpShot, PlunderTabs)
{
    // Three opponents at level 20. Gold grows with the cube of the id (60000, 480000, 1620000) and
    // yesterday's rank is 7, 14 and 21. The test keeps no pointer to them after addUser.
    for (uint32_t id : {1u, 2u, 3u}) {
        BaseUser* u = new BaseUser();
        u->userID = id;
        u->name = "对手" + std::to_string(id);
        u->level = 20;
        u->gold = 60000 * id * id * id;
        u->yesterdayRank = id * 7;
        PVPUserManager::instance()->addUser(u);
    }
    PVPComponentPara* p = new PVPComponentPara();
    // The plunder screen opens on the battle tab with these three ids.
    p->userIds = {1, 2, 3};
    UIManager::sharedDirector()->show("ui_pvp", 0, p, true);
    PVPComponent* s = screen<PVPComponent>("ui_pvp");
    ASSERT_NE(nullptr, s);
    shoot("pvp_plunder_battle_640x960.png");
    // The first child of the user container must be a UI_pvp_cell; the cast gives null otherwise
    // and the assert stops the test.
    auto* first = dynamic_cast<UI_pvp_cell*>(s->getUserContainer()->getChildren()->objectAtIndex(0));
    ASSERT_NE(nullptr, first);
    const CCPoint coinAt = centre(first->getLoader_money());
    // The pixel is sampled 9 pixels left of the coin loader's centre. A sum above 360 means an
    // average channel above 120, a bright coin rather than the dark panel.
    const unsigned char* coin = pixel(int(coinAt.x) - 9, int(coinAt.y)); // beside the sign
    EXPECT_GT(coin[0] + coin[1] + coin[2], 3 * 120) << "the coin of the first opponent";
    // The pixel 60 left and 20 below the battle tab's hero button is compared with the same spot
    // on the rank tab's equip button. The selected tab must be drawn in a different colour.
    const CCPoint selected = centre(s->getLayout()->getMc_battle()->getBtn_hero());
    const CCPoint other = centre(s->getLayout()->getMc_rank()->getBtn_equip());
    const unsigned char* a = pixel(int(selected.x) - 60, int(selected.y) - 20);
    const unsigned char* b = pixel(int(other.x) - 60, int(other.y) - 20);
    EXPECT_NE(std::vector<int>({a[0], a[1], a[2]}), std::vector<int>({b[0], b[1], b[2]})) << "the selected tab";

    std::vector<msg::pvp_user_info> rows;
    // Six rank rows with charids 100 to 105 and winnings falling from 9000 to 4000 in steps of
    // 1000.
    for (uint32_t i = 0; i < 6; ++i) {
        msg::pvp_user_info r;
        r.set_charid(100 + i);
        r.set_playername("玩家" + std::to_string(i));
        r.set_wingold(9000 - 1000 * i);
        rows.push_back(r);
    }
    PVPRankComponentPara* rp = new PVPRankComponentPara();
    rp->ranks = rows;
    // The show type is switched, then the same screen is shown again with the rank parameters. s
    // keeps pointing at that screen for the later tabs.
    s->setShowType(PVP_UI_RANK);
    UIManager::sharedDirector()->show("ui_pvp", 0, rp, true);
    shoot("pvp_plunder_rank_640x960.png");
    // The touch area's origin in window coordinates. The checked band runs from 400 to 600 above
    // it and is 580 wide.
    const CCPoint area = s->getLayout()->getMc_touch()->convertToWorldSpace(CCPoint(0, 0));
    EXPECT_GT(bright(int(area.x), int(area.y) + 400, int(area.x) + 580, int(area.y) + 600), 50) << "the top three";

    // The exchange tab is reached by the show type alone, with no new parameters.
    s->setShowType(PVP_UI_EXCHANGE);
    shoot("pvp_plunder_exchange_640x960.png");
    UI_pvp_exchangecell* offer = dynamic_cast<UI_pvp_exchangecell*>(
        s->getExchangeContainer()->getChildByTag(PVPComponent::EXCHANGE_TAG));
    ASSERT_NE(nullptr, offer);
    const unsigned char* button = pixel(centre(offer->getButton_exchange()));
    // Green above blue at the exchange button's centre.
    EXPECT_GT(button[1], button[2]) << "the green exchange button";
}

TEST_F(PvpShot, ArenaRankRewards)
{
    // Rank 5 falls in the 4 to 10 band named in the emblem check's message.
    AthleticsManager::instance()->myRank = 5;
    UIManager::sharedDirector()->show("ui_athleticReward", 0, nullptr, true);
    AthleticRewardComponent* s = screen<AthleticRewardComponent>("ui_athleticReward");
    ASSERT_NE(nullptr, s);
    shoot("pvp_arena_rewards_640x960.png");
    const CCPoint emblemAt = centre(s->getLayout()->getMc_playerrank()->getLoader_emblem());
    // Sampled 17 pixels left of the emblem loader's centre.
    const unsigned char* emblem = pixel(int(emblemAt.x) - 17, int(emblemAt.y)); // beside the sign
    // Red must exceed blue by more than 40.
    EXPECT_GT(emblem[0], emblem[2] + 40) << "the bronze emblem of ranks 4 to 10";
    const CCPoint list = s->getLayout()->getMc_touch()->convertToWorldSpace(CCPoint(0, 0));
    // A 200 by 170 box from 350 to 520 above the list's origin, where the first band's text is
    // drawn.
    EXPECT_GT(bright(int(list.x), int(list.y) + 350, int(list.x) + 200, int(list.y) + 520), 20) << "the first band's text";
}

TEST_F(PvpShot, CampMemberList)
{
    // Five members in the manager's camp list. Even indices get charid 1001, odd ones 1011, with
    // values 20 to 24.
    msg::camp_info_user_list* list = PVPUserManager::instance()->getCampInfoList();
    for (int i = 0; i < 5; ++i) {
        msg::camp_info_user* u = list->add_user_list();
        u->set_charid(i % 2 ? 1011 : 1001);
        u->set_playername("成员" + std::to_string(i));
        u->set_value(uint32_t(20 + i));
    }
    // The member count is set on its own, to match the five rows.
    PVPUserManager::instance()->campMemberCount = 5;
    UIComponentPara* p = new UIComponentPara();
    p->setIntParam(1);
    UIManager::sharedDirector()->show("ui_pvpAllianceCheck", 1000, p, true);
    PVPAllIanceCheckComponent* s = screen<PVPAllIanceCheckComponent>("ui_pvpAllianceCheck");
    ASSERT_NE(nullptr, s);
    shoot("pvp_members_640x960.png"); // settles past the half second
    // The table's container must be visible once the screen has settled.
    ASSERT_TRUE(s->getTableView()->getContainer()->isVisible());
    const CCPoint list0 = s->getLayout()->getMc_touch()->convertToWorldSpace(CCPoint(0, 0));
    // The top edge of the touch area. The checked band is the 130 pixels ending at that edge, 520
    // wide.
    const float top = list0.y + s->getLayout()->getMc_touch()->getContentSize().height;
    EXPECT_GT(bright(int(list0.x), int(top) - 130, int(list0.x) + 520, int(top)), 30) << "the first row's names";
}

TEST_F(PvpShot, CampWarWithAndWithoutACamp)
{
    *PVPUserManager::instance()->getAllianceScore() = {30, 10};
    // Shot first without a camp, then as camp 1. With scores 30 and 10, camp 1's bar share is
    // 0.75, while without a camp the bar sits at 0.5; the pixel pairs straddle those ends
    // (0.45/0.55 and 0.7/0.8).
    for (uint32_t camp : {0u, 1u}) {
        MainCharacter::instance()->set_campID(camp);
        UIComponentPara* p = new UIComponentPara();
        p->setIntParam(1);
        // 60 diamonds and rank "9", the same values WarTest uses by default.
        p->setUInt64Param(60);
        p->setStringparam("9");
        UIManager::sharedDirector()->show("ui_pvpAllianceBattle", 100, p, true);
        PVPAllianceBattleComponent* s = screen<PVPAllianceBattleComponent>("ui_pvpAllianceBattle");
        ASSERT_NE(nullptr, s);
        shoot(camp ? "pvp_war_camp_640x960.png" : "pvp_war_nocamp_640x960.png");
        // The bar's scale shows in the frame: camp 1's colour ends at half or three quarters
        // of the whole bar behind it.
        CCNode* bar = s->getLayout()->getMc_scorebar1();
        const CCPoint left = bar->convertToWorldSpace(CCPoint(0, 0));
        CCNode* whole = s->getLayout()->getChildContainerByName("mc_scorebar2");
        ASSERT_NE(nullptr, whole);
        const float full = whole->getContentSize().width;
        // The sampling row is 8 pixels above the bar's bottom-left corner.
        const int y = int(left.y) + 8;
        const unsigned char* in = pixel(int(left.x + full * (camp ? 0.7f : 0.45f)), y);
        const unsigned char* out = pixel(int(left.x + full * (camp ? 0.8f : 0.55f)), y);
        EXPECT_NE(std::vector<int>({in[0], in[1], in[2]}), std::vector<int>({out[0], out[1], out[2]})) << camp;
        // Hidden so the next camp's screen is shown anew.
        UIManager::sharedDirector()->hide("ui_pvpAllianceBattle");
    }
    // Camp 0 is restored so later tests do not start as camp 1.
    MainCharacter::instance()->set_campID(0);
}

TEST_F(PvpShot, ArenaChallengeTab)
{
    // Rank 5 for the player, with three opponents below.
    AthleticsManager::instance()->myRank = 5;
    msg::CompeterPlayerInfo* list = AthleticsManager::instance()->getAthleticPlayerInfoList();
    // Cleared first so competitors left by an earlier test add no cells.
    list->Clear();
    // Opponents 40000 to 40002 with fight points 4200, 4100, 4000 and ranks 2, 5, 8, each with
    // hero 1011.
    for (uint32_t i = 0; i < 3; ++i) {
        msg::CompeterInfo* p = list->add_competerinfos();
        p->set_charid(40000 + i);
        p->set_name("对手" + std::to_string(i));
        p->set_level(18);
        p->set_fightpoint(4200 - 100 * i);
        p->set_rank(2 + i * 3);
        p->add_heroid(1011);
    }
    UIManager::sharedDirector()->show("ui_athletics", 0, nullptr, true);
    AthleticsComponent* s = screen<AthleticsComponent>("ui_athletics");
    ASSERT_NE(nullptr, s);
    shoot("pvp_arena_640x960.png");
    // View 1 is the container holding the challenge tab's opponent cells.
    AthleticsContainer* view = s->getView(1);
    ASSERT_NE(nullptr, view);
    for (int i = 0; i < 3; ++i) {
        // Cells are found by OPPONENT_TAG plus their index.
        auto* cell = dynamic_cast<UI_jjc_cell_2*>(view->getChildByTag(AthleticsContainer::OPPONENT_TAG + i));
        ASSERT_NE(nullptr, cell);
        const CCPoint c = centre(cell->getTxt_info());
        EXPECT_GT(bright(int(c.x) - 60, int(c.y) - 10, int(c.x) + 60, int(c.y) + 10), 10) << "opponent " << i;
        // The caption's centre must lie left of the 640 pixel screen's right edge.
        EXPECT_LT(c.x, 640);
    }
}

} // namespace
