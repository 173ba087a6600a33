/*
 * Counts the tiers that can be claimed and are not yet claimed, and caches the count.
 */
#include "RewardManager.h"

int RewardManager::getcangetnum()
{
    int n = 0;
    for (const msg::generalActivityGift& tier : gifts.itemlist()) {
        if (!tier.isget() && tier.canget())
            ++n;
    }
    cangetnum = n;
    return n;
}
