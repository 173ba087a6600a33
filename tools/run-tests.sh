#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through CTest.
#   tools/run-tests.sh [--sanitize | --debug] [CTEST ARGS...]
#   (none)      build/        RelWithDebInfo with the system compiler
#   --sanitize  build-asan/   clang, AddressSanitizer (leaks too) and UndefinedBehaviorSanitizer;
#                             the fuzz targets are built in the same tree (edge coverage only:
#                             tools/fuzz/run-all.sh builds a tree of its own for long runs)
#   --debug     build-debug/  the game's code at -O0 with assertions (no debug info)
# KAV_STEP=build only configures and builds; KAV_STEP=test only runs the tests of a built tree;
# KAV_STEP=configure only configures, KAV_STEP=compile only builds a configured tree (.ci/run
# configures every tree at the start and tests one tree while it builds the next). KAV_NICE=N
# builds at that lower priority (not the configure: it runs on one core, and starved beside
# the tests it took minutes).
# The two checked trees build no benchmarks, compile the engine and the layout classes in
# batches (a unity build) and share precompiled headers (cmake/KavBuildSpeed.cmake). A new tree is built with Ninja when it is
# installed. Each step prints its time, wall and CPU.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/stage-time.sh
case "${KAV_STEP:-all}" in test | compile) ;; *) bash tools/install-deps.sh ;; esac
if [ -z "${CMAKE_GENERATOR:-}" ] && command -v ninja > /dev/null; then
  export CMAKE_GENERATOR=Ninja
fi
jobs=$(nproc)
build=build
name=normal
# ctest runs a process per GoogleTest suite (KAV_TEST_BATCH, cmake/KavBuildSpeed.cmake).
config=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAV_TEST_BATCH=ON)
checked=(-DKAV_BUILD_BENCH=OFF -DKAV_UNITY_BUILD=ON -DKAV_PCH=ON -DKAV_TEST_BATCH=ON -DKAV_JOURNEY_1136=OFF)
case "${1:-}" in
  --sanitize)
    shift
    build=build-asan
    name=sanitize
    config=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
            -DKAV_FUZZ=ON -DKAV_FUZZ_TRACE_CMP=OFF "${checked[@]}")
    # Any finding fails the test that made it.
    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
    ;;
  --debug)
    shift
    build=build-debug
    name=debug
    # The tests run on the game's code unoptimised and with its assertions; no one debugs in
    # it, so that code carries no debug info (a fifth off each compile). The test programs and
    # tools compile as in the normal tree: the compiler cache serves them from it.
    config=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAV_UNOPTIMISED_GAME=ON "${checked[@]}")
    ;;
esac
step=${KAV_STEP:-all}
case "$step" in all | build | configure)
  stage "$name configure" cmake -S . -B "$build" "${config[@]}" ;;
esac
case "$step" in all | build | compile)
  stage "$name build" nice -n "${KAV_NICE:-0}" cmake --build "$build" -j "$jobs" ;;
esac
case "$step" in all | test) ;; *) exit 0 ;; esac
# No display or sound card is needed: SDL runs offscreen with a silent audio device.
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# The tests already take every core side by side: Mesa's software renderer draws in the test's
# own thread instead of starting a thread per core in each (a tenth to a fifth less CPU).
export LP_NUM_THREADS=${LP_NUM_THREADS:-0}
# The C library's allocator asks for transparent huge pages: the page faults of fresh buffers
# (images, textures) were up to two fifths of a test's CPU. The sanitizer tree's allocator
# does not read this setting.
export GLIBC_TUNABLES=${GLIBC_TUNABLES:-glibc.malloc.hugetlb=1}
stage "$name test" ctest --test-dir "$build" --output-on-failure --timeout 600 -j "$jobs" "$@"
