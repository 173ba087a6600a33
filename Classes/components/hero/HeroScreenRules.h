// The rules of the hero screen that need no screen: the star bar, the paging of the face
// strip and of the picture pager, the rune slots' gates and states, and the name and union
// skill panels that the hero and visit screens draw alike.
#ifndef KAV_COMPONENTS_HERO_HEROSCREENRULES_H
#define KAV_COMPONENTS_HERO_HEROSCREENRULES_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Table_heroInfo;
class Table_unionskill;
namespace zuz1000 {
class INS_ImageLabel;
class INS_UIContainer;
}

namespace herorules {

// What one of the five positions of the star bar shows.
enum StarMark { kMarkNone = 0, kMarkStar = 1, kMarkSun = 2 };

// Position pos (0-4) for a hero of `star` stars: none below 1; stars 1-5 as stars; from 6 the
// first star - 5 positions as suns and the others as stars (7 stars: two suns, three stars).
StarMark starMarkAt(int star, int pos);

// Shows, in each position "mc_star_k" of a star bar, its "mc_onestar" or "mc_onesun" mark
// for a hero of `star` stars; a position lacking either mark is left alone.
void showStarBar(zuz1000::INS_UIContainer* bar, int star);

// The face strip's new x offset that keeps the page in view: faces are 140 points wide and
// a jump moves three of them.
float pageFaceStrip(float offsetX, int pictureIndex, int pictureCount);

// A picture drag of `dragged` points: a tap under 3 points; beyond 50 the next page against
// the drag's direction, else the same page (the result is not clamped).
bool isPictureTap(float dragged);
int pagerTarget(float dragged, int pictureIndex);

// The player level that opens rune slot 0-3 (25, 40, 50, 60); 0 for another slot.
int runeSlotGate(int slot);
bool runeSlotOpen(int slot, int playerLevel);
// The reminder of a locked rune slot (59-62).
int runeSlotReminder(int slot);

// The state kept on a rune slot: 0 not available, 1 empty with free runes, 2 empty without.
enum RuneSlotState { kRuneUnavailable = 0, kRuneFree = 1, kRuneNoneFree = 2 };
RuneSlotState runeSlotState(bool hasHero, bool runeSet, bool open, int freeRunes);

// The ids of a table text separated by ":" (every piece a decimal number, "0" kept). False,
// with the list empty, when a piece is not a number.
bool parseIdList(const std::string& text, std::vector<int>& ids);

// The union skills a hero row names, in order; a piece that names no union skill is logged under
// who and left out alone.
std::vector<const Table_unionskill*> unionSkillsOf(const Table_heroInfo& row, const char* who);
// The union skill list: slot i ("mc_unionskill_" i, label "txt_unionskill") names skill i, orange
// while active(its id) holds, else white; the slots past the last skill read "无".
void showUnionSkills(zuz1000::INS_UIContainer* list, const std::vector<const Table_unionskill*>& skills,
                     const std::function<bool(uint32_t)>& active);
// The five name labels, one a quality: all emptied, then the one of the quality (1 to 5) names the
// hero. False for another quality.
bool showHeroName(zuz1000::INS_ImageLabel* const (&labels)[5], const std::string& name, int quality);

} // namespace herorules

#endif
