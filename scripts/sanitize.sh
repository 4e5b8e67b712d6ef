#!/usr/bin/env bash
# The whole test suite built with AddressSanitizer + UndefinedBehaviorSanitizer (and LeakSanitizer)
# in build-asan, run by ctest without the end-to-end and the web tests (labels e2e, web: the browser
# runs a site that is not built with the sanitizers).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-asan}
jobs=${JOBS:-$(nproc)}

# The asan-ubsan preset: line tables are enough for the reports' stacks, and the benchmarks are not
# part of the suite. WERROR=ON (CI) makes warnings errors.
cmake --preset asan-ubsan -B "$build" -DKZ_WERROR="${WERROR:-OFF}" > /dev/null
cmake --build "$build" -j "$jobs"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
# Mesa's drivers, which SDL's video drivers load and unload again, keep what they allocate in their
# own globals. Unloaded, those blocks look leaked and their stacks name no module, so no suppression
# can match them: keeping the libraries loaded for the whole process keeps the blocks reachable.
preload=()
asan_lib=$(g++ -print-file-name=libasan.so)
[ -e "$asan_lib" ] && preload+=("$asan_lib")
for lib in /usr/lib/x86_64-linux-gnu/libEGL_mesa.so.0 /usr/lib/x86_64-linux-gnu/dri/swrast_dri.so; do
  [ -e "$lib" ] && preload+=("$lib")
done
if [ ${#preload[@]} -gt 1 ]; then
  LD_PRELOAD="${preload[*]}"
  export LD_PRELOAD
fi
cd "$build"
ctest --output-on-failure -j "$jobs" -LE "e2e|web"
