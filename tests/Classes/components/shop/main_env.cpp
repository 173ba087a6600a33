// The shop screens' tables: the sample pack with an offer whose limits are not level:count
// pairs and a recharge offer of an unknown kind laid over it.
#include "screen_fixture.h"

static ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new kavtest::ScreenEnvironment(
    kavtest::ScreenEnvironment::Rows{{"shopsell.txt", {"12\t2\t3001\t0\t2\t40\t1\t3-5_x"}},
                                     {"charge.txt", {"7\t3\t6\t10\t0\t0\t0\timg_charge_1\t\t"}}}));
