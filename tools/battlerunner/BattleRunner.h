#ifndef KAV_TOOLS_BATTLERUNNER_H
#define KAV_TOOLS_BATTLERUNNER_H

// Runs battles headless: a scene with the screen manager on a view without a
// window, the frame timers, the battle module started by stage id, the start
// button tapped through the module's touch hook, and the director stepped at
// full speed until the result screen is shown. The result screen, the story
// dialog and the wave banner are small recording screens here.

#include <string>
#include <vector>

namespace cocos2d {
class CCEGLViewProtocol;
class CCScene;
}

namespace kavrun {

struct PlayerFixture {
    int level = 1;
    int vipLevel = 0;
    int runeTowerFloor = 0;      // curlevel of the new rune tower
    int runeTowerAttr = 0;       // the floor's attribute value (reply 10158)
    int runeTowerDifficulty = 0; // 1 normal, 2 hard, 3 hell
    int rewardGold = 0;          // what the accepted entry offered
};

struct StageResult {
    int stage = 0;
    bool started = false;  // the module came up (a row and a map)
    bool timedOut = false;
    int kind = 0;
    bool win = false;
    int stars = 0;
    int life = 0;
    int wave = 0;          // the wave reached
    int waveNum = 0;
    long ticks = 0;        // battle ticks from the start tap to the end
    long frames = 0;       // displayed frames from the start tap to the end
    int preloadFrames = 0; // frames until the scene was ready
    int checks = 0;        // fight-data checks sent (10185)
};

class BattleRunner {
public:
    // Every stage starts from this player (a won rune-tower floor would
    // otherwise hand its moves and life to the next).
    explicit BattleRunner(const PlayerFixture& player);
    ~BattleRunner();

    // The bundle: search path, data pack and effect-node loaders. Once per process.
    static bool loadResources(const std::string& dir, std::string& error);
    // A JSON player fixture ("level", "vipLevel", "runeTower": {"floor", "attr",
    // "difficulty"}, "rewardGold"); missing keys keep their defaults.
    static bool readPlayerFixture(const std::string& path, PlayerFixture& fixture, std::string& error);
    static void applyPlayer(const PlayerFixture& fixture);
    // Every tower-defence stage of the tables with a wave list, in table order.
    static std::vector<int> towerDefenceStages();

    StageResult runStage(int stage, int speed, unsigned seed, long maxTicks);
    static std::string format(const StageResult& result);

    // One displayed frame: the scheduler (with the frame timers) and the
    // end-of-frame release.
    static void step();

private:
    PlayerFixture m_player;
    cocos2d::CCEGLViewProtocol* m_view;
    cocos2d::CCScene* m_scene;
};

} // namespace kavrun

#endif
