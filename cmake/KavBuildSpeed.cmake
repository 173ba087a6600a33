# What makes a full build fast without changing what is built or checked (.ci/run builds
# three trees from nothing on a fresh machine):
#   - lld links (every test program links the whole game; the system linker takes seconds).
#   - KAV_UNITY_BUILD: the engine and the generated layout classes compile in batches of
#     files (the game's libraries and the tests cannot: their files keep helpers of the same
#     name in anonymous namespaces). A file that collides with another is left out below.
#   - kav_test_cost: the longest tests start first under ctest -j (below).
#   - tools/run-tests.sh: line tables only in the sanitizer tree, no debug info in the -O0 tree.
option(KAV_UNITY_BUILD "Compile the engine and the layout classes in batches" OFF)

include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld KAV_HAVE_LLD)
if(KAV_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# Called once every target exists.
function(kav_speed_up_build)
  if(KAV_UNITY_BUILD)
    set_target_properties(engine kavlayouts PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    # Both keep a helper is() of their own.
    set_source_files_properties(${CMAKE_SOURCE_DIR}/engine/cocosbuilder/CCStandardNodeLoaders.cpp
      TARGET_DIRECTORY engine PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endfunction()

# kav_test_cost(COST REGEX...): ctest -j starts the costliest tests first, so a long test runs
# beside the short ones instead of alone at the end (a fresh tree has no timings of its own).
# Each REGEX matches whole test names of this folder. The tests that gtest_discover_tests finds
# exist only once ctest runs, so they are matched then, in a file ctest reads after them (their
# names are in the <program>_TESTS lists). Call it after the folder's tests are added.
function(kav_test_cost cost)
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
