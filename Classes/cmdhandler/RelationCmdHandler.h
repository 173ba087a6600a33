// The friend commands, handed to the friend lists.
#ifndef KAV_RELATIONCMDHANDLER_H
#define KAV_RELATIONCMDHANDLER_H

#include "RelationCmd.h"
#include "SubCmdHandler.h"

class RelationCmdHandler : public SubCmdHandler {
public:
    // Registers the six commands, in the order below.
    void init() override;

    bool on_stReturnFriendInfo(const Cmd::stReturnFriendInfo* cmd, unsigned int length);
    bool on_stReturnAddFriend(const Cmd::stReturnAddFriend* cmd, unsigned int length);
    bool on_stReturnAddResult(const Cmd::stReturnAddResult* cmd, unsigned int length);
    bool on_stReturnAddSucceed(const Cmd::stReturnAddSucceed* cmd, unsigned int length);
    bool on_stDelFriend(const Cmd::stDelFriend* cmd, unsigned int length);
    bool on_stLoadFriend(const Cmd::stLoadFriend* cmd, unsigned int length);
};

#endif
