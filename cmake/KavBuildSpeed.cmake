# What makes a full build fast without changing what is built or checked (.ci/run builds
# three trees from nothing on a fresh machine):
#   - lld links (every test program links the whole game; the system linker takes seconds).
#   - KAV_UNITY_BUILD: the engine and the generated layout classes compile in batches of
#     files (the game's libraries and the tests cannot: their files keep helpers of the same
#     name in anonymous namespaces). A file that collides with another is left out below.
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
