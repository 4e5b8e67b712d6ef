#!/usr/bin/env bash
# The web build's figures for scripts/bench-report.sh, written as <out>/web.json in the benchmark
# programs' JSON form: page load to the first game frame in headless Chromium (less the 2 s of the
# loading scene), a game frame's time as WebAssembly under node against the native build in the same
# run, and the site's transfer size (what a first visit downloads; the static server does not
# compress) with the .wasm's share, in MB of 10^6 bytes.
#   scripts/web-bench.sh <native build> <web build> <out folder>
set -euo pipefail
cd "$(dirname "$0")/.."
native=$1 web=$2 out=$3
mkdir -p "$out"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
cmake --build "$native" --target frame_cpu devserver > "$out/web-build.log" 2>&1
cmake --build "$web" --target frame_cpu > /dev/null 2>> "$out/web-build.log"
per_frame() { sed -n 's/^\([0-9.]*\) ms per frame.*/\1/p'; }
median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }
natives=() webs=()
for _ in 1 2 3; do  # alternated, so that the machine's load falls on both alike
  natives+=("$("$native/bench/frame_cpu" "$(mktemp -d)" | per_frame)")
  webs+=("$(node --no-experimental-fetch "$web/frame_cpu.js" "$(mktemp -d)" | per_frame)")
done
native_ms=$(median "${natives[@]}") web_ms=$(median "${webs[@]}")
load_ms=$(/usr/bin/python3 tests/web/bench_page.py "$web/site" "$native/tools/devserver/devserver" "$out/web-page")
site_bytes=$(cat "$web"/site/* | wc -c)
site_gzip=$(for f in "$web"/site/*; do gzip -9c "$f"; done | wc -c)
wasm_bytes=$(cat "$web"/site/kenzuli.*.wasm | wc -c)
jq -n --argjson load "$load_ms" --argjson n "$native_ms" --argjson w "$web_ms" --argjson site "$site_bytes" \
  --argjson gz "$site_gzip" --argjson wasm "$wasm_bytes" '{benchmarks: [
    {name: "page_load_to_first_game_frame", real_time: $load, cpu_time: $load, time_unit: "ms"},
    {name: "frame_web_vs_native", real_time: ($w / $n), cpu_time: ($w / $n), time_unit: "x"},
    {name: "frame_native", real_time: $n, cpu_time: $n, time_unit: "ms"},
    {name: "frame_web", real_time: $w, cpu_time: $w, time_unit: "ms"},
    {name: "site_transfer_size", real_time: ($site / 1e6), cpu_time: ($site / 1e6), time_unit: "MB"},
    {name: "site_transfer_size_gzip", real_time: ($gz / 1e6), cpu_time: ($gz / 1e6), time_unit: "MB"},
    {name: "wasm_size", real_time: ($wasm / 1e6), cpu_time: ($wasm / 1e6), time_unit: "MB"}]}' > "$out/web.json"
