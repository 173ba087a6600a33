// libFuzzer target: the magic box's prize string ("2-3001-1;..." eight entries) as the server
// sends it, and the slot number a roll stops on. Invariants: the reader stays inside its eight
// prizes whatever the text, and a roll to any server slot number ends on one of the eight.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "MagicActiveComponent.h"
#include "RollDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::array<MagicActiveComponent::Prize, MagicActiveComponent::kSlotCount> prizes;
    // A text of more than eight entries is not of the shape (the rest is left unread).
    size_t entries = text.empty() ? 0 : 1;
    for (char c : text)
        entries += c == ';' ? 1 : 0;
    const bool shaped = MagicActiveComponent::readPrizes(text, prizes);
    if (shaped && entries > size_t(MagicActiveComponent::kSlotCount) + 1)
        std::abort();
    uint32_t slot = 0;
    for (size_t i = 0; i < size && i < 4; ++i)
        slot = (slot << 8) | data[i];
    const int last = eventkit::lastSlotOf(slot);
    if (last < 0 || last >= eventkit::RollDriver::kSlots)
        std::abort();
    return 0;
}
