#!/bin/sh
# A journey script offscreen (the sample one, or the main road): it passes, and writes its
# contact sheet and table.
#   all_screens.sh JOURNEY SCRIPT OUT_DIR [PART,PART...]
# With PARTs, the script's own steps and those parts only, in the script's order.
journey=$1
script=$2
out=$3
parts=${4:-}
rm -rf "$out"
if [ -n "$parts" ]; then
    steps=$script
    set --
    for part in $(echo "$parts" | tr ',' ' '); do
        steps="$steps $(dirname "$script")/parts/$part.json"
        set -- "$@" --part "$part"
    done
    "$journey" --size "${KAV_JOURNEY_SIZE:-640x960}" --script "$script" --out "$out" "$@" 2>"$out.err"
else
    steps="$script $(sed -n 's/.*"part": *"\([^"]*\)".*/\1/p' "$script" |
        sed "s|^|$(dirname "$script")/parts/|; s|\$|.json|")"
    "$journey" --size "${KAV_JOURNEY_SIZE:-640x960}" --script "$script" --out "$out" 2>"$out.err"
fi
rc=$?
[ "$rc" -eq 77 ] && exit 77
cat "$out.err"
[ "$rc" -eq 0 ] || exit 1
[ -s "$out/journey.png" ] || { echo "no journey.png"; exit 1; }
[ -s "$out/journey.tsv" ] || { echo "no journey.tsv"; exit 1; }
head -n 1 "$out/journey.tsv" | grep -q "^screen	opened from	requests sent	replies taken	open ms	frame ms$" ||
    { echo "journey.tsv has no header"; exit 1; }
# Each screen's row gives its opening time and its median frame time (milliseconds, a '*' past
# the marks).
awk -F'\t' 'NR > 1 && (NF != 6 || $5 !~ /^[0-9]+\.[0-9]\*?$/ || $6 !~ /^[0-9]+\.[0-9]\*?$/) { print "journey.tsv row " NR ": " $0; bad = 1 }
    END { exit bad }' "$out/journey.tsv" || exit 1
# Every screenshot the script names was taken.
# shellcheck disable=SC2086 # a list of files
for shot in $(sed -n 's/.*"screenshot": *"\([^"]*\)".*/\1/p' $steps); do
    [ -s "$out/shots/$shot.png" ] || { echo "no screenshot $shot"; exit 1; }
done
# Every screen the script waits for has its row in the table, with where it was opened from.
# (A screen's name may end with a blank: read whole lines.)
# shellcheck disable=SC2086
missing=$(sed -n 's/.*"wait_screen": *"\([^"]*\)".*/\1/p' $steps | sort -u | while IFS= read -r screen; do
    awk -F'\t' -v s="$screen" '$1 == s && $2 != "" { found = 1 } END { exit !found }' "$out/journey.tsv" ||
        echo "journey.tsv has no row for \"$screen\""
done)
[ -z "$missing" ] || { echo "$missing"; exit 1; }
