/*
 * Handles two gateway replies registered in init: a refused character creation, which maps reasons
 * 1 and 2 to reminders, and the user-info reply that enters the game. The user-info reply reads
 * the whole record first and changes nothing when the command is short. It then loads the guide's
 * save data and switches the game state. Next it either loads an existing character and asks for
 * its line-up, checksums and campaign data, or prepares the first play. The static ending then
 * picks, from the reconnect flag, the login screen and the character, whether to enter the main
 * screens, resend the commands kept while the link was down, or drop them.
 */
#include "LoginCmdHandler.h"

#include "CCLog.h"
#include "CmdHandler.h"
#include "CmdReader.h"
#include "FubenManager.h"
#include "GameState.h"
#include "GlobalFunc.h"
#include "GlobalTimerCounterManager.h"
#include "GlobleSession.h"
#include "GuideManager.h"
#include "MainCharacter.h"
#include "OthersManager.h"
#include "ConnectionHooks.h"
#include "UIManager.h"
#include "gameconfig.h"

namespace {

// Sends a bare request or a filled structure through the counted send.
template <class T>
void send(const T& cmd)
{
    // sendcmd is given the structure's address and its whole size, so T must be the fixed-size
    // command structure itself.
    CmdHandler::instance()->sendcmd(&cmd, sizeof(cmd));
}

template <class T>
void sendBare()
{
    // The command goes out as built by makeCmd, with no field set after it.
    send(Cmd::makeCmd<T>());
}

// The login identity of a login mode: the account name for an account
// login (1), the device id otherwise.
std::string identityOf(int mode)
{
    MainCharacter* me = MainCharacter::instance();
    // Every mode other than LOGIN_ACCOUNT uses the device id. An account login uses the user name,
    // or the third-party account when that name is empty.
    if (mode != CmdHandler::LOGIN_ACCOUNT)
        return me->getDeviceId();
    return me->getUserName().empty() ? me->getThirdPlatData().account : me->getUserName();
}

} // namespace

void LoginCmdHandler::init()
{
    Dod::Dispatcher<>& d = CmdHandler::instance()->cmd_dispatcher();
    d.func_reg(this, &LoginCmdHandler::on_stCreateNewRoleFailedUserCmd);
    d.func_reg(this, &LoginCmdHandler::on_stReturnUserInfoUserCmd);
}

bool LoginCmdHandler::on_stCreateNewRoleFailedUserCmd(const Cmd::stCreateNewRoleFailedUserCmd* cmd,
                                                      unsigned int length)
{
    CmdReader r(cmd, length);
    const uint32_t reason = r.u32();
    if (!r.logFailure("[LoginCmdHandler::on_stCreateNewRoleFailedUserCmd]"))
        return false;
    if (reason == 1)
        ConnectionHooks::reminder(76);
    else if (reason == 2)
        ConnectionHooks::reminder(77);
    return true;
}

// While reconnecting, the game is entered only when the login screen is shown and a character
// exists; otherwise the kept commands are resent. A fresh login enters with a character and
// discards without one. For example, reconnecting with the login screen hidden and a character
// gives RESEND.
LoginCmdHandler::Ending LoginCmdHandler::ending(bool reconnecting, bool loginShown, bool hasCharacter)
{
    if (reconnecting)
        return loginShown && hasCharacter ? ENTER : RESEND;
    return hasCharacter ? ENTER : DISCARD;
}

bool LoginCmdHandler::on_stReturnUserInfoUserCmd(const Cmd::stReturnUserInfoUserCmd* cmd, unsigned int length)
{
    CmdReader r(cmd, length);
    const uint64_t charid = r.u64();
    std::string name;
    // The name is read from a fixed field as wide as the command's name array.
    r.text(sizeof(cmd->name), name);
    const uint32_t level = r.u32();
    const uint32_t exp = r.u32();
    const uint32_t money = r.u32();
    const uint32_t gold = r.u32();
    const uint32_t unknown32 = r.u32();
    const uint32_t strength = r.u32();
    const uint32_t maxStrength = r.u32();
    const uint32_t energy = r.u32();
    const uint32_t maxEnergy = r.u32();
    const uint32_t strengthElapse = r.u32();
    const uint32_t energyElapse = r.u32();
    const uint8_t unknown8 = r.u8();
    const uint32_t exploit = r.u32();
    const uint8_t campID = r.u8();
    const uint32_t mealTime = r.u32();
    if (!r.logFailure("[LoginCmdHandler::on_stReturnUserInfoUserCmd]"))
        return false;

    cocos2d::CCLog("网关登陆成功");
    cocos2d::CCLog("[LoginCmdHandler::on_stReturnUserInfoUserCmd]character %llu \"%s\" level %u",
                   (unsigned long long)charid, name.c_str(), level);
    MainCharacter* me = MainCharacter::instance();
    CmdHandler* net = CmdHandler::instance();
    GuideManager::instance()->loadSaveData(identityOf(me->getLastUserType()), gameconfig::instance()->getzone());

    GameState* state = GameState::instance();
    // The time-out flag is read before it is cleared, because keepCampaign below depends on it.
    const bool timedOut = state->isTimeout();
    state->setTimeout(false);
    state->setState(GameState::STATE_GAME);
    const bool reconnecting = state->isReconnecting();
    GlobalTimerCounterManager::sharedDirector()->resumeTimerCounter();

    // An empty name means the account has no character yet, which leads to the first-play branch.
    const bool hasCharacter = !name.empty();
    if (hasCharacter) {
        // A pending hero selection is sent once and then zeroed, so a later user-info reply does
        // not send it again.
        if (me->selectHeroId) {
            Cmd::stReqSelectHero select = Cmd::makeCmd<Cmd::stReqSelectHero>();
            select.heroId = me->selectHeroId;
            send(select);
            net->takeCmdCounter();
            me->selectHeroId = 0;
        }
        // A reconnection after a reply time-out keeps the campaign it already has.
        const bool keepCampaign = reconnecting && timedOut && me->campaignDataReceived;
        if (!keepCampaign)
            FubenManager::instance()->clearMemData();
        // The checksums are answered only when a bag differs.
        me->check_heroinfo_crc();
        net->takeCmdCounter();
        me->check_iteminfo_crc();
        net->takeCmdCounter();
        me->check_propinfo_crc();
        net->takeCmdCounter();
        sendBare<Cmd::stReqBattleMemberUserCmd>();
        if (!keepCampaign) {
            sendBare<Cmd::stReqSectionResult>();
            sendBare<Cmd::stReqFubenResult>();
        }
        OthersManager::instance()->setIsEatedByTime(mealTime);
        me->modifyPlayerBaseInfo(charid, level, exp, money, gold, unknown32, strength, maxStrength,
                                 strengthElapse, energy, maxEnergy, energyElapse, unknown8, exploit, campID,
                                 name);
        if (me->roleNotCreated)
            GuideManager::instance()->triggerUserCreate();
        me->roleNotCreated = 0;
    } else {
        UIManager::sharedDirector()->hideAllComponent();
        me->roleNotCreated = 1;
        const int lastType = me->getLastUserType();
        // If the saved identity matches the last user name and the guide has reached step 2 or
        // beyond, the main scene is entered directly. Otherwise the guide data is flushed and the
        // first game is started.
        if (identityOf(lastType) == me->getLastUserName() && GuideManager::instance()->getCurrentGuideId() >= 2) {
            me->firstEnterMainScene();
        } else {
            GuideManager::instance()->flushGuideData(0);
            me->firstEnterGame();
        }
        // The current login mode and its identity are saved, so the next reply without a character
        // compares against them.
        const int mode = net->getLoginMode();
        me->setLastUserType(mode);
        me->setLastUserName(identityOf(mode));
    }

    switch (ending(reconnecting, UIManager::sharedDirector()->isShow("ui_login"), hasCharacter)) {
    case ENTER:
        // A re-login from the login screen replays what was kept, as any
        // re-login does; a fresh login leaves nothing to replay.
        if (reconnecting)
            net->send_cache_cmd();
        else
            net->drop_cache_cmd();
        if (GlobleSession::instance()->isCreatingRole) {
            GlobleSession::instance()->isCreatingRole = 0;
            UIManager::sharedDirector()->hide("ui_3to1");
            UIManager::sharedDirector()->show("ui_firstExitBattle", 0, nullptr, true);
        } else {
            enterGameMainScene();
            sendBare<Cmd::stCheckAnnounceShowCmd>();
        }
        break;
    case RESEND:
        net->send_cache_cmd();
        break;
    case DISCARD:
        net->drop_cache_cmd();
        break;
    }
    // The reconnect flag is cleared only after the ending has been chosen, because ending and the
    // ENTER branch both read it.
    if (reconnecting)
        state->setReconnecting(false);
    return true;
}
