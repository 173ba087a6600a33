// The arena screen: its tabs and requests, the challenge cells, the rank rows and visits, and
// the rune-crystal exchange.
#include "AthleticsComponent.h"
#include "AthleticsManager.h"
#include "INS_TableView.h"
#include "PvpScreenFixture.h"
#include "Table_Manager.h"
#include "UI_jjc.h"
#include "UI_jjc_cell.h"
#include "UI_jjc_cell_2.h"
#include "UI_jjc_exchangecell.h"

using namespace pvptest;
using namespace zuz1000;

namespace {

// A widget of a given layout name, to reach the click handler as a touch would.
struct Named : cocos2d::CCNode, INS_UISprite {
    // Only the UI name is set. The screen's touch handler picks its branch by that name, so a bare
    // widget with the name reaches the same branch as a touch on the real element.
    explicit Named(const std::string& name) { setUIName(name); }
};

class Arena : public PvpScreenTest {
protected:
    // Destroying the manager gives each test a new arena instance with empty lists and default
    // rank. An energy of 20 is above the 10 that the challenge cases below show is enough.
    void SetUp() override
    {
        PvpScreenTest::SetUp();
        AthleticsManager::destroyInstance();
        MainCharacter::instance()->getPlayerBaseInfo()->energy = 20;
    }
    void TearDown() override
    {
        // Destroyed again before the base teardown, so no arena state carries into the next test.
        AthleticsManager::destroyInstance();
        PvpScreenTest::TearDown();
    }
    static AthleticsManager* arena() { return AthleticsManager::instance(); }
    // An opponent's name and fight point follow its rank: rank 30 gives "对手30" and fight point
    // 4030, the texts checked on the first cell.
    static msg::CompeterInfo player(uint64_t id, uint32_t rank)
    {
        msg::CompeterInfo p;
        p.set_charid(id);
        p.set_name("对手" + std::to_string(rank));
        p.set_level(20);
        p.set_fightpoint(4000 + rank);
        p.set_rank(rank);
        p.add_heroid(1011);
        return p;
    }
    static void opponents(int n)
    {
        msg::CompeterPlayerInfo* list = arena()->getAthleticPlayerInfoList();
        // Clearing first makes each call leave exactly n entries, with ids counting from 40000 and
        // ranks from 30.
        list->Clear();
        for (int i = 0; i < n; ++i)
            *list->add_competerinfos() = player(40000 + uint64_t(i), uint32_t(30 + i));
    }
    AthleticsComponent* open()
    {
        UIManager::sharedDirector()->show("ui_athletics", 0, nullptr, true);
        settle();
        return screen<AthleticsComponent>("ui_athletics");
    }
    void click(AthleticsComponent* s, const std::string& name)
    {
        // The widget lives on the stack only for this call. settle() then runs whatever the click
        // queued, so its events are recorded.
        Named w(name);
        s->onTouchEndCompoment(&w, nullptr, nullptr);
        settle();
    }
    static int shownCells(AthleticsContainer* v)
    {
        int n = 0;
        // Only the three tags from OPPONENT_TAG to OPPONENT_TAG + 2 are looked at, and a missing
        // child counts as hidden, so four opponents still count as three.
        for (int i = 0; i < 3; ++i) {
            cocos2d::CCNode* c = v->getChildByTag(AthleticsContainer::OPPONENT_TAG + i);
            n += c && c->isVisible();
        }
        return n;
    }
};

TEST_F(Arena, TabsRequestsAndHeader)
{
    arena()->myRank = 5;
    arena()->runeCrystals = 800;
    AthleticsComponent* s = open();
    ASSERT_NE(nullptr, s);
    // Opening records the show first, then the battle tab's request.
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"show ui_athletics", "cmd 10162 01000000000000000000"}));
    UI_jjc* l = s->getLayout();
    EXPECT_TRUE(l->getMc_battle()->getBtn_hero()->isSelected());
    EXPECT_EQ(l->getMc_playerrank()->getChildUILoader("loader_emblem")->getImagePath(), "itemicon/img_jjc_03.webp");
    struct Step {
        const char* name;
        std::string sent;
        int tab;
        bool refresh, gift, exchangeTips;
    };
    // Each step gives the request the click sends, the tab it leaves selected, and which of the
    // refresh, gift-list and exchange-tips elements show.
    const Step steps[] = {
        {"mc_rank", "cmd 10162 03000000000000000000", 2, false, true, false},
        {"mc_exchange", "cmd 10166 00000000000000000000000000", 3, false, false, true},
        {"mc_refresh", "cmd 10162 02000000000000000000", 3, false, false, true}, // tab and view stay
        {"mc_battle", "cmd 10162 01000000000000000000", 1, true, true, false},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.name);
        takeEvents();
        click(s, st.name);
        EXPECT_EQ(takeEvents(), std::vector<std::string>{st.sent});
        EXPECT_EQ(s->getTab(), st.tab);
        EXPECT_EQ(l->getMc_refresh()->isVisible(), st.refresh);
        EXPECT_EQ(l->getMc_giftlistbutton()->isVisible(), st.gift);
        EXPECT_EQ(l->getMc_exchange_tips()->isVisible(), st.exchangeTips);
        // getView may give null for a tab whose view was never built, so only existing views are
        // checked; just the current tab's view is visible.
        for (int tab = 1; tab <= 3; ++tab)
            if (AthleticsContainer* v = s->getView(tab)) {
                EXPECT_EQ(v->isVisible(), tab == st.tab) << tab;
            }
    }
    s->getLayout()->getMc_exchange_tips();
    click(s, "mc_exchange");
    // Entering the exchange tab again rewrites the tips title with the current crystal count, the
    // 800 set above.
    EXPECT_EQ(std::string(l->getMc_exchange_tips()->getTxt_title()->getString()), "当前符文水晶800");
    // The hub reads the tab back from the parameter the screen holds.
    UIComponentPara* para = new UIComponentPara();
    UIManager::sharedDirector()->show("ui_athletics", 0, para, true);
    settle();
    click(s, "mc_rank");
    // After the rank click, the parameter the screen holds reads 2, the rank tab's number.
    EXPECT_EQ(para->getIntParam(), 2);
    takeEvents();
    // The gift-list button opens the reward screen and sends no request.
    click(s, "mc_giftlistbutton");
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"show ui_athleticReward"}));
}

TEST_F(Arena, OpponentCellsAndChallenges)
{
    AthleticsComponent* s = open();
    AthleticsContainer* v = s->getView(1);
    ASSERT_NE(nullptr, v);
    // Counts shown per opponent count: 0, 1, 2, 3 and then 3 again for four.
    for (int n : {0, 1, 2, 3, 4}) {
        opponents(n);
        v->updateContainer();
        EXPECT_EQ(shownCells(v), n < 3 ? n : 3) << n;
    }
    auto* first = dynamic_cast<UI_jjc_cell_2*>(v->getChildByTag(AthleticsContainer::OPPONENT_TAG));
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(std::string(first->getTxt_info()->getString()), "对手30 Lv20");
    EXPECT_EQ(std::string(first->getTxt_status()->getString()), "4030");
    opponents(3);
    (*arena()->getAthleticPlayerInfoList()->mutable_competerinfos(1)).set_charid(0x100000029ULL);
    struct Case {
        uint32_t energy;
        int index;
        std::vector<std::string> out;
    };
    // Energy 9 opens the shortage box instead of sending. Energy 10 on index 1 sends a challenge.
    // Index 3 is past the three entries and does nothing.
    const Case cases[] = {
        {9, 0, {"show ui_needalter"}},
        {10, 1, {"cmd 10163 2900000001000000" "1f000000"}},
        {10, 3, {}},
    };
    for (const Case& c : cases) {
        MainCharacter::instance()->getPlayerBaseInfo()->energy = c.energy;
        takeEvents();
        v->onClickAthletic(c.index);
        EXPECT_EQ(takeEvents(), c.out) << c.energy << " " << c.index;
        // Hidden after every case, so the box from the first case cannot linger into the next.
        UIManager::sharedDirector()->hide("ui_needalter");
    }
    // 31 is the rank of index 1 (30 + 1), recorded by the one challenge that was sent.
    EXPECT_EQ(arena()->challengedRank, 31u);
    // A touch on a cell reaches the challenge through the digit that ends the cell's name.
    takeEvents();
    click(s, "UI_jjc_cell_2_3");
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"cmd 10163 429c000000000000" "20000000"}));
}

TEST_F(Arena, RankRowsAndVisits)
{
    msg::CompeterPlayerInfo* ranks = arena()->getRankPlayerInfoList();
    // Index i holds rank i + 1 and id 100 + i.
    for (uint32_t i = 0; i < 12; ++i)
        *ranks->add_competerinfos() = player(100 + i, i + 1);
    // Indexes 9 and 8 get ids on either side of 2^31.
    ranks->mutable_competerinfos(9)->set_charid(2147483647u);
    ranks->mutable_competerinfos(8)->set_charid(2147483648u);
    // Rank 500 is past every band, so the rank tab's header shows the band-less emblem.
    arena()->myRank = 500;
    AthleticsComponent* s = open();
    click(s, "mc_rank");
    AthleticsContainer* v = s->getView(2);
    ASSERT_NE(nullptr, v);
    EXPECT_EQ(v->numberOfCellsInTableView(v->getTableView()), 12u);
    EXPECT_EQ(v->tableCellSizeForIndex(v->getTableView(), 0).height, 125);
    EXPECT_EQ(v->tableCellSizeForIndex(v->getTableView(), 1).height, 115);
    EXPECT_EQ(s->getLayout()->getMc_playerrank2()->getChildUILoader("loader_emblem")->getImagePath(),
              "itemicon/ranktype0.webp")
        << "past every band";
    // For the arena image kind the path has no extension, unlike the rank emblems.
    EXPECT_EQ(AthleticsContainer::emblemPath(201, AthleticsContainer::RANK_IMAGE_ARENA), "itemicon/img_jjc_00");
    // Fills a freshly created row for index i and reports whether its visit mark shows.
    auto visitShown = [v](int i) {
        UI_jjc_cell* row = UI_jjc_cell::create();
        v->setCellDataForRank(row, i);
        return row->getMc_jjc_rank()->isVisible();
    };
    EXPECT_TRUE(visitShown(0));
    EXPECT_TRUE(visitShown(9)) << "2^31 - 1 at index 9";
    EXPECT_FALSE(visitShown(8)) << "2^31";
    EXPECT_FALSE(visitShown(10));
    takeEvents();
    // Only index 9 sends a visit; index 8 and index 12, past the 12 entries, send nothing.
    v->onClickVisit(9);
    v->onClickVisit(8);
    v->onClickVisit(12);
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"cmd 10197 ffffff7f00000000"}));
}

TEST_F(Arena, ExchangeRows)
{
    AthleticsComponent* s = open();
    click(s, "mc_exchange");
    AthleticsContainer* v = s->getView(3);
    ASSERT_NE(nullptr, v);
    ASSERT_EQ(v->numberOfCellsInTableView(v->getTableView()), 4u);
    EXPECT_EQ(v->tableCellSizeForIndex(v->getTableView(), 2).height, 176);
    // Row 3: hero 1031 from VIP 2 for 500 crystals; row 1: an item for 50.
    UI_jjc_exchangecell* hero = UI_jjc_exchangecell::create();
    v->setCellDataForExchange(hero, 2);
    const std::string heroName = Table_Manager::sharedDirector()->getTable_heroInfo(1031)->name;
    EXPECT_EQ(std::string(hero->getTxt_name()->getString()), heroName + " VIP2开启");
    EXPECT_EQ(std::string(hero->getButton_exchange()->getTxt_money()->getString()), "500");
    UI_jjc_exchangecell* item = UI_jjc_exchangecell::create();
    v->setCellDataForExchange(item, 0);
    struct Case {
        UI_jjc_exchangecell* row;
        // boxKind 0 means no box is expected.
        int vipCharge; // charge giving VIP 1 (100) or 2 (500)
        uint32_t crystals;
        std::vector<std::string> out;
        int boxKind;
    };
    // The hero row needs VIP 2. At VIP 1, box kind 9 opens whatever the crystals. At VIP 2 with
    // exactly the 500 price, kind 21 opens. The item row at 49 crystals gives reminder 13; at 50
    // it gives kind 21.
    const Case cases[] = {
        {hero, 100, 9999, {"show ui_choisebox"}, 9},
        {hero, 500, 500, {"show ui_choisebox"}, 21},
        {item, 0, 49, {"reminder 13"}, 0},
        {item, 0, 50, {"show ui_choisebox"}, 21},
    };
    for (const Case& c : cases) {
        msg::vip_get_step step = MainCharacter::instance()->getChargeInfo();
        // charge_num is set to a tenth of the charge: 500 gives 50.
        step.set_charge_num(uint32_t(c.vipCharge / 10));
        MainCharacter::instance()->set_charge_info(step);
        arena()->runeCrystals = c.crystals;
        takeEvents();
        v->onClickExchange(c.row);
        EXPECT_EQ(takeEvents(), c.out) << c.vipCharge << " " << c.crystals;
        if (c.boxKind) {
            UIComponentPara* p = screen<UICompoment>("ui_choisebox")->getComponentParam();
            EXPECT_EQ(p->getIntParam(), c.boxKind);
            if (c.boxKind == 21) {
                // A purchase box carries the row index plus one: 3 for the hero row, 1 for the
                // item row.
                EXPECT_EQ(p->getUInt64Param(), uint64_t(c.row->getUIIntData() + 1));
            }
            UIManager::sharedDirector()->hide("ui_choisebox");
        }
    }
    // The box is still reachable after its hide, and its text is the one left by the last case,
    // the item bought for 50.
    EXPECT_EQ(screen<UICompoment>("ui_choisebox")->getComponentParam()->getStringParam(),
              "是否花费50符文水晶兑换" + Table_Manager::sharedDirector()->getTable_item(3001)->name);
    // A row past the table: nothing, and nothing read from it.
    UI_jjc_exchangecell* past = UI_jjc_exchangecell::create();
    // 40 is past the four exchange rows.
    past->setUIIntData(40);
    takeEvents();
    v->onClickExchange(past);
    EXPECT_TRUE(takeEvents().empty());
    // A refresh keeps the exchange list where it was scrolled.
    v->getTableView()->setContentOffset(cocos2d::CCPoint(0, -100), false);
    s->update();
    EXPECT_FLOAT_EQ(v->getTableView()->getContentOffset().y, -100);
}

} // namespace
