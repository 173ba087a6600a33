// The show parameters of the plunder screen ("ui_pvp"): its opponents by
// user id (their records are in PVPUserManager), or the ranking.
#ifndef KAV_PVPCOMPONENTPARA_H
#define KAV_PVPCOMPONENTPARA_H

#include <cstdint>
#include <vector>

#include "UIComponentPara.h"
#include "message.pb.h"

class PVPComponentPara : public UIComponentPara {
public:
    std::vector<uint32_t> userIds; // in the server's order
};

class PVPRankComponentPara : public UIComponentPara {
public:
    std::vector<msg::pvp_user_info> ranks; // in the server's order
};

#endif
