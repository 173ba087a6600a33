// The bag, choose-one, VIP and result screens drawn offscreen on the sample bundle, each
// checked at a few pixels and kept as a PNG to look at.
#include "ShopScreenFixture.h"

#include <string>
#include <vector>

#include "BagComponent.h"
#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCScheduler.h"
#include "EffectNodes.h"
#include "INS_TableView.h"
#include "INS_UIWidgets.h"
#include "ItemTenthRewardComponent.h"
#include "ManyItemComponent.h"
#include "RewardBoxComponent.h"
#include "RewardBoxParam.h"
#include "SelectCell.h"
#include "SuperStoneComponent.h"
#include "UIDataManager.h"
#include "UI_bag.h"
#include "UI_fuwenselect_cell.h"
#include "UI_newitem_tenth.h"
#include "UI_rewardbox.h"
#include "UI_rewardbox_big.h"
#include "UI_vip.h"
#include "VipComponent.h"
#include "gl_test_frame.h"

using namespace cocos2d;
using namespace shoptest;

namespace {

// Created once and shared by every case. Null without a GL ES 2 context, which SetUp turns into a
// skip.
CCEGLView* offscreenView()
{
    static CCEGLView* view = CCEGLView::create(640, 1136, "bag screens test");
    return view;
}

// Holds the full 640x1136 frame, while height records the case's screen height. sum adds red,
// green and blue, so 0 means black.
struct Shot {
    std::vector<unsigned char> pixels;
    int height = 0;
    const unsigned char* at(int x, int y) const { return kavtest::framePixel(pixels, 640, 1136, x, y); }
    int sum(int x, int y) const { return at(x, y)[0] + at(x, y)[1] + at(x, y)[2]; }
    // Truncates the point to whole pixels.
    int sum(const CCPoint& p) const { return sum(int(p.x), int(p.y)); }
};

class BagShot : public ShopScreenTest, public ::testing::WithParamInterface<int> {
protected:
    // The parameter, 960 or 1136, becomes the fixture's screen height, and drawing goes to the
    // shared view.
    BagShot() : ShopScreenTest(float(GetParam()), offscreenView()) {}
    void SetUp() override
    {
        if (!offscreenView())
            GTEST_SKIP() << "no GL ES 2 context";
        ShopScreenTest::SetUp();
        standIn({"ui_choisebox", "ui_charge", "ui_itemtips"});
        // Level 20 applies to every screen case.
        base()->level = 20;
    }
    Shot draw(const std::string& name)
    {
        // Sixty frames let animations settle before the single capture.
        frames(60);
        Shot shot;
        shot.height = GetParam();
        kavtest::drawFrame(offscreenView(), scene->scene(), shot.pixels, 640, 1136);
        // Skips the first 1136-height rows. For 960 that is 176 rows, 176*640*4 = 450560 bytes,
        // leaving 960 rows to save as name_640x960.png; for 1136 nothing is dropped.
        std::vector<unsigned char> own(shot.pixels.begin() + (1136 - shot.height) * 640 * 4, shot.pixels.end());
        kavtest::saveFrame(own, 640, shot.height, (name + "_640x" + std::to_string(shot.height) + ".png").c_str());
        return shot;
    }
    static CCPoint middle(CCNode* node) { return kavtest::middleInWindow(node); }
    template <class T>
    T* openBox(const char* name, int materials)
    {
        msg::reward_data r;
        // Materials cycle through these eleven ids with num i+1. For example, materials=4 gives
        // 3001x1, 3002x2, 2201x3 and 3004x4, and a twelfth material would be 3001 again.
        const uint32_t ids[] = {3001, 3002, 2201, 3004, 3005, 800, 801, 805, 806, 810, 811};
        for (int i = 0; i < materials; ++i) {
            msg::reward_material* m = r.add_material_list();
            m->set_baseid(ids[i % 11]);
            m->set_num(uint32_t(i + 1));
        }
        RewardBoxParam* p = new RewardBoxParam();
        p->set_reward_data(r);
        ui()->show(name, 369, p, true);
        return screen<T>(name);
    }
};

TEST_P(BagShot, BagWithTheSelectedCell)
{
    for (uint32_t id : {3001u, 3002u, 3004u, 2201u, 2211u, 3006u, 852u})
        hold(id, 10);
    ui()->show("ui_bag", 0, nullptr, true);
    BagComponent* b = screen<BagComponent>("ui_bag");
    ASSERT_NE(nullptr, b);
    // Four cells per row, as in the bag grid. The row is dereferenced directly, so the rows used
    // must already be built.
    auto cellOf = [b](unsigned i) {
        return dynamic_cast<UI_fuwenselect_cell*>(b->getTableView()->cellAtIndex(i / 4)->getChildByTag(int(i % 4)));
    };
    b->onTouchEndCompoment(cellOf(1)->getHero_info_0(), nullptr, nullptr);
    const Shot shot = draw("bag");
    // The selection mark on the second cell and not on the first.
    CCNode* on = cellOf(1)->getHero_info_0()->getMc_select();
    CCNode* off = cellOf(0)->getHero_info_0()->getMc_select();
    EXPECT_TRUE(on->isVisible());
    // The selection mark shows on cell 1. The same mark spot on cell 0 must draw differently.
    EXPECT_NE(shot.sum(middle(on)), shot.sum(middle(off)));
    // The option button is drawn.
    EXPECT_GT(shot.sum(middle(b->getLayout()->getMc_option())), 60);
}

TEST_P(BagShot, ChooseOnePopup)
{
    SuperStoneComponentParam* p = new SuperStoneComponentParam();
    p->setIntParam(3006);
    for (int id : {2001, 2011, 2002, 2012}) {
        BattleDropItem item;
        item.type = 2;
        item.id = id;
        item.count = 1;
        p->addItem(item);
    }
    ui()->show("ui_superstone", 0, p, true);
    SuperStoneComponent* s = screen<SuperStoneComponent>("ui_superstone");
    ASSERT_NE(nullptr, s);
    // Three frames before touching, since the popup's grid is shown only after them.
    frames(3);
    auto* slot = dynamic_cast<SelectCell*>(s->getTableView()->cellAtIndex(0)->getChildByTag(1));
    ASSERT_NE(nullptr, slot);
    s->onTouchEndCompoment(slot->getHero_info_0(), nullptr, nullptr);
    const Shot shot = draw("superstone");
    auto* other = dynamic_cast<SelectCell*>(s->getTableView()->cellAtIndex(0)->getChildByTag(0));
    EXPECT_NE(shot.sum(middle(slot->getHero_info_0()->getMc_select())),
              shot.sum(middle(other->getHero_info_0()->getMc_select())));
}

TEST_P(BagShot, VipWithAndWithoutTheClaimEffect)
{
    setVip(3);
    msg::vip_get_step step = me()->getChargeInfo();
    // One VIP step is recorded as claimed before the screen opens; the claim effect is visible in
    // this setup.
    step.add_vip_getstep(1);
    me()->set_charge_info(step);
    ui()->show("ui_vip", 0, nullptr, true);
    VipComponent* v = screen<VipComponent>("ui_vip");
    ASSERT_NE(nullptr, v);
    ASSERT_NE(nullptr, v->getPickUpEffect());
    EXPECT_TRUE(v->getPickUpEffect()->isVisible());
    const Shot claim = draw("vip_claim");
    // The centre is taken once and sampled in both shots, so only the effect's visibility changes
    // between them.
    const CCPoint centre = middle(v->getLayout()->getMc_vipreward());
    v->setPageData(5);
    EXPECT_FALSE(v->getPickUpEffect()->isVisible());
    const Shot page = draw("vip_page5");
    // The glow lights the gift row's middle only while the gift can be claimed.
    EXPECT_NE(claim.sum(centre), page.sum(centre));
    EXPECT_GT(claim.sum(middle(v->getLayout()->getMc_moneybar())), 30);
}

TEST_P(BagShot, RewardBoxWithOneAndFourSlots)
{
    for (int n : {1, 4}) {
        RewardBoxComponent* b = openBox<RewardBoxComponent>("ui_rewardbox", n);
        ASSERT_NE(nullptr, b);
        const Shot shot = draw("rewardbox_" + std::to_string(n));
        CCNode* first = b->getLayout()->getMc_item_0();
        // The one slot stands in the middle.
        if (n == 1) {
            // A single slot is centred at x 320, half of the 640 width.
            EXPECT_NEAR(320.0f, middle(first).x, 1.0f);
        }
        EXPECT_GT(shot.sum(middle(first)), 30);
        // Hidden and given thirty frames so the next show starts fresh.
        ui()->hide("ui_rewardbox");
        frames(30);
    }
}

TEST_P(BagShot, BigRewardBox)
{
    RewardBoxBigComponent* b = openBox<RewardBoxBigComponent>("ui_rewardbox_big", 9);
    ASSERT_NE(nullptr, b);
    const Shot shot = draw("rewardbox_big");
    CCNode* first = static_cast<CCNode*>(b->getContainer()->getChildren()->objectAtIndex(0));
    // Samples the first child at local (55, 55), converted to window space.
    EXPECT_GT(shot.sum(first->convertToWorldSpace(CCPoint(55, 55))), 30);
}

TEST_P(BagShot, ManyItem)
{
    msg::reward_data r;
    r.add_hero_list()->set_baseid(1001);
    for (uint32_t id : {3001u, 2201u, 3004u})
        r.add_material_list()->set_baseid(id);
    r.add_equip_list()->set_baseid(2003);
    // One hero, three materials and one piece of equipment make the five cells asserted next.
    UIDataManager::instance()->showRewardDataManyItem(&r);
    ManyItemComponent* m = screen<ManyItemComponent>("ui_manyitem");
    ASSERT_NE(nullptr, m);
    ASSERT_EQ(5u, m->getCells().size());
    const Shot shot = draw("manyitem");
    EXPECT_GT(shot.sum(m->getCells()[0]->convertToWorldSpace(CCPoint(65, 84))), 30);
}

TEST_P(BagShot, TenDrawAfterTheDeal)
{
    msg::comm_item_list items;
    for (int i = 0; i < 10; ++i) {
        msg::comm_item_data* item = items.add_itemlist();
        // Every fourth item is type 1 with ids 1001, 1011 and 1021 for i = 0, 4 and 8. The rest
        // are type 2 with 3000+i%4, for example i=5 gives 3001 and i=7 gives 3003.
        item->set_itemtype(i % 4 == 0 ? 1 : 2);
        item->set_itemid(i % 4 == 0 ? 1001 + 10 * uint32_t(i / 4) : 3000 + uint32_t(i % 4));
        item->set_itemnum(1);
    }
    ui()->show("ui_itemTenthReward", 300, nullptr, true);
    ItemTenthRewardComponent* t = screen<ItemTenthRewardComponent>("ui_itemTenthReward");
    ASSERT_NE(nullptr, t);
    t->setData(items);
    // 700 updates of 0.01 s drive seven seconds of animation, after which the screen must be
    // closable.
    for (int i = 0; i < 700; ++i)
        CCDirector::sharedDirector()->getScheduler()->update(0.01f);
    ASSERT_TRUE(t->isClosable());
    const Shot shot = draw("tendraw");
    for (int i = 0; i < 10; ++i) {
        CCNode* place = t->getLayout()->getMc_newitem()->getChildContainerByName("mc_item_" + std::to_string(i));
        EXPECT_GT(shot.sum(place->convertToWorldSpace(CCPoint(45, 45))), 30) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, BagShot, ::testing::Values(960, 1136));

} // namespace
