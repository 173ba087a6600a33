// kav_battlerunner: fights the sample bundle's battles headless and prints each
// result record with its tick and frame counts.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>

#include "BattleRunner.h"
#include "CCBMFontConfiguration.h"

int main(int argc, char** argv)
{
    CLI::App app("Runs tower-defence battles headless and prints their results.");
    std::string resources = "Resources";
    std::string player;
    int stage = 0;
    bool all = false;
    int speed = 1;
    unsigned seed = 1;
    long maxTicks = 200000;
    app.add_option("--resources", resources, "the bundle")->check(CLI::ExistingDirectory);
    app.add_option("--player", player, "player fixture (JSON); default: the runner's own");
    auto* one = app.add_option("--stage", stage, "one stage id");
    auto* every = app.add_flag("--all", all, "every tower-defence stage with waves");
    one->excludes(every);
    app.add_option("--speed", speed, "battle speed")->check(CLI::IsMember({1, 2}));
    app.add_option("--seed", seed, "random seed");
    app.add_option("--max-ticks", maxTicks, "battle ticks before a time-out")->check(CLI::PositiveNumber);
    CLI11_PARSE(app, argc, argv);
    if (!all && stage == 0) {
        std::fprintf(stderr, "kav_battlerunner: give --stage N or --all\n");
        return 2;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);

    std::string error;
    if (!kavrun::BattleRunner::loadResources(resources, error)) {
        std::fprintf(stderr, "kav_battlerunner: %s\n", error.c_str());
        return 2;
    }
    kavrun::PlayerFixture fixture;
    if (player.empty())
        player = KAV_BATTLERUNNER_PLAYER;
    if (!kavrun::BattleRunner::readPlayerFixture(player, fixture, error)) {
        std::fprintf(stderr, "kav_battlerunner: %s\n", error.c_str());
        return 2;
    }
    int failures = 0;
    {
        kavrun::BattleRunner runner(fixture);
        std::vector<int> stages = all ? kavrun::BattleRunner::towerDefenceStages() : std::vector<int>{stage};
        for (int id : stages) {
            kavrun::StageResult result = runner.runStage(id, speed, seed, maxTicks);
            std::printf("%s\n", kavrun::BattleRunner::format(result).c_str());
            std::fflush(stdout);
            if (!result.started || result.timedOut)
                ++failures;
        }
    }
    // The engine keeps the bitmap fonts it read until asked.
    cocos2d::FNTConfigRemoveCache();
    return failures == 0 ? 0 : 1;
}
