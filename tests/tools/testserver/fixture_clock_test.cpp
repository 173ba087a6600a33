// The sample players' dates against the gateway's clock: a fixture with a clock of its own has
// its moments moved to stand as far from the gateway's now; the fixtures the tests and the
// journeys serve show believable dates whenever they run; and every field whose name speaks
// of a time is known to the mover as a moment or as something else. What they serve agrees with
// the sample tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include <google/protobuf/text_format.h>

#include "FixtureClock.h"
#include "FubenManager.h"
#include "Gateway.h"
#include "PlayerGateway.h"
#include "Table_Manager.h"

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;

const time_t kNow = 1800000000;

kavfixture::SamplePlayer parse(const std::string& text)
{
    kavfixture::SamplePlayer p;
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &p)) << text;
    return p;
}

const char* const kWritten = R"(
clock: 1000000
sunshine_end: 1003600
meal_time: 999000
draw_counters: [7, 8, 999940, 0, 9, 1000000, 0, 3]
month_bag { starttime: 999000 endtime: 1086400 gettimes: 4 }
mails { type: 1 mails { mail_list { id: 1 createtime: 996400 } mail_list { id: 2 } } }
relations { relations { friendid: 1 online_time: 4294967295 } relations { friendid: 2 online_time: 990000 } }
events {
  switches { id: 14 values: [999000, 5, 604800, 6] }
  server_open_values: [999000, 604800, 500]
  bun_shop_values: [1, 2, 3, 1086400]
  card_drawing { startime: 999000 timelast: 604800 }
  free_draw_after: 90
  sunshine { endtime: 1007200 }
}
campaign { world_boss { waitlist { waittime: 2 } } boss_next_in: 30 }
guild { house_logs { ago: 300 } upgrade_finish: 1000600 }
hero_screen { meal_time: 999500 }
)";

TEST(FixtureClock, MomentsMoveWithTheClockAndNothingElseDoes)
{
    kavfixture::SamplePlayer p = parse(kWritten);
    kavtest::moveMomentsTo(p, kNow);
    const int64_t by = int64_t(kNow) - 1000000;
    EXPECT_EQ(uint32_t(kNow), p.clock());
    EXPECT_EQ(1003600 + by, p.sunshine_end());
    EXPECT_EQ(999000 + by, p.meal_time());
    EXPECT_EQ(999500 + by, p.hero_screen().meal_time()) << "nested players move too";
    // The two free draws' moments are 64-bit, low word first; the counters stay.
    auto word64 = [&p](int low) { return uint64_t(p.draw_counters(low)) | uint64_t(p.draw_counters(low + 1)) << 32; };
    EXPECT_EQ(uint64_t(999940 + by), word64(2));
    EXPECT_EQ(uint64_t(1000000 + by), word64(5));
    EXPECT_EQ(7u, p.draw_counters(0));
    EXPECT_EQ(8u, p.draw_counters(1));
    EXPECT_EQ(9u, p.draw_counters(4));
    EXPECT_EQ(3u, p.draw_counters(7));
    EXPECT_EQ(999000 + by, p.month_bag().starttime());
    EXPECT_EQ(1086400 + by, p.month_bag().endtime());
    EXPECT_EQ(4u, p.month_bag().gettimes());
    EXPECT_EQ(996400 + by, p.mails(0).mails().mail_list(0).createtime());
    EXPECT_FALSE(p.mails(0).mails().mail_list(1).has_createtime()) << "an unset moment stays unset";
    EXPECT_EQ(0xFFFFFFFFu, p.relations().relations(0).online_time()) << "online stays online";
    EXPECT_EQ(990000 + by, p.relations().relations(1).online_time());
    const kavfixture::Events& e = p.events();
    EXPECT_EQ((std::vector<uint32_t>{uint32_t(999000 + by), 5, 604800, 6}),
              std::vector<uint32_t>(e.switches(0).values().begin(), e.switches(0).values().end()));
    EXPECT_EQ((std::vector<uint32_t>{uint32_t(999000 + by), 604800, 500}),
              std::vector<uint32_t>(e.server_open_values().begin(), e.server_open_values().end()));
    EXPECT_EQ((std::vector<uint32_t>{1, 2, 3, uint32_t(1086400 + by)}),
              std::vector<uint32_t>(e.bun_shop_values().begin(), e.bun_shop_values().end()));
    EXPECT_EQ(999000 + by, e.card_drawing().startime());
    EXPECT_EQ(604800u, e.card_drawing().timelast());
    EXPECT_EQ(1007200 + by, e.sunshine().endtime());
    // Seconds relative to a request stay as written.
    EXPECT_EQ(90u, e.free_draw_after());
    EXPECT_EQ(2u, p.campaign().world_boss().waitlist(0).waittime());
    EXPECT_EQ(30u, p.campaign().boss_next_in());
    EXPECT_EQ(300u, p.guild().house_logs(0).ago());
    EXPECT_EQ(1000600 + by, p.guild().upgrade_finish());

    // Moved again, from where they stand now; and back.
    kavtest::moveMomentsTo(p, kNow + 60);
    EXPECT_EQ(1003600 + by + 60, p.sunshine_end());
    kavtest::moveMomentsTo(p, 1000000);
    EXPECT_EQ(parse(kWritten).SerializeAsString(), p.SerializeAsString());
}

TEST(FixtureClock, WithoutAClockTheFixtureIsServedAsWritten)
{
    kavfixture::SamplePlayer p = parse("sunshine_end: 1900000000\nmails { mails { mail_list { createtime: 5 } } }");
    const std::string before = p.SerializeAsString();
    kavtest::moveMomentsTo(p, kNow);
    EXPECT_EQ(before, p.SerializeAsString());
    // A moment never becomes "none" or "for ever".
    p = parse("clock: 4000000000\nsunshine_end: 10\nmeal_time: 4294967000");
    kavtest::moveMomentsTo(p, 100);
    EXPECT_EQ(1u, p.sunshine_end());
    p = parse("clock: 10\nmeal_time: 20");
    kavtest::moveMomentsTo(p, 4294967290);
    EXPECT_EQ(4294967294u, p.meal_time());
}

// The gateway moves a fixture's moments when it reads it and again when it is given a clock;
// a player set as it stands (as player() gives it) is served as it is.
TEST(FixtureClock, TheGatewayServesTheFixtureAgainstItsClock)
{
    const std::string path = ::testing::TempDir() + "kav_fixture_clock.txtpb";
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(nullptr, f);
    std::fputs("clock: 1000000\nsunshine_end: 1003600\n", f);
    std::fclose(f);
    kavtest::Gateway gateway;
    kavtest::PlayerGateway player(gateway);
    player.setClock([] { return kNow; });
    std::string error;
    ASSERT_TRUE(player.loadFixture(path, &error)) << error;
    std::remove(path.c_str());
    EXPECT_EQ(uint32_t(kNow + 3600), player.player().sunshine_end());
    player.setFixture(player.player());
    EXPECT_EQ(uint32_t(kNow + 3600), player.player().sunshine_end());
    player.setClock([] { return time_t(1000000); });
    EXPECT_EQ(1003600u, player.player().sunshine_end());
    player.setFixture(parse("clock: 5\nsunshine_end: 7"));
    EXPECT_EQ(7u, player.player().sunshine_end());
}

// Every moment of the fixtures the tests and the journeys serve: a date a player believes (within
// a year of now); what has happened (mails, last logins) before now, what counts down after it.
TEST(FixtureClock, TheSampleFixturesShowBelievableDates)
{
    for (const char* path : {"/tools/testserver/fixtures/sample_player.txtpb", "/tools/journey/journey_player.txtpb",
                             "/tools/journey/main_road_player.txtpb"}) {
        kavtest::Gateway gateway;
        kavtest::PlayerGateway server(gateway);
        server.setClock([] { return kNow; });
        std::string error;
        ASSERT_TRUE(server.loadFixture(KAV_SOURCE_DIR + path, &error)) << error;
        kavfixture::SamplePlayer p = server.player();
        int moments = 0;
        kavtest::forEachMoment(p, [&](uint64_t& moment) {
            ++moments;
            EXPECT_LT(std::llabs(int64_t(moment) - int64_t(kNow)), 366 * 86400) << path << ": " << moment;
        });
        EXPECT_GT(moments, 20) << path;
        for (const kavfixture::MailBox& box : p.mails())
            for (const msg::mail_info& m : box.mails().mail_list())
                EXPECT_LE(m.createtime(), uint32_t(kNow)) << path << ": mail " << m.id();
        for (const auto* list : {&p.relations().relations(), &p.relations().players()})
            for (const msg::relation_data_cell& r : *list) {
                if (r.online_time() != 0xFFFFFFFFu) {
                    EXPECT_LE(r.online_time(), uint32_t(kNow)) << path << ": " << r.friendname();
                }
            }
        EXPECT_GT(p.sunshine_end(), uint32_t(kNow)) << path;
        EXPECT_LT(p.sunshine_end(), uint32_t(kNow + 86400)) << path;
        EXPECT_GT(p.events().sunshine().endtime(), uint32_t(kNow)) << path;
        EXPECT_GT(p.month_bag().endtime(), uint32_t(kNow)) << path;
    }
}

// What the fixtures' screens show side by side agrees, whenever they are served: the
// server-opening event's day is the one its start and the clock make (its first day is day 1);
// a month card's received days fit the days since it began; a player's name is not a number.
TEST(FixtureClock, TheSampleFixturesAgreeWithThemselves)
{
    for (const char* path : {"/tools/testserver/fixtures/sample_player.txtpb", "/tools/journey/journey_player.txtpb",
                             "/tools/journey/main_road_player.txtpb"}) {
        SCOPED_TRACE(path);
        kavtest::Gateway gateway;
        kavtest::PlayerGateway server(gateway);
        server.setClock([] { return kNow; });
        std::string error;
        ASSERT_TRUE(server.loadFixture(KAV_SOURCE_DIR + path, &error)) << error;
        const kavfixture::SamplePlayer p = server.player();

        const auto& open = p.events().server_open_values();
        ASSERT_GE(open.size(), 5);
        const int64_t start = open.Get(0), length = open.Get(1), day = open.Get(4);
        ASSERT_LE(start, int64_t(kNow));
        EXPECT_EQ((int64_t(kNow) - start) / 86400 + 1, day) << "the day its start and the clock make";
        EXPECT_LE(day * 86400, length + 86399) << "a day within the event";
        EXPECT_EQ(size_t(p.events().server_open_charges().chargedata_size()), size_t((length + 86399) / 86400));

        const msg::month_consume& card = p.month_bag();
        EXPECT_LE(int64_t(card.gettimes()), (int64_t(kNow) - int64_t(card.starttime())) / 86400 + 1)
            << "more rewards received than days since the card began";

        std::vector<std::string> numbers;
        std::function<void(const google::protobuf::Message&)> names = [&](const google::protobuf::Message& m) {
            const google::protobuf::Reflection* r = m.GetReflection();
            std::vector<const FieldDescriptor*> fields;
            r->ListFields(m, &fields);
            for (const FieldDescriptor* f : fields) {
                if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
                    for (int i = 0; i < (f->is_repeated() ? r->FieldSize(m, f) : 1); ++i)
                        names(f->is_repeated() ? r->GetRepeatedMessage(m, f, i) : r->GetMessage(m, f));
                    continue;
                }
                const bool named = f->name().find("name") != std::string::npos || f->name() == "race_rival";
                if (!named || f->cpp_type() != FieldDescriptor::CPPTYPE_STRING)
                    continue;
                for (int i = 0; i < (f->is_repeated() ? r->FieldSize(m, f) : 1); ++i) {
                    const std::string v = f->is_repeated() ? r->GetRepeatedString(m, f, i) : r->GetString(m, f);
                    if (!v.empty() && v.find_first_not_of("0123456789") == std::string::npos)
                        numbers.push_back(f->full_name() + " \"" + v + "\"");
                }
            }
        };
        names(p);
        EXPECT_TRUE(numbers.empty()) << ::testing::PrintToString(numbers);
    }
}

// What the fixtures serve against the sample tables, as the client builds its campaign from them:
// no chapter is cleared while the chapter that opens it is not (the world map would hide it); a
// tower floor's status counts the waves reached, at most the floor's own (20, the whole floor,
// once cleared); the tower ranking's own record is the furthest floor reached and its waves; the
// bun shop's offers are its table's rows, each wanting something handed in.
TEST(FixtureClock, TheSampleFixturesAgreeWithTheSampleTables)
{
    Table_Manager* tables = Table_Manager::sharedDirector();
    for (const char* table : {"questMapConfig.txt", "questSectionConfig.txt", "foxactive.txt"}) {
        std::ifstream in(KAV_SOURCE_DIR + "/tools/packbuilder/tables/" + table, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        ASSERT_FALSE(text.str().empty()) << table;
        tables->parseTXTData(table, text.str());
    }
    for (const char* path : {"/tools/testserver/fixtures/sample_player.txtpb", "/tools/journey/journey_player.txtpb",
                             "/tools/journey/main_road_player.txtpb"}) {
        SCOPED_TRACE(path);
        kavtest::Gateway gateway;
        kavtest::PlayerGateway server(gateway);
        std::string error;
        ASSERT_TRUE(server.loadFixture(KAV_SOURCE_DIR + path, &error)) << error;
        const kavfixture::SamplePlayer p = server.player();

        FubenManager::destroyInstance();
        FubenManager* campaign = FubenManager::instance();
        campaign->loadData();
        for (const msg::fubenInfo& f : p.campaign().stages())
            campaign->setFubenStatus(int(f.fubenid()), int(f.status()));
        campaign->calSectionStatus();
        for (const Table_questSectionConfig* row : tables->getTable_questSectionConfigList()) {
            SectionInfo* chapter = row ? campaign->getSectionInfo(row->id) : nullptr;
            if (!chapter || row->prerequisiteChapterId == 0)
                continue;
            // Only a chapter of stages to win is cleared by winning them.
            const bool fought = std::any_of(chapter->fubenList.begin(), chapter->fubenList.end(), [](FubenInfo* f) {
                return f && f->config && f->config->stageType <= 2;
            });
            if (fought && chapter->status != 0) {
                EXPECT_NE(0, campaign->getSectionStatus(row->prerequisiteChapterId))
                    << "chapter " << row->id << " cleared behind chapter " << row->prerequisiteChapterId;
            }
        }

        const SectionInfo* tower = campaign->getSectionInfo(8);
        ASSERT_NE(nullptr, tower);
        uint32_t furthest = 0;
        for (const FubenInfo* floor : tower->fubenList) {
            ASSERT_NE(nullptr, floor);
            EXPECT_LE(floor->status, floor->waveCount) << "floor " << floor->fubenId << " reads " << floor->status
                                                       << "/" << floor->waveCount;
            if (floor->status > 0)
                furthest = uint32_t(floor->fubenId) * 1000 + uint32_t(floor->status);
        }
        EXPECT_EQ(furthest, p.campaign().tower_ranking().score()) << "the ranking's own record";

        for (const kavfixture::BunOffer& o : p.events().bun_offers()) {
            SCOPED_TRACE(o.id());
            const Table_foxactive* row = tables->getTable_foxactive(int(o.id()));
            ASSERT_NE(nullptr, row);
            EXPECT_EQ(std::vector<int>({row->costKind, row->costId, row->costCount, row->resultBase, row->resultBonus,
                                        row->spare8}),
                      std::vector<int>({int(o.kind()), int(o.thing()), int(o.count()), int(o.base()), int(o.bonus()),
                                        int(o.currency())}));
            EXPECT_GE(row->costCount, 1) << "an offer that wants nothing";
        }
    }
    FubenManager::destroyInstance();
}

// Every field the fixture can hold whose name speaks of a time is known: a new one is either
// listed as a moment, which moves with the clock, or as seconds or counts of another kind.
TEST(FixtureClock, EveryTimeFieldOfTheFixtureIsKnown)
{
    std::set<const Descriptor*> seen;
    std::vector<std::string> unknown;
    std::function<void(const Descriptor*)> visit = [&](const Descriptor* d) {
        if (!seen.insert(d).second)
            return;
        for (int i = 0; i < d->field_count(); ++i) {
            const FieldDescriptor* f = d->field(i);
            if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
                visit(f->message_type());
                continue;
            }
            // "time" anywhere ("createtime", "daytimes"); the other words as a part of the name
            // between underscores ("activity_start", "sunshine_end", "boss_next_in").
            bool timeLike = f->name().find("time") != std::string::npos;
            std::stringstream parts(f->name());
            for (std::string part; std::getline(parts, part, '_');)
                for (const char* word : {"start", "end", "finish", "ago", "after", "in"})
                    timeLike = timeLike || part == word;
            if (timeLike && kavtest::timeFieldKind(f->full_name()) == kavtest::TimeField::Unknown)
                unknown.push_back(f->full_name());
        }
    };
    visit(kavfixture::SamplePlayer::descriptor());
    EXPECT_TRUE(unknown.empty()) << ::testing::PrintToString(unknown);
}

} // namespace
