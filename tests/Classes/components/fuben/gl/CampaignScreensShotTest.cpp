// The stage list, the old tower, its ranking and the sweep results drawn offscreen on the sample
// bundle at 640x960 and 640x1136: a row's title image, the floor page, a rank row and a reward
// icon are where the layouts put them.
#include "../FubenScreenFixture.h"

#include <string>
#include <vector>

#include "CCEGLView.h"
#include "FubenNormalComponent.h"
#include "FubenSaoRewardComponent.h"
#include "INS_TableView.h"
#include "TowerComponent.h"
#include "TowerRankComponent.h"
#include "UI_fuben_cell.h"
#include "UI_fubensao_cell.h"
#include "UI_tower.h"
#include "UI_tower_cell.h"
#include "UI_tower_rankcell.h"
#include "gl_test_frame.h"

using namespace cocos2d;
using namespace zuz1000;

static ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new maintest::Environment());

namespace {

CCEGLView* offscreenView()
{
    static CCEGLView* view = CCEGLView::create(640, 1136, "campaign screens test");
    return view;
}

class CampaignScreensShot : public fubentest::FubenScreenTest, public ::testing::WithParamInterface<int> {
protected:
    CampaignScreensShot() : FubenScreenTest(float(GetParam()), offscreenView()) {}
    void SetUp() override
    {
        if (!offscreenView())
            GTEST_SKIP() << "no GL ES 2 context";
        offscreenView()->setFrameSize(640, float(height())); // the window of that height
        FubenScreenTest::SetUp();
    }
    int height() const { return GetParam(); }
    // Draws the scene and keeps it as <name>_640x<height>.png; rows top first.
    void draw(const std::string& name)
    {
        scene->step(40);
        kavtest::resetGLFrame(640, height());
        scene->scene()->visit();
        kavtest::grabFrame(offscreenView(), frame, 640, height());
        const std::string file = name + "_640x" + std::to_string(height()) + ".png";
        EXPECT_TRUE(kavtest::saveFrame(frame, 640, height(), file.c_str()));
    }
    const unsigned char* pixel(const CCPoint& p) const
    {
        const int x = int(p.x), y = int(p.y);
        return &frame[size_t(((height() - 1 - y) * 640 + x) * 4)];
    }
    // The middle of a drawn node, in window points.
    static CCPoint middle(CCNode* node)
    {
        const CCSize s = node->getContentSize();
        return node->convertToWorldSpace(CCPoint(s.width / 2, s.height / 2));
    }
    static bool inside(const CCPoint& p, int h) { return p.x >= 0 && p.x < 640 && p.y >= 0 && p.y < h; }

    std::vector<unsigned char> frame;
};

TEST_P(CampaignScreensShot, StageListRowTitles)
{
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
    EXPECT_GT(blue[2], blue[0] + 40) << at.x << "," << at.y;
}

TEST_P(CampaignScreensShot, TowerFloorPage)
{
    player(18, 50, 50);
    stage(801, 20, 1);
    stage(802, 20, 0);
    fb()->setTowerChallengeLeft(2);
    chapter(8);
    ui()->show("ui_tower", 0, nullptr, true);
    TowerComponent* tower = screen<TowerComponent>("ui_tower");
    ASSERT_NE(nullptr, tower);
    draw("ui_tower");
    UI_tower_cell* page =
        dynamic_cast<UI_tower_cell*>(tower->getFloorContainer()->getUIChildByName("fuben_cell_0"));
    ASSERT_NE(nullptr, page);
    const CCPoint at = middle(page->getLoader_towername());
    ASSERT_TRUE(inside(at, height())) << at.x << "," << at.y;
    const unsigned char* brown = pixel(at); // #6C4C2C
    EXPECT_GT(brown[0], brown[2] + 30) << at.x << "," << at.y;
    EXPECT_GT(brown[0] + brown[1] + brown[2], 120);
}

TEST_P(CampaignScreensShot, TowerRankRows)
{
    msg::pve_rank_list list;
    list.set_rank(12);
    list.set_score(802003);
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
    extension::CCTableViewCell* cell = rank->getTableView()->cellAtIndex(0);
    ASSERT_NE(nullptr, cell);
    UI_tower_rankcell* row = dynamic_cast<UI_tower_rankcell*>(cell->getChildByTag(100));
    ASSERT_NE(nullptr, row);
    // The row's back is drawn over the list area, which is black below the last row.
    const CCPoint at = row->convertToWorldSpace(CCPoint(300, 60));
    ASSERT_TRUE(inside(at, height())) << at.x << "," << at.y;
    const unsigned char* back = pixel(at);
    EXPECT_GT(back[0] + back[1] + back[2], 60) << at.x << "," << at.y;
}

TEST_P(CampaignScreensShot, SweepRewardIcons)
{
    msg::pack_reward& all = fb()->getSaoDangRewardData();
    all.Clear();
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
    EXPECT_GT(c[0] + c[1] + c[2], 3 * 60) << at.x << "," << at.y;
    // The empty first round has no icon where the second has one.
    extension::CCTableViewCell* first = sweep->getTableView()->cellAtIndex(0);
    UI_fubensao_cell* empty = dynamic_cast<UI_fubensao_cell*>(first->getChildByTag(100));
    EXPECT_FALSE(empty->getMc_item()->getChildContainerByName("mc_item_0")->isVisible());
}

INSTANTIATE_TEST_SUITE_P(BothHeights, CampaignScreensShot, ::testing::Values(960, 1136),
                         [](const ::testing::TestParamInfo<int>& info) { return "h" + std::to_string(info.param); });

} // namespace
