/*
 * One-time start-up wiring. installCmdHandlers adds each reply-handler object to CmdHandlerMgr and
 * hands CmdHandler a function that registers CmdHandler's own screen-refreshing replies. The
 * handler objects are function-local statics, so they are built on this first call and live until
 * program exit. The registrar is only stored here, not called; CmdHandler runs it against its own
 * dispatcher.
 */
#include "CmdHandlerSetup.h"

#include "ChatCmdHandler.h"
#include "CmdHandler.h"
#include "FubenCmdHandler.h"
#include "LoginCmdHandler.h"
#include "OtherCmdHandler.h"
#include "PropertyCmdHandler.h"
#include "PvpCmdHandler.h"
#include "RelationCmdHandler.h"
#include "SocialCmdHandler.h"
#include "SubCmdHandler.h"

namespace {

// CmdHandler's own replies that refresh screens, registered after 10001,
// 10010 and 10002 in the order of their table.
void registerOwnReplies(CmdHandler& handler)
{
    Dod::Dispatcher<>& d = handler.cmd_dispatcher();
    CmdHandler* h = &handler;
    // All 23 registrations bind to the one CmdHandler the registrar receives, each to one of its
    // own members.
    d.func_reg(h, &CmdHandler::on_stReturnAllMemberUserCmd);
    d.func_reg(h, &CmdHandler::on_stReturnSettingResultUserCmd);
    d.func_reg(h, &CmdHandler::on_stSettingMemberCardUserCmd);
    d.func_reg(h, &CmdHandler::on_stMessNotify);
    d.func_reg(h, &CmdHandler::on_stRetAnnouncementCmd);
    d.func_reg(h, &CmdHandler::on_stRetHeroTakeItem);
    d.func_reg(h, &CmdHandler::on_stRetRandomBuyHero);
    d.func_reg(h, &CmdHandler::on_stReturnCounterData);
    d.func_reg(h, &CmdHandler::on_stRetSunShineItem);
    d.func_reg(h, &CmdHandler::on_stRetShopBuyLimitInfo);
    d.func_reg(h, &CmdHandler::on_stCommOperationFail);
    d.func_reg(h, &CmdHandler::on_stRetRandomCardByUseProp);
    d.func_reg(h, &CmdHandler::on_stRetHeroUpgradeQuality);
    d.func_reg(h, &CmdHandler::on_stAddMail);
    d.func_reg(h, &CmdHandler::on_stReturnMailOperationCmd);
    d.func_reg(h, &CmdHandler::on_stNotifyNewMail);
    d.func_reg(h, &CmdHandler::on_stRetChargeInfoCmd);
    d.func_reg(h, &CmdHandler::on_stRetMonthBagInfo);
    d.func_reg(h, &CmdHandler::on_stRetHeroSoulOrDevelopCmd);
    d.func_reg(h, &CmdHandler::on_stRetCharge);
    d.func_reg(h, &CmdHandler::on_stRetHeroRecordInfo);
    d.func_reg(h, &CmdHandler::on_stRetHeroUpgradeStarResult);
    d.func_reg(h, &CmdHandler::on_stRetOperationFuwen);
}

} // namespace

void installCmdHandlers()
{
    // A second call returns at once, so no handler object is added twice to the manager.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // The handler objects, in this order: PvpCmdHandler, FubenCmdHandler,
    // LoginCmdHandler, OtherCmdHandler, SocialCmdHandler, PropertyCmdHandler,
    // ChatCmdHandler, RelationCmdHandler; each handler's issue adds its object
    // (a function-local static) and its add() at its place.
    CmdHandlerMgr* handlers = CmdHandlerMgr::instance();
    // Static storage keeps each object's address valid for as long as the manager holds it.
    static PvpCmdHandler pvp;
    handlers->add(&pvp);
    static FubenCmdHandler fuben;
    handlers->add(&fuben);
    static LoginCmdHandler login;
    handlers->add(&login);
    static OtherCmdHandler other;
    handlers->add(&other);
    static SocialCmdHandler social;
    handlers->add(&social);
    static PropertyCmdHandler property;
    handlers->add(&property);
    static ChatCmdHandler chat;
    handlers->add(&chat);
    static RelationCmdHandler relation;
    handlers->add(&relation);
    // A plain function pointer; it runs later inside CmdHandler, never from this function.
    CmdHandler::setReplyRegistrar(registerOwnReplies);
}
