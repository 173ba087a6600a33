// libFuzzer target: one received command through the connection's entry
// point to the player-state handlers (game entry, bags, line-up, gains,
// removals, currencies, tasks, visits, notices), the campaign's replies,
// the connection's own hero, shop and notice replies, the PvP replies and
// the event, guild, friend and chat replies, in game. The mirror, the
// campaign, the events, the PvP state and the task, friend, guild and mail
// state are made afresh for every input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ArmyManager.h"
#include "AthleticsManager.h"
#include "CmdDesc.h"
#include "CmdHandler.h"
#include "CmdHandlerSetup.h"
#include "ConnectionHooks.h"
#include "FubenEndUIManager.h"
#include "FriendManager.h"
#include "FubenManager.h"
#include "GameState.h"
#include "MailManager.h"
#include "MainCharacter.h"
#include "OthersManager.h"
#include "PVPUserManager.h"
#include "RewardManager.h"
#include "ScrollDownNotifyManager.h"
#include "TaskManager.h"
#include "heromanager.h"
#include "propertymanager.h"

namespace {

CmdHandler* handler()
{
    static CmdHandler* h = [] {
        installCmdHandlers();
        CmdHandler* c = CmdHandler::instance();
        // No worker thread, no screens: connect tasks, texts and reminders go nowhere.
        c->setTaskRunner([](const std::string&, const CmdHandler::Task&) {});
        ConnectionHooks& hooks = ConnectionHooks::get();
        hooks.showText = [](const std::string&) {};
        hooks.showReminder = [](int) {};
        hooks.isLoadingShown = [] { return false; };
        hooks.showLoading = [] {};
        hooks.hideLoading = [] {};
        // Chat lines wait on the marquee, emptied after each input.
        ScrollDownNotifyManager::sharedDirector()->setStopped(true);
        return c;
    }();
    return h;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CmdHandler* h = handler();
    GameState::instance()->setState(GameState::STATE_GAME);
    GameState::instance()->setReconnecting(false);
    // The command as the receive ring hands it on: a heap copy of its own size.
    std::vector<unsigned char> cmd(data, data + size);
    if (Cmd::isCmdSizeValid(cmd.data(), static_cast<unsigned>(cmd.size())))
        h->cmd_msg_parse(reinterpret_cast<Cmd::NullCmd*>(cmd.data()), static_cast<unsigned>(cmd.size()));
    h->getCmdQueue().clear();
    h->setCmdCounter(0);
    MainCharacter::destroyInstance();
    heromanager::destroyInstance();
    propertymanager::destroyInstance();
    FubenManager::destroyInstance();
    FubenEndUIManager::destroyInstance();
    OthersManager::destroyInstance();
    PVPUserManager::destroyInstance();
    AthleticsManager::destroyInstance();
    RewardManager::destroyInstance();
    TaskManager::destroyInstance();
    FriendManager::destroyInstance();
    ArmyManager::destroyInstance();
    MailManager::destroyInstance();
    // Chat lines queued on the marquee.
    ScrollDownNotifyManager* marquee = ScrollDownNotifyManager::sharedDirector();
    while (!marquee->queueEmpty())
        marquee->popFront();
    return 0;
}
