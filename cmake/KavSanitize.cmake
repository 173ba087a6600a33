# Checked builds, each in a build tree of its own:
#   KAV_SANITIZE=ON  every target under AddressSanitizer (leaks included) and
#                    UndefinedBehaviorSanitizer; any finding stops the program.
#   KAV_FUZZ=ON      clang only; also instruments everything for libFuzzer and
#                    builds the fuzz_* targets of tools/fuzz (implies KAV_SANITIZE).
option(KAV_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(KAV_FUZZ "Build the libFuzzer targets (clang)" OFF)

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
if(KAV_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
