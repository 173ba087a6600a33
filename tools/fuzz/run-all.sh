#!/usr/bin/env bash
# Runs every libFuzzer target for SECONDS each (default 60) on its seeds and
# dictionary, with the client's logs off. Builds the fuzz tree first (clang,
# KAV_FUZZ=ON) in BUILD_DIR (default build-fuzz), or reuses a tree configured
# with KAV_FUZZ=ON. Crashes are kept in BUILD_DIR/fuzz-artifacts/; the script
# fails when any target found one.
#
# A target is tools/fuzz/fuzz_<name>.cpp; it may have seeds in
# tests/fixtures/fuzz/fuzz_<name>/, a dictionary tools/fuzz/fuzz_<name>.dict
# and extra flags (one line) in tools/fuzz/fuzz_<name>.options.
#
#   tools/fuzz/run-all.sh [SECONDS] [BUILD_DIR] [TARGET...]
# KAV_FUZZ_JOBS=N runs N targets at a time (default 1), each still for SECONDS (.ci/run: one per core).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
seconds="${1:-60}"
build="${2:-build-fuzz}"
shift $(( $# > 2 ? 2 : $# ))
case "$seconds" in ''|*[!0-9]*) echo "SECONDS must be a whole number" >&2; exit 2 ;; esac

if ! grep -qs '^KAV_FUZZ:BOOL=ON' "$build/CMakeCache.txt"; then
  bash tools/install-deps.sh
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
        -DCMAKE_CXX_COMPILER=clang++ -DKAV_FUZZ=ON -DKAV_BUILD_TESTS=OFF -DKAV_BUILD_BENCH=OFF
fi
cmake --build "$build" -j "${KAV_JOBS:-$(nproc)}" --target fuzz_all

artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in tools/fuzz/fuzz_*.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi

# One target: its result line on stdout; fails when it found something.
run_one() {
  local name=$1 bin="$build/tools/fuzz/$1" corpus args extra seeds log
  [ -x "$bin" ] || { echo "no such fuzz target: $name"; return 1; }
  corpus="$(mktemp -d)"
  args=(-max_total_time="$seconds" -close_fd_mask=1 -print_final_stats=0
        -artifact_prefix="$artifacts/$name-")
  [ -f "tools/fuzz/$name.dict" ] && args+=(-dict="tools/fuzz/$name.dict")
  if [ -f "tools/fuzz/$name.options" ]; then
    read -r -a extra < "tools/fuzz/$name.options"
    args+=("${extra[@]}")
  fi
  seeds=()
  [ -d "tests/fixtures/fuzz/$name" ] && seeds+=("tests/fixtures/fuzz/$name")
  log="$artifacts/$name.log"
  local rc=0
  if "$bin" "${args[@]}" "$corpus" "${seeds[@]}" > "$log" 2>&1; then
    echo "$name: $(grep -Eo 'cov: [0-9]+' "$log" | tail -1), $(grep -Eo '#[0-9]+' "$log" | tail -1) runs"
  else
    echo "$name: FAILED (see $log)"
    tail -n 30 "$log"
    rc=1
  fi
  rm -rf "$corpus"
  return "$rc"
}

# Each target's result is printed in the order of the list, whatever order they end in.
jobs_max=${KAV_FUZZ_JOBS:-1}
results="$(mktemp -d)"
for name in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs_max" ]; do wait -n || true; done
  ( if run_one "$name" > "$results/$name.out"; then :; else touch "$results/$name.failed"; fi ) &
done
wait
failed=()
for name in "${targets[@]}"; do
  cat "$results/$name.out"
  [ -e "$results/$name.failed" ] && failed+=("$name")
done
rm -rf "$results"

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz targets that failed: ${failed[*]}" >&2
  exit 1
fi
echo "${#targets[@]} fuzz targets ran ${seconds}s each, none failed"
