// The local save reader: reads "zone_<zone>.dat" from the writable folder at
// every login; a missing, empty or broken file is reported and changes nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <stdlib.h>
#include <unistd.h>

#include "cocos2d.h"
#include "gamedata.h"

using namespace cocos2d;

namespace {

// Lines gathered by the hook that SetUp installs; cleared before each test.
std::vector<std::string> g_log;
void keepLog(const char* line) { g_log.push_back(line); }

// Counts the lines whose text carries the reader's tag. Failure cases expect exactly one new line
// for each failed init.
size_t readerLines() {
  size_t n = 0;
  for (const std::string& l : g_log) n += l.find("[gamedata::init]") != std::string::npos;
  return n;
}

std::string fixture(const char* name) {
  // Reads a whole fixture file, in binary, from under the fixture root macro. A missing file fails
  // the test and yields an empty string.
  std::ifstream in(std::string(KAV_TEST_FIXTURES) + "/proto/" + name, std::ios::binary);
  EXPECT_TRUE(in.is_open()) << name;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class GamedataTest : public ::testing::Test {
protected:
  void SetUp() override {
    char tmpl[] = "/tmp/kav_gamedata_XXXXXX";
    // mkdtemp replaces XXXXXX in place with a unique name, so each test gets its own empty
    // writable folder. The trailing slash is added because file names are joined straight onto it.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    folder_ = std::string(tmpl) + "/";
    CCFileUtils::sharedFileUtils()->setWritablePath(folder_);
    // Settings live in the writable folder: a fresh folder has no "zone".
    CCUserDefault::purgeSharedUserDefault();
    // Purging makes the next sharedUserDefault reopen its settings in the new folder.
    g_log.clear();
    CCLogSetHook(keepLog);
  }
  void TearDown() override {
    // The hook is removed first because keepLog writes to g_log. The settings are dropped before
    // the folder holding them is deleted.
    CCLogSetHook(nullptr);
    CCUserDefault::purgeSharedUserDefault();
    CCFileUtils::sharedFileUtils()->setWritablePath("");
    std::string cmd = "rm -rf '" + folder_ + "'";
    EXPECT_EQ(system(cmd.c_str()), 0);
  }
  void setZone(int zone) {
    CCUserDefault::sharedUserDefault()->setIntegerForKey("zone", zone);
  }
  void writeSave(int zone, const std::string& bytes) {
    // Writes the file under the zone_<zone>.dat name the reader looks for in the writable folder.
    std::ofstream out(folder_ + "zone_" + std::to_string(zone) + ".dat", std::ios::binary);
    out << bytes;
  }
  std::string folder_;
};

TEST_F(GamedataTest, ReadsTheChosenZonesFileFromTheWritableFolder) {
  gamedata save;
  EXPECT_EQ(save.getWritableFolder(), folder_);
  // Before init the name is the default gamedata.dat; init switches it to the chosen zone's file,
  // and a good read logs no reader line.
  EXPECT_EQ(save.getSaveFileName(), "gamedata.dat");
  setZone(12);
  writeSave(12, fixture("save_valid.dat"));
  ASSERT_TRUE(save.init());
  EXPECT_EQ(readerLines(), 0u);
  EXPECT_EQ(save.getSaveFileName(), "zone_12.dat");

  // Hand-written bytes: maindata first, battlecardid packed, an unknown field 20.
  const Proto::Serialize& r = save.getSerialize();
  EXPECT_EQ(r.maindata().name(), "测试");
  EXPECT_EQ(r.maindata().level(), 12u);
  EXPECT_EQ(r.maindata().money(), 1000u);
  EXPECT_EQ(r.maindata().exploit(), 7u);
  ASSERT_EQ(r.cardobj_size(), 1);
  EXPECT_EQ(r.cardobj(0).dwbaseid(), 9003u);
  EXPECT_EQ(r.cardobj(0).equip(0).level(), 6u);
  ASSERT_EQ(r.battlecardid_size(), 2);
  // 1 << 40 and 1 << 33 need more than 32 bits, so these fields must come back as 64-bit values.
  EXPECT_EQ(r.battlecardid(1), 1ull << 40);
  EXPECT_EQ(r.counter(0).count(), 1ull << 33);
  EXPECT_EQ(r.embattles(0).baseid(), 9003u);
  EXPECT_FALSE(r.has_battleinfo());
  EXPECT_FALSE(r.GetReflection()->GetUnknownFields(r).empty());
}

TEST_F(GamedataTest, UnsetZoneReadsZoneZero) {
  gamedata save;
  writeSave(0, std::string("\x32\x02\x10\x05", 4));  // maindata with level 5
  ASSERT_TRUE(save.init());
  EXPECT_EQ(save.getSaveFileName(), "zone_0.dat");
  EXPECT_EQ(save.getSerialize().maindata().level(), 5u);
}

TEST_F(GamedataTest, BadFilesFailAndKeepTheLastGoodRecord) {
  struct Case {
    const char* what;
    bool present;
    std::string bytes;
  };
  // Each case describes zone 4's file: absent, empty, truncated, without maindata, valid plus one
  // extra byte, or bytes that do not form a record.
  const Case cases[] = {
      {"no file", false, ""},
      {"empty file", true, ""},
      {"cut short", true, fixture("save_truncated.dat")},
      {"no maindata", true, fixture("save_no_maindata.dat")},
      {"trailing garbage", true, fixture("save_valid.dat") + std::string("\x07", 1)},
      {"random bytes", true, std::string("\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff", 11)},
  };
  gamedata save;
  setZone(3);
  writeSave(3, fixture("save_valid.dat"));
  ASSERT_TRUE(save.init());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Zone 4's file is removed and rewritten each round, so no case sees the previous case's
    // bytes.
    unlink((folder_ + "zone_4.dat").c_str());
    if (c.present) writeSave(4, c.bytes);
    setZone(4);
    const size_t before = readerLines();
    EXPECT_FALSE(save.init());
    EXPECT_EQ(readerLines(), before + 1);
    EXPECT_EQ(save.getSaveFileName(), "zone_4.dat");
    // Every failure must still name zone_4.dat yet keep zone 3's record untouched.
    EXPECT_EQ(save.getSerialize().maindata().name(), "测试");
    EXPECT_EQ(save.getSerialize().cardobj_size(), 1);
  }
}

TEST_F(GamedataTest, SmallestCompleteRecordAndZoneSwitch) {
  gamedata save;
  writeSave(1, fixture("save_valid.dat"));
  // Zone 2's file holds nothing but an empty maindata.
  writeSave(2, std::string("\x32\x00", 2));  // only an empty maindata
  setZone(1);
  ASSERT_TRUE(save.init());
  setZone(2);
  ASSERT_TRUE(save.init());
  EXPECT_TRUE(save.getSerialize().has_maindata());
  // An empty maindata is enough for success, and a successful init replaces the record whole: zone
  // 1's card and name are gone once zone 2 loads.
  EXPECT_EQ(save.getSerialize().cardobj_size(), 0);
  EXPECT_EQ(save.getSerialize().battlecardid_size(), 0);
  EXPECT_EQ(save.getSerialize().maindata().name(), "");
}

TEST_F(GamedataTest, IsTheSingletonOfTheBaseTemplate) {
  EXPECT_FALSE(gamedata::hasInstance());
  gamedata* first = gamedata::instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(gamedata::instance(), first);
  EXPECT_EQ(first->getWritableFolder(), folder_);
  // destroyInstance clears the singleton, so hasInstance is false again and no later test inherits
  // it.
  gamedata::destroyInstance();
  EXPECT_FALSE(gamedata::hasInstance());
}

}  // namespace
