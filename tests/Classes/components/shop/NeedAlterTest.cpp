// The shortage dialog: which slot it highlights, what its OK button shows and does, by kind,
// props held and shop offer; the refreshes while it is open.
#include "ShopScreenFixture.h"

#include "INS_UIWidgets.h"
#include "NeedAlterComponent.h"
#include "UIDataManager.h"
#include "UI_needalert.h"
#include "log_capture.h"

using namespace shoptest;

namespace {

class NeedAlter : public ShopScreenTest {
protected:
    void SetUp() override
    {
        ShopScreenTest::SetUp();
        standIn({"ui_choisebox"});
    }
    NeedAlterComponent* open(int kind)
    {
        UIDataManager::instance()->showNeedAlter(kind);
        NeedAlterComponent* dialog = screen<NeedAlterComponent>("ui_needalter");
        EXPECT_NE(nullptr, dialog);
        return dialog;
    }
    static UI_needalert* layout(NeedAlterComponent* d) { return d->getLayout(); }
    static bool marked(NeedAlterComponent* d, int slot)
    {
        UI_needalert* l = layout(d);
        return slot == 0 ? l->getMc_item_0()->getMc_select()->isVisible() : l->getMc_item_1()->getMc_select()->isVisible();
    }
    static std::string caption(NeedAlterComponent* d) { return txt(layout(d)->getMc_ok()->getTxt_ok()); }
    static bool priceShown(NeedAlterComponent* d) { return layout(d)->getMc_ok()->getMc_prize()->isVisible(); }
    static std::string price(NeedAlterComponent* d)
    {
        return txt(layout(d)->getMc_ok()->getMc_prize()->getTxt_prize());
    }
    static float captionY(NeedAlterComponent* d) { return layout(d)->getMc_ok()->getTxt_ok()->getPositionY(); }
};

// Kind × props held × shop offer (sample offers: 800 for 20, 801 for 60, 805 for 20, 810 for
// 30; none for 806, 811 and the diamond props).
TEST_F(NeedAlter, SlotAndButtonByKindPropsHeldAndOffer)
{
    const struct {
        int kind;
        uint32_t held0, held1;
        int slot;
        int mode;
        const char* caption;
        const char* price; // null: no price shown
        const char* title;
        const char* slotText0;
    } cases[] = {
        {1, 0, 0, 0, NeedAlterComponent::OK_BUY, "", "20", "体力不足", "体力＋30"},
        {1, 0, 2, 1, NeedAlterComponent::OK_USE, "使用", nullptr, "体力不足", "体力＋30"},
        {1, 3, 0, 0, NeedAlterComponent::OK_USE, "使用", nullptr, "体力不足", "体力＋30"},
        {2, 0, 0, 0, NeedAlterComponent::OK_BUY, "", "30", "金币不足", "金币＋10000"},
        {3, 0, 0, 0, NeedAlterComponent::OK_BUY, "充值", nullptr, "钻石不足", "钻石＋20"},
        {3, 1, 0, 0, NeedAlterComponent::OK_USE, "使用", nullptr, "钻石不足", "钻石＋20"},
        {3, 0, 1, 1, NeedAlterComponent::OK_USE, "使用", nullptr, "钻石不足", "钻石＋20"},
        {4, 0, 0, 0, NeedAlterComponent::OK_BUY, "", "20", "精力不足", "精力＋10"},
        {4, 0, 5, 1, NeedAlterComponent::OK_USE, "使用", nullptr, "精力不足", "精力＋10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " held " + std::to_string(c.held0) + "/" + std::to_string(c.held1));
        TearDown();
        SetUp();
        base()->strength = 7;
        base()->money = 8;
        base()->gold = 9;
        base()->energy = 6;
        const uint32_t props[5][2] = {{0, 0}, {800, 801}, {810, 811}, {815, 816}, {805, 806}};
        if (c.held0)
            hold(props[c.kind][0], c.held0);
        if (c.held1)
            hold(props[c.kind][1], c.held1);
        NeedAlterComponent* d = open(c.kind);
        ASSERT_NE(nullptr, d);
        const float plainY = captionY(d);
        EXPECT_EQ(c.title, txt(layout(d)->getTxt_title()));
        const uint32_t amounts[5] = {0, 7, 8, 9, 6};
        EXPECT_NE(std::string::npos, txt(layout(d)->getTxt_detail()).find(std::to_string(amounts[c.kind])));
        EXPECT_EQ(c.slotText0, txt(layout(d)->getMc_item_0()->getTxt_num()));
        EXPECT_EQ(std::to_string(c.held0), txt(layout(d)->getMc_item_0()->getTxt_level()));
        EXPECT_EQ(std::to_string(c.held1), txt(layout(d)->getMc_item_1()->getTxt_level()));
        EXPECT_EQ("itemicon/" + std::to_string(props[c.kind][0]) + ".webp", layout(d)->getMc_item_0()->getLoader_icon()->getImagePath());
        EXPECT_EQ(c.slot == 0, marked(d, 0));
        EXPECT_EQ(c.slot == 1, marked(d, 1));
        EXPECT_EQ(props[c.kind][c.slot], d->getSelected());
        EXPECT_EQ(c.mode, d->getOkMode());
        EXPECT_EQ(c.caption, caption(d));
        EXPECT_EQ(c.price != nullptr, priceShown(d));
        if (c.price != nullptr) {
            EXPECT_EQ(c.price, price(d));
            // The empty label stands 20 higher while the price is shown.
            UIDataManager::instance()->showNeedAlter(c.kind);
            EXPECT_FLOAT_EQ(plainY, captionY(d));
        }
    }
}

TEST_F(NeedAlter, OkBuysUsesOrRecharges)
{
    // An offer open to the player: the purchase confirmation, the dialog stays.
    setVip(1);
    NeedAlterComponent* d = open(1);
    takeEvents();
    touch(d, layout(d)->getMc_ok());
    EXPECT_EQ((std::vector<std::string>{"show ui_choisebox", "param ui_choisebox int=3 u32=0 u64=6 str="}), takeEvents());
    EXPECT_TRUE(shown("ui_needalter"));

    // Not at this VIP level: the VIP box, and the dialog closes.
    TearDown();
    SetUp();
    d = open(1);
    takeEvents();
    touch(d, layout(d)->getMc_ok());
    EXPECT_EQ((std::vector<std::string>{"show ui_choisebox", "param ui_choisebox int=9 u32=0 u64=0 str=",
                                        "hide ui_needalter"}),
              takeEvents());

    // Diamonds: the recharge screen instead of the dialog.
    d = open(3);
    takeEvents();
    touch(d, layout(d)->getMc_ok());
    EXPECT_EQ((std::vector<std::string>{"hide ui_needalter", "show ui_charge"}), takeEvents());

    // A held stamina prop is used (10107: base id 800, count 1).
    base()->level = 10;
    base()->maxStrength = 120;
    base()->strength = 1;
    hold(800, 2);
    d = open(1);
    takeEvents();
    touch(d, layout(d)->getMc_ok());
    EXPECT_EQ((std::vector<std::string>{"cmd 10107 20030000000000000100"}), takeEvents());
}

TEST_F(NeedAlter, FullStaminaOrEnergyRefusesTheUse)
{
    base()->level = 10;
    base()->strength = base()->strengthCap();
    base()->energy = base()->energyCap();
    hold(800, 1);
    hold(805, 1);
    NeedAlterComponent* d = open(1);
    takeEvents();
    touch(d, layout(d)->getMc_ok());
    d = open(4);
    touch(d, layout(d)->getMc_ok());
    const std::vector<std::string> events = takeEvents();
    EXPECT_EQ(1, std::count(events.begin(), events.end(), "reminder 17"));
    EXPECT_EQ(1, std::count(events.begin(), events.end(), "reminder 18"));
    EXPECT_TRUE(onlyCmds(events).empty());
}

TEST_F(NeedAlter, SlotTapsReopeningAndClose)
{
    hold(801, 1);
    NeedAlterComponent* d = open(1);
    EXPECT_EQ(801u, d->getSelected());
    // The other slot: highlight and button follow at once.
    touch(d, layout(d)->getMc_item_0());
    EXPECT_TRUE(marked(d, 0));
    EXPECT_FALSE(marked(d, 1));
    EXPECT_EQ(NeedAlterComponent::OK_BUY, d->getOkMode());
    EXPECT_EQ("20", price(d));
    // Reopened with the same kind, the highlight stays.
    ui()->hide("ui_needalter");
    d = open(1);
    EXPECT_EQ(800u, d->getSelected());
    // Closed by its button, it chooses again on the next opening.
    takeEvents();
    touch(d, layout(d)->getChildButtonByName("btn_close"));
    EXPECT_EQ((std::vector<std::string>{"hide ui_needalter"}), takeEvents());
    d = open(1);
    EXPECT_EQ(801u, d->getSelected());
    // Another kind chooses again too.
    d = open(2);
    EXPECT_EQ(810u, d->getSelected());
}

// A prop without an item row: its slot is cleared (and logged), the other slot, the
// selection and the button are still drawn, so OK never acts on the previous kind's prop.
TEST_F(NeedAlter, PropWithoutItemRowClearsItsSlotOnly)
{
    kavtest::LogCapture logs;
    hold(811, 4);
    NeedAlterComponent* d = open(2);
    EXPECT_EQ(811u, d->getSelected());
    hold(801, 1);
    d->showNeedAlterPropIcon(9999, 801);
    EXPECT_EQ(1, logs.countContaining("no item row for prop 9999"));
    EXPECT_EQ("", txt(layout(d)->getMc_item_0()->getTxt_num()));
    EXPECT_EQ("", layout(d)->getMc_item_0()->getLoader_icon()->getImagePath());
    EXPECT_EQ("金币＋120", txt(layout(d)->getMc_item_1()->getTxt_num()));
    EXPECT_EQ("0", txt(layout(d)->getMc_item_0()->getTxt_level()));
    EXPECT_EQ("1", txt(layout(d)->getMc_item_1()->getTxt_level()));
    EXPECT_EQ(801u, d->getSelected());
    EXPECT_TRUE(marked(d, 1));
    EXPECT_EQ("使用", caption(d));
}

// The stat refreshes redraw the open dialog (the handlers call update()).
TEST_F(NeedAlter, RefreshFollowsTheNewState)
{
    NeedAlterComponent* d = open(1);
    EXPECT_EQ(NeedAlterComponent::OK_BUY, d->getOkMode());
    hold(800, 1);
    base()->strength = 42;
    ui()->updateComponent("ui_needalter");
    EXPECT_EQ("当前体力: 42", txt(layout(d)->getTxt_detail()));
    EXPECT_EQ("1", txt(layout(d)->getMc_item_0()->getTxt_level()));
    EXPECT_EQ("使用", caption(d));
    // An unknown kind leaves everything as it was.
    UIDataManager::instance()->showNeedAlter(7);
    EXPECT_EQ("体力不足", txt(layout(d)->getTxt_title()));
}

} // namespace
