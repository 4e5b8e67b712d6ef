#!/usr/bin/env bash
# Builds and runs every benchmark program of bench/ (bench/<name>_bench.cpp -> <build>/bench/<name>_bench)
# with JSON output, measures the real game's start-up and memory in a window under Xvfb, and prints
# one table: name, figure, unit, target, ratio (figure / target). Nothing passes or fails on time:
# the machine is shared and noisy, so read ratios measured in one run side by side.
#   scripts/bench-report.sh [build-folder]      (the folder is configured and built if needed)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
jobs=${JOBS:-$(nproc)}
out="$build/bench-results"
mkdir -p "$out"

[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKZ_DEV_SETTINGS=ON > /dev/null
programs=()
for src in bench/*_bench.cpp; do programs+=("$(basename "$src" .cpp)"); done
cmake --build "$build" -j "$jobs" --target "${programs[@]}" kenzuli > "$out/build.log" 2>&1 ||
  { tail -40 "$out/build.log"; exit 1; }

export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
for p in "${programs[@]}"; do
  echo "running $p" >&2
  "$build/bench/$p" --benchmark_format=json --benchmark_out="$out/$p.json" --benchmark_out_format=json \
    > /dev/null 2> "$out/$p.log" || echo "  $p failed (see $out/$p.log)" >&2
done

# Whole process, in a real window: from exec to the first frame of the game scene (the game writes
# that moment to KENZULI_REPORT_FIRST_FRAME), less the loading scene's fixed 2 seconds; then the
# resident memory of the running game a few seconds later. The median of five launches.
measure_startup() {
  local fdfile="$out/display" data startups=() rss=() own=() i
  unset SDL_VIDEODRIVER
  Xvfb -displayfd 3 -screen 0 1024x1200x24 -nolisten tcp 3> "$fdfile" 2> /dev/null &
  local xvfb=$!
  for _ in $(seq 100); do [ -s "$fdfile" ] && break; sleep 0.1; done
  [ -s "$fdfile" ] || { kill $xvfb; return 1; }
  export DISPLAY=":$(cat "$fdfile")"
  for i in 1 2 3 4 5; do
    data=$(mktemp -d)
    local start first pid
    start=$(date +%s%3N)
    KENZULI_DATA_DIR="$data" KENZULI_WINDOW_SIZE=640x960 KENZULI_REPORT_FIRST_FRAME="$data/first-frame" \
      "$build/kenzuli" > /dev/null 2>&1 &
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
    fi
    kill $pid 2> /dev/null || true
    wait $pid 2> /dev/null || true
    rm -rf "$data"
  done
  kill $xvfb
  wait $xvfb 2> /dev/null || true
  [ ${#startups[@]} -gt 0 ] || return 1
  local ms kb ownkb
  median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }
  ms=$(median "${startups[@]}")
  kb=$(median "${rss[@]}")
  ownkb=$(median "${own[@]}")
  jq -n --argjson ms "$ms" --argjson kb "$kb" --argjson own "$ownkb" \
    '{benchmarks: [{name: "startup_to_first_game_frame", real_time: $ms, cpu_time: $ms, time_unit: "ms"},
                   {name: "resident_memory", real_time: ($kb / 1024), cpu_time: ($kb / 1024), time_unit: "MB"},
                   {name: "resident_memory_without_software_gl", real_time: ($own / 1024), cpu_time: ($own / 1024),
                    time_unit: "MB"}]}' > "$out/startup.json"
}
echo "measuring start-up" >&2
measure_startup || echo "  start-up measurement failed (no Xvfb?)" >&2

# The rows with a target: program, benchmark name, value (a JSON field or counter), unit, target, label.
targets=$(cat << 'EOF'
frame_bench	BM_FrameOursVsBare	ratio	x	1.15	frame 640x960, 80 extra rotated sprites, ours / bare SDL
frame_bench	BM_FrameOursVsBare	allocs_per_frame	allocs	0	heap allocations in a steady frame
game_bench	gameTick	cpu_time	us	20	one accepted game tick (80 stars falling), CPU
game_bench	countedTap	cpu_time	us	20	one counted tap on the star, CPU
model_bench	computePPSAllOwnedAtFifty	cpu_time	us	50	recalculatePPS, every entry at level 50
game_bench	frameWith80Stars/0	cpu_time	us	1000	frame with 80 falling stars, logic only
game_bench	frameWith80StarsInAWindow	real_time	ms	16.7	frame with 80 falling stars, window 640x960 (GL)
game_bench	balanceLabelRedraws	redraws_per_change	redraws	1	balance label drawn per change of its text
game_bench	balanceLabelRedraws	redraws_without_change	redraws	0	balance label drawn with its text unchanged
store_bench	saveInOneTransaction	real_time	ms	2	saveGame (six keys, one transaction), median
startup	startup_to_first_game_frame	real_time	ms	250	start-up to first game frame, less the 2 s wait
startup	resident_memory	real_time	MB	80	resident memory of the running game
startup	resident_memory_without_software_gl	real_time	MB	80	the same, less Mesa's software GL (LLVM, dri)
game_bench	showPeopleBand	cpu_time	ms	2	showStructureList, people band
game_bench	listScrollFrame	ratio	x	1.2	frame with the list open and scrolling / without
https_bench	httpsFirstHandshakeTestCa	worst_call_ms	ms	2	worst event-thread HTTP call, first https handshake
https_bench	httpsFirstHandshakeSystemSizedStore	worst_call_ms	ms	2	the same with a CA store as large as the system's
https_bench	httpsNewConnectionResumedSession	worst_call_ms	ms	2	worst HTTP call, new connection, resumed TLS session
https_bench	httpsKeptConnection	worst_call_ms	ms	2	worst HTTP call, https request on a kept connection
EOF
)

# A benchmark's value in `unit`: times are converted from the benchmark's own time unit. A name
# matches the run of that name with any arguments ("name/..."); of repetitions, the median counts.
value_of() {
  local file=$1 name=$2 field=$3 unit=$4
  jq -r --arg n "$name" --arg f "$field" --arg u "$unit" '
    def scale(from; to):
      ({"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1}) as $s
      | if ($s[from] and $s[to]) then $s[from] / $s[to] else 1 end;
    [.benchmarks[] | select((.run_name // .name) as $r | $r == $n or ($r | startswith($n + "/")))
                   | select((.aggregate_name // "median") == "median")][0] as $b
    | if $b == null then "missing"
      elif ($f == "cpu_time" or $f == "real_time") then ($b[$f] * scale($b.time_unit; $u))
      else $b[$f] end
    | if type == "number" then (. * 1000 | round / 1000) else . end' "$file" 2> /dev/null || echo missing
}

printf '\n%-66s %12s %-8s %8s %7s\n' name figure unit target ratio
printf '%.0s-' {1..105}
printf '\n'
shown=()
while IFS=$'\t' read -r program name field unit target label; do
  file="$out/$program.json"
  figure=missing
  [ -f "$file" ] && figure=$(value_of "$file" "$name" "$field" "$unit")
  ratio=-
  if [[ "$figure" =~ ^[0-9.e+-]+$ ]] && [ "$target" != 0 ]; then
    ratio=$(awk -v f="$figure" -v t="$target" 'BEGIN { printf "%.3g", f / t }')
  fi
  printf '%-66s %12s %-8s %8s %7s\n' "$label" "$figure" "$unit" "$target" "$ratio"
  [ -f "$file" ] && shown+=("$program/$(jq -r --arg n "$name" '[.benchmarks[] | (.run_name // .name) | select(. == $n or startswith($n + "/"))][0] // empty' "$file")")
done <<< "$targets"

# Every other benchmark, for reference: its CPU time in its own unit, without a target.
for p in "${programs[@]}"; do
  [ -f "$out/$p.json" ] || continue
  while IFS=$'\t' read -r run name figure unit; do
    printf '%s\n' "${shown[@]}" | grep -qxF "$p/$run" && continue
    printf '%-66s %12s %-8s %8s %7s\n' "$p: $name" "$figure" "$unit" - -
  done < <(jq -r '.benchmarks[] | select((.aggregate_name // "median") == "median")
                  | [(.run_name // .name), .name, (.cpu_time * 1000 | round / 1000), .time_unit] | @tsv' "$out/$p.json")
done
echo
echo "JSON results and logs: $out/"
