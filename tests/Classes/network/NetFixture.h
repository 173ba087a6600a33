/*
 * Fakes everything around a CmdHandler so a test can drive it step by step on one thread.
 * FakeWorld puts lambdas into the ConnectionHooks singleton; each screen or player-state call only
 * bumps a counter or appends to a list that the test reads afterwards. NetFixture::SetUp fills the
 * login identity, installs those hooks, writes a reconnect configuration, resets GameState and
 * ties GameTime to the fixture's `clock` field before it builds the handler. createHandler points
 * the handler's task runner, clock and sleeper at fixture members: posted tasks wait in a
 * name-keyed map until the test calls runTask, and sleeps only add to `slept`. TearDown drops the
 * handler first, then returns each singleton to its empty state for the next test.
 */
#ifndef TESTS_NETWORK_NETFIXTURE_H
#define TESTS_NETWORK_NETFIXTURE_H

// A CmdHandler with every neighbour faked: the screens and player state
// through ConnectionHooks, the worker thread by a task list the test runs by
// hand, the local clock by a number, the configuration by direct writes.

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CCLog.h"
#include "CmdHandler.h"
#include "GameState.h"
#include "GameTime.h"
#include "SubCmdHandler.h"
#include "config.h"
#include "log_capture.h"

namespace nettest {

typedef std::vector<unsigned char> Bytes;

// Returns the captured list by reference, so a test can read or clear what has been logged so far.
inline std::vector<std::string>& logLines()
{
    return kavtest::LogCapture::lines();
}

inline bool logHas(const std::string& text)
{
    return kavtest::LogCapture::countContaining(text) > 0;
}

// Copies exactly sizeof(T) bytes of the object as it sits in memory, padding included, in host
// byte order.
template <class T>
Bytes bytesOf(const T& cmd)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(&cmd);
    return Bytes(p, p + sizeof(cmd));
}

// Builds a zero-filled buffer with the id in its first two bytes, in host order. For example,
// header(5, 8) gives 8 bytes: the id followed by six zeros. length must be at least 2.
inline Bytes header(uint16_t id, size_t length)
{
    Bytes b(length, 0);
    std::memcpy(b.data(), &id, sizeof(id));
    return b;
}

// The screens, the battle and the player state as the connection sees them.
struct FakeWorld {
    bool loadingShown = false;
    int loadingShows = 0;
    int loadingHides = 0;
    int refreshes = 0;
    std::vector<std::string> texts;
    std::vector<int> reminders;
    std::vector<std::string> boxes;
    std::function<void()> boxOk;
    int loginViews = 0;
    int battleEnds = 0;
    int userStatus = 0;
    int payResult = 0;
    std::vector<std::string> urls;
    LoginIdentity identity;

    void install()
    {
        ConnectionHooks& h = ConnectionHooks::get();
        h.isLoadingShown = [this]() { return loadingShown; };
        h.showLoading = [this]() {
            loadingShown = true;
            ++loadingShows;
        };
        h.hideLoading = [this]() {
            loadingShown = false;
            ++loadingHides;
        };
        h.refreshLoading = [this]() { ++refreshes; };
        h.showMessageBox = [this](const std::string& text, cocos2d::CCObject* listener,
                                  cocos2d::SEL_CallFunc ok) {
            boxes.push_back(text);
            // Keeps the listener and selector so a test can press OK later. Calling boxOk runs the
            // member function on that listener, which must still be alive then.
            boxOk = [listener, ok]() { (listener->*ok)(); };
        };
        h.showText = [this](const std::string& text) { texts.push_back(text); };
        h.showReminder = [this](int id) { reminders.push_back(id); };
        h.enterLoginView = [this]() { ++loginViews; };
        h.endBattle = [this]() { ++battleEnds; };
        h.getUserStatus = [this]() { return userStatus; };
        h.setUserStatus = [this](int s) { userStatus = s; };
        h.getPayResult = [this]() { return payResult; };
        h.getIdentity = [this]() { return identity; };
        // Every URL is recorded and reported as opened.
        h.openURL = [this](const std::string& url) {
            urls.push_back(url);
            return true;
        };
    }
};

inline void resetGameState()
{
    GameState* s = GameState::instance();
    s->setState(GameState::STATE_NONE);
    s->setReconnecting(false);
    s->setTimeout(false);
}

// Clear runs first, so servers from an earlier call never pile up. Each pair becomes one
// plat_server entry, in the given order.
inline void setConfig(int disconnInterval, int interval, int maxCount,
                      const std::vector<std::pair<std::string, unsigned>>& servers = {})
{
    config::dod_t& dod = config::dod();
    dod.Clear();
    dod.reconn.disconn_interval = config::var(disconnInterval);
    dod.reconn.interval = config::var(interval);
    dod.reconn.maxcount = config::var(maxCount);
    for (const auto& s : servers) {
        config::dod_t::server_t server;
        server.ip = config::var(s.first);
        server.port = config::var(s.second);
        dod.plat_server.push_back(server);
    }
}

class NetFixture : public testing::Test {
protected:
    // Order matters here. The hooks, config and clock must be in place before createHandler,
    // because the handler is wired to them when it is built.
    void SetUp() override
    {
        capture.reset(new kavtest::LogCapture());
        world.identity.deviceId = "device-0001";
        world.identity.password = "secret-pw";
        world.identity.userName = "player";
        world.identity.account = "channel-account";
        world.identity.accid = -7;
        world.identity.token = "tok-abcdef";
        world.identity.zone = 3;
        world.install();
        setConfig(5, 0, 3);
        resetGameState();
        // GameTime reads the fixture's `clock` through this lambda, so changing `clock` moves the
        // local time the game sees.
        GameTime::instance()->setClock([this]() { return clock; });
        Cmd::stGameTimeTimerUserCmd time;
        std::memset(&time, 0, sizeof(time));
        time.qwGameTime = static_cast<uint32_t>(clock); // server clock = local clock
        GameTime::instance()->setGameTime(&time);
        createHandler();
    }

    // The handler goes first, while hooks, config and the clock still exist, and every singleton
    // is reset only after that.
    void TearDown() override
    {
        handler.reset();
        CmdHandlerMgr::instance()->clear();
        CmdHandler::setReplyRegistrar(nullptr);
        GameTime::instance()->setClock(nullptr);
        ConnectionHooks::get() = ConnectionHooks();
        resetGameState();
        config::dod().Clear();
        capture.reset();
    }

    // The template lets a test build a CmdHandler subclass instead. The old handler is destroyed
    // before the new one is made, so the two never exist together. `tasks` and `taskOrder` are not
    // cleared.
    template <class Handler = CmdHandler>
    void createHandler()
    {
        handler.reset();
        handler.reset(new Handler());
        // A name's first queuing is appended to taskOrder, and the name stays there after the task
        // runs, so the list records the order of first requests.
        handler->setTaskRunner([this](const std::string& name, const CmdHandler::Task& task) {
            // The worker's rule: a name still pending is not queued twice.
            if (tasks.emplace(name, task).second)
                taskOrder.push_back(name);
        });
        handler->setClock([this]() { return clock; });
        // No real waiting happens: the requested seconds just add up in `slept`.
        handler->setSleeper([this](unsigned seconds) { slept += seconds; });
    }

    // Runs a queued task as the worker would (again while it answers false,
    // at most `rounds` times); false when it was not queued.
    bool runTask(const std::string& name, int rounds = 1)
    {
        // The task is taken out before it runs, so it can queue itself again under the same name.
        // If every round answers false it is put back, but emplace keeps any copy the task
        // re-queued meanwhile. For example, with rounds = 3 and answers false, false, true, it
        // runs three times and is not put back.
        auto it = tasks.find(name);
        if (it == tasks.end())
            return false;
        CmdHandler::Task task = it->second;
        tasks.erase(it);
        for (int i = 0; i < rounds; ++i)
            if (task())
                return true;
        tasks.emplace(name, task);
        return true;
    }

    bool queued(const std::string& name) const { return tasks.count(name) != 0; }

    // The copy gives cmd_msg_parse the non-const buffer it needs and leaves the caller's bytes
    // unchanged.
    bool parse(const Bytes& cmd)
    {
        Bytes copy = cmd;
        return handler->cmd_msg_parse(reinterpret_cast<Cmd::NullCmd*>(copy.data()),
                                      static_cast<unsigned>(copy.size()));
    }

    GameState::State phase() const { return GameState::instance()->getState(); }
    void setPhase(GameState::State s) { GameState::instance()->setState(s); }

    std::unique_ptr<kavtest::LogCapture> capture;
    FakeWorld world;
    std::unique_ptr<CmdHandler> handler;
    std::map<std::string, CmdHandler::Task> tasks;
    std::vector<std::string> taskOrder;
    // A fixed start time keeps every time the handler computes reproducible from run to run.
    time_t clock = 1000000;
    unsigned slept = 0;
};

} // namespace nettest

#endif
