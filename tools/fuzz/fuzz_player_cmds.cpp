// libFuzzer target: one received command through the connection's entry
// point to the player-state handlers (game entry, bags, line-up, gains,
// removals, currencies), the campaign's replies, the connection's own hero,
// shop and notice replies and the PvP replies, in game. The mirror, the
// campaign, the events and the PvP state are made afresh for every input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "CmdDesc.h"
#include "CmdHandler.h"
#include "CmdHandlerSetup.h"
#include "ConnectionHooks.h"
#include "FubenEndUIManager.h"
#include "FubenManager.h"
#include "GameState.h"
#include "AthleticsManager.h"
#include "MainCharacter.h"
#include "OthersManager.h"
#include "PVPUserManager.h"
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
    return 0;
}
