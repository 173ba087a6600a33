// The skill list of the hero detail screens: own skills, upgrade skills and union skills in one
// vertical scroll view, with the arithmetic of its height and own-skill row parity.
#ifndef KAV_COMPONENTS_HERO_HEROSKILLLIST_H
#define KAV_COMPONENTS_HERO_HEROSKILLLIST_H

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "cocos-ext.h"

class Table_heroInfo;
class Table_Manager;
namespace zuz1000 {
class INS_UIContainer;
class INS_UINode;
} // namespace zuz1000

namespace heroskills {

// Own skills sit in columns 21 on; the owned-hero screen reads six of them, the template five.
enum { kOwnColumnsOwned = 6, kOwnColumnsTemplate = 5 };
// Descriptions longer than this many bytes get the taller background and 37 more points.
constexpr size_t kShortDescriptionBytes = 60;

// A strictly decimal, non-empty id (0 included); false otherwise.
bool readId(const std::string& piece, int& id);
// The skill ids of own-skill columns 21, 22, ... (`columns` of them).
std::vector<int> ownSkillColumns(const Table_heroInfo& row, int columns);
// (skill id, index) of each non-zero own-skill column in order; the index decides the row's
// background (none when odd): column 21 takes 0, column 22 takes 1 unless column 21 is 1000 or
// more, the later ones count on from there.
std::vector<std::pair<int, int>> ownSkillIndices(const Table_heroInfo& row, int columns);
// The list's height in points: the own skills, then 58 per upgrade and union entry (rows or
// not) and 37 more per one whose description is longer than 60 bytes; 0 without a row.
float listHeight(const Table_heroInfo* row, int columns, const Table_Manager* tables = nullptr);

} // namespace heroskills

// The scroll view that takes the place of a layout's "mc_skilldetail", and its cells.
class HeroSkillList {
public:
    // Which upgrade row is the hero's own (column 4 compared as each screen does), and
    // whether a union skill is active (never on the template screen).
    struct Rules {
        int ownColumns = heroskills::kOwnColumnsOwned;
        std::function<bool(int heroIdColumn)> isShownHero;
        std::function<bool(int unionSkillId)> isUnionActive;
    };

    // Builds the view over the root's "mc_skilldetail"; false (nothing built) without it.
    bool create(zuz1000::INS_UINode* root);
    // Empties the list and puts it back at its top.
    void clear();
    // The three sections of a hero row (titles only without one).
    void fill(const Table_heroInfo* row, const Rules& rules);

    cocos2d::extension::CCScrollView* getScrollView() const { return scrollView; }
    zuz1000::INS_UIContainer* getContainer() const { return scrollContainer; }
    int getCursorY() const { return cursorY; }

private:
    void placeTitle(int which);
    void placeSkill(const std::string& name, const std::string& description, bool background,
                    const cocos2d::ccColor3B* nameColour);
    void personSkills(const Table_heroInfo* row, const Rules& rules);
    void upgradeSkills(const Table_heroInfo* row, const Rules& rules);
    void unionSkills(const Table_heroInfo* row, const Rules& rules);

    zuz1000::INS_UINode* root = nullptr;
    cocos2d::extension::CCScrollView* scrollView = nullptr;
    zuz1000::INS_UIContainer* scrollContainer = nullptr;
    int cursorY = 0;
};

#endif
