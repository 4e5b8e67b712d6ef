#!/usr/bin/env bash
# The web build's figures for scripts/bench-report.sh, written as <out>/web.json in the benchmark
# programs' JSON form: what tests/web/bench_page.py measures in headless Chromium at a phone's size
# (page load to the first game frame less the loading scene's 2 s; per idle frame the page's
# main-thread CPU, the GPU process's CPU, WebGL calls and screens filled, each beside its floor page;
# the hidden page's CPU against the hidden floor's; frames drawn with 120 offered a second), and the
# site's transfer size (what a first visit downloads, gzip as static https hosts send it, and
# uncompressed) with the .wasm's share, in MB of 10^6 bytes.
#   scripts/web-bench.sh <native build> <web build> <out folder>
set -euo pipefail
cd "$(dirname "$0")/.."
native=$1 web=$2 out=$3
mkdir -p "$out"
cmake --build "$native" --target devserver > "$out/web-build.log" 2>&1
/usr/bin/python3 tests/web/bench_page.py "$web/site" "$native/tools/devserver/devserver" "$out/web-page" bench/web \
  > "$out/web-page.json"
site_bytes=$(cat "$web"/site/* | wc -c)
site_gzip=$(for f in "$web"/site/*; do gzip -9c "$f"; done | wc -c)
wasm_bytes=$(cat "$web"/site/kenzuli.*.wasm | wc -c)
# Each figure as a benchmark of its own: name, value, unit.
jq --argjson site "$site_bytes" --argjson gz "$site_gzip" --argjson wasm "$wasm_bytes" '
  def row(name; value; unit): {name: name, real_time: value, cpu_time: value, time_unit: unit};
  {benchmarks: [
    row("page_load_to_first_game_frame"; .load_ms; "ms"),
    row("frame_main_thread"; .frame_main_ms; "ms"),
    row("floor_clear_main_thread"; .floor_clear_main_ms; "ms"),
    row("floor_empty_main_thread"; .floor_empty_main_ms; "ms"),
    row("frame_main_thread_ratio"; .frame_main_ratio; "x"),
    row("frame_gpu_process"; .frame_gpu_ms; "ms"),
    row("floor_clear_gpu_process"; .floor_clear_gpu_ms; "ms"),
    row("frame_gpu_process_ratio"; .frame_gpu_ratio; "x"),
    row("frame_webgl_calls"; .webgl_calls; "calls"),
    row("floor_clear_webgl_calls"; .floor_webgl_calls; "calls"),
    row("frame_draw_calls"; .draw_calls; "calls"),
    row("frame_blended_screens"; .blended_screens; "x"),
    row("frame_screens_filled"; .screens_filled; "x"),
    row("hidden_page_cpu"; .hidden_pct; "%"),
    row("floor_hidden_cpu"; .floor_hidden_pct; "%"),
    row("hidden_page_cpu_ratio"; (.hidden_pct / ([.floor_hidden_pct, 1e-6] | max)); "x"),
    row("frames_drawn_at_120_hz"; .drawn_at_120; "fps"),
    row("frames_offered_at_120_hz"; .offered_at_120; "fps"),
    row("site_transfer_size"; ($site / 1e6); "MB"),
    row("site_transfer_size_gzip"; ($gz / 1e6); "MB"),
    row("wasm_size"; ($wasm / 1e6); "MB")]}' "$out/web-page.json" > "$out/web.json"
