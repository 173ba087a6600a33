#ifndef CMDHANDLER_CMDHANDLERSETUP_H
#define CMDHANDLER_CMDHANDLERSETUP_H

// Start-up, once, before CmdHandler::instance() is first used: enrols the
// reply-handler classes in CmdHandlerMgr in their fixed order and installs
// the registration of CmdHandler's own replies that refresh screens. Nothing
// here depends on the order in which files are initialised.
void installCmdHandlers();

#endif
