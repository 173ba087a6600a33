// The VIP screen: the page it opens on, paging, each page's gifts and claim button, the
// progress area, the claim request and the buttons.
#include "ShopScreenFixture.h"

#include <functional>
#include <set>

#include "EffectNodes.h"
#include "INS_UIWidgets.h"
#include "VipComponent.h"
#include "UI_vip.h"
#include "UI_vip_cell.h"

using namespace shoptest;

namespace {

// Fixture for the VIP screen. ui_charge and ui_itemtips are passed to standIn, and the tests read
// their show and param events.
class Vip : public ShopScreenTest {
protected:
    void SetUp() override
    {
        ShopScreenTest::SetUp();
        standIn({"ui_charge", "ui_itemtips"});
    }
    // Replaces the whole list of claimed levels while keeping the rest of the charge info, charge
    // amount included, so it must come after setVip.
    static void received(std::initializer_list<uint32_t> levels)
    {
        msg::vip_get_step step = me()->getChargeInfo();
        step.clear_vip_getstep();
        for (uint32_t l : levels)
            step.add_vip_getstep(l);
        me()->set_charge_info(step);
    }
    // A requested page of 0 sends no parameter; any other value is passed as the int parameter.
    VipComponent* open(int requested = 0)
    {
        UIComponentPara* p = nullptr;
        if (requested) {
            p = new UIComponentPara();
            p->setIntParam(requested);
        }
        ui()->show("ui_vip", 0, p, true);
        VipComponent* v = screen<VipComponent>("ui_vip");
        EXPECT_NE(nullptr, v);
        return v;
    }
    static std::vector<zuz1000::INS_UIContainer*> pageGifts(VipComponent* v)
    {
        UI_vip_mc_vipreward* r = v->getLayout()->getMc_vipreward();
        return {r->getMc_item0(), r->getMc_item1(), r->getMc_item2(), r->getMc_item3()};
    }
    static std::vector<zuz1000::INS_UIContainer*> nextGifts(VipComponent* v)
    {
        UI_vip* l = v->getLayout();
        return {l->getMc_item0(), l->getMc_item1(), l->getMc_item2(), l->getMc_item3()};
    }
    // Each visible slot adds its item id and a space, and each hidden slot adds "- ": "3001 3003 -
    // - " means two gifts shown.
    static std::string shownGifts(const std::vector<zuz1000::INS_UIContainer*>& gifts)
    {
        std::string out;
        for (zuz1000::INS_UIContainer* c : gifts)
            out += c->isVisible() ? std::to_string(c->getUIUInt32Data()) + " " : std::string("- ");
        return out;
    }
    static bool claimable(VipComponent* v) { return v->getLayout()->getMc_vipreward()->getMc_getgifttips()->isVisible(); }
    static bool effectOn(VipComponent* v) { return v->getPickUpEffect() && v->getPickUpEffect()->isVisible(); }
    static zuz1000::INS_UISprite* named(VipComponent* v, const char* name)
    {
        return v->getLayout()->getUIChildByName(name);
    }
};

// Without a request, the screen opens on the lowest level not yet claimed, capped at the current
// level, so VIP 6 with 1 to 6 claimed stays on 6. A claimed list holding a level outside 1 to 6
// (7, or 0 and 9) opens page 1. A request is followed even above the current level (5 at VIP 1)
// but is capped at 6. Unlike received(), this loop adds to the list that setVip left.
TEST_F(Vip, OpeningPage)
{
    const struct {
        int vip;
        std::vector<uint32_t> received;
        int requested, page;
    } cases[] = {
        {0, {}, 0, 1},          {3, {1, 2}, 0, 3},    {6, {1, 2, 3, 4, 5}, 0, 6}, {6, {1, 2, 3, 4, 5, 6}, 0, 6},
        {6, {1, 2, 3, 4, 5, 6, 7}, 0, 1}, {2, {0, 9, 2}, 0, 1}, {1, {}, 5, 5}, {6, {}, 9, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("vip " + std::to_string(c.vip) + " requested " + std::to_string(c.requested));
        TearDown();
        SetUp();
        setVip(c.vip);
        msg::vip_get_step step = me()->getChargeInfo();
        for (uint32_t l : c.received)
            step.add_vip_getstep(l);
        me()->set_charge_info(step);
        VipComponent* v = open(c.requested);
        EXPECT_EQ(c.page, v->getPage());
        EXPECT_EQ("VIP" + std::to_string(c.page) + "特权", txt(v->getLayout()->getTxt_title_vip()));
    }
}

// Left on page 1 and right on page 6 both leave the page unchanged. Page 1's table has three rows,
// a 60-tall heading and 40-tall lines.
TEST_F(Vip, PagingGiftsAndPrivileges)
{
    setVip(1);
    VipComponent* v = open();
    EXPECT_EQ(1, v->getPage());
    touch(v, named(v, "btn_left"));
    EXPECT_EQ(1, v->getPage());
    EXPECT_EQ("3001 - - - ", shownGifts(pageGifts(v)));
    EXPECT_EQ(3u, v->numberOfCellsInTableView(nullptr));
    EXPECT_EQ(60.0f, v->tableCellSizeForIndex(nullptr, 0).height);
    EXPECT_EQ(40.0f, v->tableCellSizeForIndex(nullptr, 1).height);
    auto* line = dynamic_cast<UI_vip_cell*>(v->getTableView()->cellAtIndex(1)->getChildByTag(100));
    ASSERT_NE(nullptr, line);
    EXPECT_EQ("竞技场挑战次数+1", txt(line->getTxt_viplist()));
    // Indexed by page number, so entry 0 is unused.
    const char* expected[] = {nullptr, "3001 - - - ", "3001 3003 - - ", "3001 3003 3004 - ",
                              "3001 3003 3004 3005 ",
                              "- - - - ", // five entries do not fit: none shown
                              "3001 3003 - - "};
    for (int page = 2; page <= 6; ++page) {
        touch(v, named(v, "mc_right"));
        EXPECT_EQ(page, v->getPage());
        EXPECT_EQ(expected[page], shownGifts(pageGifts(v))) << page;
    }
    touch(v, named(v, "mc_right"));
    EXPECT_EQ(6, v->getPage());
    const zuz1000::INS_UIContainer* first = pageGifts(v)[0];
    EXPECT_EQ(2, first->getUIIntData());
    // A page slot carries int 2 and the string currentPage; the progress area's slots carry
    // nextLevel instead (see ProgressArea).
    EXPECT_EQ("currentPage", first->getUIStringData());
}

// Every button the screen draws answers a tap where it is drawn: no button stands without an
// action, and the next-page arrow is drawn over its touch and pages on.
TEST_F(Vip, EveryDrawnButtonActs)
{
    setVip(1);
    VipComponent* v = open();
    frames(30);
    std::vector<zuz1000::INS_Button*> buttons;
    // Walks every descendant depth-first, not just direct children, so buttons nested in
    // containers are checked too.
    std::function<void(cocos2d::CCNode*)> walk = [&](cocos2d::CCNode* n) {
        if (auto* b = dynamic_cast<zuz1000::INS_Button*>(n))
            buttons.push_back(b);
        cocos2d::CCArray* kids = n->getChildren();
        for (unsigned i = 0; kids != nullptr && i < kids->count(); ++i)
            walk(static_cast<cocos2d::CCNode*>(kids->objectAtIndex(i)));
    };
    walk(v->getLayout());
    const std::set<std::string> answered = {"btn_close", "btn_charge", "btn_left", "mc_right"};
    zuz1000::INS_Button* arrow = nullptr;
    for (zuz1000::INS_Button* b : buttons) {
        EXPECT_EQ(1u, answered.count(b->getUIName())) << b->getUIName() << " does nothing";
        if (b->getUIName() == "mc_right")
            arrow = b;
    }
    ASSERT_NE(nullptr, arrow) << "the next-page touch shows no arrow";
    EXPECT_TRUE(arrow->isVisible());
    // tapOn taps where the arrow is drawn, which catches an arrow drawn away from its touch.
    tapOn(arrow);
    EXPECT_EQ(2, v->getPage());
}

// VIP 3 with only level 1 claimed opens on page 2 with the claim open and the effect shown. The
// claim request carries the page's level as its first byte: 02000000.
TEST_F(Vip, ClaimButtonEffectAndTips)
{
    setVip(3);
    received({1});
    VipComponent* v = open();
    EXPECT_EQ(2, v->getPage());
    EXPECT_TRUE(claimable(v));
    ASSERT_NE(nullptr, v->getPickUpEffect());
    EXPECT_TRUE(effectOn(v));
    takeEvents();
    // The page's own gift while its claim is open: no tip.
    touch(v, pageGifts(v)[1]);
    touch(v, v->getLayout()->getMc_vipreward()->getMc_getgifttips());
    EXPECT_EQ((std::vector<std::string>{"cmd 10129 02000000"}), takeEvents());
    touch(v, named(v, "mc_right"));
    EXPECT_TRUE(claimable(v)); // level 3 reached
    touch(v, named(v, "mc_right"));
    EXPECT_FALSE(claimable(v)); // level 4 not reached
    EXPECT_FALSE(effectOn(v));
    touch(v, pageGifts(v)[1]);
    touch(v, nextGifts(v)[0]);
    // A gift tap shows tips with int 2 and the item id as u64: page 4's second slot gives 3003,
    // and the progress area's first slot gives 3001.
    EXPECT_EQ((std::vector<std::string>{"show ui_itemtips", "param ui_itemtips int=2 u32=0 u64=3003 str=",
                                        "show ui_itemtips", "param ui_itemtips int=2 u32=0 u64=3001 str="}),
              takeEvents());
    touch(v, named(v, "btn_left"));
    touch(v, named(v, "btn_left"));
    touch(v, named(v, "btn_left"));
    EXPECT_EQ(1, v->getPage());
    EXPECT_FALSE(claimable(v)); // received
}

// VIP 2 stores a charge of 50, shown ten times larger: 500 of VIP 3's 1000 (its 100 × 10), so 500
// more is needed and the bar scales to 0.5. At the top level the bar text is empty, the bar is
// full and no next gifts show. update() refreshes the open screen without reopening it.
TEST_F(Vip, ProgressArea)
{
    setVip(2);
    VipComponent* v = open();
    UI_vip* l = v->getLayout();
    EXPECT_EQ("再充500钻得VIP3", txt(l->getTxt_vip()));
    EXPECT_EQ("VIP2", txt(l->getTxt_now()));
    EXPECT_EQ("500/1000", txt(l->getMc_moneybar()->getTxt_bar()));
    EXPECT_FLOAT_EQ(0.5f, l->getMc_moneybar()->getMc_bar()->getScaleX());
    EXPECT_EQ("3001 3003 3004 - ", shownGifts(nextGifts(v)));
    EXPECT_EQ("nextLevel", nextGifts(v)[0]->getUIStringData());
    EXPECT_FALSE(l->getMc_getgifttips()->isVisible());
    setVip(6);
    v->update();
    EXPECT_EQ("VIP等级达到最高", txt(l->getTxt_vip()));
    EXPECT_EQ("VIP6", txt(l->getTxt_now()));
    EXPECT_EQ("", txt(l->getMc_moneybar()->getTxt_bar()));
    EXPECT_FLOAT_EQ(1.0f, l->getMc_moneybar()->getMc_bar()->getScaleX());
    EXPECT_EQ("- - - - ", shownGifts(nextGifts(v)));
}

TEST_F(Vip, RechargeAndClose)
{
    VipComponent* v = open();
    takeEvents();
    touch(v, v->getLayout()->getUIChildByName("btn_charge"));
    // The charge button shows ui_charge before it hides ui_vip.
    EXPECT_EQ((std::vector<std::string>{"show ui_charge", "hide ui_vip"}), takeEvents());
    v = open();
    touch(v, v->getLayout()->getChildContainerByName("mc_close")->getChildButtonByName("btn_close"));
    EXPECT_FALSE(shown("ui_vip"));
}

} // namespace
