// The plunder screen: its tabs and what they send, the opponents, the ranking, the exchange
// offers, starting a plunder, the refresh and drags over each list.
#include "INS_TableView.h"
#include "ItemManager.h"
#include "PVPComponent.h"
#include "PVPComponentPara.h"
#include "PVPUserManager.h"
#include "PvpScreenFixture.h"
#include "Table_Manager.h"
#include "UI_pvp.h"
#include "UI_pvp_cell.h"
#include "UI_pvp_exchangecell.h"
#include "UI_pvp_rank_yesterday.h"
#include "UI_pvp_rankcell.h"

using namespace pvptest;
using namespace zuz1000;
using cocos2d::CCPoint;

namespace {

// Request lines exactly as takeEvents returns them. Opening with no opponent ids records "show
// ui_pvp", then kInfo, then kFetch. kInfo has nothing after the command number, hence its trailing
// space.
const std::string kInfo = "cmd 10116 ";
// The plain opponent fetch. RefreshRules expects "cmd 10112 01" instead when the refresh is hidden
// and a tap fetches directly.
const std::string kFetch = "cmd 10112 00";
// The ranking request. It goes out on every tap of the rank tab, even when that tab is already
// current.
const std::string kRanks = "cmd 10118 00000000";

class Plunder : public PvpScreenTest {
protected:
    // The base SetUp runs first, then the user manager is destroyed, so each test starts with no
    // registered opponents. Energy 20 is above the 10 that StartingAPlunder shows a plunder needs.
    void SetUp() override
    {
        PvpScreenTest::SetUp();
        PVPUserManager::destroyInstance();
        setLevel(30);
        me()->getPlayerBaseInfo()->energy = 20;
    }
    // The user manager goes before the base TearDown, so opponents added by one test never reach
    // the next.
    void TearDown() override
    {
        PVPUserManager::destroyInstance();
        PvpScreenTest::TearDown();
    }
    static MainCharacter* me() { return MainCharacter::instance(); }
    // Charge info is changed on a copy and written back through set_charge_info. ExchangeOffers
    // treats 100 as VIP 3 and 50 as VIP 2.
    static void setVip(int chargeNum)
    {
        msg::vip_get_step step = me()->getChargeInfo();
        step.set_charge_num(uint32_t(chargeNum));
        me()->set_charge_info(step);
    }
    // The screen is shown through UIManager and settled before it is looked up, so the requests it
    // sends on showing are already recorded. With a null para the screen chooses its requests from
    // its own state.
    PVPComponent* open(UIComponentPara* para = nullptr)
    {
        UIManager::sharedDirector()->show("ui_pvp", 0, para, true);
        settle();
        return screen<PVPComponent>("ui_pvp");
    }
    // Registers a user in the manager, where the screen looks ids up. Name and level come from the
    // id: id 7 gives "对手7" and level 27, and id 1 gives "对手1 Lv21" in OpponentRows.
    static BaseUser* opponent(uint32_t id, uint32_t gold = 1000, uint32_t rank = 5, uint32_t fights = 0)
    {
        BaseUser* u = new BaseUser();
        u->userID = id;
        u->name = "对手" + std::to_string(id);
        u->level = 20 + id % 10;
        u->gold = gold;
        u->yesterdayRank = rank;
        u->fightsToday = fights;
        PVPUserManager::instance()->addUser(u);
        return u;
    }
    // The ids keep their order. Rows are placed by list position, and an id with no registered
    // user leaves its place empty.
    PVPComponent* withOpponents(const std::vector<uint32_t>& ids)
    {
        PVPComponentPara* p = new PVPComponentPara();
        p->userIds = ids;
        return open(p);
    }
    // One ranking row with level fixed at 30. Only the id, name and gold vary between rows.
    static msg::pvp_user_info row(uint32_t charId, const std::string& name, uint32_t gold)
    {
        msg::pvp_user_info r;
        r.set_charid(charId);
        r.set_playername(name);
        r.set_level(30);
        r.set_wingold(gold);
        return r;
    }
    PVPComponent* withRanks(const std::vector<msg::pvp_user_info>& rows)
    {
        PVPRankComponentPara* p = new PVPRankComponentPara();
        p->ranks = rows;
        return open(p);
    }
    // Returns every child of the opponents container, in child order. A null child array gives an
    // empty vector. A child that is not a UI_pvp_cell comes back as null.
    static std::vector<UI_pvp_cell*> cells(PVPComponent* s)
    {
        std::vector<UI_pvp_cell*> out;
        cocos2d::CCArray* kids = s->getUserContainer()->getChildren();
        for (unsigned i = 0; kids && i < kids->count(); ++i)
            out.push_back(dynamic_cast<UI_pvp_cell*>(kids->objectAtIndex(i)));
        return out;
    }
    // Offers are found by tag EXCHANGE_TAG plus their index in the exchange list.
    static UI_pvp_exchangecell* offer(PVPComponent* s, int i)
    {
        return dynamic_cast<UI_pvp_exchangecell*>(s->getExchangeContainer()->getChildByTag(PVPComponent::EXCHANGE_TAG + i));
    }
    // The first child of that layout name, at any depth.
    static cocos2d::CCNode* named(cocos2d::CCNode* node, const std::string& name)
    {
        // Depth-first, in child order. Only descendants are checked, never the node itself, and
        // only INS_UISprite children are compared by name. A null node yields null.
        cocos2d::CCArray* kids = node ? node->getChildren() : nullptr;
        for (unsigned i = 0; kids && i < kids->count(); ++i) {
            auto* kid = static_cast<cocos2d::CCNode*>(kids->objectAtIndex(i));
            auto* w = dynamic_cast<INS_UISprite*>(kid);
            if (w && w->getUIName() == name)
                return kid;
            if (cocos2d::CCNode* found = named(kid, name))
                return found;
        }
        return nullptr;
    }
    // A null label reads as "?", so a failed lookup shows up as a mismatch rather than a crash.
    static std::string text(INS_Label* l) { return l ? l->getString() : "?"; }
    // Settling after the touch lets any requests or screens the tap causes be recorded before
    // takeEvents is called.
    void tap(cocos2d::CCNode* node)
    {
        tapOn(node);
        settle();
    }
    static std::string info(PVPComponent* s) { return s->getLayout()->getTxt_info()->getString(); }
};

// Walks the three tabs and checks the selected button, the visible list, the refresh button and
// the requests for each tap.
TEST_F(Plunder, TabsAndWhatTheySend)
{
    PVPComponent* s = open();
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"show ui_pvp", kInfo, kFetch}));
    EXPECT_EQ(s->getShowType(), PVP_UI_BATTLE);
    EXPECT_TRUE(s->getLayout()->getMc_battle()->getBtn_hero()->isSelected());
    EXPECT_TRUE(s->getUserView()->isVisible());
    struct Step {
        const char* tab;
        std::vector<std::string> sent;
        PVP_UI_TYPE type;
    };
    UI_pvp* l = s->getLayout();
    // Each step lists the tab tapped, the requests expected and the resulting type. The step order
    // matters, because whether a tap sends anything depends on the current tab.
    const Step steps[] = {
        {"mc_battle", {}, PVP_UI_BATTLE},          // already current: nothing
        {"mc_rank", {kRanks}, PVP_UI_RANK},
        {"mc_rank", {kRanks}, PVP_UI_RANK},        // every tap asks again
        {"mc_exchange", {}, PVP_UI_EXCHANGE},
        {"mc_battle", {kInfo, kFetch}, PVP_UI_BATTLE}, // still no opponent ids
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.tab);
        tap(l->getChildContainerByName(st.tab));
        EXPECT_EQ(takeEvents(), st.sent);
        EXPECT_EQ(s->getShowType(), st.type);
        EXPECT_EQ(l->getMc_battle()->getBtn_hero()->isSelected(), st.type == PVP_UI_BATTLE);
        EXPECT_EQ(l->getMc_rank()->getBtn_equip()->isSelected(), st.type == PVP_UI_RANK);
        EXPECT_EQ(l->getMc_exchange()->getBtn_item()->isSelected(), st.type == PVP_UI_EXCHANGE);
        EXPECT_EQ(s->getUserView()->isVisible(), st.type == PVP_UI_BATTLE);
        EXPECT_EQ(s->getRankView()->isVisible(), st.type == PVP_UI_RANK);
        EXPECT_EQ(s->getExchangeView()->isVisible(), st.type == PVP_UI_EXCHANGE);
        EXPECT_EQ(l->getMc_refresh()->isVisible(), st.type == PVP_UI_BATTLE);
    }
    // With opponents held, coming back to the battle tab asks only for the info.
    opponent(7);
    // Reopening with a para listing id 7 gives the screen opponent ids. After that, returning to
    // the battle tab sends only the info request.
    withOpponents({7});
    tap(l->getMc_exchange());
    // Discards the events from reopening and from the exchange tab, so only the battle tab's
    // request is compared.
    takeEvents();
    tap(l->getMc_battle());
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{kInfo}));
    // Shown again from the hub: nothing sent, the tab kept.
    UIManager::sharedDirector()->hide("ui_pvp");
    // Hiding and showing again without a para records only the two screen events: no info, fetch
    // or ranking request goes out.
    open();
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"hide ui_pvp", "show ui_pvp"}));
}

// The info line's text depends on the current tab. The battle and rank tabs use the last reply,
// and the exchange tab shows the player's exploit.
TEST_F(Plunder, InfoLinesFollowTheBattleTab)
{
    PVPComponent* s = open();
    Cmd::stReturnPvpInfo r = Cmd::makeCmd<Cmd::stReturnPvpInfo>();
    r.winsToday = 2;
    r.goldToday = 5000;
    r.rankToday = 12;
    r.rankYesterday = 30;
    r.refreshCount = -1;
    // A refreshCount of -1 is shown as the literal text "-1", and the count stays visible while
    // hideRefresh is 0.
    s->setUserInfoData(&r);
    EXPECT_EQ(info(s), "今日胜利2场, 抢得5000金, 今日排名12\n每日前5次胜利可获得100积分");
    EXPECT_EQ(text(s->getLayout()->getMc_refresh_num()->getTxt_num()), "-1");
    EXPECT_TRUE(s->getLayout()->getMc_refresh_num()->isVisible());
    s->setShowType(PVP_UI_RANK);
    EXPECT_EQ(info(s), "今日胜利2场, 今日排名12, 昨日排名30\n每日24:00结算, 根据排名获得积分");
    // A reply on another tab is ignored.
    r.winsToday = 9;
    // winsToday is now 9, but the rank tab's line still reads 2 wins after setRankTip. This reply,
    // sent while the rank tab is current, changes nothing.
    s->setUserInfoData(&r);
    s->setRankTip();
    EXPECT_EQ(info(s), "今日胜利2场, 今日排名12, 昨日排名30\n每日24:00结算, 根据排名获得积分");
    // The largest uint32 value is printed whole, so exploit is formatted unsigned.
    me()->getPlayerBaseInfo()->exploit = 4294967295u;
    s->setShowType(PVP_UI_EXCHANGE);
    EXPECT_EQ(info(s), "当前积分: 4294967295");
    s->setShowType(PVP_UI_BATTLE);
    r.hideRefresh = 1;
    s->setUserInfoData(&r);
    EXPECT_FALSE(s->getLayout()->getMc_refresh_num()->isVisible());
    // This null reply has no assertion; the test passes only if the call returns.
    s->setUserInfoData(nullptr);
}

// Opponent rows: text, money image, yesterday's rank label, heroes and vertical placement.
TEST_F(Plunder, OpponentRows)
{
    opponent(1, 49999, 0);
    opponent(2, 50000, 1000);
    opponent(3, 5000000, 1001);
    BaseUser* heroes = opponent(4);
    msg::pvp_hero_info h;
    // Three heroes go on the battle list. Base 99999 is taken to have no table row, so it fills no
    // slot.
    for (uint32_t base : {1011u, 99999u, 1001u}) {
        h.set_dwbaseid(base);
        h.set_qwthisid(base);
        heroes->add_card(h, 0);
    }
    heroes->set_battlecards({1011, 99999, 1001});
    // Id 5 has no record: its place stays empty.
    PVPComponent* s = withOpponents({1, 5, 2, 3, 4});
    // The height counts all five ids, the missing id 5 included: 153 × 5 + 20 = 785.
    EXPECT_EQ(s->getUserHeight(), 153 * 5 + 20);
    const std::vector<UI_pvp_cell*> rows = cells(s);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(text(rows[0]->getTxt_info()), "对手1 Lv21");
    // Rank 0 and rank 1001 both read "1000+", while 1000 itself is shown as a number.
    const char* ranks[] = {"昨日排名1000+", "昨日排名1000", "昨日排名1000+"};
    // The row at list position p sits at 785 − 153 × (p + 1). Id 2 is at position 2, giving 326.
    // Id 4 is at position 4, giving 20.
    const float ys[] = {153 * 5 + 20 - 153, 153 * 5 + 20 - 153 * 3, 153 * 5 + 20 - 153 * 4, 20};
    for (size_t i = 0; i < 4; ++i) {
        if (i < 3) {
            EXPECT_EQ(text(rows[i]->getTxt_rank()), ranks[i]) << i;
        }
        EXPECT_FLOAT_EQ(rows[i]->getPositionY(), ys[i]) << i;
    }
    // Each row carries its opponent's user id, which start_battle takes.
    EXPECT_EQ(rows[1]->getUIUInt32Data(), 2u);
    EXPECT_EQ(rows[0]->getLoader_money()->getImagePath(), "itemicon/img_pvp_money1.webp");
    EXPECT_EQ(rows[2]->getLoader_money()->getImagePath(), "itemicon/img_pvp_money5.webp");
    // The first hero on the right, the second (no table row) leaves the left slot alone.
    EXPECT_EQ(rows[3]->getLoader_item_1()->getChildUILoader("loader_icon")->getImagePath(), "itemicon/1011.webp");
    EXPECT_EQ(rows[3]->getLoader_item_0()->getChildUILoader("loader_icon")->getImagePath(), "");
    // An empty list keeps the opponents on screen.
    withOpponents({});
    // Passing an empty id list keeps the previous four rows instead of clearing them.
    EXPECT_EQ(cells(s).size(), 4u);
}

TEST_F(Plunder, MoneyImageEdges)
{
    // Gold thresholds for the five money images. Each pair sits on one side of a boundary: 50000,
    // 200000, 1000000 and 5000000 each start the next image.
    const std::pair<unsigned, int> edges[] = {{49999, 1}, {50000, 2}, {199999, 2}, {200000, 3},
                                              {999999, 3}, {1000000, 4}, {4999999, 4}, {5000000, 5}};
    PVPComponent* s = open();
    INS_UILoader* loader = s->getLayout()->getChildUILoader("none");
    // The layout has no loader by this name, so this call passes what the lookup returns and
    // checks only that the call returns.
    PVPComponent::fillLoaderMoney(loader, 1); // no loader: nothing
    opponent(1);
    withOpponents({1});
    loader = cells(s).at(0)->getLoader_money();
    for (const auto& e : edges) {
        PVPComponent::fillLoaderMoney(loader, e.first);
        EXPECT_EQ(loader->getImagePath(), "itemicon/img_pvp_money" + std::to_string(e.second) + ".webp") << e.first;
    }
}

// Ranking layouts for 1, 3, 4 and 11 rows, and which rows offer a visit.
TEST_F(Plunder, RankLayoutsAndVisits)
{
    struct Case {
        int rows;
        int height;
        size_t cells; // the panel and the rank rows
    };
    // Up to three rows, only the top-three panel is shown, at height 220. Each row from the fourth
    // adds 125 and one cell: 11 rows give 220 + 125 × 8 = 1220 and 9 cells.
    const Case cases[] = {{1, 220, 1}, {3, 220, 1}, {4, 345, 2}, {11, 125 * 11 - 155, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        std::vector<msg::pvp_user_info> rows;
        for (int i = 0; i < c.rows; ++i)
            rows.push_back(row(uint32_t(100 + i), "名" + std::to_string(i), uint32_t(1000 * i)));
        // List position 9 gets an id with the top bit set, which hides its visit button and blocks
        // its visit.
        if (c.rows == 11)
            rows[9].set_charid(0x80000000u); // position 9: would be visited but for the top bit
        // An id of 0 in second place shows the "空缺" name and "?金" gold instead of the row's data.
        if (c.rows == 3)
            rows[1].set_charid(0);
        PVPComponent* s = withRanks(rows);
        EXPECT_EQ(s->getRankHeight(), c.height);
        EXPECT_EQ(s->getRankContainer()->getChildrenCount(), c.cells);
        auto* top = dynamic_cast<UI_pvp_rank_yesterday*>(s->getRankContainer()->getChildren()->objectAtIndex(0));
        ASSERT_NE(nullptr, top);
        // The panel is placed 200 below the content height, so it always sits at the top of the
        // list.
        EXPECT_FLOAT_EQ(top->getPositionY(), float(c.height - 200));
        EXPECT_EQ(text(top->getMc_first()->getTxt_name()), "名0");
        EXPECT_EQ(text(top->getMc_first()->getTxt_gold()), "0金");
        if (c.rows == 1) {
            // With one row, the second place keeps the layout's own text, since no row fills it.
            EXPECT_EQ(text(top->getMc_second()->getTxt_name()), "第二名") << "left as the layout gives it";
        }
        if (c.rows == 3) {
            EXPECT_EQ(text(top->getMc_second()->getTxt_name()), "空缺");
            EXPECT_EQ(text(top->getMc_second()->getTxt_gold()), "?金");
            EXPECT_EQ(text(top->getMc_third()->getTxt_gold()), "2000金");
        }
        if (c.rows == 4) {
            // Child 1 is the first rank cell, named rankcell_0. It shows list position 3 (gold
            // 3000) as "第1名" and sits at y 20 when it is the only cell.
            auto* first = dynamic_cast<UI_pvp_rankcell*>(s->getRankContainer()->getChildren()->objectAtIndex(1));
            ASSERT_NE(nullptr, first);
            EXPECT_EQ(first->getUIName(), "rankcell_0");
            EXPECT_FLOAT_EQ(first->getPositionY(), 20);
            EXPECT_EQ(text(first->getTxt_rank()), "第1名");
            EXPECT_EQ(text(first->getTxt_score()), "3000金");
        }
        if (c.rows == 11) {
            // List positions 3 to 8 visitable, 9 not (top bit), 10 never.
            for (int pos = 3; pos <= 10; ++pos) {
                // The panel is child 0, so list position p is child p − 2.
                auto* cell = dynamic_cast<UI_pvp_rankcell*>(s->getRankContainer()->getChildren()->objectAtIndex(unsigned(pos - 2)));
                ASSERT_NE(nullptr, cell);
                EXPECT_EQ(cell->getMc_show()->isVisible(), pos <= 8) << pos;
            }
            // Discards earlier events so that only the visit requests are compared.
            takeEvents();
            auto visit = [&](int pos) {
                auto* cell = dynamic_cast<UI_pvp_rankcell*>(s->getRankContainer()->getChildren()->objectAtIndex(unsigned(pos - 2)));
                s->onClickVisit(cell->getMc_show()->getChildButtonByName("btn_show"));
            };
            visit(3);
            visit(9);  // the top bit: nothing
            visit(10); // hidden, but a call still visits a plain id
            // Only positions 3 and 10 send a visit. Position 10's button is hidden, yet the direct
            // call still visits its plain id.
            EXPECT_EQ(takeEvents(), (std::vector<std::string>{"cmd 10197 6700000000000000", "cmd 10197 6e00000000000000"}));
        }
    }
}

// Energy, fight count and a missing user decide what start_battle does.
TEST_F(Plunder, StartingAPlunder)
{
    opponent(77, 1000, 5, 2);
    opponent(78, 1000, 5, 3);
    PVPComponent* s = withOpponents({77, 78});
    takeEvents();
    struct Case {
        uint32_t energy;
        unsigned user;
        std::vector<std::string> out;
    };
    // Energy below 10 opens ui_needalter. User 78, with three fights today, gets reminder 100. Id
    // 79 is not registered, so nothing is sent.
    const Case cases[] = {
        {9, 77, {"show ui_needalter"}},
        {10, 77, {"cmd 10126 4d000000"}},
        {10, 78, {"reminder 100"}},
        {10, 79, {}},
    };
    for (const Case& c : cases) {
        me()->getPlayerBaseInfo()->energy = c.energy;
        s->start_battle(c.user);
        EXPECT_EQ(takeEvents(), c.out) << c.energy << " " << c.user;
        // The hide is harmless when the box is not shown. Its event is taken so the next case
        // starts with no events.
        UIManager::sharedDirector()->hide("ui_needalter");
        takeEvents();
    }
    // A tap on the row's go button starts it the same way.
    me()->getPlayerBaseInfo()->energy = 10;
    // The row's go button is found at any depth inside the first cell. It sends the same single
    // request as start_battle(77).
    tap(named(cells(s).at(0), "mc_go"));
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"cmd 10126 4d000000"}));
}

// Exchange offers: their layout, the remaining count and VIP labels, and what beginExchange does
// for each limit.
TEST_F(Plunder, ExchangeOffers)
{
    setVip(0);
    PVPComponent* s = open();
    const Table_item* potion = ItemManager::getbase(3001);
    const Table_item* rune = ItemManager::getbase(2101);
    ASSERT_TRUE(potion && rune);
    // Four offers, 178 apart with a bottom margin of 20. The first is placed highest, at 178 × 3 +
    // 20 = 554.
    EXPECT_EQ(s->getExchangeHeight(), 178 * 4 + 20);
    UI_pvp_exchangecell* first = offer(s, 0);
    ASSERT_NE(nullptr, first);
    EXPECT_FLOAT_EQ(first->getPositionY(), float(178 * 3 + 20));
    EXPECT_EQ(text(first->getButton_exchange()->getTxt_money()), "100积分");
    EXPECT_EQ(std::string(first->getMc_item()->getTxt_level()->getString()), "1");
    EXPECT_EQ(text(first->getTxt_info()), potion->description);
    // The fourth offer shares its item with the third and so its VIP level 3.
    EXPECT_EQ(PVPComponent::getLimitLevel(Table_Manager::sharedDirector()->getTable_pvpExchangeList().at(3)), 3);
    // Four exchanges already made leave "剩余1个", so the potion's limit is 5, and the at-the-limit
    // case below uses 5.
    s->exchangeTimes[3001] = 4;
    s->updateExchange();
    EXPECT_EQ(text(first->getTxt_name()), potion->name + " 剩余1个");
    EXPECT_EQ(text(offer(s, 1)->getTxt_name()), ItemManager::getbase(3003)->name + " 剩余3个");
    EXPECT_EQ(text(offer(s, 2)->getTxt_name()), rune->name + " VIP3开启");
    EXPECT_EQ(text(offer(s, 3)->getTxt_name()), rune->name + " VIP3开启");
    // At VIP 3 the fourth offer shows its remaining count instead of "VIP3开启".
    setVip(100); // VIP 3
    s->updateExchange();
    EXPECT_EQ(text(offer(s, 3)->getTxt_name()), rune->name + " 剩余2个");
    setVip(50); // VIP 2

    struct Case {
        const char* what;
        int offerIndex;
        int done;
        uint32_t exploit;
        std::vector<std::string> out;
        int boxKind;
    };
    // Each case has the offer, the exchanges already made (−1 for none recorded), the exploit, the
    // events and the box kind expected. The VIP check comes before points: 99999 points still get
    // kind 9. Price 100 with 99 points gives reminder 103.
    const Case cases[] = {
        {"VIP below 3", 3, -1, 99999, {"show ui_choisebox"}, 9},
        {"one below the limit", 0, 4, 100, {"show ui_choisebox"}, 15},
        {"at the limit", 0, 5, 100, {"reminder 102"}, 0},
        {"one point short", 0, 0, 99, {"reminder 103"}, 0},
        {"never exchanged", 1, -1, 300, {"show ui_choisebox"}, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Counts are cleared so each case sees only its own exchanges.
        s->exchangeTimes.clear();
        UI_pvp_exchangecell* cell = offer(s, c.offerIndex);
        // The cell's UI data is its Table_pvpExchange row. The case uses its itemId for the count
        // and its id and price for the box checks.
        const auto* row = static_cast<const Table_pvpExchange*>(cell->getUIData());
        if (c.done >= 0)
            s->exchangeTimes[row->itemId] = c.done;
        me()->getPlayerBaseInfo()->exploit = c.exploit;
        takeEvents();
        s->beginExchange(cell);
        EXPECT_EQ(takeEvents(), c.out);
        if (c.boxKind) {
            UIComponentPara* p = screen<UICompoment>("ui_choisebox")->getComponentParam();
            EXPECT_EQ(p->getIntParam(), c.boxKind);
            if (c.boxKind == 15) {
                // The confirm box carries the row id as its 64-bit parameter, to identify the
                // offer on confirm.
                EXPECT_EQ(p->getUInt64Param(), uint64_t(row->id));
                EXPECT_EQ(p->getStringParam(), "是否花费" + std::to_string(row->price) + "积分兑换" +
                                                   ItemManager::getbase(uint32_t(row->itemId))->name);
            }
            UIManager::sharedDirector()->hide("ui_choisebox");
        }
    }
    // The null cell has no assertion; the test passes only if the call returns.
    s->beginExchange(nullptr);
}

// Refresh count and hideRefresh decide what a tap on the refresh button does.
TEST_F(Plunder, RefreshRules)
{
    PVPComponent* s = open();
    Cmd::stReturnPvpInfo r = Cmd::makeCmd<Cmd::stReturnPvpInfo>();
    struct Case {
        uint32_t hidden;
        int32_t count;
        std::vector<std::string> out;
    };
    // A positive count opens the confirm box and 0 gives reminder 101. −1 sends nothing. Once
    // hideRefresh is set, even a count of 0 fetches directly.
    const Case cases[] = {
        {0, 1, {"show ui_choisebox"}},
        {0, 0, {"reminder 101"}},
        {0, -1, {}},
        {1, 0, {"cmd 10112 01"}},
    };
    for (const Case& c : cases) {
        r.hideRefresh = c.hidden;
        r.refreshCount = c.count;
        s->setUserInfoData(&r);
        takeEvents();
        // A touch begin is passed before the end on mc_refresh, as a real tap would.
        s->onTouchBeginCompoment(nullptr, nullptr);
        s->onTouchEndCompoment(s->getLayout()->getMc_refresh(), nullptr, nullptr);
        EXPECT_EQ(takeEvents(), c.out) << c.hidden << " " << c.count;
        UIManager::sharedDirector()->hide("ui_choisebox");
    }
}

TEST_F(Plunder, DragsOnlyCountOnTheOpponentsList)
{
    opponent(77);
    PVPComponent* s = withOpponents({77});
    // The point (40, 30) inside the tab is turned into world space, since the scene's press and
    // release take world coordinates.
    const CCPoint rankTab = s->getLayout()->getMc_rank()->convertToWorldSpace(CCPoint(40, 30));
    takeEvents();
    // The opponents list moved under the finger: the rank tab does nothing.
    scene->press(rankTab.x, rankTab.y);
    // The list is moved between press and release, as a drag would move it.
    s->getUserView()->setContentOffset(CCPoint(0, -40), false);
    scene->release(rankTab.x, rankTab.y);
    settle();
    // On the battle tab a dragged opponents list swallows the tap: no request goes out and the tab
    // stays.
    EXPECT_TRUE(takeEvents().empty());
    EXPECT_EQ(s->getShowType(), PVP_UI_BATTLE);
    // On the rank tab a drag of the rank list still acts on the button under the finger.
    tap(s->getLayout()->getMc_rank());
    // Discards the ranking request from the tab tap.
    takeEvents();
    const CCPoint exchangeTab = s->getLayout()->getMc_exchange()->convertToWorldSpace(CCPoint(40, 30));
    scene->press(exchangeTab.x, exchangeTab.y);
    // Moving the rank list does not cancel the tap under the finger, so the exchange tab becomes
    // current.
    s->getRankView()->setContentOffset(CCPoint(0, -40), false);
    scene->release(exchangeTab.x, exchangeTab.y);
    settle();
    EXPECT_EQ(s->getShowType(), PVP_UI_EXCHANGE);
    const CCPoint battleTab = s->getLayout()->getMc_battle()->convertToWorldSpace(CCPoint(40, 30));
    scene->press(battleTab.x, battleTab.y);
    // The exchange list's drag is ignored in the same way, and the battle tab is selected.
    s->getExchangeView()->setContentOffset(CCPoint(0, -40), false);
    scene->release(battleTab.x, battleTab.y);
    settle();
    EXPECT_EQ(s->getShowType(), PVP_UI_BATTLE);
}

TEST_F(Plunder, CloseHides)
{
    PVPComponent* s = open();
    takeEvents();
    // The close button is found at any depth in the layout. Tapping it records only the screen's
    // hide.
    tap(named(s->getLayout(), "btn_close"));
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"hide ui_pvp"}));
}

} // namespace
