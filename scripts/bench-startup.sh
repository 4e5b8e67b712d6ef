# Sourced by bench-report.sh: the whole game's start-up and memory, five launches in a window under
# Xvfb with the dev server running. measure_startup <build> <out> writes <out>/startup.json; on failure
# it prints the reason and returns 1.

# Starts the dev server on a free loopback port; sets devserver_pid and devserver_port.
start_devserver() {
  local build=$1 log=$2
  "$build/tools/devserver/devserver" --port 0 > "$log" 2>&1 &
  devserver_pid=$!
  devserver_port=
  for _ in $(seq 100); do
    devserver_port=$(sed -n 's|^listening on http://127.0.0.1:\([0-9]*\)$|\1|p' "$log")
    [ -n "$devserver_port" ] && return 0
    kill -0 "$devserver_pid" 2> /dev/null || return 1
    sleep 0.05
  done
  return 1
}

# Starts Xvfb on a display of its choosing; sets xvfb_pid and DISPLAY.
start_xvfb() {
  local fdfile=$1
  Xvfb -displayfd 3 -screen 0 1024x1200x24 -nolisten tcp 3> "$fdfile" 2> /dev/null &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$fdfile" ] && break; sleep 0.1; done
  [ -s "$fdfile" ] || return 1
  export DISPLAY=":$(cat "$fdfile")"
}

median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }

measure_startup() (
  build=$1
  out=$2
  devserver_pid= xvfb_pid=
  trap '[ -n "$devserver_pid" ] && kill $devserver_pid 2> /dev/null; [ -n "$xvfb_pid" ] && kill $xvfb_pid 2> /dev/null; true' EXIT
  start_devserver "$build" "$out/devserver.log" || { echo "the dev server did not start (see $out/devserver.log)"; return 1; }
  unset SDL_VIDEODRIVER
  start_xvfb "$out/display" || { echo "no Xvfb display"; return 1; }
  startups=() rss=() own=() missed=0
  for i in 1 2 3 4 5; do
    data=$(mktemp -d)
    start=$(date +%s%3N)
    KENZULI_DATA_DIR="$data" KENZULI_WINDOW_SIZE=640x960 KENZULI_REPORT_FIRST_FRAME="$data/first-frame" \
      KENZULI_SERVER_URL="http://127.0.0.1:$devserver_port" "$build/kenzuli" > /dev/null 2>&1 &
    pid=$!
    for _ in $(seq 200); do [ -s "$data/first-frame" ] && break; sleep 0.05; done
    if [ -s "$data/first-frame" ]; then
      first=$(tr -d '\n' < "$data/first-frame")
      startups+=($((first - start - 2000)))
      sleep 3
      rss+=($(awk '/VmRSS/ {print $2}' "/proc/$pid/status"))
      # Under Xvfb OpenGL is Mesa's llvmpipe, whose LLVM alone is resident for tens of MB; a phone
      # or a desktop GPU has no such thing.
      own+=($(awk '/^[0-9a-f]+-[0-9a-f]+ / {soft = ($6 ~ /libLLVM|\/dri\/|libz3/)} /^Rss:/ {t += $2; if (soft) s += $2}
                   END {print t - s}' "/proc/$pid/smaps"))
    else
      missed=$((missed + 1))
    fi
    kill $pid 2> /dev/null || true
    wait $pid 2> /dev/null || true
    rm -rf "$data"
  done
  if [ "$missed" -gt 0 ]; then
    echo "$missed of 5 launches showed no game scene within 10 s"
    return 1
  fi
  ms=$(median "${startups[@]}")
  kb=$(median "${rss[@]}")
  ownkb=$(median "${own[@]}")
  # /proc counts in KiB; a megabyte is 10^6 bytes.
  jq -n --argjson ms "$ms" --argjson kb "$kb" --argjson own "$ownkb" --argjson all "[$(IFS=,; echo "${startups[*]}")]" \
    '{benchmarks: [{name: "startup_to_first_game_frame", real_time: $ms, cpu_time: $ms, time_unit: "ms", launches_ms: $all},
                   {name: "resident_memory", real_time: ($kb * 1024 / 1e6), cpu_time: ($kb * 1024 / 1e6), time_unit: "MB"},
                   {name: "resident_memory_without_software_gl", real_time: ($own * 1024 / 1e6), cpu_time: ($own * 1024 / 1e6),
                    time_unit: "MB"}]}' > "$out/startup.json"
)
