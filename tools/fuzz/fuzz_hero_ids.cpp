// libFuzzer target: the id lists of the hero table's text columns (equipment and union
// skills, "2001:2011:0"). Invariants: a list that reads holds numbers from 0 up, and written
// back with ":" it reads as the same list; one that does not read leaves the list empty.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "HeroScreenRules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<int> ids{7};
    if (!herorules::parseIdList(text, ids)) {
        if (!ids.empty())
            std::abort();
        return 0;
    }
    std::string again;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] < 0)
            std::abort();
        again += (i ? ":" : "") + std::to_string(ids[i]);
    }
    std::vector<int> back;
    if (!herorules::parseIdList(again, back) || back != ids)
        std::abort();
    return 0;
}
