// The draw shop: the draw requests by kind, count, holdings and free times; the draw page's
// texts, hints, red points and VIP-dependent size; the offer list's texts, limits and cell
// positions; taps, drags and the rebuilds the notifications start.
#include "ShopScreenFixture.h"

#include "INS_UIWidgets.h"
#include "NeedAlterComponent.h"
#include "OthersManager.h"
#include "ShopComponent.h"
#include "UI_shop_random.h"
#include "UI_shopsell_cell.h"
#include "log_capture.h"

using namespace shoptest;

namespace {

// Fixture for the draw shop. The confirmation box ui_choisebox is passed to standIn, and the
// question cases of DrawRequests expect its show and param events in the event list.
class Shop : public ShopScreenTest {
protected:
    void SetUp() override
    {
        ShopScreenTest::SetUp();
        standIn({"ui_choisebox"});
    }
    // A page below zero (the default) sends no parameter, so the screen picks its own page; 0 or
    // more is handed over as the int parameter. A null screen is reported as a test failure but
    // still returned, so callers must stop on it themselves.
    ShopComponent* open(int page = -1)
    {
        UIComponentPara* para = nullptr;
        if (page >= 0) {
            para = new UIComponentPara();
            para->setIntParam(page);
        }
        ui()->show("ui_shop_random", 0, para, true);
        frames(2);
        ShopComponent* s = screen<ShopComponent>("ui_shop_random");
        EXPECT_NE(nullptr, s);
        return s;
    }
    static UI_shop_random_mc_page_random* page(ShopComponent* s) { return s->getDrawPage(); }
    // A touch that begins and ends on the element without moving the list.
    static void press(ShopComponent* s, zuz1000::INS_UISprite* sprite)
    {
        // Beginning the touch first gives the screen a start point. OfferTapsAndDrags shows that
        // if the list's offset changes between this begin and the touch, the touch buys nothing.
        s->onTouchBeginCompoment(nullptr, nullptr);
        touch(s, sprite);
    }
    // Collects the container's children that are offer cells, in child order, skipping any other
    // node kind; a missing child array gives an empty list.
    static std::vector<UI_shopsell_cell*> cells(ShopComponent* s)
    {
        std::vector<UI_shopsell_cell*> out;
        cocos2d::CCArray* children = s->getContainer()->getChildren();
        for (unsigned i = 0; children != nullptr && i < children->count(); ++i)
            if (auto* c = dynamic_cast<UI_shopsell_cell*>(children->objectAtIndex(i)))
                out.push_back(c);
        return out;
    }
    // Returns the first cell whose int data equals the offer id, or nullptr when no cell carries
    // it; OfferListTextsLimitsAndPlaces relies on the nullptr for offer 11.
    static UI_shopsell_cell* cellOf(ShopComponent* s, int offer)
    {
        for (UI_shopsell_cell* c : cells(s))
            if (c->getUIIntData() == offer)
                return c;
        return nullptr;
    }
};

// Covers each draw kind's cost check. Kind 1 spends prop 852 one per draw, so 9 held for ten draws
// gives the reminder. Kind 2 spends coins: 30000 for one, 300000 for ten. Kind 3 spends diamonds:
// 300 for one, 2700 for ten. Kind 4 also spends diamonds: 150 for one, 1350 for ten, and its
// shortage opens the diamond dialog (kind 3). Kind 0 and a count of 0 give no event at all.
TEST_F(Shop, DrawRequests)
{
    const uint32_t t = 1700000000;
    const struct {
        int kind, count;
        uint32_t props, coins, diamonds;
        uint32_t coinElapsed, diamondElapsed;
        const char* expect; // "cmd", "alter <kind>", "reminder 111", a question, or "" for nothing
    } cases[] = {
        {1, 1, 1, 0, 0, 0, 0, "cmd"},
        {1, 10, 9, 0, 0, 0, 0, "reminder 111"},
        {1, 10, 10, 0, 0, 0, 0, "cmd"},
        {2, 1, 0, 0, 0, 83000, 0, "cmd"},  // the free rule: no coin check an hour before the text says free
        {2, 1, 0, 29999, 0, 82800, 0, "alter 2"},
        {2, 1, 0, 30000, 0, 82800, 0, "cmd"},
        {2, 1, 0, 0, 0, 82801, 0, "cmd"},
        {2, 10, 0, 299999, 0, 90000, 0, "alter 2"},
        {2, 10, 0, 300000, 0, 0, 0, "cmd"},  // never confirmed
        {3, 1, 0, 0, 0, 0, 169201, "cmd"},   // free: no question
        {3, 1, 0, 0, 250, 0, 169000, "alter 3"},
        {3, 1, 0, 0, 300, 0, 169200, "是否花300钻进行一次钻石抽？"},
        {3, 10, 0, 0, 2699, 0, 200000, "alter 3"},
        {3, 10, 0, 0, 2700, 0, 200000, "是否花2700钻进行十连抽？"},
        {4, 1, 0, 0, 149, 0, 0, "alter 3"},
        {4, 1, 0, 0, 150, 0, 0, "是否花150钻进行一次符文抽？"},
        {4, 10, 0, 0, 1350, 0, 0, "是否花1350钻进行符文十连抽？"},
        {0, 1, 0, 0, 0, 0, 0, ""},
        {2, 0, 0, 0, 0, 0, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " count " + std::to_string(c.count) + " " + c.expect);
        // Rebuilding the fixture for every case clears the props, currencies, sent messages and
        // open screens left by the previous case.
        TearDown();
        SetUp();
        now = t;
        if (c.props)
            hold(852, c.props);
        base()->money = c.coins;
        base()->gold = c.diamonds;
        // The elapsed columns are turned into last-free times: a case that lists 83000 stores t -
        // 83000.
        setCounters(t - c.coinElapsed, t - c.diamondElapsed, 0, 0, 1);
        ShopComponent* s = open();
        // Drains the events from opening the screen, so that only buyHero's events are compared.
        takeEvents();
        s->buyHero(c.kind, c.count);
        const std::vector<std::string> events = takeEvents();
        const std::string e = c.expect;
        if (e == "cmd") {
            char hex[32];
            std::snprintf(hex, sizeof hex, "cmd 10103 %02x00%02x000000", c.kind, c.count);
            EXPECT_EQ(std::vector<std::string>{hex}, events);
            ASSERT_EQ(1u, net->sent.size());
            EXPECT_EQ(12u, net->sent[0].size());
        } else if (e.compare(0, 6, "alter ") == 0) {
            EXPECT_EQ(std::vector<std::string>{"show ui_needalter"}, events);
            // The dialog's kind tells which currency is short: 2 for coins and 3 for diamonds,
            // rune draws included.
            EXPECT_EQ(std::stoi(e.substr(6)), screen<NeedAlterComponent>("ui_needalter")->getKind());
        } else if (e == "reminder 111" || e.empty()) {
            EXPECT_EQ(e.empty() ? std::vector<std::string>{} : std::vector<std::string>{e}, events);
        } else {
            // A paid diamond or rune draw asks first. The choice box gets int 25, the kind as u32,
            // the count as u64 and the question text as str.
            EXPECT_EQ((std::vector<std::string>{"show ui_choisebox", "param ui_choisebox int=25 u32=" +
                                                                      std::to_string(c.kind) + " u64=" +
                                                                      std::to_string(c.count) + " str=" + e}),
                      events);
        }
        // getDrawSent is set both when the command goes out and when the question is asked. It
        // stays false after a shortage, the reminder or an ignored request.
        const bool sentOrAsked = e == "cmd" || (!e.empty() && e.compare(0, 6, "alter ") != 0 && e != "reminder 111");
        EXPECT_EQ(sentOrAsked, s->getDrawSent());
    }
}

// Each button is looked up in the item and coin panels; if both held a name, the last panel would
// win. Twenty props and a million coins rule out any shortage. The presses map in order to kind 1
// ×1, kind 1 ×10, kind 2 ×1 and kind 2 ×10, and onlyCmds drops the non-command events.
TEST_F(Shop, DrawButtonsByName)
{
    hold(852, 20);
    base()->money = 1000000;
    ShopComponent* s = open();
    takeEvents();
    for (const char* name : {"mc_random_goldbuy1", "mc_random_goldbuy2", "mc_random_goldbuy10", "mc_random_goldbuy12"}) {
        zuz1000::INS_UIContainer* panel = nullptr;
        for (zuz1000::INS_UIContainer* p : std::initializer_list<zuz1000::INS_UIContainer*>{
                 page(s)->getMc_itemrandom(), page(s)->getMc_equiprandom()})
            if (p->getChildContainerByName(name) != nullptr)
                panel = p;
        ASSERT_NE(nullptr, panel) << name;
        press(s, panel->getChildContainerByName(name));
    }
    EXPECT_EQ((std::vector<std::string>{"cmd 10103 010001000000", "cmd 10103 01000a000000", "cmd 10103 020001000000",
                                        "cmd 10103 02000a000000"}),
              onlyCmds(takeEvents()));
}

// The caption of each draw button reads what its draw costs (summon props, coins or diamonds);
// the screen sets none of them.
TEST_F(Shop, DrawButtonsShowWhatTheirDrawsCost)
{
    ShopComponent* s = open();
    const struct {
        const char* name;
        const char* cost;
    } buttons[] = {{"mc_random_goldbuy1", "1"},     {"mc_random_goldbuy2", "10"},      {"mc_random_goldbuy10", "30000"},
                   {"mc_random_goldbuy12", "300000"}, {"mc_random_stonebuy1", "300"},  {"mc_random_stonebuy10", "2700"},
                   {"mc_random_fuwenbuy1", "150"},  {"mc_random_fuwenbuy10", "1350"}};
    // The four panels are searched in order, and the first one holding the name supplies the
    // button.
    for (const auto& b : buttons) {
        zuz1000::INS_UIContainer* button = nullptr;
        for (zuz1000::INS_UIContainer* p : std::initializer_list<zuz1000::INS_UIContainer*>{
                 page(s)->getMc_itemrandom(), page(s)->getMc_equiprandom(), page(s)->getMc_goldrandom(),
                 page(s)->getMc_fuwenrandom()})
            if (!button)
                button = p->getChildContainerByName(b.name);
        ASSERT_NE(nullptr, button) << b.name;
        // Only direct label children are read, and each button must carry exactly one label, whose
        // text is the cost.
        std::vector<std::string> captions;
        cocos2d::CCArray* kids = button->getChildren();
        for (unsigned i = 0; kids != nullptr && i < kids->count(); ++i)
            if (auto* label = dynamic_cast<zuz1000::INS_Label*>(kids->objectAtIndex(i)))
                captions.push_back(label->getString());
        EXPECT_EQ(std::vector<std::string>{b.cost}, captions) << b.name;
    }
}

// Both counters get the same elapsed time. The coin count-down runs to one day and the diamond
// count-down to two: at 83000 the coin text shows 86400 − 83000 = 3400 s as 00:56:40, and the
// diamond text shows 172800 − 83000 = 89800 s as 24:56:40. Hours go past 24 without wrapping. At
// exactly 0 left the count-down still reads 00:00:00; free, and at level 7 the red point, come one
// second later.
TEST_F(Shop, FreeTimesTextsAndRedPoints)
{
    const uint32_t t = 1700000000;
    now = t;
    base()->level = 7;
    const struct {
        uint32_t elapsed;
        const char* coinText;
        bool coinPoint;
        const char* diamondText;
        bool diamondPoint;
    } cases[] = {
        {82800, "01:00:00免费", false, "25:00:00免费", false},
        {83000, "00:56:40免费", false, "24:56:40免费", false},
        {86399, "00:00:01免费", false, "24:00:01免费", false},
        {86400, "00:00:00免费", false, "24:00:00免费", false},
        {86401, "本次免费", true, "23:59:59免费", false},
        {169200, "本次免费", true, "01:00:00免费", false},
        {172799, "本次免费", true, "00:00:01免费", false},
        {172800, "本次免费", true, "00:00:00免费", false},
        {172801, "本次免费", true, "本次免费", true},
    };
    ShopComponent* s = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elapsed);
        setCounters(t - c.elapsed, t - c.elapsed, 0, 0, 1);
        // The screen does not pick up the new counters on its own; updateComponent rebuilds it
        // from them.
        ui()->updateComponent("ui_shop_random");
        frames(2);
        EXPECT_EQ(c.coinText, txt(page(s)->getMc_equiprandom()->getTxt_info_3()));
        EXPECT_EQ(c.diamondText, txt(page(s)->getMc_goldrandom()->getTxt_info_5()));
        EXPECT_EQ(c.coinPoint, page(s)->getMc_equiprandom()->getMc_redpoint_yingyong()->isVisible());
        EXPECT_EQ(c.diamondPoint, page(s)->getMc_goldrandom()->getMc_redpoint_shenen()->isVisible());
    }
    // Level 6: no red points.
    base()->level = 6;
    ui()->updateComponent("ui_shop_random");
    frames(2);
    EXPECT_FALSE(page(s)->getMc_equiprandom()->getMc_redpoint_yingyong()->isVisible());
    EXPECT_FALSE(page(s)->getMc_goldrandom()->getMc_redpoint_shenen()->isVisible());
    // The one-second tick rewrites the two count-downs while the shop is shown.
    setCounters(t - 86000, t - 86000, 0, 0, 1);
    // The tick rewrites the texts without a rebuild: 86400 − 86000 = 400 s reads 00:06:40, and
    // 172800 − 86000 = 86800 s reads 24:06:40.
    OthersManager::instance()->shopFreeTimeColdDown();
    EXPECT_EQ("00:06:40免费", txt(page(s)->getMc_equiprandom()->getTxt_info_3()));
    EXPECT_EQ("24:06:40免费", txt(page(s)->getMc_goldrandom()->getTxt_info_5()));
}

TEST_F(Shop, PurpleAndBlueHints)
{
    // Purple counts down to counter 3 for the first time and then to every tenth draw after it
    // (13); counter 0 has its own first-draw text.
    const std::pair<uint32_t, const char*> purple[] = {{0, "首抽必紫"},     {1, "再抽3次必紫"},  {3, "本次必紫"},
                                                       {4, "再抽10次必紫"}, {12, "再抽2次必紫"}, {13, "本次必紫"},
                                                       {14, "再抽10次必紫"}};
    for (const auto& p : purple)
        EXPECT_EQ(p.second, ShopComponent::purpleHint(p.first)) << p.first;
    // Blue comes due at counters 9 and 19, so counter 12 leaves 8 more.
    const std::pair<uint32_t, const char*> blue[] = {{0, "再抽10次必蓝"}, {9, "本次必蓝"}, {12, "再抽8次必蓝"}, {19, "本次必蓝"}};
    for (const auto& b : blue)
        EXPECT_EQ(b.second, ShopComponent::blueHint(b.first)) << b.first;
    // On the page: counter 0 shows the first backing, any other the second.
    setVip(6);
    hold(852, 4);
    // The purple hint is read from the diamond counter (0 here) and the blue hint from the rune
    // counter (12); the item panel's text counts the four props of 852 held.
    setCounters(0, 0, 0, 12, 1);
    ShopComponent* s = open();
    EXPECT_EQ("首抽必紫", txt(page(s)->getMc_goldrandom()->getTxt_info_6()));
    EXPECT_EQ("再抽8次必蓝", txt(page(s)->getMc_fuwenrandom()->getTxt_info_6()));
    EXPECT_EQ("可召唤4次", txt(page(s)->getMc_itemrandom()->getTxt_info_1()));
    EXPECT_EQ("itemicon/img_shop_loadback1.webp", page(s)->getMc_goldrandom()->getLoader_pagerandom2()->getImagePath());
    setCounters(0, 0, 1, 12, 1);
    ui()->updateComponent("ui_shop_random");
    frames(2);
    EXPECT_EQ("itemicon/img_shop_loadback2.webp", page(s)->getMc_goldrandom()->getLoader_pagerandom2()->getImagePath());
}

// At VIP 5 with the ten-draw word 0, the rune panel is hidden, the page moves down by 175 and the
// container loses the same 175. The ten-draw diamond button is hidden as well. The second half
// changes the VIP level and the ten-draw word together, so it does not tell which of them brings
// back which part.
TEST_F(Shop, VipFiveAndSixPagesAndTenDrawSwitch)
{
    setVip(5);
    setCounters(0, 0, 0, 0, 0);
    ShopComponent* s = open();
    const float full = page(s)->getContentSize().height;
    EXPECT_FALSE(page(s)->getMc_fuwenrandom()->isVisible());
    EXPECT_FLOAT_EQ(full - 175, s->getContainer()->getContentSize().height);
    EXPECT_FLOAT_EQ(-175, page(s)->getPositionY());
    EXPECT_FALSE(page(s)->getMc_goldrandom()->getMc_random_stonebuy10()->isVisible());
    setVip(6);
    setCounters(0, 0, 0, 0, 1);
    ui()->updateComponent("ui_shop_random");
    frames(2);
    EXPECT_TRUE(page(s)->getMc_fuwenrandom()->isVisible());
    EXPECT_FALSE(page(s)->getMc_fuwenrandom()->getMc_redpoint_shenen()->isVisible());
    EXPECT_FLOAT_EQ(full, s->getContainer()->getContentSize().height);
    EXPECT_FLOAT_EQ(0, page(s)->getPositionY());
    EXPECT_TRUE(page(s)->getMc_goldrandom()->getMc_random_stonebuy10()->isVisible());
}

TEST_F(Shop, OfferListTextsLimitsAndPlaces)
{
    kavtest::LogCapture logs;
    setBought(800, 0);
    ShopComponent* s = open(1);
    EXPECT_EQ(1, s->getPage());
    EXPECT_TRUE(s->getLayout()->getMc_buy()->getBtn_equip()->isSelected());
    EXPECT_FALSE(s->getLayout()->getMc_random()->getBtn_hero()->isSelected());
    const std::vector<UI_shopsell_cell*> list = cells(s);
    const size_t n = Table_Manager::sharedDirector()->getTable_shopsellList().size();
    ASSERT_EQ(n, list.size());
    const float h = list[0]->getContentSize().height;
    // Cells stack from the top with a 13 gap above each one and below the last. With h = 100 and n
    // = 12, content is 113 × 12 + 13 = 1369; cell 0 sits at 1256 and cell 11 at 13, all at x 20.
    const float content = (h + 13) * n + 13;
    EXPECT_FLOAT_EQ(content, s->getContainer()->getContentSize().height);
    for (size_t k = 0; k < list.size(); ++k) {
        EXPECT_FLOAT_EQ(content - (k + 1) * (h + 13), list[k]->getPositionY()) << k;
        EXPECT_FLOAT_EQ(20, list[k]->getPositionX());
    }
    // At the top the first time.
    EXPECT_FLOAT_EQ(s->getScrollView()->getViewSize().height - content, s->getScrollView()->getContentOffset().y);

    // VIP 0: offer 6 (0:0_1:5) opens at VIP 1.
    EXPECT_EQ("小体力丹 VIP1开启", txt(cellOf(s, 6)->getTxt_itemname()));
    // Column 7 of 5: "  × 5", the price 30 × 5, the coin mark hidden.
    UI_shopsell_cell* five = cellOf(s, 9);
    EXPECT_EQ("小金币袋  × 5", txt(five->getTxt_itemname()));
    EXPECT_EQ("150", txt(five->getMc_shopsell_buy()->getTxt_money()));
    EXPECT_FALSE(five->getMc_shopsell_buy()->getMc_gold()->isVisible());
    EXPECT_TRUE(five->getMc_shopsell_buy()->getMc_crystal()->isVisible());
    // Coins: the diamond mark hidden; seals by column 4.
    EXPECT_FALSE(cellOf(s, 3)->getMc_shopsell_buy()->getMc_crystal()->isVisible());
    EXPECT_EQ("itemicon/img_itemseal_1.webp", cellOf(s, 1)->getLoader_seal()->getImagePath());
    EXPECT_EQ("", cellOf(s, 3)->getLoader_seal()->getImagePath());
    EXPECT_EQ("itemicon/img_miditem_2.webp", cellOf(s, 3)->getLoader_iconbottom()->getImagePath());
    // A hero offer reads the hero row.
    EXPECT_EQ("itemicon/" + std::to_string(Table_Manager::sharedDirector()->getTable_heroInfo(1031)->middleIconId) + ".webp",
              cellOf(s, 4)->getLoader_icon()->getImagePath());
    // The offer whose item row is missing stays bare, its id 0; bad limits are logged.
    EXPECT_EQ(nullptr, cellOf(s, 11));
    EXPECT_EQ(1, logs.countContaining("offer 11: no item 899"));
    EXPECT_EQ(1, logs.countContaining("offer 12: limits"));

    // VIP 1 with 2 bought: three left.
    setVip(1);
    // This adds a second buy-limit cell for item 800 next to the one with 0. With offer 6's VIP 1
    // limit of 5, the text shows 5 − 2 = 3 left.
    setBought(800, 2);
    // The notification alone rebuilds the list; no updateComponent is needed here.
    cocos2d::CCNotificationCenter::sharedNotificationCenter()->postNotification("onUpdateShopBuy");
    EXPECT_EQ("小体力丹 剩余3个", txt(cellOf(s, 6)->getTxt_itemname()));
}

// At VIP 0, offer 6 is still closed, so the tap asks with VIP box type 9 and empty data. Offer 3
// opens the batch dialog.
TEST_F(Shop, OfferTapsAndDrags)
{
    ShopComponent* s = open(1);
    takeEvents();
    // Not open at this VIP level: the VIP box.
    press(s, cellOf(s, 6)->getMc_shopsell_buy());
    EXPECT_EQ((std::vector<std::string>{"show ui_choisebox", "param ui_choisebox int=9 u32=0 u64=0 str="}), takeEvents());
    // Open: the batch dialog with the offer id.
    press(s, cellOf(s, 3)->getMc_shopsell_buy());
    EXPECT_EQ((std::vector<std::string>{"show ui_batch_shop"}), takeEvents());
    EXPECT_TRUE(shown("ui_batch_shop"));
    ui()->hide("ui_batch_shop");
    // A drag that moved the list and ends on an offer buys nothing.
    takeEvents();
    // The offset recorded here (start) is what the reopened screen restores, not the offset the
    // list was moved to afterwards.
    s->onTouchBeginCompoment(nullptr, nullptr);
    const cocos2d::CCPoint start = s->getScrollView()->getContentOffset();
    s->getScrollView()->setContentOffset(cocos2d::CCPoint(start.x, start.y + 40), false);
    touch(s, cellOf(s, 3)->getMc_shopsell_buy());
    EXPECT_TRUE(takeEvents().empty());
    // The list comes back at the last touched place.
    ui()->hide("ui_shop_random");
    frames(30);
    s = open(1);
    EXPECT_FLOAT_EQ(start.y, s->getScrollView()->getContentOffset().y);
}

// The offset is raised by 30 and recorded by the touch begin. The million coins let the coin draw
// send, and the onUpdateShop rebuild that follows keeps the offset and clears getDrawSent. A
// rebuild with no draw pending returns to the top.
TEST_F(Shop, TabsAndTheDrawPageKeepsItsPlaceAfterADraw)
{
    setVip(6);
    base()->money = 1000000;
    ShopComponent* s = open(0);
    EXPECT_TRUE(s->getLayout()->getMc_random()->getBtn_hero()->isSelected());
    // A touch at an offset, a draw, and the counter reply's rebuild: the offset holds.
    const cocos2d::CCPoint place(0, s->getScrollView()->getContentOffset().y + 30);
    s->getScrollView()->setContentOffset(place, false);
    s->onTouchBeginCompoment(nullptr, nullptr);
    s->buyHero(2, 1);
    cocos2d::CCNotificationCenter::sharedNotificationCenter()->postNotification("onUpdateShop");
    frames(2);
    EXPECT_FLOAT_EQ(place.y, s->getScrollView()->getContentOffset().y);
    EXPECT_FALSE(s->getDrawSent());
    // Without a draw the rebuild goes to the top.
    s->getScrollView()->setContentOffset(place, false);
    cocos2d::CCNotificationCenter::sharedNotificationCenter()->postNotification("onUpdateShop");
    frames(2);
    EXPECT_NE(place.y, s->getScrollView()->getContentOffset().y);
    // The tabs.
    press(s, s->getLayout()->getMc_buy());
    frames(2);
    EXPECT_EQ(1, s->getPage());
    EXPECT_TRUE(s->getLayout()->getMc_buy()->getBtn_equip()->isSelected());
    takeEvents();
    press(s, s->getLayout()->getMc_money());
    // The money tab first hides the shop and then shows the charge screen, in that order.
    EXPECT_EQ((std::vector<std::string>{"hide ui_shop_random", "show ui_charge"}), takeEvents());
}

} // namespace
