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

# Mesa's software GL driver is unloaded when a program's last GL window goes; the leak check at
# exit would then count what the driver's globals still held as leaks of an unknown module. Under
# the sanitizers each program that closes its window loads the driver from the start, so it stays.
# Only those: loading it costs a process a tenth of a second, and the tests start many (and shells
# and servers of their own, which an LD_PRELOAD would reach too).
find_file(KAV_GL_DRIVER swrast_dri.so PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri NO_DEFAULT_PATH)
# The driver names itself as a library found nowhere on the search path: a link of that name in
# the tree, on the programs' run path, finds it (the loader knows it as the same file when EGL
# opens it by its own path).
set(KAV_GL_DRIVER_DIR "")
if(KAV_SANITIZE AND KAV_GL_DRIVER)
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${KAV_GL_DRIVER} OUTPUT_VARIABLE headers ERROR_QUIET)
  if(headers MATCHES "SONAME +([^ \n]+)")
    set(KAV_GL_DRIVER_DIR ${CMAKE_BINARY_DIR}/gl-driver)
    file(MAKE_DIRECTORY ${KAV_GL_DRIVER_DIR})
    file(CREATE_LINK ${KAV_GL_DRIVER} ${KAV_GL_DRIVER_DIR}/${CMAKE_MATCH_1} SYMBOLIC)
  endif()
endif()
function(kav_keep_gl_driver)
  if(NOT KAV_SANITIZE OR NOT KAV_GL_DRIVER)
    return()
  endif()
  foreach(target IN LISTS ARGN)
    target_link_options(${target} PRIVATE "LINKER:--push-state,--no-as-needed" "${KAV_GL_DRIVER}"
      "LINKER:--pop-state")
    if(KAV_GL_DRIVER_DIR)
      target_link_options(${target} PRIVATE "LINKER:-rpath,${KAV_GL_DRIVER_DIR}")
    endif()
  endforeach()
endfunction()
