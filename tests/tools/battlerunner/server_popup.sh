#!/bin/sh
# The runner against the loopback test server: a lost stage's end reports go over
# a real connection to the gateway, which logs them, and its answer to the lost
# stage (10125) comes back through the client's dispatch as the help popup.
#   server_popup.sh RUNNER SERVER SOURCE_DIR OUT_DIR
runner=$1
server=$2
src=$3
out=$4
rm -rf "$out"
mkdir -p "$out"
"$server" --login-port 0 --gateway-port 0 --fail-mode 1 \
    --player "$src/tools/testserver/fixtures/sample_player.txtpb" \
    --proto-replies "$src/tools/testserver/fixtures/proto_replies.txt" >"$out/server.txt" 2>"$out/server.log" &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null' EXIT
port=
for _ in $(seq 300); do
    port=$(sed -n 's/.*login server on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$out/server.txt")
    [ -n "$port" ] && break
    sleep 0.1
done
[ -n "$port" ] || { echo "the test server did not start"; cat "$out/server.log"; exit 1; }
"$runner" --resources "$src/Resources" --stage 202 --window --server "$port" --draw-every 60 \
    >"$out/runner.txt" 2>"$out/runner.log"
rc=$?
[ "$rc" -eq 77 ] && exit 77
if [ "$rc" -ne 0 ]; then
    cat "$out/runner.txt" "$out/runner.log"
    exit "$rc"
fi
expect() {
    grep -q "$2" "$out/$1" || { echo "$1: no \"$2\""; cat "$out/$1"; exit 1; }
}
expect runner.txt "in game through the login server on 127.0.0.1:$port"
expect runner.txt "stage 202 kind 4 loss"
expect runner.txt "command 10124, 11 bytes: 8c 27 00 00 00 00 01 ca 00 00 00"
expect runner.txt "server message: 10125,"
expect runner.txt "help popup shown, mode 1"
expect server.log "stage end 10090: stage 202 win 0"
expect server.log "stage lost 10124: step 1 stage 202"
