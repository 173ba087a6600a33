// The data pack format, the table text format and the getters.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "CCLog.h"
#include "TablePackHelpers.h"
#include "Table_Manager.h"

using tabletest::Entries;
using tabletest::packOf;
using tabletest::tableText;

namespace {

// Points at the lines of the living LogCapture and is null when none exists, so captureLog drops
// lines then.
std::vector<std::string>* g_logLines = nullptr;

// Hook given to CCLogSetHook; it appends each engine log line while a capture is active.
void captureLog(const char* line) {
    if (g_logLines)
        g_logLines->push_back(line);
}

// Collects the engine log lines written while it lives.
struct LogCapture {
    std::vector<std::string> lines;
    // Captures share g_logLines, so only one should live at a time; a nested one would take over
    // and then clear the pointer for both.
    LogCapture() {
        g_logLines = &lines;
        cocos2d::CCLogSetHook(captureLog);
    }
    // Unhooks before clearing the pointer, so no line is written into the vector as it is
    // destroyed.
    ~LogCapture() {
        cocos2d::CCLogSetHook(nullptr);
        g_logLines = nullptr;
    }
    // Counts lines that contain part, not matches: a line holding part twice counts once.
    int count(const std::string& part) const {
        int n = 0;
        for (const auto& l : lines)
            n += l.find(part) != std::string::npos;
        return n;
    }
};

// Loads from memory, so the tests don't depend on the file system.
bool load(Table_Manager& m, const std::vector<unsigned char>& pack) {
    return m.loadPackBytes(pack.data(), pack.size());
}

// Checks the loaded flag, a by-key getter, a list getter, and that the raw list of every table
// index is null rather than empty.
void expectNothingLoaded(const Table_Manager& m) {
    EXPECT_FALSE(m.isLoaded());
    EXPECT_EQ(m.getTable_playername(1), nullptr);
    EXPECT_TRUE(m.getTable_playernameList().empty());
    EXPECT_EQ(m.getTable_skillRangeData(1), nullptr);
    for (int t = 0; t < Table_Manager::kTableCount; ++t)
        EXPECT_EQ(m.getTemplateDataList(Table_Manager::TableIndex(t)), nullptr);
}

// Two playername rows and one skillRangeData row, reused by several tests as a known good pack.
const Entries kGood = {
    {"playername.txt", tableText({"1\t东方\t云飞", "2\t南宫\t无忌"})},
    {"skillRangeData.txt", tableText({"1\t1\t80"})},
};

} // namespace

TEST(TableLoader, GettersBeforeLoadAnswerNullAndEmpty) {
    Table_Manager m;
    expectNothingLoaded(m);
    EXPECT_EQ(m.getTable_newPlayerGuide(1, 0), nullptr);
    EXPECT_TRUE(m.getTable_heroInfoList().empty());
}

// Keys 7, 3, 7: the by-key lookup returns the first 7, while the list keeps all three rows in file
// order, duplicate included; getKeyword gives the key as text.
TEST(TableLoader, LoadsRowsInOrderAndFindsFirstOfDuplicateKeys) {
    Table_Manager m;
    ASSERT_TRUE(load(m, packOf({{"playername.txt",
                                 tableText({"7\tfirst\ta", "3\tmiddle\tb", "7\tsecond\tc"})}})));
    EXPECT_TRUE(m.isLoaded());
    Table_playername* row = m.getTable_playername(7);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->firstPart, "first");
    EXPECT_EQ(row->getKeyword(), "7");
    auto list = m.getTable_playernameList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->firstPart, "first");
    EXPECT_EQ(list[1]->firstPart, "middle");
    EXPECT_EQ(list[2]->firstPart, "second");
    EXPECT_EQ(m.getTable_playername(4), nullptr);
    // a table absent from the pack
    EXPECT_EQ(m.getTable_skillRangeData(1), nullptr);
    EXPECT_TRUE(m.getTable_battlePreloadList().empty());
}

// Each line gets keys 1 to n so that rows line up with the cases; the second cell is read into
// shape.
TEST(TableLoader, IntCellsReadAsAtoi) {
    struct Case {
        const char* cell;
        int value;
    };
    // Expected atoi-like reading: leading spaces, \v and \f are skipped, reading stops at the
    // first non-digit, "- 4" gives 0, and values out of range clamp to INT_MAX or INT_MIN.
    const Case cases[] = {
        {"007", 7},        {"abc", 0},       {" 12", 12},   {"12abc", 12},
        {"-5", -5},        {"+3", 3},        {"", 0},       {"\v\f 9", 9},
        {"99999999999", INT_MAX}, {"-99999999999", INT_MIN}, {"- 4", 0}, {"3.9", 3},
    };
    std::vector<std::string> lines;
    int key = 1;
    for (const Case& c : cases)
        lines.push_back(std::to_string(key++) + "\t" + c.cell + "\t5");
    Table_Manager m;
    ASSERT_TRUE(load(m, packOf({{"skillRangeData.txt", tableText(lines)}})));
    const TemplateDataList* rows = m.getTemplateDataList(Table_Manager::kTable_skillRangeData);
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->size(), std::size(cases));
    for (size_t i = 0; i < rows->size(); ++i) {
        // The static_cast relies on the skillRangeData list holding only skillRangeData rows.
        const auto* row = static_cast<const Table_skillRangeData*>(rows->rows()[i]);
        EXPECT_EQ(row->shape, cases[i].value) << "cell '" << cases[i].cell << "'";
    }
}

// Key cells are read like int cells, so "abc" becomes key 0 and its row is found by 0.
TEST(TableLoader, KeyCellsFollowAtoi) {
    Table_Manager m;
    ASSERT_TRUE(load(m, packOf({{"playername.txt",
                                 tableText({"007\tzeros\t", " 12\tspaced\t x ", "abc\tletters\t"})}})));
    ASSERT_NE(m.getTable_playername(7), nullptr);
    EXPECT_EQ(m.getTable_playername(7)->firstPart, "zeros");
    ASSERT_NE(m.getTable_playername(12), nullptr);
    EXPECT_EQ(m.getTable_playername(12)->secondPart, " x "); // text cells keep their spaces
    ASSERT_NE(m.getTable_playername(0), nullptr);
    EXPECT_EQ(m.getTable_playername(0)->firstPart, "letters");
}

// Row 5 has two cells, so the later fields keep their defaults; row 6 has more cells than fields,
// and the trailing "extra" and "99" are dropped.
TEST(TableLoader, ShortAndLongLinesKeepDefaultsAndDropExtras) {
    Table_Manager m;
    LogCapture log;
    ASSERT_TRUE(load(m, packOf({{"heroInfo.txt", tableText({"5\t短行", "6\tx\t2\t3\t4\t5\t6\t7\ta\tb\tc\t"
                                                            "1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t14\t"
                                                            "15\t16\t17\t18\t19\t20\t21\t22\t23\t24\t25\t26\t"
                                                            "27\t28\t29\t描述\textra\t99"})}})));
    const Table_heroInfo* shortRow = m.getTable_heroInfo(5);
    ASSERT_NE(shortRow, nullptr);
    EXPECT_EQ(shortRow->name, "短行");
    EXPECT_EQ(shortRow->quality, 0);
    EXPECT_EQ(shortRow->description, "");
    const Table_heroInfo* longRow = m.getTable_heroInfo(6);
    ASSERT_NE(longRow, nullptr);
    EXPECT_EQ(longRow->middleIconId, 29);
    EXPECT_EQ(longRow->description, "描述");
    // one line names the table and what was defaulted
    EXPECT_EQ(log.count("heroInfo.txt: 1 short rows"), 1);
}

// Each case uses a fresh manager. The first three lines are headers whatever they hold, a line of
// only \r counts as one of them, blank or whitespace-only data lines are skipped, and \r is
// removed even inside a cell.
TEST(TableLoader, HeaderAndBlankLineRules) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::pair<int, std::string>> rows; // key, firstPart
    };
    const Case cases[] = {
        {"empty line not counted, \\r never reaches a cell",
         "h1\r\nh2\r\nh3\r\n\n1\tword\r\n", {{1, "word"}}},
        {"a line of only \\r is a header line", "\r\nh2\nh3\n1\tone\n2\ttwo\n", {{1, "one"}, {2, "two"}}},
        {"blank data lines skipped", "h1\nh2\nh3\n  \t \n\t\n3\tthree\n", {{3, "three"}}},
        {"three lines only: no rows", "h1\nh2\nh3\n", {}},
        {"no final newline", "h1\nh2\nh3\n4\tfour", {{4, "four"}}},
        {"\\r inside a cell removed", "h1\nh2\nh3\n5\tfi\rve\n", {{5, "five"}}},
    };
    for (const Case& c : cases) {
        Table_Manager m;
        ASSERT_TRUE(load(m, packOf({{"playername.txt", c.text}}))) << c.what;
        auto list = m.getTable_playernameList();
        ASSERT_EQ(list.size(), c.rows.size()) << c.what;
        for (size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i]->id, c.rows[i].first) << c.what;
            EXPECT_EQ(list[i]->firstPart, c.rows[i].second) << c.what;
        }
    }
}

// A pack text is entries joined by <txtDateSeparator>, each a name, <txtNameSeparator> and table
// text; packOfText skips joinEntries so malformed layouts can be built. noDataLogs is the expected
// number of "have no txt data" lines: an empty entry from a trailing or leading separator logs
// once each, while unknown or case-differing names are skipped without that line.
TEST(TableLoader, PackEntrySeparators) {
    const std::string good = tableText({"1\tok\t"});
    struct Case {
        const char* what;
        std::string text;
        bool nameLoads;  // playername got its row
        bool rangeLoads; // skillRangeData got its row
        int noDataLogs = 0;
    };
    // A well-formed second entry follows each case, to show whether parsing reaches past the
    // case's entry.
    const std::string range = std::string("skillRangeData.txt<txtNameSeparator>") + tableText({"1\t1\t80"});
    const Case cases[] = {
        {"trailing date separator", "playername.txt<txtNameSeparator>" + good + "<txtDateSeparator>" + range +
                                        "<txtDateSeparator>", true, true, 1},
        {"entry without name separator", "playername.txt" + good + "<txtDateSeparator>" + range, false, true, 1},
        {"empty table text", "playername.txt<txtNameSeparator><txtDateSeparator>" + range, false, true, 1},
        {"unknown name skipped", "players.txt<txtNameSeparator>" + good + "<txtDateSeparator>" + range, false, true},
        {"name differs in case", "PlayerName.txt<txtNameSeparator>" + good + "<txtDateSeparator>" + range, false,
         true},
        {"second name separator ends the text",
         "playername.txt<txtNameSeparator>" + good + "<txtNameSeparator>2\tcut\t\n<txtDateSeparator>" + range, true,
         true},
        {"empty entries between", "<txtDateSeparator><txtDateSeparator>" + range, false, true, 2},
        {"text ends at the first zero byte",
         "playername.txt<txtNameSeparator>" + good + std::string(1, '\0') + "<txtDateSeparator>" + range, true,
         false},
    };
    for (const Case& c : cases) {
        Table_Manager m;
        LogCapture log;
        ASSERT_TRUE(load(m, tabletest::packOfText(c.text))) << c.what;
        EXPECT_EQ(log.count("[Table_Manager::parseTXTData]have no txt data"), c.noDataLogs) << c.what;
        EXPECT_EQ(m.getTable_playernameList().size(), c.nameLoads ? 1u : 0u) << c.what;
        EXPECT_EQ(m.getTable_skillRangeData(1) != nullptr, c.rangeLoads) << c.what;
    }
}

// The first four bytes of a pack hold the size, little-endian, as withSize writes and realSize
// reads it back.
TEST(TableLoader, BadPacksAreRefusedWithNothingLoadedAndLaterRetried) {
    const std::vector<unsigned char> good = packOf(kGood);
    auto withSize = [&](uint32_t n) {
        std::vector<unsigned char> p = good;
        p[0] = uint8_t(n);
        p[1] = uint8_t(n >> 8);
        p[2] = uint8_t(n >> 16);
        p[3] = uint8_t(n >> 24);
        return p;
    };
    const uint32_t realSize = uint32_t(good[0]) | (uint32_t(good[1]) << 8) | (uint32_t(good[2]) << 16) |
                              (uint32_t(good[3]) << 24);
    // Keeps only the first half of the bytes, cutting the stream short.
    std::vector<unsigned char> truncated(good.begin(), good.begin() + good.size() / 2);
    std::vector<unsigned char> garbage = good;
    // Bytes 0 to 5 are left untouched, so the size header stays valid and only the stream body is
    // corrupted.
    for (size_t i = 6; i < garbage.size(); ++i)
        garbage[i] ^= 0x5a;
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
    };
    const Case cases[] = {
        {"empty file", {}},
        {"shorter than the size header", {1, 0}},
        {"header only", {10, 0, 0, 0}},
        {"size larger than the stream holds", withSize(realSize + 1)},
        {"size smaller than the stream holds", withSize(realSize - 1)},
        {"size zero", withSize(0)},
        {"absurd size", withSize(0xffffffffu)},
        {"size beyond any deflate ratio", withSize(uint32_t(good.size()) * 2000u)},
        {"truncated stream", truncated},
        {"corrupted stream", garbage},
    };
    // Each bad pack must log exactly one loadPakData line and load nothing, and the same manager
    // must then load the good pack.
    for (const Case& c : cases) {
        Table_Manager m;
        {
            LogCapture log;
            EXPECT_FALSE(m.loadPackBytes(c.bytes.data(), c.bytes.size())) << c.what;
            EXPECT_EQ(log.count("[Table_Manager::loadPakData]"), 1) << c.what;
        }
        expectNothingLoaded(m);
        // a failed load leaves the manager able to load a good pack
        EXPECT_TRUE(load(m, good)) << c.what;
        EXPECT_NE(m.getTable_playername(2), nullptr) << c.what;
    }
}

// Once loaded, the manager refuses both another pack and loadTxt, and each logs "had loaded"; the
// first row keeps its address and its text.
TEST(TableLoader, SecondLoadChangesNothing) {
    Table_Manager m;
    ASSERT_TRUE(load(m, packOf(kGood)));
    Table_playername* first = m.getTable_playername(1);
    LogCapture log;
    EXPECT_FALSE(load(m, packOf({{"playername.txt", tableText({"1\tother\t"})}})));
    m.loadTxt("settings");
    EXPECT_EQ(log.count("[Table_Manager.loadTxt]had loaded"), 2);
    EXPECT_EQ(m.getTable_playername(1), first);
    EXPECT_EQ(m.getTable_playernameList().size(), 2u);
    EXPECT_EQ(first->firstPart, "东方");
}

// Guide rows are keyed by their first cell and the value in their eleventh cell, with the keyword
// "a_b"; negative parts are kept, and swapping the two parts finds nothing.
TEST(TableLoader, GuideRowsUseTheTwoPartKey) {
    Table_Manager m;
    const std::string guide =
        "h\nh\nh\n"
        "12\t0\t0\t10002:ui_main\t\t\t\tguide_12\t320:480\t320:400\t0\t4\t1\n"
        "12\t0\t0\t10002:ui_main\t\t\t\tguide_12b\t320:568\t320:488\t1\t4\t1\n"
        "-3\t0\t0\t\t\t\t\tneg\t\t\t-1\t0\t0\n";
    ASSERT_TRUE(load(m, packOf({{"newPlayerGuide.txt", guide}})));
    Table_newPlayerGuide* v0 = m.getTable_newPlayerGuide(12, 0);
    Table_newPlayerGuide* v1 = m.getTable_newPlayerGuide(12, 1);
    ASSERT_NE(v0, nullptr);
    ASSERT_NE(v1, nullptr);
    EXPECT_EQ(v0->getKeyword(), "12_0");
    EXPECT_EQ(v1->getKeyword(), "12_1");
    EXPECT_EQ(v1->picture, "guide_12b");
    EXPECT_EQ(m.getTable_newPlayerGuide(12, 2), nullptr);
    EXPECT_EQ(m.getTable_newPlayerGuide(0, 12), nullptr);
    ASSERT_NE(m.getTable_newPlayerGuide(-3, -1), nullptr);
    EXPECT_EQ(m.getTable_newPlayerGuide(-3, -1)->getKeyword(), "-3_-1");
    EXPECT_EQ(m.getTable_newPlayerGuide(-3, 1), nullptr);
    // The list is also found by its table name, and rows are found in it by keyword text.
    auto list = m.getTemplateDataList("Table_newPlayerGuide");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getTable("12_1"), v1);
}

// The pack is written under a folder named with the process id, so parallel runs don't share it;
// loadTxt reads kav_base_data.kavdata from the folder it is given.
TEST(TableLoader, LoadTxtReadsThePackFileOnce) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("kav_tables_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::vector<unsigned char> pack = packOf(kGood);
    {
        std::ofstream out(dir / "kav_base_data.kavdata", std::ios::binary);
        out.write(reinterpret_cast<const char*>(pack.data()), std::streamsize(pack.size()));
    }
    Table_Manager m;
    m.loadTxt((dir / "missing").string()); // no pack there: stays unloaded
    EXPECT_FALSE(m.isLoaded());
    m.loadTxt(dir.string());
    EXPECT_TRUE(m.isLoaded());
    EXPECT_EQ(m.getTable_playernameList().size(), 2u);
    m.loadTxt(dir.string()); // had loaded
    EXPECT_EQ(m.getTable_playernameList().size(), 2u);
    fs::remove_all(dir);
}

// parseTable_playername appends one row per non-empty line; parseDataLine sends a line to the
// parser chosen by file name and ignores unknown names. Both rows have key 9, and the getter
// returns the first.
TEST(TableLoader, RowStepsAppendOneRowPerLine) {
    Table_Manager m;
    std::string line = "9\tnine\tx";
    m.parseTable_playername(line);
    std::string empty;
    m.parseTable_playername(empty);
    m.parseDataLine("playername.txt", line);
    m.parseDataLine("nobody.txt", line);
    EXPECT_EQ(m.getTable_playernameList().size(), 2u);
    ASSERT_NE(m.getTable_playername(9), nullptr);
    EXPECT_EQ(m.getTable_playername(9), m.getTable_playernameList()[0]);
    EXPECT_EQ(m.getTable_playername(8), nullptr);
    // checkLine is true only if the line holds a character other than space, tab, \r or \n.
    EXPECT_TRUE(Table_Manager::checkLine(" a "));
    EXPECT_FALSE(Table_Manager::checkLine(" \t\r\n"));
}
