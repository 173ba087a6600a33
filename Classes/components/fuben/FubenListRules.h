// The stage list's pure rules: a row's info line, the list's offset that shows the target stage,
// a reward column's kind and id, and which answer a tap on a row gets.
#ifndef KAV_FUBENLISTRULES_H
#define KAV_FUBENLISTRULES_H

#include <string>
#include <vector>

struct FubenInfo;
struct SectionInfo;

namespace fubenlist {

enum { kRowHeight = 153, kTopMargin = 20, kRowShift = 17 };

// "今日剩余3次机会, 需6体力" and its variants by stage type and attempts left.
std::string infoLine(int stageType, int attemptsLeft, int staminaCost);

// The content offset's y that shows the target stage (rows of kRowHeight, the first on top).
float targetOffsetY(const std::vector<FubenInfo*>& stages, int targetStageId, float viewHeight, int contentHeight);

// "kind:id" with exactly two non-empty parts; false otherwise.
bool splitReward(const std::string& column, int& kind, int& id);

// A reward column as the stage table writes it: empty, or "kind:id" entries joined by "_". A
// list of several shows no single icon and is no fault of the data.
bool isRewardList(const std::string& column);

// What a tap on a stage row does, in the order the checks run.
enum class Entry {
    ShortOfDiamonds, // shortage dialog 3
    BuyAttempts,     // box 2 stating 5 or 3 attempts
    Discovery,       // the discovery claim
    NoAttempts,      // reminder 52
    ShortOfStamina,  // shortage dialog 1
    OtherThanTarget, // box 14
    SweepDialog,     // "ui_fuben_info"
    FreeSlots,       // box 1
    Enter,           // 10088
};

struct EntryFacts {
    int status = 0;       // the stage's stars (negative read as 0)
    int attemptsLeft = 0;
    int sectionType = 0;
    int stageType = 0;
    unsigned diamonds = 0;
    unsigned stamina = 0;
    int staminaCost = 0;
    int targetStageId = 0;
    int stageId = 0;
    bool canSweep = false;
    int lineup = 0;    // heroes in the battle line-up
    int battleNum = 0; // heroes the player's level allows
    int teamLimit = 0; // the stage's line-up cap
};

Entry entryCheck(const EntryFacts& facts);

// The facts of a tap on a stage of a chapter, from the campaign, the player and the line-up.
EntryFacts entryFacts(const FubenInfo& stage, const SectionInfo& section, int targetStageId);

// The confirmation box of a kind naming a stage (and the attempts on sale), on the alert layer.
void showChoiceBox(int kind, int stageId, unsigned attempts = 0);

// Attempts that box 2 offers: 3 in an elite chapter, else 5.
int attemptsOnSale(int sectionType);

} // namespace fubenlist

#endif
