#!/bin/sh
# Scripts that cannot pass: each run fails (exit 1) naming the step that gave up, with the
# client's last log lines.
#   gives_up.sh JOURNEY HERE OUT_DIR
journey=$1
here=$2
out=$3
rm -rf "$out"
mkdir -p "$out"
check() { # name, what the failure must say
    "$journey" --size "${KAV_JOURNEY_SIZE:-640x960}" --script "$here/$1.json" --out "$out/$1" 2>"$out/$1.err"
    rc=$?
    [ "$rc" -eq 77 ] && exit 77
    [ "$rc" -eq 1 ] || { echo "$1: exit $rc, not 1"; cat "$out/$1.err"; exit 1; }
    grep -q "FAILED at $2" "$out/$1.err" || { echo "$1: no \"FAILED at $2\""; cat "$out/$1.err"; exit 1; }
    grep -q "the last log lines" "$out/$1.err" && [ "$(grep -c '^  | ' "$out/$1.err")" -gt 0 ] ||
        { echo "$1: no log lines"; cat "$out/$1.err"; exit 1; }
}
check never_reply "step 2 wait_reply 10999: no reply 10999 from the gateway after 30 frames"
check missing_element "step 1 tap btn_nowhere on ui_mainbutton: no shown element btn_nowhere on ui_mainbutton after 30 frames"
check player_differs "step 2 check_player gold heroes: the client's player differs from the gateway's record after 5 frames"
grep -q "gold: the client shows 0, the gateway holds 860" "$out/player_differs.err" &&
    grep -q "heroes: 101 (gateway only)" "$out/player_differs.err" ||
    { echo "player_differs: the differences are not named"; cat "$out/player_differs.err"; exit 1; }
