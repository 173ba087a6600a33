// The server's commands about what the player owns: the three bags, the
// line-up, objects gained and removed, currencies, experience and stamina.
#ifndef KAV_PROPERTYCMDHANDLER_H
#define KAV_PROPERTYCMDHANDLER_H

#include "PlayerCmd.h"
#include "SubCmdHandler.h"

// Each handler returns false only after a failed read has been logged; otherwise it returns true,
// whether or not a screen changed.
class PropertyCmdHandler : public SubCmdHandler {
public:
    // Registers the handlers below, in their order.
    void init() override;

    // The three bag handlers share takeBag: page then pack, stored by the matching MainCharacter
    // setter.
    bool on_stRetuenHeroInfoUserCmd(const Cmd::stRetuenHeroInfoUserCmd* cmd, unsigned int length);
    bool on_stReturnItemInfoUserCmd(const Cmd::stReturnItemInfoUserCmd* cmd, unsigned int length);
    bool on_stReturnPropInfoUserCmd(const Cmd::stReturnPropInfoUserCmd* cmd, unsigned int length);
    // Also fills the line-up from the bag when none of the stored six lands in a line-up slot.
    bool on_stReturnBattleMemberUserCmd(const Cmd::stReturnBattleMemberUserCmd* cmd, unsigned int length);
    // Dispatches by object kind; the reason decides the texts and screens that follow.
    bool on_stAddCardUserCmd(const Cmd::stAddCardUserCmd* cmd, unsigned int length);
    bool on_stRemoveHeroCardCmd(const Cmd::stRemoveHeroCardCmd* cmd, unsigned int length);
    bool on_stBatchRemoveCardCmd(const Cmd::stBatchRemoveCardCmd* cmd, unsigned int length);

    // Money, gold, str and energy go through refreshTotal, with a gain text only for a nonzero
    // gain; exploit and experience store values only.
    bool on_stRefreshMoneyNumCmd(const Cmd::stRefreshMoneyNumCmd* cmd, unsigned int length);
    bool on_stRefreshGoldNumCmd(const Cmd::stRefreshGoldNumCmd* cmd, unsigned int length);
    bool on_stRefreshExploitNumCmd(const Cmd::stRefreshExploitNumCmd* cmd, unsigned int length);
    bool on_stRefreshStrNumCmd(const Cmd::stRefreshStrNumCmd* cmd, unsigned int length);
    bool on_stRefreshExpLevelNumCmd(const Cmd::stRefreshExpLevelNumCmd* cmd, unsigned int length);
    bool on_stRefreshEnergyNumCmd(const Cmd::stRefreshEnergyNumCmd* cmd, unsigned int length);

    // Tasks, a visit's team, a notice for everyone.
    bool on_stRetTaskInfo(const Cmd::stRetTaskInfo* cmd, unsigned int length);
    bool on_stRetDailyTaskInfo(const Cmd::stRetDailyTaskInfo* cmd, unsigned int length);
    bool on_stRetObserveOtherUserInfo(const Cmd::stRetObserveOtherUserInfo* cmd, unsigned int length);
    bool on_stCommScrollNotify(const Cmd::stCommScrollNotify* cmd, unsigned int length);
};

#endif
