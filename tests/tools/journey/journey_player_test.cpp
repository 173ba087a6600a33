// The journey's own player: the sample player laid over by the journey's fixture, as the
// gateway reads a fixture that names a base.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "Gateway.h"
#include "PlayerGateway.h"

namespace {

namespace fs = std::filesystem;

// load builds a fresh Gateway and PlayerGateway on every call, so no state carries from one
// fixture to the next. On failure out is left as it was and error holds the reason; on success out
// is assigned the player as the gateway resolved it.
bool load(const std::string& path, kavfixture::SamplePlayer& out, std::string& error)
{
    kavtest::Gateway gateway;
    kavtest::PlayerGateway player(gateway);
    // error is passed by address, so the loader's reason for refusing the fixture reaches the
    // caller, and the tests search it for the file or rule at fault.
    if (!player.loadFixture(path, &error))
        return false;
    out = player.player();
    return true;
}

TEST(JourneyPlayer, IsTheSamplePlayerWithItsOwnFieldsOver)
{
    kavfixture::SamplePlayer sample, journey;
    std::string error;
    // sample_player.txtpb is read on its own as the base, so each of its fields can be compared
    // with the journey player laid over it.
    ASSERT_TRUE(load(KAV_SOURCE_DIR + "/tools/testserver/fixtures/sample_player.txtpb", sample, error)) << error;
    ASSERT_TRUE(load(KAV_SOURCE_DIR + "/tools/journey/journey_player.txtpb", journey, error)) << error;
    EXPECT_EQ(18u, sample.level()) << "the tests' player stays as it is";
    EXPECT_EQ(30u, journey.level()) << "a field the overlay sets replaces the base's";
    // The served player no longer names a base, so the overlay is fully applied by the time
    // player() returns it.
    EXPECT_FALSE(journey.has_base());
    EXPECT_EQ(sample.charid(), journey.charid());
    EXPECT_EQ(sample.name(), journey.name());
    EXPECT_EQ(sample.heroes().card_size(), journey.heroes().card_size()) << "what the overlay leaves is the base's";
    EXPECT_EQ(sample.line_up_size(), journey.line_up_size());
    EXPECT_EQ(sample.guild().guilds_size(), journey.guild().guilds_size());
}

TEST(JourneyPlayer, ABadBaseFailsTheLoadNamingIt)
{
    // The process id in the directory name keeps two runs of this test binary from writing each
    // other's files.
    const fs::path dir = fs::temp_directory_path() / ("kav_journey_player_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // write creates or overwrites the file and returns its full path. The temporary ofstream is
    // flushed and closed at the end of its statement, before the path is handed to load.
    auto write = [&dir](const char* name, const char* text) {
        std::ofstream((dir / name).string()) << text;
        return (dir / name).string();
    };
    // broken.txtpb gives level a word where a number belongs, so it cannot parse as a sample
    // player. a.txtpb is the valid base that later cases lay over.
    write("broken.txtpb", "level: ten\n");
    write("a.txtpb", "level: 1\nline_up: 1\n");
    const struct {
        const char* file;
        const char* text;
        const char* error;
    } cases[] = {
        {"missing.txtpb", "base: \"nowhere.txtpb\"\nlevel: 3\n", "nowhere.txtpb"},
        {"onbroken.txtpb", "base: \"broken.txtpb\"\n", "broken.txtpb is not a sample player"},
        {"loop.txtpb", "base: \"loop.txtpb\"\n", "more than 4 deep"},
        {"badpath.txtpb", "base: \"a.txtpb\"\nreplaces: \"campaign.nothing\"\n", "\"campaign.nothing\" names no field"},
        {"throughlist.txtpb", "base: \"a.txtpb\"\nreplaces: \"heroes.card.level\"\n", "names no field"},
    };
    // Each case must fail, and its error must contain the fragment. For a missing base, that
    // fragment is the name of the file that was not found; loop.txtpb names itself and is stopped
    // by the depth bound.
    for (const auto& c : cases) {
        kavfixture::SamplePlayer player;
        std::string error;
        EXPECT_FALSE(load(write(c.file, c.text), player, error)) << c.file;
        EXPECT_NE(std::string::npos, error.find(c.error)) << c.file << " -> " << error;
    }
    // A chain: each level laid over the one below it, lists added to.
    kavfixture::SamplePlayer player;
    std::string error;
    // b lays over a, and c over b. c's level 3 wins, name "b" comes from the middle level, and
    // line_up gathers a's 1 and then b's 2, base first.
    ASSERT_TRUE(load(write("b.txtpb", "base: \"a.txtpb\"\nlevel: 2\nline_up: 2\nname: \"b\"\n"), player, error)) << error;
    EXPECT_TRUE(load(write("c.txtpb", "base: \"b.txtpb\"\nlevel: 3\n"), player, error)) << error;
    EXPECT_EQ(3u, player.level());
    EXPECT_EQ("b", player.name());
    ASSERT_EQ(2, player.line_up_size());
    EXPECT_EQ(1u, player.line_up(0));
    EXPECT_EQ(2u, player.line_up(1));
    // Lists named as replaced hold the overlay's own only; the base's other fields stay.
    write("d.txtpb", "level: 4\nline_up: 1\ncampaign { stages { fubenid: 101 status: 3 } stages { fubenid: 102 } "
                     "stage_reward { gold: 5 } }\n");
    // e names campaign.stages and line_up as replaced. stages keep only e's one entry, whose
    // status falls back to 0 instead of d's 3, and line_up keeps only 7. stage_reward and level,
    // which e does not name, come from d.
    ASSERT_TRUE(load(write("e.txtpb", "base: \"d.txtpb\"\nreplaces: \"campaign.stages\"\nreplaces: \"line_up\"\n"
                                      "campaign { stages { fubenid: 101 } }\nline_up: 7\n"),
                     player, error))
        << error;
    ASSERT_EQ(1, player.campaign().stages_size());
    EXPECT_EQ(0u, player.campaign().stages(0).status());
    EXPECT_EQ(5u, player.campaign().stage_reward().gold());
    EXPECT_EQ(std::vector<uint64_t>{7}, std::vector<uint64_t>(player.line_up().begin(), player.line_up().end()));
    EXPECT_EQ(4u, player.level());
    // The replaces entries are consumed while the overlay is resolved and do not appear in the
    // served player.
    EXPECT_EQ(0, player.replaces_size());
    fs::remove_all(dir);
}

} // namespace
