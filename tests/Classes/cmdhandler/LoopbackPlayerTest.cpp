// From MainCharacter::login() through the loopback login server and gateway
// to a mirror equal to the sample player the gateway serves; then an upgrade,
// currencies on request and a first login without a character. The test
// thread plays both the main thread (pump) and the worker thread (tasks).
#include <chrono>
#include <map>
#include <thread>

#include "Gateway.h"
#include "HandlerFixture.h"
#include "LoginServer.h"
#include "PlayerCmd.h"
#include "PlayerGateway.h"
#include "SystemUtil.h"
#include "config.h"
#include "heromanager.h"

using namespace handlertest;
using kavtest::Gateway;
using kavtest::LoginServer;
using kavtest::PlayerGateway;

namespace {

const int kWaitMs = 10000; // bound for anything crossing threads; never a timing assertion

class LoopbackPlayer : public HandlerFixture {
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        // The real connection this time, its worker tasks run by the test.
        net.reset();
        connection.reset(new CmdHandler());
        connection->setTaskRunner([this](const std::string& name, const CmdHandler::Task& task) {
            tasks.push_back(name);
            pending[name] = task;
        });
        ConnectionHooks::get() = ConnectionHooks();
        installHooks();

        Gateway::Options g;
        g.replyDelayMs = 50;
        gateway.reset(new Gateway(g));
        player.reset(new PlayerGateway(*gateway));
        std::string error;
        ASSERT_TRUE(player->loadFixture(KAV_SOURCE_DIR "/tools/testserver/fixtures/sample_player.txtpb", &error))
            << error;
        ASSERT_TRUE(gateway->start(0));
        login.reset(new LoginServer());
        login->setGateway("127.0.0.1", gateway->port());
        ASSERT_TRUE(login->start(0));

        config::dod_t& dod = config::dod();
        dod.Clear();
        dod.reconn.disconn_interval = config::var(0);
        dod.reconn.interval = config::var(0);
        dod.reconn.maxcount = config::var(3);
        config::dod_t::server_t server;
        server.ip = config::var("127.0.0.1");
        server.port = config::var(unsigned(login->port()));
        dod.plat_server.push_back(server);

        GameState::instance()->setState(GameState::STATE_NONE);
        me()->setZoneId(3);
        me()->setDeviceId("device-e2e");
    }
    void TearDown() override
    {
        connection.reset(); // threads stop before the servers go
        login.reset();
        player.reset();
        gateway.reset();
        config::dod().Clear();
        HandlerFixture::TearDown();
    }

    bool runTask(const std::string& name)
    {
        auto it = pending.find(name);
        if (it == pending.end())
            return false;
        CmdHandler::Task task = it->second;
        pending.erase(it);
        for (int i = 0; i < 50 && !task(); ++i) {
        }
        return true;
    }

    bool pumpUntil(const std::function<bool()>& done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
        while (std::chrono::steady_clock::now() < end) {
            connection->pump();
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    // Login server, then gateway, into the game.
    void loginToGame()
    {
        me()->login();
        ASSERT_TRUE(runTask("connect_to_flserver"));
        ASSERT_TRUE(pumpUntil([this] { return pending.count("connect_to_gateway") != 0; }));
        ASSERT_TRUE(runTask("connect_to_gateway"));
        ASSERT_TRUE(pumpUntil([] { return GameState::instance()->getState() == GameState::STATE_GAME; }));
    }

    template <class Bag, class Records>
    static void expectBag(const Bag& bag, const Records& records, const char* what)
    {
        ASSERT_EQ(bag.size(), size_t(records.size())) << what;
        for (const auto& record : records) {
            auto it = bag.find(record.qwthisid());
            ASSERT_NE(it, bag.end()) << what << " " << record.qwthisid();
            EXPECT_EQ(it->second.info.SerializeAsString(), record.SerializeAsString()) << what;
        }
    }

    // The mirror holds what the gateway holds.
    void expectMirror(const kavfixture::SamplePlayer& p)
    {
        const PlayerBaseInfo* b = me()->getBaseInfo();
        EXPECT_EQ(b->getCharid(), p.charid());
        EXPECT_EQ(b->getName(), p.name());
        EXPECT_EQ(b->getLevel(), p.level());
        EXPECT_EQ(b->getExp(), p.exp());
        EXPECT_EQ(b->getMoney(), p.money());
        EXPECT_EQ(b->getGold(), p.gold());
        EXPECT_EQ(b->getStrength(), p.strength());
        EXPECT_EQ(b->getMaxStrength(), p.max_strength());
        EXPECT_EQ(b->getEnergy(), p.energy());
        EXPECT_EQ(b->getMaxEnergy(), p.max_energy());
        EXPECT_EQ(b->getElapse(), p.strength_elapse());
        EXPECT_EQ(b->getDeergyElapse(), p.energy_elapse());
        EXPECT_EQ(b->getExploit(), p.exploit());
        EXPECT_EQ(b->getCampID(), p.camp_id());
        expectBag(me()->bagcards(), p.heroes().card(), "heroes");
        expectBag(me()->item_bag(), p.items().item(), "items");
        expectBag(me()->prop_bag(), p.props().item(), "props");
        EXPECT_EQ(me()->battlecards(), std::vector<uint64_t>(p.line_up().begin(), p.line_up().end()));
    }

    bool lineUpArrived() const
    {
        return !heromanager::instance()->get_battle_cards().empty();
    }

    std::unique_ptr<CmdHandler> connection;
    std::map<std::string, CmdHandler::Task> pending;
    std::unique_ptr<Gateway> gateway;
    std::unique_ptr<PlayerGateway> player;
    std::unique_ptr<LoginServer> login;
};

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
    EXPECT_EQ(me()->getBaseInfo()->getExp(), (uint64_t(1) << 32) + 7);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "钻石 +139"), texts.end());

    // a second login finds the bags unchanged: no list is sent again
    EXPECT_EQ(me()->heroBagCrc(), [this] {
        const auto p = player->player();
        const std::string b = p.heroes().SerializeAsString();
        return Dod::SystemUtil::GeneratorCRC32(reinterpret_cast<const unsigned char*>(b.data()), b.size());
    }());
}

TEST_F(LoopbackPlayer, FirstLoginWithoutACharacterThenCreation)
{
    player->setNoCharacter(true);
    loginToGame();
    EXPECT_EQ(me()->roleNotCreated, 1);
    EXPECT_EQ(shows("ui_firstEnterGame"), 1);
    EXPECT_EQ(me()->getBaseInfo()->getCharid(), 0u);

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
}

} // namespace
