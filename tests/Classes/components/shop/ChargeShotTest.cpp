// The recharge offers, the next-VIP popup, the draw result and the shine drawn offscreen on
// the sample bundle, each checked at a few pixels and kept as a PNG to look at.
#include "ShopScreenFixture.h"

#include <string>
#include <vector>

#include "CCEGLView.h"
#include "ChargeBenifitComponent.h"
#include "ChargeComponent.h"
#include "NewItemComponent.h"
#include "NewItemShineComponent.h"
#include "NodeAnimateActionManager.h"
#include "UI_charge.h"
#include "UI_chargebenifit.h"
#include "UI_newitem.h"
#include "UI_newitem_shine.h"
#include "gl_test_frame.h"

using namespace cocos2d;
using namespace shoptest;

namespace {

CCEGLView* chargeView()
{
    static CCEGLView* view = CCEGLView::create(640, 1136, "recharge screens test");
    return view;
}

struct ChargeFrame {
    std::vector<unsigned char> pixels;
    const unsigned char* at(int x, int y) const { return kavtest::framePixel(pixels, 640, 1136, x, y); }
    int sum(int x, int y) const { return at(x, y)[0] + at(x, y)[1] + at(x, y)[2]; }
};

class ChargeShot : public ShopScreenTest, public ::testing::WithParamInterface<int> {
protected:
    ChargeShot() : ShopScreenTest(float(GetParam()), chargeView()) {}
    void SetUp() override
    {
        if (!chargeView())
            GTEST_SKIP() << "no GL ES 2 context";
        ShopScreenTest::SetUp();
    }
    void TearDown() override
    {
        NodeAnimateActionManager::instance()->reset();
        ShopScreenTest::TearDown();
    }
    ChargeFrame draw(const std::string& name, int settle = 60)
    {
        frames(settle);
        ChargeFrame shot;
        kavtest::drawFrame(chargeView(), scene->scene(), shot.pixels, 640, 1136);
        const int height = GetParam();
        std::vector<unsigned char> own(shot.pixels.begin() + (1136 - height) * 640 * 4, shot.pixels.end());
        kavtest::saveFrame(own, 640, height, (name + "_640x" + std::to_string(height) + ".png").c_str());
        return shot;
    }
    static CCPoint world(CCNode* node, float x, float y) { return node->convertToWorldSpace(CCPoint(x, y)); }
    static CCPoint middle(CCNode* node) { return kavtest::middleInWindow(node); }
};

// 700 of 1000 diamonds: the bar's green fill ends at 0.7 of the bar's back.
TEST_P(ChargeShot, OffersAndVipBar)
{
    msg::vip_get_step step;
    step.set_charge_num(70);
    me()->set_charge_info(step);
    ui()->show("ui_charge", 0, nullptr, true);
    ChargeComponent* c = screen<ChargeComponent>("ui_charge");
    ASSERT_NE(nullptr, c);
    const ChargeFrame shot = draw("charge");
    UI_charge_mc_moneybar* bar = c->getLayout()->getMc_moneybar();
    CCNode* back = static_cast<CCNode*>(bar->getChildren()->objectAtIndex(0));
    const float bottom = world(back, 0, 0).y;
    const float top = world(back, 0, back->getContentSize().height).y;
    const float left = world(back, 0, 0).x;
    const float right = world(back, back->getContentSize().width, 0).x;
    const float end = world(bar->getMc_bar(), bar->getMc_bar()->getContentSize().width, 0).x;
    EXPECT_NEAR(left + 0.7f * (right - left), end, 2.0f);
    // Some row of the bar (away from its edge and the figures over it) is green just before
    // the fill's end and not just after it.
    bool edge = false;
    for (int y = int(bottom) + 3; y < int(top) - 3 && !edge; ++y) {
        const unsigned char* in = shot.at(int(end) - 4, y);
        const unsigned char* out = shot.at(int(end) + 4, y);
        edge = in[1] > in[0] + 40 && in[1] > in[2] + 40 && !(out[1] > out[0] + 40 && out[1] > out[2] + 40);
    }
    EXPECT_TRUE(edge);
    // The first offer's cell is drawn at the top of the list.
    CCNode* first = static_cast<CCNode*>(c->getContainer()->getChildren()->objectAtIndex(0));
    const CCPoint p = middle(first);
    ASSERT_GT(p.y, 0);
    ASSERT_LT(p.y, GetParam());
    EXPECT_GT(shot.sum(int(p.x), int(p.y)), 40);
}

TEST_P(ChargeShot, NextVipPopup)
{
    setVip(0);
    ui()->show("ui_chargebenifht", 0, nullptr, true);
    ChargeBenifitComponent* b = screen<ChargeBenifitComponent>("ui_chargebenifht");
    ASSERT_NE(nullptr, b);
    const ChargeFrame shot = draw("chargebenifit");
    // Level 1's golden title picture.
    const CCPoint title = middle(b->getLayout()->getLoader_title());
    const unsigned char* t = shot.at(int(title.x), int(title.y));
    EXPECT_GT(t[0], t[2] + 40);
}

// The card's frame, grown, is centred on "mc_center" (the glow's middle) and drawn there: its
// name bar and figures reach further left and down, and do not pull it off the glow.
TEST_P(ChargeShot, DrawResultCardOnTheCentre)
{
    showCardComponentPara* para = new showCardComponentPara();
    para->mode = 2;
    showCardInfo card;
    card.kind = 1;
    card.id = 1001;
    para->addCard(card);
    ui()->show("ui_newitem", 100, para, false);
    NewItemComponent* n = screen<NewItemComponent>("ui_newitem");
    ASSERT_NE(nullptr, n);
    const ChargeFrame shot = draw("newitem", 120);
    ASSERT_TRUE(n->isTapEnabled());
    UI_newitem_mc_hero* hero = n->getLayout()->getMc_hero();
    CCNode* mark = n->getLayout()->getMc_center();
    const CCPoint centre = mark->getParent()->convertToWorldSpace(mark->getPosition());
    CCNode* frame = hero->getChildContainerByName("mc_img_itembottom1");
    ASSERT_NE(nullptr, frame);
    const CCPoint frameMiddle = middle(frame);
    EXPECT_NEAR(centre.x, frameMiddle.x, 1.0f);
    EXPECT_NEAR(centre.y, frameMiddle.y, 1.0f);
    EXPECT_GT(shot.sum(int(centre.x), int(centre.y)), 60);
    // Drawn so: just inside each of the frame's four edges the frame, just outside its sides and
    // bottom the orange glow (a frame off the glow's middle leaves the glow inside an edge).
    const CCPoint low = frame->convertToWorldSpace(CCPointZero);
    const CCPoint high = frame->convertToWorldSpace(CCPoint(frame->getContentSize().width, frame->getContentSize().height));
    const float half = (high.x - low.x) / 2;
    auto glow = [&shot](float x, float y) {
        const unsigned char* p = shot.at(int(x), int(y));
        return p[0] > 200 && p[1] < 150 && p[2] < 80;
    };
    for (float side : {-1.0f, 1.0f}) {
        EXPECT_FALSE(glow(centre.x + side * (half - 6), centre.y)) << side;
        EXPECT_FALSE(glow(centre.x, centre.y + side * (half - 6))) << side;
        EXPECT_TRUE(glow(centre.x + side * (half + 10), centre.y)) << side;
    }
    EXPECT_TRUE(glow(centre.x, centre.y - (half + 10))) << "below (the name bar lies above)";
}

TEST_P(ChargeShot, ShineCardOnTheCentre)
{
    UIComponentPara* para = new UIComponentPara();
    para->setStringparam("1:1001:1");
    para->setBoolParam(true);
    ui()->show("ui_newitem_shine", 100, para, true);
    NewItemShineComponent* s = screen<NewItemShineComponent>("ui_newitem_shine");
    ASSERT_NE(nullptr, s);
    frames(125);
    s->onTouchEndCompoment(s->getLayout()->getMc_touch(), nullptr, nullptr);
    const ChargeFrame shot = draw("newitem_shine", 30);
    ASSERT_EQ(NewItemShineComponent::kCardShown, s->getStage());
    CCNode* centreMark = s->getLayout()->getChildContainerByName("mc_center");
    const CCPoint centre = centreMark->getParent()->convertToWorldSpace(centreMark->getPosition());
    const CCPoint cardMiddle = middle(s->getLayout()->getMc_hero());
    EXPECT_NEAR(centre.x, cardMiddle.x, 1.0f);
    EXPECT_NEAR(centre.y, cardMiddle.y, 1.0f);
    EXPECT_GT(shot.sum(int(centre.x), int(centre.y)), 60);
}

INSTANTIATE_TEST_SUITE_P(Heights, ChargeShot, ::testing::Values(960, 1136));

} // namespace
