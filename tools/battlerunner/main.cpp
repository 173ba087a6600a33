// kav_battlerunner: fights the sample bundle's battles headless and prints each
// result record with its tick and frame counts, then the bytes of every command
// the battle sent; with --server PORT over a real connection to the loopback gateway.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>

#include "BattleRunner.h"
#include "CCBMFontConfiguration.h"

int main(int argc, char** argv)
{
    // The footer is printed under the option list in --help, so the line format and the star rules
    // stay next to the options that produce them.
    CLI::App app("Runs battles headless and prints their results and commands.");
    app.footer(R"(Each battle prints one line, then one line per command it sent (id, length, bytes):
  stage 202 kind 4 loss: star level 0 (no stars), base life -9 of 10, wave 3, ticks 3026, ...
  kind         4 campaign stage, 5 rune tower, 6 race, 8 new rune tower (tower defence);
               2 PvP, 3 and 10 hero-against-hero stages, 7 camp war, 9 arena
  star level   what the win earned, 0 for a loss. Tower defence, by the base life left:
               10 gives 4 (kind 8: 10 or more), 8 or 9 give 3, 4 to 7 give 2, 1 to 3 give 1.
               Hero against hero: 4 when none of the player's heroes fell, 2 when some but
               not all did, else 1. The result screen shows levels 3 and 4 as three stars.
  base life    the base's life left of what it started with (10, or what the new rune
               tower carried over); a monster reaching the base takes its damage from it and
               below 1 the stage is lost, so a loss can end below 0. Not printed for the
               hero-against-hero kinds, which have no base.
  wave         the monster wave reached (tower defence)
  ticks        battle steps from the start tap to the end; frames: frames drawn meanwhile
  fight checks the fight-data checks sent (command 10185)
  heroes       the player's heroes placed; kills: monsters and enemy heroes they killed;
  skills       skill scripts started; moves: script moves that started a walk
  gold, boxes  what the battle dropped
The exit status is 1 when a battle did not start or ran out of ticks.)");
    std::string resources = "Resources";
    std::string player;
    std::string opponentFile;
    std::string movesFile;
    int stage = 0;
    int kind = 0;
    bool all = false;
    int speed = 1;
    unsigned seed = 1;
    // A battle that has not ended after this many ticks comes back timed out and counts as a
    // failure in the exit status.
    long maxTicks = 200000;
    kavrun::WindowOptions window;
    app.add_option("--resources", resources, "the bundle")->check(CLI::ExistingDirectory);
    app.add_option("--player", player, "player fixture (JSON); default: the runner's own");
    app.add_option("--opponent", opponentFile, "opponent fixture (JSON); default: the runner's own");
    app.add_option("--moves", movesFile, "move script (JSON) for --stage")->check(CLI::ExistingFile);
    auto* one = app.add_option("--stage", stage, "one stage id");
    auto* against = app.add_option("--kind", kind, "one battle against the opponent, of kind 2, 7 or 9")
                        ->check(CLI::IsMember({2, 7, 9}));
    // The three selectors exclude each other, so CLI11 rejects any two together at parse time; it
    // does not require any of them, which is why the check further down exists.
    auto* every = app.add_flag("--all", all, "every stage with waves or enemy heroes, and kinds 2, 7 and 9");
    one->excludes(every);
    one->excludes(against);
    against->excludes(every);
    app.add_option("--speed", speed, "battle speed")->check(CLI::IsMember({1, 2}));
    app.add_option("--seed", seed, "random seed");
    app.add_option("--max-ticks", maxTicks, "battle ticks before a time-out")->check(CLI::PositiveNumber);
    app.add_flag("--window", window.window, "draw the battles in a window (offscreen without a display)");
    app.add_option("--screenshots", window.shotDir, "with --window: PNGs of named moments into this folder");
    app.add_option("--draw-every", window.drawEvery, "with --window: frames between two drawn frames")
        ->check(CLI::Range(1, 600));
    app.add_option("--height", window.height, "the window's height: 960 or 1136 (640 wide)")
        ->check(CLI::IsMember({960, 1136}));
    // Zero means no server, because the range check rejects an explicit --server 0.
    int serverPort = 0;
    app.add_option("--server", serverPort,
                   "with --window: log in through the loopback login server on this port; the end reports go to its "
                   "gateway and its answers come back")
        ->check(CLI::Range(1, 65535));
    CLI11_PARSE(app, argc, argv);
    // These option dependencies are checked by hand after parsing; each violation exits with 2,
    // the same status as usage and load errors.
    window.server = serverPort != 0;
    if (window.server && !window.window) {
        std::fprintf(stderr, "kav_battlerunner: --server needs --window\n");
        return 2;
    }
    if (!window.shotDir.empty() && !window.window) {
        std::fprintf(stderr, "kav_battlerunner: --screenshots needs --window\n");
        return 2;
    }
    // Zero stands for "not given" for both values, so --stage 0 also counts as missing; kind can
    // only be nonzero when it is 2, 7 or 9.
    if (!all && stage == 0 && kind == 0) {
        std::fprintf(stderr, "kav_battlerunner: give --stage N, --kind K or --all\n");
        return 2;
    }
    // Passing 0 as the last argument keeps any driver the caller already chose. Audio always
    // defaults to the dummy driver. Video defaults to offscreen when no window is asked for, or
    // when neither an X11 nor a Wayland display is set. Both are set before anything below runs.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!window.window || (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);

    std::string error;
    if (!kavrun::BattleRunner::loadResources(resources, error)) {
        std::fprintf(stderr, "kav_battlerunner: %s\n", error.c_str());
        return 2;
    }
    kavrun::PlayerFixture fixture;
    kavrun::OpponentFixture opponent;
    kavrun::MoveScript moves;
    // When no fixture path is given, the built-in default from the build definitions is used.
    if (player.empty())
        player = KAV_BATTLERUNNER_PLAYER;
    if (opponentFile.empty())
        opponentFile = KAV_BATTLERUNNER_OPPONENT;
    // The || chain stops at the first failing read, so error holds just that message; the move
    // script is read only when --moves was given.
    if (!kavrun::BattleRunner::readPlayerFixture(player, fixture, error) ||
        !kavrun::BattleRunner::readOpponentFixture(opponentFile, opponent, error) ||
        (!movesFile.empty() && !kavrun::BattleRunner::readMoveScript(movesFile, moves, error))) {
        std::fprintf(stderr, "kav_battlerunner: %s\n", error.c_str());
        return 2;
    }
    int failures = 0;
    {
        // The runner lives in this inner block so that it is destroyed before the font cache is
        // cleared below.
        kavrun::BattleRunner runner(fixture, window);
        if (!runner.ready()) {
            std::fprintf(stderr, "kav_battlerunner: no GL ES 2 context for --window\n");
            // This status differs from both 2 (usage or load errors) and 1 (failed battles).
            return 77;
        }
        // The connection is made once, after the runner is ready and before the first battle, and
        // is used by every battle that follows.
        if (window.server && !runner.connect(static_cast<unsigned short>(serverPort), error)) {
            std::fprintf(stderr, "kav_battlerunner: %s\n", error.c_str());
            return 2;
        }
        // Each result is flushed right away, so the records of finished battles are already out if
        // a later battle stops the process.
        auto report = [&failures](const kavrun::StageResult& result) {
            std::printf("%s\n%s", kavrun::BattleRunner::format(result).c_str(),
                        kavrun::BattleRunner::formatCommands(result).c_str());
            std::fflush(stdout);
            if (!result.started || result.timedOut)
                ++failures;
        };
        std::vector<int> stages;
        std::vector<int> kinds;
        // With --all, every tower-defence stage runs first, then every hero-battle stage, then the
        // three opponent kinds in the order 2, 7, 9.
        if (all) {
            stages = kavrun::BattleRunner::towerDefenceStages();
            for (int id : kavrun::BattleRunner::heroBattleStages())
                stages.push_back(id);
            kinds = {2, 7, 9};
        } else if (stage != 0) {
            stages.push_back(stage);
        } else {
            kinds.push_back(kind);
        }
        for (int id : stages)
            report(runner.runStage(id, speed, seed, maxTicks, moves));
        for (int k : kinds)
            report(runner.runOpponent(opponent, k, speed, seed, maxTicks));
    }
    // The engine keeps the bitmap fonts it read until asked.
    cocos2d::FNTConfigRemoveCache();
    // Zero only when no battle failed to start or timed out; one failure among many still gives 1.
    return failures == 0 ? 0 : 1;
}
