// The campaign's replies: chapter and stage data, entry and end of a stage,
// attempts, discoveries, star gifts, both towers, sweeps and the world boss.
// They fill the campaign model and refresh or queue the screens concerned.
#ifndef KAV_FUBENCMDHANDLER_H
#define KAV_FUBENCMDHANDLER_H

#include "FubenCmd.h"
#include "SubCmdHandler.h"
#include "boss.pb.h"
#include "message.pb.h"

class FubenCmdHandler : public SubCmdHandler {
public:
    // Registers the fifteen commands, then the two world-boss messages.
    void init() override;

    bool on_stReturnSectionResult(const Cmd::stReturnSectionResult* cmd, unsigned int length);
    bool on_stReturnFubenResult(const Cmd::stReturnFubenResult* cmd, unsigned int length);
    bool on_stReturnEnterFuben(const Cmd::stReturnEnterFuben* cmd, unsigned int length);
    bool on_stRetFubenFinish(const Cmd::stRetFubenFinish* cmd, unsigned int length);
    bool on_stRetOpenDiscovery(const Cmd::stRetOpenDiscovery* cmd, unsigned int length);
    bool on_stRetDiscoveryReward(const Cmd::stRetDiscoveryReward* cmd, unsigned int length);
    bool on_stRetBuyFubenTime(const Cmd::stRetBuyFubenTime* cmd, unsigned int length);
    bool on_stRetStarGift(const Cmd::stRetStarGift* cmd, unsigned int length);
    bool on_stRetTowerPveChallengeTime(const Cmd::stRetTowerPveChallengeTime* cmd, unsigned int length);
    bool on_stRetPveRankList(const Cmd::stRetPveRankList* cmd, unsigned int length);
    bool on_stRetNewFuwenInfo(const Cmd::stRetNewFuwenInfo* cmd, unsigned int length);
    bool on_stRetAttrAddInfo(const Cmd::stRetAttrAddInfo* cmd, unsigned int length);
    bool on_stRetNewFuwenExchangeInfo(const Cmd::stRetNewFuwenExchangeInfo* cmd, unsigned int length);
    bool on_stRetNewFuwenRankInfo(const Cmd::stRetNewFuwenRankInfo* cmd, unsigned int length);
    bool on_stRetFubenSaoDangData(const Cmd::stRetFubenSaoDangData* cmd, unsigned int length);

    void on_RetWorldBossInfo(const boss::RetWorldBossInfo& info);
    void on_RetUserInfo(const boss::RetUserInfo& info);

private:
    // Statuses (telling the guide of each change) and can-enter values.
    static void applyStages(const msg::fuben_data& data);
};

#endif
