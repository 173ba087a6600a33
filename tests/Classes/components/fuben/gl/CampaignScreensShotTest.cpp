// The stage list, the old tower, its ranking, the sweep results and the new tower drawn offscreen on the sample
// bundle at 640x960 and 640x1136: a row's title image, the floor page, a rank row and a reward
// icon are where the layouts put them.
#include "../FubenScreenFixture.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "CCEGLView.h"
#include "FubenComponent.h"
#include "FubenMinutesComponent.h"
#include "FubenNormalComponent.h"
#include "FubenRewardDetailComponent.h"
#include "FubenSaoRewardComponent.h"
#include "INS_ActionAnimation.h"
#include "INS_Animation.h"
#include "INS_TableView.h"
#include "NewTowerComponent.h"
#include "NewTowerExchangeComponent.h"
#include "NewTowerRankComponent.h"
#include "NewTowerSectionComponent.h"
#include "RewardBoxParam.h"
#include "SaoDangComponent.h"
#include "SaodangRewardComponent.h"
#include "TowerComponent.h"
#include "TowerRankComponent.h"
#include "TowerStateBonusComponent.h"
#include "TreasureFubenComponent.h"
#include "UI_fuben_cell.h"
#include "UI_fuben_info.h"
#include "UI_fuben_new.h"
#include "UI_fuben_new_cell.h"
#include "UI_fuben_rewarddetail.h"
#include "UI_fubensao_cell.h"
#include "UI_minutes.h"
#include "UI_newtower.h"
#include "UI_newtower_rankcell.h"
#include "UI_randomfuben.h"
#include "UI_saodang_result.h"
#include "UI_tower.h"
#include "UI_tower_cell.h"
#include "UI_tower_rankcell.h"
#include "UI_towermap.h"
#include "UI_towernew_exchangecell.h"
#include "UI_towerstatebonus.h"
#include "gl_test_frame.h"

using namespace cocos2d;
using namespace zuz1000;

// Renders the campaign's screens into an offscreen window at 640x960 and 640x1136 and checks
// single pixels of the result. Each test seeds the fixture's data (stages, chapter, player, the
// fb() store), shows one component through ui(), fetches it with screen<>, then calls draw, which
// advances the scene, renders it into frame and saves a PNG. Only after that does it sample pixels
// at points taken from the component's nodes and judge them with the colour predicates. One view
// is created once and shared by every test, and SetUp resizes it to the parameter's height before
// the base SetUp runs. The global environment is registered during static initialisation, before
// any test starts, and gtest takes ownership of it.
static ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new maintest::Environment());

namespace {

// Returns one view for the whole run: the function-local static is created on the first call, at
// 640x1136, and every later call gets that same pointer, which may be null; SetUp handles that
// case.
CCEGLView* offscreenView()
{
    static CCEGLView* view = CCEGLView::create(640, 1136, "campaign screens test");
    return view;
}

class CampaignScreensShot : public fubentest::FubenScreenTest, public ::testing::WithParamInterface<int> {
protected:
    // Runs before SetUp, so the first test's constructor is what creates the shared view, and the
    // base receives the height as a float together with a view that may still be null.
    CampaignScreensShot() : FubenScreenTest(float(GetParam()), offscreenView()) {}
    void SetUp() override
    {
        // A null view means there is no GL context, so the test is skipped instead of failing.
        if (!offscreenView())
            GTEST_SKIP() << "no GL ES 2 context";
        // The resize comes before the base SetUp so that the base set-up already runs against a
        // window of the parameter's height; the view's creation size of 640x1136 is not enough for
        // the 960 case.
        offscreenView()->setFrameSize(640, float(height())); // the window of that height
        FubenScreenTest::SetUp();
    }
    int height() const { return GetParam(); }
    // Draws the scene and keeps it as <name>_640x<height>.png; rows top first.
    void draw(const std::string& name)
    {
        // Advances 40 steps before rendering, so running actions have moved on;
        // RewardScreenAfterItsSlideIn relies on its slide-in having finished by then.
        scene->step(40);
        // Fills frame, and every later pixel call reads from it, so pixel is only meaningful after
        // draw.
        kavtest::drawFrame(offscreenView(), scene->scene(), frame, 640, height());
        // For example, name "ui_tower" at height 960 gives "ui_tower_640x960.png".
        const std::string file = name + "_640x" + std::to_string(height()) + ".png";
        EXPECT_TRUE(kavtest::saveFrame(frame, 640, height(), file.c_str()));
    }
    const unsigned char* pixel(const CCPoint& p) const
    {
        // Coordinates are cut to whole pixels. Callers check inside first, because the point is
        // passed through unchecked.
        return kavtest::framePixel(frame, 640, height(), int(p.x), int(p.y));
    }
    static CCPoint middle(CCNode* node) { return kavtest::middleInWindow(node); }
    // Half-open bounds: x in [0, 640) and y in [0, h).
    static bool inside(const CCPoint& p, int h) { return p.x >= 0 && p.x < 640 && p.y >= 0 && p.y < h; }
    // Whether some pixel within r points of p passes the test.
    template <class Test>
    bool anyNear(const CCPoint& p, int r, Test test) const
    {
        // Scans a square, not a circle, of (2r+1)^2 points, for example 41x41 = 1681 for r = 20.
        // It skips points that fall outside the window and stops at the first match.
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                const CCPoint q(p.x + float(dx), p.y + float(dy));
                if (inside(q, height()) && test(pixel(q)))
                    return true;
            }
        return false;
    }
    static bool greyish(const unsigned char* c)
    {
        // Only neighbouring channel pairs are compared, so red and blue may still differ by up to
        // 22. The red floor of 60 rejects near-black: (100,105,110) passes, while (50,50,50)
        // fails.
        return std::abs(int(c[0]) - int(c[1])) < 12 && std::abs(int(c[1]) - int(c[2])) < 12 && c[0] > 60;
    }
    static bool coloured(const unsigned char* c)
    {
        const int hi = std::max({int(c[0]), int(c[1]), int(c[2])});
        const int lo = std::min({int(c[0]), int(c[1]), int(c[2])});
        // The spread between the highest and lowest channel must exceed 60. For example,
        // (200,100,50) has a spread of 150 and passes, while (120,110,100) has a spread of 20 and
        // fails.
        return hi - lo > 60;
    }
    // An icon against the dark panels: coloured or light.
    static bool iconLike(const unsigned char* c) { return coloured(c) || int(c[0]) + c[1] + c[2] > 330; }
    // Red, green and blue within a few steps of each other.
    static bool nearGrey(const unsigned char* c) { return std::abs(c[0] - c[1]) < 12 && std::abs(c[1] - c[2]) < 12; }
    // This is not the exact opposite of nearGrey: a pixel whose largest neighbouring difference
    // lies between 12 and 20 fails both tests.
    static bool tinted(const unsigned char* c) { return std::abs(c[0] - c[1]) > 20 || std::abs(c[1] - c[2]) > 20; }

    // An RGBA buffer filled by kavtest::drawFrame; it stays empty until the first draw.
    std::vector<unsigned char> frame;
};

TEST_P(CampaignScreensShot, StageListRowTitles)
{
    // Seeds four stages of chapter 1, and the list is expected to show one row per stage.
    stage(101, 3, 2);
    stage(102, 1, 99);
    stage(103, 1, 9999);
    stage(104, 0, 5);
    chapter(1);
    ui()->show("ui_fuben_normal", 0, nullptr, true);
    FubenNormalComponent* list = screen<FubenNormalComponent>("ui_fuben_normal");
    ASSERT_NE(nullptr, list);
    draw("ui_fuben_normal");
    ASSERT_EQ(4u, list->getStages().size());
    // 101's title (a blue picture) on the lowest row.
    CCNode* normal = list->row(3)->getMc_fuben()->getMc_fubenbar()->getLoader_fubentitle();
    const CCPoint at = middle(normal);
    ASSERT_TRUE(inside(at, height())) << at.x << "," << at.y;
    const unsigned char* blue = pixel(at);
    // Blue must exceed red by more than 40, for example (30,60,120).
    EXPECT_GT(blue[2], blue[0] + 40) << at.x << "," << at.y;
}

TEST_P(CampaignScreensShot, TowerFloorPage)
{
    player(18, 50, 50);
    stage(801, 20, 1);
    stage(802, 20, 0);
    // Two tower challenges remain, seeded before the screen is shown so that the screen reads them
    // at build time.
    fb()->setTowerChallengeLeft(2);
    chapter(8);
    ui()->show("ui_tower", 0, nullptr, true);
    TowerComponent* tower = screen<TowerComponent>("ui_tower");
    ASSERT_NE(nullptr, tower);
    draw("ui_tower");
    UI_tower_cell* page =
        dynamic_cast<UI_tower_cell*>(tower->getFloorContainer()->getUIChildByName("fuben_cell_0"));
    ASSERT_NE(nullptr, page);
    // The title picture's fill, above the floor's title written across its middle.
    CCNode* title = page->getLoader_towername();
    // The point sits at 85% of the loader's height in its own local space, above the centred title
    // text, and is converted into window coordinates.
    const CCPoint at = title->convertToWorldSpace(
        CCPoint(title->getContentSize().width / 2, title->getContentSize().height * 0.85f));
    ASSERT_TRUE(inside(at, height())) << at.x << "," << at.y;
    const unsigned char* brown = pixel(at); // #6C4C2C
    // The brown in the comment is (108,76,44): red beats blue by 64 and the sum is 228. The second
    // check rejects a dark red.
    EXPECT_GT(brown[0], brown[2] + 30) << at.x << "," << at.y;
    EXPECT_GT(brown[0] + brown[1] + brown[2], 120);
}

TEST_P(CampaignScreensShot, TowerRankRows)
{
    msg::pve_rank_list list;
    list.set_rank(12);
    list.set_score(802003);
    // Three rows with the same score; the last name is long, to exercise a full-width row.
    for (const char* name : {"塔主", "登塔者", "一位名字很长很长的登塔勇士"}) {
        msg::pve_rank_node* node = list.add_rank_list();
        node->set_playername(name);
        node->set_score(801002);
    }
    fb()->setRankData(list);
    ui()->show("ui_tower_rank", 0, nullptr, true);
    TowerRankComponent* rank = screen<TowerRankComponent>("ui_tower_rank");
    ASSERT_NE(nullptr, rank);
    draw("ui_tower_rank");
    // A table view only returns cells it currently holds, so null here means the first row was
    // never laid out.
    extension::CCTableViewCell* cell = rank->getTableView()->cellAtIndex(0);
    ASSERT_NE(nullptr, cell);
    UI_tower_rankcell* row = dynamic_cast<UI_tower_rankcell*>(cell->getChildByTag(100));
    ASSERT_NE(nullptr, row);
    // The row's back is drawn over the list area, which is black below the last row.
    const CCPoint at = row->convertToWorldSpace(CCPoint(300, 60));
    ASSERT_TRUE(inside(at, height())) << at.x << "," << at.y;
    const unsigned char* back = pixel(at);
    // A sum over 60 rules out the black that lies under the list where there are no rows.
    EXPECT_GT(back[0] + back[1] + back[2], 60) << at.x << "," << at.y;
}

TEST_P(CampaignScreensShot, SweepRewardIcons)
{
    msg::pack_reward& all = fb()->getSaoDangRewardData();
    // The reward data is a reference into the shared store, so it is cleared first and only the
    // two rounds below exist.
    all.Clear();
    // Round 0 holds only gold. Round 1 holds two materials and a hero, so cell 1 is the round that
    // has icons.
    all.add_list()->set_gold(100);
    msg::reward_data* three = all.add_list();
    three->add_material_list()->set_baseid(3001);
    three->add_material_list()->set_baseid(3004);
    three->add_hero_list()->set_baseid(1011);
    ui()->show("ui_fuwen_sao", 350, nullptr, true);
    FubenSaoRewardComponent* sweep = screen<FubenSaoRewardComponent>("ui_fuwen_sao");
    ASSERT_NE(nullptr, sweep);
    draw("ui_fuwen_sao");
    extension::CCTableViewCell* cell = sweep->getTableView()->cellAtIndex(1);
    ASSERT_NE(nullptr, cell);
    UI_fubensao_cell* row = dynamic_cast<UI_fubensao_cell*>(cell->getChildByTag(100));
    INS_UIContainer* slot = row->getMc_item()->getChildContainerByName("mc_item_0");
    CCNode* icon = slot->getChildUILoader("loader_icon");
    const CCPoint at = middle(icon);
    ASSERT_TRUE(inside(at, height())) << at.x << "," << at.y;
    const unsigned char* c = pixel(at);
    // The centre must not be dark: the channels must sum to more than 180.
    EXPECT_GT(c[0] + c[1] + c[2], 3 * 60) << at.x << "," << at.y;
    // The empty first round has no icon where the second has one.
    extension::CCTableViewCell* first = sweep->getTableView()->cellAtIndex(0);
    UI_fubensao_cell* empty = dynamic_cast<UI_fubensao_cell*>(first->getChildByTag(100));
    // The gold-only round hides its first item slot.
    EXPECT_FALSE(empty->getMc_item()->getChildContainerByName("mc_item_0")->isVisible());
}

// ---- the campaign's popups and chapter map ----

TEST_P(CampaignScreensShot, ChapterMapNodesRoadsAndArrow)
{
    // Chapter 1 cleared up to its boss 106: 101-106 in colour, the rest grey, the arrow over the boss.
    for (int id : {101, 102, 103, 104, 105})
        stage(id, 3, 5);
    // Stage 106 is seeded with 0, unlike 101 to 105, which makes it the boss the arrow should
    // point at.
    stage(106, 0, 10);
    chapter(1);
    ui()->show("ui_fuben_new", 0, nullptr, true);
    FubenComponent* map = screen<FubenComponent>("ui_fuben_new");
    ASSERT_NE(nullptr, map);
    draw("ui_fuben_new");
    // The map builds 12 nodes, but only 6 of them, 101 to 106, count as showable.
    ASSERT_EQ(12u, map->getNodes().size());
    ASSERT_EQ(6u, map->getShowableCount());
    auto base = [map](int i) { return map->getNodes()[size_t(i)]->getMc_fuben()->getMc_fubenbar(); };
    const CCPoint colour = middle(base(0)->getMc_fubennormal()->getMc_color());
    ASSERT_TRUE(inside(colour, height())) << colour.x << "," << colour.y;
    // Searches 20 points around the centre, because the centre itself can land on a plain part of
    // the coloured picture.
    EXPECT_TRUE(anyNear(colour, 20, coloured)) << colour.x << "," << colour.y;
    // Node 6, the seventh, is past the showable ones, so its grey picture is checked.
    const CCPoint grey = middle(base(6)->getMc_fubennormal()->getMc_grey());
    ASSERT_TRUE(inside(grey, height())) << grey.x << "," << grey.y;
    EXPECT_TRUE(greyish(pixel(grey))) << grey.x << "," << grey.y;
    // A road's yellow-brown somewhere along each road (nodes lie over parts of them).
    auto roadColour = [](const unsigned char* c) { return c[0] > 150 && c[2] < 130 && c[0] > c[2] + 50; };
    int roadsSeen = 0;
    // For n positions there are n−1 roads. Each road counts as seen if any of its 19 inner points,
    // at step/20 of the way from a to b, has the road colour within 2 points.
    for (size_t k = 0; k + 1 < map->getPositions().size(); ++k) {
        bool seen = false;
        for (int step = 1; step < 20 && !seen; ++step) {
            const CCPoint a = map->getPositions()[k], b = map->getPositions()[k + 1];
            // step 10 gives the midpoint. The end points (step 0 and 20) are skipped, because
            // nodes cover them.
            const CCPoint along = ccpAdd(a, ccpMult(ccpSub(b, a), float(step) / 20.0f));
            // The positions are in the map's local space, so they are converted to window
            // coordinates before sampling.
            seen = anyNear(map->convertToWorldSpace(along), 2, roadColour);
        }
        roadsSeen += seen ? 1 : 0;
    }
    // Nodes can hide whole short roads, so at least 6 roads are required, not all of them.
    EXPECT_GE(roadsSeen, 6);
    ASSERT_NE(nullptr, map->getArrow());
    // The arrow's position is in its parent's space, hence the conversion through the parent.
    const CCPoint arrow = map->getArrow()->getParent()->convertToWorldSpace(map->getArrow()->getPosition());
    ASSERT_TRUE(inside(arrow, height())) << arrow.x << "," << arrow.y;
    // A yellow check: red above 200, green above 160 and blue below 120.
    EXPECT_TRUE(anyNear(arrow, 12, [](const unsigned char* c) { return c[0] > 200 && c[1] > 160 && c[2] < 120; }))
        << arrow.x << "," << arrow.y;
}

TEST_P(CampaignScreensShot, SweepDialog)
{
    player(30, 0, 50);
    stage(101, 3, 5);
    chapter(1);
    UIComponentPara* para = new UIComponentPara();
    // The dialog is given stage 101, the only stage seeded here.
    para->setIntParam(101);
    ui()->show("ui_fuben_info", 100, para, true);
    SaoDangComponent* dialog = screen<SaoDangComponent>("ui_fuben_info");
    ASSERT_NE(nullptr, dialog);
    draw("ui_fuben_info");
    const CCPoint icon = middle(dialog->getLayout()->getItem()->getChildUILoader("loader_icon"));
    ASSERT_TRUE(inside(icon, height())) << icon.x << "," << icon.y;
    // Searches within 10 points for an icon-like pixel, coloured or bright, since the centre may
    // fall on a gap in the icon.
    EXPECT_TRUE(anyNear(icon, 10, iconLike)) << icon.x << "," << icon.y;
}

TEST_P(CampaignScreensShot, RewardScreenAfterItsSlideIn)
{
    msg::reward_data& r = fb()->getRewardData();
    r.Clear();
    // One hero and one material, plus experience and gold, all set before the screen is shown so
    // that it can build its slots from them.
    r.add_hero_list()->set_baseid(1011);
    r.add_material_list()->set_baseid(3001);
    fb()->setRewardExp(60);
    fb()->setRewardGold(300);
    ui()->show("ui_saodang_result", 0, nullptr, true);
    SaodangRewardComponent* result = screen<SaodangRewardComponent>("ui_saodang_result");
    ASSERT_NE(nullptr, result);
    draw("ui_saodang_result");
    // The slide-in must have ended within draw's 40 steps, or the hero would be sampled
    // mid-flight.
    EXPECT_TRUE(result->isAnimationFinished());
    const CCPoint hero = middle(result->getLayout()->getMc_hero());
    ASSERT_TRUE(inside(hero, height())) << hero.x << "," << hero.y;
    // The hero slot must not be dark at its centre: the channels sum to more than 60.
    EXPECT_GT(pixel(hero)[0] + pixel(hero)[1] + pixel(hero)[2], 60);
}

TEST_P(CampaignScreensShot, RaceOffer)
{
    player(20, 0, 0);
    // Fixes the random source to always return 4, so the offer's layout is the same on every run.
    FubenMinutesComponent::setRandomSource([] { return 4; });
    RewardBoxParam* para = new RewardBoxParam();
    para->setIntParam(103);
    para->setStringparam("对手");
    msg::reward_data r;
    msg::comm_item_data* item = r.add_comm_list();
    // A single reward item: type 2, id 3002, count 1.
    item->set_itemtype(2);
    item->set_itemid(3002);
    item->set_itemnum(1);
    para->set_reward_data(r);
    ui()->show("ui_minutes", 29, para, true);
    FubenMinutesComponent* offer = screen<FubenMinutesComponent>("ui_minutes");
    ASSERT_NE(nullptr, offer);
    draw("ui_minutes");
    // Puts back the default random source after drawing, so later tests do not see the fixed
    // value.
    FubenMinutesComponent::setRandomSource(nullptr);
    const CCPoint icon = middle(offer->getLayout()->getItem()->getChildUILoader("loader_icon"));
    ASSERT_TRUE(inside(icon, height())) << icon.x << "," << icon.y;
    EXPECT_TRUE(anyNear(icon, 10, coloured)) << icon.x << "," << icon.y;
}

TEST_P(CampaignScreensShot, BigBoxRewardDetail)
{
    UIComponentPara* para = new UIComponentPara();
    para->setUInt32Param(108);
    ui()->show("ui_fuben_reward_detail", 0, para, true);
    FubenRewardDetailComponent* detail = screen<FubenRewardDetailComponent>("ui_fuben_reward_detail");
    ASSERT_NE(nullptr, detail);
    draw("ui_fuben_reward_detail");
    UI_fuben_rewarddetail_mc_rewardbar* bar = detail->getLayout()->getMc_rewardbar();
    // Checks the first slot and the fourth slot of the reward bar. Both must be visible, and each
    // must have an icon-like pixel near its centre.
    for (INS_UIContainer* slot : {static_cast<INS_UIContainer*>(bar->getMc_item_0()), static_cast<INS_UIContainer*>(bar->getMc_item_3())}) {
        ASSERT_TRUE(slot->isVisible());
        const CCPoint icon = middle(slot->getChildUILoader("loader_icon"));
        ASSERT_TRUE(inside(icon, height())) << icon.x << "," << icon.y;
        EXPECT_TRUE(anyNear(icon, 10, iconLike)) << icon.x << "," << icon.y;
    }
}

TEST_P(CampaignScreensShot, TreasureDigAtItsRewardFrame)
{
    ui()->show("ui_randomfuben", 0, nullptr, true);
    TreasureFubenComponent* dig = screen<TreasureFubenComponent>("ui_randomfuben");
    ASSERT_NE(nullptr, dig);
    // Steps one frame at a time, at most 200, until the reward shows, so the frame is captured at
    // that moment rather than after draw's fixed 40 steps.
    for (int i = 0; i < 200 && !dig->isRewardShown(); ++i)
        scene->step(1);
    ASSERT_TRUE(dig->isRewardShown());
    kavtest::drawFrame(offscreenView(), scene->scene(), frame, 640, height());
    // Saves under the same name pattern that draw uses.
    EXPECT_TRUE(kavtest::saveFrame(frame, 640, height(), ("ui_randomfuben_640x" + std::to_string(height()) + ".png").c_str()));
    ASSERT_NE(nullptr, dig->getAnimation());
    CCNode* map = dig->getAnimation()->getObjectNode("map");
    ASSERT_NE(nullptr, map);
    const CCPoint at = middle(map);
    ASSERT_TRUE(inside(at, height())) << at.x << "," << at.y;
    // A warm check: red beats blue by more than 30 and is above 80.
    EXPECT_TRUE(anyNear(at, 20, [](const unsigned char* c) { return c[0] > c[2] + 30 && c[0] > 80; })) << at.x << "," << at.y;
}

// The new tower: the entry with the hard card greyed (level 49), the floor map at floor 1 (floor
// nodes in colour and grey, the arrow), the state bonuses, the exchange shop and the ranking.
TEST_P(CampaignScreensShot, NewTowerEntryGreysTheClosedCard)
{
    player(49, 0, 0);
    fb()->getNewFuWenData().set_curstep(1);
    ui()->show("ui_newTower", 0, nullptr, true);
    NewTowerComponent* entry = screen<NewTowerComponent>("ui_newTower");
    ASSERT_NE(nullptr, entry);
    draw("ui_newTower");
    // The same local point, (200,140), on both cards, so that the normal and hard cards are
    // compared at matching spots.
    const CCPoint normal = entry->getLayout()->getMc_accept()->convertToWorldSpace(CCPoint(200, 140));
    const CCPoint hard = entry->getLayout()->getMc_accept_hard()->convertToWorldSpace(CCPoint(200, 140));
    ASSERT_TRUE(inside(normal, height()) && inside(hard, height()));
    EXPECT_TRUE(tinted(pixel(normal))) << normal.x << "," << normal.y;
    EXPECT_TRUE(nearGrey(pixel(hard))) << hard.x << "," << hard.y;
}

TEST_P(CampaignScreensShot, NewTowerFloorMapNodesAndArrow)
{
    fb()->setNewTowerDifficulty(1);
    fb()->getNewFuWenData().set_status(1);
    // Difficulty 1, status 1 and current level 1 are all set before the section screen is shown.
    fb()->getNewFuWenData().set_curlevel(1);
    ui()->show("ui_newTowerSection", 0, nullptr, true);
    NewTowerSectionComponent* map = screen<NewTowerSectionComponent>("ui_newTowerSection");
    ASSERT_NE(nullptr, map);
    draw("ui_newTowerSection");
    auto point = [&](int i) {
        // Finds the stage container by name, for example "mc_stage2", and casts it to the stage
        // layout type.
        auto* stage = dynamic_cast<UI_towermap_mc_stage0*>(map->getMap()->getChildContainerByName("mc_stage" + std::to_string(i)));
        // Left of the node's sign, inside its disc.
        return stage->getMc_stagepoint()->getMc_stagepoint_defaultName_0()->convertToWorldSpace(CCPoint(14, 36));
    };
    // At floor 1, node 0 is open and node 2 is expected to be closed.
    const CCPoint open = point(0), closed = point(2);
    ASSERT_TRUE(inside(open, height()) && inside(closed, height()));
    EXPECT_TRUE(tinted(pixel(open))) << open.x << "," << open.y;
    EXPECT_TRUE(nearGrey(pixel(closed))) << closed.x << "," << closed.y;
    ASSERT_NE(nullptr, map->getArrow());
    CCSprite* arrow = map->getArrow()->getCurrentSprite();
    ASSERT_NE(nullptr, arrow);
    const CCSize size = arrow->getContentSize();
    // A quarter of the way across the arrow's current sprite and halfway up it.
    const CCPoint at = arrow->convertToWorldSpace(CCPoint(size.width * 0.25f, size.height * 0.5f));
    ASSERT_TRUE(inside(at, height())) << at.x << "," << at.y;
    const unsigned char* yellow = pixel(at); // #FFD040
    // The yellow in the comment is (255,208,64), which clears all three bounds.
    EXPECT_GT(yellow[0], 180) << at.x << "," << at.y;
    EXPECT_GT(yellow[1], 150);
    EXPECT_LT(yellow[2], 120);
}

TEST_P(CampaignScreensShot, NewTowerBonusShopAndRanking)
{
    msg::tower_select_add* select = fb()->getNewFuWenData().mutable_select();
    select->set_randfir(13);
    select->set_randsec(41);
    select->set_randthi(52);
    // Three random picks and a stone total are stored before the bonus screen is shown.
    fb()->getNewFuWenData().set_totalstone(30);
    ui()->show("ui_towerStatuBonus", 1000, nullptr, true);
    TowerStateBonusComponent* bonus = screen<TowerStateBonusComponent>("ui_towerStatuBonus");
    ASSERT_NE(nullptr, bonus);
    draw("ui_towerStatuBonus");
    auto* first = dynamic_cast<UI_towerstatebonus_mc_state0*>(bonus->offer(0));
    CCSprite* picture = first->getLoader_img()->getChildSprite();
    ASSERT_NE(nullptr, picture);
    const CCPoint icon = picture->convertToWorldSpace(CCPoint(picture->getContentSize().width * 0.2f,
                                                              picture->getContentSize().height * 0.5f));
    ASSERT_TRUE(inside(icon, height()));
    const unsigned char* red = pixel(icon); // the attack icon, #B83C3C
    // The red in the comment is (184,60,60), which beats blue by 124.
    EXPECT_GT(red[0], red[2] + 60) << icon.x << "," << icon.y;
    // Hides everything, so the next screen is drawn without the bonus screen under it.
    ui()->hideAllComponent();

    ui()->show("ui_newtowerexchange", 0, nullptr, true);
    NewTowerExchangeComponent* shop = screen<NewTowerExchangeComponent>("ui_newtowerexchange");
    ASSERT_NE(nullptr, shop);
    draw("ui_newtowerexchange");
    auto* row = dynamic_cast<UI_towernew_exchangecell*>(shop->getTable()->cellAtIndex(0)->getChildByTag(100));
    ASSERT_NE(nullptr, row);
    const CCPoint item = row->getMc_item()->convertToWorldSpace(CCPoint(50, 50));
    ASSERT_TRUE(inside(item, height()));
    // The item's centre at (50,50) in its own space must not be dark: the channels sum to more
    // than 90.
    EXPECT_GT(pixel(item)[0] + pixel(item)[1] + pixel(item)[2], 90) << item.x << "," << item.y;
    ui()->hideAllComponent();

    msg::tower_rank_list list;
    list.set_todayrank(5);
    list.set_yestodayrank(0xFFFFFFFFu);
    // Six entries with char ids 10 to 15 and fuwenstar values falling by 1000, from 15045 down to
    // 10045.
    for (int i = 0; i < 6; ++i) {
        msg::tower_rank_data* r = list.add_user_list();
        r->set_charid(uint64_t(10 + i));
        r->set_name("登塔者" + std::to_string(i));
        r->set_fuwenstar(uint32_t(15045 - 1000 * i));
    }
    fb()->setNewFuWenRankData(list);
    // The rank start is set to 3 before showing the screen; cell 1 is then sampled.
    fb()->setNewFuWenRankStart(3);
    ui()->show("ui_newtowerrank", 0, nullptr, true);
    NewTowerRankComponent* rank = screen<NewTowerRankComponent>("ui_newtowerrank");
    ASSERT_NE(nullptr, rank);
    draw("ui_newtowerrank");
    auto* place = dynamic_cast<UI_newtower_rankcell*>(rank->getTable()->cellAtIndex(1)->getChildByTag(100));
    ASSERT_NE(nullptr, place);
    const CCPoint back = place->convertToWorldSpace(CCPoint(300, 60));
    ASSERT_TRUE(inside(back, height()));
    EXPECT_GT(pixel(back)[0] + pixel(back)[1] + pixel(back)[2], 60) << back.x << "," << back.y;
}

// Runs every test twice. The name generator yields suffixes such as "h960" and "h1136", which
// keeps the test names valid.
INSTANTIATE_TEST_SUITE_P(BothHeights, CampaignScreensShot, ::testing::Values(960, 1136),
                         [](const ::testing::TestParamInfo<int>& info) { return "h" + std::to_string(info.param); });

} // namespace
