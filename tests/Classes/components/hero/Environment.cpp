/*
 * Registers one global test environment, built with the hero suite's extra rows.
 */
#include "HeroFixture.h"

static ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new maintest::Environment(herotest::extraRows()));
