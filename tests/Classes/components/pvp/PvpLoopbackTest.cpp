// The PvP screens in a client logged in to the loopback gateway on the sample bundle: the hub
// reached from the button bar, the plunder screen filled by the gateway, an exploit exchange
// confirmed and granted, and a plunder started; rank lists of each length the gateway is asked
// for, the war screen on the gateway's weekday, plunder and arena battles fought through their
// result screen back to their screens, and the arena's rune-crystal exchange.
#include "AthleticsComponent.h"
#include "AthleticsContainer.h"
#include "AthleticsManager.h"
#include "BattleResultComponent.h"
#include "BattleResultComponentParam.h"
#include "GameTime.h"
#include "GatewayControl.h"
#include "INS_RowCell.h"
#include "INS_TableView.h"
#include "PVPUserManager.h"
#include "PvpCmd.h"
#include "UI_battle_result.h"
#include "UI_jjc.h"
#include "UI_jjc_exchangecell.h"
#include "UI_pvp_rank_yesterday.h"
#include "UI_pvp_rankcell.h"
#include "BattleHooks.h"
#include "BattleModule.h"
#include "DialogCmd.h"
#include "ChoiceBoxComponent.h"
#include "MainButtonComponent.h"
#include "PVPAllIanceCheckComponent.h"
#include "PVPAllianceBattleComponent.h"
#include "PVPComponent.h"
#include "PVPWholeComponent.h"
#include "RequestLoopback.h"
#include "UI_choisebox.h"
#include "UI_mainbutton.h"
#include "UI_pvp.h"
#include "UI_pvpalliance_check.h"
#include "UI_pvpalliancebattle.h"
#include "UI_pvp_cell.h"
#include "UI_pvp_exchangecell.h"
#include "UI_pvpwhole.h"

using namespace handlertest;
using namespace zuz1000;

namespace {

class Button : public INS_UISprite {
public:
    explicit Button(const char* name) { setUIName(name); }
};

class PvpLoopback : public RecordedLoopback {
protected:
    void SetUp() override
    {
        RecordedLoopback::SetUp();
        // Real battles, headless.
        BattleModule::installHooks();
        standInEntryScreens();
    }
    void TearDown() override
    {
        GameTime::instance()->setClock(nullptr);
        BattleHooks::get() = BattleHooks();
        RecordedLoopback::TearDown();
    }
    // Frames of the running scene, the connection's answers taken between them.
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            kavtest::UITestScene::step(1);
            connection->pump();
        }
    }
    // The battle begun, fought headless to its result screen, and left by its tap once the
    // result's sequence has run; whether it was won.
    void fightThroughTheResult(bool* won)
    {
        ASSERT_TRUE(pumpUntil([] { return BattleModule::getBattleModule() != nullptr; }));
        BattleModule* battle = BattleModule::getBattleModule();
        for (int i = 0; i < 200 && battle->getBattlePreload() != nullptr; ++i)
            frames(1);
        ASSERT_EQ(nullptr, battle->getBattlePreload());
        Button start("btn_start");
        battle->onTouchEndCompoment(&start, nullptr, nullptr);
        UIManager* ui = UIManager::sharedDirector();
        for (int i = 0; i < 200000 && !ui->isShow("ui_battleResult"); ++i)
            frames(1);
        ASSERT_TRUE(ui->isShow("ui_battleResult"));
        BattleResultComponent* result = screen<BattleResultComponent>("ui_battleResult");
        ASSERT_NE(nullptr, result);
        auto* record = dynamic_cast<BattleResultComponentParam*>(result->getComponentParam());
        ASSERT_NE(nullptr, record);
        *won = record->isWin;
        frames(8 * 60 + 10);
        INS_UISprite* touch = result->getLayout()->getMc_touch();
        result->onTouchBeginCompoment(touch, nullptr, nullptr);
        result->onTouchEndCompoment(touch, nullptr, nullptr);
        EXPECT_FALSE(ui->isShow("ui_battleResult"));
        ASSERT_TRUE(pumpUntil([] {
            kavtest::UITestScene::step(1);
            return BattleModule::canBattle();
        }));
    }
    void control(const std::string& line)
    {
        std::string error;
        ASSERT_TRUE(kavtest::GatewayControl::apply(*gateway, *player, line, &error)) << error;
    }
    PVPComponent* openPlunder()
    {
        tap(screen<MainButtonComponent>("ui_mainbutton")->getLayout()->getChildButtonByName("btn_odd"));
        PVPWholeComponent* hub = screen<PVPWholeComponent>("ui_pvpWhole");
        if (hub)
            tap(hub->getLayout()->getMc_lveduo());
        PVPComponent* s = screen<PVPComponent>("ui_pvp");
        EXPECT_TRUE(s && pumpUntil([s] { return s->getUserContainer()->getChildrenCount() == 3; }));
        EXPECT_TRUE(settled());
        return s;
    }
    AthleticsComponent* openArena()
    {
        me()->getPlayerBaseInfo()->level = 26;
        tap(screen<MainButtonComponent>("ui_mainbutton")->getLayout()->getChildButtonByName("btn_odd"));
        PVPWholeComponent* hub = screen<PVPWholeComponent>("ui_pvpWhole");
        if (hub)
            tap(hub->getLayout()->getMc_jjc());
        EXPECT_TRUE(pumpUntil([] { return AthleticsManager::instance()->getAthleticPlayerInfoList()->competerinfos_size() == 2; }));
        EXPECT_TRUE(settled());
        return screen<AthleticsComponent>("ui_athletics");
    }

    void enterTheGame()
    {
        loginToGame();
        ASSERT_TRUE(pumpUntil([this] { return lineUpArrived() && connection->getCmdCounter() == 0; }));
        UIManager::sharedDirector()->hideAllComponent();
        UIManager::sharedDirector()->show("ui_mainbutton", 99, nullptr, true);
        kavtest::UITestScene::step(40);
    }
};

TEST_F(PvpLoopback, HubToPlunderAnExchangeAndAPlunder)
{
    enterTheGame();
    UIManager* ui = UIManager::sharedDirector();
    tap(screen<MainButtonComponent>("ui_mainbutton")->getLayout()->getChildButtonByName("btn_odd"));
    ASSERT_TRUE(ui->isShow("ui_pvpWhole"));
    PVPWholeComponent* hub = screen<PVPWholeComponent>("ui_pvpWhole");
    tap(hub->getLayout()->getMc_lveduo());
    ASSERT_TRUE(ui->isShow("ui_pvp"));
    EXPECT_FALSE(ui->isShow("ui_pvpWhole"));
    expectReceived(10116, "");
    expectReceived(10112, "00");
    PVPComponent* s = screen<PVPComponent>("ui_pvp");
    ASSERT_TRUE(pumpUntil([s] { return s->getUserContainer()->getChildrenCount() == 3; }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(std::string(s->getLayout()->getTxt_info()->getString()),
              "今日胜利2场, 抢得8000金, 今日排名35\n每日前5次胜利可获得100积分");

    // The ranking tab asks for the ranking each time.
    tap(s->getLayout()->getMc_rank());
    expectReceived(10118, "00000000");
    ASSERT_TRUE(pumpUntil([s] { return s->getRankContainer()->getChildrenCount() == 1; }));
    ASSERT_TRUE(settled());

    // The exchange: 320 points buy the first offer (100), confirmed in the box.
    tap(s->getLayout()->getMc_exchange());
    EXPECT_EQ(std::string(s->getLayout()->getTxt_info()->getString()), "当前积分: 320");
    auto* offer = dynamic_cast<UI_pvp_exchangecell*>(s->getExchangeContainer()->getChildByTag(PVPComponent::EXCHANGE_TAG));
    ASSERT_NE(nullptr, offer);
    tap(offer->getButton_exchange());
    ASSERT_TRUE(ui->isShow("ui_choisebox"));
    tap(screen<ChoiceBoxComponent>("ui_choisebox")->getLayout()->getMc_ok());
    expectReceived(10120, "01000000");
    ASSERT_TRUE(pumpUntil([s] { return s->exchangeTimes.count(3001) != 0; }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(s->exchangeTimes[3001], 1);
    EXPECT_EQ(me()->getExploit(), 220u);
    EXPECT_EQ(std::string(s->getLayout()->getTxt_info()->getString()), "当前积分: 220");
    EXPECT_NE(std::string(offer->getTxt_name()->getString()).find(" 剩余4个"), std::string::npos);
    // An offer the points do not pay for (800): refused by the gateway, nothing granted.
    Cmd::stReqPvpExchange dear = Cmd::makeCmd<Cmd::stReqPvpExchange>();
    dear.entry = 3;
    connection->sendcmd(&dear, sizeof dear);
    expectReceived(10120, "03000000");
    ASSERT_TRUE(settled());
    EXPECT_EQ(me()->getExploit(), 220u);
    EXPECT_EQ(s->exchangeTimes.count(2101), 0u);

    // A plunder of the first opponent: the gateway accepts and the battle starts.
    tap(s->getLayout()->getMc_battle());
    expectReceived(10116, "");
    ASSERT_TRUE(settled());
    auto* first = dynamic_cast<UI_pvp_cell*>(s->getUserContainer()->getChildren()->objectAtIndex(0));
    ASSERT_NE(nullptr, first);
    const unsigned opponent = first->getUIUInt32Data();
    s->start_battle(opponent);
    kavtest::RequestLog::Entry e;
    ASSERT_TRUE(requests->take(10126, e, kWaitMs));
    ASSERT_TRUE(pumpUntil([] { return BattleModule::getBattleModule() != nullptr; }));
    EXPECT_EQ(BattleModule::getBattleModule()->getBattleType(), BattleType_PVP);
    BattleModule::endBattle();
    ASSERT_TRUE(pumpUntil([] {
        kavtest::UITestScene::step(1);
        return BattleModule::canBattle();
    }));
}

TEST_F(PvpLoopback, ArenaChallengeAndACampJoinedWithItsMembers)
{
    enterTheGame();
    me()->getPlayerBaseInfo()->level = 26;
    UIManager* ui = UIManager::sharedDirector();
    tap(screen<MainButtonComponent>("ui_mainbutton")->getLayout()->getChildButtonByName("btn_odd"));
    PVPWholeComponent* hub = screen<PVPWholeComponent>("ui_pvpWhole");
    ASSERT_NE(nullptr, hub);
    tap(hub->getLayout()->getMc_jjc());
    ASSERT_TRUE(ui->isShow("ui_athletics"));
    expectReceived(10162, "0100");
    AthleticsComponent* a = screen<AthleticsComponent>("ui_athletics");
    ASSERT_TRUE(pumpUntil([] { return AthleticsManager::instance()->getAthleticPlayerInfoList()->competerinfos_size() == 2; }));
    ASSERT_TRUE(settled());
    AthleticsContainer* view = a->getView(1);
    ASSERT_NE(nullptr, view);
    EXPECT_TRUE(view->getChildByTag(AthleticsContainer::OPPONENT_TAG + 1)->isVisible());
    EXPECT_FALSE(view->getChildByTag(AthleticsContainer::OPPONENT_TAG + 2)->isVisible());
    view->onClickAthletic(0);
    expectReceived(10163, "2900000001000000" "29000000");
    ASSERT_TRUE(pumpUntil([] { return BattleModule::getBattleModule() != nullptr; }));
    EXPECT_EQ(BattleModule::getBattleModule()->getBattleType(), BattleType_Athletics);
    BattleModule::endBattle();
    ASSERT_TRUE(pumpUntil([] {
        kavtest::UITestScene::step(1);
        return BattleModule::canBattle();
    }));

    // The camp war from the hub: no camp yet, camp 1 joined through the box, then its members.
    ui->hideAllComponent();
    ui->show("ui_pvpWhole", 0, nullptr, true);
    kavtest::UITestScene::step(40);
    tap(hub->getLayout()->getMc_alliance());
    expectReceived(10142, "");
    ASSERT_TRUE(pumpUntil([ui] { return ui->isShow("ui_pvpAllianceBattle"); }));
    ASSERT_TRUE(settled());
    EXPECT_FALSE(ui->isShow("ui_pvpWhole"));
    PVPAllianceBattleComponent* war = screen<PVPAllianceBattleComponent>("ui_pvpAllianceBattle");
    // The sample player is in camp 1 already; as a player without a camp it joins again.
    EXPECT_EQ(std::string(war->getLayout()->getMc_alliance_0()->getTxt_score_0()->getString()), "1240");
    me()->set_campID(0);
    war->update();
    EXPECT_EQ(std::string(war->getLayout()->getMc_alliance_0()->getTxt_score_0()->getString()), "???");
    tap(war->getLayout()->getMc_go_0());
    ASSERT_TRUE(ui->isShow("ui_choisebox"));
    tap(screen<ChoiceBoxComponent>("ui_choisebox")->getLayout()->getMc_ok());
    expectReceived(10140, "01");
    ASSERT_TRUE(pumpUntil([this] { return me()->getBaseInfo()->getCampID() == 1; }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(std::string(war->getLayout()->getMc_alliance_0()->getTxt_score_0()->getString()), "1240");
    EXPECT_TRUE(war->getLayout()->getMc_alliance_0()->getMc_me()->isVisible());
    tap(war->getLayout()->getBtn_check1());
    expectReceived(10147, "01");
    ASSERT_TRUE(ui->isShow("ui_pvpAllianceCheck"));
    PVPAllIanceCheckComponent* members = screen<PVPAllIanceCheckComponent>("ui_pvpAllianceCheck");
    ASSERT_TRUE(pumpUntil([members] {
        return std::string(members->getLayout()->getTxt_num()->getString()) == "本周已有2人选择了卡维联盟";
    }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(members->numberOfCellsInTableView(members->getTableView()), 1u);
}

// A player the gateway says is of no camp yet picks the camp that is full: the box says so and
// the player stays of no camp.
TEST_F(PvpLoopback, AFullCampIsRefusedWithAMessageBox)
{
    std::string error;
    EXPECT_FALSE(kavtest::GatewayControl::apply(*gateway, *player, "camp 3", &error));
    EXPECT_FALSE(kavtest::GatewayControl::apply(*gateway, *player, "camp", &error));
    ASSERT_TRUE(kavtest::GatewayControl::apply(*gateway, *player, "camp 0", &error)) << error;
    enterTheGame();
    me()->getPlayerBaseInfo()->level = 26;
    UIManager* ui = UIManager::sharedDirector();
    ui->show("ui_pvpWhole", 0, nullptr, true);
    kavtest::UITestScene::step(40);
    tap(screen<PVPWholeComponent>("ui_pvpWhole")->getLayout()->getMc_alliance());
    ASSERT_TRUE(pumpUntil([ui] { return ui->isShow("ui_pvpAllianceBattle"); }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(me()->getBaseInfo()->getCampID(), 0u);
    PVPAllianceBattleComponent* war = screen<PVPAllianceBattleComponent>("ui_pvpAllianceBattle");
    // Camp 2 holds its three places already.
    tap(war->getLayout()->getMc_go_1());
    ASSERT_TRUE(ui->isShow("ui_choisebox"));
    tap(screen<ChoiceBoxComponent>("ui_choisebox")->getLayout()->getMc_ok());
    expectReceived(10140, "02");
    ASSERT_TRUE(pumpUntil([ui] { return ui->isShow("ui_messagebox"); }));
    EXPECT_EQ(me()->getBaseInfo()->getCampID(), 0u);
    EXPECT_EQ(player->player().camp_id(), 0u);
}

// The plunder ranking of each length the gateway can be asked for, as the rank tab lays it out:
// the top three's panel alone up to three rows, the rows below it from the fourth.
TEST_F(PvpLoopback, PlunderRankListsOfEachLength)
{
    enterTheGame();
    PVPComponent* s = openPlunder();
    ASSERT_NE(nullptr, s);
    std::string error;
    EXPECT_FALSE(kavtest::GatewayControl::apply(*gateway, *player, "pvpranks 51", &error));
    EXPECT_FALSE(kavtest::GatewayControl::apply(*gateway, *player, "pvpranks", &error));
    struct Case {
        int rows;
        int height;
        unsigned cells; // the panel and the rank rows
        float fourthY;  // the fourth row's, from the list's bottom
    };
    const Case cases[] = {{1, 220, 1, 0}, {3, 220, 1, 0}, {4, 345, 2, 20}, {11, 125 * 11 - 155, 9, 895}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        control("pvpranks " + std::to_string(c.rows));
        tap(s->getLayout()->getMc_battle());
        ASSERT_TRUE(settled());
        tap(s->getLayout()->getMc_rank());
        expectReceived(10118, "00000000");
        ASSERT_TRUE(settled());
        EXPECT_EQ(s->getRankHeight(), c.height);
        ASSERT_EQ(s->getRankContainer()->getChildrenCount(), c.cells);
        auto* top = dynamic_cast<UI_pvp_rank_yesterday*>(s->getRankContainer()->getChildren()->objectAtIndex(0));
        ASSERT_NE(nullptr, top);
        EXPECT_FLOAT_EQ(top->getPositionY(), float(c.height - 200));
        EXPECT_EQ(std::string(top->getMc_first()->getTxt_gold()->getString()), std::to_string(1000 * c.rows) + "金");
        if (c.rows < 4)
            continue;
        auto* fourth = dynamic_cast<UI_pvp_rankcell*>(s->getRankContainer()->getChildren()->objectAtIndex(1));
        ASSERT_NE(nullptr, fourth);
        EXPECT_EQ(fourth->getUIName(), "rankcell_0");
        EXPECT_FLOAT_EQ(fourth->getPositionY(), c.fourthY);
        EXPECT_EQ(std::string(fourth->getTxt_score()->getString()), std::to_string(1000 * (c.rows - 3)) + "金");
        auto* last = dynamic_cast<UI_pvp_rankcell*>(s->getRankContainer()->getChildren()->lastObject());
        ASSERT_NE(nullptr, last);
        EXPECT_EQ(last->getUIName(), "rankcell_" + std::to_string(c.rows - 4));
    }
}

// The camp war's line follows the weekday of the gateway's clock, whatever the device's.
TEST_F(PvpLoopback, WarScreenReadsTheGatewaysWeekday)
{
    // Noon on a Monday by the device; the gateway's days below, in local time.
    auto noon = [](int year, int month, int day) {
        struct tm t = {};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = 12;
        t.tm_isdst = -1;
        return mktime(&t);
    };
    const time_t device = noon(2026, 12, 7);
    GameTime::instance()->setClock([device] { return device; });
    enterTheGame();
    me()->getPlayerBaseInfo()->level = 26;
    UIManager* ui = UIManager::sharedDirector();
    tap(screen<MainButtonComponent>("ui_mainbutton")->getLayout()->getChildButtonByName("btn_odd"));
    PVPWholeComponent* hub = screen<PVPWholeComponent>("ui_pvpWhole");
    ASSERT_NE(nullptr, hub);
    tap(hub->getLayout()->getMc_alliance());
    ASSERT_TRUE(pumpUntil([ui] { return ui->isShow("ui_pvpAllianceBattle"); }));
    ASSERT_TRUE(settled());
    PVPAllianceBattleComponent* war = screen<PVPAllianceBattleComponent>("ui_pvpAllianceBattle");
    ASSERT_NE(nullptr, war);
    struct Case {
        time_t server;
        int weekday;
        const char* line;
    };
    const Case cases[] = {
        {noon(2026, 12, 12), 6, "当前60钻,排名5,今日可无限次挑战"},
        {noon(2026, 12, 9), 3, "当前60钻,排名5,今日剩余3次挑战"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weekday);
        const time_t at = c.server;
        player->setClock([at] { return at; });
        for (int conn : gateway->loggedIn())
            gateway->sendTime(conn);
        ASSERT_TRUE(pumpUntil([at] { return GameTime::instance()->getServerTime() == uint32_t(at); }));
        ASSERT_EQ(GameTime::instance()->getFormatTime()->tm_wday, c.weekday);
        Cmd::stReqWarCampInfo ask = Cmd::makeCmd<Cmd::stReqWarCampInfo>();
        connection->sendcmd(&ask, sizeof ask);
        ASSERT_TRUE(settled());
        ASSERT_TRUE(ui->isShow("ui_pvpAllianceBattle"));
        EXPECT_EQ(std::string(war->getLayout()->getTxt_me()->getString()), c.line);
    }
}

// A plunder fought to its result screen and left by its tap: the end report goes, and the
// gateway's answers (the gold won, the opponents with today's fight counted) bring the
// plunder screen back with nothing left awaited.
TEST_F(PvpLoopback, PlunderFoughtThroughItsResultBackToThePlunderScreen)
{
    enterTheGame();
    PVPComponent* s = openPlunder();
    ASSERT_NE(nullptr, s);
    UIManager* ui = UIManager::sharedDirector();
    auto* first = dynamic_cast<UI_pvp_cell*>(s->getUserContainer()->getChildren()->objectAtIndex(0));
    ASSERT_NE(nullptr, first);
    const unsigned opponent = first->getUIUInt32Data();
    const uint32_t fights = PVPUserManager::instance()->getUser(opponent)->fightsToday;
    const uint32_t gold = player->player().gold();
    const uint32_t prize = player->player().plunder().diamonds_won();
    s->start_battle(opponent);
    bool won = false;
    ASSERT_NO_FATAL_FAILURE(fightThroughTheResult(&won));
    ASSERT_TRUE(pumpUntil([this] { return player->endReports().size() == 1; }));
    const std::string report = player->endReports()[0];
    EXPECT_EQ(report.rfind("plunder end 10115: opponent " + std::to_string(opponent) + " robot ", 0), 0u) << report;
    EXPECT_EQ(report.substr(report.size() - 7) == "stars 0", !won) << report;
    ASSERT_TRUE(pumpUntil([this, ui] { return ui->isShow("ui_pvp") && connection->getCmdCounter() == 0; }));
    EXPECT_EQ(PVPUserManager::instance()->getUser(opponent)->fightsToday, fights + 1);
    EXPECT_EQ(me()->getPlayerBaseInfo()->getGold(), gold + (won ? prize : 0));
    s = screen<PVPComponent>("ui_pvp");
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(s->getUserContainer()->getChildrenCount(), 3u);
}

// An arena battle fought to its result screen: 10165 goes, the arena screen is back, and the
// gateway's list brings the new rank (the challenged one after a win) with nothing awaited.
TEST_F(PvpLoopback, ArenaFoughtThroughItsResultBackToTheArena)
{
    enterTheGame();
    AthleticsComponent* a = openArena();
    ASSERT_NE(nullptr, a);
    UIManager* ui = UIManager::sharedDirector();
    const uint32_t rank = AthleticsManager::instance()->myRank;
    const uint32_t challenged = AthleticsManager::instance()->getAthleticPlayerInfoList()->competerinfos(0).rank();
    ASSERT_LT(challenged, rank);
    a->getView(1)->onClickAthletic(0);
    expectReceived(10163, "");
    bool won = false;
    ASSERT_NO_FATAL_FAILURE(fightThroughTheResult(&won));
    EXPECT_TRUE(ui->isShow("ui_athletics"));
    ASSERT_TRUE(pumpUntil([this] { return player->endReports().size() == 1; }));
    const std::string report = player->endReports()[0];
    EXPECT_EQ(report.rfind("arena end 10165: opponent ", 0), 0u) << report;
    EXPECT_EQ(report.substr(report.size() - 7) == "stars 0", !won) << report;
    ASSERT_TRUE(pumpUntil([this] { return connection->getCmdCounter() == 0; }));
    EXPECT_TRUE(ui->isShow("ui_athletics"));
    EXPECT_EQ(AthleticsManager::instance()->myRank, won ? challenged : rank);
    EXPECT_EQ(AthleticsManager::instance()->getAthleticPlayerInfoList()->competerinfos_size(), 2);
}

// The rune-crystal exchange: the tab asks for the crystals held, an offer confirmed in the
// box is paid at the gateway and the crystals left shown.
TEST_F(PvpLoopback, ArenaExchangeOverLoopback)
{
    enterTheGame();
    AthleticsComponent* a = openArena();
    ASSERT_NE(nullptr, a);
    UIManager* ui = UIManager::sharedDirector();
    const kavfixture::Arena served = player->player().arena();
    ASSERT_GE(served.rune_crystals(), served.exchange_cost());
    // A real tap on the tab asks once.
    tap(a->getLayout()->getMc_exchange());
    expectReceived(10166, "0000000000000000" "00" "00000000");
    ASSERT_TRUE(settled());
    kavtest::RequestLog::Entry again;
    EXPECT_FALSE(requests->take(10166, again, 0)) << "sent twice";
    EXPECT_EQ(AthleticsManager::instance()->runeCrystals, served.rune_crystals());
    EXPECT_EQ(std::string(a->getLayout()->getMc_exchange_tips()->getTxt_title()->getString()),
              "当前符文水晶" + std::to_string(served.rune_crystals()));
    AthleticsContainer* view = a->getView(3);
    ASSERT_NE(nullptr, view);
    cocos2d::extension::CCTableViewCell* cell = view->getTableView()->cellAtIndex(0);
    ASSERT_NE(nullptr, cell);
    auto* row = dynamic_cast<UI_jjc_exchangecell*>(cell->getChildByTag(zuz1000::kRowCellTag));
    ASSERT_NE(nullptr, row);
    view->onTouchEndCompoment(row->getButton_exchange(), nullptr, nullptr);
    ASSERT_TRUE(ui->isShow("ui_choisebox"));
    tap(screen<ChoiceBoxComponent>("ui_choisebox")->getLayout()->getMc_ok());
    expectReceived(10166, "0100000000000000");
    ASSERT_TRUE(settled());
    const uint32_t left = served.rune_crystals() - served.exchange_cost();
    EXPECT_EQ(AthleticsManager::instance()->runeCrystals, left);
    EXPECT_EQ(AthleticsManager::instance()->getExchangeInfo()->flag, 1);
    EXPECT_EQ(player->player().arena().rune_crystals(), left);
    EXPECT_EQ(std::string(a->getLayout()->getMc_exchange_tips()->getTxt_title()->getString()),
              "当前符文水晶" + std::to_string(left));
}

} // namespace
