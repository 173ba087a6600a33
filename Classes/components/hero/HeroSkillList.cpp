/*
 * Builds the scrolling skill list of the hero detail screens and works out its height before any
 * cell is placed. `fill` sizes the scroll container from `listHeight`, sets `cursorY` to that
 * height, then the three section builders place a title and skill cells from the top down. Each
 * placement lowers `cursorY` by the cell's height, so the sections must run in the order own,
 * upgrade, union. The `heroskills` helpers parse ids and compute the own-skill indices that pick
 * which rows get a background.
 */
#include "HeroSkillList.h"

#include <cerrno>
#include <cstdlib>

#include "HeroComponent.h"
#include "INS_Label.h"
#include "INS_UIContainer.h"
#include "INS_UIObject.h"
#include "TableUtil.h"
#include "Table_Manager.h"
#include "UI_skill_infocell.h"
#include "UI_skill_titlecell.h"

USING_NS_CC;
USING_NS_CC_EXT;
using namespace zuz1000;

namespace heroskills {

namespace {

// Lets `listHeight` be run against a given table set; with null it falls back to the shared one.
const Table_Manager* tablesOr(const Table_Manager* tables)
{
    return tables ? tables : Table_Manager::sharedDirector();
}

bool isLong(const std::string& description)
{
    return description.size() > kShortDescriptionBytes;
}

} // namespace

bool readId(const std::string& piece, int& id)
{
    // Only plain digits pass, so signs, spaces and empty pieces are refused before `strtol`. For
    // example "42" gives 42 and "-5" gives false.
    if (piece.empty() || piece.find_first_not_of("0123456789") != std::string::npos)
        return false;
    errno = 0;
    const long value = std::strtol(piece.c_str(), nullptr, 10);
    // Values above the largest 32-bit `int` are refused so the cast below cannot wrap.
    if (errno == ERANGE || value > 0x7fffffff)
        return false;
    id = int(value);
    return true;
}

std::vector<int> ownSkillColumns(const Table_heroInfo& row, int columns)
{
    const int all[] = {row.skill1Id, row.skill2Id, row.skill3Id, row.skill4Id, row.auraSkillId, row.deathSkillId};
    // Clamps `columns` to 0..6 so the copy never reads past the six-entry array.
    return std::vector<int>(all, all + std::max(0, std::min(columns, 6)));
}

std::vector<std::pair<int, int>> ownSkillIndices(const Table_heroInfo& row, int columns)
{
    const std::vector<int> ids = ownSkillColumns(row, columns);
    std::vector<std::pair<int, int>> out;
    int running = 0;
    for (size_t c = 0; c < ids.size(); ++c) {
        if (ids[c] == 0)
            continue;
        // The index is taken before `running` moves on, so later columns continue from the count
        // left by column 22. For ids {500, 600, 0, 700}: 500→0, 600→1 (running becomes 2), the
        // zero column is skipped, 700→2. If column 21 were 1200, 600 would take 0 and 700 would
        // take 1.
        int index = running;
        if (c == 0) {
            index = 0;
        } else if (c == 1) {
            index = ids[0] < 1000 ? 1 : 0;
            running = index + 1;
        } else {
            ++running;
        }
        out.emplace_back(ids[c], index);
    }
    return out;
}

float listHeight(const Table_heroInfo* row, int columns, const Table_Manager* tables)
{
    if (!row)
        return 0;
    tables = tablesOr(tables);
    const std::vector<int> own = ownSkillColumns(*row, columns);
    // A first column of 0 or 100 gives the short 52-point block; any other value gives 110. Each
    // later column that is neither 0 nor 100 adds 58.
    float p = (own.empty() || own[0] == 0 || own[0] == 100) ? 52 : 110;
    for (size_t c = 1; c < own.size(); ++c)
        if (own[c] != 0 && own[c] != 100)
            p += 58;
    int upgrades = 0, longUpgrades = 0, unions = 0, longUnions = 0;
    for (const std::string& piece : kavtables::splitTexts(row->upgradeSkillIds, ":")) {
        ++upgrades;
        int id = 0;
        const Table_upgrateskill* up = readId(piece, id) ? tables->getTable_upgrateskill(id) : nullptr;
        if (up && isLong(up->description))
            ++longUpgrades;
    }
    for (const std::string& piece : kavtables::splitTexts(row->unionSkillIds, ":")) {
        ++unions;
        int id = 0;
        const Table_unionskill* skill = readId(piece, id) ? tables->getTable_unionskill(id) : nullptr;
        if (skill && isLong(skill->description))
            ++longUnions;
    }
    // The constants are the section margins and title space (20+42+10+20+20). For own {300, 400,
    // 0, 100, 0, 0}, two upgrade pieces with one long, and one short union piece:
    // 168+20+116+37+42+10+58+20+20 = 491.
    return p + 20 + 58.0f * upgrades + 37.0f * longUpgrades + 42 + 10 + 58.0f * unions + 37.0f * longUnions + 20 + 20;
}

} // namespace heroskills

bool HeroSkillList::create(INS_UINode* layoutRoot)
{
    root = layoutRoot;
    // If `create` fails, `root` is still stored but `scrollView` stays null, and `fill` then does
    // nothing.
    INS_UIContainer* area = root ? root->getChildContainerByName("mc_skilldetail") : nullptr;
    if (!area)
        return false;
    const CCSize size = HeroComponent::elementBox(area).size;
    scrollView = CCScrollView::create(size);
    // Over the placeholder itself: the layouts keep the button row beneath it.
    scrollView->setPosition(area->getPosition());
    scrollView->setContentOffset(CCPointZero, false);
    scrollView->setDirection(kCCScrollViewDirectionVertical);
    root->addChild(scrollView, 0);
    scrollView->setViewSize(size);
    scrollContainer = INS_UIContainer::create();
    scrollContainer->setAnchorPoint(CCPointZero);
    scrollView->setContainer(scrollContainer);
    return true;
}

void HeroSkillList::clear()
{
    if (scrollContainer)
        scrollContainer->removeAllChildren();
    if (scrollView)
        scrollView->setContentOffset(CCPointZero, false);
    cursorY = 0;
}

void HeroSkillList::fill(const Table_heroInfo* row, const Rules& rules)
{
    if (!scrollView)
        return;
    const float height = heroskills::listHeight(row, rules.ownColumns);
    // `cursorY` starts at the full height and is lowered by each placed title and cell.
    cursorY = int(height);
    const float width = scrollView->getViewSize().width;
    personSkills(row, rules);
    upgradeSkills(row, rules);
    unionSkills(row, rules);
    scrollContainer->setContentSize(CCSize(width, height));
    // A negative offset of view height minus content height shows the top of the list first.
    scrollView->setContentOffset(CCPoint(0, scrollView->getViewSize().height - height), false);
    scrollView->setContentSize(CCSize(width, height));
}

void HeroSkillList::placeTitle(int which)
{
    UI_skill_titlecell* title = UI_skill_titlecell::create();
    if (!title)
        return;
    title->setAnchorPoint(CCPointZero);
    // Titles sit 13 points in, and `cursorY` is raised 2 points so the next cell overlaps the
    // title slightly.
    cursorY = int(float(cursorY) - title->getContentSize().height);
    title->setPosition(CCPoint(13, float(cursorY)));
    cursorY += 2;
    title->getMc_skilltitle1()->setVisible(which == 1);
    title->getMc_skilltitle2()->setVisible(which == 2);
    title->getMc_skilltitle3()->setVisible(which == 3);
    scrollContainer->addChild(title);
}

void HeroSkillList::placeSkill(const std::string& name, const std::string& description, bool background,
                               const ccColor3B* nameColour)
{
    UI_skill_infocell* cell = UI_skill_infocell::create();
    if (!cell)
        return;
    cell->setAnchorPoint(CCPointZero);
    // Uses the same 60-byte threshold as `listHeight`, so a cell counted as long there is also
    // drawn with the stretched background.
    if (description.size() > heroskills::kShortDescriptionBytes) {
        cell->getMc_skill_back()->setAnchorPoint(CCPoint(0, 0.25f));
        cell->getMc_skill_back()->setScaleY(1.5f);
    }
    cursorY = int(float(cursorY) - cell->getContentSize().height);
    cell->setPosition(CCPoint(0, float(cursorY)));
    INS_Label* nameLabel = cell->getMc_skill_name()->getTxt_name();
    nameLabel->setString(name.c_str());
    if (nameColour)
        nameLabel->setColor(*nameColour);
    cell->getTxt_skill_detail()->setString(description.c_str());
    cell->getMc_skill_back()->setVisible(background);
    scrollContainer->addChild(cell);
}

void HeroSkillList::personSkills(const Table_heroInfo* row, const Rules& rules)
{
    // This 20-point top margin is matched by one of the 20s in `listHeight`.
    cursorY -= 20;
    if (!root->getChildContainerByName("mc_skilldetail"))
        return;
    placeTitle(1);
    if (!row)
        return;
    const Table_Manager* tables = Table_Manager::sharedDirector();
    for (const auto& skill : heroskills::ownSkillIndices(*row, rules.ownColumns)) {
        // Ids of 1000 or more are skipped without a log. Only ids below 1000 with no table row are
        // logged.
        const Table_skillData* data = skill.first < 1000 ? tables->getTable_skillData(skill.first) : nullptr;
        if (skill.first < 1000 && !data)
            CCLog("[HeroSkillList] hero %d: no skill row %d", row->id, skill.first);
        if (data)
            placeSkill(data->name, data->description, skill.second % 2 == 0, nullptr);
    }
    cursorY -= 20;
}

void HeroSkillList::upgradeSkills(const Table_heroInfo* row, const Rules& rules)
{
    if (!root->getChildContainerByName("mc_skilldetail"))
        return;
    placeTitle(3);
    if (row) {
        const Table_Manager* tables = Table_Manager::sharedDirector();
        int current = 0;
        // `current` is the id of the first upgrade table row whose hero column `isShownHero`
        // accepts. It stays 0 when the callback is empty or nothing matches.
        for (const Table_upgrateskill* up : tables->getTable_upgrateskillList())
            if (rules.isShownHero && rules.isShownHero(up->heroId)) {
                current = up->id;
                break;
            }
        static const ccColor3B kReached = {255, 120, 0};
        for (const std::string& piece : kavtables::splitTexts(row->upgradeSkillIds, ":")) {
            int id = 0;
            const Table_upgrateskill* up = heroskills::readId(piece, id) ? tables->getTable_upgrateskill(id) : nullptr;
            if (!up) {
                CCLog("[HeroSkillList] hero %d: upgrade skill \"%s\" has no row", row->id, piece.c_str());
                continue;
            }
            // Here the background follows the parity of the upgrade row id, not its position in
            // the list. Rows whose id is at or below `current` get the orange name.
            placeSkill(up->name, up->description, up->id % 2 != 0, up->id <= current ? &kReached : nullptr);
        }
    }
    cursorY -= 20;
}

void HeroSkillList::unionSkills(const Table_heroInfo* row, const Rules& rules)
{
    if (!root->getChildContainerByName("mc_skilldetail"))
        return;
    placeTitle(2);
    if (!row)
        return;
    const Table_Manager* tables = Table_Manager::sharedDirector();
    static const ccColor3B kActive = {255, 120, 0};
    int i = 0;
    for (const std::string& piece : kavtables::splitTexts(row->unionSkillIds, ":")) {
        int id = 0;
        const Table_unionskill* skill = heroskills::readId(piece, id) ? tables->getTable_unionskill(id) : nullptr;
        if (!skill) {
            CCLog("[HeroSkillList] hero %d: union skill \"%s\" has no row", row->id, piece.c_str());
            continue;
        }
        const bool active = rules.isUnionActive && rules.isUnionActive(skill->id);
        // `i` counts only the placed cells, so a missing row does not break the alternating
        // background.
        placeSkill(skill->name, skill->description, i % 2 == 0, active ? &kActive : nullptr);
        ++i;
    }
}
