# Checked builds, each in a build tree of its own:
#   KAV_SANITIZE=ON  every target under AddressSanitizer (leaks included) and
#                    UndefinedBehaviorSanitizer; any finding stops the program.
#   KAV_FUZZ=ON      clang only; also instruments everything for libFuzzer and
#                    builds the fuzz_* targets of tools/fuzz (implies KAV_SANITIZE).
#   KAV_FUZZ_TRACE_CMP=OFF  edge coverage alone: no callback on every comparison. The
#                    fuzzers still find new paths, without the hints comparisons give;
#                    the tests, which run in the same tree, take a tenth less CPU and
#                    the tree a fifth less to build (the CI's tree, whose fuzz runs
#                    last seconds).
option(KAV_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(KAV_FUZZ "Build the libFuzzer targets (clang)" OFF)
option(KAV_FUZZ_TRACE_CMP "Instrument comparisons for the fuzzers" ON)

if(KAV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang" OR NOT CMAKE_C_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "KAV_FUZZ needs clang for C and C++ (libFuzzer): "
      "-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++")
  endif()
  set(KAV_SANITIZE ON CACHE BOOL "" FORCE)
endif()

if(KAV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(KAV_FUZZ AND KAV_FUZZ_TRACE_CMP)
  add_compile_options(-fsanitize=fuzzer-no-link)
elseif(KAV_FUZZ)
  add_compile_options(-fsanitize-coverage=inline-8bit-counters,pc-table)
endif()
