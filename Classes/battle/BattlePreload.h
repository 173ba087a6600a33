#ifndef __BATTLE_PRELOAD_H__
#define __BATTLE_PRELOAD_H__

#include "cocos2d.h"

#include <string>

// The battle's loading screen: loads the map file and sizes the grid, then
// stays exactly 50 displayed frames. Its layout (the running figure, the bar,
// a hero and a tip) comes with the battle screens (issue 31); until then the
// frames and the progress are counted without drawing.
class BattlePreload : public cocos2d::CCNode
{
public:
    static BattlePreload* create();
    BattlePreload();
    virtual ~BattlePreload();

    void preLoad(int id);
    void initPreloadBattleUI();
    void loadMapData();
    void initGridData();
    virtual void update(float dt) override;
    void updatePreloadPross(int current, int total);

    // "mapDatas/" + the stage row's map name + ".mt"; empty (logged) when the
    // stage has no row or its name would leave the folder.
    static std::string getMapFilePath(int id);
    // Whether the stage's map file loads as a valid map (it is then current).
    static bool checkMapData(int id);

    int getPreloadFrame() const { return preloadFrame; }
    int getPreloadTotal() const { return preloadTotal; }
    float getProgress() const { return progress; }
    float getFigureX() const { return figureX; }
    bool isMapLoaded() const { return mapLoaded; }

private:
    int preloadFrame;
    int preloadTotal;
    int preloadID;
    float barWidth;
    float animStartX;
    float progress;
    float figureX;
    bool mapLoaded;
    std::string animFileName;
};

#endif
