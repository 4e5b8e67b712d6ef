#!/usr/bin/env bash
# Builds and runs every benchmark program of bench/ (bench/<name>_bench.cpp -> <build>/bench/<name>_bench)
# with JSON output, measures the real game's start-up and memory in a window under Xvfb with the dev
# server running, and prints one table: name, figure, unit, target, ratio (figure / target). Nothing
# passes or fails on time: the machine is shared and noisy, so read ratios measured in one run side by
# side. A benchmark that crashes, errs or gives no figure prints its row as FAILED, the rest of the
# table still prints, and the script then exits 1.
#   scripts/bench-report.sh [build-folder]      (the folder is configured and built if needed)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
jobs=${JOBS:-$(nproc)}
out="$build/bench-results"
rm -rf "$out"
mkdir -p "$out"
failures="$out/failed.tsv" # program, benchmark, reason: one line per benchmark that gave no result
: > "$failures"

[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKZ_DEV_SETTINGS=ON > /dev/null
programs=()
for src in bench/*_bench.cpp; do programs+=("$(basename "$src" .cpp)"); done
cmake --build "$build" -j "$jobs" --target "${programs[@]}" kenzuli devserver > "$out/build.log" 2>&1 ||
  { tail -40 "$out/build.log"; exit 1; }

# Each benchmark in a process of its own, so that one crash costs one row; their JSON files are then
# joined into <program>.json. A run that dies, hangs (5 minutes) or reports an error goes to $failures.
# They run on a display of their own (Xvfb), so that the window benchmarks have a real window to draw
# and present in, as a player's machine does (SDL's offscreen driver presents nothing).
source scripts/bench-startup.sh
export SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER
bench_xvfb_pid=
trap '[ -n "$bench_xvfb_pid" ] && kill $bench_xvfb_pid 2> /dev/null; true' EXIT
if start_xvfb "$out/bench-display"; then
  bench_xvfb_pid=$xvfb_pid
else
  export SDL_VIDEODRIVER=offscreen  # no Xvfb: the window rows then measure the offscreen driver
  echo "no Xvfb display: the window rows run offscreen" >&2
fi
run_program() {
  local p=$1 bin="$build/bench/$1" dir="$out/$1" name i=0 rc json
  mkdir -p "$dir"
  if ! "$bin" --benchmark_list_tests > "$dir/list" 2> "$dir/list.log"; then
    printf '%s\t*\tcould not list its benchmarks\n' "$p" >> "$failures"
    return 0
  fi
  while IFS= read -r name; do
    [ -n "$name" ] || continue
    i=$((i + 1))
    json="$dir/$i.json"
    echo "running $p $name" >&2
    rc=0
    timeout 300 "$bin" --benchmark_filter="^$(sed 's/[].[*+?(){}|^$\\]/\\&/g' <<< "$name")\$" \
      --benchmark_format=json --benchmark_out="$json" --benchmark_out_format=json \
      > /dev/null 2> "$dir/$i.log" || rc=$?
    if [ "$rc" -ne 0 ]; then
      local why="exit status $rc"
      [ "$rc" -eq 124 ] && why="timed out"
      [ "$rc" -gt 128 ] && [ "$rc" -ne 124 ] && why="killed by signal $((rc - 128)) ($(kill -l $((rc - 128)) 2> /dev/null))"
      printf '%s\t%s\t%s (see %s)\n' "$p" "$name" "$why" "$dir/$i.log" >> "$failures"
      rm -f "$json"
    elif ! jq -e '.benchmarks | length > 0' "$json" > /dev/null 2>&1; then
      printf '%s\t%s\tno result in its JSON (see %s)\n' "$p" "$name" "$dir/$i.log" >> "$failures"
      rm -f "$json"
    else
      jq -r --arg p "$p" --arg n "$name" '.benchmarks[] | select(.error_occurred == true)
        | [$p, $n, "error: " + (.error_message // "?")] | @tsv' "$json" >> "$failures" 2> /dev/null || true
    fi
  done < "$dir/list"
  local files=("$dir"/*.json)
  if [ -e "${files[0]}" ]; then
    jq -s '{benchmarks: [.[].benchmarks[]]}' "${files[@]}" > "$out/$p.json" 2> /dev/null || rm -f "$out/$p.json"
  fi
}
for p in "${programs[@]}"; do run_program "$p"; done

# Whole process, in a real window, with the dev server running as `make run` has it (on a free port
# here, so that runs side by side do not meet): from exec to the moment the first frame of the game
# scene has been presented (the game writes it to KENZULI_REPORT_FIRST_FRAME), less the loading
# scene's fixed 2 seconds; then the resident memory of the running game a few seconds later. The
# median of five launches; one launch that never shows the game scene fails the rows.
echo "measuring start-up" >&2
startup_reason=$(measure_startup "$build" "$out") ||
  printf 'startup\t*\t%s\n' "${startup_reason:-failed}" >> "$failures"

# The web build's rows (scripts/web-bench.sh), where there is a web build (make web): else they
# print as not run, which fails nothing.
web_build=${WEB_BUILD:-build-web}
skipped="$out/skipped.tsv" # program, why: rows measured only where their build exists
: > "$skipped"
if [ -f "$web_build/CMakeCache.txt" ]; then
  echo "measuring the web build" >&2
  scripts/web-bench.sh "$build" "$web_build" "$out" > "$out/web-bench.log" 2>&1 ||
    printf 'web\t*\tthe web measurement failed (see %s)\n' "$out/web-bench.log" >> "$failures"
else
  printf 'web\tno web build in %s (make web)\n' "$web_build" >> "$skipped"
fi

# The time answer under load, nginx against the dev server (scripts/bench-nginx.sh).
echo "measuring the time answer under load" >&2
scripts/bench-nginx.sh "$build" "$out" > "$out/nginx-bench.log" 2>&1 ||
  printf 'nginx\t*\tthe load measurement failed (see %s)\n' "$out/nginx-bench.log" >> "$failures"

# ---- The table ---------------------------------------------------------------------------------------
# The rows with a target, one `row` call each: program (or "startup"), benchmark name (its runs with
# any arguments count, "name/..."), value (cpu_time or real_time, converted to `unit`; or a counter,
# as it is), unit, target ("-": a figure to watch, without a target yet), label. Keep the order: it
# is the table's.
rows=()
row() { rows+=("$(printf '%s\t' "$@")"); }

row frame_bench BM_FrameOursVsBare ratio x 1.15 "frame 640x960, 80 extra rotated sprites, ours / bare SDL (software)"
row frame_bench BM_FrameOursVsBareGL ratio x 1.15 "the same, ours / bare SDL (OpenGL)"
row alloc_bench steadyGameFrame mallocs_per_frame allocs 0 "heap allocations (malloc) in a steady frame of the game (software)"
row alloc_bench steadyGameFrame news_per_frame allocs 0 "of which C++ new"
row alloc_bench steadyGameFrameGL mallocs_per_frame allocs 0 "the same in a window (OpenGL), the game's thread"
row alloc_bench steadyGameFrameGL news_per_frame allocs 0 "of which C++ new"
# The frame after a tick draws the balance's new text: counted apart, shown without a target.
row alloc_bench steadyGameFrame mallocs_after_tick allocs - "heap allocations in the frame after a tick (software)"
row alloc_bench steadyGameFrameGL mallocs_after_tick allocs - "the same in a window (OpenGL), the game's thread"
row game_bench gameTick cpu_time us 20 "one accepted game tick (80 stars falling), CPU"
# The tick that saves does a tick's work and a save's: its target is the two targets added up.
row game_bench savingTick p99_us us 2020 "the tick that saves (every 100th), p99, wall"
row game_bench savingTick max_us us 2020 "the tick that saves, max, wall"
row game_bench countedTap cpu_time us 20 "one counted tap on the star, CPU"
row model_bench computePPSAllOwnedAtFifty cpu_time us 50 "recalculatePPS, every entry at level 50"
row game_bench frameWith80Stars/0 cpu_time us 1000 "frame with 80 falling stars, logic only"
row game_bench frameWith80StarsInAWindow real_time ms 16.7 "frame with 80 falling stars, window 640x960 (GL, Xvfb), wall"
row game_bench windowFloor real_time ms - "  floor: the same window only cleared and presented, wall"
row game_bench frameWith80StarsInAWindow thread_cpu_ms ms - "  the frame, the game's thread CPU"
row game_bench windowFloor thread_cpu_ms ms - "  floor, the thread's CPU"
row game_bench frameWith80StarsInAWindow screens_filled x - "pixels filled per frame / the screen's, window 640x960 (GL)"
row game_bench outlinesOrQuadsInAWindow real_ratio x - "that frame, pictures drawn as outlines / as quads, wall"
row game_bench outlinesOrQuadsInAWindow cpu_ratio x - "the same, the process's CPU (llvmpipe's threads with it)"
row game_bench outlinesOrQuadsInAWindow thread_ratio x - "the same, the drawing thread's CPU"
row game_bench balanceLabelRedraws redraws_per_change redraws 1 "balance label drawn per change of its text"
row game_bench balanceLabelRedraws redraws_without_change redraws 0 "balance label drawn with its text unchanged"
row store_bench saveInOneTransaction real_time ms 2 "store: the six keys in one transaction, median"
row save_bench saveGame/10 real_time ms 2 "saveGame, 10 rewarded ids, median"
row save_bench saveGame/1000 real_time ms 2 "saveGame, 1,000 rewarded ids, median"
row save_bench saveGame/10000 real_time ms 2 "saveGame, 10,000 rewarded ids, median"
row save_bench saveGameUnchanged/10000 real_time ms 2 "saveGame, 10,000 rewarded ids, map unchanged, median"
row startup startup_to_first_game_frame real_time ms 250 "start-up to first game frame presented, less the 2 s wait"
row startup resident_memory real_time MB 80 "resident memory of the running game"
row startup resident_memory_without_software_gl real_time MB 80 "the same, less Mesa's software GL (LLVM, dri)"
row game_bench showPeopleBand cpu_time ms 2 "showStructureList, people band"
row game_bench listScrollFrame ratio x 1.2 "frame with the list open and scrolling / without"
row https_bench httpsFirstHandshakeTestCa worst_call_ms ms 2 "worst event-thread HTTP call, first https handshake"
row https_bench httpsFirstHandshakeSystemSizedStore worst_call_ms ms 2 "the same with a CA store as large as the system's"
row https_bench httpsNewConnectionResumedSession worst_call_ms ms 2 "worst HTTP call, new connection, resumed TLS session"
row https_bench httpsKeptConnection worst_call_ms ms 2 "worst HTTP call, https request on a kept connection"
source scripts/bench-nginx.sh
nginx_bench_rows
# The web rows: headless Chromium at 390 x 844, ratio 3, WebGL on SwiftShader (a phone's GPU stands
# for it: read the ratios), beside floor pages in the same run (tests/web/bench_page.py).
row web page_load_to_first_game_frame real_time ms 1000 "web: page load to first game frame, less the 2 s wait"
row web frame_main_thread real_time ms - "web: idle frame, the page's main-thread CPU"
row web floor_clear_main_thread real_time ms - "  floor: a page that only clears a canvas of that size"
row web floor_empty_main_thread real_time ms - "  floor: a page with an empty animation-frame loop"
row web frame_main_thread_ratio real_time x 1.5 "  idle frame / clearing floor, main thread (median of 3 rounds)"
row web frame_gpu_process real_time ms - "web: idle frame, the GPU process's CPU"
row web floor_clear_gpu_process real_time ms - "  floor: the clearing page"
row web frame_gpu_process_ratio real_time x - "  idle frame / clearing floor, GPU process"
row web frame_webgl_calls real_time calls 100 "web: WebGL calls per idle frame"
row web floor_clear_webgl_calls real_time calls - "  floor: the clearing page"
row web frame_draw_calls real_time calls - "  of which draw calls"
row web frame_blended_screens real_time x 2.5 "web: screens filled per idle frame, blended"
row web frame_screens_filled real_time x - "  all draws, blended or not"
row web hidden_page_cpu real_time % - "web: hidden page's CPU (page and audio), % of a core"
row web floor_hidden_cpu real_time % - "  floor: the clearing page hidden"
row web hidden_page_cpu_ratio real_time x 1.5 "  hidden page / hidden floor"
row web frames_drawn_at_120_hz real_time fps 60 "web: frames drawn a second, 120 offered a second"
row web frames_offered_at_120_hz real_time fps - "  floor: frames the page was offered a second"
row web site_transfer_size_gzip real_time MB 6 "web: the site's transfer size, gzip (as https hosts send it)"
row web site_transfer_size real_time MB 6 "web: the site's size uncompressed (a server that does not compress)"
row web wasm_size real_time MB 3 "web: the .wasm"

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
      elif $b.error_occurred == true then "FAILED"
      elif ($f == "cpu_time" or $f == "real_time") then ($b[$f] * scale($b.time_unit; $u))
      else ($b[$f] // "missing") end
    | if type == "number" then (. * 1000 | round / 1000) else . end' "$file" 2> /dev/null || echo missing
}

# FAILED when the benchmark (or its whole program) is in $failures or gave no such figure.
failed_of() {
  local program=$1 name=$2
  awk -F'\t' -v p="$program" -v n="$name" '$1 == p && ($2 == "*" || $2 == n || index($2, n "/") == 1) {print $3; exit}' \
    "$failures"
}

line() { printf '%-70s %12s %-8s %8s %7s\n' "$@"; }
# figure / target; a target of 0 is met only by 0 itself: anything above shows "over".
ratio_of() {
  local figure=$1 target=$2
  case "$target" in
    -) echo - ;;
    0) awk -v f="$figure" 'BEGIN { print (f > 0 ? "over" : "0") }' ;;
    *) awk -v f="$figure" -v t="$target" 'BEGIN { printf "%.3g", f / t }' ;;
  esac
}
printf '\n'
line name figure unit target ratio
printf '%.0s-' {1..109}
printf '\n'
failed_rows=0
shown=()
for r in "${rows[@]}"; do
  IFS=$'\t' read -r program name field unit target label <<< "$r"
  file="$out/$program.json"
  figure=missing
  [ -f "$file" ] && figure=$(value_of "$file" "$name" "$field" "$unit")
  [ -n "$(failed_of "$program" "$name")" ] && figure=FAILED
  ratio=-
  if grep -q "^$program"$'\t' "$skipped"; then
    line "$label" "not run" "$unit" "$target" "$ratio"
    continue
  fi
  if [[ "$figure" =~ ^-?[0-9.]+(e[+-]?[0-9]+)?$ ]]; then
    ratio=$(ratio_of "$figure" "$target")
  else
    figure=FAILED
    failed_rows=$((failed_rows + 1))
  fi
  line "$label" "$figure" "$unit" "$target" "$ratio"
  [ -f "$file" ] && shown+=("$program/$(jq -r --arg n "$name" '[.benchmarks[] | (.run_name // .name) | select(. == $n or startswith($n + "/"))][0] // empty' "$file" 2> /dev/null || true)")
done

# Every other benchmark, for reference: its CPU time in its own unit, without a target.
for p in "${programs[@]}"; do
  [ -f "$out/$p.json" ] || continue
  while IFS=$'\t' read -r run name figure unit; do
    printf '%s\n' "${shown[@]}" | grep -qxF "$p/$run" && continue
    line "$p: $name" "$figure" "$unit" - -
  done < <(jq -r '.benchmarks[] | select((.aggregate_name // "median") == "median") | select(.error_occurred != true)
                  | [(.run_name // .name), .name, (.cpu_time * 1000 | round / 1000), .time_unit] | @tsv' \
             "$out/$p.json" 2> /dev/null || true)
done

echo
echo "JSON results and logs: $out/"
awk -F'\t' '{printf "not run: the %s rows: %s\n", $1, $2}' "$skipped"
if [ -s "$failures" ] || [ "$failed_rows" -gt 0 ]; then
  echo "FAILED: $failed_rows row(s) without a figure; benchmarks that gave no result:"
  awk -F'\t' '{printf "  %s %s: %s\n", $1, $2, $3}' "$failures"
  exit 1
fi
