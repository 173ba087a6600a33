/*
 * Formats a stage row's info line, finds the scroll offset that brings a target stage into view,
 * checks reward columns and decides what a tap on a stage gets. entryFacts reads the campaign, the
 * player and the line-up into a plain EntryFacts. entryCheck then decides from those facts alone
 * and reads no singleton itself.
 */
#include "FubenListRules.h"

#include <cstdlib>

#include "ChoiceBoxComponent.h"
#include "FubenManager.h"
#include "MainCharacter.h"
#include "TableRecords.h"
#include "heromanager.h"
#include "propertymanager.h"

namespace fubenlist {

namespace {
const char kNothingLeft[] = "这里什么也没有了";
}

std::string infoLine(int stageType, int attemptsLeft, int staminaCost)
{
    std::string text;
    // At 9999 attempts or more no attempts text is written, only the stamina part. With a stamina
    // cost of 0 as well, the line is empty.
    if (attemptsLeft < 9999) {
        // An exhausted type 3 stage returns the bare notice, with no stamina part. Example: type 6
        // with 2 left and cost 0 gives only "需三星通过本章全部关卡 ".
        if (attemptsLeft <= 0 && stageType == 3)
            return kNothingLeft;
        if (stageType == 6)
            text = "需三星通过本章全部关卡 ";
        else
            text = "今日剩余" + std::to_string(attemptsLeft) + "次机会, ";
    }
    if (staminaCost != 0)
        text += "需" + std::to_string(staminaCost) + "体力";
    return text;
}

// Counts the rows below the target by walking up from the last stage; null entries add no height.
// A target that is not in the list counts every row, which lands in the top case below.
float targetOffsetY(const std::vector<FubenInfo*>& stages, int targetStageId, float viewHeight, int contentHeight)
{
    int below = 0;
    for (auto it = stages.rbegin(); it != stages.rend(); ++it) {
        if (!*it)
            continue;
        if ((*it)->fubenId == targetStageId)
            break;
        below += kRowHeight;
    }
    const float d = float(below);
    const float c = float(contentHeight);
    // Example with view 600 and content 1550 (ten rows plus the 20 margin): a target 2 rows from
    // the end gives 306 < 600, so offset 0 and the bottom is shown. 4 rows gives -612, which puts
    // the target row on the view's bottom edge. 7 rows gives 1071 + 600 > 1550, so the offset is
    // clamped to -950, the content's top. Content shorter than the view is instead pushed up by
    // the difference.
    if (d < viewHeight)
        return c < viewHeight ? viewHeight - c : 0.0f;
    if (d + viewHeight > c)
        return viewHeight - c;
    return -d;
}

bool splitReward(const std::string& column, int& kind, int& id)
{
    std::vector<std::string> parts;
    size_t start = 0;
    // Splits on every ':' and drops empty pieces, so "1::2" still gives kind 1 and id 2. An empty
    // column gives no parts and fails.
    while (start <= column.size()) {
        const size_t colon = column.find(':', start);
        const std::string part = column.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        if (!part.empty())
            parts.push_back(part);
        if (colon == std::string::npos)
            break;
        start = colon + 1;
    }
    if (parts.size() != 2)
        return false;
    // strtol must consume the whole piece, so "3x" fails. It still accepts a leading sign or
    // spaces.
    char* end = nullptr;
    const long k = std::strtol(parts[0].c_str(), &end, 10);
    if (*end != '\0')
        return false;
    const long i = std::strtol(parts[1].c_str(), &end, 10);
    if (*end != '\0')
        return false;
    kind = int(k);
    id = int(i);
    return true;
}

bool isRewardList(const std::string& column)
{
    // Unlike splitReward, only digits count here: no sign, no spaces and no empty side.
    const auto number = [](const std::string& text) {
        return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    };
    size_t start = 0;
    // An empty column passes without entering the loop. A trailing "_" leaves an empty entry and
    // fails, and "1:2:3" fails because "2:3" is no number.
    while (!column.empty()) {
        const size_t end = column.find('_', start);
        const std::string entry = column.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const size_t colon = entry.find(':');
        if (colon == std::string::npos || !number(entry.substr(0, colon)) || !number(entry.substr(colon + 1)))
            return false;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return true;
}

int attemptsOnSale(int sectionType)
{
    return sectionType == 2 ? 3 : 5;
}

Entry entryCheck(const EntryFacts& f)
{
    const bool normalOrElite = f.stageType == 1 || f.stageType == 2;
    // Runs before the attempts and stamina checks. A normal or elite stage with at least one star
    // and no attempts left, in a chapter of type 1 or 2, offers to buy attempts, which needs 50
    // diamonds. An unstarred stage with 0 attempts falls through to NoAttempts.
    if (f.status >= 1 && f.attemptsLeft == 0 && (f.sectionType == 1 || f.sectionType == 2) && normalOrElite)
        return f.diamonds < 50 ? Entry::ShortOfDiamonds : Entry::BuyAttempts;
    // Discovery stages skip the attempts, stamina, target and line-up checks.
    if (f.stageType == 4)
        return Entry::Discovery;
    if (f.attemptsLeft == 0)
        return Entry::NoAttempts;
    // A negative cost counts as 0, so the unsigned comparison cannot wrap.
    if (f.stamina < unsigned(f.staminaCost < 0 ? 0 : f.staminaCost))
        return Entry::ShortOfStamina;
    // The target check comes after the stamina check, so a player short of stamina hears of that
    // first.
    if (f.targetStageId != 0 && f.targetStageId != f.stageId)
        return Entry::OtherThanTarget;
    if (normalOrElite) {
        // Three stars with sweeping allowed open the sweep dialog before the line-up is looked at.
        if (f.status >= 3 && f.canSweep)
            return Entry::SweepDialog;
        // Offered only when the line-up is below both caps. For example, 3 heroes with battleNum 5
        // and teamLimit 4 get FreeSlots; with teamLimit 3 they enter.
        if (f.lineup < f.battleNum && f.lineup < f.teamLimit)
            return Entry::FreeSlots;
    }
    return Entry::Enter;
}

EntryFacts entryFacts(const FubenInfo& stage, const SectionInfo& section, int targetStageId)
{
    FubenManager* campaign = FubenManager::instance();
    MainCharacter* me = MainCharacter::instance();
    EntryFacts f;
    f.status = campaign->getFubenStatus(stage.fubenId);
    f.attemptsLeft = stage.canEnter;
    // A missing chapter or stage config reads as type 0, cost 0 and cap 0, so the normal/elite
    // branches never match it.
    f.sectionType = section.config ? section.config->sectionType : 0;
    f.stageType = stage.config ? stage.config->stageType : 0;
    f.diamonds = me->getPlayerBaseInfo()->getGold();
    f.stamina = me->getPlayerBaseInfo()->getStrength();
    f.staminaCost = stage.config ? stage.config->staminaCost : 0;
    f.targetStageId = targetStageId;
    f.stageId = stage.fubenId;
    f.canSweep = me->canSaoDang();
    f.lineup = int(heromanager::instance()->get_battle_cards().size());
    f.battleNum = propertymanager::instance()->getBattleNum(int(me->getlevel()));
    f.teamLimit = stage.config ? stage.config->teamLimit : 0;
    return f;
}

void showChoiceBox(int kind, int stageId, unsigned attempts)
{
    // The id is widened through uint32_t, so a negative id keeps its 32-bit pattern instead of
    // being sign-extended.
    ChoiceBoxComponent::ask(kind, uint64_t(uint32_t(stageId)), attempts);
}

} // namespace fubenlist
