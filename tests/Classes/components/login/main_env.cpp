/*
 * Registers the login tests' shared environment with googletest at program startup.
 */
#include "LoginFixture.h"

namespace {
// Googletest takes ownership and runs its setup once before the tests.
const ::testing::Environment* const env = ::testing::AddGlobalTestEnvironment(new logintest::Environment);
}
