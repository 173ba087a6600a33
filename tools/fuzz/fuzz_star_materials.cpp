// libFuzzer target: the numbers of a star table's material list ("4_5_6") and of the other
// growth texts. Invariants: a list that reads holds at least one number, and written back with
// the separator it reads as the same list; one that does not read leaves the list empty.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "HeroGrowthRules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (char sep : {'_', ':'}) {
        std::vector<uint32_t> numbers{7};
        if (!growthrules::splitNumbers(text, sep, numbers)) {
            if (!numbers.empty())
                std::abort();
            continue;
        }
        if (numbers.empty())
            std::abort();
        std::string again;
        for (size_t i = 0; i < numbers.size(); ++i)
            again += (i ? std::string(1, sep) : std::string()) + std::to_string(numbers[i]);
        std::vector<uint32_t> back;
        if (!growthrules::splitNumbers(again, sep, back) || back != numbers)
            std::abort();
    }
    return 0;
}
