/*
 * Registers one playertest::Environment with gtest during static initialisation, before any test
 * runs.
 */
#include "HandlerFixture.h"

namespace {
const ::testing::Environment* const env = ::testing::AddGlobalTestEnvironment(new playertest::Environment);
}
