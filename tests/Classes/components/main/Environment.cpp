#include "MainScreenFixture.h"

// Two tower chapters with faults of the layout: one names a point the map lacks, one a road.
static ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new maintest::Environment(
    {{"questSectionConfig.txt",
      {"9801\t无点之章\t8\t0\t0\t0\t\tmc_point_60\tmc_road_1\t0\t0\t1\t0",
       "9802\t无路之章\t8\t0\t0\t0\t\tmc_point_20\tmc_road_28\t0\t0\t1\t0"}}}));
