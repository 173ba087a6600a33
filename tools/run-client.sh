#!/usr/bin/env bash
# Installs what is missing, builds the client and runs it on the sample bundle.
# Arguments go to the client (--resources DIR, --size WxH, --frames N, --screenshot FILE).
# The loopback servers the sample configuration names run beside it: login
# servers on 127.0.0.1:17000 and 17001, their gateway on 17100.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target kavclient kav_testserver

./build/tools/testserver/kav_testserver --login-port 17000 --login-port 17001 \
  --gateway-port 17100 --proto-replies tools/testserver/fixtures/proto_replies.txt &
servers=$!
trap 'kill "$servers" 2>/dev/null; wait "$servers" 2>/dev/null || true' EXIT

./build/platform/linux/kavclient "$@"
