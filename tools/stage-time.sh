# Sourced by tools/run-tests.sh and .ci/run.
#   stage LABEL COMMAND...
# runs COMMAND and prints how long it took: wall time, and the CPU time (user + system) of
# everything it ran, which stays comparable on a machine that others share. With
# KAV_STAGE_LOG set, the line is appended to that file too. Returns COMMAND's status.

# CPU time in hundredths of a second of the finished children of shell PID:
# cutime + cstime of /proc/PID/stat.
_stage_child_cpu() {
  local stat rest
  stat=$(< "/proc/$1/stat")
  rest=${stat##*) }
  read -r -a f <<< "$rest"
  # after the command name: state is field 0, cutime field 13, cstime field 14
  echo $(( (f[13] + f[14]) * 100 / $(getconf CLK_TCK) ))
}

stage() {
  local label=$1
  shift
  local t0=$SECONDS me=$BASHPID c0 c1 rc=0 wall cpu line
  c0=$(_stage_child_cpu "$me")
  "$@" || rc=$?
  c1=$(_stage_child_cpu "$me")
  wall=$(( SECONDS - t0 ))
  cpu=$(( (c1 - c0) / 100 ))
  line=$(printf '%-24s %3d min %02d s   CPU %6d s%s' "$label" $(( wall / 60 )) $(( wall % 60 )) "$cpu" \
    "$([ "$rc" -eq 0 ] || echo "   FAILED ($rc)")")
  echo "stage: $line"
  if [ -n "${KAV_STAGE_LOG:-}" ]; then echo "$line" >> "$KAV_STAGE_LOG"; fi
  return "$rc"
}
