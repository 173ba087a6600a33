#!/bin/sh
# tools/run-client.sh stops before it builds anything, with one line and a non-zero status,
# when a port it needs is held or when --resources names a folder without a bundle; a real
# bundle gets through to the build. Runs in a network namespace of its own (the ports are
# fixed), with a cmake that only records that it was called and every package installed.
#   checks_before_build.sh SOURCE_DIR PYTHON
set -u
src=$1
python=$2
if [ "${KAV_IN_NETNS:-}" != 1 ]; then
    # Skipped (77) where user and network namespaces cannot be made.
    unshare -rn true 2> /dev/null || { echo "no user and network namespace here"; exit 77; }
    KAV_IN_NETNS=1 exec unshare -rn sh "$0" "$@"
fi
ip link set lo up
work=$(mktemp -d)
trap 'kill $holder 2> /dev/null; rm -rf "$work"' EXIT
holder=
mkdir "$work/bin" "$work/empty" "$work/half" "$work/half/config"
printf '#!/bin/sh\necho "$*" >> "%s/cmake-called"\nexit 3\n' "$work" > "$work/bin/cmake"
# Every package asked about is installed: one line per name, as dpkg-query -W prints them.
printf '#!/bin/sh\nfor a; do case $a in -*) ;; *) echo "$a install ok installed" ;; esac; done\n' > "$work/bin/dpkg-query"
chmod +x "$work/bin/cmake" "$work/bin/dpkg-query"
cp "$src/Resources/config/dod.xml" "$work/half/config/"
failed=0

# expect NAME STATUS TEXT ARGS...: run-client.sh ARGS ends with STATUS, its error output is
# one line holding TEXT (or nothing when TEXT is empty), and cmake was called only for status 3.
expect() {
    name=$1 status=$2 text=$3
    shift 3
    rm -f "$work/cmake-called"
    (cd "$src" && PATH="$work/bin:$PATH" bash tools/run-client.sh "$@") > "$work/out" 2> "$work/err"
    rc=$?
    lines=$(wc -l < "$work/err")
    called=no
    [ -e "$work/cmake-called" ] && called=yes
    want_called=no
    [ "$status" = 3 ] && want_called=yes
    if [ "$rc" != "$status" ] || [ "$called" != "$want_called" ] ||
       { [ -n "$text" ] && { [ "$lines" != 1 ] || ! grep -qF -- "$text" "$work/err"; }; }; then
        echo "$name: status $rc (want $status), cmake called: $called, error output:"
        cat "$work/err" "$work/out"
        failed=1
    fi
}

# A held port: named, before any build.
"$python" -c 'import socket, time
s = socket.socket(); s.bind(("127.0.0.1", 18083)); s.listen(); time.sleep(60)' &
holder=$!
for _ in $(seq 50); do
    ss -Hltn "sport = :18083" | grep -q . && break
    sleep 0.1
done
expect held-port 1 "port 18083 is already in use"
kill $holder
wait $holder 2> /dev/null
holder=

expect empty-folder 1 "holds no resource bundle (no kavir_sysm/systemVersion.kavir nor config/dod.xml)" \
    --frames 5 --resources "$work/empty"
expect half-a-bundle 1 "holds no resource bundle (no kavir_sysm/systemVersion.kavir)" "--resources=$work/half"
expect no-folder 1 "$work/none: no such folder" --resources "$work/none"
# The sample bundle, named relative to where the script is called: on to the build.
expect sample-bundle 3 "" --resources Resources --frames 5
exit $failed
