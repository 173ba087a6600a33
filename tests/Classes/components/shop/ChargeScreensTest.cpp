// The recharge road: the offers grid and its cells, purchases (only through the store
// channel), the VIP progress, the free-amount dialog and the next-VIP popup.
#include "ShopScreenFixture.h"

#include "ChargeBenifitComponent.h"
#include "ChargeComponent.h"
#include "ChargeOtherMoneyComponent.h"
#include "ChargeRules.h"
#include "INS_TextInput.h"
#include "INS_UIWidgets.h"
#include "UI_charge.h"
#include "UI_charge_cell.h"
#include "UI_charge_othermoney.h"
#include "UI_chargebenifit.h"

using namespace shoptest;
using namespace zuz1000;

namespace {

// Fixture for the recharge screens. It sends store purchases to the event log and has helpers that
// find offer cells by id, read their texts and set the player's charge and month card state.
class ChargeScreens : public ShopScreenTest {
protected:
    void SetUp() override
    {
        ShopScreenTest::SetUp();
        // A purchase is recorded as "pay <product> <name> <price>" in the event log; the three
        // other arguments are dropped.
        OthersManager::setPayStarter([](const std::string& product, const std::string& name, int price, int, int,
                                        const std::string&) {
            kavtest::screenEvents().push_back("pay " + product + " " + name + " " + std::to_string(price));
        });
    }
    void TearDown() override
    {
        // The pay starter and the static free-amount switch both outlive a test, so both are reset
        // before the base teardown; otherwise the next test would inherit them.
        OthersManager::setPayStarter(nullptr);
        ChargeComponent::s_freeAmountCell = false;
        ShopScreenTest::TearDown();
    }
    ChargeComponent* openCharge()
    {
        ui()->show("ui_charge", 0, nullptr, true);
        return screen<ChargeComponent>("ui_charge");
    }
    static std::vector<UI_charge_cell*> cells(ChargeComponent* c)
    {
        std::vector<UI_charge_cell*> out;
        // Cells are taken in the order of the container's children, and the grid checks below
        // index that same order.
        cocos2d::CCArray* children = c->getContainer()->getChildren();
        for (unsigned i = 0; children != nullptr && i < children->count(); ++i)
            out.push_back(dynamic_cast<UI_charge_cell*>(children->objectAtIndex(i)));
        return out;
    }
    // A cell is matched through the int data on its charge image button, which holds the offer id;
    // null comes back when no cell carries that id.
    static UI_charge_cell* cellOf(ChargeComponent* c, int id)
    {
        for (UI_charge_cell* cell : cells(c))
            if (cell->getMc_chargecell()->getBtn_chargeimg()->getUIIntData() == id)
                return cell;
        return nullptr;
    }
    // "name | name2 | detail | price" of an offer's cell.
    static std::string texts(UI_charge_cell* cell)
    {
        UI_charge_cell_mc_chargecell* c = cell->getMc_chargecell();
        return txt(c->getTxt_name()) + " | " + txt(c->getTxt_name2()) + " | " + txt(c->getTxt_detail()) + " | " +
               (c->getTxt_price()->isVisible() ? txt(c->getTxt_price()) : std::string("-"));
    }
    // Adds a purchase record for the bag id; on the next show this changes that offer's detail
    // text.
    static void buyBefore(uint32_t id) { me()->getMonthConsume().add_bagbuyinfo()->set_bagid(id); }
    void monthCardRunning(bool running)
    {
        msg::month_consume& m = me()->getMonthConsume();
        // The month card is bag 6 and started a day ago. A running card ends a day from now, and
        // one that has run out ended ten seconds ago.
        m.set_bagid(6);
        m.set_starttime(uint32_t(now - 86400));
        m.set_endtime(uint32_t(running ? now + 86400 : now - 10));
    }
    static void setCharge(uint64_t chargeNum)
    {
        msg::vip_get_step step;
        // The charge info is replaced by one holding only the charge total, and the screens derive
        // the VIP level and progress from it.
        step.set_charge_num(chargeNum);
        me()->set_charge_info(step);
    }
    static std::vector<INS_UIContainer*> icons(UI_charge* l)
    {
        return {l->getMc_item0(), l->getMc_item1(), l->getMc_item2(), l->getMc_item3()};
    }
    static void hideIcons(ChargeComponent* c)
    {
        if (c != nullptr)
            for (INS_UIContainer* i : icons(c->getLayout()))
                i->setVisible(false);
    }
    // The screen again, its reward icons hidden first (a refresh leaves icons without an
    // entry as they were).
    ChargeComponent* reopen()
    {
        // The first open shows the screen so its icons can be hidden. The second open refreshes
        // it, so only icons that receive an entry turn visible.
        hideIcons(openCharge());
        return openCharge();
    }
    // A tap: the touch begins and ends with the list where it was.
    static void tap(ChargeComponent* c, INS_UISprite* sprite)
    {
        // Beginning the touch first records the list position, and touch then ends it at the same
        // offset, so it counts as a tap and not a drag.
        c->onTouchBeginCompoment(nullptr, nullptr);
        touch(c, sprite);
    }
    static std::string visibleIcons(const std::vector<INS_UIContainer*>& list)
    {
        std::string out;
        for (INS_UIContainer* c : list)
            out += c->isVisible() ? '1' : '0';
        return out;
    }
};

// The sample offers with the program's extra row of an unknown kind: 7 cells in 4 grid rows;
// with the free-amount cell switched on, 8 cells in 5 rows (the bottom one empty).
TEST_F(ChargeScreens, GridOfSevenAndEightOffers)
{
    for (bool freeCell : {false, true}) {
        SCOPED_TRACE(freeCell);
        ChargeComponent::s_freeAmountCell = freeCell;
        ChargeComponent* c = openCharge();
        ASSERT_NE(nullptr, c);
        const std::vector<UI_charge_cell*> list = cells(c);
        const size_t n = freeCell ? 8 : 7;
        ASSERT_EQ(n, list.size());
        const cocos2d::CCSize size = list[0]->getContentSize();
        // The row count is n/2 + 1, so 7 cells take 4 rows and 8 take 5, the last one empty. The
        // height adds 5 per row plus 5: for 7 cells, (h+5)*4 + 5.
        const float rows = float(n / 2 + 1);
        const float height = (size.height + 5) * rows + 5;
        EXPECT_FLOAT_EQ(height, c->getContainer()->getContentSize().height);
        for (size_t i = 0; i < n; ++i) {
            // Even indexes sit in the left column at x 17, and odd ones are 5 past the cell width
            // further right. Row i/2 is placed downward from the top in steps of h+5.
            EXPECT_FLOAT_EQ(i % 2 == 0 ? 17 : 17 + size.width + 5, list[i]->getPositionX()) << i;
            EXPECT_FLOAT_EQ(height - float(i / 2 + 1) * (size.height + 5), list[i]->getPositionY()) << i;
        }
        // At open the content offset shows the top of the grid: view height minus content height.
        EXPECT_FLOAT_EQ(c->getScrollView()->getViewSize().height - height, c->getScrollView()->getContentOffset().y);
        // When switched on, the free-amount cell takes the first slot with id 0; otherwise offer 1
        // comes first.
        EXPECT_EQ(freeCell ? 0 : 1, list[0]->getMc_chargecell()->getBtn_chargeimg()->getUIIntData());
    }
}

TEST_F(ChargeScreens, OfferTexts)
{
    ChargeComponent* c = openCharge();
    EXPECT_EQ("60钻 | 60钻 | 首次翻倍 | 6元", texts(cellOf(c, 1)));
    EXPECT_EQ("300钻包月  | 300钻包月  | 30天每天100钻 | 25元", texts(cellOf(c, 6)));
    // The unknown kind keeps the layout's texts.
    EXPECT_EQ("钻石 | 赠送 | 说明 | 6元", texts(cellOf(c, 7)));
    // Offers 1 and 6 are marked bought and the screen is shown again, so their detail texts change
    // while offer 2, not bought, keeps its first text.
    buyBefore(1);
    buyBefore(6);
    c = openCharge();
    EXPECT_EQ("60钻 | 60钻 | 额外送6钻 | 6元", texts(cellOf(c, 1)));
    EXPECT_EQ("300钻包月  | 300钻包月  | 包月已购买 | 25元", texts(cellOf(c, 6)));
    EXPECT_EQ("300钻 | 300钻 | 首次翻倍 | 30元", texts(cellOf(c, 2)));
}

TEST_F(ChargeScreens, PurchasesGoToTheStoreChannelOnly)
{
    ChargeComponent* c = openCharge();
    takeEvents();
    tap(c, cellOf(c, 2)->getMc_chargecell()->getBtn_chargeimg());
    // Tapping offer 2 starts its payment at price 3000 and then shows the loading screen, in that
    // order.
    EXPECT_EQ((std::vector<std::string>{"pay com.kav.diamond300 300钻 3000", "show ui_loading"}), takeEvents());

    // A running month card is not bought again; one that has run out is.
    monthCardRunning(true);
    tap(c, cellOf(c, 6)->getMc_chargecell()->getBtn_chargeimg());
    // While the card runs, the tap only raises reminder 24 and no payment starts.
    EXPECT_EQ((std::vector<std::string>{"reminder 24"}), takeEvents());
    monthCardRunning(false);
    // Once the card has run out it is bought again even though a purchase record for bag 6 exists.
    buyBefore(6);
    tap(c, cellOf(c, 6)->getMc_chargecell()->getBtn_chargeimg());
    EXPECT_EQ((std::vector<std::string>{"pay com.kav.monthcard 300钻包月 2500", "show ui_loading"}), takeEvents());

    // A drag of the list then a release over a button buys nothing.
    c->onTouchBeginCompoment(nullptr, nullptr);
    // The content moves 40 up between begin and end, so the release counts as a drag and logs no
    // event at all.
    c->getScrollView()->setContentOffset(cocos2d::CCPoint(0, c->getScrollView()->getContentOffset().y + 40), false);
    touch(c, cellOf(c, 1)->getMc_chargecell()->getBtn_chargeimg());
    EXPECT_TRUE(takeEvents().empty());
}

TEST_F(ChargeScreens, ButtonsAndRewardTips)
{
    // The item tips screen is swapped out so that its show and parameters are recorded without
    // building it.
    standIn({"ui_itemtips"});
    setVip(1);
    ChargeComponent* c = openCharge();
    takeEvents();
    tap(c, c->getLayout()->getChildButtonByName("btn_vip"));
    // The VIP button shows the VIP screen before it hides the charge screen.
    EXPECT_EQ((std::vector<std::string>{"show ui_vip", "hide ui_charge"}), takeEvents());
    c = openCharge();
    takeEvents();
    tap(c, c->getLayout()->getMc_item1());
    std::vector<std::string> events = takeEvents();
    ASSERT_EQ(2u, events.size());
    EXPECT_EQ("show ui_itemtips", events[0]);
    // At VIP 1 the second reward icon holds type 2 and item 3003. The tips screen receives them as
    // its int and 64-bit parameters, with the 32-bit one left at 0.
    EXPECT_EQ("param ui_itemtips int=2 u32=0 u64=3003 str=", events[1]);
    tap(c, c->getLayout()->getChildContainerByName("mc_close")->getChildButtonByName("btn_close"));
    EXPECT_EQ((std::vector<std::string>{"hide ui_charge"}), takeEvents());
}

// The way to the next level at level 0, in the middle, at the top and with a total above
// 2^31 / 10 (at the top: the level counts in 64 bits).
TEST_F(ChargeScreens, VipProgress)
{
    struct Case {
        uint64_t charge;
        const char* vip;
        const char* now;
        const char* after;
        const char* bar;
        float fill;
        const char* icons;
    };
    // A total of 70 gives a bar of 700/1000, so the total is shown times ten. 214748365 times ten
    // passes 2^31, yet the level still reads VIP6 with a full bar and no icons.
    const Case cases[] = {
        {0, "再充100钻得VIP1", "VIP0", "VIP1", "0/100", 0.0f, "1000"},
        {70, "再充300钻得VIP3", "VIP2", "VIP3", "700/1000", 0.7f, "1110"},
        {1000, "您的VIP等级已经达到最高", "VIP6", "", "", 1.0f, "0000"},
        {214748365, "您的VIP等级已经达到最高", "VIP6", "", "", 1.0f, "0000"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.charge);
        setCharge(k.charge);
        ChargeComponent* c = reopen();
        UI_charge* l = c->getLayout();
        EXPECT_EQ(k.vip, txt(l->getTxt_vip()));
        EXPECT_EQ(k.now, txt(l->getTxt_now()));
        EXPECT_EQ(k.after, txt(l->getTxt_after()));
        EXPECT_EQ(k.bar, txt(l->getMc_moneybar()->getTxt_bar()));
        EXPECT_FLOAT_EQ(k.fill, l->getMc_moneybar()->getMc_bar()->getScaleX());
        EXPECT_EQ(k.icons, visibleIcons(icons(l)));
        // The gift tip and the charge title stay hidden in every case.
        EXPECT_FALSE(l->getMc_getgifttips()->isVisible());
        EXPECT_FALSE(l->getMc_chargetitle()->isVisible());
    }
}

TEST_F(ChargeScreens, ProgressFiguresInSixtyFourBits)
{
    Table_vip row;
    // The next-level row is built directly and passed to the rules, with no screen involved.
    row.rechargeNeeded = 2000000000;
    // The low 32 bits times ten, without wrapping.
    chargerules::VipProgress p = chargerules::progressOf(2, 0x1'0000'0000ull + 300000000ull, 7, &row);
    EXPECT_EQ(3000000000ll, p.have);
    EXPECT_EQ("再充-1000000000钻得VIP3", chargerules::missingText(p));
    EXPECT_FLOAT_EQ(1.5f, p.fill);
    // A missing next row: a need of 0 and a full bar.
    p = chargerules::progressOf(2, 70, 7, nullptr);
    EXPECT_EQ(0, p.need);
    EXPECT_FLOAT_EQ(1.0f, p.fill);
    // With a need of 0 the missing amount is 0 − 700 (70 times ten), so the text shows a negative
    // number.
    EXPECT_EQ("再充-700钻得VIP3", chargerules::missingText(p));
    // At level 6 the top flag is set even though a next row is given.
    EXPECT_TRUE(chargerules::progressOf(6, 70, 7, &row).top);
}

// Reward lists of 2, 4 and 5 entries, and entries that are short or not numbers.
TEST_F(ChargeScreens, RewardIconsFromTheLevelsList)
{
    setVip(1);
    // At VIP 1 the screen shows the level 2 list, one above the current level.
    ChargeComponent* c = reopen();
    UI_charge* l = c->getLayout();
    EXPECT_EQ("1100", visibleIcons(icons(l))); // level 2: two entries
    // Each entry fills an icon's data: the type 2 as int data and the item 3003 as uint32 data.
    EXPECT_EQ(2, l->getMc_item1()->getUIIntData());
    EXPECT_EQ(3003u, l->getMc_item1()->getUIUInt32Data());
    setVip(3);
    reopen();
    EXPECT_EQ("1111", visibleIcons(icons(l))); // level 4: four entries
    setVip(4);
    reopen();
    // Five entries are more than the four icons, and none of them is shown.
    EXPECT_EQ("0000", visibleIcons(icons(l))); // level 5: five entries fill none
    // Two icons shown before stay as they were under a list of two.
    setVip(3);
    reopen();
    setVip(1);
    // After the four icons from VIP 3, a plain open at VIP 1 fills two entries and leaves the
    // other two visible.
    openCharge();
    EXPECT_EQ("1111", visibleIcons(icons(l)));

    // A short entry leaves its icon empty; text fields read as 0.
    Table_vip* row = Table_Manager::sharedDirector()->getTable_vip(2);
    const std::string kept = row->rewards;
    // Entries are split on ':' and fields on '_'. "2_3001" has only two fields, so item0 stays
    // hidden. "x_y_z" fills item1 with zeros, and the third entry puts 3003 on item2.
    row->rewards = "2_3001:x_y_z:2_3003_1";
    reopen();
    EXPECT_EQ("0110", visibleIcons(icons(l)));
    EXPECT_EQ(0, l->getMc_item1()->getUIIntData());
    EXPECT_EQ(3003u, l->getMc_item2()->getUIUInt32Data());
    row->rewards = kept;
}

TEST_F(ChargeScreens, FreeAmountCellOpensTheDialog)
{
    ChargeComponent::s_freeAmountCell = true;
    // A month bag flag of 0 shows the prompt to enter an amount as the detail; a flag of 1 shows
    // the first-time text.
    me()->monthBagFlag = 0;
    ChargeComponent* c = openCharge();
    UI_charge_cell* cell = cells(c)[0];
    EXPECT_EQ("其它金额购买 | 其它金额购买 | 点击输入金额 | -", texts(cell));
    me()->monthBagFlag = 1;
    c = openCharge();
    EXPECT_EQ("其它金额购买 | 其它金额购买 | 首次翻倍 | -", texts(cells(c)[0]));
    takeEvents();
    tap(c, cells(c)[0]->getMc_chargecell()->getBtn_chargeimg());
    // Tapping the free-amount cell opens the amount dialog and starts no payment.
    EXPECT_EQ((std::vector<std::string>{"show ui_charge_othermoney"}), takeEvents());
}

// The dialog: what the box holds once input ends, and what the confirm button does with it.
TEST_F(ChargeScreens, FreeAmountDialog)
{
    auto confirm = [](ChargeOtherMoneyComponent* d) {
        // The confirm button is btn_hero inside the mc_send container.
        return d->getLayout()->getChildContainerByName("mc_send")->getChildButtonByName("btn_hero");
    };
    ui()->show("ui_charge_othermoney", 0, nullptr, true);
    ChargeOtherMoneyComponent* d = screen<ChargeOtherMoneyComponent>("ui_charge_othermoney");
    ASSERT_NE(nullptr, d);
    INS_TextInput* input = d->getLayout()->getTxt_input();
    // The box opens holding the hint text.
    EXPECT_EQ(ChargeOtherMoneyComponent::kHint, std::string(input->getText()));
    struct Case {
        const char* typed;
        const char* normalised;
        bool buysTyped;      // confirm on the text as typed
        const char* bought;  // the price of a purchase, in fen
    };
    // Each case is confirmed twice: once on the text as typed and once after input ends, which
    // rewrites the box. "1500" raises reminder 25 as typed but is capped to 1000 on return and
    // bought as 100000 fen. "12abc" reads as 12 and pays 1200, while 0 and -5 raise the reminder
    // both ways.
    const Case cases[] = {
        {"点击输入金额，上限1000元", "0", false, ""},
        {"1500", "1000", false, "100000"},
        {"0", "0", false, ""},
        {"1", "1", true, "100"},
        {"1000", "1000", true, "100000"},
        {"1001", "1000", false, "100000"},
        {"12abc", "12", true, "1200"},
        {"-5", "-5", false, ""},
        {"99999999999999999999", "1000", false, "100000"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        ui()->show("ui_charge_othermoney", 0, nullptr, true);
        // Touching the box clears it before the text is typed.
        touch(d, input);
        EXPECT_STREQ("", input->getText());
        input->setText(k.typed);
        takeEvents();
        touch(d, confirm(d));
        std::vector<std::string> events = takeEvents();
        if (k.buysTyped) {
            ASSERT_EQ(3u, events.size());
            EXPECT_EQ("hide ui_charge_othermoney", events[0]);
            // The payment has an empty product and name, hence three spaces, followed by the
            // amount in fen: the value read from the text times 100.
            EXPECT_EQ("pay   " + std::to_string(chargerules::readAmount(k.typed) * 100), events[1]);
        } else {
            EXPECT_EQ((std::vector<std::string>{"reminder 25"}), events);
        }
        ui()->show("ui_charge_othermoney", 0, nullptr, true);
        input->setText(k.typed);
        // Ending input normalises the box: the hint reads as 0, amounts above 1000 become 1000,
        // and trailing letters are dropped.
        d->editBoxReturn(input);
        EXPECT_EQ(k.normalised, std::string(input->getText()));
        takeEvents();
        touch(d, confirm(d));
        events = takeEvents();
        // An empty bought string means the confirm is expected to raise the reminder instead of
        // paying.
        if (*k.bought != 0) {
            ASSERT_EQ(3u, events.size());
            EXPECT_EQ(std::string("pay   ") + k.bought, events[1]);
        } else {
            EXPECT_EQ((std::vector<std::string>{"reminder 25"}), events);
        }
    }
    ui()->show("ui_charge_othermoney", 0, nullptr, true);
    takeEvents();
    touch(d, d->getLayout()->getChildButtonByName("btn_close"));
    EXPECT_EQ((std::vector<std::string>{"hide ui_charge_othermoney"}), takeEvents());
}

// The popup at level 0, in the middle and at the top (the earlier text kept).
TEST_F(ChargeScreens, NextVipPopup)
{
    auto open = []() {
        // The screen id is spelled chargebenifht, and the show and hide events use that same
        // spelling.
        ui()->show("ui_chargebenifht", 0, nullptr, true);
        return screen<ChargeBenifitComponent>("ui_chargebenifht");
    };
    auto panels = [](UI_chargebenifit* l) {
        std::string out;
        // Gives the numbers of the visible panels among mc_txt_vip1 to mc_txt_vip10, in ascending
        // order.
        for (int k = 1; k <= 10; ++k)
            if (l->getMc_txt_vip()->getChildContainerByName("mc_txt_vip" + std::to_string(k))->isVisible())
                out += std::to_string(k);
        return out;
    };
    auto icons = [](UI_chargebenifit* l) {
        std::string out;
        for (INS_UIContainer* c : {static_cast<INS_UIContainer*>(l->getMc_item0()), static_cast<INS_UIContainer*>(l->getMc_item1()),
                                   static_cast<INS_UIContainer*>(l->getMc_item2()), static_cast<INS_UIContainer*>(l->getMc_item3())})
            out += c->isVisible() ? '1' : '0';
        return out;
    };
    setVip(0);
    ChargeBenifitComponent* b = open();
    ASSERT_NE(nullptr, b);
    UI_chargebenifit* l = b->getLayout();
    EXPECT_EQ("再充100钻得VIP1", txt(l->getTxt_vip()));
    EXPECT_EQ("1", panels(l));
    EXPECT_EQ("1000", icons(l));
    // Both loaders receive a sprite when the popup is shown.
    EXPECT_NE(nullptr, l->getLoader_title()->getChildSprite());
    EXPECT_NE(nullptr, l->getLoader_benifit()->getChildSprite());
    setVip(2);
    b = open();
    // At VIP 2 the popup points to VIP 3, with panel 3 and three reward icons.
    EXPECT_EQ("再充500钻得VIP3", txt(l->getTxt_vip()));
    EXPECT_EQ("3", panels(l));
    EXPECT_EQ("1110", icons(l));
    setVip(6);
    b = open();
    EXPECT_EQ("再充500钻得VIP3", txt(l->getTxt_vip())); // kept from the show before
    // At VIP 6 the panel and icons change, but the missing-amount text is not rewritten.
    EXPECT_EQ("6", panels(l));
    EXPECT_EQ("1100", icons(l));

    takeEvents();
    touch(b, l->getChildContainerByName("mc_ok")->getChildButtonByName("btn_ok"));
    // OK shows the charge screen before hiding the popup, and the VIP button below does the same
    // with the VIP screen.
    EXPECT_EQ((std::vector<std::string>{"show ui_charge", "hide ui_chargebenifht"}), takeEvents());
    b = open();
    takeEvents();
    touch(b, l->getChildContainerByName("mc_vip")->getChildButtonByName("btn_vip"));
    EXPECT_EQ((std::vector<std::string>{"show ui_vip", "hide ui_chargebenifht"}), takeEvents());
}

} // namespace
