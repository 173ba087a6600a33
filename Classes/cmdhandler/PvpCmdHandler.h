// The PvP replies: plunder opponents, status, ranking, exchange counts and
// battle start; the camp war's choice, information, members and battle; the
// arena's lists, battle and exchange; and the login-days, login-gift and
// battle-fail answers that travel with them.
#ifndef KAV_PVPCMDHANDLER_H
#define KAV_PVPCMDHANDLER_H

#include "DialogCmd.h"
#include "PvpCmd.h"
#include "SubCmdHandler.h"

class PvpCmdHandler : public SubCmdHandler {
public:
    // Registers the sixteen commands.
    void init() override;

    bool on_stReturnPvpMatchUser(const Cmd::stReturnPvpMatchUser* cmd, unsigned int length);
    bool on_stReturnPvpReward(const Cmd::stReturnPvpReward* cmd, unsigned int length);
    bool on_stReturnPvpInfo(const Cmd::stReturnPvpInfo* cmd, unsigned int length);
    bool on_stReturnRankList(const Cmd::stReturnRankList* cmd, unsigned int length);
    bool on_stRetUserLoginDays(const Cmd::stRetUserLoginDays* cmd, unsigned int length);
    bool on_stGetLoginGiftInfo(const Cmd::stGetLoginGiftInfo* cmd, unsigned int length);
    bool on_stRetBattleFailCmd(const Cmd::stRetBattleFailCmd* cmd, unsigned int length);
    bool on_stReturnPvpExhangeInfo(const Cmd::stReturnPvpExhangeInfo* cmd, unsigned int length);
    bool on_stRetWarChooseCamp(const Cmd::stRetWarChooseCamp* cmd, unsigned int length);
    bool on_stRetWarCampInfo(const Cmd::stRetWarCampInfo* cmd, unsigned int length);
    bool on_stRetWarMatchUser(const Cmd::stRetWarMatchUser* cmd, unsigned int length);
    bool on_stRetWarCampUser(const Cmd::stRetWarCampUser* cmd, unsigned int length);
    bool on_stClickTotalCompete(const Cmd::stClickTotalCompete* cmd, unsigned int length);
    bool on_stRetCompeteOnePlayer(const Cmd::stRetCompeteOnePlayer* cmd, unsigned int length);
    bool on_stClickExchange(const Cmd::stClickExchange* cmd, unsigned int length);
    bool on_stRetPvpBegin(const Cmd::stRetPvpBegin* cmd, unsigned int length);
};

#endif
