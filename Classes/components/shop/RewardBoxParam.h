// The show parameter of the reward boxes ("ui_rewardbox", "ui_rewardbox_big"):
// one reward.
#ifndef KAV_REWARDBOXPARAM_H
#define KAV_REWARDBOXPARAM_H

#include "UIComponentPara.h"
#include "message.pb.h"

class RewardBoxParam : public UIComponentPara {
public:
    void set_reward_data(const msg::reward_data& reward) { m_reward.CopyFrom(reward); }
    const msg::reward_data& get_reward_data() const { return m_reward; }

private:
    msg::reward_data m_reward;
};

#endif
