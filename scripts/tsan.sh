#!/usr/bin/env bash
# The HTTP client's worker thread under ThreadSanitizer: the client's own tests (tests/net: requests
# at once, listeners that start the next, hanging answers dropped by destruction, time bounds across
# a suspension, https against a loopback server on threads of its own), built in build-tsan (the
# tsan preset) and run by ctest. Any report fails the run. The game above the client calls it from
# the loop alone, so the rest of the suite (a whole build more) stays out of this run.
#   scripts/tsan.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-tsan}
jobs=${JOBS:-$(nproc)}

cmake --preset tsan -B "$build" -DKZ_WERROR="${WERROR:-OFF}" > /dev/null
cmake --build "$build" -j "$jobs" --target test_net devserver

export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:history_size=4"
cd "$build"
ctest --output-on-failure -j "$jobs" -L '^net$'
