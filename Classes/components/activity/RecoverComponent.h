// The bun shop ("ui_active_fox"). For now only what the command handlers
// call.
#ifndef KAV_RECOVERCOMPONENT_H
#define KAV_RECOVERCOMPONENT_H

#include "RowlessListComponent.h"

class RecoverComponent : public RowlessListComponent {
public:
    // The exchange's result; not 0 plays the result effect and places the
    // reward.
    virtual void setReward(int result) { m_reward = result; }
    int getReward() const { return m_reward; }
    // An exchange went through: the chosen cell's counter and the three cells.
    virtual void setCellState() {}

private:
    int m_reward = 0;
};

#endif
