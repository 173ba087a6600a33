/*
 * Registers battletest's `Environment` with googletest during static initialization, before any
 * test runs.
 */
#include "BattleScreenFixture.h"

namespace {
const ::testing::Environment* const env = ::testing::AddGlobalTestEnvironment(new battletest::Environment);
}
