// The campaign stars the star gift screens read, set through the sample chapters' stages.
#ifndef KAV_TEST_CAMPAIGNSTARS_H
#define KAV_TEST_CAMPAIGNSTARS_H

#include <algorithm>
#include <vector>

#include "FubenManager.h"
#include "TableRecords.h"
#include "Table_Manager.h"

namespace eventtest {

// Campaign stars: stages of the sample chapters cleared in table order until n are held.
inline void setStars(int n)
{
    FubenManager* campaign = FubenManager::instance();
    // A section's stage list holds the stages known before it was read.
    campaign->loadData();
    campaign->loadData();
    for (const Table_questSectionConfig* section : Table_Manager::sharedDirector()->getTable_questSectionConfigList())
        for (int stage : section ? section->getStageIdList() : std::vector<int>())
            campaign->setFubenStatus(stage, 0);
    campaign->calSectionStatus();
    for (const Table_questSectionConfig* section : Table_Manager::sharedDirector()->getTable_questSectionConfigList())
        for (int stage : section ? section->getStageIdList() : std::vector<int>()) {
            const int have = campaign->getTotalStar();
            if (have >= n)
                return;
            campaign->setFubenStatus(stage, std::min(3, n - have));
            campaign->calSectionStatus();
            if (campaign->getTotalStar() == have) // a stage without stars
                campaign->setFubenStatus(stage, 0);
        }
}

} // namespace eventtest

#endif
