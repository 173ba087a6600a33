#!/usr/bin/env bash
# Installs what is missing, builds the client and runs it on the sample bundle.
# Arguments go to the client (--resources DIR, --size WxH, --frames N, --screenshot FILE).
# The loopback servers the sample configuration names run beside it: login
# servers on 127.0.0.1:17000 and 17001, their gateway on 17100 (serving the sample player of
# tools/testserver/fixtures/sample_player.txtpb), and the crash-report
# receiver on 18081 (reports land in build/crash-reports/).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target kavclient kav_testserver

./build/tools/testserver/kav_testserver --login-port 17000 --login-port 17001 \
  --gateway-port 17100 --proto-replies tools/testserver/fixtures/proto_replies.txt \
  --player tools/testserver/fixtures/sample_player.txtpb &
servers=$!
rm -f build/crash-receiver.port
python3 tools/crashreceiver/crash_receiver.py --port 18081 --dir build/crash-reports \
  --port-file build/crash-receiver.port &
receiver=$!
trap 'kill "$servers" "$receiver" 2>/dev/null; wait "$servers" "$receiver" 2>/dev/null || true' EXIT

# The client sends stored crash reports at start: wait (a few seconds at most) for the receiver.
for _ in $(seq 50); do [ -s build/crash-receiver.port ] && break; sleep 0.1; done

./build/platform/linux/kavclient "$@"
