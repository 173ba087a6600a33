// The plunder screen ("ui_pvp"). For now only what the command handlers
// call and the exchange counts they keep on it.
#ifndef KAV_PVPCOMPONENT_H
#define KAV_PVPCOMPONENT_H

#include <map>

#include "PvpCmd.h"
#include "UICompoment.h"

class PVPComponent : public UICompoment {
public:
    // Redraws the exchange shop's red point.
    virtual void setExchangeTip() {}
    // The battle tab's values (wins, gold and rank today, refresh counter).
    virtual void setUserInfoData(const Cmd::stReturnPvpInfo* /*info*/) {}
    // Redraws the exchange cells from the offers and the counts below.
    virtual void updateExchange() {}

    // Times each exchange offer was taken, by offer id.
    std::map<int, int> exchangeTimes;
};

#endif
