// The connection's own replies about server notices and the server's bare
// answers (their arrival alone counts as the awaited reply).
#include "CmdHandler.h"
#include "ScrollNotifyManager.h"

bool CmdHandler::on_stMessNotify(const Cmd::stMessNotify* cmd, unsigned int length)
{
    ScrollNotifyManager::instance()->addNotifyToQueue(cmd, length);
    return true;
}

bool CmdHandler::on_stRetAnnouncementCmd(const Cmd::stRetAnnouncementCmd*, unsigned int)
{
    return true;
}

bool CmdHandler::on_stCommOperationFail(const Cmd::stCommOperationFail*, unsigned int)
{
    return true;
}
