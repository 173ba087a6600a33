#!/bin/sh
# The runner in its window: a won and a lost campaign stage, a PK battle and the
# tutorial battle end to end, the end reports the result screen sent, and the
# named screenshots checked by pixels at known points.
#   window_shots.sh RUNNER PYTHON SOURCE_DIR OUT_DIR
runner=$1
python=$2
src=$3
out=$4
rm -rf "$out"
mkdir -p "$out"
for stage in 101 202 107 9999; do
    "$runner" --resources "$src/Resources" --stage "$stage" --window --screenshots "$out" --draw-every 60 \
        >"$out/stage$stage.txt" 2>"$out/stage$stage.log"
    rc=$?
    [ "$rc" -eq 77 ] && exit 77
    if [ "$rc" -ne 0 ]; then
        cat "$out/stage$stage.txt"
        exit "$rc"
    fi
done
expect() {
    grep -q "$2" "$out/$1" || { echo "$1: no \"$2\""; cat "$out/$1"; exit 1; }
}
expect stage101.txt "stage 101 kind 4 win"
expect stage101.txt "command 10090, 17 bytes: 6a 27 00 00 00 00 65 00 00 00 01 01 04"
expect stage202.txt "stage 202 kind 4 loss"
expect stage202.txt "command 10090, 17 bytes: 6a 27 00 00 00 00 ca 00 00 00 00 00 00"
expect stage202.txt "command 10124, 11 bytes: 8c 27 00 00 00 00 01 ca 00 00 00"
expect stage107.txt "stage 107 kind 3 win"
expect stage9999.txt "stage 9999 kind 4"
if grep -qE "command 10090|command 10124" "$out/stage9999.txt"; then
    echo "the tutorial reported its end"
    exit 1
fi
exec "$python" "$src/tools/battlerunner/check_shots.py" "$src/tools/battlerunner/shots.json" "$out"
