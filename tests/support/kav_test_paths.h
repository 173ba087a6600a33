#pragma once
// The folders the tests read. Their values are compiled into one small file per build tree
// (kav_test_paths() in tests/CMakeLists.txt), not into each test: the test objects then do not
// depend on where the checkout lies, and the compiler cache serves a clone at another path.
// Every test source sees this header (the build includes it first).
#include <string>

namespace kavtest {
const std::string& sourceDir();         // the checkout
const std::string& fixturesDir();       // tests/fixtures
const std::string& resourcesDir();      // Resources/ of the checkout
const std::string& sampleBundleDir();   // the layouts' bundle the build generated
const std::string& fixtureBundleDir();  // the test folder's own generated layouts, where it has them
}  // namespace kavtest

#define KAV_SOURCE_DIR (::kavtest::sourceDir())
#define KAV_TEST_FIXTURES (::kavtest::fixturesDir())
#define KAV_RESOURCES (::kavtest::resourcesDir())
#define KAV_SAMPLE_BUNDLE (::kavtest::sampleBundleDir())
#define KAV_FIXTURE_BUNDLE (::kavtest::fixtureBundleDir())
