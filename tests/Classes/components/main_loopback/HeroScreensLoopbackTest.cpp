// A line-up change from the hero picker in a client logged in to the loopback gateway: OK
// sends 10032, the gateway echoes it as the server's line-up, and the hero screen comes back
// showing it.
#include "HeroComponent.h"
#include "HeroSelectComponent.h"
#include "HeroUpgradeComponent.h"
#include "RequestLoopback.h"
#include "UI_hero.h"
#include "UI_hero_cell.h"
#include "UI_upgrate.h"
#include "heromanager.h"

using namespace handlertest;

namespace {

class HeroScreensLoopback : public RecordedLoopback {
};

TEST_F(HeroScreensLoopback, ALineUpChangeRoundTrips)
{
    loginToGame();
    ASSERT_TRUE(pumpUntil([this] { return lineUpArrived() && connection->getCmdCounter() == 0; }));
    // The sample player: level 18 (five heroes), line-up 101 to 104; 105 joins.
    UIManager* ui = UIManager::sharedDirector();
    ui->show("ui_hero", 0, nullptr, true);
    HeroComponent* heroScreen = dynamic_cast<HeroComponent*>(ui->getUICompomentPtrByName("ui_hero"));
    ASSERT_NE(nullptr, heroScreen);
    EXPECT_EQ(4, heroScreen->getSelectedSlot()) << "the first empty slot";
    cocos2d::CCTouch touch;
    heroScreen->onTouchBeginCompoment(&touch, nullptr);
    heroScreen->onTouchEndCompoment(heroScreen->getLayout()->getChildContainerByName("mc_adjust")->getChildButtonByName("btn_adjust"), &touch, nullptr);
    HeroSelectComponent* picker = dynamic_cast<HeroSelectComponent*>(ui->getUICompomentPtrByName("ui_select"));
    ASSERT_NE(nullptr, picker);
    ASSERT_TRUE(ui->isShow("ui_select"));
    EXPECT_FALSE(ui->isShow("ui_hero"));
    picker->addSelectHeroID(105);
    ASSERT_EQ((std::vector<uint64_t>{101, 102, 103, 104, 105}), picker->getSelectedIds());
    picker->onTouchBtnOkDownAction();
    expectReceived(10032, "05650000000000000066000000000000006700000000000000680000000000000069000000000000");

    // The echo: the picker goes, the hero screen shows the new line-up.
    ASSERT_TRUE(pumpUntil([ui] { return ui->isShow("ui_hero") && !ui->isShow("ui_select"); }));
    EXPECT_EQ(5u, heromanager::instance()->get_battle_cards().size());
    EXPECT_EQ(5, heroScreen->getPictureCount());
    auto* face = dynamic_cast<UI_hero_cell*>(heroScreen->getFaceContainer()->getChildContainerByName("mc_hero_4"));
    ASSERT_NE(nullptr, face);
    EXPECT_FALSE(face->getMc_hero_cell()->getMc_none()->isVisible()) << "hero 105 in the fifth slot";
}

} // namespace

namespace {

TEST_F(HeroScreensLoopback, TheHeroScreensPlayer)
{
    player->setFixture(kavtest::PlayerGateway::heroScreenPlayer(player->player()));
    loginToGame();
    ASSERT_TRUE(pumpUntil([this] { return lineUpArrived() && connection->getCmdCounter() == 0; }));
    ASSERT_EQ(12u, me()->getlevel());
    UIManager* ui = UIManager::sharedDirector();
    ui->show("ui_hero", 0, nullptr, true);
    HeroComponent* heroScreen = dynamic_cast<HeroComponent*>(ui->getUICompomentPtrByName("ui_hero"));
    ASSERT_NE(nullptr, heroScreen);
    EXPECT_EQ(2, heroScreen->getSelectedSlot()) << "two of four";
    EXPECT_EQ(4, heroScreen->getPictureCount());
    // Hero 1 wears six pieces and holds its materials: ready, its face marked.
    EXPECT_TRUE(HeroComponent::canUpgradeHero(1));
    EXPECT_FALSE(HeroComponent::canUpgradeHero(2)) << "five pieces";
    auto* face = dynamic_cast<UI_hero_cell*>(heroScreen->getFaceContainer()->getChildContainerByName("mc_hero_0"));
    ASSERT_NE(nullptr, face);
    EXPECT_TRUE(face->getMc_hero_cell()->getMc_redpoint_hero()->isVisible());
}

TEST_F(HeroScreensLoopback, AQualityUpgradeOfTheHeroScreensHero)
{
    player->setFixture(kavtest::PlayerGateway::heroScreenPlayer(player->player()));
    loginToGame();
    ASSERT_TRUE(pumpUntil([this] { return lineUpArrived() && connection->getCmdCounter() == 0; }));
    const uint32_t coins = me()->getBaseInfo()->getMoney();
    // As the hero screen's upgrade button opens it for hero 1 (伏羲, wearing six pieces).
    UIManager* ui = UIManager::sharedDirector();
    UIComponentPara* para = new UIComponentPara();
    para->setUInt64Param(1);
    ui->show("ui_upgrade", 0, para, true);
    auto* upgrade = dynamic_cast<HeroUpgradeComponent*>(ui->getUICompomentPtrByName("ui_upgrade"));
    ASSERT_NE(nullptr, upgrade);
    ASSERT_EQ((std::vector<uint64_t>{1, 3, 2201}), upgrade->getChosen());
    zuz1000::INS_UIContainer* ok = zuz1000::INS_UIContainer::create();
    ok->setUIName("mc_ok");
    cocos2d::CCTouch touch;
    upgrade->onTouchEndCompoment(ok, &touch, nullptr);
    expectReceived(10110, "0100000000000000" "0300000000000000" "9908000000000000"
                          "0000000000000000" "0000000000000000" "0000000000000000");
    // Coins, the consumed hero and props, the upgraded hero, then the reply.
    ASSERT_TRUE(pumpUntil([this, upgrade] { return upgrade->getHeroId() == 0 && connection->getCmdCounter() == 0; }));
    EXPECT_EQ(1021u, me()->get_card(1).dwbaseid());
    EXPECT_EQ(nullptr, me()->get_cardData(3));
    EXPECT_EQ(5u, me()->get_prop_num(2201));
    EXPECT_EQ(coins - 5000, me()->getBaseInfo()->getMoney());
    EXPECT_EQ("女娲", std::string(upgrade->getLayout()->getMc_showhero()->getChildLabelByName("txt_name")->getString()));

    // The upgraded hero has its last quality: the gateway refuses another upgrade (10108).
    upgrade->onTouchEndCompoment(ok, &touch, nullptr);
    Cmd::stReqHeroUpgradeQuality again = Cmd::makeCmd<Cmd::stReqHeroUpgradeQuality>();
    again.heroId = 1;
    CmdHandler::instance()->sendcmd(&again, sizeof again);
    expectReceived(10110, "0100000000000000" "0000000000000000" "0000000000000000"
                          "0000000000000000" "0000000000000000" "0000000000000000");
    ASSERT_TRUE(pumpUntil([this] { return connection->getCmdCounter() == 0; }));
    EXPECT_EQ(1021u, me()->get_card(1).dwbaseid());
    EXPECT_EQ(coins - 5000, me()->getBaseInfo()->getMoney());
}

} // namespace
