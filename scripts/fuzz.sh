#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build folder, default build-fuzz) and runs each one for a
# fixed time (seconds, default 60), all at once. New inputs go to <build>/corpus/<target>/ (the seeds
# in fuzz/corpus/ stay as they are); a crash leaves its input in <build>/crashes/<target>/ and makes
# the script fail. Turn a crash into a regression: copy its input to fuzz/regressions/<target>/.
#   scripts/fuzz.sh [build-folder] [seconds] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-fuzz}
seconds=${2:-60}
shift $(( $# > 2 ? 2 : $# ))
jobs=${JOBS:-$(nproc)}

# The fuzz preset (clang); WERROR=ON (CI) makes warnings errors.
cmake --preset fuzz -B "$build" -DKZ_WERROR="${WERROR:-OFF}" > /dev/null
cmake --build "$build" -j "$jobs" --target fuzz_all > "$build/fuzz-build.log" 2>&1 || { cat "$build/fuzz-build.log"; exit 1; }

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  read -r -a targets <<< "$(sed -n 's/^set(KZ_FUZZ_TARGETS \(.*\))$/\1/p' fuzz/targets.cmake)"
fi

export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:symbolize=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t" "$build/crashes/$t" "fuzz/regressions/$t"
  args=(-max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048
        -artifact_prefix="$build/crashes/$t/")
  [ -f "fuzz/dict/$t.dict" ] && args+=(-dict="fuzz/dict/$t.dict")
  [ "$t" = store_file ] && args+=(-max_len=65536)
  "$build/fuzz/fuzz_$t" "${args[@]}" "$build/corpus/$t" "fuzz/corpus/$t" "fuzz/regressions/$t" \
    > "$build/fuzz-$t.log" 2>&1 &
  pids+=($!)
done

failed=0
printf '%-16s %10s %8s %8s %8s %8s  %s\n' target runs exec/s cov features corpus result
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  result=ok
  pid=${pids[$i]}
  wait "$pid" || { result="FAILED (see $build/fuzz-$t.log; inputs in $build/crashes/$t/)"; failed=1; }
  rm -rf "/dev/shm/kz-fuzz-$pid" "/dev/shm/kz-fuzz-$pid-device" "${TMPDIR:-/tmp}/kz-fuzz-$pid" "${TMPDIR:-/tmp}/kz-fuzz-$pid-device"
  log="$build/fuzz-$t.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  last=$(grep -E '^#[0-9]+' "$log" | tail -1 || true)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<< "$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<< "$last")
  corp=$(sed -n 's/.* corp: \([0-9]*\).*/\1/p' <<< "$last")
  printf '%-16s %10s %8s %8s %8s %8s  %s\n' "$t" "${runs:-?}" "${speed:-?}" "${cov:-?}" "${ft:-?}" "${corp:-?}" "$result"
done
exit $failed
