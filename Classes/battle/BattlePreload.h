#ifndef __BATTLE_PRELOAD_H__
#define __BATTLE_PRELOAD_H__

#include "cocos2d.h"

#include <string>

class UI_battlePreload;

namespace zuz1000
{
class INS_Animation;
}

// The battle's loading screen: a running figure along the bar, a hero and a
// tip; it loads the map file and sizes the grid, then stays exactly 50
// displayed frames.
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
    UI_battlePreload* getPreloadUI() const { return preloadUI; }
    zuz1000::INS_Animation* getPreloadAnim() const { return preloadAnim; }

private:
    int preloadFrame;
    int preloadTotal;
    int preloadID;
    float barWidth;
    float animStartX;
    float progress;
    float figureX;
    bool mapLoaded;
    UI_battlePreload* preloadUI;
    zuz1000::INS_Animation* preloadAnim;
    std::string animFileName;
};

#endif
