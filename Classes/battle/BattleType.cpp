/*
 * Sorts the battle kinds into groups by their BattleType numbers and picks the kind of a stage
 * from its map kind and section.
 */
#include "BattleType.h"

namespace BattleKind
{
bool isHeroAgainstHero(int type)
{
    return type == 2 || type == 3 || type == 7 || type == 9 || type == 10;
}

bool hasServerOpponent(int type)
{
    return type == 2 || type == 7 || type == 9;
}

bool hasStageEnemies(int type)
{
    return type == 3 || type == 10;
}

bool hasRaceTime(int type)
{
    return type == 4 || type == 6;
}

int ofStage(int mapKind, bool hasSection, int sectionType)
{
    // Map kind 2 gives PK even when the stage has a section; an unknown section type falls back to
    // Normal.
    if (mapKind == 2)
        return BattleType_PK;
    if (!hasSection)
        return BattleType_Normal;
    switch (sectionType)
    {
    case 8: return BattleType_FuWen;
    case 2: return BattleType_Race;
    case 10: return BattleType_NewFuWen;
    case 12: return BattleType_SectionPK;
    default: return BattleType_Normal;
    }
}
}
