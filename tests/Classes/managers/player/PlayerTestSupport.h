// Shared set-up of the player-state tests: the sample tables in the shared
// table manager, settings in a scratch folder, a fresh mirror per test.
#ifndef KAV_TEST_PLAYERTESTSUPPORT_H
#define KAV_TEST_PLAYERTESTSUPPORT_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../../templates/TablePackHelpers.h"
#include "CCFileUtils.h"
#include "CCNotificationCenter.h"
#include "CCUserDefault.h"
#include "ItemManager.h"
#include "MainCharacter.h"
#include "process_temp_dir.h"
#include "Table_Manager.h"
#include "config.h"
#include "heromanager.h"
#include "propertymanager.h"

namespace playertest {

class Environment : public ::testing::Environment {
public:
    void SetUp() override
    {
        const std::string dir = kavtest::processTempDir("kav_player_test_");
        cocos2d::CCFileUtils::sharedFileUtils()->setWritablePath(dir);
        const auto pack = tabletest::packOf(tabletest::entriesOfFolder(KAV_SOURCE_DIR + "/tools/packbuilder/tables"));
        ASSERT_TRUE(Table_Manager::sharedDirector()->loadPackBytes(pack.data(), pack.size()));
        config::massiveconfig().herosoul.fightnum = Dod::VarType(15);
        addTestRows();
    }

private:
    static void add(const char* file, const std::vector<std::string>& rows)
    {
        Table_Manager::sharedDirector()->parseTXTData(file, tabletest::tableText(rows));
    }
    // A hero row: every column 0 (texts empty) but those given.
    static std::string heroRow(int id, std::vector<std::pair<int, std::string>> cells)
    {
        std::vector<std::string> cols(41, "0");
        for (int text : {2, 9, 10, 11, 41})
            cols[text - 1] = "";
        cols[0] = std::to_string(id);
        cols[1] = "测试" + std::to_string(id);
        for (const auto& c : cells)
            cols[c.first - 1] = c.second;
        std::string line;
        for (size_t i = 0; i < cols.size(); ++i)
            line += (i ? "\t" : "") + cols[i];
        return line;
    }
    // Rows of numbers chosen for the attribute rules (ids 8000 and up, level
    // 100, quality 7: nothing of the sample uses them).
    static void addTestRows()
    {
        add("upgrateExp.txt", {"100\t0\t1500\t1000"});
        add("qualityInfo.txt", {"7\t0\t0\t1100\t100\t0\t0"});
        add("equipment_upgrateExp.txt", {"100\t0\t2000\t0"});
        add("unionskill.txt", {"90\t自身\t4-1.80=1:20\t\t"});
        add("heroInfo.txt",
            {heroRow(8001, {{6, "7"}, {12, "999"}, {14, "10"}}),
             heroRow(8002, {{4, "80"}, {6, "7"}, {10, "90"}, {14, "1000"}}),
             heroRow(8003, {{6, "7"}, {13, "1836"}, {15, "10000000"}}),
             heroRow(8004, {{6, "7"}, {14, "100"}}),
             heroRow(8005, {{6, "7"}, {9, "2001:2011:2001:0:0"}}),
             heroRow(8006, {{6, "7"}, {9, "8102:8102:8105:0:0:0"}})});
        add("item.txt", {"8101\t测试剑\t1\t3\t0\t500\t0\t0\t0\t1200\t\t0\t0\t0\t0\t0\t\t",
                         "8201\t测试符文\t110\t3\t0\t0\t0\t160\t0\t0\t\t0\t0\t0\t0\t0\t\t",
                         "501\t测试材料\t20\t2\t0\t0\t0\t0\t0\t0\t\t0\t0\t0\t0\t0\t\t",
                         "8102\t配方甲\t1\t2\t0\t0\t0\t0\t0\t0\t\t0\t0\t0\t0\t0\t\t",
                         "8105\t配方乙\t1\t2\t0\t0\t0\t0\t0\t0\t\t0\t0\t0\t0\t0\t\t",
                         "8106\t配方丙\t1\t2\t0\t0\t0\t0\t0\t0\t\t0\t0\t0\t0\t0\t\t"});
        // A chapter of a kind that is never the current one, naming a stage
        // the stage table lacks (its place stays empty).
        add("questMapConfig.txt", {"9901\t测试关\t1\t0\t0\t0\t1\t0\t1\t0\t5\tmap_1_1\t0\t0\t\t1_2\t\t\t\t\t0\t0\t0\t\t0\t0\t"});
        add("questSectionConfig.txt", {"9001\t测试章\t9\t0\t0\t0\t9901:424242\tmc_point_9001\t\t0\t0\t1\t0",
                                       "9002\t空章\t9\t0\t0\t0\t\tmc_point_9002\t\t0\t0\t1\t0"});
        // Bounty tasks: one on a map of 3 plays a day, two with the same links
        // on a common and another task. Shop offers with VIP steps.
        add("taskInfo.txt", {"9001\t测试任务\t2\t0\t\t0\t\t\t105\t0\t0\t0",
                             "9002\t测试链接\t1\t0\t1002:ui_a|1001:ui_b|1001:ui_c\t0\t\t\t101\t0\t0\t0",
                             "9003\t测试链接\t2\t0\t1002:ui_a|1001:ui_b|1001:ui_c\t0\t\t\t101\t0\t0\t0"});
        add("shopsell.txt", {"9001\t2\t3001\t0\t2\t50\t1\t1:5_3:10", "9002\t2\t3003\t0\t2\t50\t1\t0:0_2:5"});
        add("equipmix.txt", {"101\t8102\t2_501_3\t", "102\t8105\t3_8106_2\t", "103\t8103\t3_8104_1\t",
                             "104\t8104\t3_8103_1\t", "105\t8107\t9_1_1:2_501_1\t",
                             "106\t8108\t2_501_1:9_1_1\t", "107\t8109\t2_501\t"});
    }
};

// Counts the posts of one notification; `probe` runs at each post.
class NotificationCounter : public cocos2d::CCObject {
public:
    explicit NotificationCounter(const char* name) : m_name(name)
    {
        cocos2d::CCNotificationCenter::sharedNotificationCenter()->addObserver(
            this, callfuncO_selector(NotificationCounter::onPost), name, nullptr);
    }
    ~NotificationCounter() override
    {
        cocos2d::CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, m_name.c_str());
    }
    void onPost(cocos2d::CCObject*)
    {
        ++count;
        if (probe)
            probe();
    }
    int count = 0;
    std::function<void()> probe;

private:
    std::string m_name;
};

// A fresh mirror and managers for every test.
class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset()
    {
        MainCharacter::destroyInstance();
        heromanager::destroyInstance();
        propertymanager::destroyInstance();
    }
    MainCharacter* me() { return MainCharacter::instance(); }
};

inline msg::heroinfo hero(uint64_t thisid, uint32_t baseid, uint32_t level = 1)
{
    msg::heroinfo h;
    h.set_qwthisid(thisid);
    h.set_dwbaseid(baseid);
    h.set_level(level);
    return h;
}

inline msg::iteminfo item(uint64_t thisid, uint32_t baseid, uint32_t level = 1, uint32_t num = 1)
{
    msg::iteminfo i;
    i.set_qwthisid(thisid);
    i.set_dwbaseid(baseid);
    i.set_level(level);
    i.set_num(num);
    return i;
}

} // namespace playertest

#endif
