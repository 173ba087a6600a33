# What makes a full build fast without changing what is built or checked (.ci/run builds
# three trees from nothing on a fresh machine):
#   - lld links (every test program links the whole game; the system linker takes seconds).
#   - GCC: precompiled headers. The game's libraries and the tools precompile the engine's
#     umbrella header and protobuf's; the test programs share one precompiled header with
#     GoogleTest besides. Not with clang: its precompiled header is named by absolute path
#     where ccache cannot see it, so a clone at another path would miss the cache. The clang
#     tree (the sanitizers) therefore also shows any include a file forgot.
#   - KAV_UNITY_BUILD: the engine and the generated layout classes compile in batches of
#     files (the game's libraries and the tests cannot: their files keep helpers of the same
#     name in anonymous namespaces). A file that collides with another is left out below.
option(KAV_PCH "Precompiled headers (GCC)" ON)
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

  if(NOT KAV_PCH OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  set(common cocos2d.h <google/protobuf/message.h>)
  list(TRANSFORM common REPLACE "(.+)" "$<$<COMPILE_LANGUAGE:CXX>:\\1>")
  foreach(lib engine dodbase kavplatform kavdata kavtoolkit kavlayouts kavui kavnet kavbattle
              kavscreens kavhandlers kavshell)
    get_target_property(type ${lib} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      target_precompile_headers(${lib} PRIVATE ${common})
    endif()
  endforeach()

  # The tests: every program below tests/ that links the engine (itself or through the game)
  # reuses one precompiled header. It is built without the tests' definitions, which name no
  # macro that the headers use; a program built with other library modes (_GLIBCXX_DEBUG)
  # keeps its own headers.
  if(NOT TARGET GTest::gtest)
    return()
  endif()
  file(WRITE ${CMAKE_BINARY_DIR}/kav_test_pch.cpp "// the tests' precompiled header\n")
  add_library(kav_test_pch OBJECT ${CMAKE_BINARY_DIR}/kav_test_pch.cpp)
  target_compile_options(kav_test_pch PRIVATE ${KAV_WARNINGS})
  target_link_libraries(kav_test_pch PRIVATE engine protobuf::libprotobuf GTest::gtest GTest::gmock)
  set(headers <gtest/gtest.h> <gmock/gmock.h> ${common})
  list(TRANSFORM headers REPLACE "^(<.+)$" "$<$<COMPILE_LANGUAGE:CXX>:\\1>")
  target_precompile_headers(kav_test_pch PRIVATE ${headers})
  set(engine_users engine game dodbase kavdata kavbattlerun kavtestserver kavgameserver)
  set(dirs ${CMAKE_SOURCE_DIR}/tests)
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t IN LISTS targets)
      get_target_property(type ${t} TYPE)
      get_target_property(libs ${t} LINK_LIBRARIES)
      get_target_property(defs ${t} COMPILE_DEFINITIONS)
      if(NOT type STREQUAL "EXECUTABLE" OR defs MATCHES "_GLIBCXX_DEBUG")
        continue()
      endif()
      foreach(lib IN LISTS engine_users)
        if(lib IN_LIST libs)
          target_precompile_headers(${t} REUSE_FROM kav_test_pch)
          break()
        endif()
      endforeach()
    endforeach()
  endwhile()
endfunction()
