// The exchange shops: the sunshine shop's list geometry, tier gate, currency checks, refreshes,
// drag filter, long questions and count-downs; its high-tier notice with the kept effect and the
// queue; the bun shop's holdings over the bags, auto-selection, refresh prices, tab gates, the
// packet cycle on the scheduler, results, hints, reminders and the end of its activity.
#include "EventScreenFixture.h"

#include <algorithm>
#include <functional>

#include "AnimateNode.h"
#include "EffectNodes.h"
#include "HighSunShineComponent.h"
#include "INS_TableView.h"
#include "INS_UIWidgets.h"
#include "RecoverComponent.h"
#include "SunShineComponent.h"
#include "UI_active_fox.h"
#include "UI_active_fox_cell.h"
#include "UI_sunshine.h"
#include "UI_sunshine_begin.h"
#include "UI_sunshine_cell.h"
#include "log_capture.h"

using namespace cocos2d;
using namespace zuz1000;
using eventtest::txt;
using eventtest::visible;
using kavtest::ScreenEnvironment;

namespace {

// VIP 9 for a charge of 5000 (the sample table stops at VIP 6).
void addVipRows()
{
    // Rows for levels 7 to 9 go into the VIP table; the second column rises 20000, 30000, 50000,
    // and every column after it is blank or zero.
    ScreenEnvironment::addRows("vip.txt", {"7\t20000\t\t\t\t0\t0\t0\t0", "8\t30000\t\t\t\t0\t0\t0\t0",
                                           "9\t50000\t\t\t\t0\t0\t0\t0"});
}

// Gives the player a charge total through the same message the charge info is set from, so the VIP
// level comes from the table rows rather than being set directly.
void setVip(uint32_t chargeNum)
{
    msg::vip_get_step step;
    step.set_charge_num(chargeNum);
    MainCharacter::instance()->set_charge_info(step);
}

void setProp(uint32_t id, uint32_t count)
{
    // The card gets the base id as well as the count, so lookups that go by base id find it just
    // as lookups by key do.
    PropCard& card = MainCharacter::instance()->prop_bag()[id];
    card.info.set_dwbaseid(id);
    card.info.set_num(count);
}

// Each pair is (sunshine_id, tier), and the tier goes into the item's type field. A good is marked
// bought only when its id equals bought. For example, goods({{901, 1}}, 901) yields one tier-1
// good with is_buy 1. The default of 0 marks none, since no test good uses id 0.
msg::pack_sunshine_item goods(const std::vector<std::pair<uint32_t, uint32_t>>& idTier, uint32_t bought = 0)
{
    msg::pack_sunshine_item items;
    for (const auto& g : idTier) {
        msg::sunshine_item* item = items.add_sunshine_item_list();
        item->set_sunshine_id(g.first);
        item->set_type(g.second);
        item->set_is_buy(g.first == bought ? 1 : 0);
    }
    return items;
}

// A whole tap: its begin (the drag filter's mark) and its end.
void press(UIObject* screen, INS_UISprite* sprite)
{
    // A fatal assertion in a void helper returns only from the helper, so the caller goes on after
    // a null sprite; the failure is still recorded.
    ASSERT_NE(nullptr, sprite);
    screen->onTouchBeginCompoment(sprite, nullptr, nullptr);
    screen->onTouchEndCompoment(sprite, nullptr, nullptr);
}

// Each test builds a fresh sunshine screen over the fixture's tables, with the extra VIP rows and
// the test goods below.
class SunshineTest : public eventtest::EventScreenTest {
protected:
    void SetUp() override
    {
        EventScreenTest::SetUp();
        addVipRows();
        // Test goods: 901 diamonds 500 of hero 1041, 902 coins 5000, 903 stones 10, 904 a long name,
        // 905 an unknown currency, 906 an item the tables lack.
        ScreenEnvironment::addRows("sunshine.txt", {"901\t1\t1041\t1\t0\t3\t500\t0\t0\t", "902\t2\t3001\t2\t0\t2\t5000\t0\t0\t",
                                                    "903\t2\t3003\t1\t0\t1\t10\t0\t0\t", "904\t2\t9904\t1\t0\t3\t10\t0\t0\t",
                                                    "905\t2\t3001\t1\t0\t7\t10\t0\t0\t",
                                                    "906\t2\t99998\t1\t0\t3\t10\t0\t0\t"});
        // The long name repeats a 7-character phrase 12 times, giving 84 CJK characters (252 bytes
        // in UTF-8). The exchange question that embeds it must keep it whole.
        ScreenEnvironment::addRows("item.txt", {"9904\t" + longName() +
                                                "\t13\t2\t0\t0\t0\t0\t0\t0\t\t0\t0\t10854\t854\t20854\t长名\t"});
    }
    static std::string longName()
    {
        std::string name;
        for (int i = 0; i < 12; ++i)
            name += "混沌初开的宝物";
        return name;
    }
    // The world map's answer: the goods stored and the shop shown as the 10122 handler does.
    SunShineComponent* deal(const msg::pack_sunshine_item& items, uint32_t refreshAt = 0)
    {
        // A refreshAt of 0 means the next refresh comes an hour from the test clock, far enough
        // ahead that no count-down reaches it during a test.
        others()->setSunShineItemInfo(refreshAt ? refreshAt : uint32_t(now + 3600), items);
        // With no parameter the shop opens on tier 1, as the list tests expect. Showing it again
        // over an open screen redraws the same component, which is why tests keep using earlier
        // pointers.
        ui()->show("ui_sunshine", 359, nullptr, true);
        return screen<SunShineComponent>("ui_sunshine");
    }
    SunShineComponent* showTier(int tier)
    {
        // The int parameter carries the tier to open on. The caller still has to grant tier 2, or
        // the shop stays on tier 1.
        UIComponentPara* para = new UIComponentPara();
        para->setIntParam(tier);
        ui()->show("ui_sunshine", 359, para, true);
        return screen<SunShineComponent>("ui_sunshine");
    }
    // Ten goods with ids 1 to 10, all of one tier, enough to make the list scroll.
    static std::vector<std::pair<uint32_t, uint32_t>> tenOf(uint32_t tier)
    {
        std::vector<std::pair<uint32_t, uint32_t>> out;
        for (uint32_t id = 1; id <= 10; ++id)
            out.emplace_back(id, tier);
        return out;
    }
    // The confirmation box seen through the test screen type, so its int, u32, u64, bool and
    // string parameters can be read.
    kavtest::ParamScreen* box() { return screen<kavtest::ParamScreen>("ui_choisebox"); }
};

// Ten tier-1 goods lie one per row, 153 apart: 9 × 153 = 1377 for the first cell and 0 for the
// last. The content is 1550 high. Tier 2 holds no goods here and shrinks to 20 with no cells.
TEST_F(SunshineTest, ListGeometryOfTenGoodsAndOfAnEmptyTier)
{
    setVip(5000);
    base()->level = 40;
    SunShineComponent* s = deal(goods(tenOf(1)));
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(s->getContentHeight(), 1550);
    ASSERT_EQ(s->getCurItems().size(), 10u);
    EXPECT_EQ(s->cellAt(0)->getPositionY(), 1377);
    EXPECT_EQ(s->cellAt(9)->getPositionY(), 0);
    EXPECT_EQ(s->cellAt(0)->getPositionX(), 70);
    EXPECT_EQ(s->getScrollView()->getContentSize().height, 1550);
    // The list starts at its top.
    EXPECT_EQ(s->getScrollView()->getContentOffset().y, s->getScrollView()->getViewSize().height - 1550);
    EXPECT_EQ(txt(s->cellAt(7)->getTxt_name()), "蚩尤 * 1");
    EXPECT_TRUE(visible(s->cellAt(7)->getMc_sunshine()));
    EXPECT_EQ(txt(s->cellAt(7)->getTxt_cost()), "日耀石:200");
    EXPECT_EQ(txt(s->cellAt(1)->getTxt_cost()), "金币:5000");
    EXPECT_TRUE(visible(s->cellAt(5)->getMc_stone()));
    EXPECT_FALSE(visible(s->cellAt(5)->getMc_gold()));
    // A charge of 5000 at level 40 opens tier 2 for good, so the equipment tab switches tiers, and
    // only the tab pressed stays selected.
    press(s, s->getLayout()->getMc_equip()->getBtn_equip());
    EXPECT_EQ(s->getCurTier(), 2);
    EXPECT_EQ(s->getContentHeight(), 20);
    EXPECT_EQ(s->getListContainer()->getChildrenCount(), 0u);
    EXPECT_TRUE(s->getLayout()->getMc_equip()->getBtn_equip()->isSelected());
    EXPECT_FALSE(s->getLayout()->getMc_hero()->getBtn_hero()->isSelected());
}

// Tier 2 opens for good once both VIP and player level suffice. Otherwise it opens only while a
// granted end time lies ahead, and otherwise reminder 125 answers. A grant of 100 s shows
// 00:01:40, and 3700 s shows 01:01:40. A charge of 3000 at level 50 still needs the grant.
TEST_F(SunshineTest, HighTierGateByVipLevelAndGrantedEnd)
{
    struct Case {
        uint32_t charge;
        uint32_t level;
        long long endIn; // 0: none granted
        bool open;
        std::string state;
    } cases[] = {
        {5000, 40, 0, true, "高阶已永久开启"},
        {5000, 40, 100, true, "高阶已永久开启"},
        {5000, 39, 0, false, ""},
        {5000, 39, 100, true, "剩余 00:01:40关闭高阶"},
        {3000, 50, 3700, true, "剩余 01:01:40关闭高阶"},
    };
    for (const Case& c : cases) {
        setVip(c.charge);
        base()->level = c.level;
        // An end time of 0 stands for no grant; otherwise the end lies endIn seconds after the
        // test clock.
        others()->sunShineHighEndTime = c.endIn ? uint32_t(now + c.endIn) : 0;
        SunShineComponent* s = deal(goods({{1, 1}, {2, 2}}));
        // Clears the show events so that only what the tab press causes is compared.
        takeEvents();
        press(s, s->getLayout()->getMc_equip()->getBtn_equip());
        EXPECT_EQ(s->getCurTier(), c.open ? 2 : 1) << c.charge << " " << c.level << " " << c.endIn;
        if (c.open) {
            EXPECT_EQ(txt(s->getLayout()->getTxt_refresh_stone()), c.state);
            EXPECT_EQ(txt(s->getLayout()->getTxt_price()), "使用200钻石可刷新一次");
        } else {
            EXPECT_EQ(takeEvents(), std::vector<std::string>{"reminder 125"});
        }
        // Going back to the hero tab puts tier 1 back, so the next case starts from the same
        // state.
        press(s, s->getLayout()->getMc_hero()->getBtn_hero());
        EXPECT_EQ(s->getCurTier(), 1);
    }
}

// Gold holds diamonds, money holds coins, and kStone counts stones. One unit below the price gives
// reminder 1, 26 or 127 in turn. At the price, box 22 asks, with the good's id in u64. Good 906
// has no item row but a priced currency, so diamonds are still checked first.
TEST_F(SunshineTest, CurrencyChecksAgainstTheHolding)
{
    struct Case {
        uint32_t id;
        uint32_t gold, money, stones;
        std::vector<std::string> events;
    } cases[] = {
        {901, 499, 0, 0, {"reminder 1"}},
        {901, 500, 0, 0, {"show ui_choisebox", "param ui_choisebox int=22 u32=0 u64=901 str=是否花费500钻石兑换夸父"}},
        {902, 0, 4999, 0, {"reminder 26"}},
        {902, 0, 5000, 0, {"show ui_choisebox", "param ui_choisebox int=22 u32=0 u64=902 str=是否花费5000金币兑换体力药水"}},
        {903, 0, 0, 9, {"reminder 127"}},
        {903, 0, 0, 10, {"show ui_choisebox", "param ui_choisebox int=22 u32=0 u64=903 str=是否花费10日耀石兑换青铜宝箱"}},
        // No words for the question, but the box asks all the same: an unknown currency (not
        // checked), a good the tables do not name (checked first), a good without its row.
        {905, 0, 0, 0, {"show ui_choisebox", "param ui_choisebox int=22 u32=0 u64=905 str="}},
        {906, 9, 0, 0, {"reminder 1"}},
        {906, 10, 0, 0, {"show ui_choisebox", "param ui_choisebox int=22 u32=0 u64=906 str="}},
        {99999, 0, 0, 0, {"show ui_choisebox", "param ui_choisebox int=22 u32=0 u64=99999 str="}},
    };
    for (const Case& c : cases) {
        base()->gold = c.gold;
        base()->money = c.money;
        setProp(SunShineComponent::kStone, c.stones);
        SunShineComponent* s = deal(goods({{c.id, 1}}));
        // Hiding the box from the last case lets this case's tap record a fresh show event.
        ui()->hide("ui_choisebox");
        takeEvents();
        kavtest::LogCapture log;
        press(s, s->cellAt(0)->getMc_get());
        EXPECT_EQ(takeEvents(), c.events) << c.id;
        // A question counts as worded when its string parameter is not empty. A box shown with
        // empty text must log "has no question" exactly once, and a worded box must log nothing.
        const bool worded = c.events.size() == 2 && c.events[1].back() != '=';
        EXPECT_EQ(kavtest::LogCapture::countContaining("has no question"), c.events.size() == 2 && !worded ? 1 : 0)
            << c.id;
    }
    // A bought good: its button off, its area answers 126 and asks nothing.
    base()->gold = 9999;
    // Good 901 is passed as bought. With 9999 diamonds held, only the bought flag can explain why
    // nothing is asked.
    SunShineComponent* s = deal(goods({{901, 1}}, 901));
    takeEvents();
    EXPECT_FALSE(s->cellAt(0)->getMc_get()->getBtn_get()->isEnabled());
    press(s, s->cellAt(0)->getMc_get());
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"reminder 126"});
}

// On tier 2 the box gets u32 1 where tier 1 gets 0. The 10-diamond price against 100 held lets the
// box open, and the string must carry the whole long name.
TEST_F(SunshineTest, ExchangeOnTierTwoSetsTheFlagAndALongNameIsKeptWhole)
{
    base()->gold = 100;
    others()->sunShineHighEndTime = uint32_t(now + 600);
    others()->setSunShineItemInfo(uint32_t(now + 60), goods({{901, 2}, {904, 2}}));
    SunShineComponent* s = showTier(2);
    press(s, s->cellAt(1)->getMc_get());
    ASSERT_NE(nullptr, box());
    EXPECT_TRUE(box()->getComponentParam()->getBoolParam());
    const std::string question = box()->getComponentParam()->getStringParam();
    EXPECT_EQ(question, "是否花费10钻石兑换" + longName());
    // The question runs well past 59 bytes: the long name alone is 252, so any cut at that length
    // would fail.
    EXPECT_GT(question.size(), 59u);
    EXPECT_EQ(box()->getComponentParam()->getUInt32Param(), 1u);
}

TEST_F(SunshineTest, RefreshByEmblemDiamondsAndClosedHighTier)
{
    base()->gold = 500;
    // Tier 1 with an emblem: at once, and the next list starts at the top.
    setProp(SunShineComponent::kEmblem, 2);
    SunShineComponent* s = deal(goods(tenOf(1)));
    EXPECT_EQ(txt(s->getLayout()->getTxt_refresh_stone()), "当前拥有刷新徽记2个");
    EXPECT_EQ(txt(s->getLayout()->getTxt_price()), "使用刷新徽记或20钻石可刷新一次");
    const CCPoint top = s->getScrollView()->getContentOffset();
    s->getScrollView()->setContentOffset(CCPoint(0, top.y + 300));
    // A touch begin with no sprite still records the drag filter's mark, the offset that later
    // taps and redraws are compared against.
    s->onTouchBeginCompoment(nullptr, nullptr, nullptr);
    takeEvents();
    press(s, s->getLayout()->getMc_refresh());
    EXPECT_EQ(sent(takeEvents()), std::vector<std::string>{"cmd 10121 0101"});
    // After a refresh the replied list snaps back to the top, even though the scroll was moved 300
    // down.
    deal(goods(tenOf(1)));
    EXPECT_EQ(s->getScrollView()->getContentOffset().y, top.y);
    // Without the flag, the same count of goods keeps the offset of the last touch.
    s->getScrollView()->setContentOffset(CCPoint(0, top.y + 300));
    s->onTouchBeginCompoment(nullptr, nullptr, nullptr);
    // With no refresh pending, a redraw of the same number of goods keeps the offset of the last
    // touch.
    deal(goods(tenOf(1)));
    EXPECT_EQ(s->getScrollView()->getContentOffset().y, top.y + 300);
    // Tier 1 without an emblem asks for diamonds (box 8 with the tier).
    setProp(SunShineComponent::kEmblem, 0);
    takeEvents();
    press(s, s->getLayout()->getMc_refresh());
    // Box 8 asks for diamonds, and its u32 parameter is the tier being refreshed.
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"show ui_choisebox", "param ui_choisebox int=8 u32=1 u64=0 str="}));
    ui()->hide("ui_choisebox");
    // Tier 2 while open asks for 200; once closed a tap does nothing and shows nothing.
    others()->sunShineHighEndTime = uint32_t(now + 5);
    s = showTier(2);
    takeEvents();
    press(s, s->getLayout()->getMc_refresh());
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"show ui_choisebox", "param ui_choisebox int=8 u32=2 u64=0 str="}));
    ui()->hide("ui_choisebox");
    now += 10;
    takeEvents();
    press(s, s->getLayout()->getMc_refresh());
    EXPECT_TRUE(takeEvents().empty());
    // The tab stays on tier 2; its exchange does nothing either.
    s = deal(goods({{901, 2}}));
    EXPECT_EQ(s->getCurTier(), 2);
    takeEvents();
    press(s, s->cellAt(0)->getMc_get());
    EXPECT_TRUE(takeEvents().empty());
}

// The tier-2 tab lists only goods of type 2: first two of three, then three of four after the new
// reply. The reply keeps the tab on tier 2.
TEST_F(SunshineTest, ARepliedListKeepsTierTwo)
{
    others()->sunShineHighEndTime = uint32_t(now + 600);
    others()->setSunShineItemInfo(uint32_t(now + 60), goods({{1, 1}, {2, 2}, {3, 2}}));
    SunShineComponent* s = showTier(2);
    ASSERT_EQ(s->getCurItems().size(), 2u);
    deal(goods({{1, 1}, {2, 2}, {3, 2}, {4, 2}}));
    EXPECT_EQ(s->getCurTier(), 2);
    EXPECT_EQ(s->getCurItems().size(), 3u);
}

// The row-less good, the tier-3 good and the repeat of good 1 are each logged once. Three of the
// four goods are drawn, and the row-less one keeps the layout's default name.
TEST_F(SunshineTest, BadGoodsAreLoggedAndTheRestDrawn)
{
    kavtest::LogCapture log;
    // A good without its row, one of tier 3 and one dealt twice.
    SunShineComponent* s = deal(goods({{1, 1}, {99999, 1}, {4, 3}, {1, 1}}));
    ASSERT_EQ(s->getCurItems().size(), 3u);
    EXPECT_EQ(txt(s->cellAt(1)->getTxt_name()), "英雄 * 1"); // the layout's own text: blank of data
    EXPECT_EQ(txt(s->cellAt(0)->getTxt_name()), "青铜宝箱 * 1");
    EXPECT_EQ(kavtest::LogCapture::countContaining("good 99999 has no sunshine row"), 1);
    EXPECT_EQ(kavtest::LogCapture::countContaining("good 4 is of tier 3"), 1);
    EXPECT_EQ(kavtest::LogCapture::countContaining("good 1 is dealt twice"), 1);
}

// A 40-point scroll after the touch begin marks the next taps as a drag, so the good and the
// refresh send nothing. The close button is not filtered.
TEST_F(SunshineTest, DragPressesNothingButCloseStillCloses)
{
    base()->gold = 1000;
    SunShineComponent* s = deal(goods(tenOf(1)));
    s->onTouchBeginCompoment(nullptr, nullptr, nullptr);
    s->getScrollView()->setContentOffset(CCPoint(0, s->getScrollView()->getContentOffset().y + 40));
    takeEvents();
    touch(s, s->cellAt(5)->getMc_get());
    touch(s, s->getLayout()->getMc_refresh());
    EXPECT_TRUE(takeEvents().empty());
    touch(s, s->getLayout()->getUIChildByName("mc_close"));
    EXPECT_FALSE(shown("ui_sunshine"));
}

// The refresh count-down and the tier-2 count-down stop at zero 3 s past their end instead of
// wrapping. update() rereads the stone count from the bag.
TEST_F(SunshineTest, CountDownsNeverWrapAndTheDecompositionOpens)
{
    others()->sunShineHighEndTime = uint32_t(now + 3);
    SunShineComponent* s = deal(goods({{1, 1}}), uint32_t(now + 2));
    EXPECT_EQ(txt(s->getLayout()->getTxt_time()), "距离下一次刷新时间 00:00:02");
    seconds(5);
    EXPECT_EQ(txt(s->getLayout()->getTxt_time()), "距离下一次刷新时间 00:00:00");
    setProp(SunShineComponent::kStone, 37);
    s->update();
    EXPECT_EQ(txt(s->getLayout()->getTxt_sunshinenum()), "日耀石 37");
    takeEvents();
    // The decomposition button hides the shop first and then shows the equipment option screen.
    press(s, s->getLayout()->getMc_sale());
    const std::vector<std::string> events = screensOnly(takeEvents());
    EXPECT_EQ(events.front(), "hide ui_sunshine");
    EXPECT_NE(std::find(events.begin(), events.end(), "show ui_equip_option"), events.end());
}

// The notice is queued under kKeySunshine with another screen after it, then shown through the
// queue so that a tap can move the queue on.
TEST_F(SunshineTest, NoticeKeepsItsEffectAndLeadsIntoTierTwo)
{
    FubenEndUIManager* queue = FubenEndUIManager::instance();
    ComponentInfo notice;
    notice.name = "ui_sunshine_begin";
    queue->addComponentInfo(FubenEndUIManager::kKeySunshine, notice);
    ComponentInfo next;
    next.name = "ui_itemtips";
    queue->addComponentInfo(FubenEndUIManager::kKeySunshine + 1, next);
    queue->showComponentInfo();
    HighSunShineComponent* h = screen<HighSunShineComponent>("ui_sunshine_begin");
    ASSERT_NE(nullptr, h);
    ASSERT_NE(nullptr, h->getEffect());
    EXPECT_EQ(txt(h->getLayout()->getMc_info()->getTxt_detail()), "点击前往");
    SoulLevelUp* effect = h->getEffect();
    // The retain keeps the effect alive after the screen lets go of it, so its parent can still be
    // checked. The matching release comes after that check.
    effect->retain();
    // Three seconds is past the effect's timeline, yet the effect stays on the layout until the
    // notice goes.
    seconds(3); // past its timeline
    EXPECT_EQ(effect->getParent(), h->getLayout());
    takeEvents();
    // Tier 2 must be open at tap time for the shop to open on it. The tap sends 10121 with tier 2
    // and the refresh flag.
    others()->sunShineHighEndTime = uint32_t(now + 600);
    press(h, h->getLayout()->getUIChildByName("mc_touch"));
    // Two frames let the notice's removal run, after which the effect has no parent and the screen
    // holds none.
    frames(2);
    EXPECT_EQ(nullptr, effect->getParent());
    effect->release();
    EXPECT_EQ(nullptr, h->getEffect());
    const std::vector<std::string> events = takeEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "show ui_itemtips"), events.end()); // the queue went on
    EXPECT_EQ(sent(events), std::vector<std::string>{"cmd 10121 0201"});
    ASSERT_NE(nullptr, screen<SunShineComponent>("ui_sunshine"));
    EXPECT_EQ(screen<SunShineComponent>("ui_sunshine")->getCurTier(), 2);
}

// ---- the bun shop ----

class BunShopTest : public eventtest::EventScreenTest {
protected:
    // The column comment names the foxactive fields. Offer 905 has an unknown kind, offer 906 an
    // unknown currency, and offer 904 needs 0.
    void SetUp() override
    {
        EventScreenTest::SetUp();
        addVipRows();
        // id kind thing need base bonus - currency
        ScreenEnvironment::addRows("foxactive.txt",
                                   {"901\t1\t1031\t2\t100\t50\t0\t2", "902\t3\t2001\t1\t200\t100\t0\t1",
                                    "903\t2\t6\t1\t30\t30\t0\t2", "904\t1\t1041\t0\t10\t5\t0\t1",
                                    "905\t9\t2001\t1\t10\t5\t0\t1", "906\t2\t7\t1\t10\t5\t0\t5"});
    }
    // Each inner vector is a tab and each id is an offer in it. Info slot 0 holds the free
    // refreshes left, slot 1 the paid refreshes so far, and slot 3 is set to now + 600.
    void store(const std::vector<std::vector<uint32_t>>& tabs, uint32_t freeLeft = 0, uint32_t paid = 0)
    {
        msg::pack_baozipu data;
        for (const auto& tab : tabs) {
            msg::baozipu_cell_info* cell = data.add_list();
            for (uint32_t id : tab)
                cell->add_prop_list()->set_table_id(id);
        }
        others()->baoZiPuData = data;
        others()->baoZiPuInfo[0] = freeLeft;
        others()->baoZiPuInfo[1] = paid;
        others()->baoZiPuInfo[3] = uint32_t(now + 600);
    }
    static void hero(uint64_t id, uint32_t base, bool lineUp = false)
    {
        // A line-up hero replaces the whole battle list with this one id.
        me()->bagcards()[id].info.set_dwbaseid(base);
        if (lineUp)
            me()->set_battlecards({id});
    }
    // A non-zero wornBy sets the piece's hero id, and such pieces are left out of the holdings.
    static void equipment(uint64_t id, uint32_t base, uint64_t wornBy = 0)
    {
        ItemCard& card = me()->item_bag()[id];
        card.info.set_dwbaseid(base);
        card.info.set_heroid(wornBy);
    }
    RecoverComponent* open()
    {
        ui()->show("ui_active_fox", 0, nullptr, true);
        return screen<RecoverComponent>("ui_active_fox");
    }
    // Gives "boss" for the selected offer, "normal" for an open one and "off" for a closed one,
    // joined when more than one bar shows. A missing cell gives "none".
    static std::string bar(UI_active_fox_cell* c)
    {
        if (!c)
            return "none";
        return std::string(visible(c->getMc_img_normalbar_boss()) ? "boss" : "") +
               (visible(c->getMc_normalbar()) ? "normal" : "") + (visible(c->getMc_img_normalbar_disable()) ? "off" : "");
    }
};

// A line-up hero and a worn piece are not counted. A prop counts as one entry whatever its
// quantity. An offer needing 0 still needs one held, and an unknown kind holds nothing.
TEST_F(BunShopTest, HoldingsOverTheBags)
{
    struct Case {
        uint32_t offer;
        std::function<void()> bags;
        int held;
        bool can;
    } cases[] = {
        {901, [] { hero(1, 1031); hero(2, 1031); }, 2, true},
        {901, [] { hero(1, 1031); hero(2, 1031, true); }, 1, false},       // the line-up hero stays
        {902, [] { equipment(5, 2001); equipment(6, 2001, 77); }, 1, true},  // the worn piece stays
        {902, [] { equipment(6, 2001, 77); }, 0, false},
        {903, [] { setProp(6, 40); }, 1, true},                              // an entry, not its quantity
        {904, [] {}, 0, false},                                              // needing 0 still needs one
        {904, [] { hero(3, 1041); }, 1, true},
        {905, [] { equipment(5, 2001); }, 0, false},                         // unknown kind
    };
    for (const Case& c : cases) {
        // The VIP rows are added again after the reset, as SetUp does, so each case starts from
        // the same tables and empty bags.
        resetState();
        addVipRows();
        store({{c.offer, c.offer, c.offer}});
        c.bags();
        RecoverComponent* r = open();
        ASSERT_NE(nullptr, r);
        EXPECT_EQ(r->isCanExchange(0), c.can) << c.offer;
        EXPECT_EQ(r->heldCount(0), c.held) << c.offer;
        ui()->hide("ui_active_fox");
    }
}

// Offers 903 (prop 6 held), 901 (two heroes needed, none held) and 902 (one free piece) are
// searched from the last one, so offer 2 is chosen. Its full amount is 200 + 100 = 300. After
// choosing offer 0 it is 30 + 30 = 60.
TEST_F(BunShopTest, AutoSelectsFromTheLastOfferAndKeepsThePlayersChoice)
{
    store({{903, 901, 902}});
    setProp(6, 1);
    equipment(5, 2001);
    RecoverComponent* r = open();
    ASSERT_TRUE(r->hasSelection());
    EXPECT_EQ(r->getSelected(), 2);
    EXPECT_EQ(r->getFullAmount(), 300);
    EXPECT_EQ(bar(r->cellOf(0)), "normal");
    EXPECT_EQ(bar(r->cellOf(1)), "off");
    EXPECT_EQ(bar(r->cellOf(2)), "boss");
    EXPECT_EQ(txt(r->cellOf(2)->getTxt_money()), "200金币");
    EXPECT_EQ(txt(r->cellOf(2)->getTxt_vic()), "100金币");
    EXPECT_EQ(txt(r->cellOf(0)->getTxt_money()), "30钻石");
    EXPECT_EQ(txt(r->cellOf(1)->getTxt_all()), "共有:0");
    EXPECT_EQ(txt(r->cellOf(1)->getTxt_name()), "精卫");
    EXPECT_EQ(txt(r->cellOf(0)->getTxt_name()), "菜包子"); // a prop offer names its thing by the item table
    // The player's choice survives a redraw; a tap on a closed offer changes nothing.
    press(r, r->cellOf(0)->getUIChildByName("mc_bar"));
    EXPECT_EQ(r->getSelected(), 0);
    press(r, r->cellOf(1)->getUIChildByName("mc_bar"));
    EXPECT_EQ(r->getSelected(), 0);
    r->update();
    EXPECT_EQ(r->getSelected(), 0);
    EXPECT_EQ(bar(r->cellOf(0)), "boss");
    EXPECT_EQ(r->getFullAmount(), 60);
}

// A tab with two offers draws its third blank and closed. A tab the data lacks closes all three
// and clears the selection.
TEST_F(BunShopTest, MissingTabsAndOffersDrawBlankAndClosed)
{
    store({{903, 901}});
    setProp(6, 1);
    RecoverComponent* r = open();
    EXPECT_EQ(bar(r->cellOf(2)), "off");
    EXPECT_EQ(txt(r->cellOf(2)->getTxt_name()), "");
    EXPECT_EQ(txt(r->cellOf(2)->getTxt_money()), "");
    EXPECT_EQ(r->getSelected(), 0);
    press(r, r->getLayout()->getMc_rank()->getBtn_equip());
    EXPECT_EQ(r->getTab(), 1);
    for (int o = 0; o < 3; ++o)
        EXPECT_EQ(bar(r->cellOf(o)), "off") << o;
    EXPECT_FALSE(r->hasSelection());
    // An unknown currency: no amount texts.
    store({{906, 906, 906}});
    setProp(7, 1);
    r->update();
    press(r, r->getLayout()->getMc_battle()->getBtn_hero());
    EXPECT_EQ(txt(r->cellOf(0)->getTxt_money()), "");
    EXPECT_EQ(txt(r->cellOf(0)->getTxt_vic()), "");
}

// The first tap uses one of the two free refreshes and sends at once. After that the price is
// min(20 × (paid + 1), 100): 0 paid costs 20, 1 costs 40, 3 costs 80, and 4 or 9 cost 100. Holding
// 19 against a price of 20 gives reminder 1.
TEST_F(BunShopTest, RefreshFreeThenPricedTwentyToAHundred)
{
    store({{901, 901, 901}}, 2);
    RecoverComponent* r = open();
    EXPECT_TRUE(visible(r->getLayout()->getMc_refresh()->getTxt_count()));
    EXPECT_EQ(txt(r->getLayout()->getMc_refresh()->getTxt_count()), "2");
    takeEvents();
    press(r, r->getLayout()->getMc_refresh()->getUIChildByName("btn_refresh"));
    EXPECT_EQ(sent(takeEvents()), std::vector<std::string>{"cmd 10199 0101"});
    struct Case {
        uint32_t paid;
        uint32_t gold;
        std::string event;
    } cases[] = {{0, 20, "param ui_choisebox int=24 u32=0 u64=1 str=是否花费20钻石强制刷新"},
                 {0, 19, "reminder 1"},
                 {1, 40, "param ui_choisebox int=24 u32=0 u64=1 str=是否花费40钻石强制刷新"},
                 {3, 80, "param ui_choisebox int=24 u32=0 u64=1 str=是否花费80钻石强制刷新"},
                 {4, 100, "param ui_choisebox int=24 u32=0 u64=1 str=是否花费100钻石强制刷新"},
                 {9, 100, "param ui_choisebox int=24 u32=0 u64=1 str=是否花费100钻石强制刷新"}};
    for (const Case& c : cases) {
        store({{901, 901, 901}}, 0, c.paid);
        base()->gold = c.gold;
        r->update();
        // With no free refreshes left the time image stays hidden after each redraw.
        EXPECT_FALSE(visible(r->getLayout()->getMc_img_time()));
        ui()->hide("ui_choisebox");
        takeEvents();
        press(r, r->getLayout()->getMc_refresh()->getUIChildByName("btn_refresh"));
        const std::vector<std::string> events = takeEvents();
        EXPECT_NE(std::find(events.begin(), events.end(), c.event), events.end()) << c.paid << " " << c.gold;
    }
}

// Each case opens a fresh screen with a different charge. A charge of 0 or 50 refuses the item tab
// with reminder 107, and the equipment tab becomes touchable from 50. A charge of 100 reaches tab
// 2 while its button is still not touchable, and 500 makes it touchable too.
TEST_F(BunShopTest, TabsGatedByVipLevel)
{
    store({{901, 901, 901}, {902, 902, 902}, {903, 903, 903}});
    struct Case {
        uint32_t charge;
        int tabAfterItems;
        bool equipTouchable, itemTouchable;
        std::vector<std::string> reminders;
    } cases[] = {{0, 0, false, false, {"reminder 107"}},
                 {50, 0, true, false, {"reminder 107"}},
                 {100, 2, true, false, {}},
                 {500, 2, true, true, {}}};
    for (const Case& c : cases) {
        resetState();
        addVipRows();
        store({{901, 901, 901}, {902, 902, 902}, {903, 903, 903}});
        setVip(c.charge);
        RecoverComponent* r = open();
        takeEvents();
        press(r, r->getLayout()->getMc_exchange()->getBtn_item());
        EXPECT_EQ(r->getTab(), c.tabAfterItems) << c.charge;
        std::vector<std::string> reminders;
        for (const std::string& e : takeEvents())
            if (e.compare(0, 9, "reminder ") == 0)
                reminders.push_back(e);
        EXPECT_EQ(reminders, c.reminders) << c.charge;
        EXPECT_EQ(r->getLayout()->getMc_rank()->getBtn_equip()->isTouchable(), c.equipTouchable) << c.charge;
        EXPECT_EQ(r->getLayout()->getMc_exchange()->getBtn_item()->isTouchable(), c.itemTouchable) << c.charge;
        // Removing the screen and waiting two frames makes the next case build a fresh component
        // instead of reusing this one.
        ui()->remove("ui_active_fox");
        frames(2);
    }
}

TEST_F(BunShopTest, PacketCycleOnTheSchedulerAndResults)
{
    store({{903, 901, 901}});
    setProp(6, 1);
    RecoverComponent* r = open();
    UI_active_fox* l = r->getLayout();
    takeEvents();
    // Offer 0 is selected and held, so packet 2 sends 10201 and the shop stays not ready until the
    // cycle ends.
    press(r, l->getBtn_packetclose2());
    EXPECT_EQ(sent(takeEvents()), std::vector<std::string>{"cmd 10201 010200000000"});
    EXPECT_FALSE(r->isReady());
    EXPECT_FALSE(l->getBtn_packetclose1()->isTouchable());
    // A tap while not ready sends nothing but keeps the packet.
    press(r, l->getBtn_packetclose1());
    EXPECT_TRUE(sent(takeEvents()).empty());
    EXPECT_EQ(r->getPacket(), 1);
    press(r, l->getBtn_packetclose2());
    const unsigned anchorOnly = l->getMc_gravityPoint()->getChildrenCount();
    // The server's result on packet 2: the full amount opens it big.
    r->setReward(60);
    EXPECT_TRUE(visible(l->getMc_img_packetopenbe2()));
    EXPECT_FALSE(visible(l->getBtn_packetclose2()));
    EXPECT_EQ(l->getMc_gravityPoint()->getChildrenCount(), anchorOnly + 1);
    frames(7); // 0.1 s: the bars again
    EXPECT_FALSE(r->isReady());
    frames(30); // 0.5 s: the hints run again
    EXPECT_FALSE(r->isReady());
    // The cycle runs on the scheduler: bars after 0.1 s, hints after 0.5 s, and the packets back
    // and touchable after 1.5 s in all.
    frames(60); // 1.5 s: packets back
    EXPECT_TRUE(r->isReady());
    EXPECT_FALSE(visible(l->getMc_img_packetopenbe2()));
    EXPECT_TRUE(visible(l->getBtn_packetclose2()));
    EXPECT_TRUE(l->getBtn_packetclose1()->isTouchable());
    // Another amount on packet 1: the other face; 0 changes nothing.
    press(r, l->getBtn_packetclose1());
    // 35 is below the full amount of 60, so packet 1 shows its other face. A result of 0
    // afterwards hides the face and resets the stored reward.
    r->setReward(35);
    EXPECT_TRUE(visible(l->getMc_img_packetopenno1()));
    EXPECT_FALSE(visible(l->getMc_img_packetopenbe1()));
    frames(100);
    r->setReward(0);
    EXPECT_FALSE(visible(l->getMc_img_packetopenno1()));
    EXPECT_EQ(r->getReward(), 0);
}

TEST_F(BunShopTest, RemindersHintsAndTheActivitysEnd)
{
    store({{901, 901, 901}});
    RecoverComponent* r = open();
    UI_active_fox* l = r->getLayout();
    takeEvents();
    // With no offer selected, a packet tap gives reminder 109 and sends nothing.
    press(r, l->getBtn_packetclose1());
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"reminder 109"});
    // Chosen, then the heroes gone: 108.
    hero(1, 1031);
    hero(2, 1031);
    r->update();
    ASSERT_TRUE(r->hasSelection());
    // Emptying the bag after the selection was made leaves the offer chosen but not coverable,
    // which gives reminder 108.
    me()->bagcards().clear();
    press(r, l->getBtn_packetclose1());
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"reminder 108"});
    // Hints: two a second, each gone by the end of its timeline.
    seconds(10);
    // The anchor's own mark and at most one hint each (two nodes at most).
    EXPECT_LE(l->getMc_gravityPoint1()->getChildrenCount(), 2u);
    EXPECT_LE(l->getMc_gravityPoint2()->getChildrenCount(), 2u);
    EXPECT_NE(nullptr, r->getHint(0));
    // No switch yet: never removed. Then the end arrives.
    EXPECT_NE(nullptr, screen<RecoverComponent>("ui_active_fox"));
    Cmd::stGeneralActivityOnOff sw = {};
    sw.activityId = RecoverComponent::kActivity;
    others()->activitySwitches[RecoverComponent::kActivity] = sw;
    // The expected text fits an end 3 s ahead: now − 100 + 103. One second later 2 s remain, and
    // two more seconds plus two frames remove the screen.
    others()->activity14Info[0] = uint32_t(now - 100);
    others()->activity14Info[2] = 103;
    seconds(1);
    EXPECT_EQ(txt(l->getTxt_active_time()), "距结束还有： 00:00:02");
    seconds(2);
    frames(2);
    EXPECT_EQ(nullptr, ui()->getUICompomentPtrByName("ui_active_fox"));
}

} // namespace
