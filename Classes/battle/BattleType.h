#ifndef __BATTLE_TYPE_H__
#define __BATTLE_TYPE_H__

// The kind of a battle. Hero-against-hero kinds are {2, 3, 7, 9, 10}, the
// tower-defence kinds {4, 5, 6, 8}.
enum BattleType : int
{
    BattleType_PVP = 2,          // PvP match against a server-sent opponent
    BattleType_PK = 3,           // a stage of map kind 2: hero against hero
    BattleType_Normal = 4,       // an ordinary campaign stage (the default)
    BattleType_FuWen = 5,        // the rune tower (section type 8)
    BattleType_Race = 6,         // a stage of a section of type 2
    BattleType_CampWar = 7,      // camp-war match
    BattleType_NewFuWen = 8,     // a floor of the new rune tower (section type 10)
    BattleType_Athletics = 9,    // arena battle
    BattleType_SectionPK = 10,   // a stage of a section of type 12, hero against hero
};

namespace BattleKind
{
// {2, 3, 7, 9, 10}
bool isHeroAgainstHero(int type);
// {2, 7, 9}: the opponent comes from the server.
bool hasServerOpponent(int type);
// {3, 10}: the enemy heroes come from the stage row.
bool hasStageEnemies(int type);
// {4, 6}: a race countdown runs.
bool hasRaceTime(int type);
// The kind of a stage: 3 for map kind 2, else by the section type.
int ofStage(int mapKind, bool hasSection, int sectionType);
}

#endif
