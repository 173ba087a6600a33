#!/usr/bin/env bash
# Installs what is missing, builds the client and runs it on the sample bundle.
# Arguments go to the client (--resources DIR, --size WxH, --frames N, --screenshot FILE,
# --enter-game: log in at the login screen by itself, into the main screens).
# The loopback servers the sample configuration names run beside it: login
# servers on 127.0.0.1:17000 and 17001, their gateway on 17100 (serving the sample player of
# tools/testserver/fixtures/sample_player.txtpb and appending the requests confirmed in the
# client's confirmation box to build/confirmed-requests.txt), the crash-report receiver on 18081 (reports
# land in build/crash-reports/), and the resource update site on 18080: the second sample
# version (a changed table and picture), or the first with KAV_UPDATE_SITE=v1. The client's
# download cache is <writable folder>/KAVIR_resources. The update site serves its own zone list
# (zone 5 added, zone 2 under maintenance), the web notice at /notice/index.html, and the
# registration of own accounts on 18082 (accounts kept while it runs). The account service runs
# on 18090 (the desktop channel's sign-in, account conversion, payment orders, install report),
# and the web-socket echo service the sample script (Resources/scripts/kavmain.lua) talks to
# on 18083. These ports are fixed: when another program holds one, the script names the port
# and its holder and stops before building or starting anything; so does a --resources folder
# that holds no bundle.
# The gateway sends commands on request through the pipe build/gateway-control, one per line:
#   echo 'notice 100 今晚维护' > build/gateway-control      (the banner)
#   echo 'newmail' > build/gateway-control                    (the new-mail reminder)
#   echo 'mail 1 补偿' > build/gateway-control; also leader ID, announcement, logindays,
#   pvpreward, pvpexchange; and `echo chat > build/gateway-control` (other players' chat lines),
#   likewise scroll (the scrolling notice), visit, sunshine, award, card-on and card-off.
set -euo pipefail
# Paths given to the client (--resources, --screenshot) are the caller's: the client runs there.
caller="$PWD"
cd "$(dirname "$0")/.."
root="$PWD"
bash tools/install-deps.sh

# What holds a listening TCP port on this machine, or nothing when it is free.
port_holder() {
  local line
  line=$(ss -Hltnp "sport = :$1" 2>/dev/null | head -n 1)
  [ -n "$line" ] || return 0
  local users
  users=$(grep -o 'users:(.*)' <<< "$line" || true)
  [ -n "$users" ] || users="a process that ss cannot name (run as root to see it)"
  echo "$users"
}
check_ports() {
  local port holder
  for port in 17000 17001 17100 18080 18081 18082 18083 18090; do
    holder=$(port_holder "$port")
    if [ -n "$holder" ]; then
      echo "run-client.sh: port $port is already in use by $holder; stop it (or another run-client.sh) first" >&2
      exit 1
    fi
  done
}

# The folder given with --resources must hold a bundle: the client reads its channel
# (kavir_sysm/systemVersion.kavir) and, through it, its servers and update site (config/dod.xml)
# before it can fetch anything; without them it waits at a black window for an update that
# never comes. Everything else may come from the update site.
check_resources() {
  local dir="" prev="" arg
  for arg in "$@"; do
    case "$arg" in
      --resources=*) dir=${arg#--resources=} ;;
      *) [ "$prev" != --resources ] || dir=$arg ;;
    esac
    prev=$arg
  done
  [ -n "$dir" ] || return 0
  case "$dir" in /*) ;; *) dir="$caller/$dir" ;; esac
  if [ ! -d "$dir" ]; then
    echo "run-client.sh: --resources $dir: no such folder" >&2
    exit 1
  fi
  local missing=() file
  for file in kavir_sysm/systemVersion.kavir config/dod.xml; do
    [ -s "$dir/$file" ] || missing+=("$file")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    local names="${missing[0]}"
    [ ${#missing[@]} -eq 1 ] || names="$names nor ${missing[1]}"
    echo "run-client.sh: --resources $dir holds no resource bundle (no $names); give the folder that holds one, or leave --resources out for the sample bundle" >&2
    exit 1
  fi
}

# Both before the build, so a held port or a wrong folder costs no build output.
check_ports
check_resources "$@"
if [ ! -f build/CMakeCache.txt ]; then
  if [ -z "${CMAKE_GENERATOR:-}" ] && command -v ninja > /dev/null; then
    export CMAKE_GENERATOR=Ninja
  fi
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
# kavclient brings the whole sample bundle with it (the kav_sample_bundle target); each of its
# copy steps and the update sites run only when what they read changed.
cmake --build build -j "$(nproc)" --target kavclient kav_testserver kav_update_sites
# Again: the build may have taken long enough for another program to take one.
check_ports

./build/tools/testserver/kav_testserver --login-port 17000 --login-port 17001 \
  --gateway-port 17100 --proto-replies tools/testserver/fixtures/proto_replies.txt \
  --player tools/testserver/fixtures/sample_player.txtpb --record build/confirmed-requests.txt \
  --control build/gateway-control &
servers=$!
rm -f build/crash-receiver.port
python3 tools/crashreceiver/crash_receiver.py --port 18081 --dir build/crash-reports \
  --port-file build/crash-receiver.port &
receiver=$!
rm -f build/update-site.port build/register.port
python3 tools/updatesite/updatesite.py serve --dir "build/tools/updatesite/site-${KAV_UPDATE_SITE:-v2}" \
  --port 18080 --port-file build/update-site.port --register-port 18082 \
  --register-port-file build/register.port > build/update-site.log &
site=$!
python3 tools/accountservice/account_service.py --port 18090 --gateway-control build/gateway-control &
accounts=$!
rm -f build/ws-echo.port
python3 tools/wsecho/ws_echo.py --port 18083 --port-file build/ws-echo.port &
echo_service=$!
trap 'kill "$servers" "$receiver" "$site" "$accounts" "$echo_service" 2>/dev/null
      wait "$servers" "$receiver" "$site" "$accounts" "$echo_service" 2>/dev/null || true' EXIT

# The client sends stored crash reports, asks for the resource version and opens the script's
# web socket at start: wait (a few seconds at most) for the receiver, the update site and the
# echo service.
for _ in $(seq 50); do
  [ -s build/crash-receiver.port ] && [ -s build/update-site.port ] && [ -s build/register.port ] &&
    [ -s build/ws-echo.port ] && break
  sleep 0.1
done

cd "$caller"
"$root/build/platform/linux/kavclient" "$@"
