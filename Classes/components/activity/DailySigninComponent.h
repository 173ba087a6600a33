// The monthly sign-in ("ui_dailysignin"). For now only what the command
// handlers call.
#ifndef KAV_DAILYSIGNINCOMPONENT_H
#define KAV_DAILYSIGNINCOMPONENT_H

#include <cstdint>

#include "RowlessListComponent.h"
#include "message.pb.h"

class DailySigninComponent : public RowlessListComponent {
public:
    // Days signed this month, today's day and the month's awards.
    virtual void updateSignStateData(uint32_t /*signedDays*/, uint32_t /*today*/, const msg::sign_award_data_list&) {}
    // One day's cell after a claim, with two of the claim's flags.
    virtual void updateSignState(uint32_t /*day*/, uint8_t /*flag12*/, uint8_t /*flag11*/) {}
};

#endif
