// The rules of the equipment screen that need no screen: the button and the count line, the
// compose formula's geometry and entries, the get paths and their texts.
#ifndef KAV_COMPONENTS_HERO_EQUIPNEWRULES_H
#define KAV_COMPONENTS_HERO_EQUIPNEWRULES_H

#include <cstdint>
#include <string>
#include <vector>

namespace equiprules {

// What the equipment panel's button does.
enum OkAction { kOkCompose = 1, kOkWear = 2, kOkClose = 3, kOkGet = 4 };

struct OkChoice {
    OkAction action;
    const char* label;
};

// First match wins: worn (or a viewer) closes, held ones are worn, a formula opens the
// formula, else the get paths.
OkChoice chooseOkAction(bool worn, uint32_t held, bool hasFormula);

// The count line: empty without a hero; "已装备" when worn, else "剩余", n, "件". Red when
// nothing is held and the item is not worn.
std::string countLine(uint64_t heroId, bool worn, uint32_t held);
bool countLineRed(bool worn, uint32_t held);

// Where the formula cell stands for a number of materials entries: its x, the scroll
// offset's x and whether the arrow shows.
struct FormulaPlacement {
    float cellX;
    float offsetX;
    bool arrow;
};
FormulaPlacement formulaPlacement(size_t entries);

// One entry of a materials text: kind, id, count. `valid` is false for an entry that is not
// three numbers (it still takes its index).
struct Material {
    bool valid = false;
    int kind = 0;
    int id = 0;
    int count = 0;
};
// The entries of a materials text ("kind_id_count" joined by ":"); a malformed entry is
// logged and kept as invalid.
std::vector<Material> parseMaterials(const std::string& text);
// Held count of a material: props for kind 2, unworn items for kind 3, 0 otherwise.
uint32_t heldCount(const Material& m);

// One entry of an item's get paths: a VIP entry (levels) or a stage entry (section, stage).
// `valid` is false for an entry of fewer than two numbers (logged).
struct GetPath {
    bool valid = false;
    bool vip = false;
    std::vector<int> levels;
    int section = 0;
    int stage = 0;
};
enum { kVipEntry = 9999 };
std::vector<GetPath> parseGetPaths(const std::string& text);

// The first VIP level above the player's; -1 when none is.
int vipPickLevel(const std::vector<int>& levels, int playerVip);

// The universal stone of a quality (2-5); empty for others.
std::string stoneName(int quality);

// A stage name cut before its first "（".
std::string cutStageName(const std::string& name);

// A get-path line's text.
std::string vipPathText(int level, int quality);
std::string stagePathText(const std::string& section, const std::string& stage, bool open);

} // namespace equiprules

#endif
