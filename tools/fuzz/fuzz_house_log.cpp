// libFuzzer target: a guild house's event-log entry ("time_text", the time in seconds, the text
// possibly "A:B" around the owner's name) as the server sends it. The first four input bytes
// are the clock. Invariants: a line is empty or begins with its "[...]" age; an entry that does
// not split into two pieces on "_" is an empty line; the text follows the age unchanged, or with
// its one ":" replaced by the owner's name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ArmyHouseDetailComponent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    uint32_t now = 0;
    if (size >= 4) {
        std::memcpy(&now, data, 4);
        data += 4;
        size -= 4;
    }
    const std::string entry(reinterpret_cast<const char*>(data), size);
    const std::string owner = "主人";
    const std::string line = ArmyHouseDetailComponent::formatLogEntry(entry, now, owner);
    const size_t cut = entry.find('_');
    if (cut == std::string::npos || entry.find('_', cut + 1) != std::string::npos) {
        if (!line.empty())
            std::abort();
        return 0;
    }
    if (line.empty())
        return 0;
    const size_t close = line.find(']');
    if (line[0] != '[' || close == std::string::npos)
        std::abort();
    const std::string text = entry.substr(cut + 1);
    const std::string rest = line.substr(close + 1);
    if (text.find(':') == std::string::npos && rest != text)
        std::abort();
    if (text.find(':') != std::string::npos && rest != text && rest.size() != text.size() - 1 + owner.size())
        std::abort();
    return 0;
}
