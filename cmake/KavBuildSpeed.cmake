# What makes a full build fast without changing what is built or checked (.ci/run builds
# three trees from nothing on a fresh machine):
#   - lld links (every test program links the whole game; the system linker takes seconds).
#   - KAV_UNITY_BUILD: the engine and the game's libraries compile in batches of files (but for
#     the screens' controllers and the command handlers, whose files keep helpers of the same
#     name in anonymous namespaces). A file that collides with another is left out below. The
#     generated layout classes are batched in every tree: they include what they need by
#     construction.
#   - KAV_UNITY_TESTS (every tree): each test program's sources compile in batches of 8; three
#     quarters of a test object's compile was parsing the headers (15 to 20 s for a loopback or
#     screen test). A test file must not reuse a name that another file of its program keeps in
#     an anonymous namespace, and keeps its cases in the anonymous namespace of its fixtures: in a
#     batch the file is an included one, where a case deriving from a fixture of that namespace
#     draws -Wsubobject-linkage. The batches name their sources by absolute path: a clone at
#     another path compiles the tests again.
#   - The test programs' own sources compile at -O0 (KAV_TEST_CODE_FLAGS) in every tree.
#   - KAV_PCH: the headers that most sources share (the standard library, the engine, the
#     messages, GoogleTest) are compiled once per tree and reused by the game's libraries and
#     the test programs; parsing them was about half of each compile. The normal tree builds
#     without them, so a source that forgets an include still fails somewhere.
#   - kav_test_cost: the longest tests start first under ctest -j (below).
#   - KAV_TEST_BATCH (tools/run-tests.sh): ctest runs a process per GoogleTest suite, not per
#     case; starting a test program was most of what a short case cost, the more so under the
#     sanitizers.
#   - Line tables only as debug info (KAV_FULL_DEBUG_INFO, CMakeLists.txt); none in the game's
#     code of the -O0 tree.
#   - The sample journey runs five parts at a time beside the other tests in every tree (each run
#     first starts the client and logs in), in a window of a quarter of the width and height
#     (most of a journey's time was the software renderer filling pixels; the layouts and
#     touches are the same at any scale). KAV_JOURNEY_1136 (the normal tree): the journeys run
#     at the 640 x 1136 window's shape as well; the checked trees, slower, leave that out.
#   - KAV_UNOPTIMISED_GAME (the -O0 tree): only the game's own code (engine, libraries, client) is
#     compiled unoptimised; the test programs and the tools compile exactly as in the normal tree,
#     so the compiler cache serves them from it (they were about half of the tree). The game's
#     headers hold no run-time assertion, so a header function's copy in a test object (compiled
#     with NDEBUG) is the same code as the game's own.
option(KAV_UNITY_BUILD "Compile the engine and most of the game's libraries in batches" OFF)
option(KAV_UNITY_TESTS "Compile the test programs' sources in batches" ON)
option(KAV_PCH "Precompile the headers most sources share" OFF)
option(KAV_TEST_BATCH "One test per GoogleTest suite (a process per suite) instead of one per case" OFF)
option(KAV_JOURNEY_1136 "Run the journeys at the 640 x 1136 window's shape too" ON)
option(KAV_UNOPTIMISED_GAME "The game's own code at -O0 with assertions; tests and tools as in the normal tree" OFF)
# The test programs share precompiled headers only where they need not match the normal tree's.
if(KAV_PCH AND NOT KAV_UNOPTIMISED_GAME)
  set(KAV_PCH_TESTS ON)
else()
  set(KAV_PCH_TESTS OFF)
endif()
# The game's own targets: what the -O0 tree compiles unoptimised.
set(KAV_GAME_TARGETS engine dodbase kavplatform kavproto_gen kavdata kavtoolkit kavlayouts kavui kavnet
  kavbattle kavscreens kavhandlers kavshell kavclient)
set(KAV_UNOPTIMISED_FLAGS -O0 -g0 -UNDEBUG)
# The test programs' own sources (not the game's code they test) compile unoptimised: their
# objects were half of a tree's build, and a third of each went to optimising test bodies.
set(KAV_TEST_CODE_FLAGS -O0)

include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld KAV_HAVE_LLD)
if(KAV_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# The standard headers of the precompiled sets.
set(KAV_PCH_STD <algorithm> <atomic> <chrono> <cstdint> <cstdio> <cstdlib> <cstring> <functional>
  <map> <memory> <mutex> <set> <sstream> <string> <thread> <unordered_map> <vector>)

# kav_pch_share(PCH TARGETS... LINK libs... HEADERS headers...): one precompiled set, built by the
# object library PCH with the includes and flags that LINK's users get, reused by each of TARGETS
# (which must compile with the same definitions and options: a set differing from its users is
# refused). It takes LINK's usage requirements without linking it, as a library below LINK uses it.
function(kav_pch_share pch)
  cmake_parse_arguments(A "" "" "TARGETS;LINK;HEADERS" ${ARGN})
  if(NOT A_TARGETS)
    return()
  endif()
  set(src ${CMAKE_BINARY_DIR}/${pch}.cpp)
  file(CONFIGURE OUTPUT ${src} CONTENT "// Compiles nothing: the target builds its precompiled headers.\n")
  add_library(${pch} OBJECT ${src})
  target_compile_options(${pch} PRIVATE ${KAV_WARNINGS})
  foreach(lib IN LISTS A_LINK)
    foreach(req INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS)
      set_property(TARGET ${pch} APPEND PROPERTY ${req} $<TARGET_PROPERTY:${lib},INTERFACE_${req}>)
    endforeach()
  endforeach()
  add_dependencies(${pch} kavproto_gen)  # the generated message headers
  target_precompile_headers(${pch} PRIVATE ${KAV_PCH_STD} ${A_HEADERS})
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # No time stamp in the set, so the compiler cache can serve the sources that use it.
    target_compile_options(${pch} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  endif()
  # Its checksum, which the compiler cache hashes instead of the set (CMakeLists.txt): hashing a
  # set at each compile that uses it took half a second in the -O0 tree, each cache hit included.
  # Written from the set's bytes whenever the set is built, before any user compiles.
  set(file ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${pch}.dir/cmake_pch.hxx${CMAKE_PCH_EXTENSION})
  add_custom_command(OUTPUT ${file}.sum
    COMMAND ${CMAKE_COMMAND} -DFILE=${file} -P ${CMAKE_SOURCE_DIR}/cmake/KavChecksum.cmake
    DEPENDS ${file} ${CMAKE_SOURCE_DIR}/cmake/KavChecksum.cmake VERBATIM)
  add_custom_target(${pch}_sum DEPENDS ${file}.sum)
  foreach(t IN LISTS A_TARGETS)
    target_precompile_headers(${t} REUSE_FROM ${pch})
    add_dependencies(${t} ${pch}_sum)
  endforeach()
endfunction()

# Called once every target exists.
function(kav_speed_up_build)
  # The cases that keep a process of their own when tests run a suite at a time.
  get_property(apart GLOBAL PROPERTY KAV_TESTS_APART)
  list(JOIN apart "|" apart)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/kav_tests_apart.cmake
    CONTENT "set(KAV_TESTS_APART [==[${apart}]==])\n")
  get_property(programs GLOBAL PROPERTY KAV_TEST_PROGRAMS)
  if(KAV_UNOPTIMISED_GAME)
    foreach(t IN LISTS KAV_GAME_TARGETS)
      if(TARGET ${t})
        target_compile_options(${t} PRIVATE ${KAV_UNOPTIMISED_FLAGS})
      endif()
    endforeach()
  endif()
  # The tests' own code: what takes the time when a test runs is the game's code, which keeps the
  # tree's optimisation.
  foreach(t IN LISTS programs)
    target_compile_options(${t} PRIVATE ${KAV_TEST_CODE_FLAGS})
    if(KAV_UNITY_TESTS)
      set_target_properties(${t} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    endif()
  endforeach()
  # The layout classes are generated with the includes they need: batched in every tree.
  set_target_properties(kavlayouts PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  if(KAV_UNITY_BUILD)
    set_target_properties(engine PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    # The game's libraries too, but for the screens' controllers and the command handlers, which
    # nearly all keep a kScreen or a ui() of their own.
    foreach(t dodbase kavplatform kavdata kavtoolkit kavui kavnet kavbattle kavshell)
      set_target_properties(${t} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    endforeach()
    # Each keeps a helper or constant named as one in another file of its batch.
    foreach(pair "kavbattle;battle/BattleScenePlacement.cpp" "kavtoolkit;ccbext/CCBExtLoaders.cpp"
                 "kavnet;managers/player/FubenManager.cpp")
      list(GET pair 0 t)
      list(GET pair 1 f)
      set_source_files_properties(${CMAKE_SOURCE_DIR}/Classes/${f}
        TARGET_DIRECTORY ${t} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endforeach()
    # Both keep a helper is() of their own.
    set_source_files_properties(${CMAKE_SOURCE_DIR}/engine/cocosbuilder/CCStandardNodeLoaders.cpp
      TARGET_DIRECTORY engine PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
  if(KAV_PCH)
    # The libraries that read the messages, and those below them that do not.
    kav_pch_share(kav_pch_net LINK kavhandlers HEADERS [["cocos2d.h"]] [["message.pb.h"]]
      TARGETS kavnet kavbattle kavscreens kavhandlers kavshell)
    kav_pch_share(kav_pch_ui LINK kavui HEADERS [["cocos2d.h"]]
      TARGETS kavdata kavtoolkit kavlayouts kavui)
    if(KAV_UNOPTIMISED_GAME)  # a set is used only with its users' flags
      target_compile_options(kav_pch_net PRIVATE ${KAV_UNOPTIMISED_FLAGS})
      target_compile_options(kav_pch_ui PRIVATE ${KAV_UNOPTIMISED_FLAGS})
    endif()
  endif()
  if(KAV_PCH_TESTS)
    # The test programs: those that link the game, and the lower ones.
    set(game_tests "")
    set(low_tests "")
    foreach(p IN LISTS programs)
      get_target_property(libs ${p} LINK_LIBRARIES)
      if(libs MATCHES "(^|;)(game|kavdata|kavproto|kavbattlerun|kavgameserver)(;|$)")
        list(APPEND game_tests ${p})
      else()
        list(APPEND low_tests ${p})
      endif()
    endforeach()
    set(test_headers [["kav_test_paths.h"]] <gtest/gtest.h> <gmock/gmock.h> [["cocos2d.h"]])
    kav_pch_share(kav_pch_tests LINK game GTest::gtest GTest::gmock
      HEADERS ${test_headers} [["message.pb.h"]] TARGETS ${game_tests})
    kav_pch_share(kav_pch_low_tests LINK engine GTest::gtest GTest::gmock
      HEADERS ${test_headers} TARGETS ${low_tests})
    foreach(pch kav_pch_tests kav_pch_low_tests)
      if(TARGET ${pch})
        target_include_directories(${pch} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
        target_compile_options(${pch} PRIVATE ${KAV_TEST_CODE_FLAGS})
      endif()
    endforeach()
  endif()
endfunction()

# kav_test_cost(COST REGEX...): ctest -j starts the costliest tests first, so a long test runs
# beside the short ones instead of alone at the end (a fresh tree has no timings of its own).
# Each REGEX matches whole test names of this folder. The tests that gtest_discover_tests finds
# exist only once ctest runs, so they are matched then, in a file ctest reads after them (their
# names are in the <program>_TESTS lists). Call it after the folder's tests are added.
# kav_add_gtests(PROGRAM): the program's GoogleTest cases as ctest tests, found when ctest runs;
# one per case, or with KAV_TEST_BATCH one per suite (cmake/KavTestBatches.cmake). Tests run
# offscreen with a silent audio device.
function(kav_add_gtests target)
  set(env "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
  # A test program starts once per suite: linked at a fixed address, the loader does not
  # relocate the whole game at each start (a quarter of an empty start under the sanitizers).
  target_link_options(${target} PRIVATE -no-pie)
  if(NOT KAV_TEST_BATCH)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT "${env}")
    return()
  endif()
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${target}_batches.cmake)
  file(GENERATE OUTPUT ${file} CONTENT
"set(_kav_prog [==[$<TARGET_FILE:${target}>]==])
set(_kav_name ${target})
set(_kav_env [==[${env}]==])
set(_kav_apart_file [==[${CMAKE_BINARY_DIR}/kav_tests_apart.cmake]==])
include([==[${CMAKE_SOURCE_DIR}/cmake/KavTestBatches.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()

function(kav_test_cost cost)
  set_property(GLOBAL APPEND PROPERTY KAV_TESTS_APART ${ARGN})
  get_property(plain DIRECTORY PROPERTY TESTS)
  set(script "get_cmake_property(_kav_vars VARIABLES)\nlist(FILTER _kav_vars INCLUDE REGEX \"_TESTS$\")\n")
  foreach(re IN LISTS ARGN)
    foreach(t IN LISTS plain)
      if(t MATCHES "^(${re})$")
        set_tests_properties(${t} PROPERTIES COST ${cost})
      endif()
    endforeach()
    string(APPEND script "foreach(_kav_list IN LISTS _kav_vars)\n"
      "  foreach(_kav_t IN LISTS \${_kav_list})\n"
      "    if(_kav_t MATCHES [=[^(${re})$]=])\n"
      "      set_tests_properties(\"\${_kav_t}\" PROPERTIES COST ${cost})\n"
      "    endif()\n  endforeach()\nendforeach()\n")
  endforeach()
  string(MD5 id "${cost};${ARGN}")
  set(file ${CMAKE_CURRENT_BINARY_DIR}/kav_test_cost_${id}.cmake)
  file(WRITE ${file} "${script}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()
