// The shop screens drawn offscreen on the sample bundle: the draw page at VIP 5 and 6, the
// offer list, the shortage dialog, the batch dialog and the month card, each checked at a
// few pixels and kept as a PNG to look at.
#include "ShopScreenFixture.h"

#include <string>
#include <vector>

#include "CCEGLView.h"
#include "ChargeMonthComponent.h"
#include "NeedAlterComponent.h"
#include "ShopComponent.h"
#include "UIDataManager.h"
#include "UI_charge_month.h"
#include "UI_needalert.h"
#include "UI_shop_random.h"
#include "gl_test_frame.h"

using namespace cocos2d;
using namespace shoptest;

namespace {

CCEGLView* offscreenView()
{
    static CCEGLView* view = CCEGLView::create(640, 1136, "shop screens test");
    return view;
}

// One drawn frame of the window height's size, bottom row first in y.
struct Shot {
    std::vector<unsigned char> pixels;
    int height = 0;
    const unsigned char* at(int x, int y) const { return kavtest::framePixel(pixels, 640, 1136, x, y); }
    int sum(int x, int y) const { return at(x, y)[0] + at(x, y)[1] + at(x, y)[2]; }
};

class ShopShot : public ShopScreenTest, public ::testing::WithParamInterface<int> {
protected:
    ShopShot() : ShopScreenTest(float(GetParam()), offscreenView()) {}
    void SetUp() override
    {
        if (!offscreenView())
            GTEST_SKIP() << "no GL ES 2 context";
        ShopScreenTest::SetUp();
        base()->level = 20;
        base()->money = 52000;
        base()->gold = 320;
    }
    Shot draw(const std::string& name)
    {
        frames(60);
        Shot shot;
        shot.height = GetParam();
        kavtest::drawFrame(offscreenView(), scene->scene(), shot.pixels, 640, 1136);
        std::vector<unsigned char> own(shot.pixels.begin() + (1136 - shot.height) * 640 * 4, shot.pixels.end());
        kavtest::saveFrame(own, 640, shot.height, (name + "_640x" + std::to_string(shot.height) + ".png").c_str());
        return shot;
    }
    static CCPoint middle(CCNode* node) { return kavtest::middleInWindow(node); }
    ShopComponent* openShop(int page)
    {
        UIComponentPara* para = new UIComponentPara();
        para->setIntParam(page);
        ui()->show("ui_shop_random", 0, para, true);
        return screen<ShopComponent>("ui_shop_random");
    }
};

TEST_P(ShopShot, DrawPageAtVipFiveAndSix)
{
    for (int vip : {5, 6}) {
        setVip(vip);
        setCounters(uint64_t(now) - 3600, uint64_t(now) - 200000, 3, 9, 1);
        ShopComponent* s = openShop(0);
        ASSERT_NE(nullptr, s);
        const Shot shot = draw("shop_draw_vip" + std::to_string(vip));
        UI_shop_random_mc_fuwenrandom* rune = s->getDrawPage()->getMc_fuwenrandom();
        EXPECT_EQ(vip >= 6, rune->isVisible());
        // Where the coin panel's middle lies in the list area, the panel is drawn there.
        const CCPoint coin = middle(s->getDrawPage()->getMc_equiprandom());
        CCNode* area = s->getLayout()->getMc_touch();
        const CCPoint low = area->convertToWorldSpace(CCPointZero);
        const CCSize size = area->getContentSize();
        if (coin.x > low.x && coin.x < low.x + size.width && coin.y > low.y && coin.y < low.y + size.height) {
            EXPECT_GT(shot.sum(int(coin.x), int(coin.y)), 60);
        }
        ui()->hide("ui_shop_random");
        frames(30);
    }
}

TEST_P(ShopShot, OfferList)
{
    setVip(1);
    ShopComponent* s = openShop(1);
    ASSERT_NE(nullptr, s);
    const Shot shot = draw("shop_offers");
    // The first cell's back is drawn at the top of the list area.
    CCNode* first = static_cast<CCNode*>(s->getContainer()->getChildren()->objectAtIndex(0));
    const CCPoint p = middle(first);
    ASSERT_GT(p.y, 0);
    ASSERT_LT(p.y, shot.height);
    EXPECT_GT(shot.sum(int(p.x), int(p.y)), 60);
}

TEST_P(ShopShot, ShortageDialogMarksTheChosenSlot)
{
    hold(801, 2);
    UIDataManager::instance()->showNeedAlter(1);
    NeedAlterComponent* d = screen<NeedAlterComponent>("ui_needalter");
    ASSERT_NE(nullptr, d);
    const Shot shot = draw("needalter");
    // The marker shows round the held slot (1), not round slot 0.
    UI_needalert* l = d->getLayout();
    EXPECT_TRUE(l->getMc_item_1()->getMc_select()->isVisible());
    EXPECT_FALSE(l->getMc_item_0()->getMc_select()->isVisible());
    // The ring's left edge at mid height.
    auto corner = [](CCNode* marker) { return marker->convertToWorldSpace(CCPoint(3, 55)); };
    const CCPoint on = corner(l->getMc_item_1()->getMc_select());
    const CCPoint off = corner(l->getMc_item_0()->getMc_select());
    EXPECT_NE(shot.sum(int(on.x), int(on.y)), shot.sum(int(off.x), int(off.y)));
    // The green OK button.
    const CCPoint ok = middle(l->getMc_ok());
    const unsigned char* c = shot.at(int(ok.x) - 40, int(ok.y));
    EXPECT_GT(c[1], c[0]);
}

TEST_P(ShopShot, BatchDialog)
{
    setVip(3);
    UIComponentPara* para = new UIComponentPara();
    para->setIntParam(3);
    ui()->show("ui_batch_shop", 100, para, true);
    ASSERT_TRUE(shown("ui_batch_shop"));
    const Shot shot = draw("batch_shop");
    EXPECT_GT(shot.sum(320, GetParam() / 2), 30);
}

TEST_P(ShopShot, MonthCardReceivedCells)
{
    me()->getMonthConsume().set_gettimes(7);
    ui()->show("ui_charge_month", 0, nullptr, true);
    ChargeMonthComponent* m = screen<ChargeMonthComponent>("ui_charge_month");
    ASSERT_NE(nullptr, m);
    const Shot shot = draw("charge_month");
    CCArray* cells = m->getLayout()->getMc_daily()->getChildren();
    ASSERT_EQ(30u, cells->count());
    // A received cell and a waiting one look different.
    const CCPoint done = middle(static_cast<CCNode*>(cells->objectAtIndex(0)));
    const CCPoint waiting = middle(static_cast<CCNode*>(cells->objectAtIndex(29)));
    EXPECT_NE(shot.sum(int(done.x), int(done.y)), shot.sum(int(waiting.x), int(waiting.y)));
}

INSTANTIATE_TEST_SUITE_P(Heights, ShopShot, ::testing::Values(960, 1136));

} // namespace
