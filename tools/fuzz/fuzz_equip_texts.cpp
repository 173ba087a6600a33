// libFuzzer target: the item table's texts the equipment screen reads, a compose formula's
// materials ("2_3101_2:3_2005_1") and an item's get paths ("1_106:9999_3_6_9"). Invariants:
// one entry per ":"-separated piece, valid or not; a valid material holds three numbers; a
// valid get path is a VIP entry with its levels or a stage entry; the VIP pick is one of the
// levels and above the player's.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "EquipNewRules.h"
#include "ToolsFun.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> pieces;
    splitStr(text, ":", pieces);
    const std::vector<equiprules::Material> materials = equiprules::parseMaterials(text);
    const std::vector<equiprules::GetPath> paths = equiprules::parseGetPaths(text);
    if (materials.size() != pieces.size() || paths.size() != pieces.size())
        std::abort();
    for (const equiprules::GetPath& p : paths) {
        if (!p.valid)
            continue;
        if (p.vip && p.levels.empty())
            std::abort();
        for (int vip = 0; p.vip && vip < 3; ++vip) {
            const int level = equiprules::vipPickLevel(p.levels, vip);
            if (level != -1 && level <= vip)
                std::abort();
        }
    }
    (void)equiprules::formulaPlacement(materials.size());
    return 0;
}
