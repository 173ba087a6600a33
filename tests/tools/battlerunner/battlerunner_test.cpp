// The runner over every battle of the sample bundle with the sample line-up: the same record
// and tick count at both speeds, fight frames in the ratio 3:2, kills in every tower-defence
// stage, a stage that loses fewer than ten lives won with the stars of the life left, the
// hero-against-hero kinds ended by the survivor rule, a move script with the automatic
// placement, and the commands sent.
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "BattleRunner.h"
#include "CCBMFontConfiguration.h"

namespace {

class BattleRunnerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::string error;
        ASSERT_TRUE(kavrun::BattleRunner::loadResources(KAV_SOURCE_DIR + "/Resources", error)) << error;
        ASSERT_TRUE(kavrun::BattleRunner::readPlayerFixture(KAV_SOURCE_DIR + "/tools/battlerunner/player.json", fixture,
                                                            error))
            << error;
        ASSERT_TRUE(kavrun::BattleRunner::readOpponentFixture(KAV_SOURCE_DIR + "/tools/battlerunner/opponent.json",
                                                              opponent, error))
            << error;
    }
    static void TearDownTestSuite()
    {
        // The damage numbers' fonts stay cached by the engine until asked.
        cocos2d::FNTConfigRemoveCache();
    }
    static uint16_t commandID(const std::vector<unsigned char>& bytes)
    {
        uint16_t id = 0;
        if (bytes.size() >= 2)
            std::memcpy(&id, bytes.data(), 2);
        return id;
    }
    static kavrun::PlayerFixture fixture;
    static kavrun::OpponentFixture opponent;
};

kavrun::PlayerFixture BattleRunnerTest::fixture;
kavrun::OpponentFixture BattleRunnerTest::opponent;

// Every stage at both speeds is the longest test of the tree (minutes under the sanitizers):
// the stages are dealt to a few shards that ctest runs side by side.
class BattleRunnerStages : public BattleRunnerTest, public ::testing::WithParamInterface<int> {
public:
    static constexpr int kShards = 6;
};

TEST_P(BattleRunnerStages, EveryStageEndsAlikeAtBothSpeeds)
{
    const std::vector<int> stages = kavrun::BattleRunner::towerDefenceStages();
    ASSERT_GE(stages.size(), 10u);
    kavrun::BattleRunner runner(fixture);
    for (size_t i = GetParam(); i < stages.size(); i += kShards) {
        const int stage = stages[i];
        kavrun::StageResult a;
        for (int speed : {1, 2}) {
            const kavrun::StageResult r = runner.runStage(stage, speed, 7, 100000);
            SCOPED_TRACE(kavrun::BattleRunner::format(r));
            ASSERT_TRUE(r.started);
            ASSERT_FALSE(r.timedOut);
            EXPECT_EQ(50, r.preloadFrames);
            EXPECT_GE(r.heroes, 4);
            // Every sample stage is a fight: some hero stands within reach of the monsters' road.
            EXPECT_GT(r.kills, 0);
            // Every battle ends with its last fight-data check.
            ASSERT_FALSE(r.commands.empty());
            EXPECT_EQ(10185, commandID(r.commands.back()));
            if (speed == 1) {
                a = r;
                continue;
            }
            EXPECT_EQ(a.kind, r.kind);
            EXPECT_EQ(a.win, r.win);
            EXPECT_EQ(a.stars, r.stars);
            EXPECT_EQ(a.life, r.life);
            EXPECT_EQ(a.wave, r.wave);
            EXPECT_EQ(a.ticks, r.ticks);
            // Two logic updates a frame at speed 1, three at speed 2.
            EXPECT_NEAR(static_cast<double>(a.frames) / r.frames, 1.5, 3.0 / r.frames) << a.frames << " " << r.frames;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, BattleRunnerStages, ::testing::Range(0, BattleRunnerStages::kShards));

TEST_F(BattleRunnerTest, AStageLosingFewerThanTenLivesIsWonWithTheStarsOfTheLifeLeft)
{
    {
        // Stage 105 with nobody in the line-up: its nine monsters of one life each walk into the base.
        kavrun::PlayerFixture alone = fixture;
        alone.lineup.clear();
        kavrun::BattleRunner runner(alone);
        const kavrun::StageResult r = runner.runStage(105, 1, 1, 100000);
        ASSERT_TRUE(r.started);
        EXPECT_EQ(0, r.heroes);
        EXPECT_TRUE(r.win);
        EXPECT_EQ(1, r.life);
        EXPECT_EQ(10, r.startLife);
        EXPECT_EQ(1, r.stars);
    }
    kavrun::BattleRunner runner(fixture);
    // The rune tower's floors fight their own monsters (base 43 for the fixture's player).
    const kavrun::StageResult tower = runner.runStage(9101, 1, 1, 100000);
    ASSERT_TRUE(tower.started);
    EXPECT_EQ(8, tower.kind);
    EXPECT_GT(tower.ticks, 600);
}

TEST_F(BattleRunnerTest, TheFirstChaptersStagesAreFoughtByTheHeroes)
{
    kavrun::BattleRunner runner(fixture);
    int wins = 0;
    int drops = 0;
    for (int stage : {101, 102, 103, 104, 106}) {
        const kavrun::StageResult r = runner.runStage(stage, 1, 5, 100000);
        SCOPED_TRACE(kavrun::BattleRunner::format(r));
        ASSERT_TRUE(r.started);
        EXPECT_FALSE(r.timedOut);
        EXPECT_GT(r.kills, 0);
        EXPECT_GT(r.skills, 0);
        // The kills drop part of the entry's 2000 gold and two materials, never more.
        EXPECT_GE(r.dropGold, 0);
        EXPECT_LE(r.dropGold, 2000);
        EXPECT_LE(r.dropItem, 2);
        wins += r.win;
        drops += r.dropGold > 0;
    }
    EXPECT_GE(wins, 3);
    EXPECT_GE(drops, 3);
}

TEST_F(BattleRunnerTest, HeroAgainstHeroKindsEndByTheSurvivorRuleAlikeAtBothSpeeds)
{
    kavrun::BattleRunner runner(fixture);
    // Kind 3 is stage 107's three heroes, kind 10 the world boss's one (stage 9701).
    for (int kind : {3, 10, 2, 7, 9}) {
        const bool stageEnemies = kind == 3 || kind == 10;
        const int enemies = kind == 10 ? 1 : 3;
        kavrun::StageResult first;
        for (int speed : {1, 2, 1}) {
            const kavrun::StageResult r = stageEnemies
                                              ? runner.runStage(kind == 3 ? 107 : 9701, speed, 11, 100000)
                                              : runner.runOpponent(opponent, kind, speed, 11, 100000);
            SCOPED_TRACE(kavrun::BattleRunner::format(r));
            ASSERT_TRUE(r.started);
            ASSERT_FALSE(r.timedOut);
            EXPECT_EQ(kind, r.kind);
            EXPECT_EQ(5, r.heroes);
            // One side is gone: the enemies all, or the player's heroes all.
            EXPECT_TRUE(r.win ? r.kills >= enemies : r.stars == 0);
            ASSERT_FALSE(r.commands.empty());
            EXPECT_EQ(10185, commandID(r.commands.back()));
            if (first.kind == 0) {
                first = r;
                continue;
            }
            EXPECT_EQ(first.win, r.win);
            EXPECT_EQ(first.stars, r.stars);
            EXPECT_EQ(first.ticks, r.ticks);
            EXPECT_EQ(first.kills, r.kills);
            if (speed == 1) {
                EXPECT_EQ(first.commands, r.commands) << "one seed, one speed: the same bytes";
            }
        }
        // Against another player the drops show a twentieth of its gold, at most 100000.
        if (!stageEnemies) {
            EXPECT_EQ(0, first.dropGold % 5000);
        }
    }
}

TEST_F(BattleRunnerTest, AMoveScriptPlacesAutomaticallyAndWalksAHero)
{
    kavrun::MoveScript script;
    std::string error;
    ASSERT_TRUE(kavrun::BattleRunner::readMoveScript(KAV_SOURCE_DIR + "/tools/battlerunner/moves.json", script, error))
        << error;
    ASSERT_TRUE(script.autoPlacement);
    ASSERT_EQ(1u, script.moves.size());
    kavrun::BattleRunner runner(fixture);
    const kavrun::StageResult r = runner.runStage(101, 1, 5, 100000, script);
    SCOPED_TRACE(kavrun::BattleRunner::format(r));
    ASSERT_TRUE(r.started);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(1, r.movesDone);
    ASSERT_GE(r.commands.size(), 2u);
    EXPECT_EQ((std::vector<unsigned char>{0xA8, 0x27, 0, 0, 0, 0, 2, 1, 10, 0}), r.commands.front());
    const std::string text = kavrun::BattleRunner::formatCommands(r);
    EXPECT_EQ(0u, text.find("  command 10152, 10 bytes: a8 27 00 00 00 00 02 01 0a 00\n"));
    // A script that does not read: refused with its reason.
    kavrun::MoveScript broken;
    EXPECT_FALSE(kavrun::BattleRunner::readMoveScript(KAV_SOURCE_DIR + "/tools/battlerunner/player.json", broken, error) &&
                 !broken.moves.empty());
}

// The result line names what its figures are: the star level beside the stars the result
// screen shows, the base's life beside what it started with, no base in a hero fight.
TEST(BattleRunnerLine, SaysWhatItsFiguresMean)
{
    struct Case {
        int kind;
        bool win;
        int stars;
        int life;
        const char* head;
    } cases[] = {
        {4, true, 4, 10, "stage 1 kind 4 win: star level 4 (3 stars shown, flawless), base life 10 of 10, wave 3, "},
        {8, true, 3, 9, "stage 1 kind 8 win: star level 3 (3 stars shown), base life 9 of 10, wave 3, "},
        {5, true, 1, 2, "stage 1 kind 5 win: star level 1 (1 star shown), base life 2 of 10, wave 3, "},
        {4, false, 0, -9, "stage 1 kind 4 loss: star level 0 (no stars), base life -9 of 10, wave 3, "},
        {7, true, 2, 10, "stage 1 kind 7 win: star level 2 (2 stars shown), ticks 1200, "},
    };
    for (const Case& c : cases) {
        kavrun::StageResult r;
        r.stage = 1;
        r.started = true;
        r.kind = c.kind;
        r.win = c.win;
        r.stars = c.stars;
        r.life = c.life;
        r.startLife = 10;
        r.wave = 3;
        r.ticks = 1200;
        const std::string line = kavrun::BattleRunner::format(r);
        EXPECT_EQ(0u, line.find(c.head)) << line;
        EXPECT_NE(std::string::npos, line.find(", gold 0, boxes 0")) << line;
    }
}

} // namespace
