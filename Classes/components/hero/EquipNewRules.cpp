/*
 * Implements the screen-free rules of the equipment screen: the panel button's action and label,
 * the count line, where the formula cell goes, the parsing of materials and get-path texts, and
 * the get-path line texts. Both parsers split a text on ":" into entries and each entry on "_"
 * into pieces, then check the pieces with allNumbers before converting them with atoi. A malformed
 * entry is logged and still pushed as an invalid placeholder, so entry indices stay matched to the
 * text. heldCount reads the player's bag and vipPickLevel compares levels against the player's VIP
 * level.
 */
#include "EquipNewRules.h"

#include <cstdlib>

#include "MainCharacter.h"
#include "ToolsFun.h"
#include "cocos2d.h"

namespace equiprules {

namespace {

// Every piece a decimal number (an optional sign, then digits).
bool allNumbers(const std::vector<std::string>& pieces)
{
    for (const std::string& p : pieces) {
        // A leading sign is skipped by starting at index 1. An empty piece or a lone sign leaves i
        // at the size and fails, so "" and "-" are rejected while "-12" checks only '1' and '2'.
        size_t i = (!p.empty() && (p[0] == '-' || p[0] == '+')) ? 1 : 0;
        if (i >= p.size())
            return false;
        for (; i < p.size(); ++i)
            if (p[i] < '0' || p[i] > '9')
                return false;
    }
    // An empty list of pieces passes, since nothing in it fails.
    return true;
}

// Only called after allNumbers has passed, so atoi sees a sign and digits.
std::vector<int> numbers(const std::vector<std::string>& pieces)
{
    std::vector<int> out;
    for (const std::string& p : pieces)
        out.push_back(atoi(p.c_str()));
    return out;
}

} // namespace

// The order of the checks decides ties: a worn item closes even when more are held, and a held
// item is worn even when it has a formula.
OkChoice chooseOkAction(bool worn, uint32_t held, bool hasFormula)
{
    if (worn)
        return {kOkClose, "确定"};
    if (held > 0)
        return {kOkWear, "装备"};
    if (hasFormula)
        return {kOkCompose, "合成公式"};
    return {kOkGet, "获取"};
}

// For example, 3 held and not worn gives "剩余3件"; with no hero id the line is empty whatever the
// other arguments are.
std::string countLine(uint64_t heroId, bool worn, uint32_t held)
{
    if (heroId == 0)
        return std::string();
    if (worn)
        return "已装备";
    return "剩余" + std::to_string(held) + "件";
}

bool countLineRed(bool worn, uint32_t held)
{
    return !worn && held == 0;
}

FormulaPlacement formulaPlacement(size_t entries)
{
    // The arrow shows from 4 entries up. Only 1 entry (216, -125) and 2 entries (140, -70) move
    // the cell; 0, 3 or more entries keep x and offset at 0.
    FormulaPlacement p{0, 0, entries >= 4};
    if (entries == 1) {
        p.cellX = 216;
        p.offsetX = -125;
    } else if (entries == 2) {
        p.cellX = 140;
        p.offsetX = -70;
    }
    return p;
}

std::vector<Material> parseMaterials(const std::string& text)
{
    std::vector<std::string> entries;
    splitStr(text, ":", entries);
    std::vector<Material> out;
    for (const std::string& entry : entries) {
        std::vector<std::string> pieces;
        splitStr(entry, "_", pieces);
        Material m;
        // For example "2_1001_5" gives kind 2, id 1001, count 5, while "2_1001" or "2_x_5" is
        // logged and pushed invalid.
        if (pieces.size() == 3 && allNumbers(pieces)) {
            const std::vector<int> n = numbers(pieces);
            m.valid = true;
            m.kind = n[0];
            m.id = n[1];
            m.count = n[2];
        } else {
            cocos2d::CCLog("[EquipNew] materials entry \"%s\" is not kind_id_count; skipped", entry.c_str());
        }
        out.push_back(m);
    }
    return out;
}

uint32_t heldCount(const Material& m)
{
    MainCharacter* me = MainCharacter::instance();
    if (m.kind == 2)
        return me->get_prop_num(static_cast<uint32_t>(m.id));
    if (m.kind == 3)
        return me->get_item_num(static_cast<uint32_t>(m.id));
    return 0;
}

std::vector<GetPath> parseGetPaths(const std::string& text)
{
    std::vector<std::string> entries;
    splitStr(text, ":", entries);
    std::vector<GetPath> out;
    for (const std::string& entry : entries) {
        std::vector<std::string> pieces;
        splitStr(entry, "_", pieces);
        GetPath g;
        // A stage entry uses only its first two numbers and ignores any more. A VIP entry is
        // kVipEntry followed by levels, so "9999_3_6" gives levels {3, 6}, and "9999" alone fails
        // the size check.
        if (pieces.size() < 2 || !allNumbers(pieces)) {
            cocos2d::CCLog("[EquipNew] get-path entry \"%s\" is not two numbers or more; skipped", entry.c_str());
            out.push_back(g);
            continue;
        }
        const std::vector<int> n = numbers(pieces);
        g.valid = true;
        if (n[0] == kVipEntry) {
            g.vip = true;
            g.levels.assign(n.begin() + 1, n.end());
        } else {
            g.section = n[0];
            g.stage = n[1];
        }
        out.push_back(g);
    }
    return out;
}

// Levels are scanned in stored order and the first one above the player's wins. With {3, 6}, VIP 4
// gives 6 and VIP 6 gives -1.
int vipPickLevel(const std::vector<int>& levels, int playerVip)
{
    for (int level : levels)
        if (level > playerVip)
            return level;
    return -1;
}

std::string stoneName(int quality)
{
    switch (quality) {
    case 2: return "绿装万能石";
    case 3: return "蓝装万能石";
    case 4: return "紫装万能石";
    case 5: return "橙装万能石";
    default: return std::string();
    }
}

std::string cutStageName(const std::string& name)
{
    // The search is on bytes, so it finds the multi-byte full-width bracket as a substring. A name
    // without the bracket is returned whole.
    const size_t bracket = name.find("（");
    return bracket == std::string::npos ? name : name.substr(0, bracket);
}

std::string vipPathText(int level, int quality)
{
    return "VIP" + std::to_string(level) + "可获得" + stoneName(quality);
}

std::string stagePathText(const std::string& section, const std::string& stage, bool open)
{
    return section + "：" + cutStageName(stage) + " (" + (open ? "点击前往" : "未开启") + ")";
}

} // namespace equiprules
