// The render tests' fixture files.
#ifndef KAV_TEST_RENDER_FIXTURE_H
#define KAV_TEST_RENDER_FIXTURE_H

#include <string>

inline std::string renderFixture(const char* name)
{
    return std::string(KAV_TEST_FIXTURES) + "/render/" + name;
}

#endif
