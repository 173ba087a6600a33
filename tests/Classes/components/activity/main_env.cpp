// The event screens' tables: the sample pack with a daily task list of every kind, a level-up
// gift with an empty and a missing reward, and bounty tasks of the three kinds laid over it.
#include "screen_fixture.h"

namespace {

// id kind name icon jump hidden progress show-key claim-key (3 unread) reward description
std::string task(int id, int kind, const std::string& jump, int hidden, const std::string& progress, int show,
                 int claim)
{
    return std::to_string(id) + "\t" + std::to_string(kind) + "\t任务" + std::to_string(id) + "\timg_task_gift\t" + jump +
           "\t" + std::to_string(hidden) + "\t" + progress + "\t" + std::to_string(show) + "\t" +
           std::to_string(claim) + "\t\t0\t0\t奖励" + std::to_string(id) + "\t说明" + std::to_string(id);
}

} // namespace

static ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new kavtest::ScreenEnvironment(
    kavtest::ScreenEnvironment::Rows{
        {"dailytask.txt",
         {task(1, 99, "ui_fuben_new:1", 2, "0:5", 10, 90), task(2, 99, "ui_hero", 2, "3", 10, 90),
          task(3, 99, "", 2, "0:3", 20, 80), task(4, 6, "ui_lunch:1", 0, "0", 30, 95),
          task(5, 10, "ui_dailysignin:299", 0, "0", 30, 96), task(6, 7, "ui_cardactive", 0, "0", 5, 70),
          task(7, 8, "ui_commonactive", 0, "0", 5, 70), task(8, 9, "", 0, "0", 1, 1),
          task(9, 11, "ui_serveropen", 0, "0", 5, 70), task(10, 12, "ui_active_fox", 0, "0", 5, 70),
          task(11, 13, "ui_stargift", 0, "0", 5, 70), task(12, 14, "ui_active_angel", 0, "0", 5, 70),
          task(13, 15, "ui_active_expend", 0, "0", 5, 70), task(14, 16, "ui_active_magicbox", 0, "0", 5, 70),
          task(15, 17, "ui_active_god", 0, "0", 5, 70), task(16, 99, "ui_no_such_screen:5", 2, "0", 0, 0),
          task(17, 99, "ui_hero:high", 2, "0", 0, 0),
          task(18, 13, "ui_trun_plate", 0, "0", 5, 70)}},
        {"taskInfo.txt",
         {"4\t巡山\t1\t0\t1002:ui_hero\t60\t\t2_3001_1\t101\t0\t0\t600",
          "5\t无图\t2\t0\t\t0\t\t2_3001_1\t99999\t0\t0\t0",
          "6\t缺奖\t2\t0\t\t0\t\t2_3001\t102\t0\t0\t0",
          "7\t伏击\t2\t0\t\t0\t\t2_3003_1\t103\t0\t0\t0"}},
        {"levelupgift.txt",
         {"1\t10\t2\t3001\t2\t2\t3004\t0\t1\t1031\t1", "2\t20\t2\t3005\t1\t2\t99999\t1\t0\t0\t0",
          "3\t30\t2\t2002\t1\t0\t0\t0\t2\t3003\t1"}},
    },
    {"dailytask.txt", "levelupgift.txt"}));
