/*
 * Free functions hold the hero screen's rules, with no state between calls. Pure functions decide
 * star marks, face-strip and pager positions, rune slot gates and states, and id parsing. The show
 * functions apply these to the named children of a given container, skipping any child they cannot
 * find.
 */
#include "HeroScreenRules.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "INS_UIWidgets.h"
#include "TableUtil.h"
#include "Table_Manager.h"

namespace herorules {

StarMark starMarkAt(int star, int pos)
{
    // A star count of 10 or more makes all five positions suns.
    if (star < 1 || pos < 0 || pos > 4)
        return kMarkNone;
    if (star <= 5)
        return pos < star ? kMarkStar : kMarkNone;
    return pos < star - 5 ? kMarkSun : kMarkStar;
}

void showStarBar(zuz1000::INS_UIContainer* bar, int star)
{
    for (int pos = 0; bar && pos < 5; ++pos) {
        zuz1000::INS_UIContainer* place = bar->getChildContainerByName("mc_star_" + std::to_string(pos));
        zuz1000::INS_UISprite* starMark = place ? place->getUIChildByName("mc_onestar") : nullptr;
        zuz1000::INS_UISprite* sunMark = place ? place->getUIChildByName("mc_onesun") : nullptr;
        cocos2d::CCNode* starNode = starMark ? starMark->getUINode() : nullptr;
        cocos2d::CCNode* sunNode = sunMark ? sunMark->getUINode() : nullptr;
        // A position is only changed when both its star and sun marks exist.
        if (!starNode || !sunNode)
            continue;
        const StarMark mark = starMarkAt(star, pos);
        starNode->setVisible(mark == kMarkStar);
        sunNode->setVisible(mark == kMarkSun);
    }
}

float pageFaceStrip(float offsetX, int pictureIndex, int pictureCount)
{
    // page is the picture's left edge in a strip of 140-point faces.
    const float page = 140.0f * pictureIndex;
    // Past 280 the strip moves 420 left, but never beyond its last page or right of 0. Example: 10
    // faces, index 3, offset 0 gives page 420, then max(-420, min(0, -1120)) = -420.
    if (page + offsetX > 280.0f)
        return std::max(offsetX - 420.0f, std::min(0.0f, 280.0f - 140.0f * pictureCount));
    // Left of the view the strip moves 420 right, capped at 0. Example: index 1 at offset -420 has
    // page -280, so the result is 0.
    if (page + offsetX < 0.0f)
        return std::min(0.0f, offsetX + 420.0f);
    return offsetX;
}

bool isPictureTap(float dragged)
{
    return std::fabs(dragged) < 3.0f;
}

int pagerTarget(float dragged, int pictureIndex)
{
    // A positive drag goes to the previous picture and a negative drag to the next one.
    if (std::fabs(dragged) > 50.0f)
        return dragged >= 0 ? pictureIndex - 1 : pictureIndex + 1;
    return pictureIndex;
}

int runeSlotGate(int slot)
{
    static const int kGates[] = {25, 40, 50, 60};
    return slot >= 0 && slot < 4 ? kGates[slot] : 0;
}

bool runeSlotOpen(int slot, int playerLevel)
{
    return slot >= 0 && slot < 4 && playerLevel >= runeSlotGate(slot);
}

int runeSlotReminder(int slot)
{
    return slot >= 0 && slot < 4 ? 59 + slot : 0;
}

RuneSlotState runeSlotState(bool hasHero, bool runeSet, bool open, int freeRunes)
{
    // A missing hero, a rune already set or a closed slot each give unavailable before the free
    // runes are counted.
    if (!hasHero || runeSet || !open)
        return kRuneUnavailable;
    return freeRunes < 1 ? kRuneNoneFree : kRuneFree;
}

bool parseIdList(const std::string& text, std::vector<int>& ids)
{
    ids.clear();
    size_t start = 0;
    // The bound uses <=, so a final piece ending at the text's end is still read. Example: "3::5:"
    // gives {3, 5}, and "" gives true with no ids.
    while (start <= text.size()) {
        size_t end = text.find(':', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string piece = text.substr(start, end - start);
        // Empty pieces are skipped rather than rejected, unlike splitNumbers. Being non-empty also
        // guarantees that strtol sets stop.
        if (!piece.empty()) {
            char* stop = nullptr;
            errno = 0;
            const long value = std::strtol(piece.c_str(), &stop, 10);
            if (*stop != '\0' || errno == ERANGE || value < 0 || value > 0x7fffffff) {
                ids.clear();
                return false;
            }
            ids.push_back(static_cast<int>(value));
        }
        start = end + 1;
    }
    return true;
}

std::vector<const Table_unionskill*> unionSkillsOf(const Table_heroInfo& row, const char* who)
{
    // Each piece read as any list cell (0 names none); one that names no union skill is skipped
    // alone.
    std::vector<const Table_unionskill*> skills;
    for (int id : kavtables::splitIds(row.unionSkillIds, ":")) {
        if (const Table_unionskill* skill = Table_Manager::sharedDirector()->getTable_unionskill(id))
            skills.push_back(skill);
        else
            cocos2d::CCLog("[%s]hero %d: no union skill %d", who, row.id, id);
    }
    return skills;
}

void showUnionSkills(zuz1000::INS_UIContainer* list, const std::vector<const Table_unionskill*>& skills,
                     const std::function<bool(uint32_t)>& active)
{
    if (!list)
        return;
    const int count = int(list->getChildrenCount());
    for (int i = 0; i < count; ++i) {
        zuz1000::INS_UIContainer* slot = list->getChildContainerByName("mc_unionskill_" + std::to_string(i));
        zuz1000::INS_Label* label = slot ? slot->getChildLabelByName("txt_unionskill") : nullptr;
        if (!label)
            continue;
        // Each label is reset to white first, so a label that was orange for an active skill does
        // not stay orange.
        label->setColor(cocos2d::ccc3(255, 255, 255));
        if (i >= int(skills.size())) {
            label->setString("无");
            continue;
        }
        label->setString(skills[size_t(i)]->name.c_str());
        // A null function counts every skill as inactive.
        if (active && active(uint32_t(skills[size_t(i)]->id)))
            label->setColor(cocos2d::ccc3(255, 120, 0));
    }
}

bool showHeroName(zuz1000::INS_ImageLabel* const (&labels)[5], const std::string& name, int quality)
{
    // Every label is emptied before the quality check, so an out-of-range quality returns false
    // with all five names blank.
    for (zuz1000::INS_ImageLabel* label : labels)
        if (label)
            label->setString("");
    if (quality < 1 || quality > 5)
        return false;
    if (labels[quality - 1])
        labels[quality - 1]->setString(name.c_str());
    return true;
}

} // namespace herorules
