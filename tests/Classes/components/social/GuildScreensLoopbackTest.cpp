// The guild's exchange, equipment synthesis and boss over loopback: from the guild home's shop
// to the goods list, whose four offers reach the four availability codes, and a good bought
// (the gateway checks levels, stock and contribution); an item composed from the guild's
// equipment screen; the boss's queue waited out with speed-ups to the fight entry; players of
// the rankings visited through 10197.
#include "ArmyExchangeComponent.h"
#include "ArmyHomeComponent.h"
#include "ArmyManager.h"
#include "ArmyMaterialComponent.h"
#include "ChoiceBoxComponent.h"
#include "CorporateBossComponent.h"
#include "FubenManager.h"
#include "INS_RowCell.h"
#include "INS_TableView.h"
#include "MainCharacter.h"
#include "PlayerCmd.h"
#include "RequestLoopback.h"
#include "UI_choisebox.h"
#include "UI_corporate_boss.h"
#include "UI_equip_new.h"
#include "UI_gang_exchangecell.h"
#include "UI_gang_exchange.h"
#include "UI_gang_home.h"
#include "UI_gang_home_cell.h"
#include "UI_visiting.h"
#include "VisitComponent.h"

using namespace handlertest;
using namespace zuz1000;

namespace {

class GuildScreensLoopback : public RecordedLoopback {
protected:
    void SetUp() override
    {
        RecordedLoopback::SetUp();
        ArmyManager::destroyInstance();
        standInEntryScreens();
    }
    void TearDown() override
    {
        RecordedLoopback::TearDown();
        ArmyManager::destroyInstance();
    }
    static ArmyManager* army() { return ArmyManager::instance(); }
    // The sample player living in house 2 (level 1) of guild 1 (level 3), with 100 contribution.
    void joinGuild()
    {
        kavfixture::SamplePlayer sample = player->player();
        kavfixture::Guild* g = sample.mutable_guild();
        g->set_joined(1);
        corps::CorpsMember* house = g->mutable_houses(1);
        house->set_charid(uint32_t(sample.charid()));
        house->set_playername(sample.name());
        house->set_house_level(1);
        g->set_tribute(100);
        player->setFixture(sample);
    }
};

TEST_F(GuildScreensLoopback, FromTheHomeToAPurchase)
{
    joinGuild();
    loginToGame();
    ASSERT_TRUE(pumpUntil([this] { return lineUpArrived() && connection->getCmdCounter() == 0; }));
    UIManager* ui = UIManager::sharedDirector();
    ui->hideAllComponent();

    // The guild's information, then its home map.
    CmdHandler::instance()->send_protomsg(corps::ReqCorpsInfo());
    ASSERT_TRUE(pumpUntil([ui] { return ui->isShow("ui_gang_home"); }));
    ASSERT_TRUE(settled());
    kavtest::UITestScene::step(40);
    ASSERT_EQ(1, army()->getHouseIndex());
    auto* home = screen<ArmyHomeComponent>("ui_gang_home");
    ASSERT_NE(nullptr, home);
    INS_UIContainer* shop = home->getMap()->getChildContainerByName("mc_shop");
    ASSERT_NE(nullptr, shop);
    home->onTouchBeginCompoment(shop, nullptr, nullptr);
    home->onTouchEndCompoment(shop, nullptr, nullptr);
    ASSERT_TRUE(pumpUntil([ui] { return ui->isShow(ArmyExchangeComponent::kName); }));
    ASSERT_TRUE(settled());
    kavtest::UITestScene::step(40);
    auto* exchange = screen<ArmyExchangeComponent>(ArmyExchangeComponent::kName);
    ASSERT_NE(nullptr, exchange);
    exchange->update();
    auto row = [exchange](unsigned i) {
        cocos2d::extension::CCTableViewCell* c = exchange->getTable()->cellAtIndex(i);
        return c ? dynamic_cast<UI_gang_exchangecell*>(c->getChildByTag(zuz1000::kRowCellTag)) : nullptr;
    };
    std::vector<uint64_t> codes;
    for (unsigned i = 0; i < 4; ++i) {
        ASSERT_NE(nullptr, row(i)) << i;
        codes.push_back(row(i)->getUIUInt64Data());
    }
    EXPECT_EQ((std::vector<uint64_t>{1, 4, 3, 2}), codes);
    EXPECT_EQ(std::string("当前贡献值100"), std::string(exchange->getLayout()->getTxt_title()->getString()));

    // The first offer (50 contribution, 3 left) bought.
    exchange->onTouchEndCompoment(row(0)->getButton_exchange(), nullptr, nullptr);
    kavtest::UITestScene::step(40);
    auto* box = screen<ChoiceBoxComponent>("ui_choisebox");
    ASSERT_NE(nullptr, box);
    tap(box->getLayout()->getMc_ok());
    ASSERT_TRUE(pumpUntil([] { return army()->getExchangeData()->remain_tribute() == 50; }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(2u, army()->getExchangeData()->list(0).remain_count());
    EXPECT_EQ(2u, row(0)->getUIUInt32Data());
    EXPECT_EQ(std::string("当前贡献值50"), std::string(exchange->getLayout()->getTxt_title()->getString()));
    EXPECT_EQ(50u, player->player().guild().tribute());

    // The gateway refuses what the client would not ask: the sold-out and the closed offers.
    for (uint64_t id : {2u, 3u, 4u}) {
        corps::ReqGetCorpsGood req;
        req.set_id(id);
        CmdHandler::instance()->send_protomsg(req);
    }
    ASSERT_TRUE(settled());
    EXPECT_EQ(50u, player->player().guild().tribute());
}

TEST_F(GuildScreensLoopback, ComposeFromTheGuildEquipmentScreen)
{
    player->setFixture(kavtest::PlayerGateway::equipScreenPlayer(player->player()));
    loginToGame();
    ASSERT_TRUE(pumpUntil([this] { return lineUpArrived() && connection->getCmdCounter() == 0; }));
    ASSERT_EQ(4u, MainCharacter::instance()->get_prop_num(3101));
    UIManager* ui = UIManager::sharedDirector();
    ui->hideAllComponent();
    UIComponentPara* para = new UIComponentPara();
    para->setIntParam(2005);
    ui->show(ArmyMaterialComponent::kName, 299, para, true);
    kavtest::UITestScene::step(2);
    auto* s = screen<ArmyMaterialComponent>(ArmyMaterialComponent::kName);
    ASSERT_NE(nullptr, s);
    auto press = [s](const char* name) {
        zuz1000::INS_UISprite* w = zuz1000::INS_UIContainer::create();
        w->setUIName(name);
        s->onTouchBeginCompoment(nullptr, nullptr);
        s->onTouchEndCompoment(w, nullptr, nullptr);
    };
    press("btn_ok");
    ASSERT_EQ(1, s->getDetailMode());
    press("btn_done");
    expectReceived(10135, "d5070000");
    // The item arrives (reason 12) and the screen steps back to the overview, now held.
    ASSERT_TRUE(pumpUntil([] { return MainCharacter::instance()->get_item_num(2005) == 1; }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(2u, MainCharacter::instance()->get_prop_num(3101));
    EXPECT_EQ(1, s->getPanelState());
    EXPECT_EQ(std::string("确定"), std::string(s->getLayout()->getMc_equip()->getMc_ok()->getTxt_ok()->getString()));
}

TEST_F(GuildScreensLoopback, BossQueueWaitedOutToTheFight)
{
    loginToGame();
    ASSERT_TRUE(pumpUntil([this] { return lineUpArrived() && connection->getCmdCounter() == 0; }));
    UIManager* ui = UIManager::sharedDirector();
    ui->hideAllComponent();
    FubenManager* fuben = FubenManager::instance();

    // The world map's boss chapter tapped.
    furtherOn(); // the boss chapter opens at level 20
    tapMapChapter(12);
    ASSERT_TRUE(pumpUntil([ui] { return ui->isShow(CorporateBossComponent::kName); }));
    ASSERT_TRUE(settled());
    auto* s = screen<CorporateBossComponent>(CorporateBossComponent::kName);
    ASSERT_NE(nullptr, s);
    ASSERT_EQ(2, fuben->getWorldBossInfo().waitlist_size());
    EXPECT_GT(fuben->getWorldBossInfo().waitlist(0).waittime(), 0u) << "the queue's waits lie ahead";
    EXPECT_TRUE(s->getLayout()->getBtn_start()->isVisible());
    auto press = [s](const char* name) {
        zuz1000::INS_UISprite* w = zuz1000::INS_UIContainer::create();
        w->setUIName(name);
        s->onTouchEndCompoment(w, nullptr, nullptr);
    };

    // Queued: 30 seconds. The fight entry before the wait has ended is refused.
    press("btn_start");
    ASSERT_TRUE(pumpUntil([fuben] { return fuben->getWorldBossUserInfo().status() == boss::WORLD_BOSS_WAIT; }));
    ASSERT_TRUE(settled());
    EXPECT_TRUE(s->getLayout()->getBtn_speedup()->isVisible());
    FubenManager::instance()->reqEnterFuben(10000, false, 0);
    ASSERT_TRUE(settled());
    EXPECT_EQ(80u, player->player().campaign().boss_user().enegy());

    // Three speed-ups of 10 seconds, 5 energy each, end the wait; the count-down turns to the fight.
    for (uint32_t energy : {75u, 70u, 65u}) {
        press("btn_speedup");
        ASSERT_TRUE(pumpUntil([fuben, energy] { return fuben->getWorldBossUserInfo().enegy() == energy; }));
    }
    ASSERT_TRUE(settled());
    // The fight turns up when the screen's count-down, on the client's clock, reaches the end of
    // the wait (the client's clock trails the server's by the time it took to read the login's
    // time message: seconds on a loaded machine); the scene runs meanwhile.
    ASSERT_TRUE(pumpUntil([s] {
        kavtest::UITestScene::step(1);
        return s->getLayout()->getBtn_fight()->isVisible();
    }));
    EXPECT_EQ(boss::WORLD_BOSS_BATTLE, fuben->getWorldBossUserInfo().status());
    press("btn_fight");
    EXPECT_FALSE(ui->isShow(CorporateBossComponent::kName));
    ASSERT_TRUE(pumpUntil([this] { return player->player().campaign().boss_user().enegy() == 55; }));
    EXPECT_EQ(boss::WORLD_BOSS_BEGIN, player->player().campaign().boss_user().status());
}

TEST_F(GuildScreensLoopback, VisitPlayersOfTheRankings)
{
    loginToGame();
    ASSERT_TRUE(pumpUntil([this] { return lineUpArrived() && connection->getCmdCounter() == 0; }));
    UIManager* ui = UIManager::sharedDirector();
    ui->hideAllComponent();
    struct Case {
        uint64_t charid;
        int heroes;
    } cases[] = {{17, 3}, {18, 8}, {19, 0}};
    VisitComponent* first = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.charid);
        Cmd::stReqObserveOtherUserInfo req = Cmd::makeCmd<Cmd::stReqObserveOtherUserInfo>();
        req.charid = c.charid;
        connection->sendcmd(&req, sizeof req);
        expectReceived(Cmd::stReqObserveOtherUserInfo::cmd_id, "");
        ASSERT_TRUE(pumpUntil([ui, c] {
            auto* v = ui->existing<VisitComponent>(VisitComponent::kName);
            return v && ui->isShow(VisitComponent::kName) && v->getVisitHeroList()->card_size() == c.heroes &&
                   int(v->getFaces()->getChildrenCount()) == c.heroes;
        }));
        auto* v = ui->existing<VisitComponent>(VisitComponent::kName);
        if (!first)
            first = v;
        EXPECT_EQ(first, v) << "the screen is reused";
        EXPECT_EQ(0, v->getPageIndex());
        EXPECT_EQ(c.heroes > 0, v->getLayout()->getMc_heroinfo()->isVisible());
        ASSERT_TRUE(settled());
    }
}

} // namespace
