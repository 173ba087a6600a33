#ifndef KAV_TOOLS_BATTLERUNNER_H
#define KAV_TOOLS_BATTLERUNNER_H

// Runs battles headless: a scene with the screen manager on a view without a
// window, the frame timers, the battle module started by stage id or against
// an opponent, the start button tapped through the module's touch hook, an
// optional script of hero moves tapped on the map, and the director stepped at
// full speed until the result screen is shown. The result screen, the story
// dialog and the wave banner are small recording screens here; the commands
// the battle sends are kept byte for byte.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace cocos2d {
class CCEGLViewProtocol;
class CCScene;
}

namespace kavrun {

struct HeroFixture {
    int id = 0;                 // hero table id
    uint64_t thisid = 0;        // the card's id
    int level = 1;
    int star = 0;
    int soul = 0;
    uint64_t attack = 0;        // an opponent's hero: as the server sends it
    uint64_t defence = 0;
};

struct PlayerFixture {
    int level = 1;
    int vipLevel = 0;
    int runeTowerFloor = 0;      // curlevel of the new rune tower
    int runeTowerAttr = 0;       // the floor's attribute value (reply 10158)
    int runeTowerDifficulty = 0; // 1 normal, 2 hard, 3 hell
    int rewardGold = 0;          // what the accepted entry offered
    std::vector<std::pair<uint32_t, uint32_t>> rewardMaterials; // (base id, number): its boxes
    std::vector<HeroFixture> heroes;  // the hero bag
    std::vector<uint64_t> lineup;     // card ids, in line-up order
};

// Another player to fight, as the server would send it.
struct OpponentFixture {
    uint32_t userID = 0;
    std::string name;
    uint32_t level = 1;
    uint32_t gold = 0;
    uint32_t robotID = 0;
    std::vector<HeroFixture> heroes;
    std::vector<uint64_t> lineup;
};

// What the player does in a battle: the paid automatic placement before the
// start, and hero moves tapped during the fight (cells in the map file's frame).
struct MoveScript {
    struct Move {
        long tick = 0;
        std::string from;
        std::string to;
    };
    bool autoPlacement = false;
    std::vector<Move> moves;
};

struct StageResult {
    int stage = 0;
    bool started = false;  // the module came up (a row and a map)
    bool timedOut = false;
    int kind = 0;
    bool win = false;
    int stars = 0;         // the star level: 0 lost, 1 to 4 won (4 flawless, shown as 3 stars)
    int life = 0;          // the base's life left; below 1 the stage is lost, so a loss may end below 0
    int startLife = 0;     // the base's life at the start
    int wave = 0;          // the wave reached
    int waveNum = 0;
    long ticks = 0;        // battle ticks from the start tap to the end
    long frames = 0;       // displayed frames from the start tap to the end
    int preloadFrames = 0; // frames until the scene was ready
    int checks = 0;        // fight-data checks sent (10185)
    int heroes = 0;        // the player's heroes placed
    int kills = 0;         // monsters and enemy heroes killed by the heroes
    int skills = 0;        // skill scripts started
    int movesDone = 0;     // script moves that started a walk
    int dropGold = 0;
    int dropItem = 0;
    std::vector<std::vector<unsigned char>> commands;  // every command sent, in order
};

// Drawing the battles: in a real window (SDL's offscreen driver without a
// display) with the real battle screens, and PNGs at named moments.
struct WindowOptions {
    bool window = false;
    std::string shotDir;   // empty: no screenshots
    int drawEvery = 2;     // frames between two drawn frames
    bool server = false;   // the commands go to a loopback gateway (see BattleRunner::connect)
    int height = 960;      // the window: 640 x 960 or 640 x 1136
};

class BattleRunner {
public:
    // Every battle starts from this player (a won rune-tower floor would
    // otherwise hand its moves and life to the next).
    explicit BattleRunner(const PlayerFixture& player, const WindowOptions& window = WindowOptions());
    // False when a window was asked for and no GL ES 2 context could be made.
    bool ready() const { return m_view != nullptr; }
    // With WindowOptions::server: logs in through the login server on
    // 127.0.0.1:port into its gateway; the result screens' end reports then go
    // there and its answers (the help popup's 10125) come back through the
    // client's dispatch. False when not in game within 30 s.
    bool connect(unsigned short port, std::string& error);
    ~BattleRunner();

    // The bundle: search path, data pack and effect-node loaders. Once per process.
    static bool loadResources(const std::string& dir, std::string& error);
    // A JSON player fixture ("level", "vipLevel", "runeTower": {"floor", "attr",
    // "difficulty"}, "rewardGold", "rewardMaterials": [{"id", "num"}], "heroes": [{"id", "thisid", "level", "star",
    // "soul"}], "lineup": [thisid...]); missing keys keep their defaults.
    static bool readPlayerFixture(const std::string& path, PlayerFixture& fixture, std::string& error);
    // A JSON opponent ("userID", "name", "level", "gold", "robotID", "heroes":
    // [{"id", "thisid", "level", "attack", "defence"}], "lineup").
    static bool readOpponentFixture(const std::string& path, OpponentFixture& fixture, std::string& error);
    // A JSON move script ("auto": bool, "moves": [{"tick", "from", "to"}]).
    static bool readMoveScript(const std::string& path, MoveScript& script, std::string& error);
    static void applyPlayer(const PlayerFixture& fixture);
    // Every tower-defence stage of the tables with a wave list, in table order.
    static std::vector<int> towerDefenceStages();
    // Every stage whose heroes fight a line of the stage's heroes.
    static std::vector<int> heroBattleStages();

    StageResult runStage(int stage, int speed, unsigned seed, long maxTicks, const MoveScript& script = MoveScript());
    // A battle of kind 2, 7 or 9 against the opponent, on the map the player's level names.
    StageResult runOpponent(const OpponentFixture& opponent, int kind, int speed, unsigned seed, long maxTicks);
    // One line: the outcome, star level, base life and wave (tower-defence kinds), then counts.
    static std::string format(const StageResult& result);
    // One line per command: its id, length and bytes in hex.
    static std::string formatCommands(const StageResult& result);

    // One displayed frame: the scheduler (with the frame timers) and the
    // end-of-frame release; in window mode drawn every few frames.
    static void step();
    // The screenshots written so far (file names), in order.
    static const std::vector<std::string>& shots();

private:
    // Each battle starts from the fixture player, the seed and the speed.
    void begin(int speed, unsigned seed);
    StageResult fight(StageResult result, const MoveScript& script, long maxTicks);

    // Writes DIR/<prefix><name>.png of the scene as it stands.
    void shoot(const std::string& name);

    PlayerFixture m_player;
    WindowOptions m_window;
    std::string m_prefix;  // the battle's screenshot names start with it
    cocos2d::CCEGLViewProtocol* m_view;
    cocos2d::CCScene* m_scene;
};

} // namespace kavrun

#endif
