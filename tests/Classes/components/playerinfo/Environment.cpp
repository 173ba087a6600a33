#include "../main/MainScreenFixture.h"

// Rows for the edge cases: a level that needs no experience, a level opening three functions
// (none is shown), and the gifts of that level (an empty second slot, an item without a row).
static ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new maintest::Environment(
    {{"roleExp.txt", {"60\t0\t0\t5\t0\t0\t0\t0\t0\t", "62\t1000\t0\t5\t0\t0\t0\t0\t0\t甲_乙_丙"}},
     {"levelupgift.txt", {"90\t62\t2\t99999\t1\t2\t3004\t0\t2\t3005\t7"}}}));
