/*
 * Routes the six friend replies from the command dispatcher to FriendManager. init registers each
 * handler on the shared command dispatcher, and five handlers pass the command and its length
 * straight to the matching FriendManager process call and return its result. The add-succeed reply
 * is the exception: FriendManager never sees it.
 */
#include "RelationCmdHandler.h"

#include "CmdHandler.h"
#include "FriendManager.h"

void RelationCmdHandler::init()
{
    Dod::Dispatcher<>& d = CmdHandler::instance()->cmd_dispatcher();
    d.func_reg(this, &RelationCmdHandler::on_stReturnFriendInfo);
    d.func_reg(this, &RelationCmdHandler::on_stReturnAddFriend);
    d.func_reg(this, &RelationCmdHandler::on_stReturnAddResult);
    d.func_reg(this, &RelationCmdHandler::on_stReturnAddSucceed);
    d.func_reg(this, &RelationCmdHandler::on_stDelFriend);
    d.func_reg(this, &RelationCmdHandler::on_stLoadFriend);
}

bool RelationCmdHandler::on_stReturnFriendInfo(const Cmd::stReturnFriendInfo* cmd, unsigned int length)
{
    return FriendManager::instance()->process_findfriend(cmd, length);
}

bool RelationCmdHandler::on_stReturnAddFriend(const Cmd::stReturnAddFriend* cmd, unsigned int length)
{
    return FriendManager::instance()->process_addfriend(cmd, length);
}

bool RelationCmdHandler::on_stReturnAddResult(const Cmd::stReturnAddResult* cmd, unsigned int length)
{
    return FriendManager::instance()->process_addresult(cmd, length);
}

bool RelationCmdHandler::on_stReturnAddSucceed(const Cmd::stReturnAddSucceed* cmd, unsigned int /*length*/)
{
    // Accepts any non-null command without reading it, and ignores the length; a null command
    // reports failure to the dispatcher.
    return cmd != nullptr;
}

bool RelationCmdHandler::on_stDelFriend(const Cmd::stDelFriend* cmd, unsigned int length)
{
    return FriendManager::instance()->process_delfriend(cmd, length);
}

bool RelationCmdHandler::on_stLoadFriend(const Cmd::stLoadFriend* cmd, unsigned int length)
{
    return FriendManager::instance()->process_loadfriend(cmd, length);
}
