// libFuzzer target: the effect text of a skill row (groups on ".", target and effects on ":",
// effects on ";", fields on "-"). Any bytes parse without reading past their pieces, and the
// groups read back from their own canonical text are the same groups.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "SkillScript.h"

namespace {

std::string canonical(const std::vector<SkillEffectData>& groups)
{
    std::string out;
    for (const SkillEffectData& g : groups) {
        if (!out.empty())
            out += ".";
        const SkillTarget& t = g.target;
        out += std::to_string(t.centerType) + "-" + std::to_string(t.rangeID) + "-" + std::to_string(t.targetType) +
               "-" + std::to_string(t.targetNum) + ":";
        for (size_t i = 0; i < g.effects.size(); ++i) {
            const SkillEffect& e = g.effects[i];
            out += (i ? ";" : "") + std::to_string(e.effectType) + "-" + std::to_string(e.param1) + "-" +
                   std::to_string(e.param2) + "-" + std::to_string(e.param3);
        }
    }
    return out;
}

bool same(const std::vector<SkillEffectData>& a, const std::vector<SkillEffectData>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const SkillTarget& x = a[i].target;
        const SkillTarget& y = b[i].target;
        if (x.centerType != y.centerType || x.rangeID != y.rangeID || x.targetType != y.targetType ||
            x.targetNum != y.targetNum || a[i].effects.size() != b[i].effects.size())
            return false;
        for (size_t j = 0; j < a[i].effects.size(); ++j) {
            const SkillEffect& e = a[i].effects[j];
            const SkillEffect& f = b[i].effects[j];
            if (e.effectType != f.effectType || e.param1 != f.param1 || e.param2 != f.param2 || e.param3 != f.param3)
                return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<SkillEffectData> groups = SkillScript::parseEffectData(text);
    // Numbers are read as atoi would: no field ever carries a sign of its own.
    for (const SkillEffectData& g : groups) {
        if (g.target.centerType < 0 || g.target.rangeID < 0 || g.target.targetType < 0 || g.target.targetNum < 0)
            std::abort();
    }
    if (!same(groups, SkillScript::parseEffectData(canonical(groups))))
        std::abort();
    return 0;
}
