// libFuzzer target: one row of the guide table (tab-separated columns, as the data pack holds
// it) turned into a guide step: its conditions, screen triggers and actions.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "GuideManager.h"
#include "Table_Manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Table_newPlayerGuide row;
    row.parseLine(std::string_view(reinterpret_cast<const char*>(data), size), nullptr);
    guideInfo step;
    std::string why;
    if (GuideManager::buildStep(row, step, why)) {
        // Every kept action and condition is whole.
        for (const guideDo& action : step.actions)
            (void)action.name.size();
        for (const guideCondition& c : step.conditions)
            (void)c.args.size();
    }
    return 0;
}
