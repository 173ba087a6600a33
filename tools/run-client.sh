#!/usr/bin/env bash
# Installs what is missing, builds the client and runs it on the sample bundle.
# Arguments go to the client (--resources DIR, --size WxH, --frames N, --screenshot FILE).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target kavclient
exec ./build/platform/linux/kavclient "$@"
