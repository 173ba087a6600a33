// The PvP screens in a client logged in to the loopback gateway on the sample bundle: the hub
// reached from the button bar, the plunder screen filled by the gateway, an exploit exchange
// confirmed and granted, and a plunder started.
#include "AthleticsComponent.h"
#include "AthleticsManager.h"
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

class PvpLoopback : public RecordedLoopback {
protected:
    void SetUp() override
    {
        RecordedLoopback::SetUp();
        // Real battles, headless.
        BattleModule::installHooks();
        for (const char* name : {"ui_loading", "ui_announcement", "ui_announcement_net_version"})
            UICompomentCreater::registerScreen<kavtest::FakeScreen>(name);
    }
    void TearDown() override
    {
        BattleHooks::get() = BattleHooks();
        RecordedLoopback::TearDown();
    }
    template <class T>
    static T* screen(const char* name)
    {
        return UIManager::sharedDirector()->existing<T>(name);
    }
    void tap(cocos2d::CCNode* node)
    {
        ASSERT_NE(nullptr, node);
        const cocos2d::CCSize size = node->getContentSize();
        const cocos2d::CCPoint at = node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
        scene->tap(at.x, at.y);
        kavtest::UITestScene::step(40);
    }
    bool settled()
    {
        return pumpUntil([this] { return connection->getCmdCounter() == 0; });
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

} // namespace
