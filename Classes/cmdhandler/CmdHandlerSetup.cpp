#include "CmdHandlerSetup.h"

#include "ChatCmdHandler.h"
#include "CmdHandler.h"
#include "FubenCmdHandler.h"
#include "LoginCmdHandler.h"
#include "PropertyCmdHandler.h"
#include "SocialCmdHandler.h"
#include "SubCmdHandler.h"

namespace {

// CmdHandler's own replies that refresh screens (10034, 10031, 10032, 10067,
// ...), registered after 10001, 10010 and 10002 in the order of their table;
// each reply's issue adds its line here.
void registerOwnReplies(CmdHandler& /*handler*/)
{
}

} // namespace

void installCmdHandlers()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // The handler objects, in this order: PvpCmdHandler, FubenCmdHandler,
    // LoginCmdHandler, OtherCmdHandler, SocialCmdHandler, PropertyCmdHandler,
    // ChatCmdHandler, RelationCmdHandler; each handler's issue adds its object
    // (a function-local static) and its add() at its place.
    CmdHandlerMgr* handlers = CmdHandlerMgr::instance();
    static FubenCmdHandler fuben;
    handlers->add(&fuben);
    static LoginCmdHandler login;
    handlers->add(&login);
    static SocialCmdHandler social;
    handlers->add(&social);
    static PropertyCmdHandler property;
    handlers->add(&property);
    static ChatCmdHandler chat;
    handlers->add(&chat);
    CmdHandler::setReplyRegistrar(registerOwnReplies);
}
