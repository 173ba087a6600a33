/*
 * Tests the XML config loader. config::init pulls each file through a Reader callback, here one
 * that reads from a fixture folder, and the records are then read back through accessors such as
 * zonelist() and dod(). The first test loads a folder of edge cases, then reloads from a second
 * folder to see which records are kept, replaced or emptied. The second test loads one record
 * straight from an in-memory document, with no Reader involved.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "config.h"

namespace {

// Reads the named file from a folder, as the game's reader does from the bundle.
config::Reader folderReader(const std::string& folder)
{
    // The whole file is read in binary and handed over with its exact length, so the parser sees
    // the bytes unchanged. A missing file gives a null root, and the reload test uses that to show
    // records surviving a missing file.
    return [folder](Dod::XMLParser& parser, const char* name) -> const _xmlNode* {
        parser.final();
        std::ifstream in(folder + "/" + name, std::ios::binary);
        if (!in)
            return nullptr;
        std::stringstream text;
        text << in.rdbuf();
        const std::string bytes = text.str();
        parser.load_from_memory(bytes.data(), bytes.size());
        return parser.root();
    };
}

std::string fixtureDir(const char* name)
{
    return std::string(KAV_TEST_FIXTURES) + "/base/" + name;
}

std::vector<std::string> zoneKeys()
{
    std::vector<std::string> keys;
    // Keys are turned back into strings so the map's iteration order can be compared with a plain
    // list.
    for (const auto& z : config::zonelist().zone)
        keys.push_back(z.first.getString());
    return keys;
}

TEST(XmlConfig, LoadsEdgeCasesThenKeepsOrEmptiesOnReload)
{
    // Whatever init prints goes to the captured buffer and is thrown away, so it stays out of the
    // test output.
    testing::internal::CaptureStdout();
    config::init(folderReader(fixtureDir("config_edge")));
    testing::internal::GetCapturedStdout();

    // Zone list: the first map named "zone" only, numeric keys by value.
    EXPECT_EQ(zoneKeys(), (std::vector<std::string>{"2", "3", "4", "9", "10", "x1"}));
    auto& zones = config::zonelist().zone;
    // Zone 9 appears twice in the fixture: its name and disc come from the first element and its
    // order from the second.
    const auto& nine = zones[config::var("9")];
    EXPECT_EQ(nine.name.getString(), "九区"); // kept from the first element
    EXPECT_EQ(nine.disc.getString(), "9区");
    EXPECT_EQ(static_cast<unsigned int>(nine.order), 5u); // overwritten by the second
    EXPECT_EQ(zones[config::var("2")].name.getString(), "  带空格的名字 ");
    EXPECT_EQ(zones[config::var("2")].disc.getString(), "2区");
    EXPECT_EQ(zones[config::var("3")].name.getString(), "属性名"); // attribute wins
    EXPECT_EQ(zones[config::var("10")].flag.getString(), "new");

    const config::dod_t& dod = config::dod();
    ASSERT_EQ(dod.plat_server.size(), 2u);
    EXPECT_EQ(dod.plat_server[0].ip.getString(), "127.0.0.1");
    EXPECT_EQ(static_cast<unsigned int>(dod.plat_server[0].port), 17000u);
    EXPECT_EQ(dod.plat_server[1].ip.getString(), "127.0.0.2");
    EXPECT_EQ(static_cast<unsigned int>(dod.plat_server[1].port), 17001u);
    EXPECT_EQ(static_cast<int>(dod.reconn.maxcount), 5);
    EXPECT_EQ(static_cast<int>(dod.reconn.interval), 3);
    EXPECT_TRUE(dod.reconn.disconn_interval.empty());
    // The count is asserted before at() is called, because at() throws when the key is absent.
    ASSERT_EQ(dod.url.count(config::var("RegisteURL")), 1u);
    EXPECT_EQ(dod.url.at(config::var("RegisteURL")).link.getString(), "http://127.0.0.1:18082/register");
    EXPECT_EQ(dod.version.at(config::var("chan")).show_version.getString(), "1.2.3");
    EXPECT_EQ(dod.zone_limit.size(), 3u);

    EXPECT_EQ(config::remindstring().string.size(), 2u);
    EXPECT_EQ(config::remindstring().string.at(config::var("5")).detail.getString(), "第五条");
    EXPECT_EQ(static_cast<int>(config::massiveconfig().herosoul.fightnum), 12);
    EXPECT_EQ(static_cast<int>(config::massiveconfig().randtask.interval), 30);
    EXPECT_EQ(config::corps().upgrade.at(config::var("1")).addtribute.getString(), "10");
    const auto& december = config::_signactivity.monthaward.at(config::var("12"));
    ASSERT_EQ(december.awardetail.size(), 2u);
    EXPECT_EQ(december.awardetail[1].awardlist.getString(), "2_102_2");
    EXPECT_EQ(static_cast<int>(december.awardetail[1].viplevel), 3);

    // Reload: missing files and a malformed one keep their records; a zone list
    // without its map empties the zones; dod.xml replaces vector and maps, not reconn.
    testing::internal::CaptureStdout();
    config::init(folderReader(fixtureDir("config_reload")));
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(config::zonelist().zone.empty());
    // massiveconfig was reloaded: fightnum takes the new value 20, while randtask.interval keeps
    // the 30 loaded earlier.
    EXPECT_EQ(static_cast<int>(config::massiveconfig().herosoul.fightnum), 20);
    EXPECT_EQ(static_cast<int>(config::massiveconfig().randtask.interval), 30);
    EXPECT_TRUE(config::dod().plat_server.empty());
    EXPECT_EQ(config::dod().url.size(), 1u);
    EXPECT_TRUE(config::dod().version.empty());
    EXPECT_EQ(static_cast<int>(config::dod().reconn.maxcount), 5);
    EXPECT_EQ(config::corps().upgrade.size(), 2u);
    EXPECT_EQ(config::remindstring().string.size(), 2u);
    EXPECT_EQ(config::_signactivity.monthaward.size(), 1u);
}

TEST(XmlConfig, MapWithoutKeyMergesEntriesAndNullRootChangesNothing)
{
    Dod::XMLParser parser;
    // The map has no key attribute, so both entries land under the same key (getString gives "").
    // The later entry overwrites the first, which leaves one entry with id '2' and detail 'b'.
    const char xml[] = "<r><map var='string'><string id='1' detail='a'/><string id='2' detail='b'/></map></r>";
    // sizeof counts the terminating zero, so one is subtracted to pass only the text.
    parser.load_from_memory(xml, sizeof(xml) - 1);
    config::remindstring_t record;
    record.load(parser, parser.root());
    ASSERT_EQ(record.string.size(), 1u);
    EXPECT_EQ(record.string.begin()->first.getString(), "");
    EXPECT_EQ(record.string.begin()->second.detail.getString(), "b");
    EXPECT_EQ(record.string.begin()->second.id.getString(), "2");
    // Loading with a null root leaves the record exactly as it was.
    record.load(parser, nullptr);
    EXPECT_EQ(record.string.size(), 1u);
}

} // namespace
