// From MainCharacter::login() through the loopback login server and gateway
// to a mirror equal to the sample player the gateway serves; then an upgrade,
// currencies on request and a first login without a character. The test
// thread plays both the main thread (pump) and the worker thread (tasks).
#include "BattleScene.h"
#include "LoopbackFixture.h"

using namespace handlertest;

namespace {

TEST_F(LoopbackPlayer, LoginFillsTheMirrorWithTheSamplePlayer)
{
    loginToGame();
    ASSERT_TRUE(pumpUntil([this] {
        return lineUpArrived() && me()->prop_bag().size() == size_t(player->player().props().item_size()) &&
               connection->getCmdCounter() == 0;
    }));
    // a few more frames: nothing else is on its way
    for (int i = 0; i < 20; ++i) {
        connection->pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    expectMirror(player->player());
    EXPECT_EQ(connection->getCmdCounter(), 0);
    EXPECT_TRUE(shown("ui_mainUI"));
    EXPECT_FALSE(shown("ui_loading"));
    EXPECT_EQ(logs.countContaining("网关登陆成功"), 1);
    // the worn sword and the rune count in the lead hero's attack
    EXPECT_GT(propertymanager::instance()->getAttByThisid(101), propertymanager::instance()->getAttByBaseid(1001, 12));

    // an item upgrade: the material goes, the item rises, the coins are paid
    const uint32_t levelBefore = me()->get_item(203).level();
    me()->send_item_levelup(203, {204});
    ASSERT_TRUE(pumpUntil([this, levelBefore] {
        return me()->get_item(203).level() == levelBefore + 1 && me()->get_itemData(204) == nullptr &&
               connection->getCmdCounter() == 0;
    }));
    ASSERT_TRUE(pumpUntil([this] { return me()->getBaseInfo()->getMoney() == player->player().money(); }));

    // currencies and stamina on request
    const int conn = gateway->loggedIn().front();
    player->pushGold(conn, 999, 139);
    player->pushExpLevel(conn, (uint64_t(1) << 32) + 7, 19);
    ASSERT_TRUE(pumpUntil([this] { return me()->getlevel() == 19; }));
    EXPECT_EQ(me()->getBaseInfo()->getGold(), 999u);
    EXPECT_EQ(me()->getBaseInfo()->getExp(), 7u); // the low 32 bits
    EXPECT_NE(std::find(texts.begin(), texts.end(), "钻石 +139"), texts.end());

    // a second login finds the bags unchanged: no list is sent again
    EXPECT_EQ(me()->heroBagCrc(), [this] {
        const auto p = player->player();
        const std::string b = p.heroes().SerializeAsString();
        return Dod::SystemUtil::GeneratorCRC32(reinterpret_cast<const unsigned char*>(b.data()), b.size());
    }());
}

TEST_F(LoopbackPlayer, TheAutomaticPlacementsCostTakesTheDiamonds)
{
    loginToGame();
    ASSERT_TRUE(pumpUntil([this] { return me()->getBaseInfo()->getGold() == player->player().gold(); }));
    const uint32_t before = player->player().gold();
    ASSERT_GE(before, 10u);
    const std::vector<unsigned char> cost = BattleScene::packAutoBattleCost();
    ASSERT_TRUE(connection->sendcmd(cost.data(), static_cast<int>(cost.size())));
    ASSERT_TRUE(pumpUntil([this, before] { return me()->getBaseInfo()->getGold() == before - 10; }));
    EXPECT_EQ(before - 10, player->player().gold());
    EXPECT_EQ(1, gateway->placementCosts());

    // A cost the player cannot pay takes nothing, and nothing answers it.
    kavfixture::SamplePlayer poor = player->player();
    poor.set_gold(9);
    player->setFixture(poor);
    ASSERT_TRUE(connection->sendcmd(cost.data(), static_cast<int>(cost.size())));
    ASSERT_TRUE(pumpUntil([this] { return gateway->placementCosts() == 2; }));
    EXPECT_EQ(9u, player->player().gold());
    EXPECT_EQ(before - 10, me()->getBaseInfo()->getGold());
}

TEST_F(LoopbackPlayer, FirstLoginWithoutACharacterThenCreation)
{
    // The ids the gateway sends: the entry's data (here the recharge total and the mail lists)
    // belongs to a character, and is held back until one exists.
    std::mutex sentLock;
    std::vector<unsigned> sent;
    gateway->server().setSendObserver([&](kavtest::TestServer&, int, const std::vector<unsigned char>& cmd) {
        std::lock_guard<std::mutex> lock(sentLock);
        sent.push_back(cmd.size() >= 2 ? unsigned(cmd[0]) | unsigned(cmd[1]) << 8 : 0);
    });
    auto wasSent = [&](unsigned id) {
        std::lock_guard<std::mutex> lock(sentLock);
        return std::find(sent.begin(), sent.end(), id) != sent.end();
    };
    player->setNoCharacter(true);
    loginToGame();
    EXPECT_EQ(me()->roleNotCreated, 1);
    EXPECT_EQ(shows("ui_firstEnterGame"), 1);
    EXPECT_EQ(me()->getBaseInfo()->getCharid(), 0u);
    for (int i = 0; i < 20; ++i) {
        connection->pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(wasSent(Cmd::stRetChargeInfoCmd::cmd_id)) << "a recharge total before there is a character";
    EXPECT_FALSE(wasSent(Cmd::stAddMail::cmd_id)) << "mail before there is a character";

    // the creation screen's request; the gateway answers with the user info
    GlobleSession::instance()->isCreatingRole = 1;
    me()->selectHeroId = 1001;
    Cmd::stCreateNewRoleUserCmd create = Cmd::makeCmd<Cmd::stCreateNewRoleUserCmd>();
    Cmd::copyText(create.name, "新玩家");
    connection->sendcmd(&create, sizeof(create));
    ASSERT_TRUE(pumpUntil([this] { return me()->getBaseInfo()->getName() == "新玩家" && lineUpArrived(); }));
    EXPECT_EQ(me()->roleNotCreated, 0);
    EXPECT_TRUE(shown("ui_firstExitBattle"));
    ASSERT_TRUE(pumpUntil([this] { return connection->getCmdCounter() == 0; }));
    ASSERT_TRUE(pumpUntil([&] { return wasSent(Cmd::stRetChargeInfoCmd::cmd_id) && wasSent(Cmd::stAddMail::cmd_id); }))
        << "the entry's data once the character exists";
    gateway->server().setSendObserver(nullptr);
}

TEST_F(LoopbackPlayer, CreationRefusesAnEmptyOrATakenName)
{
    player->setNoCharacter(true);
    loginToGame();
    // Reason 2 (reminder 77) for no name, 1 (reminder 76) for the fixture's own name.
    for (const char* name : {"", "测试玩家"}) {
        Cmd::stCreateNewRoleUserCmd create = Cmd::makeCmd<Cmd::stCreateNewRoleUserCmd>();
        Cmd::copyText(create.name, name);
        const size_t before = reminders.size();
        connection->sendcmd(&create, sizeof(create));
        ASSERT_TRUE(pumpUntil([&] { return reminders.size() > before; })) << name;
        EXPECT_EQ(*name ? 76 : 77, reminders.back());
    }
    EXPECT_EQ(me()->roleNotCreated, 1);
    Cmd::stCreateNewRoleUserCmd create = Cmd::makeCmd<Cmd::stCreateNewRoleUserCmd>();
    Cmd::copyText(create.name, "新玩家");
    connection->sendcmd(&create, sizeof(create));
    ASSERT_TRUE(pumpUntil([this] { return me()->getBaseInfo()->getName() == "新玩家"; }));
}

} // namespace
