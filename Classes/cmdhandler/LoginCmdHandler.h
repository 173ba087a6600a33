// The gateway's user-info reply (game entry) and its refusal of a character
// creation.
#ifndef KAV_LOGINCMDHANDLER_H
#define KAV_LOGINCMDHANDLER_H

#include "PlayerCmd.h"
#include "SubCmdHandler.h"

class LoginCmdHandler : public SubCmdHandler {
public:
    // Registers 10008 and 10009.
    void init() override;

    bool on_stCreateNewRoleFailedUserCmd(const Cmd::stCreateNewRoleFailedUserCmd* cmd, unsigned int length);
    // Puts the client in game, loads the player, asks for the rest of the
    // state, then enters the main screens, starts the first play, or resends
    // what was kept while the link was down.
    bool on_stReturnUserInfoUserCmd(const Cmd::stReturnUserInfoUserCmd* cmd, unsigned int length);

    // Which of the three endings a reply takes.
    enum Ending { ENTER, RESEND, DISCARD };
    static Ending ending(bool reconnecting, bool loginShown, bool hasCharacter);
};

#endif
