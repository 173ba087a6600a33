// The whole login against the loopback login server and gateway serving the sample
// player: the real connection, its worker tasks run by the test thread, which plays the
// main thread (pump) too.
#ifndef KAV_TEST_LOOPBACKFIXTURE_H
#define KAV_TEST_LOOPBACKFIXTURE_H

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

namespace handlertest {

using kavtest::Gateway;
using kavtest::LoginServer;
using kavtest::PlayerGateway;

// Bound for anything crossing threads, never a timing assertion: generous, as a sanitized build
// beside a full build has taken over ten seconds to log in to the gateway.
inline const int kWaitMs = 60000;

class LoopbackPlayer : public HandlerFixture {
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        // The real connection this time, its worker tasks run by the test.
        net.reset();
        connection.reset(new CmdHandler());
        // The waits below have their own bound; the watchdog gives up no sooner (on a loaded
        // machine a sanitized or unoptimised client has waited seconds for a reply).
        connection->setWatchdogLimit(kWaitMs / 16);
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
        ASSERT_TRUE(player->loadFixture(KAV_SOURCE_DIR + "/tools/testserver/fixtures/sample_player.txtpb", &error))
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

    // One pump a frame of 1/60 s, as the game pumps (a frame held up is not made up for by a
    // burst of pumps).
    bool pumpUntil(const std::function<bool()>& done)
    {
        using Clock = std::chrono::steady_clock;
        const auto end = Clock::now() + std::chrono::milliseconds(kWaitMs);
        while (Clock::now() < end) {
            const auto next = Clock::now() + std::chrono::microseconds(16667);
            connection->pump();
            if (done())
                return true;
            std::this_thread::sleep_until(next);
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

} // namespace handlertest

#endif
