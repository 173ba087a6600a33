// The runner over every tower-defence stage of the sample bundle: the same record and tick
// count at both speeds, fight frames in the ratio 3:2, and a stage that loses fewer than
// ten lives won with the stars of the life left.
#include <gtest/gtest.h>

#include <map>

#include "BattleRunner.h"
#include "CCBMFontConfiguration.h"

namespace {

class BattleRunnerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::string error;
        ASSERT_TRUE(kavrun::BattleRunner::loadResources(KAV_SOURCE_DIR "/Resources", error)) << error;
        ASSERT_TRUE(kavrun::BattleRunner::readPlayerFixture(KAV_SOURCE_DIR "/tools/battlerunner/player.json", fixture,
                                                            error))
            << error;
    }
    static void TearDownTestSuite()
    {
        // The damage numbers' fonts stay cached by the engine until asked.
        cocos2d::FNTConfigRemoveCache();
    }
    static kavrun::PlayerFixture fixture;
};

kavrun::PlayerFixture BattleRunnerTest::fixture;

TEST_F(BattleRunnerTest, EveryStageEndsAlikeAtBothSpeeds)
{
    const std::vector<int> stages = kavrun::BattleRunner::towerDefenceStages();
    ASSERT_GE(stages.size(), 10u);
    std::map<int, kavrun::StageResult> first;
    kavrun::BattleRunner runner(fixture);
    for (int speed : {1, 2}) {
        for (int stage : stages) {
            const kavrun::StageResult r = runner.runStage(stage, speed, 7, 100000);
            SCOPED_TRACE(kavrun::BattleRunner::format(r));
            ASSERT_TRUE(r.started);
            ASSERT_FALSE(r.timedOut);
            EXPECT_EQ(50, r.preloadFrames);
            if (speed == 1) {
                first[stage] = r;
                continue;
            }
            const kavrun::StageResult& a = first[stage];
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

TEST_F(BattleRunnerTest, AStageLosingFewerThanTenLivesIsWonWithTheStarsOfTheLifeLeft)
{
    kavrun::BattleRunner runner(fixture);
    // Stage 105: nine monsters of one life each walk into the base.
    const kavrun::StageResult r = runner.runStage(105, 1, 1, 100000);
    ASSERT_TRUE(r.started);
    EXPECT_TRUE(r.win);
    EXPECT_EQ(1, r.life);
    EXPECT_EQ(1, r.stars);
    // The rune tower's floors fight their own monsters (base 43 for the fixture's player).
    const kavrun::StageResult tower = runner.runStage(9101, 1, 1, 100000);
    ASSERT_TRUE(tower.started);
    EXPECT_EQ(8, tower.kind);
    EXPECT_GT(tower.ticks, 600);
}

} // namespace
