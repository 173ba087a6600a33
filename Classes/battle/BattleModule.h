// The battle's entry. For now only the campaign start the player state asks
// for; loading, the scene and the end come with the battle itself.
#ifndef KAV_BATTLEMODULE_H
#define KAV_BATTLEMODULE_H

class BattleModule {
public:
    // Starts the battle of a stage.
    static void startBattle(int stageId);
    // The stage of the last start (0 before any).
    static int lastStartedStage();
};

#endif
